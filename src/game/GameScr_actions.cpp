// What the own character does on the map: the fire action on its focus (attack, approach, talk,
// pick up, the commands on another character), the skill choice, the map tap protocol with its hit
// test and walk, the focus marker, the auto-fight step, and the table of command actions.
#include <algorithm>
#include <cstdlib>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "game/VirtualJoystick.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/IntPair.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/RegionScreen.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraMode.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Char.h"
#include "world/EffectMob.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"
#include "world/SkillTemplate.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"
#include "ui2/MapExit.h"

namespace {

// Bits tested through TileMap::hasType. The ground bit decides where the character may stand or
// where a tap lands; the ceiling bit decides whether something above is out of reach.
constexpr int32_t kGround = 2, kCeiling = 8192;

// Compares identity, not content, after bringing the typed pointer to its MapObject base. A null
// on either side gives false, so an unset focus does not match a null object.
template <class A>
bool same(const std::shared_ptr<A>& a, const std::shared_ptr<MapObject>& b) {
    return a && b && static_cast<const MapObject*>(a.get()) == b.get();
}

// The fallback -1 keeps a missing skill from matching the template ids compared in this code, such
// as 6, 10, 11 and 20.
int32_t templateIdOf(const std::shared_ptr<Skill>& skill) {
    const auto t = skill ? skill->getTemplate() : nullptr;
    return t ? t->type : -1;
}
// The fallback 0 sends a missing skill or template down the ordinary path, since the special
// handling tests for kinds 2, 3 and 4.
int32_t kindOf(const std::shared_ptr<Skill>& skill) {
    const auto t = skill ? skill->getTemplate() : nullptr;
    return t ? t->useKind : 0;
}

// Widens the distances in actOnFocus: the walk aims 50 inside the range instead of 20, and the
// step beside the target adds 30.
bool isBigKind(const Mob& m) { return dynamic_cast<const BigBoss*>(&m) != nullptr; }
// For these three classes a monster in MOB_REST loses the focus when actOnFocus reaches it.
bool isSpecialKind(const Mob& m) {
    return dynamic_cast<const EffectMob*>(&m) || dynamic_cast<const BigBoss*>(&m) || dynamic_cast<const BigMob*>(&m);
}
bool isFightMode(const Char& c) { return c.pkMode == 3 || c.pkMode == 4; }

void clearKeys() {
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

// The KI a skill costs the own character now.
int64_t kiCost(const Char& me, const Skill& skill) {
    // A percentage cost is taken from the full KI, not the current one, and is cut down to a whole
    // number: 15 % of 2000 is 300, 1 % of 50 is 0. Without a template the flat manaCost applies.
    const auto t = skill.getTemplate();
    // Widened: a server's full KI near the 64-bit limit must not overflow the product.
    if (t && t->manaUseType == SkillTemplate::MANA_PERCENT)
        return int64_t(static_cast<__int128>(me.mpFull) * skill.manaCost / 100);
    // The cost counts as 1 here, so a single point of KI is enough to pass the checks in this
    // code.
    if (t && t->manaUseType == SkillTemplate::MANA_ALL_BUT_ONE) return 1;
    return skill.manaCost;
}

// The argument as a character, or null for any other kind.
// The last step of an attack within range: stands beside the target at the skill's gap (60 from
// longFrom on, 20 below it; a target as near as 19 leaves an after-image), unless it is already
// that near or the spot beside it is not ground. Always ends the action.
bool stepBeside(Char& me, int32_t targetX, int32_t distance, int32_t rangeX, int32_t longFrom, int32_t extra) {
    // The gap is where the character is put when it stands too close. With longFrom 101 for
    // monsters and 61 for characters, a skill of range 80 keeps 20 from a monster but 60 from a
    // character.
    int32_t gap = 20;
    if (rangeX >= longFrom) {
        gap = 60;
        // Must come before the position changes, because the after-image is left at the old spot.
        if (distance <= 19) me.setGhost(me.x, me.y, 10);
    }
    // Side is the direction from the target towards the character: 1 when the character stands to
    // the right of it, -1 when to the left or at the same x.
    const int32_t side = targetX < me.x ? 1 : -1;
    // True when the character has ground under its feet but would have none beside the target, so
    // the step cannot carry it off a ledge. In the air the test is false and does not hold the
    // step back.
    const bool onGround =
        TileMap::hasType(me.x, me.y + 3, kGround) && !TileMap::hasType(targetX + side * gap, me.y + 3, kGround);
    // A character farther away than the gap stays where it is, as the caller has already found the
    // target within range; a nearer one is moved out. At x 100 with the target at 110 and gap 20,
    // it goes to 90 and faces right.
    if (gap < distance || onGround) {
        clearKeys();
        return true;
    }
    me.x = targetX + side * (gap + extra);
    me.facing = -side;
    // The new position is sent here, before the caller goes on to use the skill, so the server
    // hears of the step first.
    RequestSender::getInstance().sendMove();
    clearKeys();
    return true;
}

// std::any matches the exact stored type and does not convert to a base class, so an Npc pointer
// has to be asked for separately. The pointer form of any_cast gives null on an empty or foreign
// argument instead of throwing.
std::shared_ptr<Char> charArg(const std::any& arg) {
    if (const auto* c = std::any_cast<std::shared_ptr<Char>>(&arg)) return *c;
    if (const auto* n = std::any_cast<std::shared_ptr<Npc>>(&arg)) return *n;
    return nullptr;
}

}  // namespace

// ---- checks ----

bool GameScr::isInputLocked() { return Char::me()->isLocked() || powerEffectOn; }

// Looks for a ceiling in the character's own column between it and an object higher up. A hit also
// cancels the walk in progress, so this is more than a query. Null objects and objects at or below
// the character's height give false, which lets callers pass an unset focus.
bool GameScr::isBlockedAbove(const std::shared_ptr<MapObject>& object) {
    Char& me = *Char::me();
    if (!object || object->getY() >= me.y) return false;
    // Smaller y is higher. From y 300 to an object at 280 the rows 300, 295, 290 and 285 are
    // tested; the object's own row is left out.
    for (int32_t y = me.y; y > object->getY(); y -= 5) {
        if (TileMap::hasType(me.x, y, kCeiling)) {
            autoActionDelay = 0;
            me.vx = me.vy = 0;
            me.moveTarget.reset();
            return true;
        }
    }
    return false;
}

// Same conditions as checkSkillUsable, but without its messages and without resetting
// autoActionDelay.
bool GameScr::isSkillUsableQuiet() {
    const Char& me = *Char::me();
    const auto& skill = me.currentSkill;
    if (!skill) return false;
    if (me.mp < kiCost(me, *skill)) return false;
    return skill->getTemplate() != nullptr;
}

// The KI test comes first, so a skill that is too expensive gives the short notice and not the
// dialog. A null skill skips that test and ends at the dialog. KI equal to the cost is enough.
bool GameScr::checkSkillUsable(const std::shared_ptr<Skill>& skill) {
    const Char& me = *Char::me();
    if (skill && me.mp < kiCost(me, *skill)) {
        if (infoBox) infoBox->addInfo("Không đủ KI để sử dụng", 0);
        autoActionDelay = 0;
        return false;
    }
    if (skill && skill->getTemplate()) return true;
    GameCanvas::showOkDialog("Chiêu đánh hiện tại của bạn chưa nâng cấp độ");
    return false;
}

// A skillId outside the table gives null, and fire then starts no animation for the skill.
std::shared_ptr<SkillAnimation> GameScr::skillAnimationOf(const std::shared_ptr<Skill>& skill) {
    if (!skill || skill->skillId < 0 || size_t(skill->skillId) >= skillAnimations.size()) return nullptr;
    return skillAnimations[size_t(skill->skillId)];
}

// ---- the fire action on the focus ----

bool GameScr::walkTo(int32_t x, int32_t y) {
    // Approach now, act later: command 8002 leads through performAction back to fire(0, true) and
    // so to actOnFocus, which measures the distance again. The false result lets a caller return
    // it directly, meaning that the skill is not to be used yet.
    Char& me = *Char::me();
    me.moveTarget = IntRect(x, y);
    me.pendingCommand = std::make_shared<Command>("", 8002);
    clearKeys();
    return false;
}

// Returns true when fire should use the current skill at once, and false when the action was
// refused, was handled here, or became a walk. The focus is tried in the order monster, NPC,
// character, item, and the first one set decides.
bool GameScr::actOnFocus() {
    const auto mePtr = Char::me();
    Char& me = *mePtr;
    if (isBlockedAbove(me.focusChar) || isBlockedAbove(me.focusMob) || isBlockedAbove(me.focusNpc)) return false;
    if (ChatTextField::getInstance().showing || NoticeBox::showing || Char::waitingForServer || me.cannotAct)
        return false;
    const auto skill = me.currentSkill;
    const int32_t templateId = templateIdOf(skill), kind = kindOf(skill);
    // With this template a focused item is picked up before the other kinds of focus are looked
    // at.
    if (templateId == 6 && me.focusItem) {
        pickUpFocusedItem();
        return false;
    }
    // Kind 2 needs no range check or walk at this point, so enough KI and a template are all that
    // is asked. Template 6 is left out and goes through the target branches below.
    if (kind == 2 && !me.focusNpc && templateId != 6) return checkSkillUsable(me.currentSkill);
    // A skill animation still running blocks a new action, as does having no focus at all.
    if (me.skillAnim || (!me.focusMob && !me.focusNpc && !me.focusChar && !me.focusItem)) return false;

    // The pointer is copied, so the monster stays valid for the rest of the branch even after the
    // focus is reset just below.
    if (auto mob = me.focusMob) {
        if (isSpecialKind(*mob) && mob->status == Mob::MOB_REST) {
            me.focusMob.reset();
            me.moveTarget.reset();
        }
        attackingMob = true;
        if (!canAttackMob(mob) || codePadMarker || !skill || kind == 3) return false;
        const int32_t zoom = DrawContext::zoom;
        // A focused character takes the monster's place in the view test. The zoom multiplies both
        // distances alike. With the character at x 500 and the camera at 300, a target 200 away
        // passes and one 220 away does not.
        const int32_t targetX = me.focusChar ? me.focusChar->x : mob->x;
        const int64_t d = int64_t(std::abs(me.x - targetX)) * zoom;
        const bool fightable = mob->status != Mob::MOB_GONE && mob->status != Mob::MOB_DYING;
        // A fightable monster is attacked below, unless it lies beyond the own character's distance
        // from the view's left edge or the skill is a mastery skill, which is chosen instead.
        if (!fightable || int64_t(std::abs(me.x - cameraX)) * zoom < d || kind == 4) {
            // Choosing the same skill again makes selectSkill cast it directly through
            // castCurrentSkill, without calling fire, so the path does not lead back into this
            // method.
            if (kind == 4) {
                me.facing = mob->x < me.x ? -1 : 1;
                selectSkill(skill, true);
            }
            return false;
        }
        if (!checkSkillUsable(me.currentSkill)) return false;
        me.facing = mob->x < me.x ? -1 : 1;
        me.vx = 0;
        // Horizontal and vertical distances are held against separate ranges; exceeding either one
        // turns the attack into a walk.
        const int32_t e = std::abs(mob->x - me.x), f = std::abs(mob->y - me.y);
        const bool big = isBigKind(*mob);
        const auto mobKind = mob->getTemplate();
        const bool flier = mobKind && mobKind->type == Mob::MOB_TYPE_FLY;
        keepAttacking = true;
        if (skill->rangeX < e || skill->rangeY < f) {
            // The walk aims a little inside the range. For range 100 and an ordinary monster at x
            // 400 approached from 100, the offset is 20 - 100 = -80 and the target x 320, which is
            // 80 away. When just the height is out of range the offset stays 0.
            const int32_t g = big ? 50 : 20;
            int32_t offset = 0;
            if (skill->rangeX < e) offset = mob->x < me.x ? skill->rangeX - g : g - skill->rangeX;
            return walkTo(mob->x + offset, mob->y);
        }
        // Template 20 is used from the present position, without the step beside the target.
        if (templateId == 20) return true;
        // The step is taken unless a flying monster is more than 30 above or below and farther off
        // vertically than horizontally. With e = 10 and f = 40 the character first moves to the
        // flier's height, one pixel forward.
        if (e >= f || std::abs(mob->y - me.y) < 31 || !flier)
            return stepBeside(me, mob->x, e, skill->rangeX, 101, big ? 30 : 0);
        return walkTo(me.x + me.facing, mob->y);
    }

    if (auto npc = me.focusNpc) {
        if (npc->npcHidden) return false;
        me.facing = npc->x < me.x ? -1 : 1;
        npc->facing = -me.facing;
        // More than 40 apart in height, the character is set straight to 40 above the NPC, so the
        // talk does not depend on a vertical walk.
        if (std::abs(npc->y - me.y) > 40) me.y = npc->y - 40;
        if (std::abs(npc->x - me.x) < 60) {
            clearKeys();
            const auto& task = me.task;
            // During task 0, NPC template 4 answers from step 4 on and template 3 from step 3 on.
            // Other NPCs, other tasks and a character without a task are not held back.
            const bool allowed = !task || task->taskId != 0 ||
                                 !((npc->templateId == 4 && task->stepIndex < 4) ||
                                   (npc->templateId == 3 && task->stepIndex < 3));
            // The cooldown keeps repeated presses from opening the NPC again. The move goes out
            // before the open request because the height may just have changed.
            if (npcTalkCooldown == 0 && allowed) {
                npcTalkCooldown = 50;
                NoticeBox::showWait();
                RequestSender::getInstance().sendMove();
                RequestSender::getInstance().openNpc(int16_t(npc->templateId));
            }
            return false;
        }
        // Stops short of the NPC on the side the character comes from, 20 pixels plus a random
        // part, so that characters do not all end on one spot.
        const int32_t step = GameUtil::random(20) + 20;
        return walkTo(npc->x + (npc->x < me.x ? step : -step), me.y);
    }

    const auto other = me.focusChar;
    if (!other) {
        if (!me.focusItem) return true;
        pickUpFocusedItem();
        return false;
    }
    if (codePadMarker) return false;
    me.facing = other->x < me.x ? -1 : 1;
    const int32_t b = std::abs(other->x - me.x), c = std::abs(other->y - me.y);
    // Kind 2 lets the skill be used on a character that may not be attacked; range and KI still
    // have to fit.
    if (me.canAttackChar(other) || kind == 2) {
        if (!skill || !checkSkillUsable(me.currentSkill)) return false;
        me.vx = 0;
        // Same scheme as for monsters, but the long gap of 60 starts at range 61 and there is no
        // extra distance.
        if (skill->rangeX >= b && skill->rangeY >= c) return stepBeside(me, other->x, b, skill->rangeX, 61, 0);
        int32_t offset = 0;
        if (skill->rangeX < b) offset = other->x < me.x ? skill->rangeX - 20 : 20 - skill->rangeX;
        return walkTo(other->x + offset, other->y);
    }
    // Near a peaceful character the command list is filled first. The panel then opens by itself
    // only off touch, for a non-negative id, outside maps 51 and 52 and with no timed invite
    // standing.
    if (b < 60 && c < 40) {
        buildCharCommands();
        if (GameCanvas::isTouch || other->charId < 0 || TileMap::mapId == 51 || TileMap::mapId == 52 || timedInvite)
            return false;
        if (GameCanvas::panel) {
            GameCanvas::panel->openCharActions(other);
            GameCanvas::panel->show();
        }
        RequestSender::getInstance().requestCharInfo(other->charId);
        RequestSender::getInstance().requestCharDetail(other->charId);
        return false;
    }
    const int32_t step = GameUtil::random(20) + 20;
    return walkTo(other->x + (other->x < me.x ? step : -step), other->y);
}

// Picks up within 40 pixels across and 39 up or down. Otherwise it walks to the item, and the
// pending command brings fire, and through it this method, back for another try. The focus is left
// as it is here.
void GameScr::pickUpFocusedItem() {
    Char& me = *Char::me();
    const auto item = me.focusItem;
    if (!item) return;
    me.facing = item->x < me.x ? -1 : 1;
    if (std::abs(item->x - me.x) < 41 && std::abs(item->y - me.y) < 40) {
        clearKeys();
        if (item->templateId == 673) askPickUpSpecial();
        else RequestSender::getInstance().pickUpItem(item->itemMapId);
        return;
    }
    walkTo(item->x, item->y);
}

// Choosing a skill other than the last one just switches to it and tells the server. Choosing the
// same one again, or the very first one, acts with it at the focus. Nothing changes before task 2
// or while input is locked.
void GameScr::selectSkill(const std::shared_ptr<Skill>& skill, bool fromTap) {
    Char& me = *Char::me();
    if (Char::inputLocked || isInputLocked() || !me.task || me.task->taskId < 2) return;
    me.currentSkill = skill;
    // With A chosen last, choosing B sends B's template id and fires nothing; choosing B once more
    // enters the other branch and attacks.
    if (skill && lastChosenSkill && lastChosenSkill != skill) {
        RequestSender::getInstance().sendSkillChoice(int16_t(templateIdOf(skill)));
    } else {
        const int32_t kind = kindOf(skill);
        if (kind == 4) {
            // The skill chosen again is cast at the focus.
            me.castCurrentSkill();
        } else if (kind == 3) {
            // Kind 3 casts and leaves at once, so pressedSkillSlot and autoActionDelay keep their
            // values, unlike with kind 4.
            me.castCurrentSkill();
            lastChosenSkill = skill;
            return;
        } else {
            pressedSkillSlot = -1;
            if (!skill) return;
            // In this branch the two can differ only when no skill was chosen before, so the
            // server hears of the first choice but not of a repeat.
            if (skill != lastChosenSkill) RequestSender::getInstance().sendSkillChoice(int16_t(templateIdOf(skill)));
            // Leaves before lastChosenSkill is set, so a first choice of kind 2 without a
            // character in focus still counts as a first choice next time.
            if (kind == 2 && !me.focusChar) return;
            if (me.hasAttackFocus()) {
                // Forced, so that a map exit the character stands at does not take the place of
                // the attack.
                fire(fromTap ? 1 : 0, true);
                skillJustChosen = true;
            }
            lastChosenSkill = skill;
            return;
        }
    }
    lastChosenSkill = skill;
    pressedSkillSlot = -1;
    autoActionDelay = 0;
}

// Fills the panel's command list for the focused character. The carried character is used for
// 11112 and 11113, while performAction takes the current focus for 2003, 2004 and 110391.
void GameScr::buildCharCommands() {
    autoActionDelay = 0;
    GameCanvas::clearKeysHeld();
    const auto mePtr = Char::me();
    const Char& me = *mePtr;
    const auto focus = me.focusChar;
    if (!focus || focus->charId < 0 || me.charId < 0) return;
    if (!GameCanvas::panel) return;
    auto& list = GameCanvas::panel->actionCommands;
    // A list that already has entries is kept, so calling this again for the same approach does
    // not double the commands.
    if (list.size() > 0) return;
    // Without a task the id is -1, which fails the thresholds below and hides the commands tied to
    // them.
    const int32_t taskId = me.task ? me.task->taskId : -1;
    if (taskId > 1) {
        list.add(std::make_shared<Command>("Kết bạn", 11112, std::any(focus)));
        list.add(std::make_shared<Command>("Giao dịch", 11113, std::any(focus)));
    }
    // Needs a clan of one's own, a role of 0 or 1 (or lower), and a focus whose clanId is -1.
    if (me.clan && me.clanRole <= 1 && focus->clanId == -1)
        list.add(std::make_shared<Command>("Mời vào bang", 110391, std::any(focus)));
    if (focus->state != Char::STATE_DEAD && focus->state != Char::STATE_DYING && taskId > 13)
        list.add(std::make_shared<Command>("Thách đấu", 2003, std::any(focus)));
    if (me.clan && me.clanId == focus->clanId && focus->state != Char::STATE_DEAD && taskId > 13)
        list.add(std::make_shared<Command>("Luyện tập", 2004, std::any(focus)));
    // Learned skills of kind 2 become commands under their own names; 12004 carries the skill
    // itself and hands it to chooseAndFire.
    for (const auto& s : me.skills) {
        const auto t = s ? s->getTemplate() : nullptr;
        if (t && s->level > 0 && t->useKind == 2) list.add(std::make_shared<Command>(t->name, 12004, std::any(s)));
    }
}

// ---- target selection and taps ----

bool GameScr::isInRect(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Both edges count: with x 10 and width 5, the values 10 to 15 match.
    return x <= px && px <= x + w && y <= py && py <= y + h;
}

namespace {

// An object's position is the middle of its bottom edge, and the box grows by 30 on each side to
// make tapping easier. An object of 20 by 40 at (200, 300) is hit from x 160 to 240 and y 230 to
// 330.
bool hits(const MapObject& o, int32_t x, int32_t y) {
    const int32_t ox = o.getX(), oy = o.getY(), w = o.getWidth(), h = o.getHeight();
    return GameScr::isInRect(x, y, ox - w / 2 - 30, oy - h - 30, w + 60, h + 60);
}

// Of the companions, the character's own is passed over; those of others can still be tapped.
bool skippedMob(const Mob& m) {
    const auto me = Char::me();
    return m.isOutOfPlay() || (m.isCompanion && me->ownMob.get() == &m);
}

}  // namespace

// Finds what lies under a map point, by the smallest sum of horizontal and vertical distance to
// the object's position. With no monster under the point, the first NPC hit wins outright, even
// over nearer items or players. Once a monster is hit, all kinds compete by distance.
std::shared_ptr<MapObject> GameScr::hitTest(int32_t x, int32_t y) {
    std::shared_ptr<MapObject> best;
    int64_t bestDistance = 0;
    const auto consider = [&](const std::shared_ptr<MapObject>& o) {
        if (!o || o->isOutOfPlay() || !hits(*o, x, y)) return;
        const int64_t d = std::abs(int64_t(x) - o->getX()) + std::abs(int64_t(y) - o->getY());
        // The strict comparison keeps the earlier candidate on a tie, so monsters win over NPCs,
        // then items, then players.
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    };
    bool mobHit = false;
    for (const auto& m : mobs) {
        if (!m || skippedMob(*m) || !hits(*m, x, y)) continue;
        mobHit = true;
        consider(m);
    }
    for (const auto& n : npcs) {
        if (!n || !hits(*n, x, y)) continue;
        if (!mobHit) return n;
        consider(n);
    }
    for (const auto& g : groundItems) consider(g);
    for (const auto& p : players) consider(p);
    return best;
}

// Same measure as hitTest, limited to monsters, so an NPC or item lying nearer cannot hide one.
std::shared_ptr<Mob> GameScr::hitTestMob(int32_t x, int32_t y) {
    std::shared_ptr<Mob> best;
    int64_t bestDistance = 0;
    for (const auto& m : mobs) {
        if (!m || skippedMob(*m) || !hits(*m, x, y)) continue;
        const int64_t d = std::abs(int64_t(x) - m->x) + std::abs(int64_t(y) - m->y);
        if (!best || d < bestDistance) {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}

void GameScr::handleMapTap() {
    if (isInputLocked()) return;
    // The invite is looked at before the map, so a tap on it does not also move the focus or start
    // a walk.
    if (timedInvite && timedInvite->accept && GameCanvas::releasePending &&
        isInRect(GameCanvas::pointerX, GameCanvas::pointerY, timedInvite->x, timedInvite->y, timedInvite->width,
                 timedInvite->height)) {
        timedInvite->accept->perform();
        return;
    }
    // While codePadMarker is set, the bottom strip of the screen belongs to the key pad and gives
    // no map taps.
    if (codePadMarker && GameCanvas::pointerY >= GameCanvas::height - codePadKeySize) return;
    const int64_t now = SystemUtil::currentTimeMillis();
    // Runs on the call after a release. If focusTap did not act by itself, the character walks to
    // the tapped point and the window for a second tap opens.
    if (lastTapTime != 0) {
        lastTapTime = 0;
        GameCanvas::pressPending = false;
        if (!pointerWasHold) {
            moveAtPress();
            pointerHoldPending = true;
            pointerPressTime = now;
            GameCanvas::releasePending = false;
        }
    }
    // A second release at most 299 ms after that walk began acts on what lies there: 250 ms acts,
    // 300 ms counts as a new first tap.
    if (pointerHoldPending && GameCanvas::releasePending && now - pointerPressTime <= 299) {
        pointerHoldPending = false;
        actAtPress();
    }
    if (GameCanvas::releasePending) {
        // True means that the tap already acted, and the next call then skips the walk.
        pointerWasHold = focusTap();
        lastTapTime = now;
        // Kept because the camera may scroll before the next step; actAtPress and moveAtPress turn
        // the pointer into map coordinates with these values.
        pressCameraX = cameraX;
        pressCameraY = cameraY;
        GameCanvas::releasePending = false;
    }
}

namespace {

// In fight mode with a character focus: another peaceful character is not a target of the tap.
bool excludedInFight(const std::shared_ptr<MapObject>& obj) {
    // Npc derives from Char, so NPCs fall under this rule as well, while monsters and items do
    // not. The character already in focus stays a target, and so does one with pkMode 5.
    const auto me = Char::me();
    if (!isFightMode(*me) || !me->focusChar) return false;
    const auto c = std::dynamic_pointer_cast<Char>(obj);
    if (!c || c == me->focusChar) return false;
    if (me->focusChar->ownMob && same(me->focusChar->ownMob, obj)) return false;
    return c->pkMode != 5 && !isFightMode(*c);
}

}  // namespace

// The first tap on an object focuses it and a tap on the monster or item already in focus acts on
// it; only the latter returns true, which tells handleMapTap to leave out the walk.
bool GameScr::focusTap() {
    if (modButtonDrag) return false;
    const int32_t px = GameCanvas::pointerX + cameraX, py = GameCanvas::pointerY + cameraY;
    const auto obj = hitTest(px, py);
    if (!obj) return false;
    const auto me = Char::me();
    if (excludedInFight(obj)) {
        moveToPoint(px, py);
        return false;
    }
    if (same(me->focusMob, obj) || same(me->focusItem, obj)) {
        actOn(obj);
        return true;
    }
    // On map 51 fire does nothing with an NPC in focus, so a further tap on that NPC becomes a
    // walk.
    if (TileMap::mapId == 51 && same(me->focusNpc, obj)) moveToPoint(px, py);
    if (!me->inSpecialSkill) {
        me->setFocus(obj);
        obj->stopMoving();
    }
    return false;
}

// The second tap of a pair. An object that may be acted on goes to actOn; a monster that cannot be
// attacked, or an object excluded in fight mode, is treated as a place to walk to.
void GameScr::actAtPress() {
    if (dialogOpen) return;
    const int32_t px = GameCanvas::pointerX + pressCameraX, py = GameCanvas::pointerY + pressCameraY;
    const auto obj = hitTest(px, py);
    const auto me = Char::me();
    if (obj) {
        const auto mob = std::dynamic_pointer_cast<Mob>(obj);
        if (!mob || canAttackMob(mob)) {
            if (isBlockedAbove(obj)) return;
            if (codePadMarker && !same(me->focusNpc, obj)) return;
            if (!excludedInFight(obj) && !(TileMap::mapId == 51 && same(me->focusNpc, obj))) {
                actOn(obj);
                return;
            }
        }
    } else if (tapWorldPopup(px, py) || tapChatBubble(px, py) || Main::isPC) {
        return;
    }
    moveToPoint(px, py);
}

// A popup or chat bubble that takes the tap uses it up, so the character does not also walk there.
void GameScr::moveAtPress() {
    if (dialogOpen) return;
    const int32_t px = GameCanvas::pointerX + pressCameraX, py = GameCanvas::pointerY + pressCameraY;
    if (!tapWorldPopup(px, py) && !tapChatBubble(px, py)) moveToPoint(px, py);
}

// Turns a tapped map point into a walk, moving the point to the ground where it can. Dropping the
// pending command and keepAttacking makes a walk by hand end an approach that walkTo had begun.
void GameScr::moveToPoint(int32_t x, int32_t y) {
    Char& me = *Char::me();
    if ((joystick && joystick->isPointerOnStick()) || ChatTextField::getInstance().showing ||
        (modButtonDrag && GameCanvas::releasePending))
        return;
    // Taps near the sides aim at the very edge, keep the tapped height and skip the ground search.
    // With a width of 1000, x 953 to 999 leads to 1000 and x 1 to 47 leads to 0.
    const int32_t W = TileMap::pixelWidth;
    if (W - 32 < x && x < W) {
        me.moveTarget = IntRect(W, y);
        return;
    }
    if (1 <= x && x <= 47) {
        me.moveTarget = IntRect(0, y);
        return;
    }
    if (W - 48 < x && x < W) {
        me.moveTarget = IntRect(W, y);
        return;
    }
    moveMarkerX = x;
    moveMarkerY = y;
    moveMarkerOnGround = false;
    me.hoverWobbleTicks = 0;
    // Sets how far the ground search reaches. One who can fly and has KI looks just around the
    // point, so it may stop in the air; the others look up to 1000 pixels further.
    const int32_t depth = me.canFly && me.mp > 0 ? 0 : 1000;
    // A tap below the character and less than 12 pixels to the side starts no walk.
    if (me.y < y && std::abs(x - me.x) < 12) return;
    // Probes downwards in steps of 24, at offsets 0, 24 and 48 for a flier. The first ground found
    // is snapped to the tile and becomes the target.
    for (int32_t off = 0; y + off < TileMap::pixelHeight - 24 && off < depth + 60; off += 24) {
        if (TileMap::hasType(x, y + off, kGround)) {
            moveMarkerY = TileMap::snapToTileY(y + off);
            moveMarkerOnGround = true;
            break;
        }
    }
    // Nothing below, so the search goes upwards from the same point. If that fails too, the tapped
    // point itself remains the target.
    if (!moveMarkerOnGround) {
        const int32_t from = moveMarkerY;
        for (int32_t off = 0; off < depth + 40; off += 24) {
            if (TileMap::hasType(x, from - off, kGround)) {
                moveMarkerY = TileMap::snapToTileY(from - off);
                moveMarkerOnGround = true;
                break;
            }
        }
    }
    moveMarkerShown = true;
    me.hoverWobbleTicks = 0;
    // A target in the air more than 50 above the character sets the hover ticks again after the
    // reset.
    if (!moveMarkerOnGround && moveMarkerY < me.y - 50) me.hoverWobbleTicks = 20;
    autoActionDelay = 0;
    // Walking ends a channelled regeneration.
    me.endRegeneration();
    me.moveTarget = IntRect(moveMarkerX, moveMarkerY);
    // With the target at the same x the character faces right.
    me.facing = me.x - moveMarkerX < 1 ? 1 : -1;
    me.pendingCommand.reset();
    keepAttacking = false;
}

// The action itself goes by the character's focus, through fire; the object passed in serves the
// checks, the markers and stopping its movement. Callers therefore see to it that it is the focus
// where it matters.
void GameScr::actOn(const std::shared_ptr<MapObject>& object) {
    if (modButtonDrag || !object) return;
    Char& me = *Char::me();
    if (codePadMarker && !same(me.focusNpc, object)) return;
    if (isBlockedAbove(object)) return;
    showFocusMarker(object, false);
    // Cleared before fire, because fire may set a new walk target through walkTo and that one has
    // to survive.
    me.moveTarget.reset();
    me.vx = me.vy = 0;
    object->stopMoving();
    // Also set before fire, which puts it back to 0 when KI is short or the skill is of kind 2.
    autoActionDelay = 10;
    fire(0, true);
    moveMarkerX = object->getX();
    moveMarkerY = object->getY();
    moveMarkerShown = true;
    moveMarkerOnGround = false;
}

// The common way into an attack or any other action on the focus. Unless forced, a map exit at
// hand comes first, except when a monster with a non-zero template id is in focus. Otherwise
// actOnFocus decides whether the skill is used now.
void GameScr::fire(int32_t attackKind, bool force) {
    Char& me = *Char::me();
    if (!force && !(me.focusMob && me.focusMob->templateId != 0)) {
        auto exit = me.findWaypointEnterable();
        if (!exit) exit = me.findWaypointPlain();
        if (exit) {
            exit->onAction(2, {});
            return;
        }
    }
    if ((TileMap::mapId == 51 && me.focusNpc) || me.state == Char::STATE_DEAD) return;
    me.vx = me.vy = 0;
    const auto skill = me.currentSkill;
    const int32_t kind = kindOf(skill), templateId = templateIdOf(skill);
    // Kind 3 goes straight to the cast, without walking or a range check; actOnFocus would refuse
    // it on a monster.
    if (kind == 3 && me.hasAttackFocus()) {
        if (checkSkillUsable(me.currentSkill)) {
            me.attackKind = attackKind;
            me.castCurrentSkill();
        }
    } else if (actOnFocus()) {
        // These two templates charge up instead of playing the normal animation. The KI is checked
        // once more, and a failure ends the skill use.
        if ((templateId == 10 || templateId == 11) && me.hasAttackFocus()) {
            if (checkSkillUsable(me.currentSkill)) {
                me.attackKind = attackKind;
                me.startCharge(templateId == 11);
            } else {
                me.endSkillUse();
            }
        } else if (const auto animation = skillAnimationOf(skill)) {
            // The ground under the feet selects the variant of the animation, standing or in the
            // air.
            const bool onGround = TileMap::hasType(me.x, me.y, kGround);
            me.useSkill(animation, !onGround);
            if (onGround) me.hoverWobbleTicks = 20;
            me.attackKind = attackKind;
        }
    }
    // Done whatever the outcome above, so the delay of 10 set by actOn does not remain after a
    // skill of this kind.
    if (kind == 2) autoActionDelay = 0;
}

// Marks the object with effect 135 if it is a target to attack and 136 for another focus. An
// object not in focus gets a marker only with force. The cooldown keeps quick taps from piling up
// markers.
void GameScr::showFocusMarker(const std::shared_ptr<MapObject>& object, bool force) {
    if (!object || targetTapCooldown >= 1) return;
    const auto me = Char::me();
    int32_t effect = 0;
    if (same(me->focusMob, object) || (same(me->focusChar, object) && me->canAttackChar(me->focusChar))) effect = 135;
    else if (same(me->focusNpc, object) || same(me->focusItem, object) || same(me->focusChar, object)) effect = 136;
    else if (force) effect = 136;
    if (effect == 0) return;
    targetTapCooldown = 10;
    const int32_t d = std::abs(me->x - object->getX());
    // The count passed on grows with the distance: 80 gives 1, 200 gives 2, 250 gives 3 and 401
    // gives 4.
    const int16_t count = d <= 80 ? 1 : d <= 200 ? 2 : d <= 400 ? 3 : 4;
    MapEffect::addAt(effect, object->getX(), object->getY(), count);
}

// True means that the tap was used up. A popup without a command does not stop the search, so one
// beneath it can still answer.
bool GameScr::tapWorldPopup(int32_t x, int32_t y) {
    for (const auto& p : WorldPopup::popups) {
        if (!p || !isInRect(x, y, p->x, p->y, p->width, p->height)) continue;
        const int32_t mapId = TileMap::mapId;
        // With a pkMode other than 0, a popup at the top edge of these maps gives up the tap, and
        // the caller may turn it into a walk.
        if (p->y <= 24 && (mapId == 45 || mapId == 46 || mapId == 48) && Char::me()->pkMode != 0) return false;
        // A popup with a command is the clickable kind; it acts at once.
        if (p->command) {
            p->command->perform();
            return true;
        }
    }
    return false;
}

bool GameScr::tapChatBubble(int32_t /*x*/, int32_t /*y*/) {
    // The chat box's open flag and bubble geometry come with the message bubbles.
    return false;
}

// ---- auto-fight ----

void GameScr::autoFightStep() {
    // Counts down even while auto-fight is off or the step leaves early, so a wait does not freeze
    // in between.
    if (autoSkillCooldown > 0) --autoSkillCooldown;
    if (!autoFightAllowed) return;
    const auto mePtr = Char::me();
    Char& me = *mePtr;
    if (me.state == Char::STATE_DYING || me.state == Char::STATE_DEAD || Char::inputLocked || me.cannotAct) return;
    const int32_t current = templateIdOf(me.currentSkill);
    // With one of the charging skills as the current one the step does nothing, so it does not
    // break into a charge.
    if (current == 10 || current == 11) return;
    bool live = false;
    for (const auto& m : mobs)
        if (m && m->status != Mob::MOB_GONE && m->status != Mob::MOB_DYING) live = true;
    // With no live monster on the map, neither beans nor skills are spent.
    if (!live) return;
    bool hasBean = false;
    for (const auto& item : me.bag)
        if (item && item->template_ && item->template_->type == Item::ITEM_TYPE_6) hasBean = true;
    // Asks on ticks divisible by 150 only, so an empty stock does not send a request on each step.
    if (!hasBean && GameCanvas::gameTick % 150 == 0) RequestSender::getInstance().requestBeans();
    // 20 % of full, without overflowing the product: floor(20 h / 100) = floor(h / 5).
    if (me.hp <= me.hpFull / 5 || me.mp <= me.mpFull / 5) me.useFirstBeanItem();
    // Without a usable focus the character is put right onto the first living monster in list
    // order that is no companion, and the new position is sent.
    if (!me.focusMob || me.focusMob->isCompanion) {
        for (const auto& m : mobs) {
            if (!m || m->status <= 1 || m->hp <= 0 || m->isCompanion) continue;
            me.x = m->x;
            me.y = m->y;
            me.setFocus(m);
            RequestSender::getInstance().sendMove();
            break;
        }
    } else if (me.focusMob->hp <= 0 || me.focusMob->status <= 1) {
        // A dead focus is just dropped here; the step ends below, and a later one picks the next
        // monster.
        me.focusMob.reset();
    }
    if (!me.focusMob || autoSkillCooldown != 0) return;
    if (me.inSpecialSkill && me.skillAnim) return;
    // The choice is made from the bar that belongs to the input in use, so skills placed only on
    // the other bar are left out.
    const auto& bar = GameCanvas::isTouch ? screenSkills : keySkills;
    const int64_t now = SystemUtil::currentTimeMillis();
    std::shared_ptr<Skill> chosen;
    for (const auto& s : bar) {
        const auto t = s ? s->getTemplate() : nullptr;
        if (!t) continue;
        if (now - s->lastUseTime < s->cooldownMs) continue;
        if (t->type == 7 || t->type == 10 || t->type == 11 || t->type == 14 || t->type == 23) continue;
        if (me.inSpecialSkill) continue;
        if (GameCanvas::isTouch && t->useKind == 4) continue;
        if (me.mp < kiCost(me, *s)) continue;
        // Of the ready skills the one with the longest cooldown wins: with 500, 8000 and 3000 ms
        // all ready, it is the 8000 one. Equal cooldowns keep the earlier slot.
        if (!chosen || s->cooldownMs > chosen->cooldownMs) chosen = s;
    }
    if (!chosen) return;
    // The order matters: a change of skill makes selectSkill only switch, and actOn then carries
    // out the attack with it.
    selectSkill(chosen, true);
    actOn(me.focusMob);
}

// ---- the command actions ----

void GameScr::openDeathMenu() {
    ObjectList<std::shared_ptr<Command>> list;
    // The first entry has no case of its own in performAction and ends in its default branch; the
    // other two send their request to the server.
    list.add(std::make_shared<Command>("Chờ", 110381));
    list.add(std::make_shared<Command>("Về nhà", 110382));
    list.add(std::make_shared<Command>("Hồi sinh\nngay\n(1 ngọc)", 110383));
    GameCanvas::menu->show(std::move(list), 0);
}

void GameScr::performAction(int32_t actionId, const std::any& arg) {
    // The invites' own answers keep their invite (and so this argument) alive while they run.
    holdAnsweredInvite(actionId);
    auto& requests = RequestSender::getInstance();
    const auto me = Char::me();
    // Copied once, so the cases work on the character that was in focus when the action began,
    // even if closing a dialog changes the focus.
    const auto target = me->focusChar;
    const auto closeDialog = [] { GameCanvas::endDialog(); };
    const auto dropInvite = [this] { timedInvite.reset(); };
    switch (actionId) {
        case 1:
        case 2001:
        case 12001: closeDialog(); break;
        case 2:
        case 110004: GameCanvas::menu->showing = false; break;
        case 2000: {
            dropInvite();
            closeDialog();
            // No argument sends -1 in place of an id; an argument of another type sends nothing,
            // though the invite and the dialog are closed already.
            if (!arg.has_value()) {
                requests.requestPlayerCommand(1, 3, -1);
            } else if (const auto c = charArg(arg)) {
                requests.requestPlayerCommand(1, 3, c->charId);
                requests.sendMove();
            }
            break;
        }
        case 2003:
            if (!target) break;
            closeDialog();
            NoticeBox::close();
            requests.requestPlayerCommand(0, 3, target->charId);
            break;
        case 2004:
            if (!target) break;
            closeDialog();
            requests.requestPlayerCommand(0, 4, target->charId);
            break;
        case 2005: {
            // Unlike 2000, a foreign argument is turned away before anything is closed. An empty
            // one passes and sends -1.
            if (arg.has_value() && !charArg(arg)) break;
            closeDialog();
            dropInvite();
            const auto c = charArg(arg);
            requests.requestPlayerCommand(1, 4, c ? c->charId : -1);
            break;
        }
        case 2006:
            if (!target) break;
            closeDialog();
            requests.requestPlayerCommand(2, 4, target->charId);
            break;
        case 2007:
            closeDialog();
            if (Midlet::instance) Midlet::instance->quit();
            break;
        case 12006:
            if (Midlet::instance) Midlet::instance->quit();
            break;
        case 2009: dropInvite(); break;
        case 8002:
            // Second half of walkTo: the focus is tried again from the new position, and keys
            // pressed meanwhile are dropped so that they do not act a second time.
            fire(0, true);
            clearKeys();
            break;
        case 11000:
        case 110001:
            if (GameCanvas::panel) {
                GameCanvas::panel->openMain();
                GameCanvas::panel->show();
            }
            break;
        case 11001: me->nextFocus(); break;
        case 11002:
            if (GameCanvas::panel) GameCanvas::panel->hide();
            break;
        case 11038: openDeathMenu(); break;
        case 110382: requests.requestReturnHome(); break;
        case 110383: requests.requestReviveWithGem(); break;
        case 11057: {
            const auto* npcArg = std::any_cast<std::shared_ptr<Npc>>(&arg);
            if (!npcArg || !*npcArg) break;
            const auto& npc = *npcArg;
            // Read from the menu before anything else happens; -1 stands for no menu and leads to
            // no request below.
            const int32_t index = GameCanvas::menu ? GameCanvas::menu->selected : -1;
            PopupBase::frontPopups.clear();
            PopupBase::worldPopups.clear();
            // With a confirmId the menu is a yes or no question: entry 0 sends the pick-up, for
            // the focused item if there is one, and other entries send nothing. Without it the
            // chosen index goes to the server as the menu answer.
            if (npc->confirmId != 0) {
                if (index == 0) requests.pickUpItem(me->focusItem ? me->focusItem->itemMapId : npc->confirmId);
            } else if (index >= 0) {
                requests.npcMenuChoice(int16_t(npc->templateId), int8_t(index));
            }
            break;
        }
        case 11059:
            // The slot is -1 when nothing is pressed, so it has to be checked before it serves as
            // an index.
            if (pressedSkillSlot < 0 || pressedSkillSlot >= kSkillSlots) break;
            if (const auto skill = screenSkills[size_t(pressedSkillSlot)]) {
                chooseAndFire(skill, 0);
                cmdCenter.reset();
            }
            break;
        case 11067:
            if (TileMap::zoneId == selectedZone) {
                if (infoBox) infoBox->addInfo("Bạn đang ở khu vực này", 0);
            } else {
                requests.requestChangeZone(int8_t(selectedZone), selectedNpcMenu);
                NoticeBox::close();
            }
            break;
        case 11111:
            if (!target) break;
            NoticeBox::close();
            if (GameCanvas::panel) {
                // Commands built while walking up to the character are used again instead of being
                // replaced.
                if (GameCanvas::panel->actionCommands.size() == 0) buildCharCommands();
                GameCanvas::panel->openCharActions(target);
                GameCanvas::panel->show();
            }
            requests.requestCharInfo(target->charId);
            requests.requestCharDetail(target->charId);
            break;
        case 11112:
            if (const auto c = charArg(arg)) requests.friendAction(1, c->charId);
            break;
        case 11113:
            if (const auto c = charArg(arg)) requests.trade(0, c->charId, -1, -1);
            break;
        case 11114:
            if (const auto c = charArg(arg)) {
                dropInvite();
                closeDialog();
                requests.trade(1, c->charId, -1, -1);
            }
            break;
        case 11115:
            if (!target) break;
            NoticeBox::close();
            requests.requestCharDetailKind(target->charId, int16_t(target->race));
            break;
        case 11120:
        case 11121: {
            // The argument pairs a skill with its slot as text. Text that is no number, or one too
            // large, makes std::stoi throw, and the command is then dropped without a change.
            const auto* pair = std::any_cast<std::pair<std::shared_ptr<Skill>, std::string>>(&arg);
            if (!pair || !pair->first) break;
            int32_t slot = -1;
            try {
                slot = std::stoi(pair->second);
            } catch (const std::exception&) {
                break;
            }
            if (slot < 0 || slot >= kSkillSlots) break;
            auto& bar = actionId == 11120 ? screenSkills : keySkills;
            // Removed from its old place first, so a skill sits in one slot per bar. Moving it
            // from slot 1 to slot 4 empties slot 1 and replaces what was in 4.
            for (auto& s : bar)
                if (s == pair->first) s.reset();
            bar[size_t(slot)] = pair->first;
            if (actionId == 11120) sendScreenSkills();
            else sendKeySkills();
            break;
        }
        case 12000: requests.clanInfo(1, -1, ""); break;
        case 12002:
        case 12003:
            // The pointer leads into the argument itself, so both numbers are read before the
            // invite is let go.
            if (const auto* p = std::any_cast<IntPair>(&arg)) {
                closeDialog();
                requests.clanInvite(int8_t(actionId == 12002 ? 1 : 2), -1, p->first, p->second);
                dropInvite();
            }
            break;
        case 12004:
            if (const auto* s = std::any_cast<std::shared_ptr<Skill>>(&arg); s && *s) chooseAndFire(*s, 1);
            break;
        case 12005:
            // Created on first use and kept for later openings.
            if (!GameCanvas::regionScreen) GameCanvas::regionScreen = std::make_shared<RegionScreen>();
            GameCanvas::regionScreen->show();
            closeDialog();
            break;
        case 110391:
            if (target) requests.clanInvite(0, target->charId, -1, -1);
            break;
        case 888351:
            requests.petOrder(5);
            closeDialog();
            break;
        case 888352:
            requests.pet2Order(5);
            closeDialog();
            break;
        case 1100011:
        case 1100012:
        case 1100013:
        case 1100014:
        case 1100015:
            if (!IvraMode::isNewInterface()) break;
            GameCanvas::menu->showing = false;
            // Maps the ids to tabs: 1100014 opens tab 0, 1100011 and 1100015 open tab 1, and
            // 1100012 and 1100013 open tab 2.
            InfoBodyPanel::getInstance().openTab(actionId == 1100014 ? 0 : actionId == 1100011 || actionId == 1100015 ? 1 : 2);
            break;
        // The automation's own commands reach it directly; here it gets only the ids that no case
        // above takes, so closing a dialog (1) or a menu (2) never shows its boss-travel notices.
        default: ModSettings::getInstance().onAction(actionId, arg); break;
    }
}
