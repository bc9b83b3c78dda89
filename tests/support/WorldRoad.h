#pragma once
// The road into the world against the test server process, for the end-to-end tests of the areas
// that play in it: from the launch scene register a new account, log in, make its first character
// on the creation screen, choose it and wait until the game screen shows the map the world sends.
//
//   TestServerProcess server;
//   starttest::ClientRun run;
//   worldroad::WorldRoad road(server);
//   ASSERT_TRUE(road.enterWorld(run, "lukhach01", "matkhau01"));
#include <gtest/gtest.h>

#include <string>

#include "base/Rms.h"
#include "core/CharSelectPanel.h"
#include "dispatch/Controller.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/Registration.h"
#include "start/RegistrationDoneDialog.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"
#include "support/TestServerProcess.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Mob.h"
#include "world/ParticleSystem.h"
#include "world/PopupBase.h"
#include "world/WorldPopup.h"
#include "world/TileMap.h"

namespace worldroad {

// The world's class-level state an end-to-end test leaves behind, on top of the process reset.
inline void resetWorld() {
    CharSelectPanel::characters.clear();
    TileMap::resetState();
    GameCanvas::resetBackgroundState();
    ParticleSystem::resetState();
    Effect::resetState();
    EffectList::resetState();
    PopupBase::resetState();
    WorldPopup::popups.clear();
    GameScr::clearMapObjects();
    GameScr::players.clear();
    GameScr::resetCharacterState();
    GameScr::clearInstance();
    GameScr::dartTemplates.clear();
    Mob::resetState();
    Controller::frameTables.clear();
    Char::resetState();
}

// The weather off, for pixel checks of what lies under it: the background types may start rain at
// random, and the water's sparkles bring a fog band.
inline void clearWeather() { BgEffect::resetState(); }

// A test that plays in the world against the test server process: the process and the world reset
// before and after, the sessions closed and the client information source dropped after.
class WorldEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        starttest::resetStartState();
        resetWorld();
    }
    void TearDown() override {
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
        RequestSender::clientInfoSource = {};
        starttest::resetStartState();
        resetWorld();
    }
};

class WorldRoad {
public:
    // Points the client's token and server list at the server for the road's lifetime.
    explicit WorldRoad(const testsupport::TestServerProcess& server)
        : pointed_(server) {}

    // The classic interface (chosen at an earlier start) and the graphics choice, then the start
    // menu, the registration through the login screen, the login with the data sets, the
    // first character and the map. Call it on a fresh ClientRun, before the launch scene loads.
    ::testing::AssertionResult enterWorld(starttest::ClientRun& run, const std::string& account,
                                          const std::string& password, bool lowGraphics = false,
                                          const std::string& characterName = "Lữ Khách Gió") {
        Rms::saveInt("NewInterface", 0);
        run.h.load("Start");
        if (!run.runUntil([] { return starttest::ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
            return ::testing::AssertionFailure() << "no connected start menu; dialog: " << starttest::dialogText();
        run.frames(3);
        // The graphics choice as the settings store it (the first start clears the store).
        Rms::saveInt("lowGraphic", lowGraphics ? 1 : 0);
        GameCanvas::lowGraphics = lowGraphics;
        TabPanel::graphicsLevel = lowGraphics ? 1 : 0;

        const auto change = starttest::ClientRun::menuEntry(7);
        if (!change) return ::testing::AssertionFailure() << "no account entry in the start menu";
        run.tap(*change);
        if (!starttest::ClientRun::loginScreenIsCurrent())
            return ::testing::AssertionFailure() << "no login screen; dialog: " << starttest::dialogText();
        auto login = GameCanvas::loginScr;
        login->onAction(2004, {});
        login->accountField.setText(account);
        login->passwordField.setText(password);
        login->onAction(2002, {});
        login->onAction(4000, {});
        if (!run.runUntil([] { return Registration::isDoneDialogOpen(); }))
            return ::testing::AssertionFailure() << "not registered; dialog: " << starttest::dialogText();
        Registration::doneDialog->onAction(4001, {});
        // A new account has no character yet: the creation screen makes the first one.
        if (auto made = starttest::createCharacter(run, characterName); !made) return made;
        run.frames(3);

        auto panel = GameCanvas::charSelectPanel;
        panel->selectedIndex = 0;
        panel->onAction(1, {});
        const auto inWorld = [] {
            return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !Char::mapLoading &&
                   !TileMap::tiles.empty();
        };
        if (!run.runUntil(inWorld))
            return ::testing::AssertionFailure() << "the world did not show its map; dialog: " << starttest::dialogText();
        run.frames(2);
        return ::testing::AssertionSuccess();
    }

private:
    starttest::PointedAt pointed_;
};

}  // namespace worldroad
