// End to end against the test server process (its "zones" world): a player who chose "Giao diện
// mới" at the first start logs in through the new login form and plays the meadow. The launcher
// opens from its menu button and every entry is tapped; the zone button asks for the zone list
// (with the proof byte), the zone window shows the five zones, a tap on another zone moves the
// player there; the quest box's task is dragged and wheeled and its team tab opened. On desktop
// and in phone mode with the stick, with headless screenshots of the launcher, the zone window and
// the quest box on both tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "IvraEndToEnd.h"
#include "game/HudSideBoxes.h"
#include "game/UIZone.h"
#include "net/Cmd.h"
#include "start/RadarScreen.h"
#include "testserver/world/ZonesPart.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraHud.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SettingsPanel.h"
#include "world/TaskRecord.h"

using starttest::ClientRun;
using testserver::ZonesPart;
using testsupport::TestServerProcess;

namespace {

class IvraHudEndToEnd : public gametest::IvraEndToEnd {
protected:
    // The launcher opened and each of its entries tapped: the two without one show the notice,
    // the radar asks for the cards and shows them; each panel opens and is closed by its own close
    // button (the settings panel by a tap beside it); every tap closes the launcher.
    void tapEveryEntry(ClientRun& run, const std::string& shot) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        run.frames(1);
        EXPECT_FALSE(run.h.savePng(shot).empty());
        struct Entry {
            int32_t row, column;
            bool notice;
            bool mail = false;
        };
        const Entry entries[] = {{0, 0, false}, {0, 1, false}, {0, 2, false},       {0, 3, false},
                                 {1, 0, true},  {1, 1, false}, {1, 2, false},       {1, 3, false, true},
                                 {2, 0, true},  {2, 2, false}, {2, 3, false}};
        const size_t radar = sends(Cmd::RADAR);
        for (const Entry& e : entries) {
            GameScr::infoBox->clear();
            if (!IvraHud::menuOpen) tap(run, menuButton());
            ASSERT_TRUE(IvraHud::menuOpen) << e.row << "," << e.column;
            tap(run, IvraHud::cellRect(e.row, e.column));
            EXPECT_FALSE(IvraHud::menuOpen) << e.row << "," << e.column;
            EXPECT_EQ(lastNotice(), e.notice ? IvraHud::kNotReady : "") << e.row << "," << e.column;
            if (e.mail) {
                // Closed by its close button, which stays on a phone's screen narrower than the panel.
                ASSERT_EQ(GameCanvas::currentScreen, MailPanel::instance);
                const IntRect& c = MailPanel::getInstance().closeRect;
                ASSERT_LE(c.x + c.w, GameCanvas::width);
                tap(run, c);
            } else if (e.row == 0 && e.column == 3) {
                ASSERT_TRUE(AuctionPanel::instance && GameCanvas::currentScreen == AuctionPanel::instance);
                // Closed by its close button, which stays on a phone's screen narrower than the window.
                const IntRect c = AuctionPanel::instance->closeArea();
                ASSERT_LE(c.x + c.w, GameCanvas::width);
                tap(run, c);
            } else if (e.row == 0 && e.column == 0) {
                // The lucky wheel closes by its close button once its prizes came.
                ASSERT_TRUE(LuckyWheelPanel::instance && GameCanvas::currentScreen == LuckyWheelPanel::instance);
                const LuckyWheelPanel& wheel = *LuckyWheelPanel::instance;
                ASSERT_TRUE(run.runUntil([&] { return !wheel.busy(); }));
                tapAt(run, wheel.closeX() + wheel.closeW() / 2, wheel.closeY() + wheel.closeH() / 2);
            } else if (e.row == 0 && e.column == 2) {
                ASSERT_TRUE(PhucLoiPanel::instance && GameCanvas::currentScreen == PhucLoiPanel::instance);
                const auto c = PhucLoiPanel::instance->closeRect();
                tapAt(run, c.x + 10, c.y + 10);
            } else if (e.row == 0 && e.column == 1) {
                ASSERT_EQ(GameCanvas::currentScreen, ChatPanel::instance);
                const ChatPanel& chat = *ChatPanel::instance;
                tapAt(run, chat.panelX + 443, chat.panelY + 11);
            } else if (e.row == 1 && e.column == 1) {
                ASSERT_TRUE(ClanPanel::instance && GameCanvas::currentScreen == ClanPanel::instance);
                const ClanPanel::Rect c = ClanPanel::instance->closeRect();
                tapAt(run, c.x + c.w / 2, c.y + c.h / 2);
            } else if (e.row == 1 && e.column == 2) {
                // The rank board closes by its close button, the settings panel by a tap beside it.
                ASSERT_TRUE(RankBoard::instance && GameCanvas::currentScreen == RankBoard::instance);
                const RankBoard& board = *RankBoard::instance;
                tapAt(run, board.closeX + 10, board.closeY + 10);
            } else if (e.row == 2 && e.column == 2) {
                // The radar card screen closes by its right button.
                ASSERT_TRUE(RadarScreen::instance && GameCanvas::currentScreen == RadarScreen::instance);
                const RadarScreen::Layout l = RadarScreen::layout();
                tapAt(run, l.buttonX(2) + 5, l.buttonY() + 5);
            } else if (e.row == 2 && e.column == 3) {
                ASSERT_TRUE(SettingsPanel::instance && GameCanvas::currentScreen == SettingsPanel::instance);
                tapAt(run, 2, 2);
            }
            EXPECT_TRUE(inGame()) << e.row << "," << e.column;
        }
        EXPECT_EQ(sends(Cmd::RADAR), radar + 1) << "the radar asks for its cards once";

        // The classic panel on its main page, and from the map's name on its map page; a tap
        // beside it closes it (the map page goes back to the main page first).
        for (const bool map : {false, true}) {
            if (map) {
                tap(run, IntRect(IvraHud::topButtonX(0), 2, 70, 21));
            } else {
                tap(run, menuButton());
                tap(run, IvraHud::cellRect(2, 1));
            }
            ASSERT_TRUE(run.runUntil([] { return GameCanvas::panel->isShown; })) << map;
            EXPECT_EQ(GameCanvas::panel->panelType, map ? TabPanel::MAP : TabPanel::MAIN);
            EXPECT_FALSE(IvraHud::menuOpen);
            for (int i = 0; i < 3 && GameCanvas::panel->isShown; ++i) {
                run.frames(25);
                const TabPanel& p = *GameCanvas::panel;
                tapAt(run, p.panelX + p.panelW + 8, p.panelY + p.panelH / 2);
                run.runUntil([] { return !GameCanvas::panel->isShown; }, 2000);
            }
            ASSERT_FALSE(GameCanvas::panel->isShown) << map;
            run.frames(25);
        }
    }

    // The zone button, the window with the five zones, and a tap on zone 3.
    void changeZone(ClientRun& run, TestServerProcess& server, const std::string& shot) {
        ASSERT_EQ(TileMap::zoneId, 0);
        tap(run, IntRect(IvraHud::topButtonX(1), 2, 35, 21));
        ASSERT_TRUE(server.waitForLog("< ZONE_LIST with the proof byte"));
        ASSERT_TRUE(run.runUntil([] { return UIZone::instance && GameCanvas::currentScreen == UIZone::instance; }));
        EXPECT_EQ(GameScr::getInstance().zoneIds, (std::vector<int32_t>{0, 1, 2, 3, 4}));
        run.frames(3);
        EXPECT_FALSE(run.h.savePng(shot).empty());
        const UIZone& w = UIZone::getInstance();
        // The own zone keeps the window; zone 3 (right column of the second row) moves there.
        tapAt(run, w.listX + 10, w.listY + 10);
        EXPECT_EQ(GameCanvas::currentScreen, UIZone::instance);
        const size_t before = sends(Cmd::CHANGE_ZONE);
        tapAt(run, w.listX + w.columnW + 14, w.listY + 32 + 10);
        EXPECT_EQ(sends(Cmd::CHANGE_ZONE), before + 1);
        EXPECT_TRUE(server.waitForLog("< CHANGE_ZONE 03"));
        // Frames run while the server waits for the client's ready request after the map.
        ASSERT_TRUE(run.runUntil([] { return TileMap::zoneId == 3 && inGame() && !NoticeBox::showing; }));
        EXPECT_TRUE(server.waitForLog("> the meadow in zone 3"));
        size_t ready = 0;
        for (const auto& l : server.logLines()) ready += l.find("< MAP_READY with the proof byte") != std::string::npos;
        EXPECT_EQ(ready, 2u) << "the map came back in zone 3 and the client is ready in it";
        EXPECT_EQ(sends(Cmd::CHANGE_ZONE), before + 1) << "asked once";
        run.frames(2);
    }

    // The task in the quest box: a drag 30 pixels upward, a wheel step back on desktop; both
    // tabs photographed.
    void scrollTheQuestBox(ClientRun& run, bool desktop, const std::string& shot) {
        ASSERT_TRUE(Char::me()->task);
        ASSERT_EQ(Char::me()->task->taskId, 12) << "the world's task of three counted steps";
        run.frames(1);
        const IntRect body = HudSideBoxes::questBodyRect();
        ASSERT_GE(HudSideBoxes::questBoxMaxScroll(), 30) << "a task taller than the box";
        EXPECT_FALSE(run.h.savePng(shot + "-quest").empty());
        const float z = float(DrawContext::zoom);
        const float x = float(body.x + 30) * z, y = float(body.y + body.h - 10) * z;
        run.h.press(x, y);
        run.frames(1);
        for (int step = 1; step <= 3; ++step) {
            run.h.drag(x, y - float(10 * step) * z);
            run.frames(1);
        }
        run.h.release(x, y - 30 * z);
        run.frames(2);
        EXPECT_EQ(HudSideBoxes::questBoxScroll, 30);
        EXPECT_TRUE(inGame()) << "the drag was the box's";
        EXPECT_FALSE(Char::me()->moveTarget) << "no walk";
        if (desktop) {
            run.h.move(x, y);
            run.frames(1);
            run.h.wheel(1);
            run.frames(2);
            EXPECT_EQ(HudSideBoxes::questBoxScroll, 18) << "one step back, 12 pixels";
        }
        tap(run, IntRect(HudSideBoxes::teamTabX, HudSideBoxes::questBoxTop, HudSideBoxes::questTabWidth,
                         HudSideBoxes::questTabHeight));
        EXPECT_EQ(HudSideBoxes::questBoxTab, 1);
        EXPECT_EQ(HudSideBoxes::questBoxScroll, 0);
        run.frames(1);
        EXPECT_FALSE(run.h.savePng(shot + "-team").empty());
    }

};

TEST_F(IvraHudEndToEnd, OnDesktopTheLauncherTheZoneWindowAndTheQuestBoxAnswerThePlayer) {
    TestServerProcess server({"--world", ZonesPart::kWorld}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    ASSERT_TRUE(Main::isPC);
    tapEveryEntry(run, "ivra-launcher-desktop");
    changeZone(run, server, "ivra-zone-window-desktop");
    scrollTheQuestBox(run, true, "ivra-desktop");
}

TEST_F(IvraHudEndToEnd, InPhoneModeWithTheStickTheSameAnswerTouches) {
    TestServerProcess server({"--world", ZonesPart::kWorld}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    EXPECT_TRUE(GameScr::joystickOn) << "the first choice of the new interface turns the stick on";
    tapEveryEntry(run, "ivra-launcher-phone");
    changeZone(run, server, "ivra-zone-window-phone");
    scrollTheQuestBox(run, false, "ivra-phone");
}

}  // namespace
