// The connection events that the canvas serves: main session connected, lost, failed on the
// loading screen, the restart dialog, the second session, and the second address hook.
#include <gtest/gtest.h>

#include <vector>

#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "core/Midlet.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/Loop.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/SecondSession.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "core/CoreFixture.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessLoop.h"
#include "ui2/LoadingScr.h"
#include "world/Char.h"

using coretest::CoreTest;

namespace {

// Gives each test a started client with two loopback servers, the second one selected. A test sets
// one of the controller's event flags and ticks the loop, and the canvas serves the event during
// that tick. The recorders keep the command byte of each outgoing message in a list per session,
// which shows through which session the client answered.
class ConnectionTest : public CoreTest {
protected:
    void SetUp() override {
        start();
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) { mainSent.push_back(m.command()); });
        SecondSession::getInstance().setOutgoingRecorder(
            [this](const Message& m) { secondSent.push_back(m.command()); });
        ServerSelectScr::serverNames = {"Một", "Hai"};
        ServerSelectScr::serverHosts = {"127.0.0.1", "127.0.0.2"};
        ServerSelectScr::serverPorts = {14800, 14900};
        // Index 1 rather than 0, so a result taken from the selected server can be told from one
        // taken from the first server.
        ServerSelectScr::selectedServer = 1;
    }
    void TearDown() override {
        // The recorders capture this, so they have to be removed before the fixture is destroyed.
        // Removing them ahead of close() also keeps the closing itself out of the lists.
        GameSession::getInstance().setOutgoingRecorder({});
        SecondSession::getInstance().setOutgoingRecorder({});
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
    }
    static void raise(std::atomic<bool>& flag, bool fromMain) {
        // The origin is written before the flag: whoever sees the flag set finds the matching
        // origin already in place.
        Controller::eventFromMain = fromMain;
        flag = true;
    }
    // Joins the wrapped lines without a separator, and gives an empty string when another dialog
    // or none is current, so leftover text cannot satisfy a check. The message dialog must already
    // exist, because its lines are read before that comparison.
    std::string dialogText() const {
        std::string s;
        for (const auto& l : GameCanvas::messageDialog->lines) s += l;
        return GameCanvas::currentDialog == GameCanvas::messageDialog ? s : "";
    }
    std::vector<int8_t> mainSent, secondSent;
};

}  // namespace

TEST_F(ConnectionTest, MainSessionConnectedTakesTheSelectedServerAndSendsTheClientInformation) {
    raise(Controller::connectedEvent, true);
    h.tick();
    // Host and port both come from entry 1 of the server lists, and the index itself is stored
    // under svselect.
    EXPECT_EQ(Midlet::serverHost, "127.0.0.2");
    EXPECT_EQ(Midlet::serverPort, 14900);
    EXPECT_EQ(ServerSelectScr::connectionState, -1) << "online only once the server's key has arrived";
    EXPECT_EQ(Rms::loadInt("svselect"), 1);
    ASSERT_FALSE(mainSent.empty());
    // Just the first message is pinned; others may follow it.
    EXPECT_EQ(mainSent.front(), -29);  // the client information (not-login message)
    EXPECT_TRUE(secondSent.empty());
    EXPECT_FALSE(Controller::connectedEvent);

    // Raised several times before the next update: served once.
    mainSent.clear();
    // The event now belongs to the second session, so the same client information must go out
    // there and nothing on the main one. The flag is a single bool, so raising it twice before a
    // tick leaves one event; the second tick shows that it was not served again.
    raise(Controller::connectedEvent, false);
    Controller::connectedEvent = true;
    h.tick();
    h.tick();
    EXPECT_TRUE(mainSent.empty());
    EXPECT_EQ(std::count(secondSent.begin(), secondSent.end(), int8_t(-29)), 1);
}

TEST_F(ConnectionTest, MainSessionLostShowsTheDialogAndReturnsToTheLoginScreen) {
    GameScr::getInstance().show();
    // Set beforehand so that the check after the tick proves the loss handling cleared it.
    Char::waitingForServer = true;
    raise(Controller::connectionLostEvent, true);
    h.tick();
    EXPECT_EQ(dialogText(), "Máy chủ tắt hoặc mất sóng");
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->actionId, 8882);
    EXPECT_FALSE(Char::waitingForServer);
    // Serving the event just leaves a request. The game screen and the login state change when the
    // following update acts on it.
    EXPECT_TRUE(canvas().resetToLoginRequested);
    EXPECT_FALSE(Controller::connectionLostEvent);
    h.tick();  // the reset runs on the next update
    EXPECT_FALSE(canvas().resetToLoginRequested);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    // The pointer is empty, so the old game screen is dropped and not merely hidden behind the
    // login screen.
    EXPECT_FALSE(GameScr::instance);
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    EXPECT_TRUE(ServerSelectScr::cameBack);
    EXPECT_EQ(dialogText(), "Máy chủ tắt hoặc mất sóng");  // the dialog stays over it
}

TEST_F(ConnectionTest, LostWhileARestartIsRequiredAsksToRestartAndItsCommandEndsTheApplication) {
    // Has to be set before the event is served, as it decides which dialog the loss brings up. It
    // is static, hence the reset at the end of the test.
    Controller::restartRequired = true;
    raise(Controller::connectionLostEvent, true);
    h.tick();
    EXPECT_EQ(dialogText(), "Có lỗi xảy ra, xin vui lòng khởi động lại game.");
    const auto cmd = GameCanvas::messageDialog->cmdCenter;
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->actionId, 8885);
    EXPECT_EQ(cmd->caption, "OK");
    // Showing the dialog must not end the application by itself; quitting waits for the command.
    EXPECT_FALSE(h.loop().loop().quitRequested());
    // Key code -5 is fire, which performs the dialog's centre command, here 8885, during the next
    // tick.
    canvas().keyPressed(-5);
    h.tick();
    EXPECT_TRUE(h.loop().loop().quitRequested());
    Controller::restartRequired = false;
}

TEST_F(ConnectionTest, ConnectFailureOnTheLoadingScreenRetriesServerZeroWithItsOwnPort) {
    // The retry checked here belongs to the loading screen, so the test stops at once if start()
    // left another screen current.
    ASSERT_TRUE(dynamic_cast<LoadingScr*>(GameCanvas::currentScreen.get()));
    // One server per line, as name, host and port separated by commas.
    ServerSelectScr::rawServerList = "Một,127.0.0.1,14800\nHai,127.0.0.2,14900\n";
    ServerSelectScr::fallbackTried = std::vector<bool>{true, true};
    Midlet::serverHost = "127.0.0.2";
    // The port differs from both listed servers, so a retry that replaced the host but kept the
    // old port would show up as 1 instead of 14800.
    Midlet::serverPort = 1;  // a closed port on loopback
    Rms::saveInt("svselect", 1);
    raise(Controller::connectFailedEvent, true);
    h.tick();
    EXPECT_EQ(ServerSelectScr::selectedServer, 0);
    EXPECT_EQ(Midlet::serverHost, "127.0.0.1");
    EXPECT_EQ(Midlet::serverPort, 14800) << "server 0's port goes with its host";
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
    // The retry is silent: no dialog opens and the loading screen stays current.
    EXPECT_FALSE(GameCanvas::currentDialog) << dialogText();
    EXPECT_TRUE(dynamic_cast<LoadingScr*>(GameCanvas::currentScreen.get()));
}

TEST_F(ConnectionTest, ConnectFailureElsewhereGoesBackToTheLoginScreen) {
    ServerSelectScr::dataReady = true;  // the start menu, not its download page
    GameCanvas::loginScreen->show();
    // Set so that its clearing can be seen once the failure is served.
    ServerSelectScr::busy = true;
    raise(Controller::connectFailedEvent, true);
    h.tick();
    EXPECT_FALSE(ServerSelectScr::busy);
    // The start menu it returns to drops the canvas's login screen when it shows its menu.
    EXPECT_FALSE(GameCanvas::loginScr);
    // The name belongs to selected index 1: away from the loading screen a failure does not move
    // the choice to server 0.
    EXPECT_EQ(LoginScr::serverName, "Hai");
    EXPECT_TRUE(ServerSelectScr::cameBack);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    // A failed connect ends in state 0, whereas a lost main session leaves -1.
    EXPECT_EQ(ServerSelectScr::connectionState, 0);
}

TEST_F(ConnectionTest, SecondSessionLossOnTheGameScreenChangesNothing) {
    GameScr::getInstance().show();
    // false marks the event as the second session's. The same flag raised for the main session
    // would open a dialog and request the reset to the login screen.
    raise(Controller::connectionLostEvent, false);
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(canvas().resetToLoginRequested);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

TEST_F(ConnectionTest, ServerWithoutAListKeepsTheAddressWhenConnected) {
    // The selected index is still 1 while both lists are empty, so there is no entry to take. The
    // address already in use must survive.
    ServerSelectScr::serverHosts.clear();
    ServerSelectScr::serverPorts.clear();
    Midlet::serverHost = "127.0.0.9";
    raise(Controller::connectedEvent, true);
    h.tick();
    EXPECT_EQ(Midlet::serverHost, "127.0.0.9");
    EXPECT_EQ(ServerSelectScr::connectionState, -1) << "online only once the server's key has arrived";
}
