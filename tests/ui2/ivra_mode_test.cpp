// The interface mode: the stored choice and quick item bar, the run-time switch with what it
// clears and closes, the panel set, and the full reset after a lost connection.
#include <gtest/gtest.h>

#include <memory>

#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/UIZone.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraMode.h"
#include "ui2/IvraUpgrade.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/NewsTicker.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SeedTimer.h"
#include "ui2/SettingsPanel.h"

namespace {

// These panels and overlays keep their state in statics, so the fixture clears them both before
// and after each test. A panel added to the interface mode needs its reset here too, or its
// instance reaches the next test.
void resetPanels() {
    MailPanel::resetState();
    LuckyWheelPanel::resetState();
    PhucLoiPanel::resetState();
    RankBoard::resetState();
    AuctionPanel::resetState();
    IvraChest::resetState();
    IvraUpgrade::resetState();
    InfoBodyPanel::resetState();
    SettingsPanel::resetState();
    ClanPanel::resetState();
    ChatPanel::resetState();
    UIZone::resetState();
    NewsTicker::resetState();
    IvraHud::resetState();
    SeedTimer::resetState();
    IvraMode::resetState();
}

class IvraModeTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        GameCanvas::endDialog();
        resetPanels();
        // Starting in the classic interface makes the first setNewInterface(true) in a test a real
        // switch; one to the value in force clears nothing.
        GameCanvas::isNewInterface = false;
        // Off at the start, so that finding the stick on later shows the switch did it.
        GameScr::joystickOn = false;
        GameScr::isLoadingMap = false;
    }
    void TearDown() override {
        resetPanels();
        GameCanvas::isNewInterface = false;
        // Keys and pointer are static as well, and dirty() leaves them set.
        GameCanvas::clearKeysPressed();
        GameCanvas::clearKeysHeld();
        GameCanvas::clearPointer();
        GameCanvas::endDialog();
    }
    // Overlay state that leaving the new interface and the full reset clear.
    static void openOverlays() {
        IvraHud::menuOpen = true;
        SeedTimer::shown = SeedTimer::valid = true;
        // Any value but 0 will do, since 0 is what the clearing must leave behind.
        SeedTimer::endTime = 99;
    }
    // Input state too, which only a real switch clears.
    static void dirty() {
        // Call this after the switch to the new interface; a real switch afterwards would wipe it.
        // Key 5 is only a sample.
        openOverlays();
        GameCanvas::keysPressed[5] = true;
        GameCanvas::keysHeld[5] = true;
        GameCanvas::pointerDown = GameCanvas::releasePending = true;
    }
};

// These children add nothing and differ only in their type, which separates a check that accepts
// derived classes from one that wants the exact class.
class MailPanelChild : public MailPanel {};
class SettingsPanelChild : public SettingsPanel {};
class IvraChestChild : public IvraChest {};
class IvraUpgradeChild : public IvraUpgrade {};
class GameScrChild : public GameScr {};
class PlainScreen : public ScreenBase {};

TEST_F(IvraModeTest, TheChoiceIsStoredAndTheFirstNewInterfaceTurnsTheStickOnOnce) {
    EXPECT_FALSE(IvraMode::isInterfaceChosen());
    IvraMode::setNewInterface(false);
    // A stored 0 counts as a choice; only a missing entry means that none was made.
    EXPECT_TRUE(IvraMode::isInterfaceChosen());
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    // loadInt gives -1 for an entry that does not exist, so this shows that nothing was written.
    EXPECT_EQ(Rms::loadInt("analog"), -1) << "the classic choice leaves the stick alone";

    // Forgets the classic choice made above, so the next call is a first choice again.
    Rms::deleteFile("NewInterface");
    IvraMode::setNewInterface(true);
    EXPECT_TRUE(IvraMode::isNewInterface());
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    EXPECT_TRUE(GameScr::joystickOn);
    EXPECT_EQ(Rms::loadInt("analog"), 1);
    // The player turns the stick off; switching away and back does not write it again.
    GameScr::joystickOn = false;
    // The flag and the stored value are both set to off, so a second automatic turn-on would show
    // in either.
    Rms::saveInt("analog", 0);
    IvraMode::setNewInterface(false);
    IvraMode::setNewInterface(true);
    EXPECT_FALSE(GameScr::joystickOn);
    EXPECT_EQ(Rms::loadInt("analog"), 0);
    IvraMode::toggleInterface();
    EXPECT_FALSE(GameCanvas::isNewInterface);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);

    // Loading: new exactly when 1; the quick item bar on unless 0.
    struct Case {
        int32_t stored, quick;
        bool isNew, quickOn;
    };
    // The two settings treat odd values differently: a stored 2 is not the new interface, while 5
    // or a missing entry still turns the quick item bar on.
    const Case cases[] = {{1, -1, true, true}, {0, 0, false, false}, {-1, 1, false, true}, {2, 5, false, true}};
    for (const Case& c : cases) {
        // A negative number in the table stands for a missing entry, so the file is deleted
        // instead of -1 being saved.
        if (c.stored < 0) Rms::deleteFile("NewInterface");
        else Rms::saveInt("NewInterface", c.stored);
        if (c.quick < 0) Rms::deleteFile("IvraQuickItems");
        else Rms::saveInt("IvraQuickItems", c.quick);
        IvraMode::loadSettings();
        EXPECT_EQ(GameCanvas::isNewInterface, c.isNew) << c.stored;
        EXPECT_EQ(IvraMode::quickItems, c.quickOn) << c.quick;
    }
    IvraMode::setQuickItems(false);
    EXPECT_EQ(Rms::loadInt("IvraQuickItems"), 0);
    EXPECT_FALSE(IvraMode::quickItems);
}

TEST_F(IvraModeTest, TheValueAlreadyInForceIsStoredAgainButClearsAndClosesNothing) {
    IvraMode::setNewInterface(true);
    // Set after the switch, so whatever is still there below survived the second call with the
    // same value.
    dirty();
    // With the entry gone, the 1 read back can only come from the repeated call, which therefore
    // stores before or without comparing.
    Rms::deleteFile("NewInterface");
    IvraMode::setNewInterface(true);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    EXPECT_TRUE(GameCanvas::keysPressed[5]);
    EXPECT_TRUE(GameCanvas::keysHeld[5]);
    EXPECT_TRUE(GameCanvas::pointerDown);
    EXPECT_TRUE(IvraHud::menuOpen);
    EXPECT_TRUE(SeedTimer::shown);

    // Now the value does change, so input and overlays are cleared together. Keys still held would
    // otherwise act in the other interface.
    IvraMode::setNewInterface(false);
    EXPECT_FALSE(GameCanvas::keysPressed[5]);
    EXPECT_FALSE(GameCanvas::keysHeld[5]);
    EXPECT_FALSE(GameCanvas::pointerDown);
    EXPECT_FALSE(GameCanvas::releasePending);
    EXPECT_FALSE(IvraHud::menuOpen) << "the launcher menu closes";
    EXPECT_FALSE(SeedTimer::shown);
    EXPECT_FALSE(SeedTimer::valid);
    EXPECT_EQ(SeedTimer::endTime, 0);
}

TEST_F(IvraModeTest, LeavingTheNewInterfaceFromTheMailPanelShowsTheGameScreenAndKeepsTheMail) {
    IvraMode::setNewInterface(true);
    MailPanel::getInstance().show();
    ASSERT_EQ(GameCanvas::currentScreen, MailPanel::instance);
    IvraMode::setNewInterface(false);
    // Leaving changes the current screen but does not destroy the panel: its instance, and the
    // data in it, remain.
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_TRUE(MailPanel::hasInstance()) << "the mail panel's data stays until the full reset";
    // A screen that is not a panel stays where it is.
    IvraMode::setNewInterface(true);
    // The switch replaces the current screen only if it belongs to the panel set, and this one
    // does not.
    auto plain = std::make_shared<PlainScreen>();
    plain->show();
    IvraMode::setNewInterface(false);
    EXPECT_EQ(GameCanvas::currentScreen, plain);
}

TEST_F(IvraModeTest, ThePanelSetCountsDerivedClassesExceptForTheSettingsChestAndUpgrade) {
    struct Case {
        std::shared_ptr<ScreenBase> screen;
        bool panel, gameOrPanel;
        const char* what;
    };
    // The screens are made directly, not through getInstance, so the answer must come from the
    // type and not from comparing with the single instance. A derived mail panel counts, while
    // derived settings, chest and upgrade screens do not. The game screen and its child pass only
    // the wider check, and null is false in both.
    const Case cases[] = {
        {std::make_shared<ClanPanel>(), true, true, "clan"},
        {std::make_shared<UIZone>(), true, true, "zone window"},
        {std::make_shared<SettingsPanel>(), true, true, "settings"},
        {std::make_shared<PhucLoiPanel>(), true, true, "welfare"},
        {std::make_shared<LuckyWheelPanel>(), true, true, "lucky wheel"},
        {std::make_shared<AuctionPanel>(), true, true, "auction"},
        {std::make_shared<RankBoard>(), true, true, "rank board"},
        {std::make_shared<MailPanel>(), true, true, "mail"},
        {std::make_shared<ChatPanel>(), true, true, "chat"},
        {std::make_shared<IvraChest>(), true, true, "chest"},
        {std::make_shared<InfoBodyPanel>(), true, true, "information"},
        {std::make_shared<IvraUpgrade>(), true, true, "upgrade"},
        {std::make_shared<MailPanelChild>(), true, true, "derived mail"},
        {std::make_shared<SettingsPanelChild>(), false, false, "derived settings"},
        {std::make_shared<IvraChestChild>(), false, false, "derived chest"},
        {std::make_shared<IvraUpgradeChild>(), false, false, "derived upgrade"},
        {std::make_shared<GameScr>(), false, true, "game screen"},
        {std::make_shared<GameScrChild>(), false, true, "derived game screen"},
        {std::make_shared<PlainScreen>(), false, false, "another screen"},
        {nullptr, false, false, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IvraMode::isIvraPanel(c.screen), c.panel) << c.what;
        EXPECT_EQ(IvraMode::isGameOrIvraScreen(c.screen), c.gameOrPanel) << c.what;
    }
}

TEST_F(IvraModeTest, TheFullResetMakesNoPanelAndReturnsFromOneToTheGameScreen) {
    GameCanvas::isNewInterface = true;
    openOverlays();
    // Run before any of these panels is requested, so an instance found afterwards was made by the
    // reset.
    IvraMode::resetAll();
    EXPECT_FALSE(IvraHud::menuOpen);
    EXPECT_FALSE(SeedTimer::shown);
    // hasInstance only asks, whereas getInstance would create the panel and spoil the check.
    const bool made = MailPanel::hasInstance() || LuckyWheelPanel::hasInstance() || PhucLoiPanel::hasInstance() ||
                      RankBoard::hasInstance() || AuctionPanel::hasInstance() || IvraChest::hasInstance() ||
                      IvraUpgrade::hasInstance() || InfoBodyPanel::hasInstance();
    EXPECT_FALSE(made) << "a panel that does not exist is not made to be reset";

    RankBoard::getInstance().show();
    IvraMode::resetAll();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    // The full reset empties the panel but keeps the object, so references to it stay valid.
    EXPECT_TRUE(RankBoard::hasInstance());

    // A lost main connection, served by the canvas on the main thread, resets it too.
    IvraChest::getInstance().show();
    openOverlays();
    // Marks the loss as one of the main connection. Both flags must be set before the tick, which
    // is where the canvas picks them up.
    Controller::eventFromMain = true;
    Controller::connectionLostEvent = true;
    h.tick();
    EXPECT_FALSE(IvraHud::menuOpen);
    EXPECT_FALSE(SeedTimer::shown);
    // Only states that the chest is no longer the current screen, not which screen follows a lost
    // connection.
    EXPECT_NE(GameCanvas::currentScreen, IvraChest::instance);
}

}  // namespace
