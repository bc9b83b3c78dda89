// Items, their options and kinds, and the own character's operations on its item arrays: the box
// sort, the active options, the first bean, the task items, the outfit test and the preview copy.
#include <gtest/gtest.h>

#include <limits>

#include "WorldFixture.h"
#include "base/Checked.h"
#include "net/Cmd.h"
#include "support/SentRecorder.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

using worldtest::WorldTest;

namespace {

// Builds a kind from the values the tests vary; the rest is fixed. It is not entered in
// ItemTemplateTable, so a test that looks kinds up by id has to add it there itself.
std::shared_ptr<ItemTemplate> kind(int16_t id, int8_t type, bool stackable = false, int16_t part = -1) {
    return std::make_shared<ItemTemplate>(id, type, 3, "Vật " + std::to_string(id), "", 1, 0, 100, part, stackable);
}

// The item shares the given kind, so several stacks can point at one template. Its inventoryIndex
// is not set here; tests that depend on it set it themselves.
std::shared_ptr<Item> item(const std::shared_ptr<ItemTemplate>& t, int32_t quantity = 1, bool locked = false) {
    auto i = std::make_shared<Item>();
    i->template_ = t;
    i->quantity = quantity;
    i->isLocked = locked;
    return i;
}

// Option kinds 0..9 named "k<id> #", with the given types.
void optionKinds(const std::vector<int32_t>& types = {}) {
    // Ids equal positions in the table, so itemOptionTemplates[3] is kind 3. Ids beyond the given
    // types get type 0. The whole table is replaced, which also drops names changed by an earlier
    // test.
    std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
    for (int32_t id = 0; id < 10; ++id)
        kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "k" + std::to_string(id) + " #",
                                                             size_t(id) < types.size() ? types[size_t(id)] : 0));
    GameScr::setItemOptionTemplates(std::move(kinds));
}

TEST_F(WorldTest, AnItemStartsWithItsDefaultsAndDeclaresItsConstants) {
    Item i;
    EXPECT_EQ(i.badgeIconId, -1);
    EXPECT_EQ(i.tradeMode, -1);
    EXPECT_EQ(i.previewHead, -1);
    EXPECT_EQ(i.previewExtra, -1);
    EXPECT_FALSE(i.upgradeOptions);
    EXPECT_EQ(i.note, "");
    EXPECT_EQ(Item::SMALL_CODES.front(), 2);
    EXPECT_EQ(Item::SMALL_CODES.back(), 33);
    // The third argument is the leg part, hence the 3 below.
    i.setPreviewParts(1, 2, 3, 4);
    EXPECT_EQ(i.previewLeg, 3);
}

TEST_F(WorldTest, OptionsMapTheirIdsAndFillTheirNames) {
    optionKinds();
    // The names are changed before the options are built and cover two placeholders, none, and a
    // text wrapped in dollar signs.
    GameScr::itemOptionTemplates[3]->name = "Tấn công # và # nữa";
    GameScr::itemOptionTemplates[4]->name = "Không có chỗ";
    GameScr::itemOptionTemplates[5]->name = "$Khóa$";
    struct Case {
        int32_t id, value, kindId, param;
    };
    // Ids 22 and 23 are stored as kinds 6 and 7 with the value times 1000: 23 with 5 becomes kind
    // 7 with 5000. Ids 3 and 0 pass unchanged, a negative value included.
    for (const Case& k : {Case{23, 5, 7, 5000}, Case{22, 2, 6, 2000}, Case{3, 9, 3, 9}, Case{0, -4, 0, -4}}) {
        const ItemOption o(k.id, k.value);
        ASSERT_TRUE(o.optionTemplate);
        EXPECT_EQ(o.optionTemplate->optionId, k.kindId) << k.id;
        EXPECT_EQ(o.param, k.param) << k.id;
    }
    EXPECT_EQ(ItemOption(3, 12).text(), "Tấn công 12 và 12 nữa");
    EXPECT_EQ(ItemOption(4, 12).text(), "Không có chỗ");
    EXPECT_EQ(ItemOption(5, 1).flagText(), "Khóa");
    // The table holds ids 0 to 9, so 10 is the first one past its end. An unknown id throws
    // instead of leaving an option without a kind.
    EXPECT_THROW(ItemOption(10, 1), CheckError);
    EXPECT_THROW(ItemOption(-1, 1), CheckError);
}

TEST_F(WorldTest, EquipmentTypesAndOptionsOfAnItem) {
    // The range runs past both ends of the equipment types, so -1 and the gaps between them are
    // checked as well.
    for (int8_t t = -1; t <= 40; ++t) {
        const bool equipment = (t >= 0 && t <= 5) || t == 11 || t == 23 || t == 32 || t == 35;
        EXPECT_EQ(item(kind(1, t))->isEquipment(), equipment) << int(t);
    }
    EXPECT_THROW(Item().isEquipment(), CheckError);
    optionKinds();
    Item i;
    i.options.emplace_back(7, 1);
    // The search for 6 finds no match in the first option and has to pass over this one without
    // reading its missing kind.
    i.options.emplace_back();  // an option without a kind
    EXPECT_TRUE(i.hasOption(7));
    EXPECT_FALSE(i.hasOption(6));
}

TEST_F(WorldTest, CloneSharesTheKindAndCopiesTheUpgradeOptionsWithoutTheirMarks) {
    optionKinds({0, 2});
    auto t = kind(4, 0);
    auto i = item(t, 3, true);
    i->options.emplace_back(1, 5);
    i->setUpgradeOptions(11, 2, {ItemOption(1, 8)});
    // The marks are set on the original so that the 0 found in the clone shows they were reset,
    // not merely never set.
    for (auto& o : *i->upgradeOptions) o.active = 1;
    i->upgradeLevel = 6;
    i->priceGems = 9;
    i->note = "ghi chú";
    const auto c = i->clone();
    EXPECT_EQ(c->template_, t);
    // The plain options and the note are left out of the clone, while the upgrade options,
    // quantity, lock, level and price come along.
    EXPECT_TRUE(c->options.empty());
    ASSERT_TRUE(c->upgradeOptions);
    ASSERT_EQ(c->upgradeOptions->size(), 1);
    EXPECT_EQ(c->upgradeOptions->get(0).param, 8);
    EXPECT_EQ(c->upgradeOptions->get(0).active, 0);
    EXPECT_EQ(c->quantity, 3);
    EXPECT_TRUE(c->isLocked);
    EXPECT_EQ(c->upgradeLevel, 6);
    EXPECT_EQ(c->priceGems, 9);
    EXPECT_EQ(c->extraValue, 11);
    EXPECT_EQ(c->note, "");
}

TEST_F(WorldTest, TheTemplateTableKeepsOneKindPerId) {
    ItemTemplateTable::addTemplate(kind(5, 1, false, 40));
    // The same id again replaces the kind, so type 2 and part 41 win. The null is ignored and the
    // count stays 1.
    ItemTemplateTable::addTemplate(kind(5, 2, false, 41));
    ItemTemplateTable::addTemplate(nullptr);
    EXPECT_EQ(ItemTemplateTable::count(), 1);
    EXPECT_EQ(ItemTemplateTable::getTemplate(5)->type, 2);
    EXPECT_EQ(ItemTemplateTable::getPartId(5), 41);
    EXPECT_EQ(ItemTemplateTable::getTemplate(6), nullptr);
    // An id without a kind gives null from getTemplate but throws here, as there is no part id to
    // return.
    EXPECT_THROW(ItemTemplateTable::getPartId(6), CheckError);
}

// The box as template ids and quantities (0 for an empty slot).
std::vector<std::pair<int32_t, int32_t>> boxOf(const Char& c) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& i : c.box) out.push_back(i ? std::pair{int32_t(i->template_->templateId), i->quantity} : std::pair{0, 0});
    return out;
}

TEST_F(WorldTest, BoxSortMergesStacksOfOneKindAndLockStateAndClosesTheGaps) {
    using Box = std::vector<std::pair<int32_t, int32_t>>;
    const auto stack = kind(7, 12, true), other = kind(8, 12, true), single = kind(9, 0);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Item>> box;
        Box sorted;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // In the last case kMax - 1 + 2 would overflow, so the stack of 2 stays on its own. The search
    // goes on, though: the stack of 1 after it still fits and brings the first to exactly kMax.
    const Case cases[] = {
        {"three stacks of 5 become one of 15 in the first one's slot",
         {item(stack, 5), item(stack, 5), nullptr, item(stack, 5)},
         {{7, 15}, {0, 0}, {0, 0}, {0, 0}}},
        {"a locked and an unlocked stack stay apart",
         {item(stack, 5), item(stack, 5, true)},
         {{7, 5}, {7, 5}}},
        {"gaps close in order", {item(single), nullptr, item(other, 2), nullptr, item(stack, 1)},
         {{9, 1}, {8, 2}, {7, 1}, {0, 0}, {0, 0}}},
        {"a kind that does not stack is not merged", {item(single), item(single)}, {{9, 1}, {9, 1}}},
        {"a sum past the largest quantity leaves the later stack unmerged",
         {item(stack, kMax - 1), item(stack, 2), item(stack, 1)},
         {{7, kMax}, {7, 2}, {0, 0}}},
    };
    for (const Case& k : cases) {
        Char c;
        // The box copies pointers, so a merge changes the quantities of the items in the case
        // itself. Each case can therefore be sorted only once.
        c.box = k.box;
        for (size_t i = 0; i < c.box.size(); ++i)
            if (c.box[i]) c.box[i]->inventoryIndex = int32_t(i);
        c.boxSort();
        EXPECT_EQ(boxOf(c), k.sorted) << k.what;
        for (size_t i = 0; i < c.box.size(); ++i)
            if (c.box[i]) {
                // The index must follow an item that moves: in the case with the gaps, kind 8 goes
                // from slot 2 to slot 1.
                EXPECT_EQ(c.box[i]->inventoryIndex, int32_t(i)) << k.what;
            }
    }
    // An item marked apart is left alone, and a stale inventoryIndex empties no other slot.
    Char c;
    auto apart = item(stack, 4);
    apart->noStack = true;
    auto stale = item(stack, 3);
    stale->inventoryIndex = 0;
    c.box = {item(stack, 1), apart, stale};
    c.boxSort();
    EXPECT_EQ(boxOf(c), (Box{{7, 4}, {7, 4}, {0, 0}}));
    // The merged stack, 1 + 3, and the item marked apart both show as 7 with 4, so only the
    // pointer proves which of them is in slot 1.
    EXPECT_EQ(c.box[1], apart);
}

TEST_F(WorldTest, ActiveOptionsUnlockByCountAndUpgradeLevel) {
    // Ids 0 and 1 have type 2, ids 2 to 6 the types 3 to 7, and id 7 type 1, which stays inactive
    // in both rounds.
    optionKinds({2, 2, 3, 4, 5, 6, 7, 1});
    auto i = item(kind(1, 0));
    std::vector<ItemOption> list;
    for (int32_t id = 0; id < 8; ++id) list.emplace_back(id, 1);
    i->setUpgradeOptions(0, 0, list);
    i->upgradeLevel = 8;
    Char::markActiveOptions(i, 1);
    std::vector<int> active;
    for (const auto& o : *i->upgradeOptions) active.push_back(o.active);
    // Count 1 unlocks only the first type-2 option; level 8 unlocks types 3 and 4, not 5 to 7.
    EXPECT_EQ(active, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 0}));
    // The same list is marked again: count 5 now covers both type-2 options, and level 16 reaches
    // types 5 to 7.
    i->upgradeLevel = 16;
    Char::markActiveOptions(i, 5);
    active.clear();
    for (const auto& o : *i->upgradeOptions) active.push_back(o.active);
    EXPECT_EQ(active, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    Char::markActiveOptions(nullptr, 1);
    Char::markActiveOptions(item(kind(2, 0)), 1);  // no list: left alone
}

TEST_F(WorldTest, TheFirstBeanOfTheBagIsUsed) {
    test::SentRecorder rec;
    Char c;
    EXPECT_FALSE(c.useFirstBeanItem());
    // Type 6 marks a bean. The empty slot and the item of type 0 are passed over, and the second
    // bean must not be used as well.
    c.bag = {nullptr, item(kind(3, 0)), item(kind(300, 6)), item(kind(301, 6))};
    EXPECT_TRUE(c.useFirstBeanItem());
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].cmd, Cmd::USE_ITEM);
    // The last two bytes are the template id, high byte first: 1 * 256 + 44 = 300, the first bean.
    // The second one would end in 45.
    EXPECT_EQ(rec.sent[0].bytes, (std::vector<int8_t>{0, 1, -1, 1, 44}));
}

TEST_F(WorldTest, ClearingTheTaskDropsTheTaskItemsAndTheNpcMarks) {
    auto npc = std::make_shared<Npc>(0, Char::STATE_STAND, 10, 10, 3, -1);
    npc->extraFxBIndex = 4;
    // clearTask reaches the NPCs through this list, so the mark is only reset on an NPC that has
    // been added to it.
    GameScr::npcs.add(npc);
    const auto me = Char::me();
    me->task = std::make_shared<TaskRecord>();
    auto keep = item(kind(1, 0));
    me->bag = {item(kind(2, 8)), keep, item(kind(3, 8))};
    me->clearTask();
    EXPECT_FALSE(me->task);
    // Items of type 8 go, but their slots stay as null, so the kept item remains at index 1 and
    // other slot numbers still hold.
    EXPECT_EQ(me->bag, (std::vector<std::shared_ptr<Item>>{nullptr, keep, nullptr}));
    EXPECT_EQ(npc->extraFxBIndex, -1);
}

TEST_F(WorldTest, OutfitTestAndPreviewCopy) {
    Char c;
    c.x = 40, c.y = 70, c.facing = -1, c.charId = 12, c.hp = 99;
    auto worn = item(kind(77, 5));
    // The empty second slot makes the search for 78 pass a null and shows that the copy keeps
    // empty slots in place.
    c.worn = {worn, nullptr};
    EXPECT_TRUE(c.isWearingOutfit(77));
    EXPECT_FALSE(c.isWearingOutfit(78));
    const auto copy = c.cloneForPreview();
    EXPECT_EQ(copy->x, 40);
    EXPECT_EQ(copy->facing, -1);
    EXPECT_EQ(copy->charId, 12);
    // The copy does not take over the hp of 99.
    EXPECT_EQ(copy->hp, 0);
    ASSERT_EQ(copy->worn.size(), 2u);
    // The worn item is a new object that shares the kind, so changing the preview's quantity or
    // lock does not touch the original.
    EXPECT_NE(copy->worn[0], worn);
    EXPECT_EQ(copy->worn[0]->template_, worn->template_);
    EXPECT_EQ(copy->worn[1], nullptr);
}

}  // namespace
