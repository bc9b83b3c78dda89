/*
 * Plays one ordered attack at a time and leaves the character to its base class in between. An
 * order stores its point, targets and damages and rewinds the counters; from then on update()
 * moves the wave or the dash and deals the damage, while painting steps the frames. The two depend
 * on each other: the wave starts running, and the leap turns into the dash, only when painting
 * reaches a certain frame. A grab runs beside whatever action is on, until it is released.
 */
#include "world/Gorun.h"

#include <cstdlib>
#include <string>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectList.h"

namespace {

std::shared_ptr<EffectData> loadShared(int32_t id) {
    auto data = std::make_shared<EffectData>();
    data->id = id;
    const std::string folder = "/effectdata/" + std::to_string(id);
    // A reading failure leaves the set empty: the boss then draws nothing of it.
    if (data->loadPlain("/x" + std::to_string(DrawContext::zoom) + folder + "/data"))
        data->image = GameCanvas::loadImageX4(folder + "/img.png");
    return data;
}

std::shared_ptr<Effect> pointEffect(int32_t id, int32_t x, int32_t y) {
    auto e = std::make_shared<Effect>(id, x, y, 2, 1, -1);
    EffectList::add(e);
    return e;
}

}  // namespace

Gorun::Gorun() {
    action = ACTION_NONE;
    dataA = loadShared(DATA_A);
    dataB = loadShared(DATA_B);
    GameUtil::debugLog("read xong data");
}

void Gorun::setAction(int8_t a, int32_t px, int32_t py, std::vector<std::shared_ptr<Char>> t,
                      std::vector<int32_t> d) {
    // Must come before facing is turned to the point; updateWave() puts this value back when the
    // wave lands.
    savedFacing = facing;
    action = a;
    facing = x < px ? 1 : -1;
    targetX = px;
    targetY = py;
    targets = std::move(t);
    damages = std::move(d);
    frameIndex = 0;
    dashIndex = 0;
    waveOffset = 0;
    waveRunning = false;
}

void Gorun::grab(int32_t charId) {
    const auto me = Char::me();
    auto victim = me && me->charId == charId ? me : GameScr::findPlayer(charId);
    // An id that names nobody leaves an earlier grab as it is.
    if (!victim) return;
    grabbed = std::move(victim);
    grabEffect = pointEffect(105, x, y + 20);
}

void Gorun::release() {
    // Undoes the hiding done by updateGrab(), and has to precede the reset, which drops the
    // pointer to the victim.
    if (grabbed) grabbed->isHidden = false;
    grabbed.reset();
    grabEffect.reset();
}

void Gorun::update() {
    if (grabbed) updateGrab();
    switch (action) {
        case ACTION_NONE: Char::update(); break;
        case ACTION_WAVE:
        case ACTION_POSE: updateWave(); break;
        case ACTION_DASH: updateDash(); break;
        default: break;
    }
}

void Gorun::updateGrab() {
    if (!grabEffect) return;
    Effect& e = *grabEffect;
    Char& v = *grabbed;
    // The effect first closes a third of its gap to the victim per tick, then a quarter of its gap
    // back to the boss, with the hidden victim pinned to it.
    if (e.cursor < 30) {
        e.x += (v.x - e.x) / 3;
        e.y += (v.y - e.y) / 3;
        e.flip = v.x < e.x ? 1 : 0;
    } else {
        e.x += (x - e.x) / 4;
        e.y += (y - e.y) / 4;
        v.x = e.x;
        v.y = e.y;
        v.isHidden = true;
    }
}

// The wave goes on in the pose after it, so that its targets are hit when it arrives.
void Gorun::updateWave() {
    // One step of 30 every second tick. From x 100 to targetX 190 the offsets are 30, 60 and 90,
    // and the third step arrives.
    if (!waveRunning || GameCanvas::gameTick % 2 != 0) return;
    waveOffset += x < targetX ? kWaveStep : -kWaveStep;
    auto e = pointEffect(103, x + waveOffset, y + 20);
    if (x >= targetX) e->flip = 1;
    const bool arrived = facing == 1 ? x + waveOffset >= targetX : targetX >= x + waveOffset;
    if (!arrived) return;
    action = ACTION_NONE;
    waveRunning = false;
    waveOffset = 0;
    frameIndex = 0;
    facing = savedFacing;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) targets[i]->takeHit(i < damages.size() ? damages[i] : 0, 0, false, false);
}

void Gorun::updateDash() {
    // Without a target there is nothing to dash to.
    if (dashIndex < 0 || size_t(dashIndex) >= targets.size() || !targets[size_t(dashIndex)]) {
        dashIndex = 0;
        action = ACTION_NONE;
        return;
    }
    Char& t = *targets[size_t(dashIndex)];
    targetX = t.x;
    targetY = t.y;
    x += (targetX - x) / 3;
    y += (targetY - y) / 3;
    if (GameCanvas::gameTick % 5 == 0) pointEffect(19, x, y);
    // The snap is needed because the division truncates and would stall two pixels short. A gap of
    // 60 shrinks to 40, 27 and 18, so the hit falls on the third tick.
    if (std::abs(x - targetX) <= 20 && std::abs(y - targetY) <= 20) {
        x = targetX;
        y = targetY;
        t.takeHit(size_t(dashIndex) < damages.size() ? damages[size_t(dashIndex)] : 0, 0, false, false);
        ++dashIndex;
        if (size_t(dashIndex) >= targets.size()) {
            dashIndex = 0;
            action = ACTION_NONE;
        }
    }
}

const std::vector<int32_t>& Gorun::sequence() const {
    switch (action) {
        case ACTION_WAVE: return waveFrames;
        case ACTION_LEAP: return leapFrames;
        case ACTION_POSE: return poseFrames;
        default: return dashFrames;
    }
}

void Gorun::advanceFrame() {
    const auto& seq = sequence();
    if (action == ACTION_WAVE) {
        if (frameIndex == kWaveStartFrame && !waveRunning) {
            waveRunning = true;
            pointEffect(19, x, y + 20);
        }
        if (frameIndex >= int32_t(seq.size()) - 1) {
            // frameIndex stays 29 here; the next call makes it 30, past the 26 entries of
            // poseFrames, and so starts the pose at entry 0. The leap enters the dash the same
            // way.
            action = ACTION_POSE;
            return;
        }
    } else if (action == ACTION_LEAP && frameIndex + 1 == int32_t(seq.size())) {
        action = ACTION_DASH;
        y -= 15;
        return;
    }
    ++frameIndex;
    if (frameIndex < 0 || size_t(frameIndex) >= seq.size()) frameIndex = 0;
    frame = seq[size_t(frameIndex)];
}

void Gorun::paint(DrawContext& g) {
    if (action == ACTION_NONE) {
        Char::paint(g);
        return;
    }
    paintShadow(g);
    g.translate(0, GameCanvas::mapOffsetY);
    advanceFrame();
    const auto& data = action == ACTION_POSE || action == ACTION_DASH ? dataB : dataA;
    if (data) data->paintFrame(g, frame, x, y + paintOffsetY, facing != 1 ? 1 : 0, 2);
    g.translate(0, -GameCanvas::mapOffsetY);
}
