// The automation against the test server's travel world: travel chosen in the destination list
// through exits, a death on the way and the home it revives in, an NPC's menu and the capsules;
// automatic play fighting and picking up; the new interface's automatic attack from its button.
#include <gtest/gtest.h>

#include <string>

#include "auto/AutoFixture.h"
#include "auto/AutomationEndToEnd.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TravelPart.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

using testserver::TravelPart;

// Runs a whole client against a test server process and checks the automation from three sides:
// the server's log, the client's static state and the counts of messages sent. A test starts the
// server with the travel world, builds the client run and the road on it, and enters with an
// account of its own before it touches the automation's switches. From there it runs frames until
// an expected state or log line appears, since the replies come from another process.
class TravelEndToEnd : public autotest::AutomationEndToEnd {
protected:
    // The destination menu as the automation's menu opens it, its group chosen, then the map's
    // entry of the panel's list as the panel hands a chosen row over.
    static void chooseDestination(starttest::ClientRun& run, const std::string& group, int32_t map,
                                  const std::string& shot = {}) {
        // Stays a void function because the ASSERT macros leave it with a plain return. Such a
        // return ends only this helper, and the calling test goes on to its own expectations.
        XmapController::openDestinationMenu();
        run.frames(2);
        const Menu& menu = *GameCanvas::menu;
        for (int32_t i = 0; i < menu.commands.size(); ++i)
            if (menu.commands.get(i)->caption == group) GameCanvas::menu->selected = i;
        GameCanvas::menu->performSelected();
        GameCanvas::menu->closeNow();
        run.frames(10);
        ASSERT_TRUE(GameCanvas::panel->isShown) << "the destination list";
        ASSERT_EQ(GameCanvas::panel->panelType, TabPanel::TRAVEL);
        if (!shot.empty()) EXPECT_FALSE(run.h.savePng(shot).empty());
        const auto& captions = GameCanvas::panel->travelNames;
        int32_t row = -1;
        // Each caption is turned back into its map id, so the rows may stand in any order. A row
        // left at -1 stops at the check below, before it is used as an unsigned index.
        for (size_t i = 0; i < captions.size(); ++i)
            if (XmapChat::mapIdOfCaption(captions[i]) == map) row = int32_t(i);
        ASSERT_GE(row, 0) << "no entry of map " << map;
        EXPECT_EQ(captions[size_t(row)], XmapData::mapName(map) + " [" + std::to_string(map) + "]");
        XmapChat::onDestinationChosen(row);
        ASSERT_TRUE(XmapChat::running);
    }
    // Streamed behind the assertions, so it is evaluated only when one fails and shows the client
    // at that moment. A missing path prints as 0, the same as an empty one.
    static std::string state() {
        const auto& me = *Char::me();
        return "map " + std::to_string(TileMap::mapId) + " path " + std::to_string(XmapController::path ? XmapController::path->size() : 0) +
               " index " + std::to_string(XmapController::pathIndex) + " table " + std::to_string(XmapData::getInstance().needsTable) +
               " capsule " + std::to_string(XmapData::getInstance().capsulePending) + " changing " + std::to_string(Char::isChangingMap) +
               " waiting " + std::to_string(Char::waitingForMapChange) + " hold " + std::to_string(Controller::holdMessages.load()) +
               " hp " + std::to_string(me.hp) + " state " + std::to_string(me.state) + " x " + std::to_string(me.x) + " y " +
               std::to_string(me.y) + " moveLocked " + std::to_string(Char::moveLocked);
    }
    // The suffix completes the account name, so "54a" enters as lukhach54a. Success means more
    // than standing in the world: no notice box may be showing and the automation must report
    // itself ready.
    static bool enter(starttest::ClientRun& run, worldroad::WorldRoad& road, const std::string& n) {
        if (!road.enterWorld(run, "lukhach" + n, "matkhau" + n)) return false;
        return run.runUntil([] { return !NoticeBox::showing && ModSettings::getInstance().modsReady; });
    }
};

TEST_F(TravelEndToEnd, TravelByExitsSurvivesADeathOnTheWay) {
    testsupport::TestServerProcess server({"--world", TravelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "54a"));
    AutoPlay::autoPickup = false;
    ASSERT_EQ(TileMap::mapId, testserver::MapPart::kMapId);
    chooseDestination(run, "Trái Đất", 3, "travel-destinations");
    // The three lines are the stages on the way to map 3: an exit from map 5 to 4, the death, the
    // return home. Each wait has its own 30 seconds by default.
    EXPECT_TRUE(logged(run, server, "TRAVEL_EXIT 5 -> 4")) << state();
    EXPECT_TRUE(logged(run, server, "CHAR_DIE on the way")) << state();
    EXPECT_TRUE(logged(run, server, "< TRAVEL_HOME")) << state();
    ASSERT_TRUE(run.runUntil([] { return !XmapChat::running; }, 60000)) << state();
    EXPECT_EQ(TileMap::mapId, 3);
    EXPECT_GT(Char::me()->hp, 0);
    EXPECT_FALSE(XmapController::path);
    run.frames(20);
    EXPECT_FALSE(run.h.savePng("travel-arrival").empty());
}

TEST_F(TravelEndToEnd, TravelTakesACapsuleAndTheStationNpcsMenu) {
    testsupport::TestServerProcess server({"--world", TravelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "54b"));
    AutoPlay::autoPickup = false;
    chooseDestination(run, "Trái Đất", 24);
    // The capsule's list gives the station at once: its entry is taken without the panel.
    EXPECT_TRUE(logged(run, server, "< TRAVEL_CAPSULE 11")) << state();
    EXPECT_TRUE(logged(run, server, "< TRAVEL_TRANSFER 1")) << state();
    ASSERT_TRUE(run.runUntil([] { return !XmapChat::running; }, 60000)) << state();
    ASSERT_EQ(TileMap::mapId, 24);
    // An absent line proves something only after the travel has ended, which is why this comes
    // after the wait.
    EXPECT_TRUE(server.logLine("TRAVEL_EXIT").empty()) << "no exit taken";
    // The second leg starts at the controller directly, without the destination menu, from map 24
    // where the first one ended.
    XmapController::start(25);
    EXPECT_TRUE(logged(run, server, "< TRAVEL_NPC 10")) << state();
    EXPECT_TRUE(logged(run, server, "< TRAVEL_NPC_CHOICE 10 0")) << state();
    ASSERT_TRUE(run.runUntil([] { return !XmapChat::running; }, 30000)) << state();
    EXPECT_EQ(TileMap::mapId, 25);
}

TEST_F(TravelEndToEnd, AutomaticPlayFightsAndPicksUp) {
    testsupport::TestServerProcess server({"--world", TravelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "54c"));
    AutoPlay::slaughterMobs = true;
    // A limit of 3 lets the refused item be asked for four times, attempts 0 to 3, before it is
    // given up and the pass can turn to other work.
    AutoPlay::maxPickAttempts = 3;
    // Only the attack skill on the bars (the third skill approaches instead of striking).
    GameScr::keySkills = {};
    // The loop does not stop at the first match, so slot 0 ends up with the last skill of that
    // kind. An empty slot would leave nothing to strike with, hence the check after it.
    for (const auto& skill : Char::me()->skills)
        if (const auto t = skill->getTemplate(); t && t->isKind1()) GameScr::keySkills[0] = skill;
    ASSERT_TRUE(GameScr::keySkills[0]);
    GameScr::screenSkills = GameScr::keySkills;
    // Counted before the waits, so an attack sent while items are still being picked up satisfies
    // the comparison too.
    const size_t attacks = sends(54);
    // The items first: the other player's is asked for and refused until its attempts run out.
    EXPECT_TRUE(logged(run, server, "< PICK_UP refused")) << "the other player's item is asked for too";
    EXPECT_TRUE(logged(run, server, "< PICK_UP 0")) << "an item of the map, picked up";
    ASSERT_TRUE(run.runUntil([&] { return sends(54) > attacks; }, 40000))
        << "no attack; " << state() << " picking " << AutoPickup::pickingPhase << " pending " << AutoPickup::pendingItems.size()
        << " focus " << bool(Char::me()->focusMob) << " target " << (Char::me()->focusMob && AutoPickup::isTargetMob(*Char::me()->focusMob))
        << " busy " << Char::me()->actionLocked << " best " << bool(AutoPickup::bestSkill()) << " ready "
        << AutoPickup::isSkillReady(AutoPickup::bestSkill()) << " mp " << Char::me()->mp;
    EXPECT_TRUE(Char::me()->focusMob);
    run.frames(10);
    EXPECT_FALSE(run.h.savePng("travel-autoplay").empty());
}

TEST_F(TravelEndToEnd, TheNewInterfacesAutomaticAttackStartsFromItsButton) {
    testsupport::TestServerProcess server({"--world", TravelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "54d"));
    AutoPlay::autoPickup = false;
    GameCanvas::isNewInterface = true;
    GameCanvas::isTouch = true;
    GameScr::joystickOn = true;
    GameScr::loadCamera(-1, -1);
    run.frames(5);
    const float z = float(DrawContext::zoom);
    // The button's position is in game units and the harness takes screen pixels: at zoom 2 a
    // button at x 100 is pressed at (100 + 34) * 2 = 268.
    const float bx = float(GameScr::attackButtonX + 34) * z, by = float(GameScr::attackButtonY + 15) * z;
    run.h.press(bx, by);
    run.h.frame(20);
    run.h.release(bx, by);
    run.frames(3);
    ASSERT_TRUE(GameCanvas::menu->showing) << "the mode menu";
    ASSERT_EQ(GameCanvas::menu->commands.size(), 3);
    // Entry 0 is the mode against ordinary monsters, which picks its target itself, so no focus
    // has to be set beforehand.
    GameCanvas::menu->selected = 0;
    GameCanvas::menu->performSelected();
    GameCanvas::menu->closeNow();
    ASSERT_TRUE(run.runUntil([] { return AutoAttack::isActive(); }, 5000));
    const size_t attacks = sends(54);
    ASSERT_TRUE(run.runUntil([&] { return sends(54) > attacks; }, 20000)) << "no attack";
    EXPECT_TRUE(Char::me()->focusMob);
    run.frames(5);
    EXPECT_FALSE(run.h.savePng("travel-autoattack").empty());
    // The button again: everything off.
    run.h.press(bx, by);
    run.h.frame(20);
    run.h.release(bx, by);
    run.frames(3);
    EXPECT_FALSE(AutoAttack::isActive());
}

}  // namespace
