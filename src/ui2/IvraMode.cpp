/*
 * Switches the running game between the classic and the new interface and clears away what the new
 * one has put up. The choice is stored under "NewInterface" and mirrored in
 * GameCanvas::isNewInterface, which the rest reads. Switching off closes the overlays and leaves a
 * new-interface panel for the game screen, while resetAll also resets the panels themselves. Both
 * rely on isIvraPanel to recognise the current screen.
 */
#include "ui2/IvraMode.h"

#include <typeinfo>

#include "auto/AutoAttack.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/UIZone.h"
#include "media/OsselUi.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraUpgrade.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/NewsTicker.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/RewardReveal.h"
#include "ui2/SeedTimer.h"
#include "ui2/SettingsPanel.h"

void IvraMode::loadSettings() {
    // Only 1 turns the new interface on, whereas quick items stay on for any stored value but 0.
    GameCanvas::isNewInterface = Rms::loadInt("NewInterface") == 1;
    quickItems = Rms::loadInt("IvraQuickItems") != 0;
}

// Tells a stored "off" from no choice yet, which loadSettings both reads as off.
bool IvraMode::isInterfaceChosen() {
    const int32_t stored = Rms::loadInt("NewInterface");
    return stored == 0 || stored == 1;
}

bool IvraMode::isNewInterface() { return GameCanvas::isNewInterface; }

void IvraMode::setNewInterface(bool on) {
    // Read before saveInt overwrites it, because the joystick default below depends on whether a
    // choice existed.
    const int32_t previous = Rms::loadInt("NewInterface");
    const bool was = GameCanvas::isNewInterface;
    GameCanvas::isNewInterface = on;
    Rms::saveInt("NewInterface", on ? 1 : 0);
    // Only a first choice of the new interface turns the joystick on, and only with "analog" at
    // -1. A previous value of 0 or 1, or a stored joystick setting, leaves it alone.
    if (on && previous != 0 && previous != 1 && Rms::loadInt("analog") == -1) {
        GameScr::joystickOn = true;
        Rms::saveInt("analog", 1);
    }
    // Comes after the save, so confirming the interface already in use still records the choice
    // without disturbing input or screens.
    if (was == on) return;
    GameCanvas::closeKeyboard();
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
    if (!on) {
        closeOverlays();
        if (isIvraPanel(GameCanvas::currentScreen)) {
            // Leaving a panel this way sends no refresh request.
            GameScr::isLoadingMap = true;
            GameScr::getInstance().show();
        }
    }
    // Runs last so that it tests the screen current after a possible return to the game.
    if (isGameOrIvraScreen(GameCanvas::currentScreen)) GameScr::layoutSkillBar();
}

void IvraMode::toggleInterface() { setNewInterface(!GameCanvas::isNewInterface); }

void IvraMode::setQuickItems(bool on) {
    quickItems = on;
    Rms::saveInt("IvraQuickItems", on ? 1 : 0);
}

// The part common to closeOverlays and resetAll, which treat the news ticker differently: the
// first clears it, the second resets its session.
void IvraMode::closeGameOverlays() {
    AutoAttack::resetAttack();
    IvraHud::closeMenu();
    SeedTimer::clearTimes();
    HudSideBoxes::resetQuestBox();
}

void IvraMode::closeOverlays() {
    closeGameOverlays();
    NewsTicker::clearIfExists();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
    if (OsselUi::hasInstance()) OsselUi::getInstance().hide();
}

// Asking hasInstance first means getInstance is reached only for panels that already exist.
void IvraMode::closeAllPanels() {
    IvraClanRequests::resetClanRequests();
    if (LuckyWheelPanel::hasInstance()) LuckyWheelPanel::getInstance().hide();
    if (PhucLoiPanel::hasInstance()) PhucLoiPanel::getInstance().reset();
    if (AuctionPanel::hasInstance()) AuctionPanel::getInstance().resetPanel();
    if (RankBoard::hasInstance()) RankBoard::getInstance().reset();
    if (MailPanel::hasInstance()) MailPanel::getInstance().reset();
    if (IvraChest::hasInstance()) IvraChest::getInstance().resetChestPanel();
    if (InfoBodyPanel::hasInstance()) InfoBodyPanel::getInstance().reset();
    if (IvraUpgrade::hasInstance()) IvraUpgrade::getInstance().resetUpgradePanel();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
    if (OsselUi::hasInstance()) OsselUi::getInstance().hide();
}

void IvraMode::resetAll() {
    closeGameOverlays();
    HudSideBoxes::resetChatBox();
    NewsTicker::resetSession();
    closeAllPanels();
    // Checked after the resets, so a screen change made by one of them is seen here.
    if (isIvraPanel(GameCanvas::currentScreen)) GameScr::getInstance().show();
}

// A new panel class has to be added here, or switching the interface off would leave it on screen.
bool IvraMode::isIvraPanel(const std::shared_ptr<ScreenBase>& screen) {
    if (!screen) return false;
    const ScreenBase* s = screen.get();
    // Compares the object's real class, so a class derived from SettingsPanel, IvraChest or
    // IvraUpgrade does not match, while dynamic_cast accepts derived classes too.
    const std::type_info& exact = typeid(*s);
    return dynamic_cast<const ClanPanel*>(s) || dynamic_cast<const UIZone*>(s) || exact == typeid(SettingsPanel) ||
           dynamic_cast<const PhucLoiPanel*>(s) || dynamic_cast<const LuckyWheelPanel*>(s) ||
           dynamic_cast<const AuctionPanel*>(s) || dynamic_cast<const RankBoard*>(s) ||
           dynamic_cast<const MailPanel*>(s) || dynamic_cast<const ChatPanel*>(s) || exact == typeid(IvraChest) ||
           dynamic_cast<const InfoBodyPanel*>(s) || exact == typeid(IvraUpgrade);
}

bool IvraMode::isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen) {
    if (!screen) return false;
    return dynamic_cast<const GameScr*>(screen.get()) || isIvraPanel(screen);
}

// Changes the value in memory only; the stored setting returns with the next loadSettings.
void IvraMode::resetState() {
    quickItems = true;
}
