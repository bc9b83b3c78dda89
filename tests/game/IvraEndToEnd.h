#pragma once
// The new interface's end-to-end fixture: a player who chose "Giao diện mới" at the first start (or
// at an earlier run, whose storage stays) logs in with a stored account through the new login form
// and plays the meadow; taps go through the harness in logical pixels.
#include <gtest/gtest.h>

#include <string>

#include "GameEndToEnd.h"
#include "core/NoticeBox.h"
#include "core/TextInput.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/RegionScreen.h"
#include "ui2/InterfaceChoiceScr.h"
#include "ui2/IvraHud.h"

namespace gametest {

class IvraEndToEnd : public GameEndToEnd {
protected:
    using ClientRun = starttest::ClientRun;

    void SetUp() override {
        GameEndToEnd::SetUp();
        Main::isPC = false;
        GameScr::joystickOn = false;
    }
    void TearDown() override {
        GameEndToEnd::TearDown();
        Main::isPC = false;
        GameScr::joystickOn = false;
    }

    // A tap at logical (x, y) as the player sees it (the picture lifted over an open keyboard):
    // pressed, released on the next frame, served on the frame after.
    static void tapAt(ClientRun& run, int32_t x, int32_t y) {
        const float z = float(DrawContext::zoom);
        const float py = float(y - DrawContext::keyboardOffset) * z;
        run.h.press(float(x) * z, py);
        run.frames(1);
        run.h.release(float(x) * z, py);
        run.frames(2);
    }
    static void tap(ClientRun& run, const IntRect& r) { tapAt(run, r.x + r.w / 2, r.y + r.h / 2); }
    static bool inGame() {
        return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !Char::mapLoading &&
               !TileMap::tiles.empty();
    }
    static IntRect menuButton() { return IntRect(IvraHud::topButtonX(2), 2, 21, 21); }
    // Types into the input: a paste on the desktop (the keys cannot type Vietnamese), the
    // on-screen keyboard on a phone. The input is tapped first unless it has the focus.
    static void typeInto(ClientRun& run, TextInput& input, const std::string& text, bool desktop) {
        if (!input.focused) tap(run, IntRect(input.x, input.y, input.w, input.h));
        ASSERT_TRUE(input.focused);
        if (desktop) {
            run.h.device().setClipboardText(text);
            run.h.key(host::Key::LeftControl, true);
            run.h.key(host::Key::V, true);
            run.frames(1);
            run.h.key(host::Key::V, false);
            run.h.key(host::Key::LeftControl, false);
        } else {
            ASSERT_TRUE(TextInput::keyboard) << "the keyboard opens on the phone";
            run.h.text(text);
        }
        run.frames(2);
        EXPECT_EQ(input.text, text);
    }

    // The first start: "Giao diện mới", the server, then the login.
    static ::testing::AssertionResult enterInTheNewInterface(ClientRun& run, const std::string& account,
                                                             const std::string& password) {
        run.h.load("Start");
        if (!run.runUntil([] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()); }) ||
            !run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }))
            return ::testing::AssertionFailure() << "no interface choice";
        tap(run, InterfaceChoiceScr::optionRect(1));
        if (!run.runUntil([] { return GameCanvas::regionScreen && GameCanvas::currentScreen == GameCanvas::regionScreen; }))
            return ::testing::AssertionFailure() << "no server page; dialog: " << starttest::dialogText();
        if (!GameCanvas::isNewInterface) return ::testing::AssertionFailure() << "the new interface is not on";
        run.frames(2);
        tap(run, NewStartScr::serverRowRect(NewStartScr::serverPanelRect(), 0));
        return logIn(run, account, password);
    }
    // A later start with the choice stored: the ready menu comes by itself.
    static ::testing::AssertionResult enterAgain(ClientRun& run, const std::string& account, const std::string& password) {
        run.h.load("Start");
        return logIn(run, account, password);
    }

    // From the ready menu: "Đăng nhập" in the new form with the stored account, its character, the map.
    static ::testing::AssertionResult logIn(ClientRun& run, const std::string& account, const std::string& password) {
        if (!run.runUntil([] {
                return ClientRun::startMenuIsCurrent() && ServerSelectScr::dataReady && ServerSelectScr::connectionState == 2;
            }))
            return ::testing::AssertionFailure() << "no ready menu; dialog: " << starttest::dialogText();
        run.frames(2);
        tap(run, NewStartScr::menuButtonRect(NewStartScr::readyPanelRect(), 0));
        if (!ClientRun::loginScreenIsCurrent()) return ::testing::AssertionFailure() << "no login form";
        auto login = GameCanvas::loginScr;
        login->accountField.setText(account);
        login->passwordField.setText(password);
        run.frames(1);
        tap(run, login->getForm().mainButtonRect);
        if (!run.runUntil(starttest::atCharacterSelection))
            return ::testing::AssertionFailure() << "no character selection; dialog: " << starttest::dialogText();
        auto panel = GameCanvas::charSelectPanel;
        panel->selectedIndex = 0;
        panel->onAction(1, {});
        if (!run.runUntil(inGame)) return ::testing::AssertionFailure() << "no map; dialog: " << starttest::dialogText();
        if (!run.runUntil([] { return GameScr::controlsEnabled && !NoticeBox::showing; }))
            return ::testing::AssertionFailure() << "the map's notice stays";
        run.frames(2);
        return ::testing::AssertionSuccess();
    }

    // The account the panels' runs give the test server.
    static constexpr const char* kAccount = "lukhach42";
    static constexpr const char* kPassword = "matkhau42";
    static ::testing::AssertionResult enterInTheNewInterface(ClientRun& run) {
        return enterInTheNewInterface(run, kAccount, kPassword);
    }

    static std::string lastNotice() {
        const auto& list = GameScr::infoBox->list;
        if (list->messages.size() > 0 && list->messages.last()) return list->messages.last()->text;
        return list->current ? list->current->text : "";
    }
};

}  // namespace gametest
