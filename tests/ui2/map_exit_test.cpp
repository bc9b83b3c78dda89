// Map exits: read from the map data, registered by the map's rules with their caption labels, found
// by the own character's exit tests, and taken by walking into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// Feeds exits to MapExit, either as serialized map data or through create, and checks what they
// leave in the static lists TileMap::waypoints and WorldPopup::popups. Registration decides
// whether an exit gets a label at all. The character's lookups then depend on that label being
// shown, and the label's command leads to walking, a pending command and finally outgoing
// messages. Because maps, popups and Char flags are global, the fixture resets them around each
// test and records sent command ids in order.
struct ExitData {
    int16_t minX, minY, maxX, maxY;
    bool isEntrance, isHomeOnly;
    std::string caption;
};

// Writes a count byte, then for each exit four shorts, two flags and the caption as a short length
// followed by raw bytes. The length counts bytes, so an accented caption has a length above its
// number of letters.
DataReader exitList(const std::vector<ExitData>& exits) {
    DataWriter w;
    w.writeByte(int32_t(exits.size()));
    for (const auto& e : exits) {
        w.writeShort(e.minX);
        w.writeShort(e.minY);
        w.writeShort(e.maxX);
        w.writeShort(e.maxY);
        w.writeBool(e.isEntrance);
        w.writeBool(e.isHomeOnly);
        w.writeShort(int32_t(e.caption.size()));
        for (const char c : e.caption) w.writeByte(c);
    }
    return DataReader(*w.getData());
}

class MapExitTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        clearMap(5);
        me = Char::me();
        // With a TaskRecord at an early step the exit lookups return nothing, so tests start
        // without a task and add one where they need it.
        me->task.reset();
        me->race = 0;
        Char::isChangingMap = Char::waitingForMapChange = false;
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) { sent.push_back(m.command()); });
    }
    void TearDown() override {
        // The recorder lambda captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        GameSession::getInstance().setOutgoingRecorder({});
        TileMap::resetState();
        Char::resetMe();
    }
    // A registered exit sits in waypoints and its label in popups, so both lists are emptied
    // together to keep counts per map exact.
    static void clearMap(int32_t id) {
        TileMap::mapId = id;
        TileMap::waypoints.clear();
        WorldPopup::popups.clear();
    }
    // Labels start hidden and the lookups skip an exit whose label is hidden; eleven updates are
    // enough to show them.
    static void revealLabels() {
        for (const auto& p : WorldPopup::popups)
            for (int i = 0; i < 11; ++i) p->update();
    }
    void standAt(int32_t x, int32_t y) {
        me->x = x;
        me->y = y;
    }
    std::shared_ptr<Char> me;
    std::vector<int8_t> sent;
};

TEST_F(MapExitTest, TheMapDataListBecomesRegisteredExitsWithHiddenLabels) {
    auto r = exitList({{100, 200, 160, 260, true, false, "Làng Aru"}, {500, 0, 560, 30, false, false, "Rừng"}});
    MapExit::readExits(r);
    ASSERT_EQ(TileMap::waypoints.size(), 2);
    ASSERT_EQ(WorldPopup::popups.size(), 2);
    const auto first = TileMap::waypoints.get(0);
    EXPECT_EQ(first->minX, 100);
    EXPECT_EQ(first->maxY, 260);
    EXPECT_TRUE(first->isEntrance);
    ASSERT_TRUE(first->label);
    EXPECT_EQ(first->label->lines, std::vector<std::string>{"Làng Aru"});
    EXPECT_FALSE(first->label->shown);
    // Entrance: the caption 16 above the area's centre top, taking the exit; plain: walking to it
    // (the point its box is laid out above).
    EXPECT_EQ(first->label->anchorX, 130);
    EXPECT_EQ(first->label->anchorY, 184);
    EXPECT_EQ(first->label->command->actionId, 2);
    const auto second = TileMap::waypoints.get(1);
    // A plain exit's label anchors at minX and 24 above minY: 500 and 0 - 24 = -24. The anchor is
    // not held inside the map.
    EXPECT_EQ(second->label->anchorX, 500);
    EXPECT_EQ(second->label->anchorY, -24);
    EXPECT_EQ(second->label->command->actionId, 1);

    // Short data fails the message; the exits read before it stay.
    clearMap(5);
    // The count promises two exits, but the bytes end after the first minX. The read throws before
    // any exit is complete, so none is registered.
    DataWriter w;
    w.writeByte(2);
    w.writeShort(1);
    DataReader shortList(*w.getData());
    EXPECT_THROW(MapExit::readExits(shortList), std::exception);
    EXPECT_EQ(TileMap::waypoints.size(), 0);
}

TEST_F(MapExitTest, CaptionPlacesFollowTheMap) {
    struct Case {
        int32_t map;
        ExitData exit;
        bool registered;
        // Expected label anchor and command id; these are unused when registered is false.
        int32_t x, y, action;
    };
    // The usual entrance anchor is the middle of the x range and minY - 16: for 30..60 and 100
    // that is 45 and 84. The other rows pin map-specific results: map 40 moves x to 30, map 46
    // puts y at 176 with action 1, and map 22 leaves out the exit starting at x 10 but keeps the
    // one starting at 30.
    const Case cases[] = {
        {22, {10, 100, 40, 200, true, false, "a"}, false, 0, 0, 0},
        {22, {30, 100, 60, 200, true, false, "a"}, true, 45, 84, 2},
        {40, {30, 100, 60, 200, true, false, "a"}, true, 30, 84, 2},
        {5, {30, 0, 60, 200, false, true, "a"}, true, 45, 32, 2},
        {45, {30, 151, 60, 200, true, false, "a"}, false, 0, 0, 0},
        {47, {30, 151, 60, 200, true, false, "a"}, true, 45, 152, 1},
        {46, {200, 100, 260, 200, true, false, "a"}, true, 230, 176, 1},
        {5, {-7, 100, 0, 200, false, false, "a"}, true, -7, 76, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        clearMap(c.map);
        // create returns an exit even when the map leaves it out; such an exit has no label and is
        // absent from waypoints.
        const auto e = MapExit::create(c.exit.minX, c.exit.minY, c.exit.maxX, c.exit.maxY, c.exit.isEntrance,
                                       c.exit.isHomeOnly, c.exit.caption);
        EXPECT_EQ(TileMap::waypoints.size(), c.registered ? 1 : 0);
        EXPECT_EQ(e->label != nullptr, c.registered);
        // The label is null here, so the anchor checks below would dereference a null pointer.
        if (!c.registered) continue;
        EXPECT_EQ(e->label->anchorX, c.x);
        EXPECT_EQ(e->label->anchorY, c.y);
        EXPECT_EQ(e->label->command->actionId, c.action);
    }
}

TEST_F(MapExitTest, AHomeOnlyExitIsRegisteredOnlyForTheHomeRace) {
    for (int32_t race = 0; race < 3; ++race) {
        clearMap(7);
        // The race has to be set before create, because registration is decided there; map 7
        // accepts race 1 only.
        me->race = race;
        MapExit::create(0, 0, 30, 30, true, true, "Nhà");
        EXPECT_EQ(TileMap::waypoints.size(), race == 1 ? 1 : 0) << race;
    }
}

TEST_F(MapExitTest, TheExitTestsFindTheFirstExitHoldingTheCharacterByItsFlags) {
    clearMap(22);
    MapExit::create(10, 100, 40, 200, true, false, "hidden by the map");
    // gate is an entrance without the home-only flag, which findWaypointPlain returns; home
    // carries both flags and is returned by findWaypointEnterable.
    const auto gate = MapExit::create(100, 100, 140, 200, true, false, "gate");
    const auto home = MapExit::create(200, 100, 240, 200, true, true, "home");
    standAt(20, 150);
    EXPECT_FALSE(me->findWaypointPlain());  // an exit the map left out cannot be found
    standAt(100, 100);  // the corner counts
    EXPECT_FALSE(me->findWaypointPlain());  // its label is still hidden
    revealLabels();
    EXPECT_EQ(me->findWaypointPlain(), gate);
    EXPECT_FALSE(me->findWaypointEnterable());
    // The opposite corner, maxX and maxY, also counts as inside.
    standAt(240, 200);
    EXPECT_EQ(me->findWaypointEnterable(), home);
    EXPECT_FALSE(me->findWaypointPlain());
    // The first task's steps 0 to 5 find no exit.
    me->task = std::make_shared<TaskRecord>();
    // Step 5 is the last blocked step and 6 the first that finds the exit again.
    me->task->stepIndex = 5;
    EXPECT_FALSE(me->findWaypointEnterable());
    me->task->stepIndex = 6;
    EXPECT_EQ(me->findWaypointEnterable(), home);
}

TEST_F(MapExitTest, TappingAFarExitWalksThereAndTakesItOnArrival) {
    const auto gate = MapExit::create(400, 100, 440, 200, true, false, "Cổng");
    revealLabels();
    standAt(100, 200);
    gate->label->command->perform();
    ASSERT_TRUE(me->moveTarget);
    // Action 2 aims at the middle of the x range, (400 + 440) / 2 = 420, and at the bottom edge,
    // maxY = 200.
    EXPECT_EQ(me->moveTarget->x, 420);
    EXPECT_EQ(me->moveTarget->y, 200);
    EXPECT_EQ(me->facing, 1);
    ASSERT_TRUE(me->pendingCommand);
    EXPECT_TRUE(sent.empty());

    // An empty map of open air: the character flies there tick by tick.
    TileMap::setGrid(40, 20, std::vector<int32_t>(800, 0));
    TileMap::pixelWidth = 40 * 24;
    TileMap::pixelHeight = 20 * 24;
    // The bound of 200 ticks turns a character that never arrives into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 200 && me->moveTarget; ++i) me->update();
    EXPECT_FALSE(me->moveTarget);
    EXPECT_FALSE(me->pendingCommand);
    // The position is reported first, then the map change is asked once.
    ASSERT_EQ(std::count(sent.begin(), sent.end(), Cmd::CHANGE_MAP), 1);
    const auto change = std::find(sent.begin(), sent.end(), Cmd::CHANGE_MAP);
    // This has to stop the test if nothing precedes the request, since the next line reads the
    // element before it.
    ASSERT_NE(change, sent.begin());
    EXPECT_EQ(*(change - 1), Cmd::MOVE);
    EXPECT_TRUE(Char::isChangingMap);
    EXPECT_TRUE(Char::waitingForMapChange);
    EXPECT_TRUE(NoticeBox::showing);
}

TEST_F(MapExitTest, StandingInAnExitOfBothKindsSendsTheMapChangeRequest) {
    const auto home = MapExit::create(100, 100, 140, 200, true, true, "Nhà");
    revealLabels();
    standAt(120, 200);
    // The character already stands inside, so the request goes out at once and no move target is
    // set. An exit with both flags sends LEAVE_HOME and leaves waitingForMapChange false, unlike
    // the gate above.
    home->onAction(2, {});
    // The position first, then the request that takes the exit.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Cmd::MOVE);
    EXPECT_EQ(sent[1], Cmd::LEAVE_HOME);
    EXPECT_TRUE(Char::isChangingMap);
    EXPECT_FALSE(Char::waitingForMapChange);
    EXPECT_FALSE(me->moveTarget);
}

TEST_F(MapExitTest, WalkingToAnExitAimsAtItsMiddleOrItsFloor) {
    const auto tall = MapExit::create(300, 100, 340, 200, false, false, "tall");
    // The tall area is aimed at its vertical middle, (100 + 200) / 2 = 150, the flat one at its
    // bottom, 110. Its x is (300 + 341) / 2, rounded down to 320.
    const auto flat = MapExit::create(300, 100, 341, 110, false, false, "flat");
    standAt(500, 0);
    tall->onAction(1, {});
    EXPECT_EQ(me->moveTarget->x, 320);
    EXPECT_EQ(me->moveTarget->y, 150);
    EXPECT_EQ(me->facing, -1);
    // Action 1 only walks; nothing is left to run on arrival.
    EXPECT_FALSE(me->pendingCommand);
    flat->onAction(1, {});
    EXPECT_EQ(me->moveTarget->x, 320);
    EXPECT_EQ(me->moveTarget->y, 110);
    tall->onAction(7, {});  // other ids do nothing
    EXPECT_EQ(me->moveTarget->y, 110);
}

TEST_F(MapExitTest, APendingExitCommandOutlivingItsMapDoesNothing) {
    auto gate = MapExit::create(400, 100, 440, 200, true, false, "Cổng");
    standAt(100, 200);
    gate->onAction(2, {});
    ASSERT_TRUE(me->pendingCommand);
    // The lists and then the local pointer let go of the exit while the character still holds the
    // pending command. Running it afterwards must send nothing and leave the flags alone.
    clearMap(6);
    gate.reset();
    me->runArrivalCommand();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Char::isChangingMap);
}

}  // namespace
