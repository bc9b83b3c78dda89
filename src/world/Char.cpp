/*
 * Holds the state and rules of a character that need no drawing: look, effects, items, power
 * level, quest records and the shared objects for the player and the pets. The player object and
 * the pets are created on first use and dropped by resetState, so a pointer kept across a reset
 * refers to an old object. Incoming records are stored by the setters, which also refresh the
 * values derived from them, such as money texts, level progress and default body parts. Bag, box
 * and worn items are slot lists in which null means an empty slot, so most loops test for it.
 * Images and lookup tables are shared by all characters.
 */
#include "world/Char.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "base/DebugLog.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/MapExit.h"
#include "world/Effect.h"
#include "world/EffectImage.h"
#include "world/FlagImage.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/MapEffect.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/MissionEntry.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

// One row per animation frame, with four slots in the order head, leg, body and fourth image. The
// first number of a slot is an index into that part's image list, so it must stay below the counts
// in BodyPart: 3, 14, 17 and 2. The highest indexes used here are 2, 13, 16 and 1.
const std::array<std::array<Char::FrameSlot, 4>, Char::kFrames> Char::FRAME_TABLE = {{
    {{{0, -13, 34}, {1, -8, 10}, {1, -9, 16}, {1, -9, 45}}},
    {{{0, -13, 35}, {1, -8, 10}, {1, -9, 17}, {1, -9, 46}}},
    {{{1, -10, 33}, {2, -10, 11}, {2, -8, 16}, {1, -12, 49}}},
    {{{1, -10, 32}, {3, -12, 10}, {3, -11, 15}, {1, -13, 47}}},
    {{{1, -10, 34}, {4, -8, 11}, {4, -7, 17}, {1, -12, 47}}},
    {{{1, -10, 34}, {5, -12, 11}, {5, -9, 17}, {1, -13, 49}}},
    {{{1, -10, 33}, {6, -10, 10}, {6, -8, 16}, {1, -12, 47}}},
    {{{0, -9, 36}, {7, -5, 17}, {7, -11, 25}, {1, -8, 49}}},
    {{{0, -7, 35}, {0, -18, 22}, {7, -10, 25}, {1, -7, 48}}},
    {{{1, -11, 35}, {10, -3, 25}, {12, -10, 26}, {0, 0, 0}}},
    {{{1, -11, 37}, {11, -3, 25}, {12, -11, 27}, {0, 0, 0}}},
    {{{0, -14, 34}, {12, -8, 21}, {9, -7, 31}, {0, 0, 0}}},
    {{{0, -12, 35}, {8, -5, 14}, {8, -15, 29}, {1, -9, 49}}},
    {{{1, -9, 34}, {9, -12, 9}, {10, -7, 19}, {0, 0, 0}}},
    {{{1, -13, 34}, {9, -12, 9}, {11, -10, 19}, {0, 0, 0}}},
    {{{1, -8, 32}, {9, -12, 9}, {2, -6, 15}, {0, 0, 0}}},
    {{{1, -8, 32}, {9, -12, 9}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -10, 31}, {9, -12, 9}, {7, -13, 20}, {0, 0, 0}}},
    {{{0, -11, 32}, {9, -12, 9}, {8, -15, 26}, {0, 0, 0}}},
    {{{0, -9, 33}, {9, -12, 9}, {14, -8, 18}, {0, 0, 0}}},
    {{{0, -11, 33}, {9, -12, 9}, {15, -6, 19}, {0, 0, 0}}},
    {{{0, -16, 31}, {9, -12, 9}, {9, -8, 28}, {0, 0, 0}}},
    {{{0, -14, 34}, {1, -8, 10}, {8, -16, 28}, {0, 0, 0}}},
    {{{0, -8, 36}, {7, -5, 17}, {0, -5, 25}, {0, 0, 0}}},
    {{{0, -9, 31}, {9, -12, 9}, {0, -6, 20}, {0, 0, 0}}},
    {{{2, -9, 36}, {13, -5, 17}, {16, -11, 25}, {0, 0, 0}}},
    {{{1, -9, 34}, {8, -5, 13}, {10, -7, 19}, {0, 0, 0}}},
    {{{1, -13, 34}, {8, -5, 13}, {11, -10, 19}, {0, 0, 0}}},
    {{{1, -8, 32}, {8, -5, 13}, {2, -6, 15}, {0, 0, 0}}},
    {{{1, -8, 32}, {8, -5, 13}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -9, 33}, {8, -5, 13}, {14, -8, 18}, {0, 0, 0}}},
    {{{0, -11, 33}, {8, -5, 13}, {15, -6, 19}, {0, 0, 0}}},
    {{{0, -16, 32}, {8, -5, 13}, {9, -8, 29}, {0, 0, 0}}},
}};

// The object is stored in ownChar before installRequestSources runs, so a call to me() from there
// would find it rather than create another. The two flags are set here alone, which is what sets
// the player apart from pets made by pet() and pet2().
std::shared_ptr<Char> Char::me() {
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
        ownChar->cameraFollows = true;
        // The request builder reads the own character through these sources.
        installRequestSources();
    }
    return ownChar;
}

std::shared_ptr<MapExit> Char::findWaypointEnterable() const { return findWaypoint(true); }

std::shared_ptr<MapExit> Char::findWaypointPlain() const { return findWaypoint(false); }

std::shared_ptr<MapExit> Char::findWaypoint(bool homeOnly) const {
    // The quest tested is the player's own, whichever character is asked: during steps 0 to 5 of
    // quest 0 no exit is found.
    if (const auto& t = me()->task; t && t->taskId == 0 && t->stepIndex < 6) return nullptr;
    for (const auto& exit : TileMap::waypoints) {
        if (!exit) continue;
        // An exit with a hidden label ends the whole search, not just its own turn, so exits later
        // in the list are not tried either.
        if (exit->label && !exit->label->shown) return nullptr;
        // The borders belong to the area. Where areas overlap, the first exit in list order wins.
        if (exit->minX <= x && x <= exit->maxX && exit->minY <= y && y <= exit->maxY && exit->isEntrance &&
            exit->isHomeOnly == homeOnly)
            return exit;
    }
    return nullptr;
}

void Char::runArrivalCommand() {
    if (!pendingCommand) return;
    // The command is taken out of the field before it runs. It therefore runs once, and a new
    // pendingCommand that it sets while running is kept instead of being cleared afterwards.
    const std::shared_ptr<Command> command = std::move(pendingCommand);
    pendingCommand.reset();
    command->perform();
}

// ---- end of the hit ----

// ==== The character record ====

const std::array<std::array<int32_t, 2>, 32> Char::DECORATION_OFFSETS = {{
    {5, -7}, {5, -7}, {5, -8}, {5, -7}, {5, -6}, {5, -8}, {5, -7}, {9, 0},  {11, 1}, {4, 0},  {4, -1},
    {4, 8},  {6, 5},  {6, -6}, {2, -5}, {7, -8}, {7, -6}, {8, 0},  {7, 5},  {9, -7}, {7, -3}, {2, 8},
    {4, 5},  {10, -5}, {9, -5}, {9, -5}, {6, -6}, {2, -5}, {7, -8}, {7, -6}, {9, -7}, {7, -3},
}};

namespace {

// n repeats of a run of values, between a head and a tail.
std::vector<int32_t> sequence(std::vector<int32_t> head, const std::vector<int32_t>& run, int n,
                              const std::vector<int32_t>& tail) {
    // The head was passed by value, so it serves as the result and grows in place. For
    // RED_EYE_START that gives 2 + 6 * 4 + 4 = 30 entries.
    for (int i = 0; i < n; ++i) head.insert(head.end(), run.begin(), run.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

const std::vector<int32_t> Char::RED_EYE_START = sequence({-1, -1}, {0, 0, 1, 1}, 6, {0, 0, -1, -1});
const std::vector<int32_t> Char::RED_EYE_A = sequence({-1, -1, -1, -1}, {0, 0, 1, 1}, 6, {0, 0, -1, -1, -1, -1});
const std::vector<int32_t> Char::RED_EYE_B = sequence({-1, -1, -1, -1}, {0, 0, 1, 1, 1}, 3, {-1, -1, -1, -1});

Char::Char() = default;

// Never returns null, so having this object does not mean that the player owns a pet; hasPet tells
// that.
std::shared_ptr<Char> Char::pet() {
    if (!ownPet) ownPet = std::make_shared<Char>();
    return ownPet;
}

std::shared_ptr<Char> Char::pet2() {
    if (!ownPet2) ownPet2 = std::make_shared<Char>();
    return ownPet2;
}

void Char::resetState() {
    waitingForServer = false;
    showAuras = showAuras2 = true;
    npcChatPopup.reset();
    inConversation = false;
    isChangingMap = false;
    waitingForMapChange = false;
    focusManual = false;
    moveLocked = inputLocked = mapLoading = false;
    redEyeImage.reset();
    timedBuffs.clear();
    headAvatarKeys.clear();
    headAvatarValues.clear();
    // Back to the built-in pair, since setAnimatedHeads replaces the whole table.
    ANIMATED_HEADS = {{542, 543}};
    // mountImage10 must be cleared together with the others, because loadImages takes it as the
    // sign that the whole set is loaded.
    mountImage10 = mountImage20 = mountImage21 = mountImage30 = mountImage11 = nullptr;
    mountImage22 = mountImage23 = mountImage31 = dragonImage = dragonWingImage = nullptr;
    eyeBlinkImage = eyeBlinkImageVeltar = nullptr;
    guideHandImage.reset();
    ownChar.reset();
    ownPet.reset();
    ownPet2.reset();
}

void Char::loadImages() {
    // One image stands for all of them. If it came back null, each call would load the full set
    // again.
    if (mountImage10) return;
    const auto load = [](const char* name) { return GameCanvas::loadImageX4(std::string("/mainImage/") + name); };
    mountImage10 = load("myTexture2dthucuoi10.png");
    mountImage20 = load("myTexture2dthucuoi20.png");
    mountImage21 = load("myTexture2dthucuoi21.png");
    mountImage30 = load("myTexture2dthucuoi30.png");
    mountImage11 = load("myTexture2dthucuoi11.png");
    mountImage22 = load("myTexture2dthucuoi22.png");
    mountImage23 = load("myTexture2dthucuoi23.png");
    mountImage31 = load("myTexture2dthucuoi31.png");
    dragonImage = load("myTexture2drong.png");
    dragonWingImage = load("myTexture2dcanhrong.png");
    eyeBlinkImage = load("myTexture2dmat-trai-dat.png");
    eyeBlinkImageVeltar = load("myTexture2dmat-veltar.png");
    guideHandImage = load("myTexture2dbantay.png");
}

std::shared_ptr<EffectImage> Char::redEye() {
    if (!redEyeImage) redEyeImage = std::make_shared<EffectImage>(GameCanvas::loadImageX4("/redeye.png"), 14, 10);
    return redEyeImage;
}

int32_t Char::avatarForHead(int32_t head) {
    // The keys and values are two parallel lists set from outside, so the loop ends with the
    // shorter one. A head listed twice gets its first avatar.
    for (size_t i = 0; i < headAvatarKeys.size() && i < headAvatarValues.size(); ++i)
        if (headAvatarKeys[i] == head) return headAvatarValues[i];
    return -1;
}

// Searches the thresholds from the top for the highest one that power has reached; they are
// expected in rising order. The progress is in hundredths of a percent: with thresholds 1000 and
// 3000, a power of 1500 gives 500 * 10000 / 2000 = 2500, which is 25 percent. Both results depend
// on power and the table, so this has to be called again when either changes.
void Char::updatePowerLevel() {
    const std::vector<int64_t>& t = GameScr::powerLevels;
    // The test and decrement in one step visit the last index down to 0 without the unsigned
    // counter wrapping inside the body. An empty table falls straight through to level 0.
    for (size_t k = t.size(); k-- > 0;) {
        if (power < t[k]) continue;
        powerLevel = static_cast<int32_t>(k);
        // In 128 bits: no difference of two 64-bit values, nor its product, can overflow there.
        const __int128 above = static_cast<__int128>(power) - t[k];
        // The last level has no next threshold, so a span of 1 is used and the progress runs past
        // 100 percent: 5 points above it give 50000, shown as 500.00%.
        const __int128 span = k + 1 < t.size() ? static_cast<__int128>(t[k + 1]) - t[k] : 1;
        if (span == 0) {
            levelProgress = 0;
            return;
        }
        const __int128 p = above * 10000 / span;
        constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
        // The result is narrowed only after clamping, as an uncapped last level can exceed 64
        // bits.
        levelProgress = p > hi ? hi : p < lo ? lo : static_cast<int64_t>(p);
        return;
    }
    powerLevel = 0;
    levelProgress = 0;
}

std::string Char::levelText() {
    if (levelNames.empty()) return {};
    // The clamped level is written back to the field, so asking for the text can change powerLevel
    // when there are fewer names than levels.
    powerLevel = std::clamp<int32_t>(powerLevel, 0, static_cast<int32_t>(levelNames.size()) - 1);
    const int64_t whole = levelProgress / 100;
    // The sign is dropped because the whole part already carries it. The leading zero is added
    // below: a progress of 2505 reads 25.05%, not 25.5%.
    const int64_t cents = levelProgress % 100 < 0 ? -(levelProgress % 100) : levelProgress % 100;
    std::string text = levelNames[static_cast<size_t>(powerLevel)] + "+" + std::to_string(whole) + "." +
                       (cents < 10 ? "0" : "") + std::to_string(cents) + "%";
    // Long texts are shortened from 24 characters on, by turning each "cấp " into "c", so that
    // "cấp 10" becomes "c10".
    if (utf8::length(text) >= 24 && text.find("cấp ") != std::string::npos)
        text = GameUtil::replaceAll(text, "cấp ", "c");
    return text;
}

bool Char::isOffScreenX() const { return x < GameScr::cameraX || x > GameScr::cameraX + GameScr::viewWidth; }

bool Char::isVisibleOnScreen() const {
    // The view is extended by 30 pixels at the bottom only, so a character whose y lies slightly
    // below the edge still counts as visible.
    if (y < GameScr::cameraY || y > GameScr::cameraY + GameScr::viewHeight + 30) return false;
    return !isOffScreenX() && !isOffstage && !isFusing;
}

void Char::applyDefaultLook() {
    applyDefaultBody();
    applyDefaultLeg();
}

void Char::applyDefaultBody() {
    // The race is an index into a table of three. For any other value the current body stays as it
    // is.
    if (race >= 0 && race < 3) bodyId = DEFAULT_BODY[static_cast<size_t>(race)];
}

void Char::applyDefaultLeg() {
    if (race >= 0 && race < 3) legId = DEFAULT_LEG[static_cast<size_t>(race)];
}

void Char::setGhost(int32_t gx, int32_t gy, int32_t ticks) {
    ghostX = gx;
    ghostY = gy;
    ghostTicks = ticks;
}

// Keeps one look, not a stack: a second save before restoreLook overwrites the first, and the
// original look is lost if it was changed in between.
void Char::saveLook() {
    savedHead = headId;
    savedBody = bodyId;
    savedLeg = legId;
    savedClanIcon = clanIconId;
}

// A value of -1 leaves that part unchanged, so a caller can replace just the head, for instance.
void Char::setLook(int32_t head, int32_t body, int32_t leg, int32_t clanIcon) {
    if (head != -1) headId = head;
    if (body != -1) bodyId = body;
    if (leg != -1) legId = leg;
    if (clanIcon != -1) clanIconId = clanIcon;
}

void Char::restoreLook() {
    const auto back = [](int32_t& field, int32_t& saved) {
        // -1 marks a part with nothing saved. Each saved value is set back to -1 once used, so a
        // second restoreLook changes nothing.
        if (saved == -1) return;
        field = saved;
        saved = -1;
    };
    back(headId, savedHead);
    back(bodyId, savedBody);
    back(legId, savedLeg);
    back(clanIconId, savedClanIcon);
}

std::shared_ptr<Effect> Char::findEffect(int32_t id) const {
    for (const auto& e : effects)
        if (e && e->id == id) return e;
    return nullptr;
}

void Char::addEffect(std::shared_ptr<Effect> effect) {
    if (!effect) return;
    // An effect with the same id is replaced, which keeps one entry per id, and the new one goes
    // to the end of the list.
    if (auto same = findEffect(effect->id)) effects.remove(same);
    effects.add(std::move(effect));
}

void Char::removeEffect(int32_t mode, int32_t id) {
    // Mode -1 drops every effect and ignores the id; with any other mode the effect of that id
    // goes, if there is one.
    if (mode == -1) {
        effects.clear();
        return;
    }
    if (auto e = findEffect(id)) effects.remove(e);
}

// The texts are cached copies, so code that changes one of the four amounts has to call this
// before they are shown.
void Char::refreshMoneyTexts() {
    goldText = SystemUtil::shortAmount(gold);
    gemText = SystemUtil::shortAmount(gems);
    rubyText = SystemUtil::shortAmount(rubies);
    lockedGemText = SystemUtil::shortAmount(lockedGems);
}

// ---- items and box ----

void Char::boxSort() {
    try {
        struct Stack {
            size_t slot;
            std::shared_ptr<Item> item;
        };
        std::vector<Stack> stacks;
        for (size_t i = 0; i < box.size(); ++i) {
            const auto& item = box[i];
            if (item && item->template_ && item->template_->isStackable && !item->noStack) stacks.push_back({i, item});
        }
        for (size_t a = 0; a < stacks.size(); ++a) {
            Item& first = *stacks[a].item;
            for (size_t b = a + 1; b < stacks.size();) {
                Item& later = *stacks[b].item;
                // Added in 64 bits so that two large quantities cannot wrap before the limit is
                // tested. A pair whose sum would pass the 32-bit maximum stays as two stacks.
                const int64_t sum = int64_t(first.quantity) + later.quantity;
                // Templates are compared as pointers, so both items must share the same template
                // object. Locked and unlocked items are never merged with each other.
                if (later.template_ != first.template_ || later.isLocked != first.isLocked ||
                    sum > std::numeric_limits<int32_t>::max()) {
                    ++b;
                    continue;
                }
                first.quantity = static_cast<int32_t>(sum);
                // The slot it was found in: a stale inventoryIndex must not empty another item's slot.
                box[stacks[b].slot].reset();
                // The next stack moves into position b, so b is not advanced here. Three matching
                // stacks of 40, 30 and 20 end as 90 in the first slot.
                stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(b));
            }
        }
    } catch (const std::exception&) {
        // Merges done before the exception remain, and returning here leaves the gaps in the box
        // unclosed.
        DebugLog::log("Char.boxSort()");
        return;
    }
    // Closes the gaps while keeping the order: free is the first empty slot and never passes i, so
    // empty, A, empty, B becomes A, B, empty, empty. The box keeps its length.
    size_t free = 0;
    for (size_t i = 0; i < box.size(); ++i) {
        if (!box[i]) continue;
        while (free < i && box[free]) ++free;
        if (free < i) {
            box[free] = std::move(box[i]);
            // Only an item that moves gets its index rewritten; one already in place keeps the
            // value it had.
            box[free]->inventoryIndex = static_cast<int32_t>(free);
            box[i].reset();
        }
    }
}

void Char::markActiveOptions(const std::shared_ptr<Item>& item, int32_t count) {
    if (!item || !item->upgradeOptions) return;
    int32_t activated = 0;
    for (ItemOption& o : *item->upgradeOptions) {
        o.active = 0;
        const int32_t type = o.optionTemplate ? o.optionTemplate->type : -1;
        bool on = false;
        switch (type) {
            // The counter rises for each option of type 2, so the first count of them become
            // active: with three such options and a count of 2 the result is on, on, off.
            case 2: on = activated++ < count; break;
            // These types depend on the upgrade level alone and ignore count. At level 8 types 3
            // and 4 are active, while type 5 needs level 12.
            case 3: on = item->upgradeLevel > 3; break;
            case 4: on = item->upgradeLevel > 7; break;
            case 5: on = item->upgradeLevel > 11; break;
            case 6: on = item->upgradeLevel > 13; break;
            case 7: on = item->upgradeLevel > 15; break;
            default: break;
        }
        o.active = on ? 1 : 0;
    }
}

bool Char::useFirstBeanItem() {
    for (const auto& item : bag) {
        if (!item || !item->template_ || item->template_->type != Item::ITEM_TYPE_6) continue;
        // Sends a request for the first match in bag order and leaves the bag as it is. True means
        // that a request went out, not that the item was used.
        RequestSender::getInstance().useItem(0, 1, -1, item->template_->templateId);
        return true;
    }
    return false;
}

void Char::clearTask() {
    task.reset();
    // The slots are emptied rather than erased, so the remaining items keep their positions in the
    // bag.
    for (auto& item : bag)
        if (item && item->template_ && item->template_->type == Item::ITEM_TYPE_8) item.reset();
    Npc::clearTaskMarkers();
}

bool Char::isWearingOutfit(int32_t outfitId) const {
    for (const auto& item : worn)
        if (item && item->template_ && item->template_->templateId == outfitId) return true;
    // Reached on each miss, so frequent checks for an outfit that is not worn fill the debug log.
    GameUtil::debugLog("tim kiem id cai trang " + std::to_string(outfitId) + " ko tim thay");
    return false;
}

// Copies position, facing, id and worn items; everything else, including head, body and leg, has
// the defaults of a new character. The items are cloned so that changes to the preview do not
// reach the originals, and empty slots are kept so that positions match.
std::shared_ptr<Char> Char::cloneForPreview() const {
    auto copy = std::make_shared<Char>();
    copy->x = x;
    copy->y = y;
    copy->facing = facing;
    copy->charId = charId;
    copy->worn.reserve(worn.size());
    for (const auto& item : worn) copy->worn.push_back(item ? item->clone() : nullptr);
    return copy;
}

// ---- own-character records ----

bool Char::hasFlagImage(int8_t flag) {
    // With no flag icons loaded at all the answer is true, so callers cannot tell that case from a
    // flag whose image is present.
    if (GameScr::flagIcons.empty()) return true;
    for (const auto& f : GameScr::flagIcons)
        if (f && f->cflag == flag) return true;
    return false;
}

// Replaces the player's data from one record, whose lists and strings are moved out. The order
// matters: texts and level are derived after the amounts they use, and default parts are filled in
// before worn items override them.
void Char::setOwnRecord(OwnRecord r) {
    charId = r.charId;
    name = std::move(r.name);
    race = r.race;
    clanId = r.clanId;
    // Only switched on here: a later record with another clan id does not turn auraOff back to
    // false.
    if (clanId == -2) auraOff = true;
    pkMode = r.pkMode;
    pkFlag = r.pkFlag;
    speed = r.speed;
    hp = std::max<int64_t>(0, r.hp);
    hpFull = r.hpFull;
    mp = std::max<int64_t>(0, r.mp);
    mpFull = r.mpFull;
    // The shown HP takes the new value directly, so a bar that follows it does not start from the
    // previous character state.
    shownHp = hp;
    power = r.power;
    potential = r.potential;
    damage = r.damage;
    defence = r.defence;
    critical = r.critical;
    stamina = r.stamina;
    staminaMax = r.staminaMax;
    gold = r.gold;
    gems = r.gems;
    rubies = r.rubies;
    lockedGems = r.lockedGems;
    refreshMoneyTexts();
    headId = r.headId;
    bodyId = r.bodyId;
    legId = r.legId;
    clanIconId = r.clanIconId;
    if (bodyId == -1) applyDefaultBody();
    if (legId == -1) applyDefaultLeg();
    worn = std::move(r.worn);
    bag = std::move(r.bag);
    box = std::move(r.box);
    for (const auto& item : worn) {
        if (!item || !item->template_) continue;
        // Worn items win over the ids of the record and over the race defaults, so this loop has
        // to come after both. If two items of one type are worn, the later one decides.
        if (item->template_->type == Item::ITEM_TYPE_0) bodyId = item->template_->partId;
        else if (item->template_->type == Item::ITEM_TYPE_1) legId = item->template_->partId;
    }
    // Done after worn, bag and box are all stored, so that no item is refreshed against the lists
    // of the previous record.
    for (const auto* list : {&bag, &box})
        for (const auto& item : *list)
            if (item) item->refreshCompareState();
    clanRole = r.clanRole;
    taskStep = r.taskStep;
    hasPet = r.hasPet;
    hasPet2 = r.hasPet2;
    levelNames = std::move(r.levelNames);
    updatePowerLevel();
}

void Char::setHeadAvatarTable(std::vector<int16_t> heads, std::vector<int16_t> avatars) {
    headAvatarKeys = std::move(heads);
    headAvatarValues = std::move(avatars);
}

void Char::setAnimatedHeads(std::vector<std::vector<int32_t>> rows) { ANIMATED_HEADS = std::move(rows); }

void Char::setOwnSkills(std::shared_ptr<SkillClass> skillClass, std::vector<std::shared_ptr<Skill>> learned,
                        std::shared_ptr<Skill> selected) {
    charClass = std::move(skillClass);
    skills.clear();
    // Null entries are skipped, so positions in skills can differ from those in the learned list.
    // The selected skill is taken as given, without a check that it is among them.
    for (auto& s : learned)
        if (s) skills.add(std::move(s));
    currentSkill = std::move(selected);
}

// A null task is allowed and means no quest: the markers are cleared all the same and the tabs get
// -1. Tabs follow the player's quest, so a task set on another character leaves them alone.
void Char::setTask(std::shared_ptr<TaskRecord> newTask) {
    task = std::move(newTask);
    Npc::clearTaskMarkers();
    // The classic panel's main tabs follow the quest (the clan tab from quest 12 on).
    if (isMe) TabPanel::setMainTabs(task ? task->taskId : -1);
}

void Char::addTaskGoal(std::shared_ptr<TaskGoal> goal) {
    if (goal) messages.add(std::move(goal));
}

void Char::updateTaskGoal(int32_t goalId, int32_t count) {
    for (const auto& g : messages) {
        // The first goal with the id takes the count, and an unknown id changes nothing.
        if (!g || g->goalId != goalId) continue;
        g->count = count;
        return;
    }
}

void Char::setMissions(std::vector<std::shared_ptr<MissionEntry>> rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) rows[i]->title = std::to_string(i + 1) + ". " + rows[i]->title;
    missions = std::move(rows);
}

void Char::applyFlagIcon(int8_t flag, int32_t imageId) {
    for (const auto& c : GameScr::players)
        if (c && c->pkFlag == flag) c->pkFlagIcon = imageId;
    // The player is handled apart from the players list, through ownChar rather than me(), so that
    // an arriving icon does not create a character.
    if (ownChar && ownChar->pkFlag == flag) ownChar->pkFlagIcon = imageId;
}
