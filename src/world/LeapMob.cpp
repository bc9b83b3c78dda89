/*
 * Runs the monster as a state machine: setAttack stores targets and damages and enters MOB_ATTACK,
 * update picks the step for the current status, and updateAttackKind plays a frame sequence, deals
 * its damage at a fixed frame and returns to MOB_STAND. Standing eases the body toward the anchor,
 * so attacks that move it shift the anchor too.
 */
#include "world/LeapMob.h"

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/TransformCodes.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/MapEffect.h"
#include "world/Projectile.h"

LeapMob::LeapMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
                 int32_t /*attribute*/) {
    initBigKind(mobId, x, y, templateId, hp, maxHp);
    // The parameters hide the members, hence this->; the anchor takes the position as initBigKind
    // left it.
    anchorX = this->x;
    anchorY = this->y;
    bigShadow();
    loadData();
    status = MOB_STAND;
}

void LeapMob::loadData() { data = loadBigData(DATA_ID); }

void LeapMob::setAttack(std::vector<std::shared_ptr<Char>> t, std::vector<int32_t> d, int8_t kind) {
    takeAttack(std::move(t), std::move(d), kind);
    status = MOB_ATTACK;
}

// The anchor moves along with the body, or the next idle update would ease it back toward the old
// place.
void LeapMob::hideAway() { x = y = homeX = homeY = anchorX = anchorY = -1000; }

void LeapMob::update() {
    if (status == MOB_GONE) return;
    shadowX = x;
    switch (status) {
        case MOB_DYING: updateIdle(true); break;
        case MOB_STAND: updateIdle(false); break;
        case MOB_ATTACK: updateAttackKind(); break;
        case MOB_WALK:
        case MOB_REST: injureTicks = 0; break;
        case MOB_FALL: updateFall(); break;
        default: break;
    }
}

void LeapMob::updateIdle(bool dust) {
    advanceFrame(idleFrames);
    if (dust && GameCanvas::gameTick % 5 == 0)
        MapEffect::addAt(167, GameUtil::randomBetween(x - 25, x + 25), GameUtil::randomBetween(y - 30, y - 10), 1);
    easeToward(anchorX, anchorY);
}

void LeapMob::updateAttackKind() {
    const auto hit = lockedTargets();
    const std::vector<int32_t>* seq = attackKind == ATTACK_RUSH    ? &rushFrames
                                      : attackKind == ATTACK_THROW ? &throwFrames
                                      : attackKind == ATTACK_JUMP  ? &jumpFrames
                                                                   : nullptr;
    // A kind without a sequence changes nothing here, so the status stays MOB_ATTACK until
    // something else sets it.
    if (!seq) return;
    // Tested before the frame advances, so the rest of this update still plays as part of the
    // attack.
    if (frameIndex + 1 == int32_t(seq->size())) status = MOB_STAND;
    faceFirstTarget(hit);
    advanceFrame(*seq);
    const Char* first = !hit.empty() ? hit[0].get() : nullptr;
    switch (attackKind) {
        case ATTACK_RUSH:
            if (first) {
                // Covers a quarter of the gap in whole pixels: 40 away moves 10, then 30 away
                // moves 7, and under 4 moves nothing. Only anchorX follows, so after the rush the
                // body eases back to its old height.
                x += (first->x - x) / 4;
                anchorX = x;
                y += (first->y - y) / 4;
            }
            if (frameIndex == 8) hitTargets(hit, damages, 102);
            break;
        case ATTACK_THROW:
            if (frameIndex == 8) {
                for (size_t i = 0; i < hit.size(); ++i) {
                    if (!hit[i]) continue;
                    // The dart starts 45 pixels to the facing side; a target without a damage
                    // entry gets 0.
                    Projectile::launch(facing == 1 ? x + 45 : x - 45, y - 25, true,
                                       i < damages.size() ? damages[i] : 0, 0, hit[i], DART_ID);
                }
            }
            break;
        default:
            // The present height becomes the resting height; the leap itself moves only x.
            anchorY = y;
            if (first) {
                x += (first->x - x) / 4;
                anchorX = x;
            }
            // Index 12 is the first entry after the run of 6s in jumpFrames.
            if (frameIndex == 12) hitTargets(hit, damages, 102);
            break;
    }
}

void LeapMob::paint(DrawContext& g) { paintDataBody(g, data); }
