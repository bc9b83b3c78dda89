// The potential and disciple menus, the disciple's orders, the functions list and the text pages it
// opens, the page pick of a paged list, and the rows that open their command menus.
#include <gtest/gtest.h>

#include "PanelActionsFixture.h"
#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "dispatch/SkillClass.h"
#include "game/InfoMessage.h"
#include "media/TextFlagRecord.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "start/LoginScr.h"
#include "ui2/GameSettings.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

using paneltest::item;
using paneltest::PanelActions;
using paneltest::slots;
using Bytes = std::vector<int8_t>;

namespace {

// This and actionIds() read the command list in menu order without looking at whether the menu is
// showing; a test that cares checks that itself.
std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const auto& c : GameCanvas::menu->commands) out.push_back(c->caption);
    return out;
}

std::vector<int32_t> actionIds() {
    std::vector<int32_t> out;
    for (const auto& c : GameCanvas::menu->commands) out.push_back(c->actionId);
    return out;
}

}  // namespace

// The tests call the row actions directly instead of going through taps and keys, so a menu,
// dialog or message can be checked as soon as the call returns. The steps set here give the
// amounts in the captions.
class PanelMenus : public PanelActions {
protected:
    void SetUp() override {
        PanelActions::SetUp();
        GameCanvas::menu->hide();
        me->hpStep = 20;
        me->mpStep = 20;
        me->damageStep = 1;
        me->criticalStep = 1;
    }
    // The own potential tab with the row picked.
    TabPanel& potentialRow(int row) {
        auto& p = panel();
        p.openMain();
        p.currentTab = 2;
        p.selectedRow = row;
        return p;
    }
};

TEST_F(PanelMenus, TheHpRowAsksOrOffersTheStepsThePotentialCovers) {
    // One raise costs the base HP plus 1000, and each raise adds 20 to the base. Ten therefore
    // cost 10 × 5000 + 20 × 45 = 50 900, and a hundred 500 000 + 20 × 4950 = 599 000.
    me->baseHp = 4000;
    // c1 = 5000, c10 = 50 900, c100 = 599 000.
    const struct {
        int64_t potential;
        const char* dialog;
        int steps;
    } cases[] = {
        {4999, "Bạn chỉ có 4999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 5000", 0},
        {5000, "Bạn có muốn dùng 5000 tiềm năng để tăng vào 20 HP không?", 0},
        {50899, "Bạn có muốn dùng 5000 tiềm năng để tăng vào 20 HP không?", 0},
        {50900, "", 2},
        {598999, "", 2},
        {599000, "", 3},
    };
    // The potentials sit on both sides of each limit: 4999 is refused, 5000 is asked about, and
    // from 50 900 a menu replaces the dialog. Both are cleared first, so what is found belongs to
    // this case.
    for (const auto& c : cases) {
        GameCanvas::endDialog();
        GameCanvas::menu->hide();
        me->potential = c.potential;
        potentialRow(0).showPotentialMenu();
        EXPECT_EQ(dialogText(), c.dialog) << c.potential;
        if (c.steps == 0) {
            EXPECT_FALSE(GameCanvas::menu->showing) << c.potential;
            continue;
        }
        ASSERT_TRUE(GameCanvas::menu->showing) << c.potential;
        // The steps, then the automation's raise to a level.
        ASSERT_EQ(GameCanvas::menu->commands.size(), c.steps + 1) << c.potential;
        EXPECT_EQ(captions()[0], "Tăng\n20HP\n-5000");
        EXPECT_EQ(captions().back(), ModSettings::raiseToCaption);
        // This is the command after the last step. Its argument joins the row and the message
        // code: "0-16" is row 0 with the own character's 16. The disciples' menus put their own
        // code there.
        const auto automation = GameCanvas::menu->commands.get(c.steps);
        EXPECT_EQ(automation->actionId, 100);
        EXPECT_EQ(std::any_cast<std::string>(automation->argument), "0-16");
        // The menu opens at the lower edge of row 0: one row of 24 below the list's top at 80,
        // less the scrolled part.
        EXPECT_EQ(GameCanvas::menu->topY, 24 * 1 + 80 - panel().scrollY);
        ASSERT_TRUE(panel().detailPopup);
        EXPECT_EQ(panel().detailPopup->lines, (std::vector<std::string>{"|5|2|Sử dụng 5000 tiềm năng", "|5|2|để tăng 20 HP gốc"}));
    }
    // The ask's "Tăng" raises one point; the not-enough of the HP row has only "Hủy".
    me->potential = 5000;
    potentialRow(0).showPotentialMenu();
    ASSERT_TRUE(dialog() && dialog()->cmdLeft);
    dialog()->cmdLeft->perform();
    EXPECT_EQ(last(Cmd::SUB_COMMAND), (Bytes{16, 0, 0, 1}));
    me->potential = 1;
    potentialRow(0).showPotentialMenu();
    EXPECT_FALSE(dialog()->cmdLeft);
    ASSERT_TRUE(dialog()->cmdCenter);
    EXPECT_EQ(dialog()->cmdCenter->caption, TextTable::cancel());
}

TEST_F(PanelMenus, ArmourCriticalAndTheOtherRows) {
    // Armour 3: the threshold 53 000 opens all three steps, though one step costs 800 000.
    me->baseDefence = 3;
    me->potential = 60000;
    potentialRow(3).showPotentialMenu();
    ASSERT_TRUE(GameCanvas::menu->showing);
    // Each point of armour costs 100 000 more than the one before. From 800k, ten cost 8 000 000 +
    // 45 × 100 000 = 12,5Tr, and a hundred 80 000 000 + 4950 × 100 000 = 575Tr.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Tăng\n1 Giáp\n800k", "Tăng\n10 Giáp\n12,5Tr", "Tăng\n100 Giáp\n575Tr",
                                                      ModSettings::raiseToCaption}));
    GameCanvas::menu->hide();
    me->potential = 52999;
    potentialRow(3).showPotentialMenu();
    EXPECT_EQ(dialogText(), "Bạn chỉ có 52.999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 53.000");
    ASSERT_TRUE(dialog()->cmdCenter);
    EXPECT_EQ(dialog()->cmdCenter->caption, TextTable::okLabel()) << "an OK dialog for the other own rows";
    // Critical level 20 costs the last entry.
    me->baseCritical = 20;
    me->potential = 170'000'000'000LL;
    potentialRow(4).showPotentialMenu();
    EXPECT_EQ(dialogText(), "Bạn có muốn dùng 170Tỉ tiềm năng để tăng vào 1 chí mạng không?") << dialogText();
    // The exact cost is enough and one less is refused. Only the beginning of the refusal is
    // compared: rfind from position 0 returns 0 just when the string starts with the text.
    me->potential = 169'999'999'999LL;
    potentialRow(4).showPotentialMenu();
    EXPECT_EQ(dialogText().rfind("Bạn chỉ có ", 0), 0u);
    // Row 5 asks the server, without a look at the potential; an exhausted character asks nothing.
    me->potential = 0;
    potentialRow(5).showPotentialMenu();
    EXPECT_EQ(last(Cmd::STAT_ACTION), (Bytes{0}));
    recorder.sent.clear();
    me->state = Char::STATE_DEAD;
    potentialRow(5).showPotentialMenu();
    EXPECT_EQ(dialogText(), "Không thể thực hiện khi đang kiệt sức");
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(PanelMenus, ADisciplesMenuCarriesItsCodeAndStopsAtTheFifthRow) {
    for (const bool second : {false, true}) {
        auto pet = second ? Char::pet2() : Char::pet();
        pet->potential = 1'000'000;
        pet->baseMp = 0;
        auto& p = panel();
        p.panelType = second ? TabPanel::PET2 : TabPanel::PET;
        p.setType(0);
        p.currentTab = 1;
        p.selectedRow = 1;
        GameCanvas::menu->hide();
        p.showPetPotentialMenu();
        ASSERT_TRUE(GameCanvas::menu->showing);
        const int32_t code = second ? 20 : 18;
        // The steps carry the code as an int32_t and the last command carries a string, so the
        // loop stops one short; an any_cast to a type the argument does not hold throws.
        for (int i = 0; i < GameCanvas::menu->commands.size() - 1; ++i)
            EXPECT_EQ(std::any_cast<int32_t>(GameCanvas::menu->commands.get(i)->argument), code);
        EXPECT_EQ(std::any_cast<std::string>(GameCanvas::menu->commands.get(GameCanvas::menu->commands.size() - 1)->argument),
                  "1-" + std::to_string(code));
        GameCanvas::menu->commands.get(0)->perform();
        EXPECT_EQ(last(Cmd::SUB_COMMAND), (Bytes{int8_t(code), 1, 0, 1}));
        // Not enough is always the "Hủy" dialog; rows past the fifth do nothing.
        pet->potential = 0;
        p.showPetPotentialMenu();
        EXPECT_TRUE(dialog() && !dialog()->cmdLeft);
        GameCanvas::endDialog();
        GameCanvas::menu->hide();
        p.selectedRow = 5;
        p.showPetPotentialMenu();
        EXPECT_FALSE(GameCanvas::menu->showing);
        EXPECT_FALSE(GameCanvas::currentDialog);
    }
}

TEST_F(PanelMenus, SkillRowsOfferToLearnUpgradeOrBindTheSkill) {
    auto skillClass = std::make_shared<SkillClass>();
    auto t = std::make_shared<SkillTemplate>();
    t->name = "Đòn Gió Xoáy";
    t->type = 1;
    t->maxLevel = 3;
    t->manaUseType = 1;
    t->damageInfo = "Sát thương #%";
    // Level l gets plain multiples of l, so a figure in the popup tells which level it was taken
    // from.
    for (int l = 1; l <= 3; ++l) {
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->level = l;
        s->percent = 100 * l;
        s->manaCost = 5 * l;
        s->powerRequired = 1000 * l;
        s->cooldownMs = 1500;
        t->levels.push_back(s);
    }
    skillClass->templates = {t};
    me->charClass = skillClass;
    // An unlearnt skill offers 9004 alone. Level 1 of 3 offers the upgrade, 9002, together with
    // 9003; at the top level the upgrade drops out and 9003 stays.
    const struct {
        int learnt;
        std::vector<int32_t> ids;
        const char* levelLine;
    } cases[] = {{0, {9004}, "|2|Chưa học"}, {1, {9002, 9003}, "|2|Cấp độ: 1"}, {3, {9003, 2}, "|0|Đã đạt cấp tối đa"}};
    for (const auto& c : cases) {
        me->skills.clear();
        if (c.learnt > 0) me->skills.add(t->levels[size_t(c.learnt - 1)]);
        GameCanvas::menu->hide();
        // Rows 0 to 4 are the stats and row 5 asks the server, so row 6 is the first skill
        // template of the class.
        potentialRow(6).showPotentialMenu();
        ASSERT_TRUE(GameCanvas::menu->showing) << c.learnt;
        EXPECT_EQ(actionIds(), c.ids) << c.learnt;
        ASSERT_TRUE(panel().detailPopup);
        const auto& lines = panel().detailPopup->lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.levelLine), lines.end()) << c.learnt;
    }
    // Learnt at level 1: the upgrade names level 2, with the KI cost in percent.
    me->skills.clear();
    me->skills.add(t->levels[0]);
    GameCanvas::menu->hide();
    potentialRow(6).showPotentialMenu();
    EXPECT_EQ(std::any_cast<std::shared_ptr<Skill>>(GameCanvas::menu->commands.get(0)->argument), t->levels[1]);
    // The popup mixes both levels: 5% is the manaCost of the learnt level 1, while 2000 is the
    // powerRequired of level 2 and 200% its percent, put in place of the # in damageInfo.
    const auto& lines = panel().detailPopup->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "|5|KI tiêu hao: 5%"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "|1|Cấp kế cần 2000 tiềm năng"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "|4|Sát thương 200%"), lines.end());
}

TEST_F(PanelMenus, TheDisciplesOrdersAreSentAndShownAtOnceButTheMerge) {
    // The first disciple's message holds the row alone; the second's is another command, with a 1
    // before the row. petMode takes the row's number without waiting for the server, except at row
    // 4, where it keeps the 0 set beforehand.
    const struct {
        bool second;
        int row;
        int8_t cmd;
        Bytes bytes;
        int mode;
    } cases[] = {{false, 2, Cmd::PET_ORDER, {2}, 2}, {false, 4, Cmd::PET_ORDER, {4}, 0},
                 {true, 3, Cmd::PET2, {1, 3}, 3}, {true, 0, Cmd::PET2, {1, 0}, 0}};
    for (const auto& c : cases) {
        auto pet = c.second ? Char::pet2() : Char::pet();
        pet->petMode = 0;
        auto& p = panel();
        p.panelType = c.second ? TabPanel::PET2 : TabPanel::PET;
        p.selectedRow = c.row;
        p.doPetOrder();
        EXPECT_EQ(last(c.cmd), c.bytes) << c.row;
        EXPECT_EQ(pet->petMode, c.mode) << c.row;
    }
    recorder.sent.clear();
    panel().panelType = TabPanel::PET;
    panel().selectedRow = 5;
    panel().doPetOrder();
    EXPECT_TRUE(recorder.sent.empty()) << "the merge for good is asked first";
    ASSERT_TRUE(dialog() && dialog()->cmdLeft);
    EXPECT_EQ(dialog()->cmdLeft->actionId, 888351);
    EXPECT_EQ(dialog()->cmdRight->actionId, 2001);
    panel().selectedRow = -1;
    panel().doPetOrder();
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(PanelMenus, FunctionRowsFollowTheCompanionsTheCharacterHas) {
    const struct {
        bool pet, pet2;
        const char* row;
        int8_t cmd;
        Bytes bytes;
    } cases[] = {
        {false, false, "Thông báo Boss", Cmd::BOSS_NOTICES, {}},
        {true, false, "Đệ tử", Cmd::PET_INFO, {}},
        {false, true, "Người iuu", Cmd::PET2, {0}},
        {true, true, "Người iuu", Cmd::PET2, {0}},
        {true, true, "Đổi cờ", Cmd::FLAG, {0}},
        {false, true, "Đổi khu vực", Cmd::ZONE_LIST, {}},
    };
    // The companions' rows come and go with the two flags, so a fixed index would not do. The row
    // is looked up by caption, after sizeCurrentTab() and before the recorder is cleared, which
    // leaves only the row's own messages to count.
    for (const auto& c : cases) {
        me->hasPet = c.pet;
        me->hasPet2 = c.pet2;
        auto& p = panel();
        p.openMain();
        p.currentTab = 4;
        p.sizeCurrentTab();
        const auto& rows = TabPanel::functionNames;
        const auto at = std::find(rows.begin(), rows.end(), c.row);
        ASSERT_NE(at, rows.end()) << c.row;
        p.selectedRow = int32_t(at - rows.begin());
        recorder.sent.clear();
        p.doFunctionRow();
        const auto sent = sentOf(c.cmd);
        ASSERT_EQ(sent.size(), 1u) << c.row;
        // The zone list carries the proof byte after its (empty) fields.
        if (c.cmd != Cmd::ZONE_LIST) EXPECT_EQ(sent[0].bytes, c.bytes) << c.row;
    }
    EXPECT_TRUE(ModSettings::getInstance().zoneListRequested);
    EXPECT_EQ(panel().openingTicks, 20) << "the disciple's answer finds the panel open";
}

TEST_F(PanelMenus, FunctionRowsThatOpenPagesOrAreRefused) {
    auto& p = panel();
    // Each pick goes back to the main menu, as the one before may have turned the panel into
    // another page. A caption not in the list gives the index just past the end, where
    // doFunctionRow() does nothing and the page check after it fails.
    const auto pick = [&p](const char* row) {
        p.openMain();
        p.currentTab = 4;
        p.sizeCurrentTab();
        const auto& rows = TabPanel::functionNames;
        p.selectedRow = int32_t(std::find(rows.begin(), rows.end(), row) - rows.begin());
        p.doFunctionRow();
    };
    pick("Tài khoản");
    EXPECT_EQ(p.panelType, TabPanel::ACCOUNT);
    EXPECT_EQ(p.rowCount, int32_t(TabPanel::accountNames.size()));
    pick("Cấu hình");
    EXPECT_EQ(p.panelType, TabPanel::SETTINGS);
    pick(ModSettings::modFunctionsCaption.c_str());
    EXPECT_EQ(p.panelType, TabPanel::AUTO_SWITCHES);
    EXPECT_EQ(p.slideOffset, 0);
    me->race = 2;
    pick(ModSettings::playerInfoCaption.c_str());
    EXPECT_EQ(p.panelType, TabPanel::STATS_TEXT);
    ASSERT_FALSE(TabPanel::infoLines.empty());
    EXPECT_EQ(TabPanel::infoLines[0], "Tộc: Korvan");
    EXPECT_EQ(p.rowHeight, 16);
    EXPECT_EQ(p.rowCount, int32_t(TabPanel::infoLines.size()));

    // Exhausted: no zone list.
    recorder.sent.clear();
    // The character stays exhausted to the end of the test, yet the delete request further down
    // still goes out: the refusal belongs to single rows, not to the whole list.
    me->state = Char::STATE_DEAD;
    pick("Đổi khu vực");
    EXPECT_EQ(dialogText(), "Không thể thực hiện khi đang kiệt sức");
    EXPECT_TRUE(sentOf(Cmd::ZONE_LIST).empty());
    // The guest's registration row needs the guest flag; rows past the end do nothing.
    GameCanvas::loginScr = std::make_shared<LoginScr>();
    // The row is added by hand to the list already built. The panel is not opened and sized again
    // before it is run, since that brings the list up to date and could drop the row.
    TabPanel::functionNames.push_back("Đăng kí để bảo vệ tài khoản");
    p.selectedRow = int32_t(TabPanel::functionNames.size()) - 1;
    p.doFunctionRow();
    EXPECT_NE(GameCanvas::currentScreen, GameCanvas::loginScr);
    p.selectedRow = 40;
    p.doFunctionRow();
    EXPECT_TRUE(recorder.sent.empty());
    GameCanvas::loginScr.reset();

    // The delete-account switch adds the last row, which asks the server at once.
    GameSettings::getInstance().deleteAccountRow = true;
    pick("Xóa tài khoản");
    EXPECT_EQ(TabPanel::functionNames.back(), "Xóa tài khoản");
    EXPECT_EQ(sentOf(Cmd::DELETE_ACCOUNT).size(), 1u);
    GameSettings::getInstance().deleteAccountRow = false;
    p.openMain();
    p.currentTab = 4;
    p.sizeCurrentTab();
    EXPECT_NE(TabPanel::functionNames.back(), "Xóa tài khoản");
}

TEST_F(PanelMenus, TheCloseWaitsTheTwentyTicksAfterADiscipleRequest) {
    auto& p = panel();
    p.openMain();
    p.show();
    // These updates take the panel past its own opening ticks, so that only the disciple request
    // can hold up the close.
    for (int i = 0; i < 25; ++i) p.update();
    p.requestDiscipleInfo();
    p.hide();
    EXPECT_FALSE(p.closeRequested) << "the disciple's panel comes";
    for (int i = 0; i < 20; ++i) p.update();
    p.hide();
    EXPECT_TRUE(p.closeRequested);
}

TEST_F(PanelMenus, NoticesOpenTheirTextAndAreMarkedRead) {
    TabPanel::bossNotices.clear();
    TabPanel::bossNotices.add(std::make_shared<TextFlagRecord>(int16_t(601), "Boss", "Hắc Long xuất hiện.\nMau lên!"));
    auto& p = panel();
    p.openNoticeList();
    EXPECT_EQ(p.panelType, TabPanel::NOTICES);
    EXPECT_EQ(p.rowCount, 1);
    p.selectedRow = 0;
    // One call remembers the row in noticeIndex, marks the record read and splits its text at the
    // line break, which gives the page two lines.
    p.runRowAction();
    EXPECT_EQ(p.panelType, TabPanel::NOTICE_TEXT);
    EXPECT_EQ(p.noticeIndex, 0);
    EXPECT_TRUE(TabPanel::bossNotices.get(0)->read);
    EXPECT_EQ(TabPanel::infoLines, (std::vector<std::string>{"Hắc Long xuất hiện.", "Mau lên!"}));
    TabPanel::bossNotices.clear();
}

TEST_F(PanelMenus, APagePickTakesThePageUnderThePointer) {
    me->bag = slots(50);
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    p.sizeBag(true);
    ASSERT_EQ(p.slotPageCount, 3);
    // With three pages, each field of the strip is 78 pixels wide: 77 / 78 gives 0, 78 / 78 gives
    // 1 and 200 / 78 gives 2. A pointer left of the list takes the first page, one far to the
    // right the last.
    const struct {
        int x, page;
    } cases[] = {{0, 0}, {p.listX, 0}, {p.listX + 77, 0}, {p.listX + 78, 1}, {p.listX + 200, 2}, {470, 2}};
    for (const auto& c : cases) {
        GameCanvas::pointerX = c.x;
        p.selectedRow = 0;
        p.pickPageAtPointer(50);
        EXPECT_EQ(p.slotPage, c.page) << c.x;
    }
    EXPECT_EQ(p.rowCount, 11) << "the last page of 50 entries";
    // The last case left page 2, so the 0 comes from this call.
    p.pickPageAtPointer(0);
    EXPECT_EQ(p.slotPage, 0) << "an empty list keeps page 0";
}

TEST_F(PanelMenus, ABagRowOffersWhatTheItemAllowsWhereThePanelStands) {
    // Row 0 is the page strip, then come the worn items, then the bag. With one item worn, row 1
    // is worn[0] and a row r from 2 on is bag[r - 2].
    me->worn = {item(1, 0)};
    me->bag = {item(2, 0), item(3, 6, {}, 4), item(4, 29)};
    me->hasPet = true;
    // The same wearable in row 2 ends its menu with 2003, drop, at position 0 and with 3002, sell,
    // at position 1. The automation's 500 is added for the stack and for kind 29.
    const struct {
        int position, row;
        std::vector<int32_t> ids;
    } cases[] = {
        {0, 1, {2002, 2003}},        // worn: take off, drop
        {0, 2, {2000, 2005, 2003}},  // wearable
        {0, 3, {2001, 2005, 2003, 500}},  // a stack: the automation's list too
        {0, 4, {2001, 2005, 2003, 500}},  // kind 29
        {1, 2, {2000, 2005, 3002}},  // from the right: sold
    };
    for (const auto& c : cases) {
        auto& p = panel();
        p.openMain();
        p.currentTab = 1;
        p.position = c.position;
        p.selectedRow = c.row;
        GameCanvas::menu->hide();
        p.runRowAction();
        ASSERT_TRUE(GameCanvas::menu->showing) << c.row;
        EXPECT_EQ(actionIds(), c.ids) << c.row;
        EXPECT_EQ(GameCanvas::menu->leftX, p.panelX);
        EXPECT_EQ(p.selectedItem, c.row == 1 ? me->worn[0] : me->bag[size_t(c.row - 2)]);
        ASSERT_TRUE(p.detailPopup);
    }
    // An empty slot clears the detail; the page strip picks a page.
    me->bag.push_back(nullptr);
    panel().selectedRow = 5;
    GameCanvas::menu->hide();
    panel().runRowAction();
    EXPECT_FALSE(GameCanvas::menu->showing);
    EXPECT_FALSE(panel().detailPopup);
    // Exhausted: nothing but the message.
    me->state = Char::STATE_DEAD;
    panel().selectedRow = 2;
    panel().runRowAction();
    EXPECT_EQ(dialogText(), "Không thể thực hiện khi đang kiệt sức");
}

TEST_F(PanelMenus, TheFigureBagOpensTheMenuUnderTheSlotsRow) {
    // Tall enough for the menu to stand where it opens.
    GameCanvas::height = 600;
    ModSettings::gridInventory = true;
    me->worn.clear();
    for (int k = 0; k < 10; ++k) me->worn.push_back(item(int16_t(k), 0));
    me->bag = slots(20);
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    p.sizeBag(true);
    // Here selectedRow is a slot number. Ten worn entries and twenty in the bag make slots 0 to
    // 29, so the 30 tried at the end is the first one past them.
    const struct {
        int slot, y;
    } cases[] = {{7, 80 + 25 * 3}, {22, 80 + 25 * 9 + 10}};
    for (const auto& c : cases) {
        p.selectedRow = c.slot;
        GameCanvas::menu->hide();
        p.runRowAction();
        ASSERT_TRUE(GameCanvas::menu->showing) << c.slot;
        // The detail popup above may push the menu down; it stands at its row before.
        EXPECT_GE(GameCanvas::menu->topY, c.y) << c.slot;
        // The popup ends at the slot's y unless it would then start above 10. For slot 7, at 155,
        // that happens when it is taller than 145: it starts at 10 and reaches below 155, so the
        // menu's check is a lower bound.
        EXPECT_EQ(p.detailPopup->y + p.detailPopup->height, std::max(c.y, 10 + p.detailPopup->height)) << c.slot;
    }
    p.selectedRow = 30;
    p.runRowAction();
    EXPECT_EQ(p.selectedRow, -1) << "past the last slot: nothing selected";
    GameCanvas::height = 320;
}

TEST_F(PanelMenus, ShopRowsOfferWhatTheShopsKindSells) {
    auto goods = item(50, 0);
    goods->priceGold = 1500;
    goods->priceGems = 3;
    // This item has no price set. In a shop of kind 0 it offers 3000 alone, where the one priced
    // in gold and gems offers 3001 and 3006 too.
    auto free = item(51, 0);
    me->shopTabs = {{goods, free}, {}};
    const struct {
        int kind, row;
        std::vector<int32_t> ids;
    } cases[] = {{0, 0, {3000, 3001, 3006}}, {0, 1, {3000}}, {2, 0, {10016, 10017}}, {4, 0, {30001, 30002, 30003}},
                 {8, 0, {30001, 30002}}};
    // The kind given to openShop() decides the commands: the same first item gets a different menu
    // in each of the four kinds.
    for (const auto& c : cases) {
        auto& p = panel();
        p.typeTabs[TabPanel::SHOP] = {{"Vũ", "Khí"}, {"Bán", "Đồ"}};
        p.openShop(c.kind);
        p.selectedRow = c.row;
        GameCanvas::menu->hide();
        p.runRowAction();
        ASSERT_TRUE(GameCanvas::menu->showing) << c.kind;
        EXPECT_EQ(actionIds(), c.ids) << c.kind;
    }
    // This reads the menu of the last case, kind 8, which is still up; its caption carries the
    // priceGold of 1500.
    EXPECT_EQ(captions()[0], "Mua bằng\n1500\nvàng");
}

TEST_F(PanelMenus, TradeRowsLockAskAndUnlock) {
    me->bag = slots(3);
    auto& p = panel();
    p.openTrade(nullptr);
    p.show();
    // hide() is held off while opening ticks are left, and no update() runs here to count them
    // down. At 0 the close that ends the trade can take effect.
    p.openingTicks = 0;
    p.currentTab = 1;
    p.sizeTradeList(true);
    ASSERT_EQ(p.rowCount, 3);
    // The partner row asks only while both sides locked.
    p.selectedRow = 2;
    p.runRowAction();
    EXPECT_FALSE(GameCanvas::currentDialog);
    p.selectedRow = 1;
    p.runRowAction();
    EXPECT_TRUE(p.tradeLocked);
    EXPECT_EQ(last(Cmd::TRADE), (Bytes{5}));
    // The partner's lock is set by hand, as no server answers here; row 2 asks once both flags are
    // true.
    p.otherTradeLocked = true;
    p.selectedRow = 2;
    p.runRowAction();
    EXPECT_EQ(dialogText(), "Bạn có chắc muốn giao dịch với những vật phẩm trên không ?");
    ASSERT_EQ(dialog()->cmdLeft->actionId, 7002);
    // The money row asks the amount only while unlocked.
    GameCanvas::endDialog();
    p.selectedRow = 0;
    p.runRowAction();
    EXPECT_FALSE(p.inputField && p.inputField->showing);
    // Unlocking ends the trade: the close cancels it once.
    recorder.sent.clear();
    p.selectedRow = 1;
    // The second run of the lock row undoes the lock, asks for the close and sends {3}. The
    // recorder was cleared just before, so the earlier {5} is not counted, and a count of one
    // shows a single cancel.
    p.runRowAction();
    EXPECT_FALSE(p.tradeLocked);
    EXPECT_TRUE(p.closeRequested);
    EXPECT_EQ(sentOf(Cmd::TRADE).size(), 1u);
    EXPECT_EQ(last(Cmd::TRADE), (Bytes{3}));
}

TEST_F(PanelMenus, FriendMessageAndEnemyRowsOpenTheirMenus) {
    // The text has three fields parted by bars, and the message list's popup ends with the third.
    // The same entry goes into all three lists, so the menus differ through the list's type alone.
    auto entry = std::make_shared<InfoMessage>("12:30|Bạn 1|Chào bạn");
    entry->speaker = std::make_shared<Char>();
    entry->speaker->charId = 8101;
    entry->speaker->name = "Bạn 1";
    entry->online = true;
    auto& p = panel();
    p.friends.clear();
    p.friends.add(entry);
    p.openFriends();
    p.selectedRow = 0;
    p.runRowAction();
    EXPECT_EQ(actionIds(), (std::vector<int32_t>{8001, 8002, 8004}));
    EXPECT_EQ(std::any_cast<int32_t>(GameCanvas::menu->commands.get(2)->argument), 8101);
    EXPECT_EQ(p.detailPopup->lines[1], "|4|1|Đang online");
    EXPECT_EQ(p.detailChar, entry->speaker);
    p.messages.clear();
    p.messages.add(entry);
    GameCanvas::menu->hide();
    p.openList8();
    // The first message is at row 1, so one row stands before the entries; friends and enemies
    // begin at row 0.
    p.selectedRow = 1;
    p.runRowAction();
    EXPECT_EQ(actionIds(), (std::vector<int32_t>{8001, 8003, 8004}));
    EXPECT_EQ(p.detailPopup->lines.back(), "|5|Chào bạn");
    p.enemies.clear();
    p.enemies.add(entry);
    GameCanvas::menu->hide();
    p.openEnemies();
    p.selectedRow = 0;
    p.runRowAction();
    EXPECT_EQ(actionIds(), (std::vector<int32_t>{10000, 10001}));
}
