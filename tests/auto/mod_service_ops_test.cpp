// The automation's services for its routines: approaching NPCs and targets, bag and item
// look-ups, the attack requests, the skill's use mark and the travel map names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "auto/XmapController.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "game/GameScr.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "support/SentRecorder.h"

namespace {

// The id is the current length of the NPC list, so it equals the NPC's index only if the result is
// added next. The helper does not add it.
std::shared_ptr<Npc> npcAt(int32_t templateId, int32_t x, int32_t y) {
    return std::make_shared<Npc>(GameScr::npcs.size(), Char::STATE_STAND, x, y, templateId, -1);
}

// The mob belongs to no list; the caller passes it on directly or sets it as a focus.
std::shared_ptr<Mob> mobAt(int32_t x, int32_t y) {
    auto mob = std::make_shared<Mob>();
    mob->x = x;
    mob->y = y;
    return mob;
}

// Each item gets a template of its own, and `inventoryIndex` is set apart from any place in a
// container. A test can thus let the two differ.
std::shared_ptr<Item> bagItem(int16_t templateId, int32_t index) {
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>();
    item->template_->templateId = templateId;
    item->inventoryIndex = index;
    return item;
}

// Without an id the option has no template at all, which is how a test offers the look-up an entry
// it has to pass over.
ItemOption option(std::optional<int32_t> optionId, int32_t param) {
    ItemOption o;
    o.param = param;
    if (optionId) {
        o.optionTemplate = std::make_shared<ItemOptionTemplate>();
        o.optionTemplate->optionId = *optionId;
    }
    return o;
}

// Everything these services touch is static: the own character, the NPC list, the game screen and
// the map names. `reset()` therefore runs both before and after each test, and one test calls it
// between its cases too.
class ModServiceOpsTest : public coretest::CoreTest {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Char::resetMe();
        Char::focusManual = false;
        GameScr::npcs.clear();
        GameScr::clearInstance();
        XmapController::mapNames.clear();
    }
};

// Both NPCs of template 7 are 49 pixels away horizontally, 400 - 351 and 449 - 400. They are also
// 100 pixels higher, which makes the straight distance more than 50, so only x counts.
TEST_F(ModServiceOpsTest, ApproachNpcDoesNothingWhileEveryNpcOfTheTemplateStandsNearerThan50Pixels) {
    auto& me = *Char::me();
    me.x = 400;
    me.y = 300;
    GameScr::npcs.add(npcAt(7, 351, 200));
    GameScr::npcs.add(npcAt(7, 449, 200));
    GameScr::npcs.add(npcAt(8, 900, 200));  // far, but of another template
    ModSettings::approachNpc(7);
    EXPECT_EQ(me.x, 400);
    EXPECT_EQ(me.y, 300);
    EXPECT_FALSE(me.focusNpc);
    EXPECT_FALSE(Char::focusManual);
}

// The NPC at 420 is 20 pixels away and is skipped, and the one at 350 is exactly 50 away and
// already counts as far. The one at 1000 is farther still but comes later in the list. The
// character lands one pixel above the NPC, 180 - 1 = 179, and the NPC replaces the mob as focus.
TEST_F(ModServiceOpsTest, ApproachNpcTeleportsAboveTheFirstFarNpcOfTheTemplateAndFocusesIt) {
    auto& me = *Char::me();
    me.x = 400;
    me.y = 300;
    me.focusMob = mobAt(10, 10);
    GameScr::npcs.add(npcAt(7, 420, 200));
    const auto far = npcAt(7, 350, 180);  // exactly 50 pixels away
    GameScr::npcs.add(far);
    GameScr::npcs.add(npcAt(7, 1000, 100));
    ModSettings::approachNpc(7);
    EXPECT_EQ(me.x, 350);
    EXPECT_EQ(me.y, 179);
    EXPECT_EQ(me.focusNpc, far);
    EXPECT_FALSE(me.focusMob);
    EXPECT_TRUE(Char::focusManual);
}

TEST_F(ModServiceOpsTest, BagLookUpsGoByTheItemsIndexAndTheFirstMatch) {
    auto& bag = Char::me()->bag;
    auto untyped = std::make_shared<Item>();
    untyped->inventoryIndex = 5;
    // The bag holds an empty slot and an item without a template, and the look-ups must get past
    // both. The last item has index 5 but stands at position 4, which shows that `bagItemAt`
    // compares the stored index.
    bag = {nullptr, bagItem(12, 1), bagItem(40, 2), bagItem(12, 3), untyped};
    struct Case {
        int32_t templateId;
        int32_t want;
    };
    // Template 12 occurs at 1 and 3, and the first wins. Id 0 must give -1 and not match the item
    // that has no template.
    for (const Case& c : {Case{12, 1}, Case{40, 2}, Case{0, -1}, Case{99, -1}}) {
        EXPECT_EQ(ModSettings::bagIndexOf(c.templateId), c.want) << c.templateId;
    }
    EXPECT_EQ(ModSettings::bagItemAt(3), bag[3]);
    EXPECT_EQ(ModSettings::bagItemAt(5), untyped);
    EXPECT_FALSE(ModSettings::bagItemAt(0));
    bag.clear();
    EXPECT_EQ(ModSettings::bagIndexOf(12), -1);
}

// Only option 107 counts. The first one's value of 7 is returned, neither the later 9 nor their
// sum, and a missing option or item gives 0.
TEST_F(ModServiceOpsTest, StarsAreTheFirstStarSlotOption) {
    struct Case {
        const char* name;
        std::vector<ItemOption> options;
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"first of two", {option(102, 4), option(std::nullopt, 1), option(107, 7), option(107, 9)}, 7},
        {"filled slots only", {option(102, 4), option(72, 5)}, 0},
        {"no options", {}, 0},
    };
    for (const Case& c : cases) {
        auto item = std::make_shared<Item>();
        item->options = c.options;
        EXPECT_EQ(ModSettings::starCount(item), c.want) << c.name;
    }
    EXPECT_EQ(ModSettings::starCount(nullptr), 0);
}

TEST_F(ModServiceOpsTest, AttacksSendTheMobOrTheFocusedCharacterAndSwallowAMissingTarget) {
    start();
    test::SentRecorder recorder;
    using test::Sent;
    std::vector<Sent>& sent = recorder.sent;
    auto mob = mobAt(0, 0);
    mob->mobId = 3;
    // Id 900 does not fit in one byte, so a companion is sent as the marker -1 followed by four
    // bytes. 900 is 0x384, which gives 0, 0, 3 and 0x84, and 0x84 reads as -124 when signed.
    auto companion = mobAt(0, 0);
    companion->mobId = 900;
    companion->isCompanion = true;
    auto other = std::make_shared<Char>();
    other->charId = 77;

    struct Case {
        const char* name;
        std::function<void()> call;
        std::optional<Sent> want;
    };
    // Every form ends with the own facing (1 until the character module reports it).
    const std::vector<Case> cases = {
        {"a map mob", [&] { ModSettings::attackMob(mob); }, Sent{54, {3, 1}}},
        {"a companion", [&] { ModSettings::attackMob(companion); }, Sent{54, {-1, 0, 0, 3, -124, 1}}},
        {"no mob", [] { ModSettings::attackMob(nullptr); }, std::nullopt},
        {"no focused character", [] { ModSettings::attackFocusedChar(); }, std::nullopt},
        {"the focused character",
         [&] {
             Char::me()->focusChar = other;
             ModSettings::attackFocusedChar();
         },
         Sent{-60, {0, 0, 0, 77, 1}}},
    };
    // The order matters: the case without a focused character has to run before the one that sets
    // the focus. A case without an expected request must send nothing and must not throw either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        ASSERT_NO_THROW(c.call());
        if (!c.want) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].cmd, c.want->cmd);
        EXPECT_EQ(sent[0].bytes, c.want->bytes);
    }
}

TEST_F(ModServiceOpsTest, MarkingASkillUsedSetsItsFlagAndTheTimeNow) {
    // A fixed clock makes the stored time exact, so it can be compared for equality.
    h.clock().setWallMs(1767268245123);
    auto skill = std::make_shared<Skill>();
    ModSettings::markSkillUsed(skill);
    EXPECT_TRUE(skill->used);
    EXPECT_EQ(skill->lastUseTime, 1767268245123);
    // Has no expectation of its own; the call just has to return.
    ModSettings::markSkillUsed(nullptr);
}

TEST_F(ModServiceOpsTest, MapNamesMatchTrimmedInLowerCaseAndTheLastEqualEntryWins) {
    // Asked before the list is filled: with no names loaded the answer is -1.
    EXPECT_EQ(ModSettings::mapIndexByName("Làng Sương Mờ"), -1);
    XmapController::mapNames = {"Làng Sương Mờ", "Bến thuyền mây", "Bến thuyền mây", "Bến thuyền mây",
                                " Đồi sỏi ",     "Đồi Sỏi",        "ĐẢO VỎ ỐC",      "ĐỀN GIÓ LẠNH", "95"};
    struct Case {
        const char* name;
        int32_t want;
    };
    // "bến thuyền mây" fits entries 1, 2 and 3 and gives 3. Entries 4 and 5 are equal once trimmed
    // and lowered, so the padded "ĐỒI SỎI" gives 5. Lowering has to cover Vietnamese letters such
    // as Đ, not just ASCII. A part of a name, like "Làng", does not match.
    for (const Case& c : {Case{"Làng Sương Mờ", 0}, Case{"bến thuyền mây", 3}, Case{"  ĐỒI SỎI\t", 5},
                          Case{"đảo vỏ ốc", 6}, Case{"Đền Gió Lạnh", 7}, Case{"95", 8}, Case{"Làng", -1},
                          Case{"", -1}}) {
        EXPECT_EQ(ModSettings::mapIndexByName(c.name), c.want) << c.name;
    }
}

TEST_F(ModServiceOpsTest, ApproachTargetWalksToTheTargetUnlessTheCodePadIsShown) {
    struct Case {
        const char* name;
        bool codePad;
        bool focusedNpc;  // the target is the own character's focused NPC
        bool walks;
    };
    for (const Case& c : {Case{"a mob", false, false, true}, Case{"a mob while typing", true, false, false},
                          Case{"the focused NPC while typing", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Needed for each case, since the code pad's marker stays on the game screen until the
        // instance is dropped.
        reset();
        auto& me = *Char::me();
        me.x = 400;
        // The old target and the pending command are there to be replaced. A walk overwrites the
        // first and drops the second, while a refused approach leaves both as they were.
        me.moveTarget = IntRect(10, 10);
        me.pendingCommand = std::make_shared<Command>("Đi", 1);
        std::shared_ptr<MapObject> target = mobAt(250, 180);
        if (c.focusedNpc) {
            me.focusNpc = npcAt(5, 250, 180);
            // The exception for the code pad is tried with the very object the character has
            // focused, so both pointers must be the same.
            target = me.focusNpc;
        }
        if (c.codePad) GameScr::getInstance().codePadMarker = std::make_shared<Mob>();
        ModSettings::approachTarget(target);
        ASSERT_TRUE(me.moveTarget);
        if (!c.walks) {
            EXPECT_EQ(me.moveTarget->x, 10);
            EXPECT_TRUE(me.pendingCommand);
            continue;
        }
        EXPECT_EQ(me.moveTarget->x, 250);
        EXPECT_EQ(me.moveTarget->y, 180);
        // The target at 250 lies to the left of the character at 400, hence the facing of -1.
        EXPECT_EQ(me.facing, -1);
        EXPECT_FALSE(me.pendingCommand);
    }
}

}  // namespace
