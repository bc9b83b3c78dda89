// The start-up path on the real entry object, headless: the loading screen (logo, indicator, the
// settings step on its 31st update, the give-up at frame 150), the interface choice on a first
// start, and the server choice over the server tables.
#include <gtest/gtest.h>

#include <string>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "core/MessageDialog.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/testing/HeadlessLoop.h"
#include "host/testing/RecordingAudio.h"
#include "media/DrawContext.h"
#include "media/SoundFunc.h"
#include "media/TextTable.h"
#include "start/LoginScr.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "ui2/InterfaceChoiceScr.h"
#include "ui2/IvraMode.h"
#include "ui2/LoadingScr.h"

namespace {

using Call = host::testing::AudioCall;

std::string dialogText() {
    std::string s;
    for (const auto& line : GameCanvas::messageDialog->lines) s += line;
    return GameCanvas::currentDialog == GameCanvas::messageDialog ? s : "";
}

bool isBlack(host::Rgba8 p) { return p.r < 8 && p.g < 8 && p.b < 8; }

template <class T>
bool current() {
    return dynamic_cast<T*>(GameCanvas::currentScreen.get()) != nullptr;
}

class StartFlowTest : public coretest::CoreTest {
protected:
    // Launches the entry object; the tenth tick makes the canvas and runs its first update.
    void launch() {
        main = std::make_shared<Main>();
        h.launch(main);
        h.tick(10);
    }
    // Ticks until the loading screen has been updated n times.
    void untilUpdate(int n) { h.tick(n - LoadingScr::progress); }
    static void setServers(int count, std::array<int32_t, 3> groups, int8_t defaultServer) {
        ServerSelectScr::serverNames.clear();
        ServerSelectScr::serverHosts.clear();
        ServerSelectScr::serverPorts.clear();
        ServerSelectScr::serverGroups.clear();
        for (int i = 0; i < count; ++i) {
            ServerSelectScr::serverNames.push_back("Máy chủ " + std::to_string(i + 1));
            ServerSelectScr::serverHosts.push_back("127.0.0." + std::to_string(i + 1));
            ServerSelectScr::serverPorts.push_back(int16_t(14800 + i));
        }
        int32_t at = 0;
        for (int8_t g = 0; g < 3; ++g)
            for (int32_t k = 0; k < groups[size_t(g)] && at < count; ++k, ++at) ServerSelectScr::serverGroups.push_back(g);
        ServerSelectScr::groupCounts = groups;
        ServerSelectScr::defaultServer = defaultServer;
    }
    // Device pixel of a logical point.
    host::Rgba8 pixelAt(int32_t x, int32_t y) { return h.pixel(x * DrawContext::zoom, y * DrawContext::zoom); }
    void tap(const IntRect& r) {
        const float x = float((r.x + r.w / 2) * DrawContext::zoom), y = float((r.y + r.h / 2) * DrawContext::zoom);
        h.press(x, y);
        h.frame(0);
        h.release(x, y);
        h.frame(0);
        h.tick();
    }
};

TEST_F(StartFlowTest, AFirstStartShowsTheLogoThenTheIndicatorThenTheInterfaceChoice) {
    launch();
    ASSERT_TRUE(current<LoadingScr>());
    h.frame(0);
    // The logo, centred: its star is gold.
    const host::Rgba8 centre = pixelAt(GameCanvas::halfWidth, GameCanvas::halfHeight - 8);
    EXPECT_FALSE(isBlack(centre));
    EXPECT_GT(centre.r, 150);
    h.savePng("start-1-logo");

    untilUpdate(30);
    h.frame(0);
    EXPECT_TRUE(isBlack(pixelAt(GameCanvas::halfWidth, GameCanvas::halfHeight - 8)));
    EXPECT_TRUE(current<LoadingScr>());

    h.tick();  // the 31st update: the settings step, then the interface choice
    ASSERT_TRUE(current<InterfaceChoiceScr>());
    auto* choice = dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get());
    EXPECT_EQ(choice->focusedOption, 0);
    EXPECT_TRUE(InterfaceChoiceScr::choiceActive);
    h.frame(0);
    h.savePng("start-2-interface-choice");
    // The panel's parchment between the subtitle and the first button.
    const IntRect p = InterfaceChoiceScr::panelRect();
    const host::Rgba8 parchment = pixelAt(p.x + 30, p.y + 55);
    EXPECT_NEAR(parchment.r, 0xF1, 6);
    EXPECT_NEAR(parchment.g, 0xD3, 6);
    EXPECT_NEAR(parchment.b, 0xA0, 6);
    // The background around the panel is the theme's dark brown, not the loading screen's black.
    EXPECT_FALSE(isBlack(pixelAt(4, GameCanvas::height - 4)));

    // The interface choice stays: the loading screen's give-up never runs.
    h.tick(200);
    EXPECT_TRUE(current<InterfaceChoiceScr>());
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

TEST_F(StartFlowTest, TheChoiceIsStoredAndTheNextStartSkipsTheScreen) {
    launch();
    untilUpdate(30);
    h.tick();
    ASSERT_TRUE(current<InterfaceChoiceScr>());
    tap(InterfaceChoiceScr::optionRect(1));
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    EXPECT_TRUE(GameCanvas::isNewInterface);
    // Nothing was downloaded: the screen stays and says so.
    EXPECT_TRUE(current<InterfaceChoiceScr>());
    EXPECT_EQ(dialogText(), "Chưa tải được danh sách máy chủ. Vui lòng thử lại.");
    EXPECT_FALSE(dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get())->busy);

    // The next start: the loading screen's hand-over finds the stored choice and shows no screen.
    GameCanvas::endDialog();
    GameCanvas::isNewInterface = false;
    const auto before = GameCanvas::currentScreen;
    InterfaceChoiceScr::begin();
    EXPECT_TRUE(GameCanvas::isNewInterface);
    EXPECT_TRUE(InterfaceChoiceScr::autoContinue);
    EXPECT_EQ(GameCanvas::currentScreen, before);
}

TEST_F(StartFlowTest, WithAStoredChoiceTheLoadingScreenWaitsThenGivesUpToTheServerList) {
    Rms::saveInt("NewInterface", 0);
    launch();
    untilUpdate(30);
    h.tick();
    EXPECT_TRUE(current<LoadingScr>());
    untilUpdate(149);
    EXPECT_TRUE(current<LoadingScr>());
    h.tick();  // the 150th frame: the session is not connected, so the canvas falls back
    h.tick();
    EXPECT_FALSE(current<LoadingScr>());
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
}

TEST_F(StartFlowTest, TheSettingsStepAppliesTheStoredSoundAndServerNotices) {
    struct Case {
        int32_t sound, chat;
        bool soundOn, noticesOn, loads;
    };
    for (const Case c : {Case{0, 1, false, false, false}, Case{1, 0, true, true, true}, Case{-1, -1, true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.chat));
        LoadingScr::resetCounter();
        auto screen = std::make_shared<LoadingScr>();
        GameCanvas::currentScreen = screen;
        if (c.sound == -1) Rms::deleteFile("isPlaySound");
        else Rms::saveInt("isPlaySound", c.sound);
        if (c.chat == -1) Rms::deleteFile("serverchat");
        else Rms::saveInt("serverchat", c.chat);
        GameCanvas::isPlaySound = true;
        GameScr::serverNoticesOn = true;
        Rms::saveInt("NewInterface", 0);  // no choice screen
        // A player that was emptied, so that a load at the step shows.
        SoundFunc::music.clear();
        SoundFunc::player.clear();
        h.audio().clear();
        for (int i = 0; i < 31; ++i) screen->update();
        EXPECT_TRUE(screen->applied);
        EXPECT_EQ(LoadingScr::progress, 30);
        EXPECT_EQ(GameCanvas::isPlaySound, c.soundOn);
        EXPECT_EQ(GameScr::serverNoticesOn, c.noticesOn);
        EXPECT_EQ(!h.audio().callsOf(Call::Op::Load).empty(), c.loads);
    }
}

TEST_F(StartFlowTest, TheServerChoiceTakesAValidStoredIndexAndReplacesOthers) {
    launch();
    TextTable::setLanguage(0);
    setServers(3, {3, 0, 0}, -1);
    Rms::saveInt("svselect", 2);
    LoadingScr::selectServer();
    EXPECT_EQ(ServerSelectScr::selectedServer, 2);
    EXPECT_EQ(Midlet::serverHost, "127.0.0.3");
    EXPECT_EQ(Midlet::serverPort, 14802);
    EXPECT_EQ(LoginScr::serverName, "Máy chủ 3");

    // A stored index equal to the number of servers: replaced by the default, and stored again.
    setServers(3, {3, 0, 0}, 1);
    Rms::saveInt("svselect", 3);
    LoadingScr::selectServer();
    EXPECT_EQ(ServerSelectScr::selectedServer, 1);
    EXPECT_EQ(Rms::loadInt("svselect"), 1);
}

TEST_F(StartFlowTest, AFirstChoicePicksAtRandomWithinTheRegion) {
    launch();
    setServers(5, {2, 3, 0}, -1);
    TextTable::setLanguage(1);
    for (int i = 0; i < 40; ++i) {
        Rms::deleteFile("svselect");
        LoadingScr::selectServer();
        EXPECT_GE(ServerSelectScr::selectedServer, 2);
        EXPECT_LE(ServerSelectScr::selectedServer, 4);
        EXPECT_EQ(Rms::loadInt("svselect"), ServerSelectScr::selectedServer);
    }
    EXPECT_EQ(TextTable::language, 1);
}

TEST_F(StartFlowTest, ADefaultOutsideTheTablesOrAnEmptyRegionFallsBackToAnExistingServer) {
    launch();
    struct Case {
        const char* name;
        int count;
        std::array<int32_t, 3> groups;
        int8_t defaultServer;
        int8_t language;
    };
    for (const Case c : {Case{"default beyond the list", 3, {3, 0, 0}, 9, 0},
                         Case{"negative default", 3, {3, 0, 0}, -5, 0},
                         Case{"region without servers", 3, {3, 0, 0}, -1, 2},
                         Case{"counts larger than the list", 2, {1, 4, 0}, -1, 1}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 20; ++i) {
            setServers(c.count, c.groups, c.defaultServer);
            TextTable::language = c.language;
            Rms::deleteFile("svselect");
            LoadingScr::selectServer();
            EXPECT_GE(ServerSelectScr::selectedServer, 0);
            EXPECT_LT(ServerSelectScr::selectedServer, c.count);
            EXPECT_EQ(Midlet::serverHost, ServerSelectScr::serverHosts[size_t(ServerSelectScr::selectedServer)]);
        }
    }
    // No servers at all: nothing is chosen to connect to.
    setServers(0, {0, 0, 0}, -1);
    Midlet::serverHost = "unchanged";
    Rms::deleteFile("svselect");
    LoadingScr::selectServer();
    EXPECT_EQ(Midlet::serverHost, "unchanged");
}

// ---------------------------------------------------------------- the interface choice

class InterfaceChoiceTest : public StartFlowTest {
protected:
    void SetUp() override {
        // No server list from an earlier test of the run: the choice screen starts without one.
        setServers(0, {0, 0, 0}, -1);
        launch();
        untilUpdate(30);
        h.tick();
        ASSERT_TRUE(current<InterfaceChoiceScr>());
        choice = std::dynamic_pointer_cast<InterfaceChoiceScr>(GameCanvas::currentScreen);
    }
    // The scrambled list a download would have stored.
    static void storeList(const std::string& list) {
        Rms::saveText("AMlink2", ModSettings::scrambleText(list, ModSettings::textKey()));
    }
    std::shared_ptr<InterfaceChoiceScr> choice;
};

TEST_F(InterfaceChoiceTest, KeysMoveTheFocusWithWrapAndConfirmTakesIt) {
    h.key(host::Key::Up);
    h.frame(0);
    h.tick();
    EXPECT_EQ(choice->focusedOption, 1);
    h.key(host::Key::Down);
    h.frame(0);
    h.tick();
    EXPECT_EQ(choice->focusedOption, 0);
    h.key(host::Key::Down);
    h.frame(0);
    h.tick();
    EXPECT_EQ(choice->focusedOption, 1);
    storeList("A:127.0.0.1:14800:0,B:127.0.0.2:14801:0,0,-1");
    h.key(host::Key::Return);
    h.frame(0);
    h.tick();
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    // A first choice of the new interface switches the stick on.
    EXPECT_TRUE(GameScr::joystickOn);
    EXPECT_EQ(Rms::loadInt("analog"), 1);
    EXPECT_TRUE(current<RegionScreen>());
    EXPECT_FALSE(InterfaceChoiceScr::choiceActive);
}

TEST_F(InterfaceChoiceTest, TappingTheClassicOptionStoresItAndGoesToTheRegions) {
    storeList("A:127.0.0.1:14800:0,0,-1");
    tap(InterfaceChoiceScr::optionRect(0));
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    EXPECT_FALSE(GameCanvas::isNewInterface);
    EXPECT_TRUE(current<RegionScreen>());
}

TEST_F(InterfaceChoiceTest, AnotherChoiceAfterOneWasStoredOnlyShowsTheHint) {
    tap(InterfaceChoiceScr::optionRect(0));  // no list yet: the screen stays
    ASSERT_TRUE(current<InterfaceChoiceScr>());
    GameCanvas::endDialog();
    choice->choose(1);
    EXPECT_EQ(dialogText(), "Bạn có thể đổi giao diện trong mục Cài đặt khi vào game.");
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    EXPECT_FALSE(GameCanvas::isNewInterface);
    // A fresh screen (the new start screen's interface button) shows only the hint.
    GameCanvas::endDialog();
    std::make_shared<InterfaceChoiceScr>()->show();
    EXPECT_EQ(GameCanvas::currentScreen, choice);
    EXPECT_EQ(dialogText(), "Bạn có thể đổi giao diện trong mục Cài đặt khi vào game.");
}

TEST_F(InterfaceChoiceTest, AStoredChoiceWithASavedServerGoesStraightToTheLogin) {
    setServers(5, {5, 0, 0}, -1);
    Rms::saveInt("NewInterface", 0);
    Rms::saveInt("svselect", 3);
    InterfaceChoiceScr::autoContinue = true;
    EXPECT_TRUE(InterfaceChoiceScr::continueAfterChoice());
    EXPECT_EQ(ServerSelectScr::selectedServer, 3);
    EXPECT_EQ(Midlet::serverHost, "127.0.0.4");
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    EXPECT_FALSE(InterfaceChoiceScr::autoContinue);
    // Asked again, the continuation belongs to the loading screen.
    EXPECT_FALSE(InterfaceChoiceScr::continueAfterChoice());
}

TEST_F(InterfaceChoiceTest, ASavedServerOutsideTheListOpensTheRegionsWithTheLastServerSelected) {
    setServers(5, {5, 0, 0}, -1);
    Rms::saveInt("svselect", 7);
    InterfaceChoiceScr::autoContinue = true;
    EXPECT_TRUE(InterfaceChoiceScr::continueAfterChoice());
    EXPECT_EQ(ServerSelectScr::selectedServer, 4);
    EXPECT_TRUE(current<RegionScreen>());
    // Without servers the flow takes over and does nothing more.
    setServers(0, {0, 0, 0}, -1);
    InterfaceChoiceScr::choiceActive = true;
    EXPECT_TRUE(InterfaceChoiceScr::continueAfterChoice());
    EXPECT_TRUE(current<RegionScreen>());
}

}  // namespace
