// The readers of the skill and item data sets and the own-character messages, fed with the test
// server's own bytes: what they fill, and that short or oversized data fails its message or set
// without touching what was there.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "dispatch/SkillClass.h"
#include "net/Cmd.h"
#include "testserver/world/RecordsPart.h"
#include "world/FlagImage.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/MissionEntry.h"
#include "world/Skill.h"
#include "world/SkillOptionTemplate.h"
#include "world/SkillTemplate.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"

using testserver::Body;
using testserver::RecordsPart;
using worldtest::dispatch;
using worldtest::WorldTest;

namespace {

// Converts element by element: a byte above 127 keeps its bits but turns negative, so 0xFF arrives
// as -1.
std::vector<int8_t> bytes(const testserver::ByteVec& b) { return {b.begin(), b.end()}; }

// Wraps the bytes as a set with a single entry. The default is a complete set; a test that needs a
// broken one passes its own bytes.
DataSets::DataSet skillSet(const testserver::ByteVec& data = RecordsPart::skillData()) {
    return {DataSets::SKILL, 1, {{RecordHandlers::kSkillEntry, bytes(data)}}};
}

// Each part can be replaced alone while the others stay whole. The animated heads must stay the
// last entry, because a test leaves them out with pop_back.
DataSets::DataSet itemSet(const testserver::ByteVec& options = RecordsPart::itemOptionKinds(),
                          const testserver::ByteVec& kinds = RecordsPart::itemKinds(),
                          const testserver::ByteVec& heads = RecordsPart::animatedHeads()) {
    return {DataSets::ITEM,
            1,
            {{RecordHandlers::kItemOptionEntry, bytes(options)},
             {RecordHandlers::kItemTemplateEntry, bytes(kinds)},
             {RecordHandlers::kAnimatedHeadEntry, bytes(heads)}}};
}

class RecordHandlersTest : public WorldTest {
protected:
    // Has to run before an own record is dispatched: the record's items and options name their
    // kinds by id, and those ids are looked up in the tables filled here.
    void readBothSets() {
        RecordHandlers::readSkillSet(skillSet());
        RecordHandlers::readItemSet(itemSet());
    }
};

// Follows one skill from its class through its template to its level, then finds the same skill by
// id in the flat table.
TEST_F(RecordHandlersTest, TheSkillSetFillsTheTableTheClassesAndTheOptionKinds) {
    RecordHandlers::readSkillSet(skillSet());
    EXPECT_EQ(GameScr::skillDataByte, 7);
    ASSERT_EQ(GameScr::skillOptionTemplates.size(), 5u);
    EXPECT_EQ(GameScr::skillOptionTemplates[4]->id, 4);
    EXPECT_EQ(GameScr::skillOptionTemplates[4]->name, "Giảm KI #%");
    ASSERT_EQ(GameScr::skillClasses.size(), size_t(RecordsPart::kClasses));
    const auto& cls = *GameScr::skillClassAt(1);
    EXPECT_EQ(cls.classId, 1);
    EXPECT_EQ(cls.name, "Môn phái Sấm Tím");
    // Stops the test on a wrong size, since the next line indexes the third template.
    ASSERT_EQ(cls.templates.size(), size_t(RecordsPart::kTemplatesPerClass));
    const SkillTemplate& t = *cls.templates[2];
    EXPECT_EQ(t.name, "Phân Thân Mờ");
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.maxLevel, RecordsPart::kLevels);
    EXPECT_EQ(t.useKind, 3);
    EXPECT_EQ(t.iconId, 712);
    EXPECT_FALSE(t.description.empty());
    ASSERT_EQ(t.levels.size(), size_t(RecordsPart::kLevels));
    EXPECT_EQ(SkillTable::count(), RecordsPart::kClasses * RecordsPart::kTemplatesPerClass * RecordsPart::kLevels);
    // In the test data an id is made of class, template and level: 123 is class 1, template 2,
    // level 3, which sits at levels[2] because levels start at 1.
    const auto s = SkillTable::getSkill(123);
    ASSERT_TRUE(s);
    // The table and the template's level list must share one object, not hold equal copies; the
    // next check follows the link back from skill to template.
    EXPECT_EQ(s, t.levels[2]);
    EXPECT_EQ(s->getTemplate().get(), &t);
    EXPECT_EQ(s->level, 3);
    EXPECT_EQ(s->powerRequired, 9000);
    EXPECT_EQ(s->manaCost, 30);
    EXPECT_EQ(s->cooldownMs, 2750);
    // Milliseconds are shown as seconds: 2750 becomes 2.75.
    EXPECT_EQ(s->cooldownText(), "2.75");
    EXPECT_EQ(s->rangeX, 130);
    EXPECT_EQ(s->maxTargets, 2);
    EXPECT_EQ(s->moreInfo, "Cấp 3");
    EXPECT_EQ(SkillTable::getSkill(108), nullptr);  // level 8 of a seven-level template
    EXPECT_EQ(GameScr::skillClassAt(RecordsPart::kClasses), nullptr);
}

// Reads a complete set over a table that already holds a kind, then the same set without its last
// entry.
TEST_F(RecordHandlersTest, TheItemSetFillsTheKindsTheOptionKindsAndTheAnimatedHeads) {
    // A kind left from an earlier set goes: the table is cleared before the kinds are read.
    ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(30000, 0, 0, "cũ", "", 0, 0, 0, 0, false));
    RecordHandlers::readItemSet(itemSet());
    EXPECT_EQ(ItemTemplateTable::count(), RecordsPart::kItemKinds);
    EXPECT_EQ(ItemTemplateTable::getTemplate(30000), nullptr);
    const auto beans = ItemTemplateTable::getTemplate(5);
    ASSERT_TRUE(beans);
    EXPECT_EQ(beans->name, "Hạt Sương Lam");
    EXPECT_EQ(beans->type, 6);
    EXPECT_TRUE(beans->isStackable);
    EXPECT_EQ(ItemTemplateTable::getPartId(0), 1);
    EXPECT_EQ(ItemTemplateTable::getTemplate(2)->strengthRequired, 1000);
    EXPECT_EQ(ItemTemplateTable::getTemplate(457)->name, "Thỏi Vàng");
    ASSERT_EQ(GameScr::itemOptionTemplates.size(), size_t(RecordsPart::kOptionKinds));
    // Option kinds are reached by position, so row 107 must carry the id 107.
    EXPECT_EQ(GameScr::itemOptionTemplates[107]->optionId, 107);
    // The text joins the kind's wording with the parameter 3, so it depends on the option kinds
    // just read.
    EXPECT_EQ(ItemOption(107, 3).text(), "Số ô sao 3");
    EXPECT_EQ(GameScr::itemOptionTemplates[112]->type, 4);
    EXPECT_EQ(Char::ANIMATED_HEADS, (std::vector<std::vector<int32_t>>{{542, 543}, {600, 601, 602}}));
    // Without the animated heads the table keeps its rows.
    Char::ANIMATED_HEADS = {{1, 2}};
    // The animated heads are optional: the read passes without them, whereas a set with no entries
    // at all throws.
    auto set = itemSet();
    set.entries.pop_back();
    RecordHandlers::readItemSet(set);
    EXPECT_EQ(Char::ANIMATED_HEADS, (std::vector<std::vector<int32_t>>{{1, 2}}));
}

// Good tables are read first, then each broken set must throw. The sizes are compared at the end,
// so a table cleared or partly refilled by any failed read would show.
TEST_F(RecordHandlersTest, ABrokenSetChangesNoTable) {
    readBothSets();
    const auto kinds = RecordsPart::itemKinds();
    const auto data = RecordsPart::skillData();
    // Cut at several places, a count far beyond the data, and a missing entry.
    std::vector<DataSets::DataSet> broken;
    // The cuts run from no bytes at all to one byte short of the end, so even the last byte of the
    // kinds is required. The option kinds stay whole, so the failure comes from the item kinds.
    for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(40), kinds.size() / 2, kinds.size() - 1})
        broken.push_back(itemSet(RecordsPart::itemOptionKinds(), {kinds.begin(), kinds.begin() + long(cut)}));
    broken.push_back(itemSet({0x7f, 0xff}));
    // Here the options and kinds are complete and only the heads are broken, so a failure in the
    // last entry must not let the earlier ones change the table sizes.
    broken.push_back(itemSet(RecordsPart::itemOptionKinds(), kinds, {0x05, 0xff}));
    broken.push_back({DataSets::ITEM, 1, {}});
    for (const auto& set : broken) EXPECT_THROW(RecordHandlers::readItemSet(set), std::exception);
    // The skill data gets the same treatment: empty, three bytes, a third of it, and all but the
    // last byte.
    for (size_t cut : {size_t(0), size_t(3), data.size() / 3, data.size() - 1})
        EXPECT_THROW(RecordHandlers::readSkillSet(skillSet({data.begin(), data.begin() + long(cut)})), std::exception);
    EXPECT_THROW(RecordHandlers::readSkillSet(skillSet({7, 0, 0x7f})), std::exception);
    EXPECT_EQ(ItemTemplateTable::count(), RecordsPart::kItemKinds);
    EXPECT_EQ(GameScr::itemOptionTemplates.size(), size_t(RecordsPart::kOptionKinds));
    EXPECT_EQ(SkillTable::count(), RecordsPart::kClasses * RecordsPart::kTemplatesPerClass * RecordsPart::kLevels);
    EXPECT_EQ(GameScr::skillClasses.size(), size_t(RecordsPart::kClasses));
}

TEST_F(RecordHandlersTest, TheOwnRecordArrivesWithItsItemsLevelAndTables) {
    readBothSets();
    dispatch(Cmd::OWN_INFO, RecordsPart::ownInfo(101));
    // A failed message is collected in errors() instead of being thrown here. The front element is
    // read only when the check fails, which is when there is one.
    ASSERT_TRUE(errors().empty()) << errors().front();
    const auto me = Char::me();
    EXPECT_EQ(me->charId, 101);
    EXPECT_EQ(me->name, "Mộc Lam");
    EXPECT_EQ(me->clanId, -1);
    EXPECT_EQ(me->speed, 5);
    EXPECT_EQ(me->hp, 1500);
    EXPECT_EQ(me->shownHp, 1500);
    EXPECT_EQ(me->mpFull, 1000);
    EXPECT_EQ(me->staminaMax, 1250);
    EXPECT_EQ(me->gold, 123456789);
    // The amount is cut, not rounded: 123456789 is 123.456789 million and shows as 123,45m.
    EXPECT_EQ(me->goldText, "123,45m");
    EXPECT_EQ(me->gemTotal(), 290);
    EXPECT_EQ(me->powerLevel, 4);
    // Progress is in hundredths of a percent, so 5000 appears as 50.00% in the level text below.
    EXPECT_EQ(me->levelProgress, 5000);
    EXPECT_EQ(me->levelText(), "Đấu sĩ cấp 3+50.00%");
    EXPECT_EQ(me->taskStep, 2);
    // The look: the head as sent, body and leg from the worn items of types 0 and 1.
    EXPECT_EQ(me->headId, 64);
    EXPECT_EQ(me->bodyId, 1);
    EXPECT_EQ(me->legId, 2);
    EXPECT_EQ(me->clanIconId, -1);
    EXPECT_EQ(me->avatarId(), 3064);
    EXPECT_EQ(GameScr::powerLevels.size(), 6u);
    // Bag, box and worn slots with their empty ones.
    ASSERT_EQ(me->bag.size(), 20u);
    ASSERT_TRUE(me->bag[0]);
    EXPECT_EQ(me->bag[0]->template_->name, "Hạt Sương Lam");
    EXPECT_EQ(me->bag[0]->quantity, 5);
    EXPECT_EQ(me->bag[1], nullptr);
    EXPECT_TRUE(me->bag[2]->isLocked);
    EXPECT_EQ(me->bag[3]->inventoryIndex, 3);
    ASSERT_EQ(me->bag[3]->options.size(), 1u);
    EXPECT_EQ(me->bag[3]->options[0].text(), "Tấn công +5");
    EXPECT_EQ(me->bag[3]->compareState, 0);
    ASSERT_EQ(me->box.size(), 10u);
    EXPECT_EQ(me->box[2]->quantity, 5);
    ASSERT_EQ(me->worn.size(), 6u);
    EXPECT_EQ(me->worn[0]->template_->name, "Áo Vải Mây");
    EXPECT_EQ(me->worn[0]->upgradeLevel, 2);
    EXPECT_TRUE(me->worn[0]->hasOption(Item::OPTION_STAR_SLOTS));
    EXPECT_EQ(me->worn[4], nullptr);
    EXPECT_TRUE(me->isWearingOutfit(3));
    // The box sorts into two merged stacks: the locked one apart.
    me->boxSort();
    EXPECT_EQ(me->box[0]->quantity, 10);
    EXPECT_TRUE(me->box[1]->isLocked);
    // Slot 2 held an item before the sort; the merged stacks now take the first slots and the
    // freed ones become null.
    EXPECT_EQ(me->box[2], nullptr);
}

// Tries every proper prefix of a valid record, then a complete record whose items refer to kinds
// the tables no longer hold.
TEST_F(RecordHandlersTest, AShortOwnRecordFailsItsMessageAndLeavesTheCharacterAsItWas) {
    readBothSets();
    const auto full = RecordsPart::ownInfo(101).bytes;
    const auto me = Char::me();
    // Both values differ from those in the record, so a reader that stored fields before reaching
    // the cut would be caught at that length.
    me->name = "trước";
    me->gold = 7;
    for (size_t n = 0; n < full.size(); ++n) {
        Body cut;
        cut.raw({full.begin(), full.begin() + long(n)});
        dispatch(Cmd::OWN_INFO, cut);
        ASSERT_EQ(me->name, "trước") << n;
        ASSERT_EQ(me->gold, 7) << n;
    }
    // Exactly one error for each length: no prefix passes as a complete record, and none is
    // reported twice.
    EXPECT_EQ(errors().size(), full.size());
    // An item of an unknown kind leaves its slot empty; an unknown option is skipped.
    Body odd = RecordsPart::ownInfo(102);
    // The tables shrink after both sets were read and before the dispatch: one item kind, id 5,
    // and option kinds 0 and 1 remain.
    ItemTemplateTable::clear();
    ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(5, 6, 3, "Hạt", "", 1, 0, 1, -1, true));
    GameScr::itemOptionTemplates.resize(2);
    dispatch(Cmd::OWN_INFO, odd);
    EXPECT_EQ(me->name, "Hạ Phong");
    // The short name comes from the replaced kind, so the lookup uses the table as it is when the
    // message arrives.
    EXPECT_EQ(me->bag[0]->template_->name, "Hạt");
    EXPECT_EQ(me->bag[3], nullptr);
    EXPECT_EQ(me->worn[0], nullptr);
    EXPECT_EQ(me->bodyId, 57);  // no worn kinds: the race's defaults
    EXPECT_EQ(me->legId, 58);
}

TEST_F(RecordHandlersTest, TheOwnSkillsAreFoundInTheTableByTheirIds) {
    RecordHandlers::readSkillSet(skillSet());
    // The message carries only ids, so the skill set has to be in the table by now.
    dispatch(Cmd::OWN_SKILLS, RecordsPart::ownSkills());
    const auto me = Char::me();
    ASSERT_TRUE(me->charClass);
    EXPECT_EQ(me->charClass->name, "Môn phái Mây Trắng");
    ASSERT_EQ(me->skills.size(), 3);
    // By the same numbering as above, 23 is class 0, template 2, level 3.
    EXPECT_EQ(me->skills.get(2)->skillId, 23);
    EXPECT_EQ(me->skills.get(2)->getTemplate()->name, "Bước Chân Lướt");
    ASSERT_TRUE(me->currentSkill);
    EXPECT_EQ(me->currentSkill->skillId, 1);
    // Ids the table lacks are left out; no class and no selection.
    Body unknown;
    // Class -1, two skill ids, 999 and 11, then -1 as the selection. Only 11 is in the table, so
    // one skill remains; the class and selection set by the first message must be reset to null.
    unknown.i8(-1).i8(2).i16(999).i16(11).i16(-1);
    dispatch(Cmd::OWN_SKILLS, unknown);
    EXPECT_FALSE(me->charClass);
    ASSERT_EQ(me->skills.size(), 1);
    EXPECT_EQ(me->skills.get(0)->skillId, 11);
    EXPECT_FALSE(me->currentSkill);
}

// Plays the task messages in order, then sends updates that must leave the goal and missions
// alone.
TEST_F(RecordHandlersTest, TaskGoalsAndMissionsArriveInTheirOrder) {
    auto npc = std::make_shared<Npc>(0, Char::STATE_STAND, 10, 10, 3, -1);
    // The mark is set to 2 and the NPC added before the dispatch, so the reset to -1 can be seen.
    npc->extraFxBIndex = 2;
    GameScr::npcs.add(npc);
    for (const Body& b : RecordsPart::taskMessages()) dispatch(Cmd::TASK, b);
    ASSERT_TRUE(errors().empty()) << errors().front();
    const auto me = Char::me();
    ASSERT_TRUE(me->task);
    const TaskRecord& t = *me->task;
    EXPECT_EQ(t.taskId, 3);
    EXPECT_EQ(t.stepIndex, 1);
    EXPECT_EQ(t.titleLines, (std::vector<std::string>{"Lá thư của trưởng làng"}));
    ASSERT_EQ(t.stepGoals.size(), 3u);
    EXPECT_EQ(t.stepGoals[1], "Tìm lá thư cũ");
    EXPECT_EQ(t.stepCounts, (std::vector<int16_t>{1, 1, 1}));
    EXPECT_EQ(t.stepTexts[0], "#Cháu hãy giúp ta nhé!#");
    EXPECT_EQ(npc->extraFxBIndex, -1);  // a new task clears the NPCs' marks
    ASSERT_EQ(me->messages.size(), 1);
    // A reference to the stored goal, so the check after the later update reads the same object.
    const TaskGoal& g = *me->messages.get(0);
    EXPECT_EQ(g.goalId, 1);
    EXPECT_EQ(g.count, 4);  // the update came after it
    EXPECT_EQ(g.target, 10);
    EXPECT_EQ(g.title, "Hạ sói rừng");
    EXPECT_EQ(g.mobTemplateId, 5);
    ASSERT_EQ(me->missions.size(), 2u);
    EXPECT_EQ(me->missions[0]->title, "1. Hạ 50 quái vật");
    EXPECT_EQ(me->missions[1]->title, "2. Đăng nhập 3 ngày");
    EXPECT_EQ(me->missions[0]->rewardRubies, 20);
    EXPECT_TRUE(me->missions[0]->canClaim());
    EXPECT_FALSE(me->missions[1]->canClaim());
    // A goal update of an unknown id changes nothing; a mission list of count 0 keeps the rows.
    Body update;
    update.i8(2).i8(9).i16(8);
    dispatch(Cmd::TASK, update);
    EXPECT_EQ(g.count, 4);
    // A copy of the list of pointers: comparing with it later shows that the very same rows are
    // still there, in the same order.
    const auto rows = me->missions;
    Body none;
    none.i8(3).i8(0);
    dispatch(Cmd::TASK, none);
    EXPECT_EQ(me->missions, rows);
    // A mission list that claims more rows than it holds fails and keeps them too.
    Body tooMany;
    // It announces 100 rows but holds a single short text, so the reader runs out of data in the
    // first row.
    tooMany.i8(3).i8(100).utf("a");
    dispatch(Cmd::TASK, tooMany);
    EXPECT_EQ(me->missions, rows);
    // Only the oversized list is an error; the unknown goal id and the count of 0 are accepted
    // quietly.
    EXPECT_EQ(errors().size(), 1u);
}

// The flags are set on the characters before the message, which then has to hand each one the icon
// of its flag.
TEST_F(RecordHandlersTest, FlagImagesReplaceTheListAndReachTheCharactersOfThatFlag) {
    // With no list yet, any flag counts as having an image; once a list is there, only the flags
    // in it do.
    EXPECT_TRUE(Char::hasFlagImage(3));  // an empty list
    const auto me = Char::me();
    me->pkFlag = 3;
    auto other = std::make_shared<Char>();
    other->pkFlag = 8;
    auto plain = std::make_shared<Char>();
    GameScr::players.add(other);
    GameScr::players.add(plain);
    Body b;
    // After the leading 2 comes a count of two, then pairs of flag and icon: 3 with 2001 and 8
    // with 2008.
    b.i8(2).i8(2).i8(3).i16(2001).i8(8).i16(2008);
    dispatch(Cmd::FLAG, b);
    ASSERT_EQ(GameScr::flagIcons.size(), 2u);
    EXPECT_EQ(GameScr::flagIcons[1]->cflag, 8);
    EXPECT_EQ(GameScr::flagIcons[1]->IDimageFlag, 2008);
    // The test adds only the other two characters to the players, yet the own character must get
    // its icon too.
    EXPECT_EQ(me->pkFlagIcon, 2001);
    EXPECT_EQ(other->pkFlagIcon, 2008);
    EXPECT_EQ(plain->pkFlagIcon, 0);
    EXPECT_TRUE(Char::hasFlagImage(8));
    EXPECT_FALSE(Char::hasFlagImage(4));
    Body again;
    again.i8(2).i8(1).i8(4).i16(2004);
    dispatch(Cmd::FLAG, again);
    EXPECT_EQ(GameScr::flagIcons.size(), 1u);
    // The second list replaces the first instead of adding to it, so flag 3 is gone.
    EXPECT_FALSE(Char::hasFlagImage(3));
}

// The own record comes first because the update addresses an item by its worn slot.
TEST_F(RecordHandlersTest, TheOptionUpdateGivesAWornItemItsUpgradeOptions) {
    readBothSets();
    dispatch(Cmd::OWN_INFO, RecordsPart::ownInfo(101));
    const auto me = Char::me();
    Body b;
    // Slot 0, value 77 and kind 3, followed by three pairs of option id and parameter: 110 with 5,
    // 5000 with 1, and 111 with 0xFFFF.
    b.i8(0).i32(77).i8(3).i32(110).i16(5).i32(5000).i16(1).i32(111).i16(0xFFFF);
    dispatch(Cmd::WORN_ITEM_OPTIONS, b);
    ASSERT_TRUE(errors().empty()) << errors().front();
    const Item& shirt = *me->worn[0];
    EXPECT_EQ(shirt.extraValue, 77);
    EXPECT_EQ(shirt.extraKind, 3);
    ASSERT_TRUE(shirt.upgradeOptions);
    ASSERT_EQ(shirt.upgradeOptions->size(), 2);  // option 5000 is unknown
    // Skipping 5000 leaves no gap, so index 1 is option 111. Its parameter is read as unsigned:
    // 65535, not -1.
    EXPECT_EQ(shirt.upgradeOptions->get(1).param, 65535);
    EXPECT_EQ(shirt.upgradeOptions->get(1).optionTemplate->type, 3);
    // An index outside the worn items, or a short pair, fails the message and changes nothing.
    Body outside;
    // Six worn slots mean indexes 0 to 5, so 6 is the first one outside.
    outside.i8(6).i32(1).i8(1);
    dispatch(Cmd::WORN_ITEM_OPTIONS, outside);
    Body empty;
    // Slot 4 is within range but holds no item, and that fails the message as well.
    empty.i8(4).i32(1).i8(1);
    dispatch(Cmd::WORN_ITEM_OPTIONS, empty);
    Body shortPair;
    // The slot is valid but the data ends after the option id. Value 1 must not replace 77, so
    // nothing may be stored before the pairs are read in full.
    shortPair.i8(0).i32(1).i8(1).i32(110);
    dispatch(Cmd::WORN_ITEM_OPTIONS, shortPair);
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(shirt.extraValue, 77);
    EXPECT_EQ(shirt.upgradeOptions->size(), 2);
}

}  // namespace
