// End to end against the test server process, in the new interface, on desktop and in phone mode:
// in the world "notices" the greeting and the server's texts (-25, 94, a system chat line, the
// server line of 24) slide through the news ticker one after the other, the High one ahead of the
// Normal ones; in the default world the seed icon opens the seed box, which counts down the
// server's time; the launcher opens the rank board, whose tabs switch and whose list scrolls, and
// the settings panel, where a row flips and is stored and "Giao diện Ivra" returns to the classic
// interface. Headless screenshots of the ticker mid-slide, the seed box, the rank board and the
// settings panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IvraEndToEnd.h"
#include "base/Rms.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "testserver/world/NoticesPart.h"
#include "testserver/world/ServicePanelsPart.h"
#include "ui2/IvraHud.h"
#include "ui2/NewsTicker.h"
#include "ui2/RankBoard.h"
#include "ui2/SeedTimer.h"
#include "ui2/SettingsPanel.h"

using starttest::ClientRun;
using testserver::NoticesPart;
using testserver::ServicePanelsPart;
using testsupport::TestServerProcess;

namespace {

class IvraPanelsEndToEnd : public gametest::IvraEndToEnd {
protected:
    void openEntry(ClientRun& run, int32_t row, int32_t column) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(row, column));
    }
    // A drag in logical pixels, in steps of 10, released where it ends.
    static void drag(ClientRun& run, int32_t x, int32_t y, int32_t dy) {
        const float z = float(DrawContext::zoom);
        run.h.press(float(x) * z, float(y) * z);
        run.frames(1);
        const int32_t steps = std::abs(dy) / 10;
        for (int32_t s = 1; s <= steps; ++s) {
            run.h.drag(float(x) * z, float(y + dy * s / steps) * z);
            run.frames(1);
        }
        run.h.release(float(x) * z, float(y + dy) * z);
        run.frames(2);
    }

    // The texts the ticker shows, in the order it shows them, until the last of the server's has
    // slid out; the ticker photographed while the High text slides in.
    void watchTheTicker(ClientRun& run, const std::string& shot) {
        std::vector<std::string> shown, noticed;
        bool photographed = false;
        const auto& ticker = NewsTicker::getInstance();
        const bool done = run.runUntil(
            [&] {
                const auto& list = GameScr::infoBox->list;
                if (list->current && std::find(noticed.begin(), noticed.end(), list->current->text) == noticed.end())
                    noticed.push_back(list->current->text);
                if (ticker.current && (shown.empty() || shown.back() != ticker.current->text))
                    shown.push_back(ticker.current->text);
                if (!photographed && ticker.current && ticker.current->text == NoticesPart::kNewsHigh &&
                    ticker.state == TickerState::SlideIn && ticker.textX < ticker.startX - 70) {
                    photographed = true;
                    EXPECT_FALSE(run.h.savePng(shot).empty());
                }
                return !shown.empty() && shown.back() == NoticesPart::kServerLine && ticker.state == TickerState::None;
            },
            60000);
        ASSERT_TRUE(done) << "shown: " << shown.size();
        EXPECT_TRUE(photographed);
        EXPECT_EQ(shown, (std::vector<std::string>{NewsTicker::kGreeting, NoticesPart::kNewsHigh, NoticesPart::kNotice,
                                                   NoticesPart::kSystemLine, NoticesPart::kServerLine}));
        // The three system texts were also shown in the notice box, the server line was not.
        for (const char* t : {NoticesPart::kNotice, NoticesPart::kNewsHigh, NoticesPart::kSystemLine})
            EXPECT_NE(std::find(noticed.begin(), noticed.end(), t), noticed.end()) << t;
        EXPECT_EQ(std::find(noticed.begin(), noticed.end(), NoticesPart::kServerLine), noticed.end());
    }

    // The seed icon beside the own character's box: the box asks the server, counts down, and a
    // second tap hides it.
    void openTheSeedBox(ClientRun& run, TestServerProcess& server, const std::string& shot) {
        ASSERT_TRUE(GameScr::imgNewHudA && GameScr::imgNewHudB) << "the box frame and the seed icon";
        const int32_t iconX = GameScr::imgNewHudA->getWidth() + 15;
        tapAt(run, iconX, 10);
        EXPECT_TRUE(SeedTimer::isShown());
        ASSERT_TRUE(server.waitForLog("< SEED_TIMER"));
        ASSERT_TRUE(run.runUntil([] { return SeedTimer::valid && !SeedTimer::pending; }));
        const int64_t left = SeedTimer::remainingMillis(SeedTimer::monotonicMillis());
        EXPECT_GT(left, ServicePanelsPart::kSeedMs - 5000);
        EXPECT_LE(left, ServicePanelsPart::kSeedMs);
        const std::string before = SeedTimer::formatCountdown(left);
        EXPECT_TRUE(run.runUntil([&] {
            return SeedTimer::formatCountdown(SeedTimer::remainingMillis(SeedTimer::monotonicMillis())) != before;
        }, 5000)) << "it counts down from " << before;
        EXPECT_LT(SeedTimer::remainingMillis(SeedTimer::monotonicMillis()), left);
        EXPECT_FALSE(run.h.savePng(shot).empty());
        tapAt(run, iconX, 10);
        EXPECT_FALSE(SeedTimer::isShown());
    }

    // The rank board from the launcher: its tabs, the empty one, a drag and (desktop) the wheel.
    void browseTheRankBoard(ClientRun& run, TestServerProcess& server, bool desktop, const std::string& shot) {
        openEntry(run, 1, 2);
        ASSERT_TRUE(RankBoard::instance && GameCanvas::currentScreen == RankBoard::instance);
        ASSERT_TRUE(server.waitForLog("< RANK_BOARD"));
        RankBoard& board = *RankBoard::instance;
        ASSERT_TRUE(run.runUntil([&] { return board.tabs.size() == 3; }));
        ASSERT_EQ(board.tabs[0].rows.size(), 12u);
        EXPECT_EQ(board.tabs[0].rows[1].name, "Lục Vân") << "the own character, second";
        run.frames(3);
        EXPECT_FALSE(run.h.savePng(shot).empty());
        const auto tabAt = [&](int32_t i) { return IntRect(board.tabX + 3, board.tabY + 4 + 23 * i, 64, 20); };
        tap(run, tabAt(2));
        EXPECT_EQ(board.selectedTab, 2);
        tap(run, tabAt(1));
        EXPECT_EQ(board.selectedTab, 1);
        EXPECT_TRUE(board.tabs[1].rows.empty());
        tap(run, tabAt(0));
        ASSERT_EQ(board.selectedTab, 0);
        ASSERT_GT(board.scroll.maxY, 40);
        drag(run, board.contentX + 60, board.listY + board.listH - 20, -40);
        EXPECT_EQ(board.scroll.offsetY, 40);
        EXPECT_EQ(board.selectedTab, 0) << "the drag chose nothing";
        if (desktop) {
            const float z = float(DrawContext::zoom);
            run.h.move(float(board.contentX + 60) * z, float(board.listY + 30) * z);
            run.frames(1);
            run.h.wheel(1);
            EXPECT_TRUE(run.runUntil([&] { return board.scroll.offsetY == 18; }, 3000))
                << "one step of 22 toward the top: " << board.scroll.offsetY;
        }
        run.frames(5);
        EXPECT_FALSE(run.h.savePng(shot + "-scrolled").empty());
        tapAt(run, board.closeX + 10, board.closeY + 10);
        EXPECT_TRUE(inGame());
    }

    // The settings panel from the launcher: the reward effect's row flips and is stored, then
    // "Giao diện Ivra" goes back to the classic interface.
    void changeTheSettings(ClientRun& run, const std::string& shot) {
        openEntry(run, 2, 3);
        ASSERT_TRUE(SettingsPanel::instance && GameCanvas::currentScreen == SettingsPanel::instance);
        const SettingsPanel& panel = *SettingsPanel::instance;
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot).empty());
        const bool effect = GameCanvas::showRewardEffect;
        tapAt(run, panel.cellX(5) + 60, panel.cellY(5) + 12);
        EXPECT_EQ(GameCanvas::showRewardEffect, !effect);
        EXPECT_EQ(Rms::loadInt("isShowRewardEffect"), effect ? 0 : 1);
        EXPECT_EQ(GameCanvas::currentScreen, SettingsPanel::instance);
        tapAt(run, panel.cellX(4) + 20, panel.cellY(4) + 8);
        EXPECT_FALSE(GameCanvas::isNewInterface);
        EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
        ASSERT_TRUE(run.runUntil(inGame));
        run.frames(3);
        EXPECT_FALSE(IvraHud::menuOpen);
        EXPECT_FALSE(run.h.savePng(shot + "-classic").empty());
    }
};

TEST_F(IvraPanelsEndToEnd, OnDesktopTheServersNoticesSlideThroughTheTicker) {
    TestServerProcess server({"--world", NoticesPart::kWorld}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enterInTheNewInterface(run));
    watchTheTicker(run, "ivra-ticker-desktop");
}

TEST_F(IvraPanelsEndToEnd, InPhoneModeTheServersNoticesSlideThroughTheTicker) {
    TestServerProcess server({"--world", NoticesPart::kWorld}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run));
    watchTheTicker(run, "ivra-ticker-phone");
}

TEST_F(IvraPanelsEndToEnd, OnDesktopTheSeedBoxTheRankBoardAndTheSettingsAnswerThePlayer) {
    TestServerProcess server({}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enterInTheNewInterface(run));
    openTheSeedBox(run, server, "ivra-seed-desktop");
    browseTheRankBoard(run, server, true, "ivra-rank-desktop");
    changeTheSettings(run, "ivra-settings-desktop");
}

TEST_F(IvraPanelsEndToEnd, InPhoneModeTheSeedBoxTheRankBoardAndTheSettingsAnswerThePlayer) {
    TestServerProcess server({}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run));
    openTheSeedBox(run, server, "ivra-seed-phone");
    browseTheRankBoard(run, server, false, "ivra-rank-phone");
    changeTheSettings(run, "ivra-settings-phone");
}

}  // namespace
