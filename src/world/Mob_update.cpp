// The per-tick behaviour of a plain monster: standing, wandering, flying or hopping inside its
// range, attacking, the hurt animation, dying with a flying body, and the skill marks on it.
#include <cstdlib>
#include <exception>
#include <string>

#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "base/DebugLog.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Projectile.h"
#include "world/TileMap.h"

namespace {

int64_t tick() { return GameCanvas::gameTick; }
// A zero or negative period does not fire, which also avoids a modulo by zero. Tick 0 fires for
// every positive period.
bool everyTicks(int64_t n) { return n > 0 && tick() % n == 0; }

}  // namespace

void Mob::update() {
    // A displaced monster skips the whole tick. The marks and the paralysis countdown below come
    // before isActive(), so they go on even when the rest of the behaviour is skipped.
    if (isDisplaced) return;
    applyFrameTable();
    if (isStunned && everyTicks(5)) MapEffect::addAt(113, x, y, 1);
    if (hasMark && everyTicks(10)) EffectList::add(std::make_shared<Effect>(41, x, y, 3, 1, 1));
    // The period in 64 bits: a companion's id is a character id.
    if (!GameCanvas::lowGraphics && status != MOB_GONE && status != MOB_DYING && everyTicks(int64_t(mobId) * 2 + 15))
        dartsAtChargingChars();
    if (holdEffectId != 0 && everyTicks(5)) EffectList::add(std::make_shared<Effect>(holdEffectId, x, y + 24, 3, 5, 1));
    if (isParalysed) {
        if (everyTicks(5)) MapEffect::addAt(113, x, y, 1);
        const int64_t now = SystemUtil::currentTimeMillis();
        // Takes off one second per step, however long the gap was, and ends only when the count
        // drops below zero: a count of 2 goes 1, 0, -1, which is three steps.
        if (now - paralysisStepTime >= 1000) {
            paralysisStepTime = now;
            --paralysisSeconds;
            if (paralysisSeconds < 0) {
                paralysisSeconds = 0;
                isParalysed = false;
            }
        }
        frame = hurtFrameOfTick();
    }
    reloadDroppedData();
    if (!isActive()) return;
    if (hasShadow) updateShadow();
    // Runs before the switch, so a monster knocked out of its attack, even into dying, still lands
    // the hit it had begun.
    if (status != MOB_ATTACK && hitPending) deliverPendingHit();
    if (eliteLevel > 0) updateAura();
    // Holding stops standing, attacking, resting and walking only. Dying, falling and being hurt
    // go on, or a held monster could not finish its death.
    const bool held = holdEffectId != 0 || isStunned || hasMark;
    switch (status) {
        case MOB_DYING: updateDying(); break;
        case MOB_STAND:
            if (!held && !isParalysed) updateStand();
            break;
        case MOB_ATTACK:
            if (!held && !isParalysed) updateAttack();
            break;
        case MOB_REST:
            if (!held && !isParalysed) updateRest();
            break;
        case MOB_WALK:
            if (held) break;
            if (isParalysed) {
                const auto t = getTemplate();
                if (t && t->type == MOB_TYPE_FLY) {
                    // A paralysed flier still hovers: ten steps of one pixel one way, then ten
                    // back, so bobOffset returns to where it began after 20 ticks.
                    const int32_t before = bobTicks;
                    ++bobTicks;
                    bobOffset += bobUp ? -1 : 1;
                    if (before == 9) {
                        bobTicks = 0;
                        bobUp = !bobUp;
                    }
                }
                break;
            }
            injureTicks = 0;
            updateWalk();
            break;
        case MOB_FALL: updateFall(); break;
        case MOB_INJURED: updateInjured(); break;
        default: break;
    }
}

// An attack interrupted before its hit delivers it now.
void Mob::deliverPendingHit() {
    // Both targets are weak references, so one that has gone is simply not hit. The flag is
    // cleared either way, which keeps a hit from being delivered twice.
    if (const auto c = targetChar.lock()) {
        c->takeHit(attackDamage, attackMpLoss, false, true);
    } else if (const auto m = targetMob.lock()) {
        m->startInjure();
    }
    hitPending = false;
}

// A purely visual dart at every character that charges its beam.
void Mob::dartsAtChargingChars() {
    const auto fire = [this](const std::shared_ptr<Char>& c) {
        if (!c || !c->chargeB || c->frame != 32 || c->race != 0) return;
        // The dart gets a fresh Char fixed at the height of the character's head, so it flies to
        // that spot and does not follow the character.
        auto aim = std::make_shared<Char>();
        aim->x = c->x;
        aim->y = c->y - c->height;
        Projectile::launch(x + facing * width, y, isBig || eliteLevel > 0, -100, -100, aim, 25);
    };
    for (int32_t i = 0; i < GameScr::players.size(); ++i) fire(GameScr::players.peek(i));
    fire(Char::me());
}

int32_t Mob::hurtFrameOfTick() const {
    const int64_t t = tick();
    // Sequences are tested for being empty before their size is used as a divisor. Without a
    // usable table the group decides; group D with no near-attack frames keeps the current
    // picture.
    if (hasFrameTableFormat() && !hurtFrames.empty()) return hurtFrames[size_t(t % int64_t(hurtFrames.size()))];
    switch (group()) {
        case FRAME_GROUP_D:
            return nearAttackFrames.empty() ? frame : nearAttackFrames[size_t(t % int64_t(nearAttackFrames.size()))];
        case FRAME_GROUP_B: return t % 20 < 6 ? 15 : 1;
        default: return t % 20 < 6 ? 10 : 11;
    }
}

// Chooses like hurtFrameOfTick(), except that the groups without a sequence hold one picture, 15
// or 11, instead of alternating.
int32_t Mob::deathFrame() const {
    const int64_t t = tick();
    if (hasFrameTableFormat() && !hurtFrames.empty()) return hurtFrames[size_t(t % int64_t(hurtFrames.size()))];
    switch (group()) {
        case FRAME_GROUP_D:
            return nearAttackFrames.empty() ? frame : nearAttackFrames[size_t(t % int64_t(nearAttackFrames.size()))];
        case FRAME_GROUP_B: return 15;
        default: return 11;
    }
}

// ---------------------------------------------------------------- walking

void Mob::updateWalk() {
    // Holds the last part of the step that was reached, for the log line in the handler below.
    int32_t stage = 0;
    try {
        // A kill noticed while walking starts the flight that updateDying() carries on: p1 is the
        // vertical speed, negative upward, and p2 the horizontal one. This throw is stronger than
        // the one in startDie(), 8 against 1 sideways.
        if (isKilled) {
            status = MOB_DYING;
            p3 = 0;
            p1 = -5;
            // Without a known hitter the body flies back, away from where it faces.
            const auto hitter = injurer.lock();
            p2 = 8 * (hitter ? hitter->facing : -facing);
        }
        stage = 1;
        // Frozen stops even the animation; rooted or bound keeps the standing animation running on
        // the spot.
        if (isFrozen) return;
        if (isRooted || isBound) {
            nextFrame(standFrames);
            return;
        }
        const auto t = getTemplate();
        if (!t) return;
        const int32_t range = t->rangeMove;
        const int64_t tk = tick();
        const bool oddTick = tk % 2 != 0;
        // Keeps fliers and hoppers around their home. Past the range they turn back and pause for
        // 20 to 39 ticks. Vertically they are sent up once more than 24 pixels below homeY and
        // down once 20 to 29 pixels above it, the limit varying with the tick.
        const auto bandCheck = [&] {
            if (x > homeX + range) {
                status = MOB_STAND;
                facing = -1;
                p1 = 0;
                standTicks = int32_t(tk % 20) + 20;
            } else if (x < homeX - range) {
                status = MOB_STAND;
                facing = 1;
                p1 = 0;
                standTicks = int32_t(tk % 20) + 20;
            }
            if (y > homeY + 24) vDir = -1;
            else if (y < homeY - int32_t(tk % 10) - 20) vDir = 1;
        };
        switch (t->type) {
            case MOB_TYPE_STILL:
                frame = group() == FRAME_GROUP_D && !standFrames.empty()
                            ? standFrames[size_t(tk % int64_t(standFrames.size()))]
                            : 0;
                break;
            case 1:
            case 2:
            case 3: {
                stage = 3;
                int32_t s = 0;
                // Speed 1 moves one pixel on even ticks only, and the early return skips the
                // animation on odd ones too. Speed 2 alternates 2 and 1, an average of 1.5. From 3
                // up, the id's parity changes the step, so not all monsters of a kind walk alike.
                if (t->speed == 1) {
                    if (oddTick) return;
                    s = 1;
                } else if (t->speed < 3) {
                    s = t->speed - (oddTick ? 1 : 0);
                } else {
                    s = t->speed + mobId % 2;
                }
                x += facing * s;
                if (x > homeX + range) facing = -1;
                if (x < homeX - range) facing = 1;
                const auto me = Char::me();
                // Only the horizontal distance to the own character counts. The monster turns to
                // face it and, closer than 20, backs off by 10: with the character at 100 and the
                // monster at 110, facing becomes -1 and x becomes 120. It then stands for 20
                // ticks.
                if (std::abs(x - me->x) < 40 && std::abs(x - homeX) < range) {
                    facing = me->x < x ? -1 : 1;
                    if (std::abs(x - me->x) < 20) x -= facing * 10;
                    standTicks = 20;
                    status = MOB_STAND;
                }
                nextFrame(width < 31 ? moveFramesSmall : moveFramesBig);
                break;
            }
            case MOB_TYPE_FLY: {
                stage = 4;
                const int32_t s = t->speed + mobId % 2;
                x += facing * s;
                // Vertical movement happens on seven ticks of every ten, so the path is not a
                // straight diagonal.
                if (tk % 10 > 2) y += vDir * s;
                bandCheck();
                nextFrame(moveFramesBig);
                break;
            }
            case MOB_TYPE_HOP: {
                stage = 5;
                const int32_t s = t->speed + mobId % 2;
                x += facing * s;
                if (tk % 10 > 2) y += vDir * (s + int32_t((tk + mobId) % 2));
                bandCheck();
                if (TileMap::hasType(x, y, TileMap::TILE_GROUND)) {
                    // In the first six ticks of each ten a touch of the ground only sends the
                    // hopper up again; in the other four it is set on the tile's edge and rests.
                    // vDir is -1 in both cases, so the walk after the rest starts upward.
                    if (tk % 10 < 6) {
                        vDir = -1;
                    } else {
                        y = TileMap::snapToTileY(y);
                        vDir = -1;
                        status = MOB_REST;
                        p1 = 0;
                    }
                }
                break;
            }
            default: break;
        }
    } catch (const std::exception&) {
        // The step ends; its log names only the stage reached, as it always has.
        DebugLog::logAlternating("lineee: " + std::to_string(stage));
    }
}

// ---------------------------------------------------------------- standing and resting

void Mob::updateStand() {
    injureTicks = 0;
    nextFrame(standFrames);
    const auto t = getTemplate();
    const bool flier = t && (t->type == MOB_TYPE_FLY || t->type == MOB_TYPE_HOP);
    ++p1;
    // The id spreads the waiting times: id 27 gives a walker a limit of 17 and a flier 0, so
    // fliers leave almost at once.
    const int32_t limit = flier ? mobId % 3 : mobId % 10 + 10;
    const auto c = targetChar.lock();
    const auto m = targetMob.lock();
    if (p1 > limit) {
        // A target within 80 pixels keeps the monster standing. The target monster is considered
        // only when there is no target character.
        const bool targetNear = (c && std::abs(c->x - x) < 80) || (!c && m && std::abs(m->x - x) < 80);
        if (!targetNear) status = MOB_WALK;
    }
    const int32_t every = p1 % 20 + 10;
    if (c) {
        if (everyTicks(every)) facing = x < c->x ? 1 : -1;
    } else if (m) {
        if (everyTicks(every)) facing = x < m->x ? 1 : -1;
    }
    // Must follow the p1 check, because it overrides a change to walking made there. p1 keeps
    // counting meanwhile, so the monster can leave on the tick after standTicks runs out.
    if (standTicks > 0) {
        status = MOB_STAND;
        --standTicks;
    }
}

void Mob::updateRest() {
    injureTicks = 0;
    ++p1;
    // Rests for 41 to 45 ticks for ids from 0 up. The lift of 2 pixels takes the hopper off the
    // tile edge it was set on, so that the next walking step does not begin on the ground.
    if (p1 > mobId % 5 + 40) {
        status = MOB_WALK;
        p1 = 0;
        y -= 2;
    }
}

void Mob::updateFall() {
    injureTicks = 0;
    // The fall gains one pixel per tick: starting with p1 at 0 it drops 1, 2, 3, so 6 pixels after
    // three ticks. The clamp to homeY stops it from overshooting.
    y += p1 + 1;
    ++p1;
    if (y >= homeY) {
        y = homeY;
        status = MOB_WALK;
        p1 = 0;
    }
}

bool Mob::standFromWalk() {
    // Acts only on a walking monster, so an attack, injury or death in progress is not cut off.
    // The counters are cleared because updateStand() measures its wait with p1.
    if (status != MOB_WALK) return false;
    status = MOB_STAND;
    p1 = p2 = p3 = 0;
    return true;
}

void Mob::stopMoving() {
    if (standFromWalk()) standTicks = 50;
}

// ---------------------------------------------------------------- attacks

void Mob::attackChar(const std::shared_ptr<Char>& target) {
    if (!target) return;
    // Only one kind of target is kept at a time, since the other is reset here and in attackMob().
    // The hit stays pending until updateAttack() or deliverPendingHit() hands it out.
    hitPending = true;
    targetMob.reset();
    targetChar = target;
    frameIndex = 0;
    status = MOB_ATTACK;
    p1 = p2 = 0;
    facing = x < target->x ? 1 : -1;
    const bool near = std::abs(target->x - x) < 2 * width && std::abs(target->y - y) < 2 * height;
    // p3 fixes the kind of attack for its whole length: 0 is a direct hit, 1 a dart. Both
    // distances must be under twice the monster's own size for a direct hit.
    p3 = near ? 0 : 1;
}

void Mob::attackMob(const std::shared_ptr<Mob>& target) {
    if (!target) return;
    hitPending = true;
    targetChar.reset();
    targetMob = target;
    frameIndex = 0;
    status = MOB_ATTACK;
    p1 = p2 = 0;
    const bool wasLeft = x < target->x;
    facing = wasLeft ? 1 : -1;
    if (std::abs(target->x - x) < 2 * width && std::abs(target->y - y) < 2 * height) {
        // Unlike attackChar(), a near attack on a monster moves the attacker right beside it, one
        // own width away on the side it came from.
        x = wasLeft ? target->x - width : target->x + width;
        p3 = 0;
    } else {
        p3 = 1;
    }
}

void Mob::updateAttack() {
    // p1 is 0 until the hit is dealt and 1 after it, while p2 counts the ticks before it. With
    // four pictures the hit falls on the fourth tick. With an empty sequence it falls on the
    // first, and the next tick returns to standing.
    const std::vector<int32_t>& seq = p3 == 1 ? farAttackFrames : nearAttackFrames;
    const int32_t length = int32_t(seq.size());
    if (frameIndex < length) {
        nextFrame(seq);
        if (p3 == 0 && tick() % 2 == 0 && x >= GameScr::cameraX && x <= GameScr::cameraX + GameCanvas::width)
            GameSettings::getInstance().playStrike(false, 0.05f);
    }
    // Both conditions are needed: the hit has been dealt and the pictures have run out. Leaving
    // earlier would cut off the animation.
    if (p1 == 1 && frameIndex == length) {
        frameIndex = 0;
        status = MOB_STAND;
        p1 = p2 = 0;
        return;
    }
    const auto c = targetChar.lock();
    if (p1 == 0) {
        const auto m = targetMob.lock();
        const int32_t tx = c ? c->x : m ? m->x : x;
        const int32_t ty = c ? c->y : m ? m->y : y;
        const auto t = getTemplate();
        const int32_t range = t ? t->rangeMove : 0;
        // For these templates, being outside the wandering range brings the hit forward to this
        // tick instead of waiting for p2.
        if ((templateId < 73 || templateId == 76) && (x < homeX - range || x > homeX + range)) p1 = 1;
        // Fliers drift toward the target's height by a twentieth of the difference; under 20
        // pixels the division gives 0 and they stay level.
        if (t && (t->type == MOB_TYPE_FLY || t->type == MOB_TYPE_HOP) && !isRooted) y += (ty - y) / 20;
        ++p2;
        if (p2 >= length || p1 == 1) {
            p1 = 1;
            if (p3 == 1) {
                std::shared_ptr<Char> aim = c;
                // The projectile takes a Char as its aim, so for a monster target a temporary one
                // is made at its position.
                if (!aim && m) {
                    aim = std::make_shared<Char>();
                    aim->x = m->x;
                    aim->y = m->y;
                    aim->charId = -100;
                }
                if (aim && t)
                    Projectile::launch(x + facing * width, y, isBig || eliteLevel > 0, int32_t(attackDamage), attackMpLoss,
                                       aim, t->dartType);
            } else if (c) {
                c->takeHit(attackDamage, attackMpLoss, false, true);
            } else if (m) {
                m->startInjure();
            }
            // Cleared once the hit is dealt or the dart launched, otherwise update() would deliver
            // it again after the attack.
            hitPending = false;
        }
        facing = x < tx ? 1 : -1;
    }
    // The screen shakes only when the player's own character is the target.
    if (frameIndex == 5 && c && c->charId == Char::me()->charId) {
        if (templateId == 88 && p3 == 1) GameScr::shakeFrames = 2;
        if (templateId == 89) GameScr::shakeFrames = 2;
    }
}

// ---------------------------------------------------------------- hits and death

void Mob::startInjure() {
    // A monster that is already hurt is not hurt again, so repeated hits cannot keep restarting
    // the four ticks. An attack is not interrupted either.
    if (hp <= 0 || status == MOB_ATTACK || status == MOB_INJURED) return;
    status = MOB_INJURED;
    injureTicks = 4;
    const auto t = getTemplate();
    // The recoil goes against the facing direction and only within 30 pixels of home, which limits
    // how far repeated hits can push it.
    if (t && t->type != MOB_TYPE_STILL && std::abs(x - homeX) < 30) x -= facing * 10;
}

void Mob::updateInjured() {
    const bool ftFormat = hasFrameTableFormat();
    const int32_t g = group();
    if (!hitPending && everyTicks(4)) {
        if (ftFormat && !hurtFrames.empty()) frame = hurtFrames[size_t(tick() % int64_t(hurtFrames.size()))];
        else if (g == FRAME_GROUP_D && !nearAttackFrames.empty())
            frame = nearAttackFrames[size_t(tick() % int64_t(nearAttackFrames.size()))];
        else if (g == FRAME_GROUP_B) frame = frame == 1 ? 15 : 1;
        else if (g != FRAME_GROUP_D) frame = frame == 10 ? 11 : 10;
    }
    --injureTicks;
    // Kinds with a frame table and group D stop when the ticks run out. The others wait until
    // their second picture, 15 or 11, is showing, which can take some ticks more because the
    // picture changes only every fourth tick.
    const bool endsAtOnce = ftFormat || g == FRAME_GROUP_D;
    const int32_t secondPicture = g == FRAME_GROUP_B ? 15 : 11;
    const auto hitter = injurer.lock();
    if (injureTicks > 0 || (!endsAtOnce && frame != secondPicture)) {
        const auto t = getTemplate();
        const int32_t range = t ? t->rangeMove : 0;
        // While hurt, the body slides 2 pixels per tick the way the hitter faces, but only inside
        // its range. With injureTicks at 4, the first three ticks slide and the fourth can end it.
        if (hitter && t && t->type != MOB_TYPE_STILL && x > homeX - range && x < homeX + range) x += 2 * hitter->facing;
        return;
    }
    if (hitter) {
        if (isKilled || hp == 0) {
            status = MOB_DYING;
            p1 = -3;
            p2 = 2 * hitter->facing;
            p3 = 0;
            injurer.reset();
        } else {
            status = MOB_WALK;
            // A survivor turns toward the hitter, taken as the opposite of the hitter's facing,
            // and stands instead of walking when closer than 24 pixels. The hitter is forgotten in
            // both outcomes, so it has no part in a later injury.
            facing = -hitter->facing;
            if (std::abs(x - hitter->x) < 24) status = MOB_STAND;
            p1 = p2 = p3 = 0;
            injurer.reset();
            injureTicks = 0;
        }
        return;
    }
    if (hp != 0) {
        status = MOB_WALK;
        p1 = p2 = p3 = 0;
        injureTicks = 0;
    } else {
        // Without a hitter the body flies as a death from the server's message does.
        status = MOB_DYING;
        p1 = -3;
        p2 = -facing;
        p3 = 0;
    }
}

void Mob::startDie() {
    // Only sets up the flight, with a small hop up and a drift backward; updateDying() does the
    // moving and finishDeath() the clean-up.
    hp = 0;
    status = MOB_DYING;
    isKilled = true;
    DebugLog::logAlternating("MOB DIEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEe");
    p1 = -3;
    p2 = -facing;
    p3 = 0;
}

void Mob::updateDying() {
    flagA = isRooted = flagB = isFrozen = isBound = false;
    if (isSettled) {
        finishDeath();
        return;
    }
    y += p1;
    // The sideways speed loses 1 on every even tick but stops at 1 or -1, so a moving body keeps
    // drifting until it settles.
    if (tick() % 2 == 0) {
        if (p2 > 1) --p2;
        else if (p2 < -1) ++p2;
    }
    x += p2;
    frame = deathFrame();
    if (TileMap::hasType(x, y, TileMap::TILE_GROUND)) {
        // The body bounces: arriving with speed 3 it goes up again with 3, while from 5 on the
        // rebound is held at 4. In the air p1 grows by 1 per tick, which brings it down again.
        p1 = p1 < 5 ? -p1 : -4;
        // The first touch starts a countdown of 15 ticks that goes on through later bounces. It
        // marks the body settled on its last tick, and the next update finishes the death.
        if (p3 == 0) {
            p3 = 15;
            return;
        }
    } else {
        ++p1;
        // A body that falls past the bottom of the map never meets ground: it finishes there.
        if (y > TileMap::pixelHeight + kFallOutMargin) {
            finishDeath();
            return;
        }
    }
    if (p3 >= 1) {
        const int32_t was = p3--;
        if (was == 1) isSettled = true;
    }
}

void Mob::finishDeath() {
    isSettled = false;
    if (isCompanion) {
        // Goes backward because removing an entry shifts those after it. Each entry with this id
        // is removed, while a monster that is no companion stays in the list as MOB_GONE with its
        // template HP.
        for (int32_t i = GameScr::mobs.size() - 1; i >= 0; --i) {
            const auto m = GameScr::mobs.get(i);
            if (m && m->mobId == mobId) GameScr::mobs.removeAt(i);
        }
    }
    p1 = p2 = 0;
    x = y = 0;
    const auto t = getTemplate();
    hp = t ? t->hp : 0;
    injureTicks = 0;
    // isKilled is not cleared here. It must be false before the monster walks again, or
    // updateWalk() sends it straight back to dying.
    status = MOB_GONE;
}

// ---------------------------------------------------------------- shadow and aura

void Mob::updateShadow() {
    constexpr int32_t T = TileMap::tileSize;
    shadowX = x;
    shadowSteps = 0;
    // A shadow that still lies on ground at the new x keeps its height, as does one with shadowY
    // below 1.
    if (shadowY < 1 || TileMap::hasType(x, shadowY, TileMap::TILE_GROUND)) return;
    // Inside a tile that is not empty but has no ground, the search starts over from the body's
    // own height on the next tick.
    if (TileMap::typeAtTile(shadowX / T, shadowY / T) != 0) {
        shadowX = x;
        shadowY = y;
        return;
    }
    // Looks at most ten tiles down for ground and sets the shadow on that tile's edge. If none is
    // found, shadowY stays ten tiles lower and a later tick can search on from there.
    for (int32_t i = 0; i < 10; ++i) {
        shadowY += T;
        if (TileMap::hasType(x, shadowY, TileMap::TILE_GROUND)) {
            shadowY = TileMap::snapToTileY(shadowY);
            return;
        }
    }
}

void Mob::updateAura() {
    int64_t every = 0;
    int32_t effect = 0;
    switch (auraKind) {
        case 0: every = 25, effect = 114; break;
        case 1: every = 4, effect = 132; break;
        case 2: every = 7, effect = 131; break;
        // Any other kind has no aura; returning here also keeps effect 0 from being added.
        default: return;
    }
    if (!everyTicks(every)) return;
    // The lock gives null when no shared pointer owns this monster; the effect is then placed at
    // its position instead of being tied to it.
    if (const auto self = weak_from_this().lock()) MapEffect::addOnMob(effect, self, 1);
    else MapEffect::addAt(effect, x, y, 1);
}
