// The start road played with the keys a desktop player presses and with clicks whose press and
// release arrive within one frame, against the test server process, in both interfaces: every tap
// target takes such a click; Enter picks the region picker's server, leaves the login screen's
// password field for the start menu (never for the screen's menu) and plays from the start menu;
// the login menu's site opens the configured address, and a refused one says so.
#include <gtest/gtest.h>

#include <string>

#include "core/Menu.h"
#include "core/Midlet.h"
#include "host/testing/FakeDevice.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/RegionScreen.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"

using starttest::ClientRun;
using starttest::atCharacterSelection;
using starttest::atCreationScreen;
using starttest::dialogText;
using testsupport::TestServerProcess;

namespace {

class StartInputEndToEnd : public starttest::StartRoadEndToEnd {
protected:
    // Pressed and released at the middle of a rectangle of logical pixels, both within one frame.
    static void click(ClientRun& run, const IntRect& r) {
        const float z = float(DrawContext::zoom);
        const float x = float(r.x + r.w / 2) * z, y = float(r.y + r.h / 2) * z;
        run.h.press(x, y);
        run.h.release(x, y);
        run.frames(3);
    }
    static void click(ClientRun& run, const Command& c) { click(run, IntRect(c.x, c.y, c.w, c.h)); }
    // A soft key of the bar: 0 left, 1 centre, 2 right.
    static void clickSoftKey(ClientRun& run, int slot) {
        const int32_t x[3] = {0, (GameCanvas::width - ScreenBase::softKeyWidth) / 2,
                              GameCanvas::width - ScreenBase::softKeyWidth};
        click(run, IntRect(x[slot], GameCanvas::height - ScreenBase::softKeyHeight, ScreenBase::softKeyWidth,
                           ScreenBase::softKeyHeight));
    }
    static void press(ClientRun& run, host::Key k) {
        run.h.key(k);
        run.frames(1);
        run.h.key(k, false);
        run.frames(1);
    }
    static void type(ClientRun& run, const std::string& text) {
        for (const char c : text) {
            const int key = c == ' '                ? int(host::Key::Space)
                            : c >= '0' && c <= '9' ? int(host::Key::Num0) + (c - '0')
                                                   : int(host::Key::A) + (c - 'a');
            press(run, static_cast<host::Key>(key));
        }
    }
    static bool regionIsCurrent() {
        return GameCanvas::regionScreen && GameCanvas::currentScreen == GameCanvas::regionScreen;
    }
    static bool connectedMenu() {
        return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2 && !GameCanvas::currentDialog;
    }
    // From the launch scene through the interface choice (clicked) to the region picker.
    void reachTheRegionPicker(ClientRun& run, int32_t option) {
        run.h.load("Start");
        ASSERT_TRUE(run.runUntil([] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()); }));
        ASSERT_TRUE(run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }));
        click(run, InterfaceChoiceScr::optionRect(option));
        ASSERT_TRUE(run.runUntil(regionIsCurrent)) << dialogText();
        run.frames(2);
    }
};

}  // namespace

TEST_F(StartInputEndToEnd, TheClassicRoadTakesOneFrameClicksAndTheKeysADesktopPlayerPresses) {
    TestServerProcess server({}, {{"nguoichoi10", "matkhau10", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheRegionPicker(run, 0);

    // Enter picks the picker's server.
    press(run, host::Key::Return);
    ASSERT_TRUE(run.runUntil(connectedMenu)) << dialogText();

    // The login screen's menu opens on a click and its slot takes one; the slot's command runs when
    // the strip has gone.
    click(run, *ClientRun::menuEntry(7));  // "Đổi tài khoản"
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto login = GameCanvas::loginScr;
    auto& menu = *GameCanvas::menu;
    clickSoftKey(run, 2);  // "Menu"
    ASSERT_TRUE(run.runUntil([&] { return menu.showing && !menu.isSliding(); }));
    click(run, IntRect(menu.leftX + 1 - Menu::scroll, menu.topY, 60, 60));  // "Đăng ký tài khoản mới"
    ASSERT_TRUE(run.runUntil([&] { return !menu.showing; }));
    ASSERT_TRUE(login->registerMode);

    // Registration by keys and clicks: the account field has the focus, Tab moves it on, the
    // dialogs' buttons take a click.
    ASSERT_TRUE(login->accountField.focused);
    type(run, "nguoimoi10");
    press(run, host::Key::Tab);
    ASSERT_TRUE(login->passwordField.focused);
    type(run, "matkhau100");
    clickSoftKey(run, 1);  // "Đăng ký"
    ASSERT_EQ(dialogText(), "Tạo tài khoản: nguoimoi10?");
    click(run, *GameCanvas::currentDialog->cmdLeft);  // "Đồng ý"
    ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
    EXPECT_NE(dialogText().find(RegistrationDoneDialog::kKeepText), std::string::npos) << dialogText();
    click(run, *Registration::doneDialog->dialog->cmdCenter);  // "Đăng nhập"

    // The creation screen: a click focuses the name field, "Tạo mới" takes a click, and so do the
    // selection's row and "Trở ra".
    ASSERT_TRUE(run.runUntil(atCreationScreen)) << dialogText();
    run.frames(3);
    click(run, IntRect(CreateChar::nameField->x, CreateChar::nameField->y, CreateChar::nameField->w,
                       CreateChar::nameField->h));
    type(run, "quelvar ba");
    EXPECT_EQ(CreateChar::nameField->text, "quelvar ba");
    clickSoftKey(run, 1);  // "Tạo mới"
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    auto panel = GameCanvas::charSelectPanel;
    panel->selectedIndex = -1;
    click(run, IntRect(panel->slotX[0] - 20, panel->slotY[0] + panel->rowOffsetY, 300, 60));
    EXPECT_EQ(panel->selectedIndex, 0);
    click(run, *panel->commands[0]);  // "Trở ra"
    ASSERT_TRUE(run.runUntil(connectedMenu)) << dialogText();

    // The stored account's login by keys: Enter in the password field is the screen's "OK", which
    // keeps the fields and goes back to the start menu; Enter there plays the account.
    click(run, *ClientRun::menuEntry(7));
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    login = GameCanvas::loginScr;
    login->accountField.setText("");
    login->passwordField.setText("");
    press(run, host::Key::Tab);
    type(run, "nguoichoi10");
    press(run, host::Key::Tab);
    type(run, "matkhau10");
    press(run, host::Key::Return);
    EXPECT_FALSE(menu.showing) << "Enter is not the menu's key";
    ASSERT_TRUE(ClientRun::startMenuIsCurrent());
    EXPECT_EQ(ClientRun::menuEntry(3)->caption, "Chơi Tài Khoản: nguoichoi10");
    EXPECT_EQ(LoginScr::storedPassword(), "matkhau10");
    ASSERT_TRUE(run.runUntil(connectedMenu)) << dialogText();
    press(run, host::Key::Return);
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    EXPECT_EQ(CharSelectPanel::characters[0].name, "Quelvar");
}

TEST_F(StartInputEndToEnd, TheNewInterfacesRoadTakesOneFrameClicks) {
    TestServerProcess server({}, {{"nguoichoi11", "matkhau11", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run;
    reachTheRegionPicker(run, 1);
    click(run, NewStartScr::serverRowRect(NewStartScr::serverPanelRect(), 0));
    ASSERT_TRUE(run.runUntil(connectedMenu)) << dialogText();
    click(run, NewStartScr::menuButtonRect(NewStartScr::readyPanelRect(), 0));  // "Đăng nhập"
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto login = GameCanvas::loginScr;
    NewLoginForm& form = login->getForm();
    login->accountField.setText("");
    login->passwordField.setText("");
    click(run, IntRect(login->accountField.x, login->accountField.y, login->accountField.w - 30, login->accountField.h));
    ASSERT_TRUE(login->accountField.focused);
    type(run, "nguoichoi11");
    click(run, IntRect(login->passwordField.x, login->passwordField.y, login->passwordField.w - 40,
                       login->passwordField.h));
    ASSERT_TRUE(login->passwordField.focused);
    type(run, "matkhau11");
    click(run, form.mainButtonRect);  // "Vào game"
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    EXPECT_EQ(LoginScr::storedAccount(), "nguoichoi11");
}

TEST_F(StartInputEndToEnd, TheLoginMenusSiteOpensItsAddressAndARefusedOneSaysSo) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    starttest::ScopedEnv site("AMBREL_SITE_URL", server.httpUrl("/"));
    ClientRun run;
    reachTheRegionPicker(run, 0);
    press(run, host::Key::Return);
    ASSERT_TRUE(run.runUntil(connectedMenu)) << dialogText();
    click(run, *ClientRun::menuEntry(7));
    ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
    auto& menu = *GameCanvas::menu;
    const auto openSite = [&] {
        clickSoftKey(run, 2);  // "Menu"
        ASSERT_TRUE(run.runUntil([&] { return menu.showing && !menu.isSliding(); }));
        // "Website diễn đàn", the fourth slot.
        click(run, IntRect(menu.leftX + 1 + 3 * 60 - Menu::scroll, menu.topY, 60, 60));
        ASSERT_TRUE(run.runUntil([&] { return !menu.showing; }));
    };
    openSite();
    EXPECT_EQ(run.h.device().openedUrls(), std::vector<std::string>{server.httpUrl("/")});
    EXPECT_FALSE(GameCanvas::currentDialog);

    starttest::ScopedEnv text("AMBREL_SITE_URL", "Tải Game Tại Orvante");
    openSite();
    EXPECT_EQ(run.h.device().openedUrls().size(), 1u);
    EXPECT_EQ(dialogText(), Midlet::kAddressRefused);
}
