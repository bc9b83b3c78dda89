// The new interface's quest and team box on recorded calls and the canvas's pointer state: where its
// tab row starts, the step lines and their counts, the task name's number, the task, daily-quest
// and team contents, the wheel and the drag with their limits, the collapse icon and the tabs, and
// the states in which the box is neither drawn nor touchable.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "PointerInput.h"
#include "core/ChatPopup.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "game/HudSideBoxes.h"
#include "game/TimedBuff.h"
#include "media/ClanRecord.h"
#include "media/MediaTestUtil.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"

using gametest::GameTest;
using gametest::dragTo;
using gametest::press;
using gametest::release;
using host::testing::DrawCall;

namespace {

// Checks the quest box by setting the static fields of the box, the canvas and the own character
// directly, then calling its layout, paint or pointer handler without a running frame loop.
// Painting is judged from the labels that the recording scope collects, pointer handling from its
// return value and from which pending flags are left on the canvas. Nearly everything touched is
// static and outlives a test, so SetUp starts from a reset box on the game screen and TearDown
// undoes what the tests switch on. Positions are read only after a layout or a paint, since they
// move with the timed rows and buff icons.
class QuestBoxTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        HudSideBoxes::resetState();
        GameCanvas::isNewInterface = true;
        GameCanvas::clearPointer();
        GameCanvas::scrollDelta = 0;
        GameCanvas::currentScreen = GameScr::getInstance().shared_from_this();
        savedPanel = GameCanvas::panel;
        // A panel of the test's own, so that showing it in a test leaves the saved one untouched.
        GameCanvas::panel = std::make_shared<TabPanel>();
    }
    // The base class goes last here and first in SetUp, so the box is reset while the fixture's
    // game state still stands. The popup, dialog, notice and PC flag are cleared even when a
    // failed assertion left a test before its own clean-up.
    void TearDown() override {
        HudSideBoxes::resetState();
        GameScr::timedBuffs.clear();
        Char::timedBuffs.clear();
        ChatPopup::current.reset();
        GameCanvas::currentDialog.reset();
        NoticeBox::close();
        GameCanvas::panel = savedPanel;
        GameCanvas::scrollDelta = 0;
        Main::isPC = false;
        GameTest::TearDown();
    }
    // The texts of one paint of the box, in drawing order.
    std::vector<std::string> paintedTexts() {
        // Calls of earlier paints are dropped first, but those of this paint stay recorded, so a
        // test can still inspect them after looking at the texts.
        rec.rec().clear();
        DrawContext g;
        HudSideBoxes::paintQuestBox(g);
        std::vector<std::string> out;
        for (const auto& l : rec.rec().callsOf(DrawCall::Op::DrawLabel)) out.push_back(l.text);
        return out;
    }
    // Compares whole labels, not parts of them: "(2/5)" is found only if the count was drawn as a
    // label of its own, not inside "- Bước 1 (2/5)".
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    // A task on its step 0 with that many counted steps, its name ending in a task number.
    static void giveTask(int steps) {
        auto t = std::make_shared<TaskRecord>();
        t->titleLines = {"Đường rừng [7]"};
        for (int i = 0; i < steps; ++i) {
            // Goals and counts are filled in pairs, as one index serves both lists.
            t->stepGoals.push_back("Bước " + std::to_string(i + 1));
            t->stepCounts.push_back(int16_t(5));
        }
        // Progress of the current step only; with the target 5 above it reads "(2/5)".
        t->currentCount = 2;
        Char::me()->task = t;
    }
    // The box sees nothing between press and release, so when its handler runs both pending flags
    // are set and the pointer is already up. That makes it a tap and not the start of a drag.
    static void tapAt(int32_t x, int32_t y) {
        press(x, y);
        release(x, y);
    }

    mediatest::RecordingScope rec;
    std::shared_ptr<TabPanel> savedPanel;
};

TEST_F(QuestBoxTest, TheTabRowStartsBelowTheTimedRowsAndTheBuffIcons) {
    struct Case {
        int rows, icons, top;
    };
    // The expected tops start at 73. Each timed row after the first adds 12 and the buff icon adds
    // 20, so 3 rows and 1 icon give 73 + 2 * 12 + 20 = 117, while a single row changes nothing.
    for (const Case c : {Case{0, 0, 73}, Case{1, 0, 73}, Case{2, 0, 85}, Case{0, 1, 93}, Case{3, 1, 117}}) {
        GameScr::timedBuffs.clear();
        Char::timedBuffs.clear();
        for (int i = 0; i < c.rows; ++i) GameScr::timedBuffs.add(std::make_shared<TimedBuff>());
        for (int i = 0; i < c.icons; ++i) Char::timedBuffs.add(std::make_shared<TimedBuff>(int16_t(4387 + i), 60));
        // The lists alone move nothing; the static positions checked below are set by this call.
        HudSideBoxes::layoutQuestBox();
        EXPECT_EQ(HudSideBoxes::questBoxTop, c.top) << c.rows << " rows, " << c.icons << " icons";
        // The icon is centred in the tab row: (18 - 14) / 2 = 2, so a row at 73 has its icon at 75
        // and its body at 93.
        EXPECT_EQ(HudSideBoxes::questToggleY,
                  c.top + (HudSideBoxes::questTabHeight - HudSideBoxes::questToggleHeight) / 2);
        EXPECT_EQ(HudSideBoxes::questBodyRect().y, c.top + HudSideBoxes::questTabHeight + 2);
    }
    // The generated images give the geometry: the collapse icon is 14 square, the tabs 18 high.
    EXPECT_EQ(HudSideBoxes::questTabHeight, 18);
    EXPECT_EQ(HudSideBoxes::questTabX, 5 + 14);
    EXPECT_EQ(HudSideBoxes::teamTabX, 5 + 14 + 37);
}

TEST_F(QuestBoxTest, AStepShowsItsCountUnlessTheTargetIsMinusOneOrOne) {
    struct Case {
        int progress, target;
        const char* count;  // the green part, "" for none
    };
    // Progress below zero is shown as 0, and a target of 0 still shows its count; only -1 and 1
    // suppress it.
    const Case cases[] = {{2, 5, "(2/5)"}, {-3, 5, "(0/5)"}, {3, 0, "(3/0)"}, {4, -1, ""}, {4, 1, ""}};
    for (const Case& c : cases) {
        rec.rec().clear();
        DrawContext g;
        // The result is the y at which the next line can start: 100 plus one line of 10.
        const int32_t end = HudSideBoxes::paintQuestStep(g, "Hạ sói", c.progress, c.target, 0, 100, 200, true);
        EXPECT_EQ(end, 110) << "one line of 10";
        std::vector<std::string> texts;
        bool green = false;
        for (const auto& l : rec.rec().callsOf(DrawCall::Op::DrawLabel)) {
            texts.push_back(l.text);
            // The same text may be drawn more than once, for instance for an outline, so one green
            // copy is enough. The limit on red keeps a white label from passing as green.
            if (l.text == c.count) green = green || (l.tint.g > 0.9f && l.tint.r < 0.1f);
        }
        // Tests the first character, which is the terminating zero when no count is expected.
        if (*c.count) {
            // The count is a separate label behind the text, hence the trailing blank here and
            // none in the other branch.
            EXPECT_TRUE(has(texts, "- Hạ sói ")) << c.target;
            EXPECT_TRUE(green) << c.count << " in green";
        } else {
            EXPECT_TRUE(has(texts, "- Hạ sói")) << c.target;
            // Looks for the bracket rather than a given number, so a count with wrong figures is
            // caught as well.
            for (const auto& t : texts) EXPECT_EQ(t.find('('), std::string::npos) << t;
        }
    }
    // An empty step draws nothing; an inactive one is grey and uncoloured.
    rec.rec().clear();
    DrawContext g;
    // An empty step takes no height either: y comes back unchanged. Both calls share one
    // recording, so the single label counted below also proves that this one drew nothing.
    EXPECT_EQ(HudSideBoxes::paintQuestStep(g, "", 1, 5, 0, 100, 200, true), 100);
    EXPECT_EQ(HudSideBoxes::paintQuestStep(g, "Về làng", 0, 5, 0, 100, 200, false), 110);
    const auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u) << "no outline";
    // Without a colour of its own the count is part of the step's one label.
    EXPECT_EQ(labels[0].text, "- Về làng (0/5)");
}

TEST_F(QuestBoxTest, OnlyATrailingBlankBracketedNumberLeavesTheTaskName) {
    // Blanks and tabs before the bracket go with it. The name stays whole if nothing would be left
    // of it ("[12]"), if the brackets hold no digits or something besides digits, or if the
    // opening bracket is missing.
    const std::pair<const char*, const char*> cases[] = {
        {"Đường rừng [12]", "Đường rừng"}, {"Đường rừng  \t[3]", "Đường rừng"}, {"x[12]", "x"},
        {"[12]", "[12]"},                  {"Đường rừng []", "Đường rừng []"},  {"Đường [1a]", "Đường [1a]"},
        {"Đường rừng", "Đường rừng"},      {"", ""},                            {"a]", "a]"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HudSideBoxes::stripNumberSuffix(in), out) << in;
}

TEST_F(QuestBoxTest, TheQuestTabShowsTheTaskElseTheDailyQuestsElseTheEmptyNote) {
    auto& me = *Char::me();
    auto texts = paintedTexts();
    EXPECT_TRUE(has(texts, "Chưa có nhiệm vụ"));
    EXPECT_TRUE(has(texts, "Nhận nhiệm vụ để bắt đầu"));

    // Without a task the side goals are the daily quests.
    for (const auto& [title, count] : {std::pair{"Hạ 10 sói", 4}, std::pair{"Nhặt đá", 9}}) {
        auto goal = std::make_shared<TaskGoal>();
        goal->title = title;
        goal->count = count;
        goal->target = 10;
        me.messages.add(goal);
    }
    texts = paintedTexts();
    EXPECT_TRUE(has(texts, "Nhiệm vụ hằng ngày"));
    EXPECT_TRUE(has(texts, "(4/10)"));
    EXPECT_TRUE(has(texts, "(9/10)"));

    // A task hides them: its name without the number, the current step counted, the later ones at 0.
    giveTask(3);
    // Index 1 is the second step, so it takes the progress of 2, the first one disappears and the
    // third waits at 0.
    me.task->stepIndex = 1;
    texts = paintedTexts();
    EXPECT_TRUE(has(texts, "Đường rừng"));
    EXPECT_FALSE(has(texts, "Nhiệm vụ hằng ngày"));
    EXPECT_FALSE(has(texts, "- Bước 1 (2/5)")) << "the steps before the current one are done";
    EXPECT_TRUE(has(texts, "(2/5)"));
    EXPECT_TRUE(has(texts, "- Bước 3 (0/5)"));
    // A step index outside the steps shows only the name.
    me.task->stepIndex = 3;
    // Index 3 is one past the last of three steps, so there is no current step to read.
    texts = paintedTexts();
    EXPECT_TRUE(has(texts, "Đường rừng"));
    // A position of 0 from rfind means the label begins with the dash of a step line.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("- ", 0) == 0; }), 0);
}

TEST_F(QuestBoxTest, TheTeamTabSummarisesTheClanOrInvitesToOne) {
    // Selects the team tab directly; the tap that does so is tested with the collapse icon.
    HudSideBoxes::questBoxTab = 1;
    EXPECT_TRUE(has(paintedTexts(), "Chưa tham gia tổ đội"));
    auto clan = std::make_shared<ClanRecord>();
    clan->name = "Gió Bắc";
    clan->slogan = "Cùng nhau";
    clan->memberCount = 12;
    clan->maxMembers = 30;
    clan->level = 4;
    clan->powerText = "1250";
    Char::me()->clan = clan;
    const auto texts = paintedTexts();
    for (const char* t : {"Gió Bắc", "Cùng nhau", "Thành viên: 12/30", "Level: 4", "Điểm: 1250"})
        EXPECT_TRUE(has(texts, t)) << t;
    EXPECT_FALSE(has(texts, "Chưa tham gia tổ đội"));
}

TEST_F(QuestBoxTest, TheWheelMovesTwelvePixelsAStepAndADragFollowsThePointerWithinTheContent) {
    giveTask(12);
    paintedTexts();
    const int32_t most = HudSideBoxes::questBoxMaxScroll();
    // Leaves room for the drag of 30 below, which would otherwise be cut off at the end and prove
    // nothing.
    ASSERT_GT(most, 60) << "a long task scrolls";
    const IntRect body = HudSideBoxes::questBodyRect();
    const int32_t x = body.x + 20, y = body.y + 30;

    // Dragging 30 pixels upward scrolls 30 further.
    press(x, y);
    // The press has to be handled before the pointer moves: this call starts the drag and uses up
    // the press.
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_TRUE(HudSideBoxes::questBoxDragging);
    EXPECT_FALSE(GameCanvas::pressPending);
    dragTo(x, y - 30);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(HudSideBoxes::questBoxScroll, 30);
    release(x, y - 30);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer()) << "the release ends the drag and is used up";
    EXPECT_FALSE(HudSideBoxes::questBoxDragging);
    EXPECT_FALSE(GameCanvas::releasePending);

    // The wheel: 12 a step, against the scroll, within 0..most.
    GameCanvas::mouseX = x;
    GameCanvas::mouseY = y;
    Main::isPC = true;
    // A positive step goes back towards the start: 30 - 12 = 18.
    GameCanvas::scrollDelta = 1;
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(HudSideBoxes::questBoxScroll, 18);
    EXPECT_EQ(GameCanvas::scrollDelta, 0) << "the step is used up";
    // 18 - 5 * 12 = -42, which is held at 0.
    GameCanvas::scrollDelta = 5;
    HudSideBoxes::handleQuestBoxPointer();
    EXPECT_EQ(HudSideBoxes::questBoxScroll, 0);
    GameCanvas::scrollDelta = -100;
    HudSideBoxes::handleQuestBoxPointer();
    EXPECT_EQ(HudSideBoxes::questBoxScroll, most);

    // A drag never passes the end.
    press(x, y);
    HudSideBoxes::handleQuestBoxPointer();
    // The pointer leaves the body here, but the drag began inside it and goes on.
    dragTo(x, y - 200);
    HudSideBoxes::handleQuestBoxPointer();
    EXPECT_EQ(HudSideBoxes::questBoxScroll, most);
    // The wheel outside the body is the game's.
    GameCanvas::clearPointer();
    // The last drag was never released, so it is ended by hand before the wheel is tried alone.
    HudSideBoxes::questBoxDragging = false;
    // Only x leaves the body; mouseY is still inside.
    GameCanvas::mouseX = 300;
    GameCanvas::scrollDelta = 1;
    EXPECT_FALSE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(GameCanvas::scrollDelta, 1);
}

TEST_F(QuestBoxTest, TheCollapseIconTogglesAndTabsAnswerOnlyWhileExpanded) {
    HudSideBoxes::layoutQuestBox();
    const int32_t top = HudSideBoxes::questBoxTop;
    // One y serves icon and tabs alike: 5 below the top lies within the icon's 2 to 16 and the
    // tabs' 0 to 18.
    const int32_t toggleX = HudSideBoxes::questToggleX + 2, tabY = top + 5;
    const int32_t teamX = HudSideBoxes::teamTabX + 10;

    tapAt(teamX, tabY);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(HudSideBoxes::questBoxTab, 1);
    tapAt(toggleX, tabY);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_FALSE(HudSideBoxes::questBoxOpen);
    // Collapsed: only the icon shows, and a tab's place is the game's.
    const auto texts = paintedTexts();
    // Only labels are collected, so the icon, an image, does not count here.
    EXPECT_TRUE(texts.empty());
    tapAt(HudSideBoxes::questTabX + 10, tabY);
    EXPECT_FALSE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(HudSideBoxes::questBoxTab, 1);
    // The release stays pending so that the game can still answer the tap.
    EXPECT_TRUE(GameCanvas::releasePending) << "not used up";
    tapAt(toggleX, tabY);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_TRUE(HudSideBoxes::questBoxOpen);
    tapAt(HudSideBoxes::questTabX + 10, tabY);
    EXPECT_TRUE(HudSideBoxes::handleQuestBoxPointer());
    EXPECT_EQ(HudSideBoxes::questBoxTab, 0);
    // Beside the box nothing is taken.
    tapAt(200, tabY);
    EXPECT_FALSE(HudSideBoxes::handleQuestBoxPointer());

    // Both values differ from their reset state, so the reset has to change each of them.
    HudSideBoxes::questBoxScroll = 9;
    HudSideBoxes::questBoxOpen = false;
    HudSideBoxes::resetQuestBox();
    EXPECT_TRUE(HudSideBoxes::questBoxOpen);
    EXPECT_EQ(HudSideBoxes::questBoxScroll, 0);
}

TEST_F(QuestBoxTest, WhileSomethingCoversTheGameTheBoxIsNeitherDrawnNorTouchableAndADragEnds) {
    struct Case {
        const char* what;
        // Each uncover must fully undo its cover, because the next case begins with a press that
        // the box has to accept.
        std::function<void()> cover, uncover;
    };
    auto screen = GameScr::getInstance().shared_from_this();
    const Case cases[] = {
        {"dialog", [] { GameCanvas::currentDialog = std::make_shared<MessageDialog>(); },
         [] { GameCanvas::currentDialog.reset(); }},
        {"talk popup", [] { ChatPopup::current = std::make_shared<ChatPopup>(); }, [] { ChatPopup::current.reset(); }},
        {"menu", [] { GameCanvas::menu->showing = true; }, [] { GameCanvas::menu->showing = false; }},
        {"notice", [] { NoticeBox::show("Xin chờ", std::nullopt, 100); }, [] { NoticeBox::close(); }},
        {"classic panel", [] { GameCanvas::panel->isShown = true; }, [] { GameCanvas::panel->isShown = false; }},
        {"chat line", [] { ChatTextField::getInstance().showing = true; },
         [] { ChatTextField::getInstance().showing = false; }},
        {"another screen", [] { GameCanvas::currentScreen.reset(); }, [screen] { GameCanvas::currentScreen = screen; }},
        {"classic interface", [] { GameCanvas::isNewInterface = false; }, [] { GameCanvas::isNewInterface = true; }},
    };
    giveTask(12);
    // Shows that the box does draw when uncovered, so an empty paint in the loop is due to the
    // cover.
    ASSERT_FALSE(paintedTexts().empty());
    const IntRect body = HudSideBoxes::questBodyRect();
    for (const Case& c : cases) {
        press(body.x + 10, body.y + 10);
        ASSERT_TRUE(HudSideBoxes::handleQuestBoxPointer());
        ASSERT_TRUE(HudSideBoxes::questBoxDragging);
        c.cover();
        EXPECT_TRUE(paintedTexts().empty()) << c.what;
        // Covers calls of every kind, including the images of icon and tabs that the texts leave
        // out.
        EXPECT_TRUE(rec.rec().calls().empty()) << c.what;
        // Checked before the pointer handler runs again: the paint under a cover is what ends the
        // drag.
        EXPECT_FALSE(HudSideBoxes::questBoxDragging) << c.what;
        tapAt(body.x + 10, body.y + 10);
        EXPECT_FALSE(HudSideBoxes::handleQuestBoxPointer()) << c.what;
        c.uncover();
        // The refused tap is still pending and would otherwise run into the next case.
        GameCanvas::clearPointer();
    }
}

}  // namespace
