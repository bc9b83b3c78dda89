// The whole start road against the test server process: the token and the server list over HTTP,
// the start menu, the region picker, a registration, the login with the data sets, the challenge
// answer, the creation screen of an account without a character and the character list; a restart
// of the server keeps the registered account and its character and the stored data sets are not
// downloaded again; and the refusals each end in their dialog with nothing stored lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "auto/ModSettings.h"
#include "base/LogCapture.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/Midlet.h"
#include "host/testing/FakeDevice.h"
#include "dispatch/DataSets.h"
#include "core/CharSelectPanel.h"
#include "core/ChatPopup.h"
#include "core/CreateChar.h"
#include "core/InputDialog.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "start/LoginRegisterScr.h"
#include "start/RegionScreen.h"
#include "ui2/InterfaceChoiceScr.h"
#include "ui2/LoadingScr.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"
#include "testserver/LoginService.h"
#include "testserver/TestServer.h"

using starttest::ClientRun;
using starttest::atCharacterSelection;
using starttest::atCreationScreen;
using starttest::createCharacter;
using starttest::dialogText;
using testsupport::TestServerProcess;

namespace {

class LoginRoadEndToEnd : public starttest::StartRoadEndToEnd {
protected:

    // From the launch scene to the connected start menu (the classic interface was chosen at an
    // earlier start, so the interface choice goes straight on to the server).
    void reachTheStartMenu(ClientRun& run) {
        Rms::saveInt("NewInterface", 0);
        run.h.load("Start");
        ASSERT_TRUE(run.runUntil([] { return !ClientToken::clientToken.empty(); })) << "no token";
        EXPECT_EQ(ClientToken::clientToken, testserver::TestServer::kToken);
        ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
            << "no connected start menu; dialog: " << dialogText();
        run.frames(3);
    }

    // Pixels of the logical rectangle far off its top-left pixel's colour: a figure drawn over a
    // plain box.
    static int inkIn(ClientRun& run, int x, int y, int w, int h) {
        const auto screen = run.h.readScreen();
        const int z = DrawContext::zoom;
        if (x < 0 || y < 0 || (x + w) * z > screen.w || (y + h) * z > screen.h) return -1;
        const auto bg = screen.at(x * z, y * z);
        int n = 0;
        for (int py = y * z; py < (y + h) * z; ++py)
            for (int px = x * z; px < (x + w) * z; ++px) {
                const auto c = screen.at(px, py);
                // The boxes are shaded a little; a figure's colours stand far off.
                n += std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 90;
            }
        return n;
    }

    size_t sends(int8_t cmd) const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }

    LogCapture log;
};

}  // namespace

TEST_F(LoginRoadEndToEnd, APlayerRegistersLogsInDownloadsTheDataAndReachesTheCharacterList) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    ASSERT_EQ(ServerSelectScr::serverNames.size(), 1u);
    EXPECT_EQ(LoginScr::serverName, "Máy chủ thử");
    // No stored account: play, quick account, change account and the server.
    auto& menu = GameCanvas::loginScreen->menu;
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0]->caption, "Đăng Ký Tài Khoản");
    EXPECT_EQ(menu[2]->caption, "Máy chủ: Máy chủ thử");
    run.h.savePng("start-menu");

    // The server entry opens the region picker; its one Vietnam server connects again.
    run.tap(*ClientRun::menuEntry(17));
    auto region = GameCanvas::regionScreen;
    ASSERT_EQ(GameCanvas::currentScreen, region);
    ASSERT_EQ(region->items.size(), 1);
    EXPECT_EQ(region->items.get(0)->caption, "Máy chủ thử");
    run.tap(*region->items.get(0));
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }));
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
    run.frames(3);

    // "Đổi tài khoản" opens the login screen; its menu's registration mode takes the new account.
    run.tap(*ClientRun::menuEntry(7));
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto login = GameCanvas::loginScr;
    login->accountField.setText("nguoichoi1");
    login->passwordField.setText("matkhau123");
    run.frames(2);
    run.h.savePng("login-screen");
    login->onAction(2004, {});
    ASSERT_TRUE(login->registerMode);
    run.frames(1);
    ASSERT_EQ(login->cmdCenter, login->registerCommand);
    login->cmdCenter->perform();
    EXPECT_EQ(dialogText(), "Tạo tài khoản: nguoichoi1?");
    run.tap(*GameCanvas::currentDialog->cmdLeft);  // "Đồng ý"
    ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
    EXPECT_EQ(LoginScr::storedAccount(), "nguoichoi1");
    EXPECT_EQ(LoginScr::storedPassword(), "matkhau123");
    EXPECT_NE(dialogText().find("Tài khoản: nguoichoi1"), std::string::npos);
    EXPECT_EQ(dialogText().find("matkhau123"), std::string::npos) << "the password is shown masked";

    // The done dialog's "Đăng nhập" logs in at once: the data sets come, the answer goes out once,
    // and the new account, which has no character yet, gets the creation screen.
    run.tap(*Registration::doneDialog->dialog->cmdCenter);
    ASSERT_TRUE(run.runUntil(atCreationScreen)) << dialogText();
    run.frames(3);
    run.h.savePng("character-creation");
    const auto& creation = CreateChar::getInstance();
    // The figure stands on its shadow, under the planet's name.
    const int feet = creation.figureY + creation.figureLift;
    EXPECT_GT(inkIn(run, creation.figureX - 15, feet - 45, 30, 38), 20) << "no figure to create";
    ASSERT_TRUE(createCharacter(run, "Quelvar"));
    run.frames(5);
    EXPECT_EQ(sends(Cmd::REQUEST_DATA), 1u);
    EXPECT_EQ(sends(Cmd::CHALLENGE_ANSWER), 1u);
    EXPECT_FALSE(Registration::isDoneDialogOpen());
    EXPECT_EQ(GameScr::dataVersion, 5);
    EXPECT_EQ(Rms::loadInt("AMdataVersion"), 5);
    EXPECT_EQ(Rms::loadInt("AMitemVersion"), 1);
    ASSERT_EQ(CharSelectPanel::characters.size(), 1u);
    EXPECT_EQ(CharSelectPanel::characters[0].part1, CreateChar::headOf(CreateChar::planetIndex, CreateChar::lookIndex));
    run.h.savePng("character-selection");
    // The row's figure stands in its left part, clear of the name and power on the right.
    auto panel = GameCanvas::charSelectPanel;
    ASSERT_TRUE(panel && !panel->slotX.empty());
    EXPECT_GT(inkIn(run, panel->slotX[0] - 15, panel->slotY[0] + panel->rowOffsetY + 4, 120, 52), 20)
        << "no figure in the character's row";
    // The remembered login, the password sealed.
    EXPECT_EQ(Rms::loadInt("check"), 1);
    const auto rawPass = Rms::loadText("pass");
    ASSERT_TRUE(rawPass);
    EXPECT_EQ(rawPass->find("matkhau123"), std::string::npos);
    // Neither the token nor the password reached the log.
    for (const auto& l : log.lines()) {
        EXPECT_EQ(l.text.find(testserver::TestServer::kToken), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("matkhau123"), std::string::npos) << l.text;
    }
}

TEST_F(LoginRoadEndToEnd, TheConnectedEventReportsThisClientAndTheDeviceToTheServer) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    // What the server decoded from the client-information request and the device text.
    ASSERT_TRUE(server.waitForLog("client info:")) << "no client information arrived";
    const std::string want = "client info: type " + std::to_string(SystemUtil::clientType) + ", zoom " +
                             std::to_string(DrawContext::zoom) + ", " + std::to_string(GameCanvas::width) + "x" +
                             std::to_string(GameCanvas::height) + ", touch 1, full keyboard 1, \"Pc platform xxx" +
                             Midlet::version + "\", info 0 bytes";
    EXPECT_NE(server.logLine("client info:").find(want), std::string::npos) << server.logLine("client info:");
    EXPECT_GT(DrawContext::zoom, 0);
    EXPECT_GT(GameCanvas::width, 0);
    ASSERT_TRUE(server.waitForLog("device text:"));
    EXPECT_NE(server.logLine("device text:").find("\"" + run.h.device().deviceId() + "\""), std::string::npos)
        << server.logLine("device text:");
}

// A server that takes the connection and says nothing is not shown online: the start menu's mark
// keeps blinking until the handshake times out on the client's clock, then the connection failed.
TEST_F(LoginRoadEndToEnd, ASilentServerIsNotShownOnlineBeforeItsKeyArrives) {
    const auto script = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "mute.script";
    std::ofstream(script) << "sleep 120000\n";
    TestServerProcess server({"--script", script.string()});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    Rms::saveInt("NewInterface", 0);
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && GameSession::getInstance().isConnected(); }))
        << dialogText();
    bool shownOnline = false;
    ASSERT_TRUE(run.runUntil([&] {
        shownOnline = shownOnline || ServerSelectScr::connectionState == 2;
        return ServerSelectScr::connectionState == 0;
    }, 60000)) << "the silent connection never failed";
    EXPECT_FALSE(shownOnline);
    EXPECT_FALSE(GameSession::getInstance().isReady());
}

// The server opens the old registration screen (42): the open dialog closes and the screen comes
// in the mode the server names, its example account shown in the field.
TEST_F(LoginRoadEndToEnd, TheServerOpensTheOldRegistrationScreenInItsMode) {
    TestServerProcess server({"--scenario", "old_registration"});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    Rms::saveInt("NewInterface", 0);
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil([] {
        return GameCanvas::loginRegisterScr && GameCanvas::currentScreen == GameCanvas::loginRegisterScr;
    })) << dialogText();
    EXPECT_EQ(GameCanvas::loginRegisterScr->accountInput.title, "ví dụ lorvan");
    EXPECT_FALSE(GameCanvas::currentDialog) << dialogText();
}

namespace {

// Registers through the login screen's registration mode, logs in from the done dialog and makes
// the account's first character.
void registerAndLogIn(ClientRun& run, const std::string& account, const std::string& password,
                      const std::string& character) {
    run.tap(*ClientRun::menuEntry(7));
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent()) << "dialog: " << dialogText();
    auto login = GameCanvas::loginScr;
    login->onAction(2004, {});
    login->accountField.setText(account);
    login->passwordField.setText(password);
    login->onAction(2002, {});
    login->onAction(4000, {});
    ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
    Registration::doneDialog->onAction(4001, {});
    ASSERT_TRUE(createCharacter(run, character));
    run.frames(3);
}

}  // namespace

TEST_F(LoginRoadEndToEnd, TheRegisteredAccountSurvivesARestartOfTheServerAndTheStoredSetsAreNotFetchedAgain) {
    std::filesystem::path data;
    uint16_t game = 0, second = 0, http = 0;
    {
        TestServerProcess server(TestServerProcess::stablePorts());
        ASSERT_TRUE(server.started()) << server.error();
        data = server.dataDir();
        game = server.gamePort();
        second = server.secondPort();
        http = server.httpPort();
    }
    const std::vector<std::string> samePorts = {"--port", std::to_string(game), "--second-port", std::to_string(second),
                                                "--http-port", std::to_string(http), "--data", data.string()};
    auto server = std::make_unique<TestServerProcess>(samePorts);
    ASSERT_TRUE(server->started()) << server->error();
    Pointed pointed(*server);
    ClientRun run;
    reachTheStartMenu(run);
    registerAndLogIn(run, "nguoichoi2", "matkhau456", "Vàng Lặng Tơ");
    ASSERT_EQ(sends(Cmd::REQUEST_DATA), 1u);

    // The server goes down: the player is told and is back on the start menu.
    server->stop();
    ASSERT_TRUE(run.runUntil([] { return dialogText() == "Máy chủ tắt hoặc mất sóng"; })) << dialogText();
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent(); }));

    // The watch connects again; once that really failed it asks whether to change the server.
    GameCanvas::endDialog();
    ASSERT_TRUE(run.runUntil([] { return dialogText().find("đổi máy chủ khác") != std::string::npos; })) << dialogText();
    EXPECT_EQ(ServerSelectScr::connectionState, 0);

    // It comes back with the same accounts file: "Không" keeps trying this server, and the
    // stored account plays straight away, with the data sets already current.
    server = std::make_unique<TestServerProcess>(samePorts);
    ASSERT_TRUE(server->started()) << server->error();
    run.tap(*GameCanvas::currentDialog->cmdRight);
    ASSERT_TRUE(run.runUntil([] { return ServerSelectScr::connectionState == 2; }, 30000)) << dialogText();
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && !GameCanvas::currentDialog; }));
    auto play = ClientRun::menuEntry(3);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->caption, "Chơi Tài Khoản: nguoichoi2");
    CharSelectPanel::characters.clear();
    run.tap(*play);
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    ASSERT_EQ(CharSelectPanel::characters.size(), 1u) << "the character made before the restart is listed";
    EXPECT_EQ(CharSelectPanel::characters[0].name, "Vàng Lặng Tơ");
    EXPECT_EQ(sends(Cmd::REQUEST_DATA), 1u) << "the sets stored at the announced versions are kept";
    EXPECT_EQ(sends(Cmd::CHALLENGE_ANSWER), 2u);
}

TEST_F(LoginRoadEndToEnd, RefusalsAndAServerThatIsDownEachShowTheirDialogAndKeepWhatIsStored) {
    auto server = std::make_unique<TestServerProcess>();
    ASSERT_TRUE(server->started()) << server->error();
    Pointed pointed(*server);
    ClientRun run;
    reachTheStartMenu(run);
    registerAndLogIn(run, "nguoichoi3", "matkhau789", "Ôrin Biển");
    LoginScr::storeGuestAccount(0, "khach123456");
    const auto keptAccounts = Rms::loadText("accManager");
    const auto setVersion = Rms::loadInt("AMdataVersion");
    ASSERT_EQ(setVersion, 5);

    // Back on the start menu for each attempt (the logged-in connection is dropped).
    const auto attempt = [&](const std::string& account, const std::string& password) {
        GameCanvas::getInstance()->doResetToLoginScr(GameCanvas::loginScreen);
        GameCanvas::endDialog();
        // As the region picker does: the server is chosen again and the watch connects.
        ServerSelectScr::connectSelected();
        ASSERT_TRUE(run.runUntil([] { return ServerSelectScr::connectionState == 2; }, 30000));
        run.frames(2);
        auto login = std::make_shared<LoginScr>();
        GameCanvas::loginScr = login;
        login->show();
        LoginScr::storeLogin(account, password);
        login->doLogin();
    };

    attempt("nguoichoi3", "saimatkhau");
    ASSERT_TRUE(run.runUntil([] { return !dialogText().empty() && dialogText() != "Xin chờ"; })) << dialogText();
    EXPECT_EQ(dialogText(), testserver::LoginService::kWrongPassword);
    EXPECT_FALSE(Char::waitingForServer);

    attempt("khongcoai", "matkhau789");
    ASSERT_TRUE(run.runUntil([] { return !dialogText().empty() && dialogText() != "Xin chờ"; })) << dialogText();
    EXPECT_EQ(dialogText(), testserver::LoginService::kUnknownAccount);

    // A taken name: the server refuses the registration, and the stored login stays as it was.
    LoginScr::storeLogin("nguoichoi3", "matkhau789");
    GameCanvas::endDialog();
    auto login = std::make_shared<LoginScr>();
    GameCanvas::loginScr = login;
    login->show();
    login->onAction(2004, {});
    login->accountField.setText("nguoichoi3");
    login->passwordField.setText("khac123456");
    login->onAction(2002, {});
    login->onAction(4000, {});
    ASSERT_TRUE(run.runUntil([] { return !Registration::isPending(); }));
    EXPECT_EQ(dialogText(), testserver::LoginService::kNameTaken);
    EXPECT_EQ(LoginScr::storedPassword(), "matkhau789");

    // The server goes away: logging in says so.
    server->stop();
    ASSERT_TRUE(run.runUntil([] { return !GameSession::getInstance().isConnected(); }));
    run.frames(3);
    GameCanvas::endDialog();
    login = std::make_shared<LoginScr>();
    GameCanvas::loginScr = login;
    login->show();
    login->doLogin();
    EXPECT_EQ(dialogText(), "Máy chủ tắt hoặc mất sóng");

    // Nothing stored was lost on the way.
    EXPECT_EQ(Rms::loadInt("AMdataVersion"), setVersion);
    EXPECT_TRUE(DataSets::loadSet(DataSets::ITEM));
    EXPECT_EQ(LoginScr::storedGuestAccount(0), "khach123456");
    EXPECT_EQ(Rms::loadText("accManager"), keptAccounts);
    EXPECT_EQ(LoginScr::storedAccount(), "nguoichoi3");
}

TEST_F(LoginRoadEndToEnd, TheDownloadPageFetchesTheGameDataAndItsCancelDeletesOnlyThat) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    LoginScr::storeLogin("nguoichoi4", "matkhau4");
    Rms::saveInt("check", 1);
    LoginScr::storeGuestAccount(0, "khach654321");
    ModSettings::getInstance().rememberAccount("nguoichoi4", "matkhau4");
    Rms::saveInt("NewInterface", 0);

    // The page starts the download at once: the data sets and the resource files, then the
    // resource version, after which the menu shows.
    GameCanvas::loginScreen->showDownloadPage();
    EXPECT_FALSE(ServerSelectScr::dataReady);
    EXPECT_TRUE(ServerSelectScr::downloading);
    ASSERT_TRUE(run.runUntil([] { return ServerSelectScr::dataReady; })) << dialogText();
    EXPECT_EQ(ServerSelectScr::downloadPercent, 100);
    EXPECT_EQ(Rms::loadText("ResVersion"), "1");
    EXPECT_EQ(Rms::loadBytes("AMres_logo"), (std::vector<int8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Rms::loadInt("AMdataVersion"), 5);
    EXPECT_TRUE(ClientRun::startMenuIsCurrent());

    // Again, and "Hủy" while it runs: the downloaded game data go, the player's logins stay.
    GameCanvas::loginScreen->showDownloadPage();
    ASSERT_TRUE(ServerSelectScr::downloadCommand);
    EXPECT_EQ(ServerSelectScr::downloadCommand->caption, "Hủy");
    auto cancel = ServerSelectScr::downloadCommand;
    cancel->perform();
    run.frames(20);
    EXPECT_TRUE(ServerSelectScr::dataReady);
    EXPECT_FALSE(ServerSelectScr::downloading);
    EXPECT_FALSE(Rms::loadText("ResVersion"));
    EXPECT_FALSE(Rms::loadBytes("AMres_logo"));
    EXPECT_FALSE(Rms::loadBytes("AMdataVersion"));
    EXPECT_FALSE(Rms::loadBytes("AM_part"));
    EXPECT_EQ(LoginScr::storedAccount(), "nguoichoi4");
    EXPECT_EQ(LoginScr::storedPassword(), "matkhau4");
    EXPECT_EQ(Rms::loadInt("check"), 1);
    EXPECT_EQ(LoginScr::storedGuestAccount(0), "khach654321");
    EXPECT_TRUE(Rms::loadText("accManager"));
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
}

TEST_F(LoginRoadEndToEnd, AtTheFirstStartTheClassicChoiceLeadsThroughTheRegionPickerToTheStartMenu) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil([] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()); }));
    ASSERT_TRUE(run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }));
    // "Giao diện cũ"
    const IntRect classic = InterfaceChoiceScr::optionRect(0);
    const float z = float(DrawContext::zoom);
    run.h.press(float(classic.x + classic.w / 2) * z, float(classic.y + classic.h / 2) * z);
    run.frames(1);
    run.h.release(float(classic.x + classic.w / 2) * z, float(classic.y + classic.h / 2) * z);
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameCanvas::regionScreen; }));
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    run.frames(2);
    auto region = GameCanvas::regionScreen;
    ASSERT_EQ(region->items.size(), 1);
    run.tap(*region->items.get(0));
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
        << dialogText();
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
}

TEST_F(LoginRoadEndToEnd, InTheWorldTheServerAsksForAChoiceAndATextAndTheAnswersReachIt) {
    TestServerProcess server({"--world", "server_dialogs"}, {{"nguoichoi5", "matkhau5", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    LoginScr::storeLogin("nguoichoi5", "matkhau5");
    GameCanvas::loginScreen->show();
    ASSERT_EQ(ClientRun::menuEntry(3)->caption, "Chơi Tài Khoản: nguoichoi5");
    run.tap(*ClientRun::menuEntry(3));
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    ASSERT_EQ(CharSelectPanel::characters.size(), 1u);
    GameCanvas::charSelectPanel->commands[1]->perform();  // "Vào game"

    // The server's list of choices: the modal menu, which a tap outside leaves open.
    auto& menu = *GameCanvas::menu;
    ASSERT_TRUE(run.runUntil([&] { return menu.showing && !menu.isSliding(); })) << dialogText();
    EXPECT_TRUE(menu.modal);
    EXPECT_FALSE(Char::waitingForServer) << "the server's question ends the wait";
    ASSERT_EQ(menu.commands.size(), 3);
    EXPECT_EQ(menu.commands.get(1)->caption, "Nhập mã quà tặng");
    const float z = float(DrawContext::zoom);
    const auto tapAt = [&](int32_t x, int32_t y) {
        run.h.press(float(x) * z, float(y) * z);
        run.frames(1);
        run.h.release(float(x) * z, float(y) * z);
        run.frames(1);
    };
    tapAt(GameCanvas::width / 2, 20);
    run.frames(10);
    EXPECT_TRUE(menu.showing);
    tapAt(menu.leftX + 60 + 30 - Menu::scroll, menu.topY + 30);

    // The choice reaches the server, which opens an input dialog for a gift code.
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentDialog == GameCanvas::inputDialog; })) << dialogText();
    EXPECT_TRUE(server.waitForLog("< menu choice 1"));
    auto& input = *GameCanvas::inputDialog;
    ASSERT_FALSE(input.promptLines.empty());
    EXPECT_EQ(input.promptLines[0], "Nhập mã quà tặng của bạn");
    run.h.savePng("server-input-dialog");
    input.field.setText("QUA2026");
    ASSERT_TRUE(input.cmdCenter);
    EXPECT_EQ(input.cmdCenter->caption, "Đồng ý");
    input.cmdCenter->perform();
    // In the game the server's alert is the game screen's alert popup.
    ASSERT_TRUE(run.runUntil([] {
        const auto p = ChatPopup::serverPopup;
        return p && !p->pages.empty() && p->pages[0] == "Đã nhận mã: QUA2026";
    })) << dialogText();
    EXPECT_TRUE(server.waitForLog("< gift code of 7 bytes"));
}

TEST_F(LoginRoadEndToEnd, AFailedConnectionOnTheLoadingScreenConnectsToTheFirstServerWithItsOwnPort) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    // The first server is the test server; the second, selected one refuses every connection.
    ServerSelectScr::rawServerList = "Máy chủ thử:127.0.0.1:" + std::to_string(server.gamePort()) +
                                     ":0,Máy chủ hỏng:127.0.0.1:1:0,0,0";
    ServerSelectScr::parseServerList(ServerSelectScr::rawServerList);
    ASSERT_EQ(ServerSelectScr::serverPorts.size(), 2u);
    run.frames(3);
    GameSession::getInstance().close();
    ServerSelectScr::selectedServer = 1;
    Rms::saveInt("svselect", 1);
    Midlet::serverHost = "127.0.0.1";
    Midlet::serverPort = 1;
    auto loading = std::make_shared<LoadingScr>();
    LoadingScr::progress = 31;  // past its hand-over to the interface choice
    loading->applied = true;
    loading->show();
    run.frames(3);  // past the session's connect debounce
    GameCanvas::getInstance()->connectMain();
    ASSERT_TRUE(run.runUntil([] { return ServerSelectScr::connectionState == 2; })) << dialogText();
    EXPECT_EQ(GameCanvas::currentScreen, loading) << "still loading: the retry connected";
    EXPECT_EQ(Midlet::serverPort, server.gamePort());
    EXPECT_EQ(ServerSelectScr::selectedServer, 0);
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
    EXPECT_TRUE(GameSession::getInstance().isConnected());
}

namespace {

// The ports of a server that is not running yet: started later on them by startOn().
struct LateServer {
    LateServer() {
        TestServerProcess probe(TestServerProcess::stablePorts());
        started = probe.started();
        data = probe.dataDir();
        ports = {"--port", std::to_string(probe.gamePort()), "--second-port", std::to_string(probe.secondPort()),
                 "--http-port", std::to_string(probe.httpPort()), "--data", data.string()};
        http = probe.httpPort();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http) + path; }
    void start() { server = std::make_unique<TestServerProcess>(ports); }
    bool started = false;
    std::filesystem::path data;
    std::vector<std::string> ports;
    uint16_t http = 0;
    std::unique_ptr<TestServerProcess> server;
};

bool choiceIsCurrent() { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()) != nullptr; }

// A tap at the middle of an option of the interface choice.
void tapOption(ClientRun& run, int32_t option) {
    const IntRect r = InterfaceChoiceScr::optionRect(option);
    const float z = float(DrawContext::zoom);
    run.h.press(float(r.x + r.w / 2) * z, float(r.y + r.h / 2) * z);
    run.frames(1);
    run.h.release(float(r.x + r.w / 2) * z, float(r.y + r.h / 2) * z);
    run.frames(2);
}

}  // namespace

TEST_F(LoginRoadEndToEnd, AtTheFirstStartAServerListThatComesLateWaitsForTheInterfaceChoice) {
    // The token comes at once; the server list only from a server that starts later.
    TestServerProcess tokens;
    ASSERT_TRUE(tokens.started()) << tokens.error();
    LateServer late;
    ASSERT_TRUE(late.started);
    starttest::ScopedEnv token("AMBREL_TOKEN_URL", tokens.httpUrl("/token"));
    starttest::ScopedEnv list("AMBREL_SERVER_LIST_URL", late.url("/serverlist"));
    ClientRun run;
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil(choiceIsCurrent));
    run.frames(10);
    EXPECT_TRUE(ServerSelectScr::serverNames.empty());

    // The list arrives while the choice is still open: it waits for the answer.
    late.start();
    ASSERT_TRUE(late.server->started()) << late.server->error();
    ASSERT_TRUE(run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }, 30000));
    run.frames(10);
    EXPECT_TRUE(choiceIsCurrent()) << "nothing replaces the choice before it is answered";
    EXPECT_EQ(Rms::loadInt("NewInterface"), -1);

    tapOption(run, 0);  // "Giao diện cũ"
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameCanvas::regionScreen; })) << dialogText();
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(LoginRoadEndToEnd, AChoiceBeforeTheServerListShowsItsMessageWithACommandUntilTheListArrives) {
    TestServerProcess tokens;
    ASSERT_TRUE(tokens.started()) << tokens.error();
    LateServer late;
    ASSERT_TRUE(late.started);
    starttest::ScopedEnv token("AMBREL_TOKEN_URL", tokens.httpUrl("/token"));
    starttest::ScopedEnv list("AMBREL_SERVER_LIST_URL", late.url("/serverlist"));
    ClientRun run;
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil(choiceIsCurrent));
    run.frames(2);

    tapOption(run, 0);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    ASSERT_EQ(dialogText(), InterfaceChoiceScr::kNoServerList);
    run.frames(2);
    run.h.savePng("no-server-list");
    // The message has its command, and a tap on it closes it as on every dialog.
    auto ok = GameCanvas::messageDialog->cmdCenter;
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->caption, "OK");
    run.tap(*ok);
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(choiceIsCurrent());

    // Again; this time the list arrives while the message is open: it goes with the choice screen.
    tapOption(run, 0);
    ASSERT_EQ(dialogText(), InterfaceChoiceScr::kNoServerList);
    late.start();
    ASSERT_TRUE(late.server->started()) << late.server->error();
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameCanvas::regionScreen; }, 30000))
        << dialogText();
    EXPECT_FALSE(GameCanvas::currentDialog) << dialogText();
}

namespace {

// Frames until cond holds, noting whether the start menu's question about changing the server
// came up on the way.
bool runNoting(ClientRun& run, bool& asked, const std::function<bool()>& cond, int timeoutMs = 20000) {
    return run.runUntil(
        [&] {
            asked = asked || dialogText().find("đổi máy chủ khác") != std::string::npos;
            return cond();
        },
        timeoutMs);
}

}  // namespace

TEST_F(LoginRoadEndToEnd, TheStartMenusFirstButtonMakesAGuestAccountAndGoesOnWithoutAQuestion) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    auto first = ClientRun::menuEntry(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->caption, "Đăng Ký Tài Khoản");
    bool asked = false;
    run.tap(*first);
    // The new guest account has no character yet: its creation screen, then its character.
    ASSERT_TRUE(runNoting(run, asked, atCreationScreen)) << dialogText();
    EXPECT_FALSE(asked) << "nothing failed, so nothing is asked";
    EXPECT_TRUE(GameSession::getInstance().isConnected());
    const auto guest = LoginScr::storedGuestAccount(0);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->rfind("khach", 0), 0u);
    ASSERT_TRUE(createCharacter(run, "Khách Lạc Đường"));
    for (int i = 0; i < 60; ++i) {
        run.frames(1);
        asked = asked || dialogText().find("đổi máy chủ khác") != std::string::npos;
    }
    EXPECT_FALSE(asked);
    EXPECT_TRUE(atCharacterSelection());
}

TEST_F(LoginRoadEndToEnd, BackFromTheCharacterSelectionConnectsAgainWithoutAQuestion) {
    TestServerProcess server({}, {{"nguoichoi6", "matkhau6", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    LoginScr::storeLogin("nguoichoi6", "matkhau6");
    GameCanvas::loginScreen->show();
    run.tap(*ClientRun::menuEntry(3));
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();

    auto back = GameCanvas::charSelectPanel->commands[0];
    ASSERT_TRUE(back);
    EXPECT_EQ(back->caption, "Trở ra");
    run.tap(*back);
    ASSERT_TRUE(ClientRun::startMenuIsCurrent());
    bool asked = false;
    ASSERT_TRUE(runNoting(run, asked, [] { return ServerSelectScr::connectionState == 2; })) << dialogText();
    // Three seconds on the menu: the connection holds and no question comes.
    for (int i = 0; i < 150; ++i) {
        run.frames(1);
        asked = asked || dialogText().find("đổi máy chủ khác") != std::string::npos;
    }
    EXPECT_FALSE(asked) << dialogText();
    EXPECT_TRUE(GameSession::getInstance().isConnected());
    EXPECT_TRUE(ClientRun::startMenuIsCurrent());
}

TEST_F(LoginRoadEndToEnd, ACorrectedPasswordLeavesOneSavedAccountWithTheAcceptedPassword) {
    TestServerProcess server({}, {{"nguoichoi7", "matkhau7", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheStartMenu(run);
    ModSettings::savedAccounts.clear();
    const auto logInWith = [&](const std::string& password) {
        run.tap(*ClientRun::menuEntry(7));  // "Đổi tài khoản": the login screen
        ASSERT_TRUE(ClientRun::loginScreenIsCurrent()) << dialogText();
        auto login = GameCanvas::loginScr;
        login->accountField.setText("nguoichoi7");
        login->passwordField.setText(password);
        login->onAction(2008, {});  // OK: back to the start menu with this login
        ASSERT_TRUE(ClientRun::startMenuIsCurrent());
        ASSERT_EQ(ClientRun::menuEntry(3)->caption, "Chơi Tài Khoản: nguoichoi7");
        run.tap(*ClientRun::menuEntry(3));
    };

    logInWith("saimatkhau7");
    ASSERT_TRUE(run.runUntil([] { return dialogText() == testserver::LoginService::kWrongPassword; })) << dialogText();
    EXPECT_TRUE(ModSettings::savedAccounts.empty()) << "a refused login is not saved";
    GameCanvas::getInstance()->doResetToLoginScr(GameCanvas::loginScreen);
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
        << dialogText();
    GameCanvas::endDialog();

    logInWith("matkhau7");
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    ASSERT_EQ(ModSettings::savedAccounts.size(), 1u);
    EXPECT_EQ(ModSettings::savedAccounts[0].username, "nguoichoi7");
    EXPECT_EQ(ModSettings::savedAccounts[0].password, "matkhau7");
    // Read back from storage too: one entry, the accepted password.
    ModSettings::savedAccounts.clear();
    ModSettings::getInstance().loadAccounts();
    ASSERT_EQ(ModSettings::savedAccounts.size(), 1u);
    EXPECT_EQ(ModSettings::savedAccounts[0].password, "matkhau7");
}
