// The character's per-tick update: timers and statuses, the own character's duties (edges, gate,
// position reports, move target), the other characters' following of server positions, the state
// dispatch, and the small steps around it; and the request builder's view of the own character.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "base/GameUtil.h"
#include "base/MathUtil.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "game/InfoMessageList.h"
#include "media/CharEffect.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/CharOverlay.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

int64_t now() { return SystemUtil::currentTimeMillis(); }

bool ground(int32_t x, int32_t y) { return TileMap::hasType(x, y, TileMap::TILE_GROUND); }

// Adds without passing the 64-bit limits (the server sends the amounts).
int64_t addClamped(int64_t a, int64_t b) {
    // The limit is moved across the comparison so the test itself cannot overflow: with b = 10, a
    // sum is formed only when a is at most max - 10, otherwise max is returned.
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}

// "effect id,seconds": trimmed, two 16-bit decimals separated by one comma; nullopt otherwise.
struct TableEffect {
    int32_t id, seconds;
};

std::optional<int32_t> decimal16(std::string_view s) {
    // Six characters hold a sign and five digits, as in "-32768". The length limit also keeps v at
    // 999999 or less, so the 32-bit sum below cannot overflow.
    if (s.empty() || s.size() > 6) return std::nullopt;
    size_t i = 0;
    const bool negative = s[0] == '-';
    if (negative || s[0] == '+') i = 1;
    // A lone sign has no digits and is refused.
    if (i == s.size()) return std::nullopt;
    int32_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    v = negative ? -v : v;
    // The range is tested after the sign is applied, because it is not symmetric: -32768 passes
    // and 32768 does not.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return v;
}

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// " 12 , 30 " gives id 12 and 30 seconds. "1,2,3" is refused: the split is at the first comma, so
// the second part is "2,3" and decimal16 stops at its comma.
std::optional<TableEffect> parseTableEffect(std::string_view value) {
    value = trim(value);
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto id = decimal16(trim(value.substr(0, comma)));
    const auto seconds = decimal16(trim(value.substr(comma + 1)));
    if (!id || !seconds) return std::nullopt;
    return TableEffect{*id, *seconds};
}

void addPointEffect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops, int32_t passes) {
    EffectList::add(std::make_shared<Effect>(id, x, y, layer, loops, passes));
}

}  // namespace

// ---------------------------------------------------------------- update

void Char::update() {
    // The order of the early returns below decides what still runs in each condition. Moving a
    // step across one of them changes whether it works while the character is held, hidden, in a
    // special skill, blinded or charging.
    const int32_t tick = GameCanvas::gameTick;
    // The speech bubbles time out whatever the character does.
    if (bubbles) bubbles->update();
    // Held in place by an effect.
    if (isHeld) {
        // The tick that brings the count to 151 clears isHeld but still returns, so normal
        // updating resumes on the next call. The reset after this block makes a later hold start
        // again from 0.
        frame = 23;
        if (++heldTicks >= 151) isHeld = false;
        return;
    }
    heldTicks = 0;
    // Hidden characters stop here, so their HP bar, progress count and statuses stand still until
    // they show again.
    if (skipPaint || isHidden) return;

    if (overlay) {
        if (tick % 3 == 0) {
            // The overlay aims 20 pixels behind the character: at x = 500 facing 1 the target is
            // 480. It is kept 100 pixels from both map sides, and is chosen every third tick while
            // the overlay itself moves each tick.
            const int32_t tx = facing == 1 ? x - 20 : x + 20;
            overlay->targetX = std::max(100, std::min(tx, TileMap::pixelWidth - 100));
            overlay->targetY = y - 40;
            overlay->facing = x < overlay->x ? -1 : 1;
        }
        overlay->update();
    }

    // Other characters begin to die as soon as their hp is seen at zero. The two state tests keep
    // the death from being started again on every following tick.
    if (!isMe && hp <= 0 && clanId != -100 && state != STATE_DYING && state != STATE_DEAD)
        startDie(static_cast<int16_t>(x), static_cast<int16_t>(y));

    // The HP bar: frozen while the hit flashes, then it follows hp down by halves.
    if (isHitFlashing) {
        if (++hitFlashTicks >= 20) {
            isHitFlashing = false;
            hitFlashTicks = 0;
        }
    } else {
        shownHp = MathUtil::gaugeStep(shownHp, hp);
    }

    if (progressTicks != 0) {
        const int64_t t = now();
        progressLast = t;
        // The start moves to the present time, not forward by 1000, so a late update takes off one
        // count however long the gap was.
        if (t - progressStart >= 1000) {
            progressStart = t;
            --progressTicks;
        }
    }

    if (inSpecialSkill) {
        // The end is tested before the step, so stepSpecialSkill still runs once on the tick that
        // clears the flag. The return then leaves out the status effects and the state dispatch,
        // and findGroundBelow is called here because updateMainPath is not reached.
        if (specialSkillEnd < GameCanvas::clockMillis || state == STATE_DEAD || state == STATE_DYING) {
            specialSkillEnd = 0;
            inSpecialSkill = false;
        }
        stepSpecialSkill();
        if (infoLoaded) findGroundBelow();
        return;
    }
    if (!isMe && GameScr::freezeOthers) return;

    // ---- status effects ----
    if (isHypnotized && tick % 10 == 0) addPointEffect(41, x, y, 3, 1, 1);
    // The flag is cleared as it is used, so one request gives one effect.
    if (flashPending) {
        flashPending = false;
        addPointEffect(39, x, y, 3, 3, 1);
    }
    if (isStunned && tick % 5 == 0) MapEffect::addOnChar(113, weak_from_this().lock(), 1);
    if (hasShield) {
        const int32_t h = headTopY + 73;
        // A new shield effect replaces the old one every fifth tick. In between, the current one
        // is moved with the character.
        if (tick % 5 == 0) shieldEffect = std::make_shared<Effect>(33, x, h, 3, 3, 1);
        if (shieldEffect) {
            shieldEffect->x = x;
            shieldEffect->y = h;
        }
    }
    if (tableEffectOn) updateTableEffect();
    // A focus that left the map (or went below the top edge) is dropped before anything reads it.
    if (focusChar && (!focusChar->isOnMap() || focusChar->y < 0)) focusChar.reset();
    if (isFusing) ++fusionTicks;
    if (glowing && tick % 25 == 0) MapEffect::addOnChar(114, weak_from_this().lock(), 1);

    // ---- a teleport ordered by the server, performed in the first update after it ----
    if (isOffstage) {
        if (teleportTicks++ != 0) return;
        isOffstage = false;
        teleportTicks = 0;
        stateCounterA = stateCounterB = stateCounterC = 0;
        x = teleportX;
        y = teleportY;
        if (teleportKind == 1) {
            moveTarget.reset();
            if (isMe) {
                // Recording the new place as already sent makes moveSource see no change, so the
                // server's own teleport is not reported back to it.
                lastSentX = x;
                lastSentY = y;
            }
            moveReportSuppressed = false;
            MapEffect::addAt(173, x, y, 1);
        } else {
            MapEffect::addAt(60, x, y, 1);
        }
        // The tile at the arrival point decides the state: without ground there the character must
        // fall, or it would stand in the air.
        state = ground(x, y) ? STATE_STAND : STATE_FALL;
        return;
    }

    playSkillSounds();
    if (effectLock) return;

    if (isBlinded) {
        updateBlinded();
        return;
    }
    if (isChargingSpirit) {
        frame = 17;
        actionLocked = true;
        if (tick % 5 == 0) {
            MapEffect::addAt(154, x, y - 10, 2);
            MapEffect::addAt(1, x, y + 10, 1);
        }
        // The old value is compared before the increment, so a count starting at 0 ends the charge
        // on its 500th tick and unlocks actions.
        if (chargeTicks++ == 499) {
            actionLocked = false;
            isChargingSpirit = false;
        }
        return;
    }
    // Three ways lead on from here: chargeA steps and then reaches the tail, no charge at all
    // takes the main path, and chargeB reaches the tail only when updateChargeB returns false.
    if (chargeA) {
        updateChargeA();
    } else if (!chargeB) {
        updateMainPath();
        return;
    } else if (updateChargeB()) {
        return;
    }
    // The charge tail.
    if (chargeTicks++ == 499) endSkillUse();
}

// The table entry is the switch for this effect and stays in the table while the effect runs. An
// entry "5,30" under this charId shows effect 5 for 30000 ms.
void Char::updateTableEffect() {
    if (!secondEffect) {
        if (GameCanvas::bannerTable.count() == 0) return;  // the common case, without making the key
        const std::string key = std::to_string(charId);
        if (!GameCanvas::bannerTable.containsKey(key)) return;
        const auto parsed = parseTableEffect(GameCanvas::bannerTable.get(key));
        if (!parsed) {
            // A malformed entry would be read again every tick: it goes.
            GameCanvas::bannerTable.remove(key);
            return;
        }
        secondEffect = std::make_shared<Effect>(parsed->id, x, headTopY + 73, 1, -1, -1);
        // Zero or negative seconds give an end that has already come, so the effect is dropped
        // further down in this same call.
        secondEffectEnd = now() + int64_t(parsed->seconds) * 1000;
    }
    secondEffect->x = x;
    secondEffect->y = headTopY;
    if (now() >= secondEffectEnd) {
        secondEffect.reset();
        // Without removing the key, the next call would find the entry and start the effect again.
        GameCanvas::bannerTable.remove(std::to_string(charId));
    }
}

void Char::updateBlinded() {
    if (GameCanvas::gameTick % 5 == 0) MapEffect::addAt(113, x, y, 1);
    frame = 23;
    const int64_t t = now();
    if (t - blindStartTime >= 1000) {
        blindStartTime = t;
        --blindSeconds;
    }
    // The count has to pass below 0: from 3 it goes 2, 1, 0, -1, which is four steps of a second
    // each.
    if (blindSeconds < 0) {
        timedStateMs = 0;
        isBlinded = false;
        if (isMe) actionLocked = false;
    }
    // On anything (or outside the map) the body keeps still; in the air it bobs.
    if (TileMap::typeAtTile(x / TileMap::tileSize, y / TileMap::tileSize) != 0) return;
    // The offset moves one pixel per tick and turns round after ten, so the body swings over ten
    // pixels.
    paintOffsetY += hoverUp ? -1 : 1;
    ++idleTicks;
    if (hoverTick++ == 9) {
        hoverTick = 0;
        hoverUp = !hoverUp;
    }
}

// Runs when no special skill, blindness or charge has taken the tick. Timers and shots come first,
// then the conditions that stop movement, then duties or following, the state dispatch, and last
// the steps that override what the state chose.
void Char::updateMainPath() {
    const int32_t tick = GameCanvas::gameTick;
    if (isMe && GameCanvas::isTouch) updateQuickMenu();
    if (infoLoaded) findGroundBelow();
    if (inTransport) return;
    if (ghostTicks > 0) --ghostTicks;
    // The count is several ranges in one: 31 and 61 jump straight to 0. Starting at 40 it steps
    // down to 31 and ends, starting at 20 it runs down through 1. A step is taken every second
    // tick.
    if (blinkTicks > 0 && tick % 2 == 0)
        blinkTicks = blinkTicks == 31 || blinkTicks == 61 ? int8_t(0) : int8_t(blinkTicks - 1);
    updateSkillAnim();
    if (ownMob) updateOwnMob();
    updateShots();
    updateHitTargets();
    // A bound character returns before regeneration and the state dispatch, so it neither heals
    // nor moves here.
    if (boundBy != 0) {
        if (tick % 5 == 0) addPointEffect(32, x, y + 24, 3, 5, 1);
        return;
    }
    if (isHypnotized || isStunned) return;
    if (showLinks) {
        const auto partnerChar = linkChar.lock();
        const auto partnerMob = linkMob.lock();
        // A partner that has left the map (or was never found) releases the binding like a dead one.
        const bool charGone = !partnerChar || !partnerChar->isOnMap();
        const bool mobGone = !partnerMob || !GameScr::mobs.contains(partnerMob);
        // With one partner gone, the other still holds the binding. It ends when both are gone, or
        // when the present one is dead or dying.
        if ((charGone && mobGone) ||
            (!charGone && (partnerChar->state == STATE_DEAD || partnerChar->state == STATE_DYING)) ||
            (!mobGone && partnerMob->status == Mob::MOB_DYING))
            releaseLink();
        // For the own character, running towards a move target breaks the hold. The frame and the
        // return below still apply on this tick.
        if (isMe && state == STATE_RUN && moveTarget) {
            linkChar.reset();
            linkMob.reset();
            showLinks = false;
        }
        frame = ground(x, y) ? 16 : 31;
        return;
    }
    // The test keeps regeneration from raising a character whose hp is already 0.
    if (hp > 0) updateRegeneration();
    if (cameraFollows) {
        GameScr::cameraTargetX = x - GameScr::viewHalfWidth;
        GameScr::cameraTargetY = y - GameScr::viewTwoThirdsHeight;
        // On a narrow screen the camera is shifted a sixth of the view towards the side the
        // character faces, to show more of what lies ahead.
        if (!GameCanvas::isWidthAtLeast240) GameScr::cameraTargetX += facing * GameScr::viewSixthWidth;
    }
    cycleTick = (cycleTick + 1) % 100;
    if (isMe) {
        // True means a gate was taken, and the state dispatch must not move the character any
        // further on this tick.
        if (updateOwnDuties()) return;
    } else {
        updateShowName();
        followServerPositions();
    }

    switch (state) {
        case STATE_STAND: updateStand(); break;
        case STATE_RUN: updateRun(); break;
        case STATE_JUMP: updateJump(); break;
        case STATE_FALL: updateFall(); break;
        case STATE_DYING: updateDying(); break;
        case STATE_IDLE: updateWait(); break;
        case STATE_LEAP: updateLeap(); break;
        case STATE_FLY: updateFly(); break;
        case STATE_SLIDE: updateSlide(); break;
        case STATE_DEAD:
            if (++stateCounterA >= 31) stateCounterA = 0;
            // Of each 15 counts, the first 5 show frame 0 and the other 10 show frame 1.
            frame = stateCounterA % 15 > 4 ? 1 : 0;
            break;
        case STATE_RESPAWN: updateRespawnFlight(); break;
        default: break;
    }
    // This stands after the dispatch so that the recoil frame wins over the one the state has just
    // set.
    if (recoilTicks > 0) {
        --recoilTicks;
        frame = 23;
    }
    // Both coordinates at 0 mean no death is waiting. They are copied and cleared before startDie,
    // so the death is begun once.
    if (pendingDeathX != 0 || pendingDeathY != 0) {
        const int16_t dx = pendingDeathX, dy = pendingDeathY;
        pendingDeathX = pendingDeathY = 0;
        startDie(dx, dy);
    }
    bool keepOffset = false;
    if (pendingTeleport) {
        // The first element is a step count, the other two the destination. The first update shows
        // the effect and sets 1, the next nine raise it to 10, and the eleventh moves the
        // character.
        auto& p = *pendingTeleport;
        if (p[0] == 0) {
            p[0] = 1;
            MapEffect::addOnChar(60, weak_from_this().lock(), 1);
        } else if (p[0] >= 1 && p[0] < 10) {
            ++p[0];
        } else if (p[0] >= 10) {
            x = p[1];
            y = p[2];
            pendingTeleport.reset();
            MapEffect::addOnChar(60, weak_from_this().lock(), 1);
            if (isMe) {
                if (!ground(x, y)) {
                    state = STATE_FALL;
                    paintOffsetY = 0;
                    keepOffset = true;
                } else {
                    // The new place is reported at once when it has ground. In the air the
                    // character starts to fall instead.
                    RequestSender::getInstance().sendMove();
                }
            }
        }
    }
    if (!keepOffset && state != STATE_FLY) paintOffsetY = 0;
    if (isRegenerating) updateRegenerationSkill();
    if (noShadow) {
        // The upward speed and the jump state are set again on each tick, over whatever the
        // dispatch chose, until the character is 240 pixels above the map's bottom: in a map 1000
        // high, at y = 760.
        vy = -8;
        state = STATE_JUMP;
        if (isMe) inputLocked = true;
        if (y <= TileMap::pixelHeight - 240) {
            noShadow = false;
            if (isMe) {
                state = STATE_FALL;
                inputLocked = false;
            } else {
                state = STATE_STAND;
                vy = 0;
            }
        }
    }
    updateMount();
    updateEffects();
    updateRedEye();
    updateAnimatedHead();
}

void Char::updateQuickMenu() {
    const auto& f = focusChar;
    // The reach is 59 pixels sideways and 39 up or down. A null focus makes this false, which
    // protects the reads of f below.
    const bool near = f && std::abs(f->x - x) <= 59 && std::abs(f->y - y) <= 39;
    const bool offered = near && f->charId >= 0 && f->x >= 101 && f->x < TileMap::pixelWidth - 100 &&
                         !findWaypointEnterable() && !findWaypointPlain() && pkMode != 3 && pkMode != 4 &&
                         TileMap::mapId != 51 && TileMap::mapId != 52 && GameCanvas::panel != nullptr;
    if (!offered) {
        quickMenuCommand.reset();
        return;
    }
    // The command is made once and kept while the offer lasts. Its place is worked out on each
    // call, as the focus and the camera both move.
    if (!quickMenuCommand) quickMenuCommand = std::make_shared<Command>("Menu", 11111);
    // Subtracting the camera turns map coordinates into screen coordinates.
    quickMenuCommand->x = f->x - GameScr::cameraX;
    quickMenuCommand->y = f->y - f->height - GameScr::cameraY - 30;
}

void Char::updateRegeneration() {
    if (GameCanvas::shortPulse) {
        for (const auto& e : timedEffects) {
            if (!e || !e->effectTemplate) continue;
            switch (e->effectTemplate->type) {
                case 0:
                case 12:
                    hp = addClamped(hp, e->param);
                    mp = addClamped(mp, e->param);
                    break;
                case 4:
                case 17: hp = addClamped(hp, e->param); break;
                case 13: {
                    // The product is formed in 128 bits because hpFull * 3 could pass 64. With
                    // hpFull = 1000 the loss is 30, and the floor of 1 below keeps this effect
                    // from killing.
                    const auto loss = static_cast<int64_t>(static_cast<__int128>(hpFull) * 3 / 100);
                    hp = std::max<int64_t>(1, addClamped(hp, -loss));
                    break;
                }
                default: break;
            }
        }
    }
    if (GameCanvas::longPulse) {
        if (hpRegen > 0) hp = addClamped(hp, hpRegen);
        if (mpRegen > 0) mp = addClamped(mp, mpRegen);
    }
    // The gains above may go past the full values, so the cap comes after all of them.
    hp = std::min(hp, hpFull);
    mp = std::min(mp, mpFull);
}

void Char::updateRegenerationSkill() {
    frame = 17;
    if (GameCanvas::gameTick % 4 == 0) MapEffect::addAt(1, x, y + GameCanvas::mapOffsetY, 1);
    // Other characters get just the pose and the effect. The gain and the request belong to the
    // own character.
    if (!isMe) return;
    const int64_t t = now();
    if (t - regenStartTime < 1000) return;
    regenStartTime = t;
    const int32_t p = currentSkill ? currentSkill->percent : 0;
    // With percent 5, a full value of 2000 gives 100. Without a current skill the percent is 0 and
    // so is the gain.
    const auto part = [p](int64_t full) { return static_cast<int64_t>(static_cast<__int128>(full) * p / 100); };
    const int64_t hpGain = part(hpFull), mpGain = part(mpFull);
    hp = addClamped(hp, hpGain);
    mp = addClamped(mp, mpGain);
    // No text is shown when the gain fills the gauge. The sum is not capped here:
    // updateRegeneration does that on its next run.
    if (hp < hpFull)
        GameScr::addFlyText("+" + VargoUtil::dottedAmount(hpGain) + " " + TextTable::hpLabel(), x, y - height - 20, 0,
                            -1, GameScr::FLY_TEXT_HP);
    if (mp < mpFull)
        GameScr::addFlyText("+" + VargoUtil::dottedAmount(mpGain) + " " + TextTable::kiLabel(), x, y - height - 20, 0,
                            -1, GameScr::FLY_TEXT_KI);
    RequestSender::getInstance().skillAction(2);
}

// Returns true when a gate was taken. The position is first held within the map's edges, so the
// exit test and the reports work with the corrected x.
bool Char::updateOwnDuties() {
    if (focusChar && !GameScr::players.contains(focusChar)) focusChar.reset();
    if (x < 10) {
        x = 10;
        vx = 0;
    }
    if (x > TileMap::pixelWidth - 10) {
        x = TileMap::pixelWidth - 10;
        vx = 0;
    }
    // takeGate sets moveLocked, so this test stops the same gate from being asked for again on
    // every tick.
    if (!moveLocked && isOnExit()) {
        takeGate();
        return true;
    }
    // Distances across and up are added: 40 sideways and 30 up reach 70 and are sent. As y grows
    // downwards, a character lower than its last report is not reported here.
    if (state != STATE_FALL && std::abs(x - lastSentX) + std::abs(y - lastSentY) >= 70 && y <= lastSentY)
        RequestSender::getInstance().sendMove();
    // The target goes before updateMoveTarget reads it, so a locked character does not start
    // walking.
    if (actionLocked) moveTarget.reset();
    updateMoveTarget();
    updateFocus();
    return false;
}

void Char::takeGate() {
    auto& requests = RequestSender::getInstance();
    // The last position must go out before moveLocked is set, because moveSource gives no report
    // once it is.
    requests.sendMove();
    if (TileMap::isHomeCliffMap()) {
        moveLocked = true;
        requests.leaveHome();
    } else {
        requests.changeMap();
    }
    moveLocked = true;
    inputLocked = true;
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
    NoticeBox::showWait();
}

// ---------------------------------------------------------------- the update's own operations

void Char::startDie(int16_t deathX, int16_t deathY) {
    isChargingSpirit = false;
    formType = 0;
    // For the own character a lethal hit still under way ends the call here, with the charge and
    // the form already cleared but the state unchanged.
    if (isMe) {
        // The projectile carrying a lethal hit starts the death when it arrives.
        if (lethalHit) return;
        actionLocked = true;
        for (const auto& c : GameScr::players)
            if (c) c->duelOpponentId = -9999;
        for (const auto* p : {&GameCanvas::panel, &GameCanvas::panel2})
            if (*p && (*p)->inputField) (*p)->inputField->setShowing(false);
    }
    state = STATE_DYING;
    hp = 0;
    fightPartnerId = duelOpponentId = -9999;
    stateCounterA = 0;
    // The death position travels in the state counters, so they must not be reset between here and
    // the dying state.
    stateCounterB = deathX;
    stateCounterC = deathY;
    if (isMe && currentSkill) {
        const auto t = currentSkill->template_.lock();
        // Dying breaks off the current skill, except one whose template is of type 14.
        if (t && t->type != 14) endSkillUse();
    }
    pkMode = 0;
}

// A hit during an earlier flash starts its 20 ticks afresh. Until they are over, update leaves
// shownHp alone, so the bar shows the hp from before the hit.
void Char::onHit() {
    recoilTicks = 6;
    MapEffect::addOnChar(8, weak_from_this().lock(), 1);
    hitFlashTicks = 0;
    isHitFlashing = true;
}

void Char::releaseLink() {
    // One call ends one side of a binding: the holder's if showLinks is set, otherwise the held
    // side's. The partners are forgotten in both cases.
    if (showLinks) showLinks = false;
    else boundBy = 0;
    linkChar.reset();
    linkMob.reset();
}

void Char::enterHiding() {
    // Besides the painting, this flag makes update return early, so the character's timers stop
    // until leaveHiding.
    skipPaint = true;
    addPointEffect(107, x, y + 25, 3, 15, 1);
}

void Char::leaveHiding() {
    skipPaint = false;
    addPointEffect(107, x, y + 25, 3, 10, 1);
}

void Char::updateShowName() {
    // The search through players and npcs is made every twentieth tick, so a name can take that
    // long to change.
    if (GameCanvas::gameTick % 20 != 0 || charId < 0) return;
    showName = true;
    for (const auto& c : GameScr::players) {
        if (!c || c.get() == this) continue;
        const int32_t dx = std::abs(c->x - x), above = y - c->y;
        // The name gives way to a character at the same height within 34 pixels, or to one
        // standing 1 to 31 pixels higher within 23. So of two stacked characters the lower one
        // loses its name.
        if ((c->y == y && dx < 34) || (above >= 1 && above <= 31 && dx < 23)) {
            showName = false;
            return;
        }
    }
    for (const auto& n : GameScr::npcs) {
        if (n && n->y == y && std::abs(n->x - x) < 23) {
            showName = false;
            return;
        }
    }
}

void Char::updateEffects() {
    // The attached effects have no per-tick step of their own yet: they advance with the effects.
}

void Char::updateRedEye() {
    if (headId != 934) return;
    // The eye rests at index 0 until the clock passes redEyeNextTime.
    if (GameCanvas::clockMillis <= redEyeNextTime) {
        redEyeIndex = 0;
        return;
    }
    // One frame is shown per tick. After the last, the next run is set 2000 to 3500 ms ahead, and
    // one of the two frame sets is drawn at random for it.
    if (size_t(++redEyeIndex) < redEyeFrames.size()) return;
    redEyeIndex = 0;
    redEyeNextTime = GameCanvas::clockMillis + GameUtil::randomBetween(2000, 3500);
    redEyeFrames = GameUtil::random(2) == 0 ? redEyeFramesA : redEyeFramesB;
}

void Char::updateAnimatedHead() {
    bool animated = false;
    for (const auto& row : ANIMATED_HEADS)
        if (!row.empty() && row.front() == headId) animated = true;
    if (!animated) {
        // The count goes back to 0 for other heads, so a newly put on animated head starts from
        // its beginning.
        animTick = 0;
        return;
    }
    if (++animTick > 10000) animTick = 0;
}

bool Char::isOnMap() const {
    // The own character counts as present without a search. Others are matched by identity, so
    // another object with the same charId does not count.
    if (isMe) return true;
    for (const auto& c : GameScr::players)
        if (c.get() == this) return true;
    return false;
}

// ---------------------------------------------------------------- exit tests

bool Char::isOnExit() const {
    // In a sky map the lowest 48 pixels are an exit. This stands before the transport test and
    // therefore holds during transport too.
    if (TileMap::isSkyMap() && y >= TileMap::pixelHeight - 48) return true;
    if (inTransport || departing) return false;
    const bool sky = TileMap::isSkyMap();
    for (const auto& e : TileMap::waypoints) {
        if (!e) continue;
        // On map 47 and in sky maps the height is compared with the sum of minY and maxY, and the
        // sides are exclusive. In a sky map the first match settles the answer: an exit only with
        // pkMode 0.
        if ((TileMap::mapId == 47 || sky) && e->minY + e->maxY >= y && e->minX < x && x < e->maxX)
            return !sky || pkMode == 0;
        if (e->minX <= x && x <= e->maxX && e->minY <= y && y <= e->maxY && !e->isEntrance) return true;
    }
    return false;
}

bool Char::isPeacefulMap() {
    switch (TileMap::mapId) {
        case 1:
        case 10:
        case 17:
        case 22:
        case 27:
        case 32:
        case 38:
        case 43:
        case 48:
        case 72: return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- the request builder's view

void Char::installRequestSources() {
    // Building a report has effects: it charges KI, records the position as sent and raises the
    // counter. Calling it without sending the result would lose that movement for the server.
    RequestSender::moveSource = []() -> std::optional<RequestSender::MoveReport> {
        Char& c = *Char::me();
        if (moveLocked || c.inTransport || c.moveReportSuppressed) return std::nullopt;
        if ((c.x == c.lastSentX && c.y == c.lastSentY) || c.y <= 0) return std::nullopt;
        RequestSender::MoveReport r;
        r.x = static_cast<int16_t>(c.x);
        r.y = static_cast<int16_t>(c.y);
        r.flying = TileMap::typeAt(c.x, c.y) == 0;
        if (r.flying && !c.hasMount && c.flightCostsKi) {
            // Form type 1 doubles the price: a flyCost of 10 takes 20 KI. The result stops at 0,
            // so lack of KI does not hold back the report.
            const int64_t cost = c.flyCost() * (c.formType == 1 ? 2 : 1);
            c.mp = std::max<int64_t>(0, c.mp - cost);
        }
        c.lastSentX = c.x;
        c.lastSentY = c.y;
        c.lastSentFacing = c.facing;
        c.lastSentState = c.state;
        ++GameScr::moveCounter;
        // The KI gauge holds while the report's flying cost shows.
        GameScr::kiGaugeHold = true;
        return r;
    };
    // Unlike moveSource this just reads the character, so it can be called at any time without
    // changing what is reported next.
    RequestSender::ownStateSource = [] {
        const Char& c = *Char::me();
        RequestSender::OwnState s;
        s.x = static_cast<int16_t>(c.x);
        s.y = static_cast<int16_t>(c.y);
        s.facing = static_cast<int8_t>(c.facing);
        s.state = c.state;
        s.inClan = c.clan != nullptr;
        return s;
    };
}
