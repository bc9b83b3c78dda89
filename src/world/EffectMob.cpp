/*
 * Runs a large mob drawn from effect data, as a small state machine stepped once per tick.
 * setAttack and moveTo only set the status and its inputs, and update then picks the matching
 * step. The anchor is the resting point: idling eases toward it, walking ends at it, and a rush
 * drags its x along.
 */
#include "world/EffectMob.h"

#include <algorithm>
#include <cstdlib>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/TransformCodes.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/MapEffect.h"

EffectMob::EffectMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
                     int32_t /*attribute*/) {
    initBigKind(mobId, x, y, templateId, hp, maxHp);
    // Read from the members, which initBigKind has to set first; the plain names would mean the
    // parameters.
    anchorX = this->x;
    anchorY = this->y;
    loadData();
    status = MOB_STAND;
}

void EffectMob::loadData() { data = loadBigData(DATA_ID); }

void EffectMob::setAttack(std::vector<std::shared_ptr<Char>> t, std::vector<int32_t> d, int8_t kind) {
    takeAttack(std::move(t), std::move(d), kind);
    status = MOB_ATTACK;
}

void EffectMob::moveTo(int32_t toX) {
    anchorX = toX;
    status = MOB_WALK;
}

// The anchor moves too, otherwise the next idle or walking tick would pull the mob back toward its
// old place.
void EffectMob::hideAway() { x = y = homeX = homeY = anchorX = anchorY = -1000; }

void EffectMob::update() {
    if (status == MOB_GONE) return;
    shadowX = x;
    switch (status) {
        case MOB_DYING: updateIdle(true); break;
        case MOB_STAND: updateIdle(false); break;
        case MOB_ATTACK: updateAttackKind(); break;
        case MOB_WALK:
            injureTicks = 0;
            updateReturn();
            break;
        case MOB_FALL: updateFall(); break;
        default: break;
    }
}

void EffectMob::updateIdle(bool dust) {
    advanceFrame(idleFrames);
    if (dust && GameCanvas::gameTick % 5 == 0)
        MapEffect::addAt(167, GameUtil::randomBetween(x - 20, x + 20), GameUtil::randomBetween(y - 20, y), 1);
    easeToward(anchorX, anchorY);
}

void EffectMob::updateReturn() {
    advanceFrame(returnFrames);
    // Height snaps to the anchor at once, while x closes in by at most 2 a tick. From 100 to an
    // anchor at 105 it goes 102, 104, and the snap below makes that second tick end at 105,
    // standing.
    y = anchorY;
    if (x < anchorX) x = std::min(x + 2, anchorX);
    else if (x > anchorX) x = std::max(x - 2, anchorX);
    facing = x < anchorX ? 1 : -1;
    if (std::abs(x - anchorX) <= 1) {
        x = anchorX;
        status = MOB_STAND;
    }
}

void EffectMob::updateAttackKind() {
    const auto hit = lockedTargets();
    const std::vector<int32_t>* seq = attackKind == ATTACK_RUSH     ? &rushFrames
                                      : attackKind == ATTACK_STRIKE ? &strikeFrames
                                                                    : nullptr;
    if (!seq) return;
    // Tested before the frame advances, so the rest of this tick still runs as an attack and
    // idling starts with the next update.
    if (frameIndex + 1 == int32_t(seq->size())) status = MOB_STAND;
    faceFirstTarget(hit);
    advanceFrame(*seq);
    if (attackKind == ATTACK_RUSH && !hit.empty() && hit[0]) {
        // Covers a quarter of the remaining distance per tick: 40 away moves 10, then 30 away
        // moves 7. Integer division stops it once less than 4 remains.
        x += (hit[0]->x - x) / 4;
        y += (hit[0]->y - y) / 4;
        anchorX = x;
    }
    if (frameIndex == 8) hitTargets(hit, damages, 102);
}

void EffectMob::paint(DrawContext& g) { paintDataBody(g, data); }
