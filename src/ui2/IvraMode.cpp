#include "ui2/IvraMode.h"

#include "auto/AutoAttack.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "media/OsselUi.h"
#include "ui2/NewsTicker.h"
#include "ui2/RewardReveal.h"

void IvraMode::loadSettings() {
    GameCanvas::isNewInterface = Rms::loadInt("NewInterface") == 1;
    quickItems = Rms::loadInt("IvraQuickItems") != 0;
}

bool IvraMode::isInterfaceChosen() {
    const int32_t stored = Rms::loadInt("NewInterface");
    return stored == 0 || stored == 1;
}

void IvraMode::setNewInterface(bool on) {
    const int32_t previous = Rms::loadInt("NewInterface");
    const bool was = GameCanvas::isNewInterface;
    GameCanvas::isNewInterface = on;
    Rms::saveInt("NewInterface", on ? 1 : 0);
    if (on && previous != 0 && previous != 1 && Rms::loadInt("analog") == -1) {
        GameScr::joystickOn = true;
        Rms::saveInt("analog", 1);
    }
    if (was == on) return;
    GameCanvas::closeKeyboard();
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
    if (!on) {
        closeOverlays();
        if (isIvraPanel(GameCanvas::currentScreen)) {
            GameScr::isLoadingMap = true;
            GameScr::getInstance().show();
        }
    }
    if (isGameOrIvraScreen(GameCanvas::currentScreen)) GameScr::layoutSkillBar();
}

void IvraMode::toggleInterface() { setNewInterface(!GameCanvas::isNewInterface); }

void IvraMode::setQuickItems(bool on) {
    quickItems = on;
    Rms::saveInt("IvraQuickItems", on ? 1 : 0);
}

void IvraMode::closeOverlays() {
    AutoAttack::resetAttack();
    HudSideBoxes::resetQuestBox();
    NewsTicker::clearIfExists();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
    if (OsselUi::hasInstance()) OsselUi::getInstance().hide();
}

bool IvraMode::isIvraPanel(const std::shared_ptr<ScreenBase>& /*screen*/) { return false; }

bool IvraMode::isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen) {
    return screen && ((GameScr::instance && screen == GameScr::instance) || isIvraPanel(screen));
}

void IvraMode::resetState() {
    quickItems = true;
}
