/*
 * Flies a homing dart and settles what happens when it hits. launch aims it and puts it in the
 * world popups; from then on update moves it in several small steps per tick and calls arrive once
 * it is near the target or has taken too many steps. arrive applies the damage or effect and takes
 * the dart off the popup list. paint reads the position, angle and aged trail points that update
 * leaves, and draws nothing after arrival.
 */
#include "world/Projectile.h"

#include <algorithm>
#include <cstdlib>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/MapEffect.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

bool inHorizontalView(int32_t x) { return x >= GameScr::cameraX && x <= GameScr::cameraX + GameCanvas::width; }

int32_t directionOf(int32_t dx, int32_t dy) { return GameUtil::angleOf(dx, dy) % 360; }

// speed x cos or sin >> 10, formed in 64 bits (a stored speed can be large).
int32_t velocity(int32_t speed, int32_t trig) { return int32_t((int64_t(speed) * trig) >> 10); }

// Entry i of an image array, or none past its end.
int32_t imageAt(const std::vector<int16_t>& images, int32_t i) {
    return i >= 0 && size_t(i) < images.size() ? images[size_t(i)] : -1;
}

void draw(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform) {
    if (id >= 0) ImageLoader::drawSmallImage(g, id, x, y, transform, kCentre);
}

}  // namespace

std::shared_ptr<Projectile> Projectile::launch(int32_t x, int32_t y, bool /*flag*/, int32_t damage, int32_t secondValue,
                                               std::shared_ptr<Char> target, int32_t dartId) {
    auto dart = GameScr::dartById(dartId);
    if (!dart || !target) return nullptr;
    auto p = std::make_shared<Projectile>();
    p->dart = std::move(dart);
    p->speed = p->dart->speed;
    p->x = x;
    p->y = y;
    p->damage = damage;
    p->secondValue = secondValue;
    // The first aim is at the target's own y, while update steers 10 pixels above it. The target
    // is still needed here, so its pointer is moved into the dart only afterwards.
    p->angle = directionOf(target->x - x, target->y - y);
    p->velX = velocity(p->speed, GameUtil::cos1024(p->angle));
    p->velY = velocity(p->speed, GameUtil::sin1024(p->angle));
    p->target = std::move(target);
    // Room for the longest trail the flight can leave, so the flight itself allocates nothing.
    const size_t perTick = size_t(std::clamp<int32_t>(p->dart->trailLength, 0, kMaxStepsMap0 + 1));
    if (!p->dart->trailImages.empty()) p->trail.reserve(std::min<size_t>(perTick * (p->dart->trailImages.size() + 1), 4096));
    if (inHorizontalView(x)) GameSettings::getInstance().playDartBeam(dartId);
    PopupBase::worldPopups.add(p);
    return p;
}

// A bound shared by two sectors belongs to the lower one: 15 gives sector 0, 16 gives sector 1.
// The last stretch, 345 to 370, wraps round to sector 0.
int32_t Projectile::directionSector(int32_t angle) {
    for (size_t i = 0; i + 1 < SECTOR_BOUNDS.size(); ++i)
        if (SECTOR_BOUNDS[i] <= angle && angle <= SECTOR_BOUNDS[i + 1]) return i < 16 ? int32_t(i) : 0;
    return 0;
}

void Projectile::update() {
    if (arrived || !dart || !target) return;
    const Char& t = *target;
    const int32_t limit = TileMap::mapId == 0 ? kMaxStepsMap0 : kMaxSteps;
    // trailLength also sets how many steps are flown in one tick, so changing it changes the
    // dart's pace.
    for (int32_t s = 0; s < dart->trailLength; ++s) {
        if (!dart->trailImages.empty()) trail.push_back({x, y, 0});
        deltaX = t.x - x;
        deltaY = t.y - y - 10;
        ++steps;
        // A dead or dying target pulls the dart half the remaining way at once; the arrival test
        // below still uses the distance from before this jump.
        if (t.state == Char::STATE_DEAD || t.state == Char::STATE_DYING) {
            x += (t.x - x) / 2;
            y += (t.y - y) / 2;
        }
        if ((std::abs(deltaX) <= 15 && std::abs(deltaY) < 16) || steps > limit) {
            arrive();
            return;
        }
        const int32_t a = directionOf(deltaX, deltaY);
        const int32_t diff = a - angle;
        // Within 64 pixels (64 x 64 = 4096) the dart keeps its heading when the target lies 90
        // degrees or more to the side or behind.
        if (std::abs(diff) < 90 || int64_t(deltaX) * deltaX + int64_t(deltaY) * deltaY > 4096) {
            if (std::abs(diff) >= 15) {
                // Turns by 15 degrees the short way round: from 350 towards 10 the difference is
                // -340, so the angle grows to 365 and is then normalized.
                angle += (diff >= 0 && diff < 180) || diff <= -181 ? 15 : -15;
                angle = GameUtil::normalizeAngle(angle);
            } else {
                angle = a;
            }
        }
        // Gains one pixel per step until the speed is at least 8192, which is 8 pixels per step; a
        // dart that starts faster keeps its speed.
        if (speed < 8192) speed += 1024;
        velX = velocity(speed, GameUtil::cos1024(angle));
        velY = velocity(speed, GameUtil::sin1024(angle));
        const int32_t sx = velX + deltaX, sy = velY + deltaY;
        x += sx >> 10;
        y += sy >> 10;
        deltaX = sx & 1023;
        deltaY = sy & 1023;
    }
    const int32_t maxAge = int32_t(dart->trailImages.size());
    // Points laid this tick age at once, so with 4 trail images a point is drawn at ages 1, 2 and
    // 3 and dropped on reaching 4.
    for (auto& p : trail) ++p.age;
    trail.erase(std::remove_if(trail.begin(), trail.end(), [maxAge](const TrailPoint& p) { return p.age >= maxAge; }),
                trail.end());
}

void Projectile::arrive() {
    arrived = true;
    // A target with a negative id gets neither damage nor effect 80, but effect 81 below does not
    // depend on the id.
    if (target->charId >= 0) {
        if (secondValue == -100) MapEffect::addOnChar(80, target, 1);
        else if (secondValue != -1) target->takeHit(damage, secondValue, false, true);
    }
    const auto self = this;
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i)
        if (PopupBase::worldPopups.get(i).get() == self) {
            PopupBase::worldPopups.removeAt(i);
            break;
        }
    if (secondValue != -100) {
        MapEffect::addOnChar(81, target, 1);
        if (inHorizontalView(x)) GameSettings::getInstance().playProjectileExplode();
    }
}

void Projectile::paint(DrawContext& g) {
    if (!dart || arrived) return;
    // The stored angle runs clockwise on screen and the sectors the other way, hence 360 - angle.
    // A dart flying straight down has 90, looks up 270 and gets sector 12: frame 0 with transform
    // 5.
    const int32_t s = directionSector(360 - angle);
    const int32_t dirFrame = SECTOR_FRAME[size_t(s)];
    const int32_t transform = SECTOR_TRANSFORM[size_t(s)];
    const int64_t tick = GameCanvas::gameTick;
    const size_t frames = dart->headFrames.size();
    const size_t k = frames == 0 ? 0 : size_t(tick % int64_t(frames));
    // New points are appended at the end, so this is the newer half of the trail, laid beneath the
    // head.
    for (size_t i = trail.size() / 2; i < trail.size(); ++i)
        draw(g, imageAt(dart->trailImagesBack, trail[i].age), trail[i].x, trail[i].y, 0);
    // An empty head-frame array draws no head.
    if (frames > 0) draw(g, imageAt(dart->headFrames[k], dirFrame), x, y, transform);
    for (const auto& p : trail) draw(g, imageAt(dart->trailImages, p.age), p.x, p.y, 0);
    if (k < dart->headFramesUnder.size()) draw(g, imageAt(dart->headFramesUnder[k], dirFrame), x, y, transform);
    for (const auto& p : trail) {
        if (random.next(100) >= dart->sparkChance) continue;
        draw(g, imageAt(tick % 2 != 0 ? dart->sparkImagesOdd : dart->sparkImagesEven, p.age), p.x, p.y, 0);
    }
}
