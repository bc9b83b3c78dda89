/*
 * Flies a dart from a character to whatever that character has in focus and hands the hit back to
 * it. launch() resets the object and takes the first heading. Each update() reads the target once,
 * makes the number of small steps the dart gives, turning and speeding up on the way, and calls
 * finish() when the dart is close or the target is gone. finish() has the owner create the hit and
 * let go of the projectile. Headings are in degrees; speed and velocity are in 1/1024 pixel per
 * step.
 */
#include "world/HomingProjectile.h"

#include <algorithm>
#include <cstdlib>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Projectile.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

int32_t velocity(int32_t speed, int32_t trig) { return int32_t((int64_t(speed) * trig) >> 10); }

int32_t imageAt(const std::vector<int16_t>& images, int32_t i) {
    // A missing image becomes -1, which draw() skips, so image lists of different lengths can
    // share one age or direction.
    return i >= 0 && size_t(i) < images.size() ? images[size_t(i)] : -1;
}

void draw(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform) {
    if (id >= 0) ImageLoader::drawSmallImage(g, id, x, y, transform, kCentre);
}

struct Target {
    int32_t x, y, height;
};

// The owner's focused monster, else its focused character, read again at every use.
bool targetOf(const Char& o, Target& t) {
    if (const auto m = o.liveFocusMob()) {
        t = {m->x, m->y, m->height};
        return true;
    }
    if (const auto c = o.liveFocusChar()) {
        t = {c->x, c->y, c->height};
        return true;
    }
    return false;
}

}  // namespace

HomingProjectile::HomingProjectile(const std::shared_ptr<Char>& owner, std::shared_ptr<DartTemplate> dart,
                                   std::shared_ptr<SkillAnimation> skillAnim, int32_t x, int32_t y) {
    launch(owner, std::move(dart), std::move(skillAnim), x, y);
}

void HomingProjectile::launch(const std::shared_ptr<Char>& newOwner, std::shared_ptr<DartTemplate> newDart,
                              std::shared_ptr<SkillAnimation> newAnim, int32_t startX, int32_t startY) {
    owner = newOwner;
    dart = std::move(newDart);
    skillAnim = std::move(newAnim);
    x = startX;
    y = startY;
    deltaX = deltaY = 0;
    angle = 0;
    trail.clear();
    // Without a dart the object stays inert: update() and paint() return at once.
    if (!dart) return;
    speed = dart->speed;
    Target t{};
    if (newOwner && targetOf(*newOwner, t)) angle = GameUtil::angleOf(t.x - x, t.y - y) % 360;
    velX = velocity(speed, GameUtil::cos1024(angle));
    velY = velocity(speed, GameUtil::sin1024(angle));
    const size_t steps = size_t(std::clamp<int32_t>(dart->trailLength, 0, kMaxStepsPerTick));
    // Room for the points of every age plus those added before the old ones are erased, so the
    // trail need not reallocate in flight.
    if (!dart->trailImages.empty()) trail.reserve(steps * (dart->trailImages.size() + 1));
}

void HomingProjectile::update() {
    const auto o = owner.lock();
    if (!o || !dart) return;
    Target t{};
    if (!targetOf(*o, t)) {
        finish();
        return;
    }
    const int32_t steps = std::clamp<int32_t>(dart->trailLength, 0, kMaxStepsPerTick);
    for (int32_t s = 0; s < steps; ++s) {
        if (!dart->trailImages.empty()) trail.push_back({x, y, 0});
        // Aims 10 pixels to the owner's side of the target and at half its height. Being within 19
        // pixels on both axes counts as a hit.
        deltaX = t.x + (t.x < o->x ? 10 : -10) - x;
        deltaY = t.y - t.height / 2 - y;
        if (std::abs(deltaX) <= 19 && std::abs(deltaY) <= 19) {
            // The own character takes the hit it carries, whatever the dart was aimed at.
            if (o->focusChar && o->focusChar->isMe)
                o->focusChar->takeHit(o->focusChar->pendingDamage, 0, o->focusChar->pendingHitCritical,
                                      o->focusChar->pendingHitForceShow);
            finish();
            return;
        }
        const int32_t a = GameUtil::angleOf(deltaX, deltaY) % 360;
        const int32_t diff = a - angle;
        // 4096 is 64 squared: farther out than 64 pixels the dart always turns, while nearer it
        // keeps its heading if the plain difference is 90 or more.
        if (std::abs(diff) < 90 || int64_t(deltaX) * deltaX + int64_t(deltaY) * deltaY > 4096) {
            if (std::abs(diff) >= 15) {
                // Turns at most 15 degrees a step, the short way across 0: from 350 to 10 the
                // difference is -340, so 15 is added and 365 wraps to 5.
                angle += (diff >= 0 && diff < 180) || diff <= -181 ? 15 : -15;
                angle = ((angle % 360) + 360) % 360;
            } else {
                angle = a;
            }
        }
        if (speed < 8192) speed += 1024;
        velX = velocity(speed, GameUtil::cos1024(angle));
        velY = velocity(speed, GameUtil::sin1024(angle));
        // The gap adds a slight pull, under one pixel for gaps below 1024. The shift rounds down:
        // with velX 0, a gap of -5 moves x by -1 and a gap of 5 not at all.
        x += (velX + deltaX) >> 10;
        y += (velY + deltaY) >> 10;
    }
    // Age indexes trailImages, so a point is dropped once it has outlived the last image.
    const int32_t maxAge = int32_t(dart->trailImages.size());
    for (auto& p : trail) ++p.age;
    trail.erase(std::remove_if(trail.begin(), trail.end(), [maxAge](const TrailPoint& p) { return p.age >= maxAge; }),
                trail.end());
}

void HomingProjectile::finish() {
    const auto o = owner.lock();
    if (!o) return;
    // The owner may hold the last reference.
    const auto self = o->homingProjectile;
    // Silent when the dart ends beyond the left or right edge of the view, or when a charge was
    // released, which starts the power effect below instead.
    if (!o->chargeReleased && x >= GameScr::cameraX && x <= GameScr::cameraX + GameCanvas::width)
        GameSettings::getInstance().playExplode();
    o->createHitTargets();
    if (o->chargeReleased) {
        o->chargeReleased = false;
        if (o->actionLocked && o->isMe && o->state != Char::STATE_DEAD && o->state != Char::STATE_DYING)
            o->actionLocked = false;
        GameScr::getInstance().startPowerEffect(x, y);
    }
    // A newer projectile the owner holds by now is left in place, though the waiting flag and
    // skill animations are cleared either way.
    if (o->homingProjectile.get() == this) o->homingProjectile.reset();
    o->waitingProjectile = false;
    o->skillAnim.reset();
    o->skillAnimPlaying.reset();
}

void HomingProjectile::paint(DrawContext& g) const {
    if (!dart) return;
    const int32_t s = Projectile::directionSector(360 - angle);
    const int32_t dirFrame = Projectile::SECTOR_FRAME[size_t(s)];
    const int32_t transform = Projectile::SECTOR_TRANSFORM[size_t(s)];
    const int64_t tick = GameCanvas::gameTick;
    const size_t frames = dart->headFrames.size();
    // An empty head-frame array draws no head.
    const size_t k = frames == 0 ? 0 : size_t(tick % int64_t(frames));
    // New points are appended, so this half holds the newest ones; they go under the head.
    for (size_t i = trail.size() / 2; i < trail.size(); ++i)
        draw(g, imageAt(dart->trailImagesBack, trail[i].age), trail[i].x, trail[i].y, 0);
    if (frames > 0) draw(g, imageAt(dart->headFrames[k], dirFrame), x, y, transform);
    for (const auto& p : trail) draw(g, imageAt(dart->trailImages, p.age), p.x, p.y, 0);
    if (frames > 0 && k < dart->headFramesUnder.size())
        draw(g, imageAt(dart->headFramesUnder[k], dirFrame), x, y, transform);
    for (const auto& p : trail) {
        // Rolled again for every point at each paint, so the sparks flicker; a sparkChance of 0
        // draws none.
        if (std::abs(Projectile::random.next(100)) >= dart->sparkChance) continue;
        draw(g, imageAt(tick % 2 != 0 ? dart->sparkImagesOdd : dart->sparkImagesEven, p.age), p.x, p.y, 0);
    }
    g.setColor(0xFF0000);
}
