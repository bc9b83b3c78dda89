// The start road of the new interface against the test server process, driven by taps on what the
// new start screens draw: the interface choice, the server page, the ready menu and its notice,
// the download panel with its ring, its cancel, the registration form and the login form, to the
// character selection.
#include <gtest/gtest.h>

#include "base/LogCapture.h"
#include "base/Rms.h"
#include "core/CharSelectPanel.h"
#include "core/CreateChar.h"
#include "media/Image.h"
#include "net/Cmd.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/NewStartTheme.h"
#include "start/RegionScreen.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"
#include "testserver/TestServer.h"
#include "ui2/InterfaceChoiceScr.h"

using starttest::ClientRun;
using starttest::atCharacterSelection;
using starttest::createCharacter;
using starttest::dialogText;
using testsupport::TestServerProcess;

namespace {

class NewStartRoadEndToEnd : public starttest::StartRoadEndToEnd {
protected:

    static bool regionIsCurrent() {
        return GameCanvas::regionScreen && GameCanvas::currentScreen == GameCanvas::regionScreen;
    }
    static bool readyAndConnected() {
        return ClientRun::startMenuIsCurrent() && ServerSelectScr::dataReady && ServerSelectScr::connectionState == 2;
    }

    // From the launch scene through "Giao diện mới" and the server page to the connected ready menu.
    void reachTheReadyMenu(ClientRun& run) {
        run.h.load("Start");
        ASSERT_TRUE(run.runUntil([] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()); }));
        ASSERT_TRUE(run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }));
        run.tapAt(InterfaceChoiceScr::optionRect(1));
        ASSERT_TRUE(run.runUntil(regionIsCurrent)) << dialogText();
        EXPECT_TRUE(GameCanvas::isNewInterface);
        EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
        run.frames(2);
        ASSERT_EQ(NewStartScr::serverCount(), 1);
        run.tapAt(NewStartScr::serverRowRect(NewStartScr::serverPanelRect(), 0));
        ASSERT_TRUE(run.runUntil(readyAndConnected)) << dialogText();
        EXPECT_EQ(Rms::loadInt("svselect"), 0);
        run.frames(2);
    }

    size_t sends(int8_t cmd) const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }

    LogCapture log;
};

}  // namespace

TEST_F(NewStartRoadEndToEnd, ANewPlayerDownloadsTheDataRegistersInTheNewFormAndReachesTheCharacterList) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheReadyMenu(run);
    EXPECT_EQ(NewStartTheme::selectedServerName(), "Máy chủ thử");
    const IntRect menu = NewStartScr::readyPanelRect();

    // "Giao diện" only tells where the interface is changed.
    run.tapAt(NewStartScr::menuButtonRect(menu, 3));
    EXPECT_EQ(dialogText(), InterfaceChoiceScr::kChangeInSettings);
    EXPECT_TRUE(GameCanvas::isNewInterface);
    run.tap(*GameCanvas::currentDialog->cmdCenter);
    ASSERT_FALSE(GameCanvas::currentDialog);

    // "Máy chủ" opens the server page; its "< Giao diện" opens the interface choice again, which
    // keeps the stored choice.
    run.tapAt(NewStartScr::menuButtonRect(menu, 2));
    ASSERT_TRUE(regionIsCurrent());
    run.tapAt(NewStartScr::backButtonRect(NewStartScr::serverPanelRect()));
    EXPECT_EQ(dialogText(), InterfaceChoiceScr::kChangeInSettings);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    GameCanvas::endDialog();
    run.tapAt(NewStartScr::serverRowRect(NewStartScr::serverPanelRect(), 0));
    ASSERT_TRUE(run.runUntil(readyAndConnected)) << dialogText();

    // Without the game data the start menu shows the download panel; its "Tải dữ liệu" fetches
    // them, the ring following the percentage, and the ready menu comes back.
    ServerSelectScr::dataReady = false;
    ServerSelectScr::downloading = false;
    ServerSelectScr::downloadPercent = 0;
    run.frames(2);
    ASSERT_TRUE(NewStartScr::ringImage);
    EXPECT_EQ(NewStartScr::ringPercent, 0);
    run.tapAt(NewStartScr::downloadButtonRect(NewStartScr::downloadPanelRect(), 0));
    ASSERT_TRUE(run.runUntil([] { return ServerSelectScr::dataReady; })) << dialogText();
    EXPECT_EQ(ServerSelectScr::downloadPercent, 100);
    EXPECT_EQ(Rms::loadText("ResVersion"), "1");
    EXPECT_EQ(Rms::loadBytes("AMres_logo"), (std::vector<int8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sends(Cmd::RESOURCES), 1u);
    EXPECT_EQ(sends(Cmd::REQUEST_DATA), 1u);
    run.frames(2);
    EXPECT_TRUE(readyAndConnected());

    // "Đăng ký tài khoản": the new form in registration mode; a mismatch is refused first.
    run.tapAt(NewStartScr::menuButtonRect(menu, 1));
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto login = GameCanvas::loginScr;
    NewLoginForm& form = login->getForm();
    ASSERT_TRUE(login->registerMode);
    ASSERT_EQ(form.fieldCount(), 3);
    login->accountField.setText("nguoimoi7");
    login->passwordField.setText("matkhau77");
    form.confirmInput.setText("matkhau78");
    run.frames(1);
    const size_t before = sends(Cmd::NOT_LOGIN);
    run.tapAt(form.mainButtonRect);
    EXPECT_EQ(dialogText(), NewLoginForm::kMismatch);
    EXPECT_EQ(sends(Cmd::NOT_LOGIN), before) << "nothing sent";
    run.tap(*GameCanvas::currentDialog->cmdCenter);
    form.confirmInput.setText("matkhau77");
    run.tapAt(form.mainButtonRect);
    EXPECT_EQ(dialogText(), "Tạo tài khoản: nguoimoi7?");
    run.tap(*GameCanvas::currentDialog->cmdLeft);  // "Đồng ý"
    ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
    EXPECT_EQ(LoginScr::storedAccount(), "nguoimoi7");
    run.tap(*Registration::doneDialog->dialog->cmdCenter);  // "Đăng nhập"
    ASSERT_TRUE(createCharacter(run, "Lục Vân"));
    EXPECT_EQ(CharSelectPanel::characters[0].name, "Lục Vân");
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("matkhau77"), std::string::npos) << l.text;
}

TEST_F(NewStartRoadEndToEnd, AStoredAccountLogsInThroughTheNewLoginForm) {
    TestServerProcess server({}, {{"nguoichoi8", "matkhau8", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheReadyMenu(run);

    run.tapAt(NewStartScr::menuButtonRect(NewStartScr::readyPanelRect(), 0));  // "Đăng nhập"
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto login = GameCanvas::loginScr;
    NewLoginForm& form = login->getForm();
    EXPECT_FALSE(login->registerMode);
    // Empty fields are reported by the login screen.
    login->accountField.setText("");
    login->passwordField.setText("");
    run.tapAt(form.mainButtonRect);
    EXPECT_FALSE(dialogText().empty());
    run.tap(*GameCanvas::currentDialog->cmdCenter);

    // Typed into the focused fields as a desktop player types.
    run.tapAt(IntRect(login->accountField.x, login->accountField.y, login->accountField.w - 30, login->accountField.h));
    ASSERT_TRUE(login->accountField.focused);
    for (const char c : std::string("nguoichoi8")) {
        const int base = c >= '0' && c <= '9' ? static_cast<int>(host::Key::Num0) + (c - '0')
                                              : static_cast<int>(host::Key::A) + (c - 'a');
        run.h.key(static_cast<host::Key>(base));
        run.frames(1);
        run.h.key(static_cast<host::Key>(base), false);
        run.frames(1);
    }
    EXPECT_EQ(login->accountField.text, "nguoichoi8");
    login->passwordField.setText("matkhau8");
    run.frames(1);
    run.tapAt(form.mainButtonRect);  // "Vào game"
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    ASSERT_EQ(CharSelectPanel::characters.size(), 1u);
    EXPECT_EQ(CharSelectPanel::characters[0].name, "Quelvar");
    EXPECT_EQ(LoginScr::storedAccount(), "nguoichoi8");
}
