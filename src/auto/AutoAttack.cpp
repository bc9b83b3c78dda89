/*
 * Drives the automatic attack of the new interface. The button's menu sets a mode on the single
 * instance, and frameStep then runs one step per call, which acts at most once per 100 ms. A step
 * first tests what ends or pauses the fight, then picks a target, and then sends one attack or
 * moves closer. Target, rotation and next attack time live in the instance between steps, so a
 * change of mode goes through turnAllOff, which clears them along with the other automations.
 */
#include "auto/AutoAttack.h"

#include <cstdlib>

#include "auto/AutoPickup.h"
#include "auto/AutoPlay.h"
#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

bool isBigMob(const Mob& m) { return m.isBig; }

int64_t squaredDistance(const Char& me, const MapObject& o) {
    const int64_t dx = o.getX() - me.x, dy = o.getY() - me.y;
    return dx * dx + dy * dy;
}

// The first own skill of the template that attacks and is learned.
std::shared_ptr<Skill> ownAttackSkill(int32_t templateId) {
    for (const auto& s : Char::me()->skills) {
        if (!s || s->level <= 0) continue;
        const auto t = s->getTemplate();
        if (t && t->type == templateId && t->isKind1()) return s;
    }
    return nullptr;
}

void dropWalk(Char& me) {
    me.moveTarget.reset();
    me.pendingCommand.reset();
}

}  // namespace

AutoAttack& AutoAttack::getInstance() {
    static AutoAttack made;
    return made;
}

bool AutoAttack::isActive() { return GameCanvas::isNewInterface && getInstance().mode != AutoAttackMode::Off; }

bool AutoAttack::isAnyAutomationOn() {
    const GameScr* screen = GameScr::instance.get();
    return isActive() || AutoPlay::slaughterMobs || AutoPlay::slaughterPlayers || ModSettings::getInstance().autoAttack ||
           GameScr::keepAttacking || (screen && screen->autoActionDelay > 0);
}

void AutoAttack::openMenu() {
    if (!GameCanvas::isNewInterface) return;
    if (isAnyAutomationOn()) {
        turnAllOff(true);
        return;
    }
    GameScr& screen = GameScr::getInstance();
    screen.pointerPressTime = 0;
    screen.pointerHoldPending = false;
    AutoAttack& self = getInstance();
    // The list is kept because closeMenuOnButtonTap compares it with the open menu. The command
    // numbers are also the AutoAttackMode values that onAction casts to.
    self.menuItems = std::make_shared<ObjectList<std::shared_ptr<Command>>>();
    self.menuItems->add(std::make_shared<Command>("Tàn sát\nquái VIP", &self, 1));
    self.menuItems->add(std::make_shared<Command>("Tàn sát\nboss", &self, 2));
    self.menuItems->add(std::make_shared<Command>("Chế độ\nAK VIP", &self, 3));
    GameCanvas::menu->show(*self.menuItems, 3);
}

void AutoAttack::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId < 1 || actionId > 3 || !GameCanvas::isNewInterface) return;
    // Must come before the mode is set, since it resets the mode to Off. Action 2 first stops the
    // other fights, then stores Bosses and announces names[1].
    turnAllOff(false);
    mode = static_cast<AutoAttackMode>(actionId);
    GameCanvas::menu->hide();
    GameCanvas::clearPointer();
    static const char* const names[] = {"Tàn sát quái VIP", "Tàn sát boss", "AK VIP"};
    ModSettings::notice(std::string(names[actionId - 1]) + " [Bật]");
}

bool AutoAttack::closeMenuOnButtonTap() {
    const AutoAttack& self = getInstance();
    if (!GameCanvas::isNewInterface || !self.menuItems || !GameCanvas::menu->showing) return false;
    // Another menu may be open, so this one is recognised by its size and by its first command
    // being the very object built in openMenu.
    if (GameCanvas::menu->commands.size() != self.menuItems->size() ||
        (self.menuItems->size() && GameCanvas::menu->commands.get(0) != self.menuItems->get(0)))
        return false;
    const GameScr* screen = GameScr::instance.get();
    if (!screen || GameCanvas::currentScreen.get() != screen) return false;
    if (!(GameCanvas::pressValid && GameCanvas::releasePending) || !GameScr::isBeanButtonTouched()) return false;
    GameCanvas::menu->hide();
    turnAllOff(true);
    GameSettings::getInstance().playButtonClick();
    GameCanvas::clearPointer();
    return true;
}

void AutoAttack::resetAttack() {
    AutoAttack& self = getInstance();
    self.mode = AutoAttackMode::Off;
    self.rotation = 0;
    self.nextAttackTime = 0;
    self.target.reset();
    self.menuItems.reset();
}

// Also clears the AutoPlay and GameScr flags that isAnyAutomationOn reads. A flag added there
// needs its reset here, or openMenu would keep turning things off and never show the menu.
void AutoAttack::turnAllOff(bool showMessage) {
    resetAttack();
    AutoPlay::goBackOn = false;
    AutoPlay::cancelGoBack();
    AutoPlay::slaughterMobs = false;
    AutoPlay::slaughterPlayers = false;
    ModSettings::getInstance().stopAutoFight();
    if (GameScr* screen = GameScr::instance.get()) {
        screen->pointerPressTime = 0;
        screen->autoActionDelay = 0;
        screen->pointerHoldPending = false;
    }
    GameScr::keepAttacking = false;
    dropWalk(*Char::me());
    if (showMessage) ModSettings::notice("Đã tắt toàn bộ auto tấn công");
}

void AutoAttack::frameStep() {
    if (isActive()) getInstance().autoAttackStep();
}

// ---------------------------------------------------------------- the step

bool AutoAttack::mustWait() {
    // Each condition here is a pause: mode and target survive, and the attack resumes by itself
    // once the condition has passed.
    const Char& me = *Char::me();
    GameScr* screen = GameScr::instance.get();
    if (!screen || GameCanvas::currentScreen.get() != screen) return true;
    if (Char::isChangingMap || Char::waitingForMapChange) return true;
    if (screen->isInputLocked() || screen->codePadMarker) return true;
    if (XmapChat::running || Controller::holdMessages) return true;
    if (TileMap::isHomeArea()) return true;
    if (Char::moveLocked || me.actionLocked || me.isStunned || me.isHypnotized || me.isHeld || me.isChargingSpirit ||
        me.cannotAct || me.inTransport)
        return true;
    return me.arrow || me.homingProjectile || me.skillAnimPlaying;
}

void AutoAttack::autoAttackStep() {
    Char& me = *Char::me();
    // A lost connection or death ends the mode, which must then be chosen again. cannotAct is also
    // tested in mustWait, but this test comes first, so it ends the mode too.
    if (!GameSession::getInstance().isConnected() || me.cannotAct || me.hp <= 0 || me.state == Char::STATE_DEAD ||
        me.state == Char::STATE_DYING) {
        turnAllOff(false);
        return;
    }
    if (mustWait()) return;
    const int64_t now = SystemUtil::currentTimeMillis();
    if (now < nextAttackTime) return;
    // Set before the search, so a pass that finds no target also costs 100 ms instead of searching
    // again on the next frame.
    nextAttackTime = now + 100;
    const std::shared_ptr<MapObject> t = chooseTarget();
    if (!t) {
        // The walk is dropped once, on the pass that loses the target. While target is already
        // empty, a walk the player starts is left alone.
        if (mode != AutoAttackMode::Ak && target) dropWalk(me);
        target.reset();
        return;
    }
    if (t != target) {
        target = t;
        rotation = 0;
    }
    const auto mob = std::dynamic_pointer_cast<Mob>(t);
    const auto other = std::dynamic_pointer_cast<Char>(t);
    if (mode != AutoAttackMode::Ak && !(mob && mob == me.focusMob) && !(other && other == me.focusChar)) me.setFocus(t);
    // raceSkills has rows for races 0 to 2; another race has no list to index and does not attack.
    if (me.race < 0 || me.race >= static_cast<int32_t>(raceSkills.size())) return;
    const std::vector<int32_t>& list = raceSkills[size_t(me.race)];
    const int32_t n = static_cast<int32_t>(list.size());
    bool outOfReach = false;
    for (int32_t i = 0; i < n; ++i) {
        // Starts after the skill cast last and wraps round. With three skills and rotation 2 the
        // order is 2, 0, 1; casting index 0 then leaves rotation at 1.
        const int32_t k = (i + rotation) % n;
        const auto s = ownAttackSkill(list[size_t(k)]);
        if (!canCastNow(s)) continue;
        // Ak doubles the horizontal reach alone: a rangeX of 60 allows 120, while rangeY stays as
        // it is.
        const int32_t reachX = mode == AutoAttackMode::Ak ? s->rangeX * 2 : s->rangeX;
        if (std::abs(me.x - t->getX()) > reachX || std::abs(me.y - t->getY()) > s->rangeY) {
            outOfReach = true;
            continue;
        }
        GameScr::getInstance().selectSkill(s, false);
        std::vector<RequestSender::MobTarget> mobs;
        std::vector<int32_t> chars;
        if (mob) {
            // A target that may not be attacked ends the pass with rotation unchanged, so the next
            // pass tries the skills in the same order.
            if (!GameScr::canAttackMob(mob)) return;
            mobs.push_back({mob->mobId, mob->isCompanion});
        } else if (other) {
            if (!me.canAttackChar(other)) return;
            chars.push_back(other->charId);
        }
        me.facing = t->getX() < me.x ? -1 : 1;
        // The approach is over once a skill reaches. Ak never walks by itself, so a walk in that
        // mode is not this step's to cancel.
        if (mode != AutoAttackMode::Ak) dropWalk(me);
        s->used = false;
        RequestSender::getInstance().attack(mobs, chars, mob ? 1 : 2);
        ModSettings::markSkillUsed(s);
        rotation = (k + 1) % n;
        return;
    }
    // Reached when nothing was cast. outOfReach needs a skill that is ready but too far away, so
    // the character stays put while all its skills cool down.
    if (outOfReach && mode != AutoAttackMode::Ak && !me.rooted) {
        me.pendingCommand.reset();
        if (AutoPlay::teleportMove) {
            me.moveTarget.reset();
            ModSettings::teleportTo(t->getX(), t->getY());
        } else {
            AutoPickup::walkTo(t->getX(), t->getY());
        }
    }
}

bool AutoAttack::canCastNow(const std::shared_ptr<Skill>& s) {
    if (!s) return false;
    if (SystemUtil::currentTimeMillis() - s->lastUseTime < s->cooldownMs) return false;
    const Char& me = *Char::me();
    const auto t = s->getTemplate();
    // Type 9 needs more than a tenth of full health: with 1000 full, 100 is refused and 101
    // passes.
    if (t && t->type == 9 && !(me.hp > me.hpFull / 10)) return false;
    return me.mp >= AutoPickup::skillCost(*s);
}

// ---------------------------------------------------------------- targets

std::shared_ptr<MapObject> AutoAttack::chooseTarget() const {
    const Char& me = *Char::me();
    switch (mode) {
        case AutoAttackMode::Ak:
            // This mode never searches: a mob in focus comes first, then a character in focus.
            if (isAttackableMob(me.focusMob)) return me.focusMob;
            if (isLiveChar(me.focusChar)) return me.focusChar;
            return nullptr;
        case AutoAttackMode::Bosses: {
            // A boss in focus is kept even when another is nearer, so the target does not switch
            // back and forth as they move.
            if (isBossChar(me.focusChar)) return me.focusChar;
            if (isAttackableMob(me.focusMob) && isBigMob(*me.focusMob)) return me.focusMob;
            std::shared_ptr<MapObject> best;
            int64_t bestDistance = 0;
            const auto consider = [&](const std::shared_ptr<MapObject>& o) {
                const int64_t d = squaredDistance(me, *o);
                // Strictly less, so the first one seen wins a tie; mobs are considered before
                // players.
                if (!best || d < bestDistance) {
                    best = o;
                    bestDistance = d;
                }
            };
            for (const auto& m : GameScr::mobs)
                if (isAttackableMob(m) && isBigMob(*m)) consider(m);
            for (const auto& c : GameScr::players)
                if (isBossChar(c)) consider(c);
            return best;
        }
        case AutoAttackMode::Mobs: {
            if (isFarmMob(me.focusMob)) return me.focusMob;
            std::shared_ptr<Mob> best;
            int64_t bestDistance = 0;
            for (const auto& m : GameScr::mobs) {
                if (!isFarmMob(m)) continue;
                const int64_t d = squaredDistance(me, *m);
                if (!best || d < bestDistance) {
                    best = m;
                    bestDistance = d;
                }
            }
            return best;
        }
        case AutoAttackMode::Off: break;
    }
    return nullptr;
}

bool AutoAttack::isAttackableMob(const std::shared_ptr<Mob>& m) {
    // The list test rejects a mob that is still in focus but no longer among the current mobs.
    // Status 4 rules out big mobs only.
    return m && GameScr::mobs.contains(m) && m->hp > 0 && m->status > 1 && !AutoPickup::isSpecial(*m) &&
           !(isBigMob(*m) && m->status == 4) && GameScr::canAttackMob(m);
}

bool AutoAttack::isFarmMob(const std::shared_ptr<Mob>& m) {
    return isAttackableMob(m) && !isBigMob(*m) &&
           !(AutoPlay::avoidSuperMobs && !AutoPlay::trainingOn() && AutoPickup::isSuper(*m)) &&
           AutoPickup::passesMobFilters(*m);
}

bool AutoAttack::isLiveChar(const std::shared_ptr<Char>& c) {
    return c && GameScr::players.contains(c) && c->hp > 0 && !c->cannotAct && c->state != Char::STATE_DEAD &&
           c->state != Char::STATE_DYING;
}

bool AutoAttack::isBossChar(const std::shared_ptr<Char>& c) { return isLiveChar(c) && GameScr::isBossLike(c); }
