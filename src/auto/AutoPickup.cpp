/*
 * Picks up items and fights on a timer, one small action per pass. A pass of step() does nothing
 * while a wait is running; otherwise items on the ground come first, and fighting follows when
 * none qualifies. The fights keep a focus target while it stays valid, choose the best skill from
 * the bar, and either use it or close in. Nearly every branch ends in wait(), which sets the pace
 * of the requests. The mob filters, skill costs and walking also serve AutoAttack.
 */
#include "auto/AutoPickup.h"

#include <algorithm>
#include <cstdlib>

#include "auto/AutoPlay.h"
#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

template <class T>
bool holds(const std::vector<T>& list, int32_t value) {
    // The value is converted to the list's element type first, so it must fit that type to compare
    // correctly.
    return std::find(list.begin(), list.end(), static_cast<T>(value)) != list.end();
}

bool isOwnDead(const Char& me) { return me.state == Char::STATE_DEAD || me.hp <= 0; }

bool farAway(const Char& me, const MapObject& t) {
    // An offset of 19 on both axes still counts as near; 20 on either one is far.
    return std::abs(t.getX() - me.x) > 19 || std::abs(t.getY() - me.y) >= 20;
}

}  // namespace

void AutoPickup::resetState() {
    pickingPhase = false;
    pendingItems.clear();
    pendingIndex = 0;
    waiting = false;
    waitStart = 0;
    waitLength = 0;
}

void AutoPickup::wait(int64_t ms) {
    // There is one timer: a new wait replaces the running one and does not add to it.
    waiting = true;
    waitStart = SystemUtil::currentTimeMillis();
    waitLength = ms;
}

bool AutoPickup::isWaiting() {
    // The wait ends here, on being asked, as soon as the elapsed time equals its length; nothing
    // else runs the timer down.
    if (waiting && SystemUtil::currentTimeMillis() - waitStart >= waitLength) waiting = false;
    return waiting;
}

// ---------------------------------------------------------------- one pass

void AutoPickup::step() {
    if (isWaiting()) return;
    const Char& me = *Char::me();
    if (isOwnDead(me) && me.inSpecialSkill) return;
    if (AutoPlay::autoPickup) {
        if (pickingPhase) {
            if (pendingIndex >= static_cast<int32_t>(pendingItems.size())) {
                pickingPhase = false;
                wait(100);
                return;
            }
            pickUp();
        }
        // The list is rebuilt after a request as well, so new drops join, picked items fall out,
        // and the index starts again at 0.
        pendingItems.clear();
        pendingIndex = 0;
        for (const auto& item : GameScr::groundItems)
            if (item && classify(*item) != PickKind::CanNotPickItem) pendingItems.push_back(item);
        if (!pendingItems.empty()) {
            pickingPhase = true;
            return;
        }
    }
    if (AutoPlay::slaughterMobs) fightMobs();
    else if (AutoPlay::slaughterPlayers) fightPlayers();
}

void AutoPickup::pickUp() {
    const auto item = pendingItems[size_t(pendingIndex)];
    // The item may have vanished since the scan, so it is requested only while still on the
    // ground. The wait follows either way.
    if (item && GameScr::groundItems.contains(item)) {
        RequestSender::getInstance().pickUpItem(item->itemMapId);
        ++item->pickAttempts;
    }
    wait(500);
    ++pendingIndex;
}

bool AutoPickup::teleportOnto(const MapObject& target, bool horizontalOnly) {
    const Char& me = *Char::me();
    const bool far = horizontalOnly ? std::abs(target.getX() - me.x) > 19 || std::abs(target.getY() - me.y) > 19
                                    : farAway(me, target);
    if (!far) return false;
    ModSettings::teleportTo(target.getX(), target.getY());
    return true;
}

// After a teleport no wait is set here, so the next pass can act at once. Walking, or already
// being near, costs 100 ms.
void AutoPickup::closeIn(const MapObject& target) {
    if (AutoPlay::teleportMove) {
        if (teleportOnto(target, false)) return;
    } else {
        walkTo(target.getX(), target.getY());
    }
    wait(100);
}

void AutoPickup::fightMobs() {
    Char& me = *Char::me();
    if (me.actionLocked) {
        wait(100);
        return;
    }
    // True only on the pass that picks a new focus, so the jump to the target during training
    // happens once per target and not on each pass.
    bool fresh = false;
    if (!(me.focusMob && isTargetMob(*me.focusMob))) {
        me.focusMob.reset();
        if (const auto t = nearestTargetMob()) me.setFocus(t);
        fresh = me.focusMob != nullptr;
    }
    // A copy of the pointer, so the target stays the same and alive for the rest of the pass even
    // if the focus changes.
    const std::shared_ptr<Mob> target = me.focusMob;
    if (AutoPlay::trainingOn()) {
        if (!target) {
            wait(100);
            return;
        }
        if (fresh) {
            if (AutoPlay::teleportMove) {
                teleportOnto(*target, true);
                return;
            }
            me.x = target->x;
            me.y = target->y;
            RequestSender::getInstance().sendMove();
        }
    } else if (!target) {
        // With nothing to attack, the character goes to a mob that merely passes the filters, even
        // one that has no health left, and is in place when it becomes a target.
        const auto waitAt = firstWaitMob();
        if (!waitAt) {
            wait(100);
            return;
        }
        me.setFocus(waitAt);
        closeIn(*waitAt);
        return;
    }
    const auto skill = bestSkill();
    if (skill && isSkillReady(skill)) {
        if (skill != me.currentSkill) GameScr::getInstance().selectSkill(skill, false);
        // At a distance of 48 the skill is used; from 49 on the character closes in first. Without
        // a ready skill it does neither and waits.
        if (GameUtil::distance(target->x, target->y, me.x, me.y) < 49) {
            const auto mobKind = target->getTemplate();
            if (GameCanvas::gameTick % 50 == 0 && mobKind && mobKind->type == 4)
                ModSettings::teleportTo(target->x, target->y + 1);
            const auto t = skill->getTemplate();
            if (t && t->isKind1()) {
                ModSettings::attackMob(target);
                ModSettings::markSkillUsed(me.currentSkill);
            } else if (t && t->isKind3()) {
                ModSettings::approachTarget(target);
            }
        } else {
            closeIn(*target);
            return;
        }
    }
    wait(100);
}

void AutoPickup::fightPlayers() {
    Char& me = *Char::me();
    if (me.actionLocked) {
        wait(100);
        return;
    }
    // A focus that can still be attacked is kept; otherwise the last match in the player list
    // takes its place, wherever it stands.
    if (!(me.focusChar && isTargetChar(me.focusChar))) {
        me.focusChar.reset();
        if (const auto t = lastTargetChar()) {
            me.setFocus(t);
            if (AutoPlay::teleportMove) {
                if (teleportOnto(*t, false)) return;
            } else {
                me.x = t->x;
                me.y = t->y;
                RequestSender::getInstance().sendMove();
            }
        }
    }
    const std::shared_ptr<Char> target = me.focusChar;
    if (!target) {
        wait(100);
        return;
    }
    const auto skill = bestSkill();
    if (skill && isSkillReady(skill) && !me.skillAnimPlaying) {
        if (skill != me.currentSkill) GameScr::getInstance().selectSkill(skill, false);
        if (GameUtil::distance(target->x, target->y, me.x, me.y) < 49) {
            ModSettings::approachTarget(target);
        } else {
            closeIn(*target);
            return;
        }
    }
    wait(100);
}

// ---------------------------------------------------------------- items

PickKind AutoPickup::classify(const GroundItem& item) {
    const Char& me = *Char::me();
    // An owner of -1 lets anyone pick the item up; another character's item needs pickAll.
    if (item.ownerId != me.charId && item.ownerId != -1 && !AutoPlay::pickAll) return PickKind::CanNotPickItem;
    // With a limit of 3, an item tried 3 times still passes and one tried 4 times is refused.
    if ((AutoPlay::limitPickAttempts && item.pickAttempts > AutoPlay::maxPickAttempts) || !passesItemFilters(item))
        return PickKind::CanNotPickItem;
    // Offsets up to 99 on both axes are near. Items further away count only with pickFar, training
    // or mob slaughter on.
    if (AutoPlay::pickFar || (std::abs(item.targetX - me.x) <= 99 && std::abs(item.targetY - me.y) < 100))
        return PickKind::PickItemNormal;
    if (AutoPlay::trainingOn()) return PickKind::PickItemTDLT;
    if (AutoPlay::slaughterMobs) return PickKind::PickItemTanSat;
    return PickKind::CanNotPickItem;
}

bool AutoPickup::passesItemFilters(const GroundItem& item) {
    const int32_t id = item.templateId;
    const int32_t type = item.template_ ? item.template_->type : 0;
    // An empty "only" list sets no restriction. The skip lists apply even to what an "only" list
    // names.
    if (!AutoPlay::pickOnlyTemplates.empty() && !holds(AutoPlay::pickOnlyTemplates, id)) return false;
    if (holds(AutoPlay::skipTemplates, id)) return false;
    if (!AutoPlay::pickOnlyTypes.empty() && !holds(AutoPlay::pickOnlyTypes, type)) return false;
    return !holds(AutoPlay::skipTypes, type);
}

// ---------------------------------------------------------------- targets

bool AutoPickup::isSpecial(const Mob& mob) { return mob.isCompanion; }

bool AutoPickup::isSuper(const Mob& mob) { return mob.eliteLevel > 0; }

bool AutoPickup::passesMobFilters(const Mob& mob) {
    if (!AutoPlay::mobOwnerFilter.empty() && !holds(AutoPlay::mobOwnerFilter, mob.ownerId)) return false;
    if (!AutoPlay::slaughterTemplates.empty() && !holds(AutoPlay::slaughterTemplates, mob.templateId)) return false;
    return !isSpecial(mob);
}

bool AutoPickup::isTargetMob(const Mob& mob) {
    return mob.status > 1 && mob.hp > 0 && !isSpecial(mob) &&
           !(AutoPlay::avoidSuperMobs && !AutoPlay::trainingOn() && isSuper(mob)) && passesMobFilters(mob);
}

bool AutoPickup::isWaitMob(const Mob& mob) {
    const auto t = mob.getTemplate();
    // Unlike isTargetMob, this refuses a super mob only if its template has at least 3000 health,
    // and it ignores the mob's current health and status.
    const bool strong = t && t->hp > 2999;
    return !isSpecial(mob) && passesMobFilters(mob) &&
           !(AutoPlay::avoidSuperMobs && !AutoPlay::trainingOn() && strong && isSuper(mob));
}

std::shared_ptr<Mob> AutoPickup::nearestTargetMob() {
    const Char& me = *Char::me();
    std::shared_ptr<Mob> best;
    int64_t bestDistance = 0;
    for (const auto& mob : GameScr::mobs) {
        if (!mob || !isTargetMob(*mob)) continue;
        const int64_t dx = mob->x - me.x, dy = mob->y - me.y;
        const int64_t d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = mob;
            bestDistance = d;
        }
    }
    return best;
}

std::shared_ptr<Mob> AutoPickup::firstWaitMob() {
    for (const auto& mob : GameScr::mobs)
        if (mob && isWaitMob(*mob)) return mob;
    return nullptr;
}

bool AutoPickup::isTargetChar(const std::shared_ptr<Char>& c) { return c && Char::me()->canAttackChar(c); }

std::shared_ptr<Char> AutoPickup::lastTargetChar() {
    std::shared_ptr<Char> last;
    for (const auto& c : GameScr::players)
        if (isTargetChar(c)) last = c;
    return last;
}

// ---------------------------------------------------------------- skills

int32_t AutoPickup::templateIdOf(const Skill& skill) {
    const auto t = skill.getTemplate();
    // Without a template the result is -1, which matches none of the ids tested in bestSkill and
    // isBetterSkill.
    return t ? t->type : -1;
}

std::shared_ptr<Skill> AutoPickup::bestSkill() {
    const auto& bar = GameCanvas::isTouch ? GameScr::screenSkills : GameScr::keySkills;
    std::shared_ptr<Skill> best;
    for (const auto& s : bar) {
        if (!s) continue;
        const int32_t id = templateIdOf(*s);
        if (id == 10 || id == 11 || id == 14 || id == 23) continue;
        const auto t = s->getTemplate();
        if (t && (t->isKind2() || t->isKind4())) continue;
        if (isBetterSkill(s, best)) best = s;
    }
    return best;
}

bool AutoPickup::isBetterSkill(const std::shared_ptr<Skill>& a, const std::shared_ptr<Skill>& b) {
    if (!a) return false;
    // The first candidate wins even when it is not ready, so bestSkill can return an unready skill
    // and its callers must check again.
    if (!b) return true;
    if (!isSkillReady(a)) return false;
    if (!isSkillReady(b)) return true;
    const int32_t ia = templateIdOf(*a), ib = templateIdOf(*b);
    if (ia == 17 && ib == 2) return true;
    if (ia == 9) return ib == 0 || b->cooldownMs < a->cooldownMs;
    // Between two ready skills the longer cooldown wins: 8000 ms beats 500 ms, which leaves the
    // quick skill for the time in between.
    return b->cooldownMs < a->cooldownMs;
}

bool AutoPickup::isSkillReady(const std::shared_ptr<Skill>& skill) {
    if (!skill) return false;
    // This check also changes the skill: used is cleared once the cooldown plus 25 ms has passed.
    // With 500 ms, a used skill is still refused at 525 and free at 526. A skill not marked used
    // is limited by its cost alone.
    if (SystemUtil::currentTimeMillis() - skill->lastUseTime > int64_t(skill->cooldownMs) + 25) skill->used = false;
    else if (skill->used) return false;
    return Char::me()->mp >= skillCost(*skill);
}

int64_t AutoPickup::skillCost(const Skill& skill) {
    const auto t = skill.getTemplate();
    const int32_t kind = t ? t->manaUseType : 0;
    // Kind 2 costs a flat 1, and kind 1 a percentage of full KI, rounded down: a manaCost of 3
    // with 250 full gives 7. Other kinds, or a missing template, take manaCost as it is.
    if (kind == 2) return 1;
    // Widened: a server's full KI near the 64-bit limit must not overflow the product.
    if (kind == 1) return int64_t(static_cast<__int128>(skill.manaCost) * Char::me()->mpFull / 100);
    return skill.manaCost;
}

// ---------------------------------------------------------------- walking

int32_t AutoPickup::highestFloorBetween(int32_t x, int32_t& floorX) {
    const Char& me = *Char::me();
    // Columns run from the goal towards the character and stop short of its own: from 30 to 100
    // they are 30, 54 and 78. With equal x there are none, and the result is the map height with
    // floorX -1.
    const int32_t step = me.x > x ? 24 : -24;
    int32_t bestHeight = TileMap::pixelHeight;
    floorX = -1;
    for (int32_t column = x; step > 0 ? column < me.x : column > me.x; column += step) {
        // The floor of the column nearest to the own height; -1 without any.
        int32_t nearest = -1;
        for (int32_t y = 24; y < TileMap::pixelHeight; y += 24) {
            if (!TileMap::hasType(column, y, TileMap::TILE_GROUND)) continue;
            if (nearest == -1 || std::abs(y - me.y) < std::abs(nearest - me.y)) nearest = y;
        }
        // Smaller y is higher up. On equal height the column nearer to the goal stays.
        if (nearest < bestHeight) {
            bestHeight = nearest;
            floorX = column;
        }
    }
    return bestHeight;
}

void AutoPickup::walkTo(int32_t x, int32_t y) {
    Char& me = *Char::me();
    if (AutoPlay::crossTerrain) {
        int32_t cx = -1;
        const int32_t cy = highestFloorBetween(x, cx);
        // The goal stands if no floor in between is higher than it, or if the highest one is not
        // above a standing or running character. With y 300 and own y 240, a floor at 264 keeps
        // the goal, while one at 216 becomes the goal first.
        const bool keep = cy >= y || (cy >= me.y && (me.state == Char::STATE_STAND || me.state == Char::STATE_RUN));
        if (!keep) {
            x = cx;
            y = cy;
        }
    }
    // Only sets the goal, replacing an earlier one; the position itself does not change here.
    me.moveTarget = IntRect(x, y);
}
