// The classic panel's painters on recorded calls: the grades and fonts of the item rows, the paged
// chest and bag with their page strips (empty lists included), the figure bag's layout, the border
// sparkle, the potential tab's mastery and costs, the quest steps, the clan rows, the text lists,
// the zone rows, the message rows, the headers, the wrapped text, the titles and the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PaintFixture.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/UiPainter.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "media/Image.h"
#include "media/TextFlagRecord.h"
#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Utf8.h"
#include "media/ClanIconTemplate.h"
#include "media/ImageLoader.h"
#include "start/LoginScr.h"
#include "world/BodyPart.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/MemberInfo.h"
#include "world/MissionEntry.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/RankEntry.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

using paneltest::items;
using paneltest::Label;
using paneltest::PanelPaint;

namespace {

// Makes an option from an id, a value and a name whose # stands for the value: option(0, 50) reads
// "Tấn công +50". The id decides the meaning; here 72 carries the upgrade level and 41 the rarity.
ItemOption option(int32_t id, int32_t param, const std::string& name = "Tấn công +#") {
    ItemOption o;
    o.param = param;
    o.optionTemplate = std::make_shared<ItemOptionTemplate>(id, name, 0);
    return o;
}

// A skill template of one class with its levels; the skill of a level is returned by learn().
std::shared_ptr<SkillTemplate> skillTemplate(int8_t id, int32_t maxLevel, int32_t kind) {
    // Builds maxLevel levels that point back to their template, with level l at index l - 1. Level
    // l requires 1000 * l power, so the first level of any template made here costs 1000, a figure
    // the potential tab's test relies on.
    auto t = std::make_shared<SkillTemplate>();
    t->type = id;
    t->name = "Kỹ năng " + std::to_string(id);
    t->maxLevel = maxLevel;
    t->useKind = kind;
    for (int32_t l = 1; l <= maxLevel; ++l) {
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->level = l;
        s->powerRequired = 1000LL * l;
        t->levels.push_back(s);
    }
    return t;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

TEST_F(PanelPaint, UpgradeLevelsGiveGradesAndGradesColoursOutsideTheTablesNone) {
    // The grades do not rise with the level: 9 gives 4 but 10 gives 1. Below 9 there is no grade,
    // and 14 and above stay at 6, so a level of 99 does not run past the table.
    const std::pair<int32_t, int32_t> grades[] = {{-5, 0}, {0, 0}, {8, 0}, {9, 4}, {10, 1}, {11, 5},
                                                  {12, 3}, {13, 2}, {14, 6}, {99, 6}};
    for (const auto& [level, grade] : grades) EXPECT_EQ(TabPanel::upgradeGrade(level), grade) << level;
    // Grades 1 to 6 have a colour and the rest give -1, which a painter has to take as "no colour"
    // and not as a value to fill with.
    const std::pair<int32_t, int32_t> colours[] = {{1, 0x2A8600}, {2, 0x6C0099}, {3, 0xBF4E02}, {4, 0x135D9A},
                                                   {5, 0xCAA200}, {6, 0xB10000}, {0, -1},       {7, -1},
                                                   {-1, -1}};
    for (const auto& [grade, colour] : colours) EXPECT_EQ(TabPanel::gradeColor(grade), colour) << grade;
    // The rarity codes of option 41 (1 to 4) and an unknown code.
    const std::pair<int32_t, const Ref<FontStyle>*> fonts[] = {{0, &FontStyle::brownMedium}, {2, &FontStyle::blueMedium},
                                                              {8, &FontStyle::orangeMedium}, {7, &FontStyle::redMedium},
                                                              {42, &FontStyle::darkGreenSmall}, {-1, &FontStyle::darkGreenSmall}};
    // The table holds the addresses of the shared font references, and each is read here, so the
    // comparison is by identity: the very same font object must come back. Unknown codes, 42 as
    // well as -1, fall back to the small dark green font.
    for (const auto& [code, font] : fonts) EXPECT_EQ(TabPanel::rarityFont(code), font->get()) << code;
}

// The path round a 34 by 23 box is 2 * (34 + 23) = 114 long, so three sparkles lie 114 / 3 = 38
// apart. The tick gives the place of the first one, and a place is turned into a side and a
// distance along it.
TEST_F(PanelPaint, ThreeSparklesOnASlotAre38ApartAndFiveDrawTwoSquaresEach) {
    GameCanvas::gameTick = 10;
    paintWith([](DrawContext& g) { TabPanel::paintBorderSparkle(g, 100, 50, 34, 23, 3, 4); });
    auto heads = fillsOf(TabPanel::kBorderRamps[4][0]);
    ASSERT_EQ(heads.size(), 3u);
    // Positions 10, 48 and 86 of the 114 round the border: top, right edge, bottom.
    EXPECT_EQ(heads[0], (maptest::Fill{TabPanel::kBorderRamps[4][0], 110, 50, 2, 2}));
    // Place 48 is past the 34 of the top side, so it lies 48 - 34 = 14 down the right side, at
    // (132, 64). Place 86 is past 34 + 23 = 57, so it lies 29 back along the bottom, at (103, 71).
    EXPECT_EQ(heads[1], (maptest::Fill{TabPanel::kBorderRamps[4][0], 100 + 34 - 2, 50 + 48 - 34, 2, 2}));
    EXPECT_EQ(heads[2], (maptest::Fill{TabPanel::kBorderRamps[4][0], 100 + 34 - 2 - (86 - 57), 50 + 23 - 2, 2, 2}));
    EXPECT_EQ(TabPanel::sparkleTrail, 3);
    EXPECT_EQ(fillsOf(TabPanel::kBorderRamps[4][2]).size(), 3u);
    ++GameCanvas::gameTick;
    paintWith([](DrawContext& g) { TabPanel::paintBorderSparkle(g, 100, 50, 34, 23, 3, 4); });
    EXPECT_EQ(fillsOf(TabPanel::kBorderRamps[4][0])[0].x, 111) << "one position a tick";

    paintWith([](DrawContext& g) { TabPanel::paintBorderSparkle(g, 0, 0, 34, 23, 5, 1); });
    // Five sparkles get a trail of two squares, so shades 0 and 1 are used and shade 2 must not
    // appear.
    EXPECT_EQ(TabPanel::sparkleTrail, 2);
    EXPECT_EQ(fillsOf(TabPanel::kBorderRamps[1][0]).size(), 5u);
    EXPECT_EQ(fillsOf(TabPanel::kBorderRamps[1][2]).size(), 0u);
    // Grades just outside the shade table must draw nothing, since the grade is used as an index
    // into it.
    for (const int32_t grade : {-1, 7}) {
        paintWith([grade](DrawContext& g) { TabPanel::paintBorderSparkle(g, 0, 0, 34, 23, 3, grade); });
        EXPECT_TRUE(fills().empty()) << "grade " << grade << " is outside the shades";
    }
}

// ---------------------------------------------------------------- chest and bag

TEST_F(PanelPaint, TheChestShowsItsPageAndClampsAPageLeftFromALargerChest) {
    // The chest's painter works out its page count, rows and page by itself while painting, so a
    // page kept from a larger chest is corrected there. 45 slots make three pages, the last with
    // five items and the strip row; 40 slots make exactly two.
    auto& p = panel();
    p.panelType = TabPanel::CHEST;
    p.setType(0);
    const struct {
        int slots, page, pages, rows, itemRows, pageShown;
    } cases[] = {{45, 2, 3, 6, 5, 2}, {45, 0, 3, 21, 20, 0}, {45, 7, 3, 6, 5, 2}, {40, 1, 2, 21, 20, 1},
                 {0, 3, 0, 21, 0, 0}};
    for (const auto& c : cases) {
        Char::me()->box = items(c.slots);
        p.slotPage = c.page;
        // A value no paint would produce. With no pages it must still be -1 afterwards, which
        // shows that the width was not divided by a page count of zero; with three pages it
        // becomes 236 / 3 = 78.
        p.pageButtonWidth = -1;
        p.scrollY = 0;
        // High enough for all 21 rows of 24, 504 pixels, so that clipping does not lower the
        // number of labels counted.
        p.listH = 1000;
        paintWith([&p](DrawContext& g) { p.paintChest(g); });
        EXPECT_EQ(p.slotPage, c.pageShown) << c.slots << " slots, page " << c.page;
        EXPECT_EQ(int(p.slotPageCount), c.pages);
        EXPECT_EQ(p.rowCount, c.rows);
        EXPECT_EQ(int(labelsStarting("[").size()), c.itemRows) << c.slots << " slots";
        // One strip button per page, and none (with nothing divided) without a page.
        EXPECT_EQ(int(fillsOf(0xF9FF4A).size() + fillsOf(0xEFECE7).size()), c.pages);
        EXPECT_EQ(p.pageButtonWidth, c.pages ? 236 / c.pages : -1);
    }
    // The first row of page 2 is slot 40.
    Char::me()->box = items(45);
    p.slotPage = 2;
    paintWith([&p](DrawContext& g) { p.paintChest(g); });
    // Page 2 starts at slot 2 * 20 = 40, and the row shows the slot's number in the whole chest,
    // not on the page.
    EXPECT_TRUE(drew("[40] Đồ 40"));
}

TEST_F(PanelPaint, AnItemRowColoursItsIconBoxByGradeAndItsOptionLineByTheComparison) {
    // Three items cover the cases: one of upgrade 13 and rarity 2, one of upgrade 8 that compares
    // as worse, and one that compares as worse but is of type 5.
    auto& p = panel();
    p.panelType = TabPanel::CHEST;
    p.setType(0);
    auto box = items(3);
    box[0]->options = {option(72, 13, "Cấp #"), option(41, 2, "Màu #")};
    box[1]->options = {option(0, 50), option(72, 8, "Cấp #")};
    box[1]->compareState = -1;
    box[2]->options = {option(0, 7)};
    box[2]->compareState = -1;
    box[2]->template_->type = 5;
    Char::me()->box = box;
    // Nothing is selected, so the box colours counted below come from the grade alone.
    p.selectedRow = -1;
    paintWith([&p](DrawContext& g) { p.paintChest(g); });
    ASSERT_EQ(fillsOf(0x6C0099).size(), 1u) << "+13 is purple";
    // The first item stands one row of 24 below the list's top, as the page strip takes row 0.
    // Upgrade 13 is grade 2, whose colour is 0x6C0099.
    EXPECT_EQ(fillsOf(0x6C0099)[0], (maptest::Fill{0x6C0099, 2, 80 + 24, 34, 23}));
    EXPECT_EQ(fillsOf(0x987B55).size(), 2u) << "+8 keeps the plain box";
    const auto rows = labelsStarting("[");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "[0] Đồ 0 [+Cấp 13]") << "the chest writes the option's text in the suffix";
    EXPECT_EQ(rows[0].colour, style(2)) << "rarity 2";
    EXPECT_EQ(rows[1].colour, style(12));
    const auto options = labelsStarting("Tấn công");
    // The first item has no attack option, so two lines are found: index 0 belongs to the second
    // item and index 1 to the third.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].text, "Tấn công +50,Cấp 8") << "every further option but the stars";
    EXPECT_EQ(options[0].colour, style(15)) << "worse than what is worn";
    EXPECT_EQ(options[1].colour, style(16)) << "type 5 is never worse";
}

TEST_F(PanelPaint, TheBagListPagesItsEntriesAndAnEmptyBagDrawsNoStrip) {
    auto& p = panel();
    p.openMain();
    // The tab is switched directly, without sizing the list again; the painter must set rows and
    // pages itself.
    p.currentTab = 1;
    const auto me = Char::me();
    // The page is cut from worn and bag items together: 5 + 20 = 25 entries leave 5 for page 1, so
    // 5 + 1 = 6 rows. The empty bag takes page 4 back to 0 and still counts 21 rows, though it has
    // no page to mark with a bar.
    const struct {
        int worn, bag, page, pages, rows, pageShown;
    } cases[] = {{5, 20, 1, 2, 6, 1}, {5, 20, 0, 2, 21, 0}, {0, 40, 1, 2, 21, 1}, {0, 25, 9, 2, 6, 1}, {0, 0, 4, 0, 21, 0}};
    for (const auto& c : cases) {
        me->worn = items(c.worn);
        me->bag = items(c.bag);
        p.slotPage = c.page;
        p.listH = 1000;
        paintWith([&p](DrawContext& g) { p.paintBag(g); });
        EXPECT_EQ(p.slotPage, c.pageShown) << c.worn << "+" << c.bag << " page " << c.page;
        EXPECT_EQ(int(p.slotPageCount), c.pages);
        EXPECT_EQ(p.rowCount, c.rows);
        EXPECT_EQ(int(fillsOf(0xCE5E0C).size()), c.pages ? 1 : 0) << "the bar under the current page";
    }
    // The first row of page 0 is the first worn slot; the 21st entry is row 1 of page 1.
    me->worn = items(5);
    me->bag = items(25);
    p.slotPage = 0;
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    EXPECT_EQ(labelsStarting("[")[0].text, "[0] Đồ 0");
    EXPECT_EQ(fillsOf(0xE7DFD2).size(), 5u) << "five worn rows";
    p.slotPage = 1;
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    // Page 1 starts at entry 20, counted from 0. Five of the entries before it are worn items, so
    // the bag index is 20 - 5 = 15. Any code that turns a row into an item has to take off the
    // worn count in the same way.
    EXPECT_EQ(labelsStarting("[")[0].text, "[15] Đồ 15") << "bag item 15 is entry 21";
}

TEST_F(PanelPaint, TheBagListDrawsOnlyItsVisibleRows) {
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    Char::me()->bag = items(20);
    // A short, scrolled list: row r has its top at 80 + 24 * r - 240. Row 9 stands at 56, just
    // above the list, and is drawn because its lower edge touches the top.
    p.listH = 100;
    p.scrollY = 240;
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    // Rows whose top lies from 80 - 24 to 180 once scrolled by 240: rows 9 to 14.
    const auto rows = labelsStarting("[");
    ASSERT_EQ(rows.size(), 6u);
    // Row 0 is the page strip, so row 9 shows item 8.
    EXPECT_EQ(rows.front().text, "[8] Đồ 8");
}

TEST_F(PanelPaint, TheFigureBagPlacesTheWornSlotsAroundTheFigureAndTheBagBelowIt) {
    ModSettings::gridInventory = true;
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    ASSERT_TRUE(p.isFigureBag());
    // The tab was switched after openMain, so the row height of the grid, 25, is set by hand.
    p.rowHeight = 25;
    p.listH = 2000;
    const auto me = Char::me();
    // Fifteen worn slots have fixed places and the bag starts ten pixels below them. With 21 worn,
    // the six others fill two rows of five in between: 8 + 2 + 4 = 14 rows, and the bag moves down
    // by 50.
    const struct {
        int worn, bag, rows, bagTop;
    } cases[] = {{15, 20, 12, 80 + 25 * 6 + 10}, {21, 20, 14, 80 + 25 * 8 + 10}, {3, 21, 13, 80 + 25 * 6 + 10}};
    for (const auto& c : cases) {
        me->worn = items(c.worn);
        me->bag = items(c.bag);
        paintWith([&p](DrawContext& g) { p.paintBag(g); });
        EXPECT_EQ(p.rowCount, c.rows) << c.worn << " worn, " << c.bag << " in the bag";
        // Starts above any real coordinate, so the minimum is the highest slot that passes the
        // filter. The filter keeps 34-wide boxes inside the five columns, 35 apart from x 33, that
        // lie below the fixed slots.
        int32_t top = 1 << 30;
        for (const auto& f : fillsOf(0x5C482D))
            if (f.w == 34 && f.x >= 2 + 31 && f.x < 2 + 31 + 35 * 5 && f.y > 80 + 25 * 5) top = std::min(top, f.y);
        // Beyond fifteen worn items the first slot met is an extra worn one at 230, without the
        // gap of ten; otherwise it is the first bag slot at 240.
        EXPECT_EQ(top, c.worn > 15 ? 80 + 25 * 6 : c.bagTop) << "the first slot below the figure";
    }
    // The middle slots of a 236-wide list.
    me->worn = items(15);
    me->bag = {};
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    // The width tells the slots apart: the middle ones are 30 wide and the others 34.
    std::vector<int> middle;
    for (const auto& f : fillsOf(0x5C482D))
        if (f.w == 30) middle.push_back(f.x);
    EXPECT_EQ(middle, (std::vector<int>{2 + 42, 2 + 103, 2 + 164}));
    // The figure is drawn at 85 % about its pivot, and not once scrolled out of the list.
    bool scaled = false;
    for (const auto& c : rec.rec().calls()) {
        // Other calls are drawn unscaled; those with a factor of 0.85 belong to the figure.
        if (std::abs(c.matrix.a - 0.85f) > 1e-4f) continue;
        scaled = true;
        // Scaling about a point leaves that point where it is, so the pivot (135, 199) must map to
        // itself. A wrong pivot would give a figure of the right size in the wrong place.
        const host::Vec2 pivot = c.matrix.apply({2 + 78 + 55, 80 + 60 + 59});
        EXPECT_NEAR(pivot.x, 135, 1e-3);
        EXPECT_NEAR(pivot.y, 199, 1e-3);
    }
    EXPECT_TRUE(scaled);
    me->bag = items(60);
    p.listH = 100;
    // Scrolling by 200 takes the pivot from 199 to -1, above the list's top at 80. No call may
    // then carry the figure's scale.
    p.scrollY = 200;
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    for (const auto& c : rec.rec().calls()) EXPECT_FLOAT_EQ(c.matrix.a, 1.f);
}

// The places on the figure are fixed at fifteen, but selections count the worn array's real
// length. With three worn items, selections 0 to 2 are worn and 3 and 4 are the bag's two slots.
TEST_F(PanelPaint, AWornArrayShorterThanFifteenLeavesTheOtherFixedSlotsEmptyAndUnselected) {
    ModSettings::gridInventory = true;
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    p.rowHeight = 25;
    p.listH = 2000;
    Char::me()->worn = items(3);
    Char::me()->bag = items(2);
    // Selection 4 is the second bag slot (3 worn slots come first), never fixed slot 4.
    p.selectedRow = 4;
    paintWith([&p](DrawContext& g) { p.paintBag(g); });
    ASSERT_EQ(fillsOf(0xF9FF4A).size(), 1u);
    // The second bag slot starts at (33 + 35, 240), and the highlight stands out by one pixel on
    // each side, which makes it 36 by 26. Counting by the fifteen places instead would light up
    // one on the figure.
    EXPECT_EQ(fillsOf(0xF9FF4A)[0], (maptest::Fill{0xF9FF4A, 33 + 35 - 1, 80 + 25 * 6 + 10 - 1, 36, 26}));
    EXPECT_EQ(fillsOf(0x5C482D).size(), 15u + 2) << "fifteen fixed slots, twelve of them empty, and the bag";
}

// ---------------------------------------------------------------- potential tab

TEST_F(PanelPaint, ThePotentialTabShowsMasteryCostsAndTheLastCriticalCost) {
    // The five skills cover a partly mastered one, a fully mastered one, one at its highest level
    // and two not learned yet, one of which has the id 25 with its own teacher.
    auto& p = panel();
    p.openMain();
    p.currentTab = 2;
    p.rowHeight = 30;
    p.listH = 2000;
    auto cls = std::make_shared<SkillClass>();
    cls->templates = {skillTemplate(1, 5, 4), skillTemplate(2, 5, 4), skillTemplate(3, 3, 1), skillTemplate(4, 9, 1),
                      skillTemplate(25, 4, 1)};
    const auto me = Char::me();
    me->charClass = cls;
    // Far past the end of the cost table, so the last price must be shown instead of a read beyond
    // it.
    me->baseCritical = 20;
    me->criticalStep = 1;
    me->skills.clear();
    // Takes a template index and a level counted from 1. Mastery is in tenths of a percent, so 455
    // shows as 45.5%. The value is written into the template's own level object, which the
    // character's list then shares.
    const auto learn = [&](int t, int level, int16_t mastery) {
        auto s = cls->templates[size_t(t)]->levels[size_t(level - 1)];
        s->upgradePercent = mastery;
        me->skills.add(s);
    };
    learn(0, 2, 455);
    learn(1, 3, 1000);
    learn(2, 3, 0);
    paintWith([&p](DrawContext& g) { p.paintPotential(g); });
    EXPECT_TRUE(drew("(45.5%)"));
    EXPECT_TRUE(drew("(MAX)"));
    const auto bars = fillsOf(0xB6FD36);
    ASSERT_EQ(bars.size(), 2u);
    // The bar is 50 wide: 50 * 455 / 1000 = 22.75, cut to 22, and full mastery fills all 50.
    EXPECT_EQ(bars[0].w, 22);
    EXPECT_EQ(bars[1].w, 50);
    EXPECT_EQ(fillsOf(0x6D646E).size(), 2u) << "no bar at the highest level";
    EXPECT_TRUE(drew("Đã đạt cấp tối đa"));
    // Both unlearned skills start at level 1, which requires 1000 by the helper above, so one text
    // serves for both checks.
    const std::string cost = GameUtil::compactAmountText(1000);
    EXPECT_TRUE(drew("Đủ " + cost + " tiềm năng đến Sư phụ để học"));
    EXPECT_TRUE(drew("Đủ " + cost + " tiềm năng đến Ostrel học")) << "templates 24 to 26";
    EXPECT_EQ(labelsStarting(GameUtil::compactAmountText(170'000'000'000LL) + " tiềm năng: tăng 1").size(), 1u)
        << "a critical of 20 costs the last level's";
    EXPECT_TRUE(drew("Chí mạng gốc: 20%"));
}

TEST_F(PanelPaint, APetWithoutSkillSlotsShowsOnlyItsFiveStatRows) {
    // With the skill list empty there must be no skill row and no read of a first skill; the five
    // stat rows draw two labels each, which makes ten.
    auto& p = panel();
    p.openPet();
    p.rowHeight = 30;
    p.listH = 2000;
    Char::pet()->skills.clear();
    paintWith([&p](DrawContext& g) { p.paintPetInfo(g, false); });
    EXPECT_EQ(labelsStarting("Cấp").size(), 0u);
    EXPECT_EQ(labels().size(), 10u) << "two lines for each of the five stats";
}

// ---------------------------------------------------------------- quest tab

TEST_F(PanelPaint, TheQuestTabCountsStepsAndShakesTheFirstUnfinishedOne) {
    // The task stands at step 1, so step 0 is done. Step 1 shows its progress against 5, and the
    // step after it stays hidden as "..." until the progress reaches 5.
    auto& p = panel();
    p.openMain();
    const auto me = Char::me();
    const struct {
        int16_t progress;
        int32_t tick;
        std::vector<std::pair<std::string, int32_t>> steps;
        int shaken;
    } cases[] = {
        {2, 11, {{"- a", 18}, {"- b (2/5)", 16}, {"- ...", 14}}, 1},
        {2, 3, {{"- a", 18}, {"- b (2/5)", 16}, {"- ...", 14}}, -1},
        {5, 11, {{"- a", 18}, {"- b (5/5)", 10}, {"- c", 16}}, 2},
    };
    // The counts -1 and 1 show no fraction, as "- a" and "- c" have none. In the last case 5 of 5
    // finishes step 1, so step 2 shows its text and becomes the one that shakes.
    for (const auto& c : cases) {
        me->task = std::make_shared<TaskRecord>(int16_t(14), 1, "Tên", "Mô tả", std::vector<std::string>{"a", "b", "c"},
                                                std::vector<int16_t>{-1, 5, 1}, c.progress, std::vector<std::string>{"", "", ""});
        GameCanvas::gameTick = c.tick;
        paintWith([&p](DrawContext& g) { p.paintQuest(g); });
        const auto steps = labelsStarting("- ");
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].text, c.steps[i].first);
            EXPECT_EQ(steps[i].colour, style(c.steps[i].second)) << steps[i].text;
            // The shake moves the text by (tick % 4) / 2, so tick 11 gives 3 / 2 = 1 and x 13.
            // Tick 3 would give 1 too, but the text must stand still there: the shake runs for
            // part of the time.
            EXPECT_EQ(steps[i].x, 12 + (int(i) == c.shaken ? (c.tick % 4) / 2 : 0)) << steps[i].text;
        }
    }
    // The line count, which the quest list scrolls by, takes in the title, the three steps and the
    // wrapped description.
    EXPECT_EQ(p.questLineCount, 1 + 3 + int(me->task->textLines.size()));
    ASSERT_TRUE(p.questScroll) << "made on the first paint";
}

TEST_F(PanelPaint, TheQuestMapButtonStandsAboveTheListBottomByTheScreenHeight) {
    // The caption's place above the list bottom, by the screen height.
    std::vector<int> above;
    // The distance from the bottom changes between heights 300 and 301. Just the difference of 5
    // is compared, so the offset of the caption inside its button does not matter.
    for (const int height : {300, 301}) {
        gametest::setCanvas(480, height);
        auto& p = panel();
        p.openMain();
        paintWith([&p](DrawContext& g) { p.paintQuest(g); });
        const auto button = labelsStarting("Bản đồ");
        ASSERT_EQ(button.size(), 1u);
        above.push_back(p.listY + p.listH - button[0].y);
    }
    EXPECT_EQ(above[1] - above[0], 20 - 15);
}

TEST_F(PanelPaint, SideGoalsNameTheirMonsterAndCount) {
    auto& p = panel();
    p.openMain();
    // Mode 1 lists the side goals in place of the main task. They are found in the character's
    // messages, and the monster's name is looked up by its template id.
    p.questMode = 1;
    auto wolf = std::make_shared<MobTemplate>();
    wolf->name = "Sói";
    // The goal names template 1, so index 0 is filled with null to put the wolf at the right
    // place.
    Mob::templates = {nullptr, wolf};
    auto goal = std::make_shared<TaskGoal>();
    goal->title = "Săn sói";
    goal->count = 3;
    goal->target = 10;
    goal->mobTemplateId = 1;
    Char::me()->messages.add(goal);
    paintWith([&p](DrawContext& g) { p.paintQuest(g); });
    EXPECT_TRUE(drew("Tiêu diệt Sói (3/10)"));
    EXPECT_EQ(p.questLineCount, 3);
    // The templates are static and would outlast this test, so they are emptied again.
    Mob::templates.clear();
}

// ---------------------------------------------------------------- clan tab

TEST_F(PanelPaint, TheClanListCutsLongNamesAndMessagesPlaceTheirButtons) {
    auto& p = panel();
    // Quest number 14 is past 12, so the clan tab exists and index 3 below is valid.
    TabPanel::setMainTabs(14);
    p.openMain();
    p.currentTab = 3;
    p.showClanList = true;
    // Both slide values are equal, so the panel is at rest and the labels stand at their final
    // places.
    p.slideOffset = p.slideTarget = 0;
    auto clan = std::make_shared<ClanRecord>();
    clan->name = "Bang Hội Mây Bạc Trời Xa";  // 24 characters
    ASSERT_EQ(utf8::length(clan->name), 24);
    clan->iconId = 4;
    p.clanList = std::vector<std::shared_ptr<ClanRecord>>{clan};
    // The two rows above the list and one clan, set by hand because the tab was not sized.
    p.rowCount = 3;
    p.listH = 500;
    paintWith([&p](DrawContext& g) { p.paintClan(g); });
    // The cut is at 23 characters, not bytes. The name has letters of several bytes, so cutting by
    // bytes could split one and would also come too early.
    EXPECT_TRUE(drew(utf8::prefix(clan->name, 23) + "..."));
    EXPECT_TRUE(ClanIconTemplate::contains(4)) << "a missing icon is asked for once";

    p.showClanList = false;
    p.showPartyList = true;
    auto msg = std::make_shared<ClanMessage>();
    msg->commands = std::vector<std::string>{"Cho", "Hủy"};
    ClanMessage::messages.clear();
    ClanMessage::messages.add(msg);
    // The button's picture is made here as the test has no loaded graphics. The two captions are
    // centred 40 apart, at 174 and 214 from the list's left edge.
    GameScr::imgButtonL2 = Image::createImage(34, 18);
    paintWith([&p](DrawContext& g) { p.paintClan(g); });
    std::vector<int> centres;
    for (const auto& l : labels())
        if (l.text == "Cho" || l.text == "Hủy") centres.push_back(l.x);
    EXPECT_EQ(centres, (std::vector<int>{2 + 174, 2 + 214}));
    EXPECT_EQ(p.rowCount, 3);
    ClanMessage::messages.clear();
}

// An avatar id of -1 makes the row fall back to the head part: entry 64 of the part table, whose
// first picture is number 5, moved by 3 to the right and 2 up.
TEST_F(PanelPaint, AMemberWithoutAvatarShowsItsHeadPartsFirstPictureAtItsOffsets) {
    auto& p = panel();
    TabPanel::setMainTabs(14);
    p.openMain();
    p.currentTab = 3;
    p.showMemberList = true;
    p.slideOffset = p.slideTarget = 0;
    auto head = std::make_shared<BodyPart>(0);
    head->images[0] = {5, 3, -2};
    GameScr::partTable.assign(70, nullptr);
    GameScr::partTable[64] = head;
    ImageLoader::bigImages.emplace();
    // Ten entries are announced, so picture 5 is within the known range and can be loaded.
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    auto m = std::make_shared<MemberInfo>();
    m->headId = 64;
    m->avatarId = -1;
    m->memberName = "Lam";
    p.ownMemberList.add(m);
    p.rowCount = 3;
    p.listH = 500;
    // The first paint loads the picture.
    paintWith([&p](DrawContext& g) { p.paintClan(g); });
    paintWith([&p](DrawContext& g) { p.paintClan(g); });
    bool placed = false;
    // The member is the third row, so its cell starts at 80 + 48 = 128, and the picture stands at
    // (5, 129). Other pictures may be painted as well; one at this place is enough.
    for (const auto& b : pictures()) placed = placed || (int(b.x) == 2 + 3 && int(b.y) == 80 + 48 - 2 + 3);
    EXPECT_TRUE(placed) << "at the cell plus the picture's offsets, 3 lower";
    EXPECT_EQ(labelsStarting("Lam")[0].colour, style(6)) << "a member's name";
    GameScr::partTable.clear();
}

// ---------------------------------------------------------------- text lists

TEST_F(PanelPaint, TheBossNoticeFunctionBlinksOnlyWhileANoticeIsUnread) {
    auto& p = panel();
    TabPanel::setMainTabs(3);
    p.openMain();
    // Made here so that the badge has a texture of its own, by which its draws are counted.
    TabPanel::imgNew = Image::createImage(16, 8);
    const auto badges = [&] { return blitsOf(maptest::textureOf(TabPanel::imgNew)).size(); };
    auto notice = std::make_shared<TextFlagRecord>(7001, "Boss", "Đã xuất hiện");
    notice->read = true;
    TabPanel::bossNotices.add(notice);
    // Tick 15 is in the lit half of the blinking, so a missing badge can only be due to the notice
    // having been read. Tick 5 below is in the dark half.
    GameCanvas::gameTick = 15;
    paintWith([&p](DrawContext& g) { p.paintFunctions(g); });
    EXPECT_EQ(badges(), 0u) << "every notice read";
    notice->read = false;
    paintWith([&p](DrawContext& g) { p.paintFunctions(g); });
    EXPECT_EQ(badges(), 1u);
    GameCanvas::gameTick = 5;
    paintWith([&p](DrawContext& g) { p.paintFunctions(g); });
    EXPECT_EQ(badges(), 0u) << "off half of the time";
}

TEST_F(PanelPaint, ZoneRowsShowTheirNumberLoadAndRankedPlayers) {
    // Four zones side by side: an ordinary one, one without id, one with ranked players and an
    // unknown state, and one with a third state. The arrays run in parallel, so they must have the
    // same length.
    auto& screen = GameScr::getInstance();
    screen.zoneIds = {0, -1, 2, 3};
    screen.zoneStates = {1, 0, 9, 2};
    screen.zonePlayers = {5, 0, 7, 9};
    screen.zoneMaxPlayers = {20, 20, 20, 20};
    screen.zoneTopNameA = {"", "", "Lam", ""};
    screen.zoneTopRankA = {0, 0, 3, 0};
    screen.zoneTopNameB = {"", "", "", ""};
    screen.zoneTopRankB = {0, 0, 8, 0};
    auto& p = panel();
    p.openZones();
    paintWith([&p](DrawContext& g) { p.paintZones(g); });
    EXPECT_EQ(labelsStarting("5/20")[0].x, 2 + 41);
    EXPECT_EQ(labelsStarting("0")[0].colour, style(14)) << "state 1";
    // Three zones show a number and a load, which is six labels, and the third zone adds two rank
    // lines.
    EXPECT_EQ(labels().size(), 3u * 2 + 2) << "the zone without id shows no text";
    EXPECT_TRUE(drew("Lam(Top 3)"));
    EXPECT_TRUE(drew("(Top 8)")) << "the second line without its name";
    EXPECT_EQ(fillsOf(0x00AA00).size(), 1u);
    EXPECT_EQ(fillsOf(0xE0F812).size(), 1u);
    // States 0, 1 and 2 give one fill of each colour. State 0 belongs to the zone without id, so
    // that row still shows its load colour.
    EXPECT_EQ(fillsOf(0xD80000).size(), 1u) << "state 9 has no colour";
}

TEST_F(PanelPaint, AchievementsDrawNothingWhenTheirCountDiffersFromTheRows) {
    auto& p = panel();
    // The opener sets two rows for two missions. Changing rowCount afterwards brings the two
    // numbers apart, and the painter must then draw no rows rather than read a third mission.
    Char::me()->missions = {std::make_shared<MissionEntry>(), std::make_shared<MissionEntry>()};
    Char::me()->missions[0]->completed = true;
    p.openAchievements();
    paintWith([&p](DrawContext& g) { p.paintAchievements(g); });
    EXPECT_TRUE(drew("Hoàn thành, thưởng 0 hồng ngọc"));
    p.rowCount = 3;
    paintWith([&p](DrawContext& g) { p.paintAchievements(g); });
    EXPECT_TRUE(labels().empty());
    // The empty text depends on the row count: it is shown although two missions are still in the
    // list.
    p.rowCount = 0;
    paintWith([&p](DrawContext& g) { p.paintAchievements(g); });
    EXPECT_TRUE(drew("Không có nhiệm vụ"));
}

TEST_F(PanelPaint, AMessageRowShowsItsThirdFieldOrTheWholeTextAndTheHeaderFollowsTheChatView) {
    auto& p = panel();
    const auto add = [&p](const std::string& text) {
        auto m = std::make_shared<InfoMessage>(text);
        m->speaker = std::make_shared<Char>();
        m->speaker->name = "Lam";
        p.addMessage(m);
    };
    // Fields are split at the bars, and the third, index 2, is the text to show. The second
    // message has no bar, so index 2 does not exist and the whole text is used.
    add("a|b|xin chào|d");
    add("chỉ một");
    p.openList8();
    TabPanel::viewChat = false;
    paintWith([&p](DrawContext& g) { p.paintMessages(g); });
    EXPECT_TRUE(drew("xin chào"));
    EXPECT_TRUE(drew("chỉ một")) << "fewer than three fields";
    EXPECT_TRUE(drew("Chọn để hiện chat thế giới"));
    TabPanel::viewChat = true;
    paintWith([&p](DrawContext& g) { p.paintMessages(g); });
    EXPECT_TRUE(drew("Chọn để ẩn chat thế giới"));
}

TEST_F(PanelPaint, FriendsOnlineAndOfflineAndAnEmptyListsText) {
    auto& p = panel();
    // One friend online and one offline with the same power text, so index 1 of the "10 triệu"
    // labels is the offline friend's line.
    for (const bool online : {true, false}) {
        auto m = std::make_shared<InfoMessage>("10 triệu");
        m->online = online;
        m->speaker = std::make_shared<Char>();
        m->speaker->name = online ? "Lam" : "Vân";
        p.friends.add(m);
    }
    p.openFriends();
    paintWith([&p](DrawContext& g) { p.paintFriends(g); });
    EXPECT_EQ(labelsStarting("Lam")[0].colour, style(7));
    EXPECT_EQ(labelsStarting("Vân")[0].colour, style(14));
    EXPECT_EQ(labelsStarting("10 triệu")[1].colour, style(14));
    p.friends.clear();
    // Opened again after the clear so that the row count follows the empty list; the one label
    // left is the text for it.
    p.openFriends();
    paintWith([&p](DrawContext& g) { p.paintFriends(g); });
    EXPECT_TRUE(drew("Không có bạn bè"));
    EXPECT_EQ(labels().size(), 1u);
}

TEST_F(PanelPaint, TheTopListDrawsOnlyItsVisibleRows) {
    auto& p = panel();
    for (int i = 0; i < 40; ++i) {
        auto e = std::make_shared<RankEntry>();
        e->rank = i + 1;
        e->name = "Cao thủ";
        p.list15.add(e);
    }
    p.openList15(0);
    // 240 / 24 = 10 rows are scrolled away, so the first row drawn is index 10, rank 11. With a
    // list 224 high the last is 464 / 24 = 19, which leaves ten rows.
    p.scrollY = 240;
    paintWith([&p](DrawContext& g) { p.paintTopList(g); });
    const auto ranks = labelsStarting("Hạng: ");
    ASSERT_FALSE(ranks.empty());
    EXPECT_EQ(ranks.front().text, "Hạng: 11");
    EXPECT_EQ(int(ranks.size()), (240 + p.listH) / 24 + 1 - 10);
}

// ---------------------------------------------------------------- headers

TEST_F(PanelPaint, TheCharacterHeaderSkipsStaminaAndLevelWithoutThem) {
    auto& p = panel();
    p.openMain();
    const auto me = Char::me();
    me->name = "Lam";
    me->levelNames = {"Tân binh"};
    // The first pair has neither stamina nor power and the second has both. The largest stamina,
    // not the current one, decides whether the line is drawn, since the current value is 50 in
    // both passes; the power line stays in both.
    for (const auto& [staminaMax, power] : {std::pair<int16_t, int64_t>{0, 0}, {100, 5}}) {
        me->staminaMax = staminaMax;
        me->stamina = 50;
        me->power = power;
        paintWith([&p](DrawContext& g) { p.paintOwnCharHeader(g); });
        EXPECT_EQ(!labelsStarting("Thể lực").empty(), staminaMax > 0);
        EXPECT_EQ(!labelsStarting("Tân binh").empty(), power > 0);
        EXPECT_FALSE(labelsStarting("Sức mạnh: ").empty());
    }
}

TEST_F(PanelPaint, TheMapHeaderNamesTheFloorsAndAnUnknownTaskMap) {
    auto& p = panel();
    p.openMain();
    TileMap::mapName = "Tháp";
    TileMap::zoneId = 3;
    TileMap::mapNames = {"Làng", "Đồi"};
    // Maps 135 to 138 are named with a floor, and the pairs test both ends and the map just
    // outside each. The floor is the zone id, 3 here.
    for (const auto& [mapId, floor] : {std::pair<int, bool>{134, false}, {135, true}, {138, true}, {139, false}}) {
        TileMap::mapId = mapId;
        paintWith([&p](DrawContext& g) { p.paintMapHeader(g); });
        EXPECT_EQ(drew("Tháp tầng3"), floor) << mapId;
        EXPECT_TRUE(drew("Bất kì")) << "no task";
    }
}

TEST_F(PanelPaint, TheAccountHeaderShowsAnEmptyUserAsUnregistered) {
    auto& p = panel();
    // No user name is set, so the header must show the text for an unregistered account after the
    // server's name.
    p.openMain();
    LoginScr::serverName = "Máy chủ 1";
    paintWith([&p](DrawContext& g) { p.paintAccountHeader(g); });
    EXPECT_TRUE(drew("Máy chủ Máy chủ 1: Chưa đăng ký"));
}

TEST_F(PanelPaint, TheShopHeaderDrawsNothingForARowOrTabPastItsList) {
    auto& p = panel();
    p.shopKind = 0;
    p.panelType = TabPanel::SHOP;
    // Three tabs are labelled but only one item list exists, so tab 1 has no list to read.
    p.typeTabs[TabPanel::SHOP] = {{"A", ""}, {"B", ""}, {"C", ""}};
    p.setType(0);
    Char::me()->shopTabs = {items(2)};
    const struct {
        int tab, row;
        bool drawn;
    } cases[] = {{0, 1, true}, {0, 2, false}, {1, 0, false}};
    // Row 1 is the last of two items and is drawn. Row 2 and tab 1 each lie one past the end, the
    // nearest indices that must be refused.
    for (const auto& c : cases) {
        p.currentTab = c.tab;
        p.selectedRow = c.row;
        paintWith([&p](DrawContext& g) { p.paintShopHeader(g); });
        EXPECT_EQ(!labels().empty(), c.drawn) << "tab " << c.tab << " row " << c.row;
    }
}

TEST_F(PanelPaint, AWrappedTextOfTwentyLinesDrawsFourteenAndCountsTheOthers) {
    auto& p = panel();
    p.openMain();
    std::string text;
    // Breaks go between the lines, not after the last one, so the text has exactly twenty lines.
    for (int i = 0; i < 20; ++i) text += (i ? "\n" : "") + std::string("dòng");
    p.paintedLines = 0;
    p.textY = 0;
    paintWith([&p, &text](DrawContext& g) { p.paintWrappedText(g, 14, text, 10, 100, FontStyle::LEFT); });
    EXPECT_EQ(labels().size(), 14u);
    // The counter and the height move on for lines that are not drawn too: 19 steps after the
    // first line, at 12 pixels each, give 228. A scroll limit built on them covers the whole text.
    EXPECT_EQ(p.paintedLines, 19);
    EXPECT_EQ(p.textY, 228);
}

// ---------------------------------------------------------------- titles and the dispatcher

TEST_F(PanelPaint, TheTradeShowsItsTabsOnTheFirstPanelAndOneTitleOnTheSecond) {
    // Wide enough for two panels, so the trade opens the second one.
    gametest::setCanvas(1024, 600);
    auto& p = panel();
    p.openTrade(std::make_shared<Char>());
    ASSERT_TRUE(GameCanvas::panel2);
    paintWith([&p](DrawContext& g) { p.paintTitle(g); });
    // A tab draws its two words as separate labels, while the title of the second panel joins them
    // in one.
    EXPECT_TRUE(drew("Item") && drew("cho"));
    EXPECT_FALSE(drew("Item nhận"));
    paintWith([](DrawContext& g) { GameCanvas::panel2->paintTitle(g); });
    EXPECT_TRUE(drew("Item nhận"));
    EXPECT_EQ(labels().size(), 1u);
    // A one-tab set whose label is empty: one box and no text.
    p.panelType = 5;
    // Type 5 has no tabs of its own, so this gives the single empty label; its box is still drawn
    // as the current tab.
    p.setType(0);
    paintWith([&p](DrawContext& g) { p.paintTitle(g); });
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(fillsOf(0xB7E8B0).size(), 1u) << "the current tab's face";
}

TEST_F(PanelPaint, TheCombineResultTakesTheFirstPanelAndTheSecondPaintsNothing) {
    gametest::setCanvas(1024, 600);
    auto& p = panel();
    p.openCombine();
    ASSERT_TRUE(GameCanvas::panel2);
    // A combineStep of 0 has to silence both panels, although the value is set on the first one
    // alone: the second must look at the first panel's step. At -1 it paints again.
    p.combineStep = 0;
    paintWith([&p](DrawContext& g) { p.paint(g); });
    EXPECT_TRUE(fills().empty());
    paintWith([](DrawContext& g) { GameCanvas::panel2->paint(g); });
    EXPECT_TRUE(fills().empty());
    p.combineStep = -1;
    paintWith([](DrawContext& g) { GameCanvas::panel2->paint(g); });
    EXPECT_FALSE(fills().empty());
    EXPECT_TRUE(drew("Trang bị"));
}

// A sweep over the dispatcher: each type and tab is painted with empty lists and then with lists
// that end in the middle of a page, such as 41 chest slots. Its worth lies in reads past an end,
// which show up as a crash.
TEST_F(PanelPaint, EveryTypeAndTabPaintsOverEmptyAndFilledListsWithoutReadingPastThem) {
    TabPanel::setMainTabs(14);
    GameCanvas::uiPainter = std::make_shared<UiPainter>();
    const auto me = Char::me();
    for (const bool filled : {false, true}) {
        me->bag = items(filled ? 23 : 0);
        me->worn = items(filled ? 7 : 0);
        me->box = items(filled ? 41 : 0);
        me->shopTabs = {items(filled ? 4 : 0)};
        me->missions = filled ? std::vector<std::shared_ptr<MissionEntry>>{std::make_shared<MissionEntry>()}
                              : std::vector<std::shared_ptr<MissionEntry>>{};
        TabPanel::infoLines = {"dòng"};
        for (int32_t type = 0; type < TabPanel::kTypes; ++type) {
            auto& p = panel();
            p.panelType = type;
            p.setType(0);
            // The number of tabs is taken from tabLabels after setType, so a type without tabs is
            // still painted once, with its empty label.
            for (int32_t tab = 0; tab < int32_t(p.tabLabels.size()); ++tab) {
                p.currentTab = tab;
                // Selections and rows left from another list.
                p.selectedRow = 40;
                // Row 40 and 45 rows do not fit most of these lists, so a painter that trusts them
                // without checking the list's real size would read beyond it.
                p.rowCount = 45;
                p.scrollY = 30;
                paintWith([&p](DrawContext& g) { p.paint(g); });
                EXPECT_FALSE(fills().empty()) << "type " << type << " tab " << tab;
            }
        }
    }
    // The painter is shared by all panels and is dropped so that later tests do not see it.
    GameCanvas::uiPainter.reset();
}

TEST_F(PanelPaint, APlanetMapMarksTheFifthMapForATaskOnAnotherPlanetAndPointsAtIt) {
    // Both pictures are made here so that the flare and the arrow can be told apart by their
    // textures.
    GroundItem::flareImage = Image::createImage(10, 10);
    Mob::hpImage = Image::createImage(9, 30);
    TileMap::planetId = 0;
    TileMap::mapId = 0;
    Char::me()->task = std::make_shared<TaskRecord>(int16_t(14), 0, "", "", std::vector<std::string>{"a"},
                                                    std::vector<int16_t>{1}, int16_t(0), std::vector<std::string>{""});
    // Map 999 is not one the planet lists, so the marker cannot stand on the task's own map and
    // goes to index 4 of the planet's table instead.
    GameScr::taskStepMapIds = {999};
    auto& p = panel();
    p.openMain();
    p.openMapPanel();
    GameCanvas::gameTick = 1;
    // With the view at 0 the marker's place on screen is simply the list's origin plus the table's
    // value.
    p.mapViewX = p.mapViewY = 0;
    paintWith([&p](DrawContext& g) { p.paintPlanetMap(g); });
    const auto flares = blitsOf(maptest::textureOf(GroundItem::flareImage));
    ASSERT_EQ(flares.size(), 1u) << "the fifth map of the planet";
    // The flare is drawn about its centre, so half its size is added to the corner before
    // comparing.
    EXPECT_EQ(int(flares[0].x + flares[0].w / 2), p.listX + TabPanel::planetMapX[0][4]);
    EXPECT_EQ(int(flares[0].y + flares[0].h / 2), p.listY + TabPanel::planetMapY[0][4]);
    EXPECT_TRUE(blitsOf(maptest::textureOf(Mob::hpImage)).empty()) << "the marker is in view";
    // The view moved right of the marker: the arrow at the left edge points at it.
    p.mapViewX = 200;
    paintWith([&p](DrawContext& g) { p.paintPlanetMap(g); });
    const auto arrows = blitsOf(maptest::textureOf(Mob::hpImage));
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(int(arrows[0].x), p.listX + 5);
    p.mapViewX = 0;
    // The view goes back to 0 so that the marker would be in sight; tick 4 is then the one reason
    // for the flare to be missing.
    GameCanvas::gameTick = 4;
    paintWith([&p](DrawContext& g) { p.paintPlanetMap(g); });
    EXPECT_TRUE(blitsOf(maptest::textureOf(GroundItem::flareImage)).empty()) << "one tick in four";
}

TEST_F(PanelPaint, AFlagWithoutOptionsShowsItsNameButNoIcon) {
    ImageLoader::bigImages.emplace();
    // Seventy entries are announced, which covers the icons 5 and 6 used by the two flags.
    ImageLoader::announceSmallImages(std::vector<int8_t>(70, 0));
    auto& p = panel();
    auto flags = items(2);
    flags[0]->template_->iconId = 5;
    flags[1]->template_->iconId = 6;
    flags[1]->options = {option(0, 3)};
    for (const auto& f : flags) p.list18.add(f);
    p.openList18();
    // Painted twice, because the first paint starts the loading of a picture and the second can
    // draw it. The checks read the last paint.
    for (int i = 0; i < 2; ++i) paintWith([&p](DrawContext& g) { p.paintFlagList(g); });
    EXPECT_TRUE(drew("Đồ 0"));
    EXPECT_TRUE(drew("Đồ 1"));
    EXPECT_EQ(pictures().size(), 1u) << "only the flag with options shows its icon";
}
