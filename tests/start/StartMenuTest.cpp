// The start menu's input: entries wait for the connection except the server entry, a single
// server opens no server menu, and the watch asks to change the server once a connection failed.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "dispatch/Controller.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"

using starttest::dialogText;

namespace {

class StartMenuTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        start();
        ServerSelectScr::serverNames = {"Một"};
        ServerSelectScr::serverHosts = {"127.0.0.1"};
        ServerSelectScr::serverPorts = {9};
        ServerSelectScr::serverGroups = {0};
        ServerSelectScr::dataReady = true;
        menu = GameCanvas::loginScreen;
        menu->show();
    }
    void TearDown() override { starttest::resetStartState(); }
    // A tap on the entry, served by the screen's own input step.
    void tapEntry(const Command& c) {
        canvas().pointerPressed(c.x + 5, c.y + 5);
        canvas().pointerReleased(c.x + 5, c.y + 5);
        menu->updateKey();
    }
    std::shared_ptr<Command> entry(int32_t action) const {
        for (const auto& c : menu->menu)
            if (c->actionId == action) return c;
        return nullptr;
    }
    std::shared_ptr<ServerSelectScr> menu;
};

}  // namespace

TEST_F(StartMenuTest, EntriesWaitForTheConnectionButTheServerEntryAlwaysWorks) {
    for (const int32_t state : {-1, 0}) {
        ServerSelectScr::connectionState = state;
        tapEntry(*entry(7));
        EXPECT_EQ(GameCanvas::currentScreen, menu) << state;
    }
    tapEntry(*entry(17));
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::regionScreen);
    menu->show();
    ServerSelectScr::connectionState = 2;
    tapEntry(*entry(7));
    ASSERT_TRUE(GameCanvas::loginScr);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
}

TEST_F(StartMenuTest, OneServerOpensNoServerMenu) {
    menu->onAction(5, {});
    EXPECT_FALSE(GameCanvas::menu->showing);
    ServerSelectScr::rawServerList = "Một:127.0.0.1:9:0,Hai:127.0.0.1:9:0,0,0";
    menu->onAction(5, {});
    EXPECT_TRUE(GameCanvas::menu->showing);
    EXPECT_EQ(GameCanvas::menu->commands.size(), 2);
}

TEST_F(StartMenuTest, TheWatchConnectsAgainAndAsksOnlyOnceAConnectionReallyFailed) {
    starttest::laterThanAnyEarlierRun(h.clock());  // past the session's debounce of earlier tests
    ServerSelectScr::connectSelected();
    EXPECT_EQ(ServerSelectScr::reconnectWait, 30);
    EXPECT_EQ(dialogText(), "Xin chờ");
    const auto asked = [] { return dialogText().find("đổi máy chủ") != std::string::npos; };
    // While no failure has been reported the watch only connects, however long it waits.
    for (int i = 0; i < 30 * 7; ++i) menu->update();
    EXPECT_FALSE(asked()) << dialogText();
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    // The closed port's refusal, served by the canvas, is a real failure: then the question comes.
    ASSERT_TRUE(starttest::ClientRun::waitReal([&] {
        h.tick();
        return asked();
    }));
    EXPECT_EQ(ServerSelectScr::connectionState, 0);
    EXPECT_EQ(dialogText(), "Máy chủ tắt hoặc mất sóng. Bạn có muốn đổi máy chủ khác không?");
    ASSERT_TRUE(GameCanvas::currentDialog->cmdLeft);
    EXPECT_EQ(GameCanvas::currentDialog->cmdLeft->actionId, 18);
    GameCanvas::currentDialog->cmdLeft->perform();  // "Có": the region picker
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::regionScreen);
}

TEST_F(StartMenuTest, AFailedConnectionOnTheDownloadPageKeepsThePageReadyToStartAgain) {
    menu->showDownloadPage();
    EXPECT_TRUE(ServerSelectScr::downloading);
    Controller::eventFromMain = true;
    Controller::connectFailedEvent = true;
    h.tick();
    EXPECT_EQ(GameCanvas::currentScreen, menu);
    EXPECT_FALSE(ServerSelectScr::dataReady);
    EXPECT_FALSE(ServerSelectScr::downloadPageHidden);
    EXPECT_FALSE(ServerSelectScr::downloading);
    ASSERT_TRUE(menu->cmdCenter);
    EXPECT_EQ(menu->cmdCenter->actionId, 2);
}
