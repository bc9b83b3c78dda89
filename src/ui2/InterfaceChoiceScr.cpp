/*
 * Runs the start-up step that settles which interface is used and then hands over to the server
 * screens. With a stored choice nothing is shown here and the flow waits for the server list;
 * otherwise the screen opens, takes one of two options, stores it and loads the list. Class-level
 * flags carry the state between these calls, since on the stored-choice path no object of this
 * type is created. The server-list continuation reads them to keep waiting, connect to the saved
 * server or open the region screen.
 */
#include "ui2/InterfaceChoiceScr.h"

#include <algorithm>

#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "start/NewStartTheme.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "ui2/IvraMode.h"

namespace {

// The screen's own messages. At a first start the text table may still be empty (it fills when a
// server list arrives): the command keeps its caption, so it shows and takes a tap.
void showMessage(const char* text) {
    GameCanvas::showOkDialog(text);
    if (auto ok = GameCanvas::messageDialog ? GameCanvas::messageDialog->cmdCenter : nullptr; ok && ok->caption.empty())
        ok->caption = "OK";
}

constexpr const char* kCaptions[2] = {"Giao diện cũ", "Giao diện mới"};
constexpr const char* kNotes[2] = {"Quen thuộc, nguyên bản", "Diện mạo Ivra mới"};

}  // namespace

void InterfaceChoiceScr::begin() {
    choiceActive = false;
    autoContinue = false;
    awaitingChoice = false;
    IvraMode::loadSettings();
    if (IvraMode::isInterfaceChosen()) {
        // Set before the load, so a continuation that runs during loadServerList already finds the
        // flag.
        autoContinue = true;
        ServerSelectScr::loadServerList();
        return;
    }
    std::make_shared<InterfaceChoiceScr>()->show();
}

bool InterfaceChoiceScr::continueAfterChoice() {
    if (awaitingChoice && !autoContinue) return true;
    if (!choiceActive && !autoContinue) return false;
    // The shortest of the three lists counts, because the selected index has to be valid in each
    // of them.
    const int32_t count = int32_t(std::min({ServerSelectScr::serverNames.size(), ServerSelectScr::serverHosts.size(),
                                            ServerSelectScr::serverPorts.size()}));
    // An empty list still claims the continuation but leaves the flags on, so a later call can
    // finish the step.
    if (count == 0) return true;
    const int32_t stored = Rms::loadInt("svselect");
    const bool wasAuto = autoContinue;
    autoContinue = false;
    choiceActive = false;
    awaitingChoice = false;
    // With 5 servers a stored 7 selects 4 and a stored -1 selects 0, yet both lead to the region
    // screen: only an in-range index on the stored-choice path connects at once.
    ServerSelectScr::selectedServer = std::clamp(stored, 0, count - 1);
    if (stored >= 0 && stored < count && wasAuto) {
        ServerSelectScr::connectSelected();
        if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
    } else {
        showRegionScreen();
    }
    return true;
}

void InterfaceChoiceScr::showRegionScreen() {
    choiceActive = false;
    awaitingChoice = false;
    GameCanvas::endDialog();
    if (!GameCanvas::regionScreen) GameCanvas::regionScreen = std::make_shared<RegionScreen>();
    GameCanvas::regionScreen->show();
}

void InterfaceChoiceScr::show() {
    if (IvraMode::isInterfaceChosen()) {
        showMessage(kChangeInSettings);
        return;
    }
    busy = false;
    focusedOption = GameCanvas::isNewInterface ? 1 : 0;
    choiceActive = true;
    awaitingChoice = true;
    GameCanvas::endDialog();
    NoticeBox::close();
    GameCanvas::clearPointer();
    ScreenBase::show();
}

void InterfaceChoiceScr::updateKey() {
    if (busy || NewStartTheme::isInputBlocked()) return;
    // A focus move uses up this update; a tap, in contrast, picks its option whichever one has the
    // focus.
    if (NewStartTheme::moveFocus(focusedOption, 2)) return;
    for (int32_t i = 0; i < 2; ++i) {
        if (NewStartTheme::wasTapped(optionRect(i))) {
            choose(i);
            return;
        }
    }
    if (NewStartTheme::isFirePressed()) choose(focusedOption);
}

void InterfaceChoiceScr::choose(int32_t option) {
    const bool wantsNew = option == 1;
    // Once a choice is stored, only the option matching the current interface passes, which still
    // lets the player try the list again.
    if (IvraMode::isInterfaceChosen() && wantsNew != GameCanvas::isNewInterface) {
        showMessage(kChangeInSettings);
        return;
    }
    // Keeps this screen alive while the continuation may replace it.
    const auto self = weak_from_this().lock();
    busy = true;
    awaitingChoice = false;
    IvraMode::setNewInterface(wantsNew);
    // Stays on when the list is still empty, so one that arrives later goes through
    // continueAfterChoice to the region screen.
    choiceActive = true;
    ServerSelectScr::loadServerList();
    // The continuation may have changed screens during the load; going on would then open the
    // region screen over its result.
    if (GameCanvas::currentScreen.get() != this) return;
    if (!ServerSelectScr::serverNames.empty()) {
        showRegionScreen();
    } else {
        busy = false;
        showMessage(kNoServerList);
    }
}

IntRect InterfaceChoiceScr::panelRect() { return NewStartTheme::centeredPanel(198, 294); }

IntRect InterfaceChoiceScr::optionRect(int32_t option) {
    const IntRect p = panelRect();
    // In a panel 198 wide the button is min(146, 102) = 102 wide and starts at p.x + 50; the two
    // options sit at p.y + 68 and p.y + 122.
    const int32_t bw = std::min(p.w - 52, 102);
    return IntRect(p.x + (p.w - bw) / 2 + 2, p.y + 68 + 54 * option, bw, 22);
}

void InterfaceChoiceScr::paint(DrawContext& g) {
    NewStartTheme::paintBackground(g);
    const IntRect p = panelRect();
    NewStartTheme::paintPanel(g, p);
    NewStartTheme::paintLogo(g, p);
    const int32_t cx = p.x + p.w / 2;
    NewStartTheme::drawText(g, "CHỌN GIAO DIỆN", cx, p.y + 12, 14, 0x5A321B, 2);
    NewStartTheme::drawText(g, "Bắt đầu hành trình của bạn", cx, p.y + 33, 8, 0x8A6342, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const IntRect b = optionRect(i);
        NewStartTheme::paintButton(g, b, kCaptions[i], false, i == focusedOption);
        NewStartTheme::drawText(g, kNotes[i], cx, b.y + 24, 8, 0x8A6342, 2);
    }
    NewStartTheme::paintFooter(g);
}

void InterfaceChoiceScr::resetState() {
    choiceActive = false;
    autoContinue = false;
    awaitingChoice = false;
}
