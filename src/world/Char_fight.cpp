// The character's fighting: the focus and links, the own character's automatic focus, skill
// selection, charges and special skills, skill use and the attack sequence, the hit targets.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "world/Arrow.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/FlyingProjectile.h"
#include "world/GroundItem.h"
#include "world/HitTarget.h"
#include "world/HomingProjectile.h"
#include "world/ItemTemplate.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"
#include "world/SkillEffect.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

int64_t now() { return SystemUtil::currentTimeMillis(); }

bool ground(int32_t x, int32_t y) { return TileMap::hasType(x, y, TileMap::TILE_GROUND); }

// Entry n of the skill animation table, or none outside it.
std::shared_ptr<SkillAnimation> animationAt(int32_t n) {
    // A negative n is refused before the conversion to size_t, which would turn it into a huge
    // index. Callers must be ready for null.
    const auto& t = GameScr::skillAnimations;
    return n >= 0 && size_t(n) < t.size() ? t[size_t(n)] : nullptr;
}

std::shared_ptr<SkillTemplate> templateOf(const std::shared_ptr<Skill>& s) { return s ? s->getTemplate() : nullptr; }

void clearAutoActionDelay() {
    if (GameScr::instance) GameScr::instance->autoActionDelay = 0;
}

// The larger of the two axis distances, so 30 across and 40 down count as 40, not 50.
int32_t distanceTo(int32_t x, int32_t y, int32_t ox, int32_t oy) { return std::max(std::abs(x - ox), std::abs(y - oy)); }

bool inBox(int32_t px, int32_t py, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    return px >= left && px <= right && py >= top && py <= bottom;
}

// Vertical reach upwards by class index.
int32_t reachUp(const std::shared_ptr<SkillClass>& c) {
    // The entries are offsets added to y, which grows downwards: -60 lets the box reach 60 pixels
    // further up, -20 only 20. A missing or unknown class gets the short reach.
    static constexpr int32_t kReach[6] = {-60, -60, -20, -60, -20, -60};
    if (!c || c->classId < 0 || c->classId > 5) return -20;
    return kReach[c->classId];
}

int32_t itemType(const GroundItem& item) { return item.template_ ? item.template_->type : 0; }

// The special skill poses by kind (1..4) and alt: start, hold, end.
struct Poses {
    std::vector<uint8_t> start, hold, end;
};
const Poses* posesFor(int8_t kind, bool alt) {
    static const Poses kTable[4][2] = {
        {{{20, 20, 20, 20, 20, 20, 19}, {20}, {0}}, {{31, 31, 31, 31, 31, 31, 30}, {31}, {12}}},
        {{{20}, {13, 13, 13, 14, 14, 14}, {0}}, {{31}, {26, 26, 26, 27, 27, 27}, {12}}},
        {{{24, 24, 24, 17, 17, 17, 18, 18, 18}, {20}, {0}}, {{23, 23, 23, 7, 7, 7, 12, 12, 12, 12}, {31}, {12}}},
        {{{17, 17, 17, 18, 18, 18}, {18}, {0}}, {{7, 7, 7, 12, 12, 12, 12}, {12}, {12}}},
    };
    if (kind < 1 || kind > 4) return nullptr;
    return &kTable[kind - 1][alt ? 1 : 0];
}

// The special skills 24, 25 and 26 and the skill effects they start: at the start a back and a
// front charge effect; at the release the back one again and the beam, the volley or the
// whirlwind.
constexpr int16_t kSpecialFirst = 24, kSpecialLast = 26;
constexpr int32_t kStartBack[3] = {SkillEffect::KIND_CHARGE_BACK_24, SkillEffect::KIND_CHARGE_BACK_25,
                                   SkillEffect::KIND_CHARGE_BACK_26};
constexpr int32_t kStartFront[3] = {SkillEffect::KIND_CHARGE_FRONT_24, SkillEffect::KIND_CHARGE_FRONT_25,
                                    SkillEffect::KIND_CHARGE_FRONT_26};
constexpr int32_t kReleaseFront[3] = {SkillEffect::KIND_BEAM, SkillEffect::KIND_VOLLEY, SkillEffect::KIND_WHIRLWIND};

// An index past the end holds the last pose: step 9 of the seven poses {20, 20, 20, 20, 20, 20,
// 19} gives 19. An empty list gives the fallback, for which stepSpecialSkill passes the present
// frame.
int32_t poseAt(const std::vector<uint8_t>& poses, int32_t i, int32_t fallback) {
    if (poses.empty()) return fallback;
    return poses[size_t(std::clamp<int32_t>(i, 0, int32_t(poses.size()) - 1))];
}

// The energy a skill costs, taken from mp (never below 0).
void takeCost(Char& c, const Skill& s, const SkillTemplate& t) {
    // The percent cost is taken from mpFull, not from what is left: 15 percent of 1000 is 150 even
    // at mp 200, leaving 50. The product is formed in 128 bits because mpFull times manaCost could
    // exceed 64.
    if (t.manaUseType == SkillTemplate::MANA_ALL_BUT_ONE) c.mp = 1;
    else if (t.manaUseType == SkillTemplate::MANA_PERCENT)
        c.mp -= static_cast<int64_t>(static_cast<__int128>(c.mpFull) * s.manaCost / 100);
    else c.mp -= s.manaCost;
    --c.stamina;
    if (c.mp < 0) c.mp = 0;
}

}  // namespace

// ---------------------------------------------------------------- focus and links

std::shared_ptr<Mob> Char::liveFocusMob() const {
    // The shared pointer can outlive the monster's stay on the map, so it is checked against the
    // list of present monsters. The focus is not cleared here; the caller just gets null.
    return focusMob && GameScr::mobs.contains(focusMob) ? focusMob : nullptr;
}

std::shared_ptr<Char> Char::liveFocusChar() const { return focusChar && focusChar->isOnMap() ? focusChar : nullptr; }

// Marks the focus as chosen by hand, which updateFocus respects while the object stays on screen.
// The field of the object's type is set and the other three are emptied; null or another type
// changes none of them. Npc is tested before Char because an Npc passes the Char cast too.
void Char::setFocus(const std::shared_ptr<MapObject>& object) {
    focusManual = true;
    if (auto mob = std::dynamic_pointer_cast<Mob>(object)) {
        focusMob = std::move(mob);
        clearNpcFocus();
        focusChar.reset();
        focusItem.reset();
    } else if (auto npc = std::dynamic_pointer_cast<Npc>(object)) {
        focusMob.reset();
        clearNpcFocus();
        focusNpc = std::move(npc);
        focusChar.reset();
        focusItem.reset();
    } else if (auto other = std::dynamic_pointer_cast<Char>(object)) {
        focusMob.reset();
        clearNpcFocus();
        focusChar = std::move(other);
        focusItem.reset();
    } else if (auto item = std::dynamic_pointer_cast<GroundItem>(object)) {
        focusMob.reset();
        clearNpcFocus();
        focusChar.reset();
        focusItem = std::move(item);
    }
}

bool Char::isFocusable(const Char& c) const {
    if (c.state == STATE_HIDDEN || c.isInvisible) return false;
    if (c.x < GameScr::cameraX || c.x > GameScr::cameraX + GameCanvas::width) return false;
    return !(c.y < GameScr::cameraY + 10 || c.y > GameScr::cameraY + GameScr::viewHeight);
}

bool Char::hasAttackFocus() const { return focusMob || (focusChar && canAttackChar(focusChar)); }

// Sends the focus position with the request, a character's replacing a monster's. With no usable
// target both coordinates stay -1.
void Char::requestSkillAt(int8_t kind) {
    int16_t tx = -1, ty = -1;
    if (focusMob) {
        tx = static_cast<int16_t>(focusMob->x);
        ty = static_cast<int16_t>(focusMob->y);
    }
    if (focusChar && !focusChar->markedDollar && !focusChar->markedHash) {
        tx = static_cast<int16_t>(focusChar->x);
        ty = static_cast<int16_t>(focusChar->y);
    }
    RequestSender::getInstance().skillTarget(kind, static_cast<int8_t>(facing), tx, ty);
}

void Char::linkToChar(const std::shared_ptr<Char>& partner) {
    if (!partner) return;
    linkChar = partner;
    facing = x < partner->x ? 1 : -1;
    showLinks = true;
}

void Char::linkToMob(const std::shared_ptr<Mob>& partner) {
    if (!partner) return;
    linkMob = partner;
    facing = x < partner->x ? 1 : -1;
    showLinks = true;
}

// Clears more than the links: shield, hypnosis and stun end here as well, so a call meant only to
// part two linked characters ends those too.
void Char::clearLinks() {
    if (boundBy != 0) boundBy = 0;
    if (showLinks) showLinks = false;
    if (hasShield) hasShield = false;
    shieldEffect.reset();
    linkChar.reset();
    linkMob.reset();
    isHypnotized = false;
    isStunned = false;
}

// Builds a fresh list at each step, players first, then ground items, monsters and NPCs. In pkMode
// 3 and 4 items and NPCs are left out and lose their focus.
void Char::nextFocus() {
    if ((skillAnim || arrow || homingProjectile) && focusCandidates.empty()) return;
    focusCandidates.clear();
    const int32_t left = GameScr::cameraX + 10, right = GameScr::cameraX + GameCanvas::width - 10;
    const int32_t top = GameScr::cameraY + 10, bottom = GameScr::cameraY + GameScr::viewHeight;
    const auto inView = [&](int32_t ox, int32_t oy) { return inBox(ox, oy, left, right, top, bottom); };
    // When the focused object is added, p takes the new size of the list, which is the index of
    // the object after it. With A, B, C and the focus on B, p is 2 and C comes next; with the
    // focus on C, p is 3, outside the list, and the step wraps to A.
    size_t p = 0;
    for (const auto& c : GameScr::players) {
        if (!c || c->state == STATE_HIDDEN || c->isInvisible || !inView(c->x, c->y) || c->charId == -114) continue;
        if (TileMap::mapId == 129 && y <= 264) continue;
        focusCandidates.push_back(c);
        if (c == focusChar) p = focusCandidates.size();
    }
    if (pkMode == 3 || pkMode == 4) {
        for (const auto& m : GameScr::mobs) {
            if (!m) continue;
            if (GameScr::canAttackMob(m)) {
                focusCandidates.push_back(m);
                if (focusMob) p = focusCandidates.size();
            } else {
                focusMob.reset();
            }
        }
        focusNpc.reset();
        focusItem.reset();
    } else {
        for (const auto& g : GameScr::groundItems) {
            if (!g || !inView(g->x, g->y)) continue;
            focusCandidates.push_back(g);
            if (g == focusItem) p = focusCandidates.size();
        }
        for (const auto& m : GameScr::mobs) {
            if (!m || m->status <= 1 || !inView(m->x, m->y)) continue;
            focusCandidates.push_back(m);
            if (m == focusMob) p = focusCandidates.size();
        }
        for (const auto& n : GameScr::npcs) {
            if (!n || n->state == STATE_HIDDEN || !inView(n->x, n->y)) continue;
            focusCandidates.push_back(n);
            if (n == focusNpc) p = focusCandidates.size();
        }
    }
    if (!focusCandidates.empty()) {
        setFocus(focusCandidates[p < focusCandidates.size() ? p : 0].lock());
        return;
    }
    // With nothing to step to, the focus is emptied and handed back to the automatic search in
    // updateFocus.
    focusMob.reset();
    clearNpcFocus();
    focusChar.reset();
    focusItem.reset();
    focusManual = false;
}

// Kinds are 0 monster, 1 NPC, 2 character and 3 item, the numbers updateFocus gives its winner. A
// call also ends keepFocus, even with a kind outside these, which empties no focus.
void Char::clearFocusExcept(int32_t kind) {
    ModSettings::keepFocus = false;
    switch (kind) {
        case 0:
            clearNpcFocus();
            focusChar.reset();
            focusItem.reset();
            break;
        case 1:
            focusMob.reset();
            focusChar.reset();
            focusItem.reset();
            break;
        case 2:
            focusMob.reset();
            clearNpcFocus();
            focusItem.reset();
            break;
        case 3:
            focusMob.reset();
            clearNpcFocus();
            focusChar.reset();
            break;
        default: break;
    }
}

// Does nothing unless this is the own character. The chat popup stays open while a menu is
// showing, but the NPC focus is dropped in both cases.
void Char::clearNpcFocus() {
    if (!isMe || !focusNpc) return;
    if (!GameCanvas::menu || !GameCanvas::menu->showing) npcChatPopup.reset();
    focusNpc.reset();
}

// Finds the nearest item less than 49 pixels away on both axes and leaves an existing item focus
// alone. Of two equally near items the first in the list stays. With a full bag and a running
// autoActionDelay, only items of type 9 count.
void Char::focusNearestGroundItem() {
    if (focusItem) return;
    const bool onlyType9 = GameScr::instance && GameScr::instance->autoActionDelay != 0 && GameScr::isBagFull();
    int32_t best = -1;
    for (const auto& g : GameScr::groundItems) {
        if (!g) continue;
        const int32_t dx = std::abs(x - g->x), dy = std::abs(y - g->y);
        if (dx >= 49 || dy >= 49) continue;
        if (onlyType9 && itemType(*g) != 9) continue;
        const int32_t d = std::max(dx, dy);
        if (best < 0 || d < best) {
            best = d;
            focusItem = g;
        }
    }
}

// A focus still inside its box wins at once and the others are emptied. Otherwise the search
// stores the nearest object of each kind in its own focus field as a candidate, and the comparison
// at the end keeps one. In between, several focus fields can be set, so a return added there must
// go through clearFocusExcept.
void Char::updateFocus() {
    if (ModSettings::keepFocus && focusChar) return;
    // A running animation or shot keeps its target, and the search then rests for 200 more calls,
    // counted down below.
    if (skillAnim || arrow || homingProjectile) {
        focusSearchDelay = 200;
        return;
    }
    if (focusSearchDelay >= 1) {
        --focusSearchDelay;
        return;
    }
    if (focusManual && focusChar && (focusChar->state == STATE_HIDDEN || focusChar->isInvisible)) focusChar.reset();
    if (GameCanvas::gameTick % 2 == 0 || (focusChar && canAttackChar(focusChar))) return;

    // A focus that left the map is dropped before anything reads it.
    if (focusMob && !GameScr::mobs.contains(focusMob)) focusMob.reset();
    if (focusNpc && !GameScr::npcs.contains(focusNpc)) focusNpc.reset();
    if (focusChar && !focusChar->isOnMap()) focusChar.reset();
    if (focusItem && !GameScr::groundItems.contains(focusItem)) focusItem.reset();

    int32_t bestMob = -1, bestNpc = -1, bestChar = -1, bestItem = -1;
    if (focusManual) {
        const int32_t left = GameScr::cameraX - 10, right = GameScr::cameraX + GameScr::viewWidth + 10;
        const int32_t top = GameScr::cameraY, bottom = GameScr::cameraY + GameScr::viewHeight - GameScr::hudBottomInset + 10;
        const auto onScreen = [&](int32_t ox, int32_t oy) { return inBox(ox, oy, left, right, top, bottom); };
        // A focus set by hand holds while its object is on screen, with a margin of 10 pixels at
        // the sides. Once it is outside, focusManual falls and the normal search goes on in this
        // same call.
        if ((focusMob && focusMob->status >= 2 && onScreen(focusMob->x, focusMob->y)) ||
            (focusNpc && onScreen(focusNpc->x, focusNpc->y)) || (focusChar && onScreen(focusChar->x, focusChar->y)) ||
            (focusItem && onScreen(focusItem->x, focusItem->y)))
            return;
        focusManual = false;
    }

    // NPCs.
    const auto npcInBox = [&](const Npc& n) {
        // Template 6 needs a much closer approach than the other NPCs: 20 by 10 pixels instead of
        // 80 by 30.
        if (n.templateId == 6) return inBox(n.x, n.y, x - 20, x + 20, y - 10, y + 10);
        return inBox(n.x, n.y, x - 80, x + 80, y - 30, y + 30);
    };
    if (focusNpc) {
        if (npcInBox(*focusNpc)) {
            clearFocusExcept(1);
            return;
        }
        clearNpcFocus();
    }
    for (const auto& n : GameScr::npcs) {
        if (!n || n->state == STATE_HIDDEN || !npcInBox(*n)) continue;
        const int32_t d = distanceTo(x, y, n->x, n->y);
        if (bestNpc < 0 || d < bestNpc) {
            bestNpc = d;
            focusNpc = n;
        }
    }

    // Items on the ground.
    const bool general = focusItem != nullptr;
    if (focusItem) {
        if (inBox(focusItem->x, focusItem->y, x - 80, x + 80, y - 30, y + 30)) {
            clearFocusExcept(3);
            return;
        }
        // general was read before this reset, so a lost item is replaced from the same 80 by 30
        // box, while a search that starts without an item uses 48 by 48.
        focusItem.reset();
    }
    const bool onlyType9 = GameScr::keepAttacking && GameScr::isBagFull();
    for (const auto& g : GameScr::groundItems) {
        if (!g) continue;
        const bool in = general ? inBox(g->x, g->y, x - 80, x + 80, y - 30, y + 30)
                                : inBox(g->x, g->y, x - 48, x + 48, y - 48, y + 48);
        if (!in || (onlyType9 && itemType(*g) != 9)) continue;
        const int32_t d = distanceTo(x, y, g->x, g->y);
        if (bestItem < 0 || d < bestItem) {
            bestItem = d;
            focusItem = g;
        }
    }

    // Monsters and characters share the skill's box.
    const int32_t rangeX = currentSkill ? currentSkill->rangeX : 0, rangeY = currentSkill ? currentSkill->rangeY : 0;
    // The box reaches 10 pixels past the skill's range at the sides and upwards by rangeY plus the
    // class's reach; downwards it is capped at 30. At (500, 300) with rangeX 40, rangeY 30 and
    // class 2 it spans x 450 to 550 and y 250 to 330. Without a skill both ranges are 0.
    const int32_t bl = x - (rangeX + 10), br = x + (rangeX + 10);
    const int32_t bt = y + reachUp(charClass) - rangeY, bb = y + std::min(rangeY + 20, 30);
    if (focusMob) {
        if (focusMob->status >= 2 && inBox(focusMob->x, focusMob->y, bl, br, bt, bb)) {
            clearFocusExcept(0);
            return;
        }
        focusMob.reset();
    }
    for (const auto& m : GameScr::mobs) {
        if (!m || !inBox(m->x, m->y, bl, br, bt, bb)) continue;
        const int32_t d = distanceTo(x, y, m->x, m->y);
        if (bestMob < 0 || d < bestMob) {
            bestMob = d;
            focusMob = m;
        }
    }
    if (focusChar) {
        if (inBox(focusChar->x, focusChar->y, bl, br, bt, bb) && focusChar->state != STATE_HIDDEN &&
            !focusChar->isInvisible) {
            clearFocusExcept(2);
            return;
        }
        focusChar.reset();
    }
    // Characters are searched for only while no pending death position is stored; the other kinds
    // do not depend on it.
    if (pendingDeathX == 0 && pendingDeathY == 0) {
        for (const auto& c : GameScr::players) {
            if (!c || c->state == STATE_HIDDEN || c->isInvisible || !inBox(c->x, c->y, bl, br, bt, bb)) continue;
            const int32_t d = distanceTo(x, y, c->x, c->y);
            if (bestChar < 0 || d < bestChar) {
                bestChar = d;
                focusChar = c;
            }
        }
    }

    // The nearest kind wins; on a tie the order monster, NPC, character, item.
    int32_t winner = -1, best = -1;
    // A distance of -1 marks a kind without a candidate. With monster 40, NPC 25 and item 25 the
    // NPC wins, because the item's equal distance fails the strict comparison. Reordering the rows
    // would change such ties.
    const int32_t kinds[4][2] = {{0, bestMob}, {1, bestNpc}, {2, bestChar}, {3, bestItem}};
    for (const auto& k : kinds) {
        if (k[1] < 0) continue;
        if (best < 0 || k[1] < best) {
            best = k[1];
            winner = k[0];
        }
    }
    if (winner >= 0) clearFocusExcept(winner);
    // This comes after the winner is chosen: pkMode 3 and 4 keep only a companion monster or a
    // character, so a search won by an NPC or an item ends without a focus.
    if (pkMode == 3 || pkMode == 4) {
        if (focusMob && !focusMob->isCompanion) focusMob.reset();
        focusNpc.reset();
        focusItem.reset();
    }
}

// ---------------------------------------------------------------- skill selection and charges

std::shared_ptr<Skill> Char::findSkill(const std::shared_ptr<SkillTemplate>& t) const {
    if (!t) return nullptr;
    for (const auto& s : skills) {
        const auto st = templateOf(s);
        // Skills are matched by template type, not by pointer, so another template object of the
        // same type finds the skill as well.
        if (st && st->type == t->type) return s;
    }
    return nullptr;
}

bool Char::isKind3SkillSelected() const {
    const auto t = templateOf(currentSkill);
    return t && t->useKind == 3;
}

bool Char::isKind4SkillSelected() const {
    const auto t = templateOf(currentSkill);
    return t && t->useKind == 4;
}

// Turns false as soon as updateChargeB marks the own charge as released, although the same skill
// is still selected.
bool Char::isUsingSkillType10or11() const {
    if (chargeReleased) return false;
    const auto t = templateOf(currentSkill);
    return t && (t->type == 10 || t->type == 11);
}

// The pointer is borrowed from skillAnimPlaying, so it must not be kept past setSkillAnim or
// dropSkillAnim. It is null when no animation runs and when the chosen variant was missing from
// the table.
const std::vector<SkillAnimationFrame>* Char::currentSkillFrames() const {
    if (!skillAnim || !skillAnimPlaying) return nullptr;
    return useSecondFrameList != 0 ? &skillAnimPlaying->airFrames : &skillAnimPlaying->groundFrames;
}

bool Char::isBeamAnimation() const {
    if (!skillAnim) return false;
    const int32_t id = skillAnim->animId;
    return (id >= 0 && id <= 6) || (id >= 14 && id <= 20) || (id >= 28 && id <= 34) || (id >= 63 && id <= 69) ||
           id == 164 || id == 183 || id == 186 || id == 192;
}

void Char::castCurrentSkill() {
    clearAutoActionDelay();
    if (!currentSkill) return;
    useSkill(animationAt(currentSkill->skillId), !ground(x, y));
}

void Char::triggerChargeSkill() {
    if (isMe && (isBlinded || departing)) {
        clearAutoActionDelay();
        return;
    }
    if (!currentSkill) return;
    // The cooldown is only checked here; starting a charge leaves lastUseTime as it is.
    if (isMe && now() - currentSkill->lastUseTime < currentSkill->cooldownMs) {
        currentSkill->cooldownBlink = true;
        return;
    }
    const auto t = templateOf(currentSkill);
    if (!t) return;
    // Type 10 takes the B charge, which first rises into the air, and type 11 the A charge, which
    // holds a pose on the spot.
    if (t->type == 10) startCharge(false);
    else if (t->type == 11) startCharge(true);
}

// Sets up the state that updateChargeA or updateChargeB then runs on. It is refused while
// waitingProjectile is set or the same charge is already running; endSkillUse clears these marks.
void Char::startCharge(bool chargeAKind) {
    if (waitingProjectile) return;
    clearAutoActionDelay();
    if (chargeAKind) {
        if (chargeA) return;
        chargeTicksB = 0;
        // updateChargeA ends after 10000 ms or after timedStateMs, whichever is shorter, so 50000
        // leaves the ten seconds in force and a smaller value set later would cut the charge
        // short.
        timedStateMs = 50000;
        chargeTicks = 0;
        regenStartTime = now();
        if (isMe) {
            actionLocked = true;
            if (race == RACE_VELTAR) RequestSender::getInstance().skillAction(4);
        }
        if (race == RACE_VELTAR) GameSettings::getInstance().playChargeSkill();
        chargeA = true;
        return;
    }
    if (chargeB) return;
    if (isMe) {
        clearAutoActionDelay();
        actionLocked = true;
        RequestSender::getInstance().skillAction(4);
    }
    chargeReleased = false;
    chargeB = true;
    // Unlike the A charge, this one does not set regenStartTime: updateChargeB does so at step 20,
    // so the rise is not counted in the charging time.
    chargeTicksB = 0;
    chargeTicks = 0;
    timedStateMs = 50000;
    chargeGrounded = ground(x, y);
}

void Char::playSkillSounds() {
    const int32_t tick = GameCanvas::gameTick;
    if (isMe && state == STATE_FLY && frame == 8 && idleTicks > 20 && tick % 20 == 0)
        GameSettings::getInstance().playFly();
    const auto* frames = currentSkillFrames();
    if (!frames || skillFrameIndex < 0 || size_t(skillFrameIndex) >= frames->size() || !isBeamAnimation()) return;
    if (!isMe && (x < GameScr::cameraX || x > GameScr::cameraX + GameCanvas::width)) return;
    if (tick % 5 == 0) GameSettings::getInstance().playStrike(frame == 9 || frame == 10 || frame == 11, 1.f);
}

// Opens phase 0 of a special skill; releaseSpecialSkill moves it on and stepSpecialSkill plays it.
// Only the own character pays the cost and restarts its cooldown here.
void Char::startSpecialSkill(int16_t skillId, bool alt, int8_t kind, int8_t level, int8_t newFacing,
                             int32_t effectParam, std::vector<std::shared_ptr<FlyingProjectile>> targets,
                             int32_t extra) {
    inSpecialSkill = true;
    specialSkillId = skillId;
    specialTick = 0;
    specialPhase = 0;
    specialVariant = static_cast<int8_t>(effectParam);
    specialLevel = level;
    specialSkillKind = kind;
    specialSkillAlt = alt;
    facing = newFacing;
    specialTargets = std::move(targets);
    specialSkillEnd = GameCanvas::clockMillis + 10000;
    if (isMe) {
        if (currentSkill) {
            currentSkill->lastUseTime = now();
            if (const auto t = templateOf(currentSkill)) takeCost(*this, *currentSkill, *t);
        }
        if (mp < 0) mp = 0;
    }
    if (skillId >= kSpecialFirst && skillId <= kSpecialLast) {
        // The effects receive a shared pointer to this character, so it must already be owned by a
        // shared_ptr; otherwise shared_from_this throws.
        const auto self = shared_from_this();
        const int32_t k = skillId - kSpecialFirst;
        GameScr::addSkillEffect(kStartBack[k], effectParam, level, self, nullptr, 3, 0, 0, extra);
        GameScr::addSkillEffect(kStartFront[k], effectParam, level, self, nullptr, 1, 0, 0, extra);
    }
    if (const Poses* p = posesFor(kind, alt)) {
        specialStartPoses = p->start;
        specialHoldPoses = p->hold;
        specialEndPoses = p->end;
    }
}

// Serves both later phases. Phase 1 stores the targets and starts the release effects. Phase 2 is
// requested by stepSpecialSkill with empty arguments and returns after the common fields, so it
// starts no effect and leaves specialTargets alone.
void Char::releaseSpecialSkill(int32_t phase, int16_t skillId, std::shared_ptr<FlyingProjectile> projectile,
                               int32_t delayMs, int16_t range, int8_t level,
                               std::vector<std::shared_ptr<FlyingProjectile>> targetProjectiles, int32_t /*count*/,
                               int32_t extra) {
    specialSkillId = skillId;
    specialProjectile = std::move(projectile);
    specialTick = 0;
    specialPhase = phase;
    specialLevel = level;
    specialHitTime = now() + delayMs;
    specialRange = range;
    if (phase != 1) return;
    specialTargets = std::move(targetProjectiles);
    if (skillId < kSpecialFirst || skillId > kSpecialLast) return;
    const auto self = shared_from_this();
    const int32_t k = skillId - kSpecialFirst;
    GameScr::addSkillEffect(kStartBack[k], specialVariant, level, self, nullptr, 3, 0, 0, extra);
    if (skillId == kSpecialLast) {
        // The targeted effect at the skill's target point.
        const int32_t tx = specialProjectile ? specialProjectile->x : x, ty = specialProjectile ? specialProjectile->y : y;
        GameScr::addSkillEffect(SkillEffect::KIND_WHIRLWIND, specialVariant, level, tx, ty, 1, facing, delayMs,
                                specialTargets);
    } else {
        // The beam or the volley, carried by the projectile.
        GameScr::addSkillEffect(kReleaseFront[k], specialVariant, level, self, specialProjectile, 1, delayMs, range,
                                extra);
    }
}

// One call is one step: phase 0 plays the start poses, phase 1 the hold poses until specialHitTime
// has passed, and phase 2 shows the end pose and closes the skill. The skill stays in phase 0
// until releaseSpecialSkill is called.
void Char::stepSpecialSkill() {
    if (specialPhase == 2) {
        frame = poseAt(specialEndPoses, specialTick, frame);
        if (specialSkillAlt) {
            state = STATE_FALL;
            vx = vy = 0;
        }
        inSpecialSkill = false;
    } else if (specialPhase == 1) {
        // Hold poses repeat, while start poses stop at their last one: with six hold poses, step 8
        // shows index 2.
        if (!specialHoldPoses.empty()) frame = specialHoldPoses[size_t(specialTick) % specialHoldPoses.size()];
        // This call sets specialPhase to 2 and specialTick to 0, so the rest of the branch already
        // works with the new tick, and the end pose follows at the next step.
        if (now() > specialHitTime) releaseSpecialSkill(2, specialSkillId, nullptr, 0, specialRange, specialLevel, {}, 0, 0);
        if (specialTick % 5 == 0) GameScr::shakeFrames = 5;
        // Kind 1 is pushed back against its facing, one pixel in each of the first ten steps,
        // unless a wall stands just behind the character.
        if (specialSkillKind == 1 && specialTick < 10) {
            const int32_t wall = facing == 1 ? TileMap::TILE_WALL_RIGHT : TileMap::TILE_WALL_LEFT;
            if (!TileMap::hasType(x - facing * (halfWidth + 1), y, wall)) x -= facing;
        }
    } else {
        // The alt form climbs 3 pixels in each of the first twenty steps, 60 in all if the phase
        // lasts that long.
        if (specialSkillAlt && specialTick < 20) {
            vy = -3;
            y -= 3;
        }
        frame = poseAt(specialStartPoses, specialTick, frame);
    }
    ++specialTick;
}

// ---------------------------------------------------------------- skill use

bool Char::isSupportSkill() const {
    const auto t = templateOf(currentSkill);
    return t && t->useKind == 2;
}

// Without a skill, or with a support skill, the answer is false. Matching modes 1, 3 or 4, or mode
// 5 on either side, are enough; the other grounds are looked at after that. A dead or dying target
// fails in either case.
bool Char::canAttackChar(const std::shared_ptr<Char>& other) const {
    const Char& me = *this;
    if (!other) return false;
    const auto t = templateOf(me.currentSkill);
    if (!t || t->useKind == 2) return false;
    const Char& o = *other;
    const int8_t a = me.pkMode, b = o.pkMode;
    bool pass = (a == 3 && b == 3) || a == 5 || b == 5 || (a == 1 && b == 1) || (a == 4 && b == 4);
    if (!pass) {
        const bool peaceful = isPeacefulMap();
        // Duels named by either side do not count on a peaceful map, but the fight partner does.
        // The >= 0 tests keep an unset negative id from matching a character whose id is negative.
        // By flags, 2 and 5 may fight, 2 and 2 may not, and 8 may fight every flag but 0, another
        // 8 included.
        pass = (me.fightPartnerId >= 0 && o.charId == me.fightPartnerId) ||
               (me.duelOpponentId >= 0 && o.charId == me.duelOpponentId && !peaceful) ||
               (o.duelOpponentId == me.charId && !peaceful) || (me.pkFlag == 8 && o.pkFlag != 0) ||
               (me.pkFlag != 0 && o.pkFlag == 8) || (me.pkFlag != 0 && o.pkFlag != 0 && me.pkFlag != o.pkFlag);
    }
    return pass && o.state != STATE_DEAD && o.state != STATE_DYING;
}

// The order matters for the own character: the refusals come first, then the cooldown restarts and
// the cost is taken, then the request and the animation follow. For other characters, cost,
// cooldown and requests are skipped, and effectLock and the home area are the only refusals.
void Char::useSkill(std::shared_ptr<SkillAnimation> animation, bool inAir) {
    // Lets createHitTargets send one attack request for this use.
    attackDone = false;
    if (effectLock) return;
    const auto t = templateOf(currentSkill);
    if (isMe) {
        if (t && t->type == 9 && hp <= hpFull / 10) return;
        // Lacking a living target stops a charge and the repeated attack, but does not by itself
        // refuse the use.
        if ((!focusMob && !focusChar) || (focusMob && focusMob->status < 2) ||
            (focusChar && (focusChar->state == STATE_DEAD || focusChar->state == STATE_DYING)))
            endSkillUse();
        if (t && t->type == 23 &&
            ((focusChar && focusChar->boundBy != 0) || (focusMob && focusMob->holdEffectId != 0) || boundBy != 0))
            return;
        if (isHypnotized || isStunned || homingProjectile) return;
    }
    if (TileMap::isHomeArea()) return;
    if (isMe && currentSkill && t) {
        if (isSupportSkill() && !focusChar) return;
        const int64_t time = now();
        if (time - currentSkill->lastUseTime < currentSkill->cooldownMs) {
            currentSkill->cooldownBlink = true;
            return;
        }
        // Both happen before the switch, so the types that return from it without an animation
        // have used up cooldown and cost as well.
        currentSkill->lastUseTime = time;
        takeCost(*this, *currentSkill, *t);
        auto& sounds = GameSettings::getInstance();
        auto& requests = RequestSender::getInstance();
        // A break goes on to the attack animation, a return ends the use here: types 13, 19, 21
        // and 27 to 30 start no animation.
        switch (t->type) {
            case 7: sounds.playRevive(); break;
            case 6:
                requests.skillAction(0);
                sounds.playFlashSkill();
                break;
            case 8:
                // Type 8 works as a toggle: one use starts regeneration with action 1 and the next
                // stops it with action 3.
                if (isRegenerating) {
                    requests.skillAction(3);
                    isRegenerating = false;
                } else {
                    requests.skillAction(1);
                    isRegenerating = true;
                    regenStartTime = regenLastTime = time;
                }
                break;
            case 13:
                if (formType != 0) {
                    GameScr::keepAttacking = false;
                } else if (!waitingProjectile) {
                    sounds.playGong();
                    requests.skillAction(6);
                    chargeTicks = 0;
                    isChargingSpirit = true;
                }
                return;
            case 14:
                sounds.playGong();
                requests.skillAction(7);
                startCharge(true);
                break;
            case 21: requests.skillAction(10); return;
            case 12: requests.skillAction(8); break;
            case 19: requests.skillAction(9); return;
            case 27:
            case 28:
            case 29:
            case 30:
                sounds.playGong();
                requests.skillAction(6);
                chargeTicks = 0;
                isChargingSpirit = true;
                return;
            default: break;
        }
    }
    // Some animations are replaced by another table entry: 128 to 134 play 63 to 69 (n - 65), and
    // 107 to 113 play the same seven (n - 44). If the entry is missing, the given animation stays.
    if (animation) {
        const int32_t n = animation->animId;
        if ((formType == 1 && n >= 35 && n <= 41) || n == 165) {
            if (auto a = animationAt(106)) animation = std::move(a);
        } else if (n >= 128 && n <= 134) {
            if (auto a = animationAt(n - 65)) animation = std::move(a);
            // This group also puts the character onto its target, and moveTarget is emptied so
            // that no older destination remains. The monster comes last, so its position holds if
            // both are in focus.
            if (focusChar) {
                moveTarget.reset();
                x = focusChar->x;
                y = focusChar->y;
            }
            if (focusMob) {
                moveTarget.reset();
                x = focusMob->x;
                y = focusMob->y;
            }
            MapEffect::addAt(60, x, y, 1);
            moveReportSuppressed = true;
        } else if (n >= 107 && n <= 113) {
            if (auto a = animationAt(n - 44)) animation = std::move(a);
            EffectList::add(std::make_shared<Effect>(23, x, y + height / 2, 3, 2, 1));
        }
    }
    setSkillAnim(std::move(animation), inAir);
}

// Two animations are kept: skillAnim is the one asked for, which isBeamAnimation judges by, and
// skillAnimPlaying is the variant drawn at random, which supplies the frames. A null animation
// empties both.
void Char::setSkillAnim(std::shared_ptr<SkillAnimation> animation, bool inAir) {
    skillAnim = animation;
    std::shared_ptr<SkillAnimation> v = animation;
    if (animation) {
        const int32_t n = animation->animId;
        // R turns a random draw into a variant offset: the draw minus one, but at least 0, so
        // draws of 0 and 1 both give the first variant. For n = 14 the limit is 4, and a draw of 3
        // gives offset 2 and entry 16. The cap of 6 keeps the pick inside a block of seven
        // entries.
        const auto R = [](int32_t k) { return std::max(0, GameUtil::randomBetween(0, k) - 1); };
        if (n >= 0 && n <= 6) v = animationAt(std::min(R(n + 4), 6));
        else if (n >= 14 && n <= 20) v = animationAt(14 + std::min(R(n - 10), 6));
        else if ((n >= 28 && n <= 34) || n == 164)
            v = formType == 1 ? animationAt(105) : animationAt(28 + std::min(R(n - 24), 6));
        else if (n >= 63 && n <= 69) v = animationAt(63 + std::min(R(n - 59), 6));
        else if (n >= 107 && n <= 109) v = animationAt(107 + std::min(R(n - 103), 6));
    }
    skillAnimPlaying = std::move(v);
    useSecondFrameList = inAir ? 1 : 0;
    skillFrameIndex = 0;
    fxSlot1Index = fxSlot1Dx = fxSlot1Dy = 0;
    fxSlot2Index = fxSlot2Dx = fxSlot2Dy = 0;
    fxSlot3Index = fxSlot3Dx = fxSlot3Dy = 0;
    fxSlot1.reset();
    fxSlot2.reset();
    fxSlot3.reset();
    vy = 0;
}

// Another character's state is put back here, to standing on the ground or idle in the air. The
// own character's state is left as it is.
void Char::dropSkillAnim() {
    if (!isMe) {
        if (ground(x, y)) {
            state = STATE_STAND;
        } else {
            state = STATE_IDLE;
            stateCounterC = 0;
        }
    }
    skillAnim.reset();
    skillAnimPlaying.reset();
    skillFrameIndex = 0;
    fxSlot1.reset();
    fxSlot2.reset();
    fxSlot3.reset();
    fxSlot1Index = fxSlot2Index = fxSlot3Index = 0;
    if (!ground(x, y)) hoverWobbleTicks = 5;
}

void Char::endSkillUse() {
    // Ends both charges and their release marks together. A dying or dead own character keeps
    // actionLocked, so the end of a skill does not free its actions.
    chargeA = chargeReleased = chargeB = waitingProjectile = false;
    if (isMe && state != STATE_DYING && state != STATE_DEAD) actionLocked = false;
    GameScr::keepAttacking = false;
}

// The local copies keep a shot alive while its update runs, even if that update empties the member
// that held it.
void Char::updateShots() {
    if (auto a = arrow) a->update();
    if (auto h = homingProjectile) h->update();
}

// Plays the frame at skillFrameIndex but does not advance the index. The frame's effects and shots
// start first, and the hits follow on the last frame.
void Char::updateSkillAnim() {
    if (state == STATE_DYING || state == STATE_DEAD || !skillAnim) return;
    if ((focusChar && canAttackChar(focusChar) && focusChar->state == STATE_DEAD) ||
        (focusMob && focusMob->status == Mob::MOB_GONE)) {
        dropSkillAnim();
        focusMob.reset();
        focusChar.reset();
        hitTargets.clear();
        moveTarget.reset();
        arrow.reset();
        return;
    }
    const auto* frames = currentSkillFrames();
    // A variant missing from the table ends the animation at once.
    if (!frames) {
        if (!arrow) {
            dropSkillAnim();
            if (isMe && !homingProjectile) endSkillUse();
        }
        return;
    }
    // Past the last frame the animation ends unless an arrow is still held; then the next range
    // test returns and the animation waits.
    if (!arrow && skillFrameIndex >= int32_t(frames->size())) {
        dropSkillAnim();
        arrow.reset();
        return;
    }
    if (skillFrameIndex < 0 || size_t(skillFrameIndex) >= frames->size()) return;
    const SkillAnimationFrame& f = (*frames)[size_t(skillFrameIndex)];
    const auto slot = [](int32_t id, std::shared_ptr<HitList>& list, int32_t& dx, int32_t& dy, int32_t& index) {
        if (id == 0) return;
        // A number outside the table leaves the slot as it is.
        if (auto l = GameScr::effectByNumber(id)) {
            list = std::move(l);
            dx = dy = index = 0;
        }
    };
    slot(f.part1Id, fxSlot1, fxSlot1Dx, fxSlot1Dy, fxSlot1Index);
    slot(f.part2Id, fxSlot2, fxSlot2Dx, fxSlot2Dy, fxSlot2Index);
    slot(f.part3Id, fxSlot3, fxSlot3Dx, fxSlot3Dy, fxSlot3Index);

    const auto mob = liveFocusMob();
    // A monster goes first, so at most one of mob and target is set below.
    const auto target = mob ? nullptr : liveFocusChar();
    const int32_t p = f.projectileId;
    // One number covers three cases: 100 and up is dart p - 100, 1 to 99 is arrow p, and below 1
    // nothing is shot. So 107 means dart 7.
    if (p >= 100) {
        if (mob || target) {
            const int32_t tx = mob ? mob->x : target->x, ty = mob ? mob->y : target->y;
            int32_t d = 0;
            // The start is shifted 3 pixels toward the target's height when the slope is at least
            // one in four: 40 across and 12 down gives 48 >= 40 and d = 3, while 40 and 9 gives 36
            // and no shift.
            if (4 * std::abs(ty - y) >= std::abs(tx - x)) d = ty < y ? -3 : 3;
            // A dart id outside the table fires nothing.
            if (auto dart = GameScr::dartById(p - 100)) {
                // A dart still held is started again in place (its trail keeps its room).
                const int32_t sx = x + facing * (f.projectileDx - 10), sy = y + d + f.projectileDy;
                if (homingProjectile) homingProjectile->launch(shared_from_this(), std::move(dart), skillAnimPlaying, sx, sy);
                else homingProjectile = std::make_shared<HomingProjectile>(shared_from_this(), std::move(dart),
                                                                           skillAnimPlaying, sx, sy);
                if (isMe) {
                    auto& sounds = GameSettings::getInstance();
                    switch (const auto t = templateOf(currentSkill); t ? t->type : -1) {
                        case 1: sounds.playEarthBeam(); break;
                        case 3: sounds.playVeltarBeam(); break;
                        case 5: sounds.playKorvanBeam(); break;
                        case 11: sounds.playVeltarLaser(); break;
                        default: break;
                    }
                }
            }
        } else if (chargeB || chargeReleased) {
            // A charge that reaches its firing frame without a target is ended here, so that its
            // marks do not stay set.
            endSkillUse();
        }
    } else if (p >= 1) {
        // An arrow number outside the table shoots nothing.
        if (auto t = GameScr::arrowByNumber(p)) {
            // An arrow still held is shot again in place.
            if (arrow) *arrow = Arrow(shared_from_this(), std::move(t));
            else arrow = std::make_shared<Arrow>(shared_from_this(), std::move(t));
            arrow->life = 10;
            arrow->x = x + f.projectileDx;
            arrow->y = y + f.projectileDy;
        }
    }

    // While an arrow or a dart is out, no hits are made here. Another character hits whatever live
    // target it has; the own one may hit a character only if it can be attacked or the skill is a
    // support skill.
    if (skillFrameIndex == int32_t(frames->size()) - 1 && !arrow && !homingProjectile) {
        const bool hit = mob || (!isMe && target) || (isMe && target && (canAttackChar(target) || isSupportSkill()));
        if (hit) createHitTargets();
    }
    if (!isMe) {
        const int32_t tx = mob ? mob->x : target ? target->x : x;
        if (mob || target) {
            // Another character closer than 10 pixels steps away by 10 before it turns: at x 100
            // with the target at 104 it goes to 90 and faces right.
            if (std::abs(tx - x) <= 9) x += x < tx ? -10 : 10;
            facing = x < tx ? 1 : -1;
        }
    }
}

void Char::createHitTargets() {
    // A dart carries its own skill animation, so the hit effect can still be found after
    // skillAnimPlaying has been dropped.
    const std::shared_ptr<SkillAnimation> h = homingProjectile ? homingProjectile->skillAnim : skillAnimPlaying;
    if (!h) return;
    const auto animation = GameScr::effectByNumber(h->hitAnimId);
    const auto make = [&animation](std::shared_ptr<Mob> m, std::shared_ptr<Char> c) {
        auto t = std::make_shared<HitTarget>();
        t->monster = m;
        t->character = c;
        t->animation = animation;
        return t;
    };
    // Other characters' targets come from attackMobs or else attackChars, and the list used is
    // emptied so that it counts once. With both empty, the earlier hitTargets stay.
    if (!isMe) {
        if (!attackMobs.empty()) {
            hitTargets.clear();
            for (const auto& m : attackMobs)
                if (m) hitTargets.push_back(make(m, nullptr));
            attackMobs.clear();
        } else if (!attackChars.empty()) {
            hitTargets.clear();
            for (const auto& w : attackChars)
                if (auto c = w.lock()) hitTargets.push_back(make(nullptr, c));
            attackChars.clear();
        }
        return;
    }
    const auto c = liveFocusChar();
    const auto m = c ? nullptr : liveFocusMob();
    const bool kind3 = isKind3SkillSelected();
    hitTargets.clear();
    std::vector<RequestSender::MobTarget> mobs;
    std::vector<int32_t> chars;
    if (m) {
        // For a kind 3 skill the entry names no monster, so updateHitTargets runs its animation
        // without injuring anyone, and no attack request is sent below.
        hitTargets.push_back(make(kind3 ? nullptr : m, nullptr));
        mobs.push_back({m->mobId, m->isCompanion});
    }
    if (c) {
        hitTargets.push_back(make(nullptr, c));
        chars.push_back(c->charId);
    }
    const int32_t kind = m ? 1 : c ? 2 : 0;
    if (mobs.empty() && chars.empty()) endSkillUse();
    // This method can run again while the last frame is still showing; attackDone holds it to one
    // request per useSkill.
    if (!kind3 && !attackDone) {
        RequestSender::getInstance().attack(mobs, chars, kind);
        attackDone = true;
    }
}

// An entry takes effect once, then its animation counts on until the entry is emptied. Without an
// animation the length is 0, so the entry goes in the same call, after its effect.
void Char::updateHitTargets() {
    for (auto& t : hitTargets) {
        if (!t) continue;
        if (!t->applied) {
            if (const auto c = t->character.lock()) {
                if (c->isOnMap()) {
                    if (c->charId >= 0) c->onHit();
                    GameScr::startSplash(c->x, c->y - c->height / 2, facing);
                }
                t->applied = true;
            } else if (const auto m = t->monster.lock()) {
                if (GameScr::mobs.contains(m)) {
                    m->startInjure();
                    m->injurer = weak_from_this();
                    const int32_t s = m->isSpecialKind() ? m->y + 20 : m->height / 2;
                    GameScr::startSplash(m->x, m->y - s, facing);
                }
                t->applied = true;
            }
        }
        ++t->frameIndex;
        const size_t length = t->animation ? t->animation->frames.size() : 0;
        if (size_t(t->frameIndex) >= length) t.reset();
    }
    // The extra effects move on even ticks only, while frameIndex above moves at every call.
    const bool even = GameCanvas::gameTick % 2 == 0;
    const auto advance = [even](std::shared_ptr<HitList>& fx, int32_t& index) {
        if (index < 0 || !fx) return;
        if (even) ++index;
        if (size_t(index) >= fx->frames.size()) {
            fx.reset();
            index = -1;
        }
    };
    advance(extraFxA, extraFxAIndex);
    // An NPC's slot B holds its task marker, which its paint steps and wraps.
    if (extraFxB && extraFxBIndex >= 0 && !dynamic_cast<const Npc*>(this)) advance(extraFxB, extraFxBIndex);
}

// ---------------------------------------------------------------- the charges

void Char::updateChargeA() {
    ++chargeTicks;
    const bool g = ground(x, y);
    updateHitTargets();
    updateSkillAnim();
    pendingTeleport.reset();
    moveTarget.reset();
    frame = 17;
    if (!g && race != RACE_KORVAN) frame = 12;
    const int32_t tick = GameCanvas::gameTick;
    if (race == RACE_KORVAN) {
        if (tick % 3 == 0) MapEffect::addAt(154, x, y - height / 2 + 10, 1);
        if (tick % 5 == 0)
            MapEffect::addAt(114, x + GameUtil::randomBetween(-20, 20), y + GameUtil::randomBetween(-20, 20), 1);
    } else if (race == RACE_VELTAR && tick % 2 == 0) {
        MapEffect::addAt(70, facing == 1 ? x - 18 : x + 18, y - height / 2 + 8, 1);
        MapEffect::addAt(70, facing == 1 ? x + 23 : x - 23, y - height / 2 + 15, 1);
    }
    const int64_t t = now();
    regenLastTime = t;
    if (t - regenStartTime > 10000 || t - regenStartTime > timedStateMs) {
        // This must come first: it clears waitingProjectile, which the Veltar branch below sets
        // again, and chargeA, which marks this charge as running.
        endSkillUse();
        if (isMe) {
            GameScr::keepAttacking = false;
            const auto a = currentSkill ? animationAt(currentSkill->skillId) : nullptr;
            // Korvan starts its animation directly and sends action 8, without the cooldown and
            // cost handling of useSkill; Veltar goes through useSkill and gets both.
            if (race == RACE_KORVAN) {
                setSkillAnim(a, !g);
                RequestSender::getInstance().skillAction(8);
            } else if (race == RACE_VELTAR) {
                waitingProjectile = true;
                useSkill(a, !g);
            }
        } else if (race == RACE_KORVAN) {
            setSkillAnim(animationAt(pendingSkillAnim), !g);
        }
        if (race == RACE_KORVAN && state != STATE_DYING && state != STATE_DEAD) GameScr::getInstance().startPowerEffect(x, y);
    }
}

// Returns true at a ceiling, during the rise and at the release, and false only while the
// character hovers and charges.
bool Char::updateChargeB() {
    updateHitTargets();
    updateSkillAnim();
    pendingTeleport.reset();
    moveTarget.reset();
    ++chargeTicksB;
    if (TileMap::hasType(x, y - height, TileMap::TILE_CEILING)) {
        endSkillUse();
        return true;
    }
    // The clock starts at step 20, the last of the rise. Steps 1 to 20 lift the character 3 pixels
    // each, 60 in all, and from step 21 it hovers until the time is over.
    if (chargeTicksB == 20) regenStartTime = now();
    if (chargeTicksB < 21) {
        frame = 7;
        if (state != STATE_DEAD) state = STATE_JUMP;
        vy = -3;
        y -= 3;
        return true;
    }
    const int64_t t = now();
    regenLastTime = t;
    if (t - regenStartTime > 10000 || t - regenStartTime > timedStateMs) {
        chargeB = false;
        // Only the own character goes on to useSkill; another one just stops charging.
        // waitingProjectile then blocks a new charge until endSkillUse clears it.
        if (isMe) {
            waitingProjectile = true;
            chargeReleased = true;
            useSkill(currentSkill ? animationAt(currentSkill->skillId) : nullptr, !ground(x, y));
        }
        return true;
    }
    frame = 32;
    if (race == RACE_EARTH && GameCanvas::gameTick % 3 == 0) MapEffect::addAt(153, x, y - height, 2);
    return false;
}
