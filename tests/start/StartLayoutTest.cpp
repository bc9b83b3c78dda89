// The start road's screens as they are drawn, at 480 x 320 and 1024 x 600 on desktop and 1280 x 720
// on a phone, in both interfaces, against the test server process: the interface choice, the
// region and server pickers, the start menu, the login screen with its menu, the registration
// with its dialogs, the creation screen with its error, the character selection and the account
// manager. On each, every drawn text stays on the screen and inside the button, slot, field or
// dialog it starts in, and no dialog's button crosses the dialog's frame. Every screen is written
// as PNG for review.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/InputDialog.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/Image.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/NewStartTheme.h"
#include "start/RegionScreen.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"
#include "support/CanvasLayout.h"
#include "support/DrawRecording.h"
#include "support/LayoutCheck.h"
#include "world/WorldPopup.h"

using starttest::ClientRun;
using starttest::atCharacterSelection;
using starttest::atCreationScreen;
using starttest::dialogText;
using testsupport::TestServerProcess;

namespace {

// One run of the suite. The sizes and the platform go into the harness options, but newInterface
// does not: the test chooses the interface as a player would, by tapping option 1 (new) or 0
// (classic) on the choice screen.
struct Road {
    int w, h;
    host::Platform platform;
    bool newInterface;
};

// Serves both as the gtest parameter name and as part of each PNG's name, so it must stay made of
// letters and digits and differ for each Road. Road{480, 320, Desktop, false} gives
// "Desktop480x320Classic"; two roads with one name would overwrite each other's pictures.
std::string nameOf(const Road& r) {
    return std::string(r.platform == host::Platform::Phone ? "Phone" : "Desktop") + std::to_string(r.w) + "x" +
           std::to_string(r.h) + (r.newInterface ? "New" : "Classic");
}

test::HarnessOptions optionsOf(const Road& r) {
    test::HarnessOptions o;
    o.width = r.w;
    o.height = r.h;
    o.platform = r.platform;
    return o;
}

IntRect rectOf(const TextInput& f) { return IntRect(f.x, f.y, f.w, f.h); }

using test::commandRect;
using test::softKeyRect;

// The boxes of what lies on top now: the open dialog's, else the open menu's, else the current
// screen's (whose texts under a dialog or menu are held to the screen's edge only).
void addBoxes(test::LayoutCheck& check) {
    const int32_t W = GameCanvas::width;
    // An open dialog or menu ends the search here, so the buttons of the screen beneath it, its
    // soft keys included, add no boxes.
    if (test::addCanvasLayer(check)) return;
    // The notice does not end the search: it is boxed together with the screen below it. It is 150
    // wide and centred, so a canvas width of 480 puts it from x 165 to 315.
    if (NoticeBox::showing) check.box("the notice", IntRect(W / 2 - 75, 10, 150, 55));
    // Enters the buttons twice: each as a box that holds its own texts, and all together with the
    // frame they must not cross.
    const auto panel = [&](const std::string& name, const IntRect& frame, const std::vector<IntRect>& buttons) {
        for (const auto& b : buttons) check.box(name + "'s button", b);
        check.frame(name, frame, buttons);
    };
    // Most screens are told apart by their run-time type, the selection and creation screens by
    // comparing pointers. A null screen fails each cast and so falls through to the end without a
    // box.
    const auto& screen = GameCanvas::currentScreen;
    if (dynamic_cast<InterfaceChoiceScr*>(screen.get())) {
        panel("the interface choice", InterfaceChoiceScr::panelRect(),
              {InterfaceChoiceScr::optionRect(0), InterfaceChoiceScr::optionRect(1)});
    } else if (auto* menu = dynamic_cast<ServerSelectScr*>(screen.get())) {
        // The new interface shows five buttons once the data is ready and two on the download
        // panel before that. The classic one adds entries only when the data is ready, so its
        // download page has just its soft keys boxed.
        if (GameCanvas::isNewInterface && ServerSelectScr::dataReady) {
            const IntRect p = NewStartScr::readyPanelRect();
            std::vector<IntRect> buttons;
            for (int32_t i = 0; i < 5; ++i) buttons.push_back(NewStartScr::menuButtonRect(p, i));
            panel("the ready menu", p, buttons);
        } else if (GameCanvas::isNewInterface) {
            const IntRect p = NewStartScr::downloadPanelRect();
            panel("the download panel", p, {NewStartScr::downloadButtonRect(p, 0), NewStartScr::downloadButtonRect(p, 1)});
        } else if (ServerSelectScr::dataReady) {
            for (const auto& e : menu->menu) check.box("the entry \"" + e->caption + "\"", commandRect(*e));
        }
    } else if (auto* region = dynamic_cast<RegionScreen*>(screen.get())) {
        if (GameCanvas::isNewInterface) {
            const IntRect p = NewStartScr::serverPanelRect();
            std::vector<IntRect> buttons{NewStartScr::backButtonRect(p)};
            // Rows are boxed up to a full page or the whole list, whichever is smaller: with 5
            // rows a page, 7 servers give 5 boxes and 3 servers give 3.
            for (int32_t i = 0; i < std::min(NewStartScr::rowsPerPage(), NewStartScr::serverCount()); ++i)
                buttons.push_back(NewStartScr::serverRowRect(p, i));
            // The two page buttons count only when the list is longer than one page; a list that
            // fills the page exactly has none.
            if (NewStartScr::serverCount() > NewStartScr::rowsPerPage()) {
                buttons.push_back(NewStartScr::pageButtonRect(p, false));
                buttons.push_back(NewStartScr::pageButtonRect(p, true));
            }
            panel("the server page", p, buttons);
        } else {
            for (int32_t i = 0; i < region->items.size(); ++i)
                check.box("the server \"" + region->items.get(i)->caption + "\"", commandRect(*region->items.get(i)));
        }
    } else if (auto* login = dynamic_cast<LoginScr*>(screen.get())) {
        // The account list comes before either login form: while it is shown, this branch is
        // skipped and the next one takes over in both interfaces.
        if (GameCanvas::isNewInterface && !ModSettings::accountListShown) {
            NewLoginForm& form = login->getForm();
            // The rectangles below are fields of the form, so the layout is brought up to date
            // before they are read.
            form.layout();
            check.frame("the login form", form.panelRect,
                        {form.mainButtonRect, form.leftButtonRect, form.rightButtonRect});
            for (int32_t i = 0; i < form.fieldCount(); ++i) check.box("a field", rectOf(form.field(i)));
            check.box("the main button", form.mainButtonRect);
            check.box("the left button", form.leftButtonRect);
            check.box("the right button", form.rightButtonRect);
        } else if (ModSettings::accountListShown) {
            std::vector<IntRect> buttons;
            for (const auto& c : ModSettings::getInstance().accountCommands) buttons.push_back(commandRect(*c));
            for (const auto& c : ModSettings::getInstance().deleteCommands) buttons.push_back(commandRect(*c));
            for (const auto& b : buttons) check.box("an account's button", b);
            // The close button may be null. It is boxed for its caption but left out of the list,
            // so the frame check that follows does not count it.
            if (const auto& close = ModSettings::closeAccountListCommand) check.box("the close button", commandRect(*close));
            check.frame("the account manager", LoginScr::accountManagerFrame(), buttons);
        } else {
            // The frame is 160 wide on a canvas narrower than 200 and 180 otherwise. Its button
            // list is empty because this branch has no buttons of its own; the soft keys are added
            // at the end.
            check.frame("the login frame", IntRect(login->formX, login->formY - 10, W < 200 ? 160 : 180, 105), {});
            check.box("the account field", rectOf(login->accountField));
            check.box("the password field", rectOf(login->passwordField));
        }
    } else if (screen.get() == GameCanvas::charSelectPanel.get() && screen) {
        // Two null pointers would compare equal, so the condition also asks for a screen before
        // the panel is dereferenced here.
        const auto& p = *GameCanvas::charSelectPanel;
        std::vector<IntRect> buttons;
        for (const auto& c : p.commands)
            if (c) buttons.push_back(commandRect(*c));
        // slotX and slotY run in parallel: the loop is bounded by slotX alone, so slotY must be at
        // least as long.
        for (size_t i = 0; i < p.slotX.size(); ++i)
            check.box("a character's row", IntRect(p.slotX[i] - 20, p.slotY[i] + p.rowOffsetY, 300, 60));
        for (const auto& b : buttons) check.box("a button", b);
        check.frame("the selection panel", IntRect(p.panelRect[0] - 10, p.panelRect[1], 320, 200), buttons);
    } else if (CreateChar::hasInstance() && screen.get() == &CreateChar::getInstance()) {
        const auto& c = CreateChar::getInstance();
        if (CreateChar::nameField) check.box("the name field", rectOf(*CreateChar::nameField));
        std::vector<IntRect> softKeyButtons;
        // Only the left and centre keys are held against the creation frame; the right one is
        // boxed below like any other soft key.
        for (int s = 0; s < 2; ++s) softKeyButtons.push_back(softKeyRect(s));
        check.frame("the creation form", IntRect(c.formX - 20, c.formY - 60, 200, c.frameHeight), softKeyButtons);
    }
    // Whatever branch ran, the screen's own soft keys are added last.
    if (screen) test::addSoftKeys(check, screen->cmdLeft, screen->cmdCenter, screen->cmdRight);
}

class StartLayout : public starttest::StartRoadEndToEnd, public ::testing::WithParamInterface<Road> {
protected:
    // Two frames drawn, the last one checked and written as <road>-<view>.png.
    void look(ClientRun& run, const std::string& view) {
        // The recording empties itself at the start of each frame, so the check below sees the
        // second frame alone.
        run.frames(2);
        test::LayoutCheck check(DrawContext::zoom, GetParam().w, GetParam().h);
        addBoxes(check);
        // ADD_FAILURE does not stop the test: all faults of a view are reported, its picture is
        // still written and the road goes on to the next screen.
        for (const auto& fault : check.faults(recording->texts(), recording->calls())) ADD_FAILURE() << view << ": " << fault;
        run.h.savePng("start-layout-" + nameOf(GetParam()) + "-" + view);
    }
    // Wraps the surface installed at the moment it is made and puts that one back when destroyed.
    // It is therefore made after the run and reset at the end of the test body; as a fixture
    // member it would otherwise outlive the run.
    std::unique_ptr<test::DrawRecording> recording;
};

}  // namespace

// One session walks the whole road, each view starting from the state the step before it left. The
// steps between views use ASSERT because the following ones dereference screens, dialogs and menus
// that exist only if the step worked.
TEST_P(StartLayout, EveryScreenOfTheStartRoadKeepsItsTextsInTheirBoxes) {
    const Road road = GetParam();
    // The account given to the server here is not the one registered further down, so the
    // registration asks for a new name.
    TestServerProcess server({}, {{"nguoichoi9", "matkhau9", {"Quelvar"}}});
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    ClientRun run(optionsOf(road));
    recording = std::make_unique<test::DrawRecording>();
    run.h.load("Start");
    ASSERT_TRUE(run.runUntil([] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()); }));
    // The choice screen can stand before the server list has come. The wait matters because the
    // first server is tapped on the next screen.
    ASSERT_TRUE(run.runUntil([] { return !ServerSelectScr::serverNames.empty(); }));
    look(run, "choice");
    run.tapAt(InterfaceChoiceScr::optionRect(road.newInterface ? 1 : 0));
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameCanvas::regionScreen; }));
    look(run, "region");
    if (road.newInterface) run.tapAt(NewStartScr::serverRowRect(NewStartScr::serverPanelRect(), 0));
    else run.tap(*GameCanvas::regionScreen->items.get(0));
    // Reaching the menu is not enough: its login entry ignores taps until the connection state is
    // 2.
    ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }));
    look(run, "start-menu");

    // The login screen and its registration mode.
    if (road.newInterface) {
        run.tapAt(NewStartScr::menuButtonRect(NewStartScr::readyPanelRect(), 0));
        ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
        look(run, "login");
        run.tapAt(GameCanvas::loginScr->getForm().rightButtonRect);
    } else {
        run.tap(*ClientRun::menuEntry(7));
        ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
        look(run, "login");
        run.tapAt(softKeyRect(2));  // "Menu"
        auto& menu = *GameCanvas::menu;
        // The tap is computed from the menu's resting place, so it has to wait until the slots
        // have stopped sliding.
        ASSERT_TRUE(run.runUntil([&] { return menu.showing && !menu.isSliding(); }));
        look(run, "login-menu");
        run.tapAt(IntRect(menu.leftX + 1 - Menu::scroll, menu.topY, 60, 60));  // "Đăng ký tài khoản mới"
        ASSERT_TRUE(run.runUntil([&] { return !menu.showing; }));
    }
    auto login = GameCanvas::loginScr;
    ASSERT_TRUE(login->registerMode);
    look(run, "register");
    // The same step in both interfaces: the new form has a main button of its own, the classic
    // screen uses the centre soft key.
    const auto submit = [&] {
        if (road.newInterface) run.tapAt(login->getForm().mainButtonRect);
        else run.tapAt(softKeyRect(1));
    };
    // The two-letter account is the input that gets refused. Both passwords already match, so the
    // second try needs only a longer account name.
    login->accountField.setText("ab");
    login->passwordField.setText("matkhau99");
    login->getForm().confirmInput.setText("matkhau99");
    submit();
    ASSERT_NE(dialogText().find("Tài khoản cần"), std::string::npos) << dialogText();
    look(run, "register-error");
    // The error dialog must be closed first, or the next submit would tap beneath it.
    run.tap(*GameCanvas::currentDialog->cmdCenter);
    login->accountField.setText("nguoimoi9");
    submit();
    ASSERT_EQ(dialogText(), "Tạo tài khoản: nguoimoi9?");
    look(run, "register-confirm");
    run.tap(*GameCanvas::currentDialog->cmdLeft);
    // The answer comes from the server process, so the dialog is waited for and not expected at
    // once.
    ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
    look(run, "register-done");

    // The creation screen, its refusal of an empty name, and the character selection.
    run.tap(*Registration::doneDialog->dialog->cmdCenter);
    ASSERT_TRUE(run.runUntil(atCreationScreen)) << dialogText();
    run.frames(5);
    look(run, "creation");
    // No name has been typed yet, so this tap must bring up a dialog; its wording is left open.
    run.tapAt(softKeyRect(1));  // "Tạo mới"
    ASSERT_FALSE(dialogText().empty());
    look(run, "creation-error");
    run.tap(*GameCanvas::currentDialog->cmdCenter);
    ASSERT_TRUE(starttest::createCharacter(run, "Quelvar Hai"));
    run.frames(5);
    look(run, "selection");

    // The account manager of the classic login screen, with the saved account.
    if (!road.newInterface) {
        // Leaving the selection leads back to the start menu, where the login entry must again
        // wait for connection state 2.
        run.tap(*GameCanvas::charSelectPanel->commands[0]);  // "Trở ra"
        ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }));
        run.tap(*ClientRun::menuEntry(7));
        ASSERT_TRUE(ClientRun::loginScreenIsCurrent());
        run.tapAt(softKeyRect(0));  // "Q.L.T.K"
        ASSERT_TRUE(ModSettings::accountListShown);
        look(run, "accounts");
    }
    // Gives the harness its own surface back while the run still exists.
    recording.reset();
}

// Three screen sizes, each in both interfaces. The naming function makes a failure show its road,
// such as Phone1280x720New, in place of an index.
INSTANTIATE_TEST_SUITE_P(Roads, StartLayout,
                         ::testing::Values(Road{480, 320, host::Platform::Desktop, false},
                                           Road{1024, 600, host::Platform::Desktop, false},
                                           Road{1280, 720, host::Platform::Phone, false},
                                           Road{480, 320, host::Platform::Desktop, true},
                                           Road{1024, 600, host::Platform::Desktop, true},
                                           Road{1280, 720, host::Platform::Phone, true}),
                         [](const ::testing::TestParamInfo<Road>& i) { return nameOf(i.param); });
