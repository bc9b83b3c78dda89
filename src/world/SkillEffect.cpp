/*
 * Runs the timed pictures of skills: falling banners, blasts, charges, a beam, a volley of shots
 * and a whirlwind that holds its targets. Both constructors call begin, loadImages and setUp in
 * that order, since setUp reads image sizes and overrides the defaults of begin. From then on
 * update advances tick and moves the state of its kind, and paint draws what that state says. An
 * effect finishes by setting ended, and updateAll then takes it out of its layer list. A standard
 * exception in setUp, update or paint is logged and ends just that effect. The volley and the
 * whirlwind also start further effects through GameScr.
 */
#include "world/SkillEffect.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "base/Checked.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/EffectImage.h"
#include "world/FlyingProjectile.h"
#include "world/Mob.h"

// updateAll, clearAll and resetState each name these four lists one by one, so a new layer has to
// be added in all three.
SkillEffectList SkillEffectList::topLayer;
SkillEffectList SkillEffectList::frontLayer;
SkillEffectList SkillEffectList::middleLayer;
SkillEffectList SkillEffectList::backLayer;

namespace {

constexpr int32_t kCentre = 1 | 2;   // HCENTER | VCENTER
constexpr int32_t kFeet = 1 | 32;    // HCENTER | BOTTOM
constexpr float kVolume = 0.5f;

void playAt(int32_t x, int32_t y, int32_t sound) {
    GameSettings::getInstance().playEffectSound(x, y, sound, kVolume);
}

int64_t sinceStart(int64_t startTime) { return GameCanvas::clockMillis - startTime; }

uint8_t seqAt(const std::vector<uint8_t>& seq, int32_t index) {
    if (index < 0 || size_t(index) >= seq.size()) throw CheckError("frame sequence index out of range");
    return seq[size_t(index)];
}

// id completes the image name that loadImages looks up; fallback is the EffectImage number used
// when that name gives nothing.
struct Piece {
    int32_t id, fallback;
};

// The image set of a kind: its set number and its pieces (empty: no images).
int32_t imageSet(int32_t kind, int32_t variant, std::array<Piece, 4>& pieces, int32_t& count) {
    count = 0;
    // The order of the put calls becomes the index in images, which setup and painting rely on.
    // The array has room for four pieces, and the volley fills it.
    auto put = [&](int32_t id, int32_t fallback) { pieces[size_t(count++)] = {id, fallback}; };
    switch (kind) {
        // Variants other than 0 and 1 have no image; without a duration such a blast ends at its
        // first update.
        case SkillEffect::KIND_BLAST:
            if (variant == 0) put(7, 28);
            else if (variant == 1) put(2, 23);
            return 26;
        case SkillEffect::KIND_MUZZLE: put(2, 16); return 25;
        case SkillEffect::KIND_CHARGE_BACK_24: put(0, 9); return 24;
        case SkillEffect::KIND_CHARGE_BACK_25: put(0, 14); return 25;
        case SkillEffect::KIND_CHARGE_BACK_26: put(0, 21); return 26;
        case SkillEffect::KIND_CHARGE_FRONT_24: put(1, 10); return 24;
        case SkillEffect::KIND_CHARGE_FRONT_25: put(1, 15); return 25;
        case SkillEffect::KIND_CHARGE_FRONT_26: put(1, 22); return 26;
        // Index 0 is the piece at the caster, 1 the middle that is tiled, 2 the far end.
        case SkillEffect::KIND_BEAM: put(2, 11); put(3, 12); put(4, 13); return 24;
        // Indexes 0 and 1 are the flying images of the ordinary shots and of the last one; 2 and 3
        // are their hit images in the same order.
        case SkillEffect::KIND_VOLLEY: put(3, 17); put(4, 18); put(5, 19); put(6, 20); return 25;
        case SkillEffect::KIND_WHIRLWIND:
            // The variant picks only the image at index 0: variant 1 gives piece 5 with fallback
            // 26. Index 1, the one that comes down in phases 1 and 2, is common to all variants.
            if (variant >= 0 && variant <= 2) put(4 + variant, 25 + variant);
            else put(0, 0);
            put(3, 24);
            return 26;
        default: return 0;
    }
}

const EffectImage& imageAt(const std::vector<std::shared_ptr<EffectImage>>& images, size_t i) {
    if (i >= images.size() || !images[i]) throw CheckError("skill effect image missing");
    return *images[i];
}

}  // namespace

// An effect tied to a caster takes its place and facing from the character; without one, x, y and
// facing keep their member defaults. The duration has to fit 16 bits (at most 32767 ms) and the
// tag 8 bits, as both are narrowed here.
SkillEffect::SkillEffect(int32_t kind_, int32_t variant_, int32_t level_, std::shared_ptr<Char> caster_,
                         std::shared_ptr<FlyingProjectile> targetPoint_, int32_t layer_, int32_t durationMs_,
                         int32_t scatter_, int32_t tag_)
    : level(level_), tag(int8_t(tag_)), kind(kind_), variant(variant_), scatter(scatter_), layer(layer_),
      durationMs(int16_t(durationMs_)), caster(std::move(caster_)), targetPoint(std::move(targetPoint_)) {
    begin();
    if (caster) {
        if (caster->isWearingOutfit(OFFSET_OUTFIT)) {
            const int32_t shift = kind >= KIND_CHARGE_BACK_24 && kind <= KIND_CHARGE_BACK_26     ? -15
                                  : kind >= KIND_CHARGE_FRONT_24 && kind <= KIND_CHARGE_FRONT_26 ? 10
                                                                                                  : 15;
            // This moves the character itself, not just the effect, and comes before x is copied
            // so that the two stay aligned. A front charge facing left shifts it by -10.
            caster->x += caster->facing * shift;
        }
        x = caster->x;
        y = caster->y;
        facing = caster->facing;
    }
    transform = facing == -1 ? 2 : 0;
    loadImages();
    setUp();
}

// An effect at a fixed point leaves caster and targetPoint empty. A beam made this way is already
// ended after construction, because its setup throws without a target point.
SkillEffect::SkillEffect(int32_t kind_, int32_t variant_, int32_t level_, int32_t x_, int32_t y_, int32_t layer_,
                         int32_t direction, int32_t durationMs_, const Targets& targets_, int32_t tag_)
    : level(level_), tag(int8_t(tag_)), kind(kind_), variant(variant_), x(x_), y(y_), facing(direction),
      transform(direction == -1 ? 2 : 0), layer(layer_), durationMs(int16_t(durationMs_)), targets(targets_) {
    begin();
    loadImages();
    setUp();
}

void SkillEffect::begin() {
    frameSeq.assign(10, 0);
    frameSeq2.assign(10, 0);
    tick = 0;
    ended = false;
    ticksPerFrame = 4;
    startTime = SystemUtil::currentTimeMillis();
}

// Adds one entry for each piece even when the named image is missing, so the indexes never shift.
// A beam of level 3 asks for "Skills_24_3_2", "Skills_24_3_3" and "Skills_24_3_4", and takes
// images 11, 12 and 13 for those not found.
void SkillEffect::loadImages() {
    std::array<Piece, 4> pieces{};
    int32_t count = 0;
    const int32_t set = imageSet(kind, variant, pieces, count);
    images.clear();
    for (int32_t i = 0; i < count; ++i) {
        const Piece& p = pieces[size_t(i)];
        auto named = SystemUtil::animatedImage("Skills_" + std::to_string(set) + "_" + std::to_string(level) + "_" +
                                               std::to_string(p.id));
        if (!named) {
            named = std::make_shared<EffectImage>(p.fallback);
            usedFallback = true;
        }
        images.push_back(std::move(named));
    }
}

// Prepares the state that belongs to one kind. A failure is caught here rather than leaving the
// constructor, so the caller gets an effect that is already ended and that paint skips.
void SkillEffect::setUp() {
    try {
        switch (kind) {
            case KIND_BANNER_0:
            case KIND_BANNER_1:
            case KIND_BANNER_2:
                // The image number follows from the value of the kind, so renumbering the banner
                // kinds would change their pictures.
                image = std::make_shared<EffectImage>(4 + kind);
                lifeTicks = 100;
                currentY = 0;
                fallSpeed = 10;
                stopY = GameCanvas::height / 3 + 10;
                break;
            case KIND_MUZZLE:
                // updateVolley passes its transform, 0 or 2, in the place of the direction, so for
                // a muzzle flash facing is a paint transform. The mirrored flash is moved left by
                // one frame width.
                if (facing != 0) x -= imageAt(images, 0).frameWidth;
                break;
            case KIND_CHARGE_BACK_24:
            case KIND_CHARGE_BACK_25:
            case KIND_CHARGE_BACK_26:
                // An empty sequence is the sign for kinds 25 and 26 to step through the image's
                // own frames. For kind 24 the length of the sequence is also its life when no
                // duration is given: nine entries end it at tick 10.
                frameSeq.clear();
                if (kind == KIND_CHARGE_BACK_24)
                    frameSeq = variant != 0 ? std::vector<uint8_t>{3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}
                                            : std::vector<uint8_t>{0, 0, 0, 1, 1, 1, 2, 2, 2};
                ticksPerFrame = 3;
                break;
            case KIND_CHARGE_FRONT_24:
            case KIND_CHARGE_FRONT_25:
            case KIND_CHARGE_FRONT_26:
                if (caster) {
                    // Placed before the sound, so that the sound comes from the effect's own
                    // position and not from the caster's.
                    placeFront();
                    playAt(x, y, kind == KIND_CHARGE_FRONT_24 ? 31 : kind == KIND_CHARGE_FRONT_25 ? 38 : 37);
                }
                break;
            case KIND_BEAM: setUpBeam(); break;
            case KIND_VOLLEY: setUpVolley(); break;
            case KIND_WHIRLWIND: setUpWhirlwind(); break;
            default: break;
        }
    } catch (const std::exception& e) {
        GameUtil::debugError(std::string("ERR create_Effect: ") + e.what());
        ended = true;
    }
}

// Loops through the image's frames. With 4 ticks per frame and 3 frames, tick 13 gives 13 / 4 = 3,
// and 3 % 3 = frame 0. An image without frames gives 0 instead of a division by zero.
int32_t SkillEffect::frameOfTick(const EffectImage& img) const {
    if (img.frameCount <= 0 || ticksPerFrame <= 0) return 0;
    return (tick / ticksPerFrame) % img.frameCount;
}

// Called at setup and again at each update, so the effect follows the caster. The offsets are
// multiplied by facing to change sides with it: for a caster at x 100 facing left, kind 25 stands
// at 80 and kind 24 at 103, slightly behind.
void SkillEffect::placeFront() {
    const Char& c = checkedRef(caster, "caster");
    if (kind == KIND_CHARGE_FRONT_24) {
        x = c.x - c.facing * 3;
        y = c.y;
    } else if (kind == KIND_CHARGE_FRONT_25) {
        x = c.x + c.facing * 20;
        y = c.y - 4;
    } else {
        x = c.x;
        y = c.y - 50;
    }
}

// A positive duration decides alone, and the image loops until it has passed. Otherwise the first
// image plays once: 5 frames of 4 ticks end the effect at tick 20.
void SkillEffect::endByDurationOrFrames() {
    if (durationMs > 0) {
        if (sinceStart(startTime) >= durationMs) ended = true;
        return;
    }
    // A kind without an image has nothing to play: it ends at once.
    const int32_t frames = images.empty() || !images[0] ? 0 : images[0]->frameCount;
    if (tick >= frames * ticksPerFrame) ended = true;
}

void SkillEffect::update() {
    // Counted before the kind is handled, so the first update sees tick 1. A handler that sets
    // tick to 0 leaves that 0 for the next paint.
    tick += 1;
    try {
        updateKind();
    } catch (const std::exception& e) {
        GameUtil::debugError(std::string("ERR update: ") + e.what());
        ended = true;
    }
}

void SkillEffect::updateKind() {
    switch (kind) {
        case KIND_BANNER_0:
        case KIND_BANNER_1:
        case KIND_BANNER_2:
            // The speed grows from 10 to at most 15. y takes currentY before it advances, so the
            // banner shows at 0 after the first update and at 11 after the second. It rests at
            // stopY until tick passes lifeTicks.
            fallSpeed = fallSpeed >= 14 ? 15 : fallSpeed + 1;
            if (tick > lifeTicks) ended = true;
            x = GameCanvas::width / 2;
            y = currentY;
            currentY = std::min(currentY + fallSpeed, stopY);
            break;
        case KIND_BLAST:
        case KIND_MUZZLE: endByDurationOrFrames(); break;
        case KIND_CHARGE_BACK_24:
        case KIND_CHARGE_BACK_25:
        case KIND_CHARGE_BACK_26: {
            const Char& c = checkedRef(caster, "caster");
            x = c.x;
            y = c.y + 13;
            // Three ways to end, in this order: the duration, one pass of the sequence, or one
            // pass of the image's frames when there is no sequence.
            if (durationMs >= 1) {
                if (sinceStart(startTime) >= durationMs) ended = true;
            } else if (!frameSeq.empty()) {
                if (tick > int32_t(frameSeq.size())) ended = true;
            } else {
                endByDurationOrFrames();
            }
            break;
        }
        case KIND_CHARGE_FRONT_24:
        case KIND_CHARGE_FRONT_25:
        case KIND_CHARGE_FRONT_26:
            placeFront();
            endByDurationOrFrames();
            break;
        case KIND_BEAM: updateBeam(); break;
        case KIND_VOLLEY: updateVolley(); break;
        case KIND_WHIRLWIND: updateWhirlwind(); break;
        // An unknown kind ends at once, so it cannot stay in a layer list.
        default: ended = true; break;
    }
}

void SkillEffect::paint(DrawContext& g) {
    if (ended || tick < 0) return;
    try {
        paintKind(g);
    } catch (const std::exception& e) {
        GameUtil::debugError(e.what());
        ended = true;
    }
}

void SkillEffect::paintKind(DrawContext& g) {
    switch (kind) {
        case KIND_BANNER_0:
        case KIND_BANNER_1:
        case KIND_BANNER_2:
            if (image && image->frameCount > 0) image->paintFrame((tick / 5) % image->frameCount, x, y, 0, kFeet, g);
            break;
        case KIND_BLAST:
        case KIND_MUZZLE: {
            if (images.empty()) return;
            const EffectImage& img = imageAt(images, 0);
            // Only a blast of variant 0 stands with its bottom edge on the point, as the
            // whirlwind's ground blast needs; the others are centred on it.
            const int32_t anchor = kind == KIND_MUZZLE || variant != 0 ? kCentre : kFeet;
            img.paintFrame(frameOfTick(img), x, y, facing, anchor, g);
            break;
        }
        case KIND_CHARGE_BACK_24:
        case KIND_CHARGE_BACK_25:
        case KIND_CHARGE_BACK_26: {
            if (images.empty() || !images[0]) return;
            const EffectImage& img = *images[0];
            const int32_t frame = frameSeq.empty() ? frameOfTick(img) : frameSeq[size_t(tick) % frameSeq.size()];
            img.paintFrame(frame, x, y, transform, kFeet, g);
            break;
        }
        case KIND_CHARGE_FRONT_24:
        case KIND_CHARGE_FRONT_25:
        case KIND_CHARGE_FRONT_26:
            if (images.empty() || !images[0]) return;
            images[0]->paintFrame(frameOfTick(*images[0]), x, y, transform, kCentre, g);
            break;
        case KIND_BEAM: paintBeam(g); break;
        case KIND_VOLLEY: paintVolley(g); break;
        case KIND_WHIRLWIND: paintWhirlwind(g); break;
        default: break;
    }
}

// ---- beam ----

void SkillEffect::setUpBeam() {
    if (!targetPoint) throw std::runtime_error("beam without a target point");
    const EffectImage& start = imageAt(images, 0);
    beamLength = start.frameWidth;
    frameHeight = start.frameHeight;
    // The target point is read just this once. The beam is drawn level, and its reach stays the
    // horizontal distance at the start even if the target or the caster moves.
    reach = std::abs(x - targetPoint->x);
    frameSeq = {0, 0, 0, 1, 1, 1};
    latched = false;
    playAt(x, y, 32);
}

// The beam has two stages. Frames 0 and 1 loop until the duration has passed, then frames 2 and 3
// play once and the effect ends. Both sequences have six entries, matching the test for tick above
// 5; a longer tick would make seqAt throw in paintBeam.
void SkillEffect::updateBeam() {
    const Char& c = checkedRef(caster, "caster");
    beamLength = std::min(reach, beamLength + 20);
    x = c.x + 10;
    y = c.y - 3;
    // Facing left, x is the left edge of the beam and moves away as it grows. For a caster at 200
    // and a length of 60 it is 130, so the right edge stays at 190.
    if (facing == -1) x = c.x - beamLength - 10;
    if (!latched && sinceStart(startTime) >= durationMs) {
        tick = 0;
        frameSeq = {2, 2, 2, 3, 3, 3};
        latched = true;
    }
    if (tick > 5) {
        if (latched) ended = true;
        else tick = 0;
    }
}

void SkillEffect::paintBeam(DrawContext& g) {
    if (images.size() < 3) return;
    const int32_t f = seqAt(frameSeq, tick);
    // The pieces are laid out over the whole reach, and the clip shows only the length reached so
    // far. Facing right, the layout stays by the caster and is uncovered outwards; facing left, it
    // slides with x, so the far end is at the left edge of the clip from the start.
    g.setClip(x, y - frameHeight / 2, beamLength, frameHeight);
    const EffectImage* s = images[0] && images[0]->image ? images[0].get() : nullptr;
    const EffectImage* m = images[1] && images[1]->image ? images[1].get() : nullptr;
    const EffectImage* e = images[2] && images[2]->image ? images[2].get() : nullptr;
    const int32_t x0 = x, xEnd = x + reach;
    const bool both = s && e;
    const int32_t sw = s ? s->frameWidth : 0, ew = e ? e->frameWidth : 0;
    // The end pieces take their share only when both exist. With a reach of 200 and ends of 30 and
    // 20, 150 remain, and a middle of 40 needs 4 tiles.
    const int32_t inner = both ? reach - sw - ew : reach;
    // A middle piece without width cannot tile the beam.
    if (inner > 0 && m && m->frameWidth > 0) {
        const int32_t mw = m->frameWidth;
        const int32_t count = inner / mw + (inner % mw != 0 ? 1 : 0);
        const int32_t my = y - m->frameHeight / 2;
        for (int32_t i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            if (facing != -1) {
                // The last tile is aligned to the far end and overlaps its neighbour instead of
                // sticking out. With the numbers above the tiles start at 30, 70, 110 and 140.
                const int32_t px = last ? xEnd - mw - (both ? ew : 0) : x0 + i * mw + (both ? sw : 0);
                m->paintFrame(f, px, my, 0, 0, g);
            } else {
                // Mirrored, the tiles begin one tile further right, and the last one fills the gap
                // beside the far end: 60, 100, 140 and then 20.
                const int32_t px = last ? (both ? x0 + ew : xEnd - mw) : x0 + i * mw + (both ? ew + mw : 0);
                m->paintFrame(f, px, my, 2, 0, g);
            }
        }
    }
    if (facing != -1) {
        if (s) s->paintFrame(f, x0, y - s->frameHeight / 2, 0, 0, g);
        if (e) e->paintFrame(f, xEnd - ew - 1, y - e->frameHeight / 2, 0, 0, g);
    } else {
        if (s) s->paintFrame(f, xEnd - sw, y - s->frameHeight / 2, 2, 0, g);
        if (e) e->paintFrame(f, x0, y - e->frameHeight / 2, 2, 0, g);
    }
    GameCanvas::setCameraTransform(g);
    // Facing left the caster's end lies outside the growing clip: draw it once more, unclipped.
    if (facing == -1 && s)
        s->paintFrame(f, x + beamLength - sw, y - s->frameHeight / 2 - 1, 2, 0, g);
}

// ---- volley ----

void SkillEffect::setUpVolley() {
    const Char& c = checkedRef(caster, "caster");
    x = c.x + c.facing * 20;
    // Milliseconds between two launches. With a duration shorter than the number of shots this is
    // 0, and all of them leave at the first update.
    stagger = durationMs / kVolleyShots;
    if (!targetPoint) {
        ended = true;
        return;
    }
    for (int32_t i = 0; i < kVolleyShots; ++i) {
        auto shot = std::make_shared<FlyingProjectile>();
        shot->x = x;
        shot->y = y;
        const bool last = i == kVolleyShots - 1;
        // The last shot is the strong one: it has its own images, a fixed speed of 9 and no
        // scatter, so it flies exactly to the target point.
        shot->flyImage = images.size() > 1 ? images[last ? 1 : 0] : nullptr;
        shot->hitImage = images.size() > 3 ? images[last ? 3 : 2] : nullptr;
        shot->destX = targetPoint->x;
        shot->destY = targetPoint->y;
        int32_t speed = 9;
        if (!last) {
            if (scatter > 0) {
                shot->destX += GameUtil::randomSigned(0, scatter);
                shot->destY += GameUtil::randomSigned(0, scatter);
            }
            speed = GameUtil::randomBetween(9, 12);
        }
        shot->launched = shot->arrived = shot->done = false;
        // Aimed only once the destination is final, scatter included.
        shot->aim(speed);
        pieces.add(std::move(shot));
    }
}

// Each shot goes through launched, arrived and done, and the effect ends when all are done. Shots
// finished earlier are counted again at each update, because the count starts from 0.
void SkillEffect::updateVolley() {
    const Char& c = checkedRef(caster, "caster");
    int32_t done = 0;
    const int32_t n = pieces.size();
    for (int32_t i = 0; i < n; ++i) {
        FlyingProjectile& shot = checkedRef(pieces.get(i), "shot");
        if (!shot.launched) {
            if (sinceStart(startTime) >= int64_t(i) * stagger) {
                shot.launched = true;
                // The flash is an effect of its own at the caster's present place, while the shot
                // starts from the point fixed at setup.
                GameScr::addSkillEffect(KIND_MUZZLE, 0, level, c.x, c.y - 3, 2, transform, -1, Targets{}, tag);
                playAt(shot.x, shot.y, i == kVolleyShots - 1 ? 34 : 33);
            }
            if (!shot.launched) continue;
        }
        if (shot.done) {
            ++done;
            continue;
        }
        shot.tick += 1;
        if (!shot.arrived) {
            shot.moveToward(shot.destX, shot.destY);
            if (shot.x != shot.destX) continue;
            // The shot's tick counted the flight; from 0 it now times the hit image. The test
            // below runs in the same update, so a shot without a hit image is done on arrival, and
            // one with 5 frames lasts 20 ticks.
            shot.tick = 0;
            shot.arrived = true;
        }
        const int32_t frames = shot.hitImage ? shot.hitImage->frameCount : 0;
        if (shot.tick >= ticksPerFrame * frames) {
            shot.done = true;
            ++done;
        }
    }
    if (done == n) ended = true;
}

void SkillEffect::paintVolley(DrawContext& g) {
    for (int32_t i = 0; i < pieces.size(); ++i) {
        const auto shot = pieces.get(i);
        if (!shot || !shot->launched || shot->done) continue;
        if (!shot->arrived) {
            if (shot->flyImage) shot->paintFlying(g, shot->flyImage, kCentre, false);
        } else if (shot->hitImage && shot->hitImage->frameCount > 0) {
            shot->hitImage->paintFrame((shot->tick / ticksPerFrame) % shot->hitImage->frameCount, shot->x, shot->y,
                                       transform, kCentre, g);
        }
    }
}

// ---- whirlwind ----

void SkillEffect::setUpWhirlwind() {
    frameSeq = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    // Counted in ticks here, not in milliseconds as in the volley: the targets start to circle
    // after tick 10 + 4.
    stagger = 10;
    liftOffset = 25;
    liftHeight = variant == 1 ? 21 : variant == 2 ? 31 : 19;
    anchorX = x;
    anchorY = y + 12;
    // Height of the circle's centre above the ground point. If the second image is 60 high and the
    // variant is 0, it is 60 + 50 - 19 = 91, and y lies 91 above anchorY.
    frameHeight = imageAt(images, 1).frameHeight + 50 - liftHeight;
    y = anchorY - frameHeight;
    // Both the countdown of the spin and the radius of the circle, so the targets are drawn in by
    // one pixel a tick.
    spinTicks = 90;
    // At least 1, because it divides 360 below. Three targets stand 120 degrees apart.
    targetCount = std::max<int32_t>(1, int32_t(targets.size()));
    accel = 1;
    riseOffset = 1;
    spinSpeed = 1;
    angle = baseAngle = 25;
    angleStep = 360 / targetCount;
    offsetX.assign(size_t(targetCount), 0);
    offsetY.assign(size_t(targetCount), 0);
    heldXs.assign(size_t(targetCount), 0);
    heldYs.assign(size_t(targetCount), 0);
    GameScr::addSkillEffect(KIND_BLAST, 0, level, anchorX, anchorY, 1, 0, -1, Targets{}, tag);
    playAt(x, y, 35);
}

// Gives each target its place on a circle around (x, y), stepping angle back by angleStep from one
// to the next. The offsets are made positive, and the quadrant then gives their signs, with 90
// degrees pointing up. At radius 90 and 30 degrees the height is 90 * 512 / 1024 = 45, so the
// place is 45 above y.
void SkillEffect::circleStep() {
    for (int32_t i = 0; i < targetCount; ++i) {
        angle = GameUtil::normalizeAngle(angle);
        const int32_t r = spinTicks;
        offsetY[size_t(i)] = std::abs(r * GameUtil::sin1024(angle) / 1024);
        offsetX[size_t(i)] = std::abs(r * GameUtil::cos1024(angle) / 1024);
        const int32_t ox = offsetX[size_t(i)], oy = offsetY[size_t(i)];
        int32_t hx, hy;
        if (angle < 90) {
            hx = x + ox;
            hy = y - oy;
        } else if (angle < 180) {
            hx = x - ox;
            hy = y - oy;
        } else if (angle < 270) {
            hx = x - ox;
            hy = y + oy;
        } else {
            hx = x + ox;
            hy = y + oy;
        }
        heldXs[size_t(i)] = hx;
        heldYs[size_t(i)] = hy;
        angle -= angleStep;
    }
}

namespace {

// The record's character or monster, or neither when it is not on the map.
template <class OnChar, class OnMob>
void withTarget(const FlyingProjectile& record, OnChar&& onChar, OnMob&& onMob) {
    // The target is looked up by its id at each call, so one that has left the map is passed over
    // without an error.
    if (record.isChar != 0) {
        const auto me = Char::me();
        std::shared_ptr<Char> c = me && me->charId == record.targetId ? me : GameScr::findPlayer(record.targetId);
        if (c) onChar(*c);
    } else if (const auto m = GameScr::findMob(record.targetId)) {
        onMob(*m);
    }
}

}  // namespace

// Pins the targets to the places worked out by circleStep, or releases them. Either way they
// become visible, so the releasing call at the end also undoes hideTargets.
void SkillEffect::holdTargets(bool held) {
    for (size_t i = 0; i < targets.size(); ++i) {
        // An empty record is skipped but keeps its index, so the other targets keep their own
        // places on the circle.
        if (!targets[i]) continue;
        const int32_t hx = i < heldXs.size() ? heldXs[i] : 0, hy = i < heldYs.size() ? heldYs[i] : 0;
        withTarget(
            *targets[i],
            [&](Char& c) {
                c.skipPaint = false;
                c.isHeld = held;
                c.heldX = hx;
                c.heldY = hy;
            },
            [&](Mob& m) {
                m.isHidden = false;
                m.isDisplaced = held;
                m.displayX = hx;
                m.displayY = hy;
            });
    }
}

// Changes visibility alone; the targets stay held while they cannot be seen.
void SkillEffect::hideTargets(bool hidden) {
    for (const auto& record : targets) {
        if (!record) continue;
        withTarget(*record, [&](Char& c) { c.skipPaint = hidden; }, [&](Mob& m) { m.isHidden = hidden; });
    }
}

// Phase 0 waits and then draws the targets in, phase 1 brings the second image down, phase 2 plays
// its closing frames, phase 3 plays the first image's sequence once, and the last phase loops
// until the duration is over. frameA steps through frameSeq for the first image, frameB through
// frameSeq2 for the second.
void SkillEffect::updateWhirlwind() {
    const int32_t lastA = int32_t(frameSeq.size()) - 1;
    switch (phase) {
        case 0:
            if (tick == 3) playAt(x, y, 36);
            frameA = std::min(frameA + 1, std::max(0, lastA));
            // Tested for equality so that it starts once, at tick 14. The spin begins at tick 15
            // with a radius of 89, reaches 0 at tick 104 and gives way to phase 1 at tick 105.
            if (tick == stagger + 4) GameScr::addSkillEffect(KIND_BLAST, 1, level, x, y, 3, 0, 2945, Targets{}, tag);
            if (tick > stagger + 4) {
                spinTicks -= 1;
                if (spinTicks >= 0) {
                    // Degrees per tick, growing 3, 5, 7 and so on up to 41. A single correction by
                    // 360 is therefore enough to keep the angle in range.
                    if (spinSpeed < 40) spinSpeed += 2;
                    angle = baseAngle - spinSpeed;
                    if (angle < 0) angle += 360;
                    else if (angle >= 360) angle -= 360;
                    baseAngle = angle;
                    circleStep();
                    holdTargets(true);
                } else {
                    frameB = 0;
                    tick = 0;
                    spinTicks = 0;
                    frameSeq2 = {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 2};
                    hideTargets(true);
                    phase = 1;
                }
            }
            break;
        case 1:
            frameB += 1;
            if (frameB > int32_t(frameSeq2.size()) - 1) {
                // The image keeps the last frame of the sequence while it moves. riseOffset is
                // added to y, so it goes down the screen, faster after each even game tick.
                frameB = int32_t(frameSeq2.size()) - 1;
                if (GameCanvas::gameTick % 2 == 0) accel += 1;
                riseOffset += accel;
                // At this offset the image's bottom edge is at anchorY - height of the first image
                // + liftHeight, that is, liftHeight below the top edge of the first image.
                const int32_t limit = frameHeight + liftHeight - imageAt(images, 0).frameHeight - liftOffset;
                if (riseOffset >= limit) {
                    phase = 2;
                    riseOffset = limit;
                    frameB = 0;
                    tick = 0;
                    frameSeq2 = {3, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5};
                }
            }
            break;
        case 2:
            frameB += 1;
            if (frameB > int32_t(frameSeq2.size()) - 1) {
                // frameA restarts together with the new sequence. lastA still belongs to the old
                // one and is worked out again at the next update.
                frameA = 0;
                phase = 3;
                frameSeq = {2, 2, 1, 1, 0, 0, 3, 3, 3, 0, 0, 0, 4, 4, 4, 0, 0};
            }
            break;
        case 3:
            frameA += 1;
            if (frameA == 3) playAt(x, y, 36);
            if (frameA > lastA) {
                phase = 4;
                frameA = 0;
                // The loop has 17 + 9 + 19 + 6 = 51 entries: long rests on frame 0 with two short
                // movements between them.
                frameSeq.assign(17, 0);
                frameSeq.insert(frameSeq.end(), {3, 3, 3, 0, 0, 0, 4, 4, 4});
                frameSeq.insert(frameSeq.end(), 19, 0);
                frameSeq.insert(frameSeq.end(), {3, 3, 0, 0, 4, 4});
            }
            break;
        default:
            frameA += 1;
            if (frameA > lastA) frameA = 0;
            // The duration is looked at only in this phase, so a short one still lets the earlier
            // phases play to their end.
            if (sinceStart(startTime) >= durationMs) {
                GameScr::addSkillEffect(KIND_BLAST, 0, level, anchorX, anchorY, 1, 0, -1, Targets{}, tag);
                holdTargets(false);
                ended = true;
            }
            break;
    }
}

void SkillEffect::paintWhirlwind(DrawContext& g) {
    if (images.size() < 2) return;
    if (!frameSeq.empty()) imageAt(images, 0).paintFrame(seqAt(frameSeq, frameA), anchorX, anchorY, 0, kFeet, g);
    if (phase == 1 || phase == 2) {
        const int32_t f = seqAt(frameSeq2, frameB);
        // Frames 0 and 1 are centred on the point, while the later ones stand on a point
        // liftOffset lower.
        const bool low = f == 0 || f == 1;
        imageAt(images, 1).paintFrame(f, x, y + riseOffset + (low ? 0 : liftOffset), 0, low ? kCentre : kFeet, g);
    }
}

// ---- the layer lists ----

void SkillEffectList::updateAll() {
    for (SkillEffectList* list : {&topLayer, &middleLayer, &frontLayer, &backLayer}) {
        // Runs backwards, so a removal shifts only entries already visited.
        for (int32_t i = list->size() - 1; i >= 0; --i) {
            const auto e = list->get(i);
            if (!e) continue;
            e->update();
            if (e->ended) list->remove(e);
        }
    }
}

void SkillEffectList::paint(DrawContext& g) const {
    for (int32_t i = 0; i < size(); ++i) {
        const auto e = get(i);
        if (e && !e->ended) e->paint(g);
    }
}

// Marks each effect as ended before dropping it, so that whoever still holds one sees that it is
// over.
void SkillEffectList::clearAll() {
    for (SkillEffectList* list : {&topLayer, &backLayer, &frontLayer, &middleLayer}) {
        for (int32_t i = list->size() - 1; i >= 0; --i) {
            if (const auto e = list->get(i)) e->ended = true;
            list->removeAt(i);
        }
    }
}

// Only empties the lists; unlike clearAll it leaves the ended marks as they are.
void SkillEffectList::resetState() {
    topLayer.clear();
    frontLayer.clear();
    middleLayer.clear();
    backLayer.clear();
}
