// The panel's per-tick step around the row actions and the guide hand over the panel: the action
// list's row runs its command once the panel has slid out, on the character its row names (never
// renaming a character); the guide points at the panel's tabs, rows and close button by the
// panel's own geometry.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "PanelFixture.h"
#include "core/Command.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "world/TaskRecord.h"

using paneltest::PanelModel;

namespace {

struct Recorder : ActionHandler {
    std::vector<int32_t> actions;
    std::vector<int32_t> focusIds;
    void onAction(int32_t actionId, const std::any&) override {
        actions.push_back(actionId);
        const auto& focus = Char::me()->focusChar;
        focusIds.push_back(focus ? focus->charId : -1);
    }
};

std::shared_ptr<Char> player(int32_t id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    GameScr::players.add(c);
    return c;
}

}  // namespace

TEST_F(PanelModel, TheActionListsRowRunsOnceSlidOutOnTheCharacterItNames) {
    const auto a = player(8101), b = player(8102);
    const struct {
        const char* name;
        bool runs;
        int32_t focus;
    } cases[] = {{"8102", true, 8102}, {"9999", false, 8101}, {"Lam", true, 8101}, {"", true, 8101}};
    for (const auto& c : cases) {
        Recorder rec;
        Char::me()->setFocus(a);
        auto& p = panel();
        p.actionCommands.clear();
        p.actionNames.clear();
        p.addAction(std::make_shared<Command>("Kết bạn", &rec, 501));
        p.addAction(std::make_shared<Command>("Giao dịch", &rec, 502));
        // The last row names its character.
        p.actionNames.add(c.name);
        p.openCharActions(a);
        p.show();
        settle(p, 20);
        p.selectedRow = 1;
        p.pendingAction = 10;
        settle(p, 9);
        EXPECT_FALSE(p.runAfterClose) << "the countdown has not ended";
        p.update();
        EXPECT_TRUE(p.runAfterClose);
        EXPECT_TRUE(rec.actions.empty()) << "not before the slide-out";
        settle(p, 30);
        ASSERT_FALSE(p.isShown) << c.name;
        EXPECT_EQ(rec.actions, c.runs ? std::vector<int32_t>{502} : std::vector<int32_t>{}) << c.name;
        if (c.runs) EXPECT_EQ(rec.focusIds, std::vector<int32_t>{c.focus}) << c.name;
        EXPECT_EQ(a->charId, 8101) << "no character changes its id";
        EXPECT_EQ(b->charId, 8102);
        EXPECT_EQ(p.actionCommands.size(), 0);
    }
    GameScr::players.clear();
}

TEST_F(PanelModel, TheGuideHandPointsAtThePanelsTabRowsAndCloseButton) {
    GameScr::getInstance();
    GameCanvas::currentScreen = GameScr::instance;
    const auto me = Char::me();
    me->mp = 100;
    auto& p = panel();
    const struct {
        int16_t task;
        int32_t step, tab;
        bool ready;
        int32_t x, y;
    } cases[] = {
        {0, 3, 1, false, -1, 65},  // back to the quest tab
        {0, 3, 0, false, -2, -2},  // the task's row
        {0, 4, 0, false, -3, -3},  // the close button
        {2, 0, 0, false, -3, -3},  // the panel stage of the map's task
        {3, 0, 0, false, 2 + 100, 65},
        {3, 0, 0, true, -3, -3},
    };
    for (const auto& c : cases) {
        me->task = std::make_shared<TaskRecord>(c.task, c.step, "", "", std::vector<std::string>{"a", "b", "c", "d", "e"},
                                                std::vector<int16_t>{1, 1, 1, 1, 1}, int16_t(0), std::vector<std::string>(5));
        GuideArrow::task2PanelStep = false;
        GuideArrow::task2Done = false;
        GuideArrow::task3Ready = c.ready;
        p.openMain();
        p.show();
        p.currentTab = c.tab;
        GuideArrow::update();
        int32_t x = c.x, y = c.y;
        if (c.x == -1) {
            x = p.tabStripX + 10;
        } else if (c.x == -2) {
            x = p.listX + p.listW / 2;
            y = p.listY + 20;
        } else if (c.x == -3) {
            x = p.closeCommand->x + 5;
            y = p.closeCommand->y + 5;
        }
        EXPECT_FALSE(GuideArrow::worldTarget) << "task " << c.task << " step " << c.step << " tab " << c.tab;
        EXPECT_EQ(GuideArrow::targetX, x) << "task " << c.task << " step " << c.step << " tab " << c.tab;
        EXPECT_EQ(GuideArrow::targetY, y) << "task " << c.task << " step " << c.step << " tab " << c.tab;
        EXPECT_TRUE(GuideArrow::showHand);
    }
    // Once the panel stage of task 2 is over, the hand hides in the panel.
    me->task->taskId = 2;
    me->task->stepIndex = 0;
    GuideArrow::task2Done = true;
    GuideArrow::update();
    EXPECT_FALSE(GuideArrow::showHand);
    // Without KI the hand points at the button after the skill slots instead.
    me->mp = 0;
    GuideArrow::update();
    EXPECT_EQ(GuideArrow::targetY, GameScr::barButtonY + 13);
    GameCanvas::currentScreen.reset();
}
