/*
 * Plays a large monster as a state machine: the orders store targets, home point and status,
 * update moves the body one tick according to that status, and paint draws it. An attack keeps its
 * progress in frameIndex, which restarts at 0 with each order, and its darts or damage go out at a
 * fixed index of the sequence. Standing and dying ease the boss back to its home point, so a rush
 * may carry it away without bringing it back. The ground wave is started from update but advances
 * in paint.
 */
#include "world/BigBoss.h"

#include <algorithm>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectList.h"
#include "world/MapEffect.h"
#include "world/Projectile.h"

BigBoss::BigBoss(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t form) {
    initBigKind(mobId, x, y, templateId, hp, maxHp);
    hpPercent = shownHpPercent = 100;
    updateHpBar();
    bigShadow();
    if (form == 2) {
        loadData(100);
        isSecondForm = true;
    } else if (form == 1) {
        loadData(100);
    } else if (form == 0) {
        loadData(101);
    }
    status = MOB_STAND;
}

// The data belongs to the class, so loading it for one boss changes what every boss draws.
void BigBoss::loadData(int32_t id) {
    data = loadBigData(id);
    if (id == 100) status = MOB_STAND;
}

// A hit order deals its damage at once and leaves the current status running, while shoot, rush,
// slam and volley are played tick by tick in updateAttackKind. A kind not listed here still
// replaces the targets, the damages and frameIndex.
void BigBoss::setAttack(std::vector<std::shared_ptr<Char>> t, std::vector<int32_t> d, int8_t kind) {
    takeAttack(std::move(t), std::move(d), kind);
    switch (kind) {
        case ATTACK_SHOOT:
        case ATTACK_RUSH:
        case ATTACK_SLAM:
        case ATTACK_VOLLEY: status = MOB_ATTACK; break;
        case ATTACK_LEAVE: startLeave(); break;
        case ATTACK_HIT: hitTargets(lockedTargets(), damages, 0); break;
        default: break;
    }
}

void BigBoss::startLeave() {
    isRising = true;
    isFalling = false;
    flightSpeed = 0;
    status = MOB_REST;
}

void BigBoss::setHome(int32_t hx, int32_t hy) {
    landX = homeX = hx;
    landY = homeY = hy;
}

void BigBoss::update() {
    if (status == MOB_GONE) return;
    shadowX = x;
    switch (status) {
        case MOB_DYING:
            advanceFrame(isSecondForm ? standFrames2 : standFrames);
            if (GameCanvas::gameTick % 5 == 0) {
                const int32_t r = GameUtil::randomBetween(-30, 30), q = GameUtil::randomBetween(0, 20);
                MapEffect::addAt(167, x + r, isSecondForm ? y + q : y - 40 + q, 1);
            }
            easeToward(homeX, homeY);
            break;
        case MOB_STAND:
            advanceFrame(isSecondForm ? standFrames2 : standFrames);
            easeToward(homeX, homeY);
            break;
        case MOB_ATTACK: updateAttackKind(); break;
        case MOB_REST:
            injureTicks = 0;
            updateFlight();
            break;
        case MOB_WALK: injureTicks = 0; break;
        case MOB_FALL:
            injureTicks = 0;
            // The fall gains one pixel per tick: from p1 = 0 it drops 1, 2, 3 and so on. Landing
            // clears p1 so that the next fall starts slowly again.
            p1 += 1;
            y += p1;
            if (y >= homeY) {
                y = homeY;
                status = MOB_WALK;
                p1 = 0;
            }
            break;
        default: break;
    }
}

void BigBoss::updateFlight() {
    if (isRising) {
        // startLeave set flightSpeed to 0, so the climb is 1, 2, 3 pixels on successive ticks. The
        // speed is cleared at the top because the fall builds up its own, 2, 4, 6 and so on.
        y -= flightSpeed + 1;
        flightSpeed += 1;
        advanceFrame(riseFrames);
        if (y < -499) {
            isRising = false;
            isFalling = true;
            flightSpeed = 0;
        }
    } else if (isFalling) {
        flightSpeed += 2;
        // Repeated on each falling tick, so a setHome that arrives during the flight still moves
        // the landing point.
        x = landX;
        y += flightSpeed;
        advanceFrame(fallFrames);
        if (y >= homeY) {
            y = homeY;
            flightSpeed = 0;
            isFalling = false;
            status = MOB_STAND;
            startWave();
        }
    }
}

void BigBoss::startWave() {
    waveActive = true;
    waveStep = 0;
    GameScr::shakeFrames = 10;
}

// Has to run before advanceFrame in the same tick, as it looks at the index not yet advanced: for
// the 12 shoot frames it acts at frameIndex 11.
void BigBoss::endTest(const std::vector<int32_t>& seq) {
    if (frameIndex + 1 == int32_t(seq.size())) status = MOB_STAND;
}

void BigBoss::updateAttackKind() {
    const auto hit = lockedTargets();
    const Char* first = !hit.empty() ? hit[0].get() : nullptr;
    switch (attackKind) {
        case ATTACK_VOLLEY:
            // The cap keeps the index from reaching the end of the 12 frames, and there is no
            // endTest here, so a volley lasts until something else changes the status.
            frameIndex = std::min(frameIndex, 8);
            advanceFrame(shootFrames);
            if (GameCanvas::gameTick % 4 == 0) MapEffect::addAt(70, facing == 1 ? x + 15 : x - 15, y - 40, 1);
            break;
        case ATTACK_SHOOT:
            endTest(shootFrames);
            faceFirstTarget(hit);
            advanceFrame(shootFrames);
            if (frameIndex == 8) {
                // Targets and damages pair up by index, which is why a vanished target stays in
                // the list as null. A target without a damage entry gets 0.
                for (size_t i = 0; i < hit.size(); ++i)
                    if (hit[i])
                        Projectile::launch(facing == 1 ? x + 45 : x - 45, y - 30, true,
                                           i < damages.size() ? damages[i] : 0, 0, hit[i], DART_ID);
            }
            break;
        case ATTACK_RUSH: {
            const auto& seq = isSecondForm ? rushFrames2 : rushFrames;
            endTest(seq);
            faceFirstTarget(hit);
            advanceFrame(seq);
            if (first) {
                // Covers a quarter of the remaining distance per tick: 100 pixels away moves 25,
                // then 75 away moves 18. Integer division stops the approach within 3 pixels.
                x += (first->x - x) / 4;
                y += (first->y - y) / 4;
            }
            // Index 18 must exist in both sequences, which have 23 and 20 entries; a shorter one
            // would never deal the damage.
            if (frameIndex == 18) hitTargets(hit, damages, 102);
            break;
        }
        case ATTACK_SLAM: {
            const auto& seq = isSecondForm ? slamFrames2 : slamFrames;
            endTest(seq);
            faceFirstTarget(hit);
            advanceFrame(seq);
            if (frameIndex == 13) {
                startWave();
                hitTargets(hit, damages, 0);
            }
            break;
        }
        default: break;
    }
}

void BigBoss::paint(DrawContext& g) {
    if (paintDataBody(g, data, true) && waveActive) paintWave();
}

void BigBoss::paintWave() {
    const int32_t id = attackKind == ATTACK_SLAM ? 19 : 22;
    const int32_t k = waveStep;
    // Raised between the two effects to keep them symmetric: step 0 puts them at x + 50 and x -
    // 50, step 1 at x + 100 and x - 100.
    waveStep += 1;
    EffectList::add(std::make_shared<Effect>(id, x + 50 + 50 * k, y + 25, 2, 1, -1));
    EffectList::add(std::make_shared<Effect>(id, x - 50 * waveStep, y + 25, 2, 1, -1));
    if (waveStep >= kWaveSteps) {
        waveActive = false;
        waveStep = 0;
    }
}
