// The information panel's skills tab and potential raising: the entry cells under taps, the detail
// text and its upgrade button, the skill menu and the skill level requests, the costs of a raise as
// a table (saturating), and the question, shortage and menu each potential offers with the request
// its answer sends.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "InfoPanelFixture.h"
#include "core/Command.h"
#include "dispatch/SkillClass.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "panel/TabPanel.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

using host::testing::DrawCall;
// The ceiling the 64-bit raise costs stop at; the cost table uses it both as a base value and as
// the expected result, so a sum that wrapped would show up as some other number.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Gives the own character a class of seven skills with three levels each, none learned until a
// test calls learn. The panel numbers its entries with the potentials first, 0 to 5, then the
// skills, so entry 6 + k is the skill at index k: entry 6 is "Chiêu 1" and entry 12 is the
// seventh.
class InfoBodySkillsTest : public infotest::InfoPanelTest {
protected:
    void SetUp() override {
        InfoPanelTest::SetUp();
        auto cls = std::make_shared<SkillClass>();
        for (int k = 0; k < 7; ++k) {
            auto t = std::make_shared<SkillTemplate>();
            // The skill level requests carry this number in their two id bytes: entry 8 is k 2, so
            // its type is 3 and the bytes read 0, 3.
            t->type = int8_t(k + 1);
            t->name = "Chiêu " + std::to_string(k + 1);
            t->maxLevel = 3;
            t->iconId = 700 + k;
            // The detail text puts the level's percent in place of the #, so level 1 reads "Sát
            // thương 110%" and level 2 "Sát thương 120%".
            t->damageInfo = "Sát thương #%";
            // Only the third skill, entry 8, gets the other kind. The detail test relies on it for
            // the text that leaves out the line on the next level's need.
            t->useKind = k == 2 ? 4 : 1;
            for (int l = 1; l <= 3; ++l) {
                auto s = std::make_shared<Skill>();
                s->template_ = t;
                s->level = l;
                // 1.500.000 for level 1 and 3.000.000 for level 2, which the detail text shortens
                // to "1,5Tr" and "3Tr".
                s->powerRequired = 1500000 * l;
                s->percent = int32_t(100 + 10 * l);
                s->cooldownMs = 1500;
                t->levels.push_back(s);
            }
            cls->templates.push_back(t);
        }
        Char::me()->charClass = cls;
    }
    // The skill index k counts from 0 but the level from 1, so learn(1, 2) is "Chiêu 2" at level
    // 2. Nothing checks the range: k must stay within 0 to 6 and level within 1 to 3. The Skill
    // comes from the class's own level list, so it carries its template and the levels above it
    // can be found.
    void learn(int32_t k, int32_t level) {
        Char::me()->skills.add(Char::me()->charClass->templates[size_t(k)]->levels[size_t(level - 1)]);
    }
    static std::vector<std::string> menuCaptions() {
        std::vector<std::string> out;
        // A hidden menu counts as having no captions, whatever commands it may still hold. A case
        // that expects an empty list therefore says that no menu is open.
        if (!GameCanvas::menu->showing) return out;
        for (const auto& c : GameCanvas::menu->commands) out.push_back(c->caption);
        return out;
    }
    // The labels of the detail text with their y, in order.
    static std::vector<std::pair<std::string, float>> detail(InfoBodyPanel& panel) {
        // The scope has to exist before the paint so that it records the labels. The paint is
        // needed for more than its text: it also sets or clears upgradeButton for the selected
        // entry, so tests call this before they look at the button.
        kittest::RecordingScope scope;
        DrawContext g;
        panel.paintEntryDetail(g, panel.layout.RightX, panel.layout.RightY, panel.layout.RightW, panel.layout.RightH);
        std::vector<std::pair<std::string, float>> out;
        for (const DrawCall& c : scope.rec().callsOf(DrawCall::Op::DrawLabel)) out.emplace_back(c.text, c.dst.y);
        return out;
    }
    // Finds the first line that begins with start and returns its y, or -1 when there is none.
    // Tests compare differences between two lines, which keeps them independent of where the text
    // block begins.
    static float yOf(const std::vector<std::pair<std::string, float>>& lines, const std::string& start) {
        for (const auto& [text, y] : lines)
            if (text.rfind(start, 0) == 0) return y;
        return -1;
    }
};

TEST_F(InfoBodySkillsTest, TapsSelectTheEntryUnderThePointerOrClearIt) {
    kittest::TestResources none({});
    auto& panel = shown(1280, 720, 2);
    ASSERT_EQ(panel.layout.RightX, 618);
    ASSERT_EQ(panel.layout.RightY, 254);
    panel.update();
    // Entry 4 lies at x 579 to 607, y 310 to 338; the seventh skill (entry 12) at row 2, column 0.
    press(panel, 590, 320);
    EXPECT_EQ(panel.selectedEntry, 4);
    // The skill rows start 102 below the top of the area, at y 356, and are 36 apart, so row 2
    // starts at 428. With three columns, row 2 and column 0 is skill 6, and the six potentials
    // before it make that entry 12.
    tap(panel, 543 + 5, 254 + 2 * 36 + 102 + 5);
    EXPECT_EQ(panel.selectedEntry, 12);
    // x 577 falls in the gap between column 0, which ends at 571, and column 1, which starts at
    // 579. A tap there hits no cell and drops both the selection and its button.
    tap(panel, 579 - 2, 320);
    EXPECT_EQ(panel.selectedEntry, -1);
    EXPECT_FALSE(panel.upgradeButton);
}

TEST_F(InfoBodySkillsTest, TheDetailTextAndItsUpgradeButton) {
    learn(0, 3);
    learn(1, 1);
    learn(2, 1);
    auto& panel = shown(1280, 720, 2);
    // At its highest level: no upgrade button.
    panel.selectedEntry = 6;
    auto lines = detail(panel);
    EXPECT_EQ(lines.front().first, "Chiêu 1 - Cấp 3");
    EXPECT_FALSE(panel.upgradeButton);
    // Below it: the next level's need and effect, the button of the skill menu.
    panel.selectedEntry = 7;
    lines = detail(panel);
    const float t = yOf(lines, "Sát thương 110%");
    // Entry 7 is known at level 1, so the need shown is that of level 2: 2 times 1.500.000.
    EXPECT_EQ(yOf(lines, "Cấp kế cần 3Tr tiềm năng") - t, 42);
    EXPECT_EQ(yOf(lines, "Sát thương 120%") - t, 54);
    ASSERT_TRUE(panel.upgradeButton);
    EXPECT_EQ(panel.upgradeButton->actionId, InfoBodyPanel::ACTION_SKILL_MENU);
    EXPECT_EQ(panel.upgradeButton->x, panel.layout.RightX + panel.layout.RightW - 65);
    // A kind without a need line: the next effect moves up to t + 36.
    panel.selectedEntry = 8;
    lines = detail(panel);
    EXPECT_EQ(yOf(lines, "Cấp kế cần"), -1);
    EXPECT_EQ(yOf(lines, "Sát thương 120%") - yOf(lines, "Sát thương 110%"), 36);
    // Not learned: what learning needs.
    panel.selectedEntry = 9;
    lines = detail(panel);
    EXPECT_NE(yOf(lines, "- Chưa học"), -1);
    EXPECT_NE(yOf(lines, "Để học cần 1,5Tr tiềm năng"), -1);
    // A potential entry: its base and what one raise needs.
    Char::me()->baseHp = 5000;
    Char::me()->hpStep = 20;
    panel.selectedEntry = 0;
    lines = detail(panel);
    EXPECT_EQ(lines[0].first, "HP gốc 5.000");
    // One HP raise costs the base plus 1000, here 5000 + 1000, and the gain of 20 comes from
    // hpStep. Only the start of the line is compared.
    EXPECT_EQ(lines[1].first.rfind("Yêu cầu: 6.000 tiềm năng: tăng 20", 0), 0u) << lines[1].first;
    EXPECT_EQ(panel.upgradeButton->actionId, InfoBodyPanel::ACTION_RAISE_DIALOG);
}

TEST_F(InfoBodySkillsTest, TheSkillMenuAndItsLevelRequests) {
    learn(0, 3);
    learn(1, 2);
    auto& panel = shown(1280, 720, 2);
    struct Case {
        int32_t entry;
        std::vector<std::string> captions;
    };
    // Three states of a skill: at its highest level there is nothing to upgrade, at level 2 of 3
    // there is, and one not yet learned can only be learned.
    const Case cases[] = {
        {6, {"Gán ô\nphím tắt", "Đóng"}},
        {7, {"Nâng cấp", "Gán ô\nphím tắt"}},
        {8, {"Học"}},
    };
    for (const Case& c : cases) {
        GameCanvas::menu->hide();
        panel.selectedEntry = c.entry;
        panel.onAction(InfoBodyPanel::ACTION_SKILL_MENU, {});
        EXPECT_EQ(menuCaptions(), c.captions) << c.entry;
    }
    // Learning sends level 1, upgrading the next level: -30 [17, template id (16-bit), level].
    GameCanvas::menu->hide();
    // The level actions work from selectedEntry and need no open menu, so the test can call them
    // directly.
    panel.selectedEntry = 8;
    panel.onAction(InfoBodyPanel::ACTION_SKILL_LEARN, {});
    panel.selectedEntry = 7;
    panel.onAction(InfoBodyPanel::ACTION_SKILL_UPGRADE, {});
    const auto sent = sentOf(Cmd::SUB_COMMAND);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{17, 0, 3, 1}));
    // Entry 7 was learned at level 2, so the upgrade asks for level 3.
    EXPECT_EQ(sent[1].bytes, (std::vector<int8_t>{17, 0, 2, 3}));
    // An entry beyond the class list sends nothing; an exhausted character gets the notice only.
    panel.selectedEntry = 40;
    panel.onAction(InfoBodyPanel::ACTION_SKILL_LEARN, {});
    // Still the two requests from before, as entry 40 would be skill 34 of a class that has seven.
    EXPECT_EQ(sentOf(Cmd::SUB_COMMAND).size(), 2u);
    Char::me()->state = Char::STATE_DEAD;
    panel.selectedEntry = 8;
    panel.onAction(InfoBodyPanel::ACTION_SKILL_MENU, {});
    EXPECT_EQ(dialogText(), "Không thể thực hiện khi đang kiệt sức");
}

TEST_F(InfoBodySkillsTest, TheCostsOfARaise) {
    // c1, c10 and c100 are the costs of one, ten and a hundred raises. d1 is the figure the
    // question and the shortage text name; it differs from c1 when the attack factor is not 100.
    struct Case {
        const char* what;
        int32_t entry;
        int64_t base;
        int16_t factor;
        int64_t c1, c10, c100, d1;
    };
    // Each raise lifts the price of the next, so n raises cost n times the first plus the step
    // times n(n-1)/2. HP at 5000 has a first price of 6000 and a step of 20: ten cost 60000 + 20 *
    // 45 = 60900. Attack starts at base times factor and steps by the factor. Armour starts at
    // 500000 + 100000 per level and steps by 100000. Critical is raised one at a time, so c10 and
    // c100 are 0, and levels past the table take the price of level 13.
    const Case cases[] = {
        {"HP", 0, 5000, 0, 6000, 60900, 699000, 6000},
        {"KI", 1, 0, 0, 1000, 10900, 199000, 1000},
        {"attack", 2, 200, 100, 20000, 204500, 2495000, 20000},
        {"attack at half the factor", 2, 200, 50, 10000, 102250, 1247500, 20000},
        {"armour level 3", 3, 3, 0, 800000, 12500000, 575000000, 800000},
        {"critical level 0", 4, 0, 0, TabPanel::criticalCost(0), 0, 0, TabPanel::criticalCost(0)},
        {"critical beyond the table", 4, 40, 0, TabPanel::criticalCost(13), 0, 0, TabPanel::criticalCost(13)},
        {"HP at the largest base", 0, kMax - 10, 0, kMax, kMax, kMax, kMax},
        {"attack at the largest base", 2, kMax, 100, kMax, kMax, kMax, kMax},
    };
    for (const Case& c : cases) {
        Char me;
        me.baseHp = me.baseMp = me.baseDamage = c.base;
        // The narrowing does not disturb the rows with the largest bases, since those are HP and
        // attack, whose costs follow the 64-bit fields.
        me.baseDefence = me.baseCritical = int32_t(c.base);
        me.potentialLimit = c.factor;
        const auto costs = InfoBodyPanel::raiseCosts(c.entry, me);
        ASSERT_TRUE(costs) << c.what;
        EXPECT_EQ(costs->c1, c.c1) << c.what;
        EXPECT_EQ(costs->c10, c.c10) << c.what;
        EXPECT_EQ(costs->c100, c.c100) << c.what;
        EXPECT_EQ(costs->d1, c.d1) << c.what;
    }
    // The special entry has no price on the client, so there is no result to read.
    EXPECT_FALSE(InfoBodyPanel::raiseCosts(5, Char()));
}

TEST_F(InfoBodySkillsTest, EachPotentialOffersAQuestionAShortageOrAMenu) {
    auto& me = *Char::me();
    me.baseHp = 5000;
    me.hpStep = 20;
    me.baseDefence = 3;
    me.baseDamage = 200;
    me.damageStep = 2;
    me.potentialLimit = 50;
    struct Case {
        int32_t entry;
        int64_t potential;
        std::string dialog;
        std::vector<std::string> menu;
    };
    // For HP the reach of the potential decides: below c1 a shortage, from c1 the question, from
    // c10 a menu of two, from c100 a menu of three. Armour shows its whole menu as soon as one
    // raise is affordable. For attack at factor 50 the limit is c1, 10000, while the texts name
    // d1, 20000. Short figures are cut, not rounded: 49.999.999 reads "49,99Tr", so a shortage
    // never looks like the full 50Tr.
    const Case cases[] = {
        {0, 6000, "Bạn có muốn dùng 6000 tiềm năng để tăng vào 20 HP không?", {}},
        {0, 5999, "Bạn chỉ có 5999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 6000", {}},
        {0, 60900, "", {"Tăng\n20HP\n-6000", "Tăng\n200HP\n-60,9k"}},
        {0, 699000, "", {"Tăng\n20HP\n-6000", "Tăng\n200HP\n-60,9k", "Tăng\n2000HP\n-699k"}},
        {3, 799999, "Bạn chỉ có 799.999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 800.000", {}},
        {3, 800000, "", {"Tăng\n1 Giáp\n800k", "Tăng\n10 Giáp\n12,5Tr", "Tăng\n100 Giáp\n575Tr"}},
        {2, 15000, "Bạn có muốn dùng 20000 tiềm năng để tăng vào 2 sức đánh không?", {}},
        {2, 9999, "Bạn chỉ có 9999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 20000", {}},
        {4, 49999999, "Bạn chỉ có 49,99Tr điểm tiềm năng. Hãy luyện tập thêm để có đủ 50Tr", {}},
        {4, 50000000, "Bạn có muốn dùng 50Tr tiềm năng để tăng vào 1 chí mạng không?", {}},
    };
    auto& panel = shown(1280, 720, 2);
    for (const Case& c : cases) {
        // Dialog and menu of the previous case must go first, or a case that expects neither would
        // find the old ones.
        GameCanvas::endDialog();
        GameCanvas::menu->hide();
        me.potential = c.potential;
        panel.selectedEntry = c.entry;
        panel.onAction(InfoBodyPanel::ACTION_RAISE_DIALOG, {});
        EXPECT_EQ(dialogText(), c.dialog) << c.entry << " " << c.potential;
        EXPECT_EQ(menuCaptions(), c.menu) << c.entry << " " << c.potential;
    }
    EXPECT_TRUE(recorder.sent.empty());

    // The question's "Hủy" closes it and sends nothing; "Tăng" sends one raise and waits.
    me.potential = 6000;
    // The loop leaves entry 4 selected, so HP has to be chosen again before the question is asked.
    panel.selectedEntry = 0;
    panel.onAction(InfoBodyPanel::ACTION_RAISE_DIALOG, {});
    ASSERT_TRUE(GameCanvas::currentDialog);
    GameCanvas::currentDialog->cmdRight->perform();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(recorder.sent.empty());
    panel.onAction(InfoBodyPanel::ACTION_RAISE_DIALOG, {});
    GameCanvas::currentDialog->cmdLeft->perform();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(NoticeBox::showing);
    // The request is 16, the potential's entry, then the number of raises in two bytes, high byte
    // first.
    EXPECT_EQ(sentOf(Cmd::SUB_COMMAND)[0].bytes, (std::vector<int8_t>{16, 0, 0, 1}));
    // The menu's ten and hundred.
    panel.selectedEntry = 3;
    panel.onAction(InfoBodyPanel::ACTION_RAISE_HUNDRED, {});
    EXPECT_EQ(sentOf(Cmd::SUB_COMMAND)[1].bytes, (std::vector<int8_t>{16, 3, 0, 100}));

    // The special entry asks the server at once; an exhausted character gets the notice only.
    panel.selectedEntry = 5;
    panel.onAction(InfoBodyPanel::ACTION_RAISE_DIALOG, {});
    // Entry 5 goes out without a question or a cost check, as its own command.
    EXPECT_EQ(sentOf(Cmd::STAT_ACTION).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::STAT_ACTION)[0].bytes, std::vector<int8_t>{0});
    me.state = Char::STATE_DEAD;
    panel.selectedEntry = 0;
    panel.onAction(InfoBodyPanel::ACTION_RAISE_DIALOG, {});
    EXPECT_EQ(dialogText(), "Không thể thực hiện khi đang kiệt sức");
}

}  // namespace
