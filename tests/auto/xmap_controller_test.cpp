// The travel controller over the built-in graph: planning, arrival, steps through exits and NPC
// menus, a death on the way, the capsule's table step, and what stops it.
#include <gtest/gtest.h>

#include "auto/AutoFixture.h"
#include "core/Command.h"
#include "core/NoticeBox.h"
#include "panel/TabPanel.h"
#include "testserver/Wire.h"
#include "world/WorldPopup.h"

namespace {

// Each test sets the character's map with at, starts a travel or calls stepTo directly, then
// checks static state of the Xmap classes and the messages in recorder. A count named before,
// taken from recorder.sent, marks where the messages of interest begin.
class XmapControllerTest : public autotest::AutoTest {
protected:
    // The base set-up runs first, so it cannot overwrite the map values set here. The width of
    // 1440 is what the exit test counts its expected position from.
    void SetUp() override {
        AutoTest::SetUp();
        TileMap::pixelWidth = 1440;
        TileMap::pixelHeight = 480;
        // Gives names to the ids 0 to 164; the highest id that the tests travel to is 164.
        TileMap::mapNames.assign(165, "x");
    }
    // Changes only the id. Exits and NPCs that a step needs must be put there by the test itself.
    void at(int32_t map) { TileMap::mapId = map; }
    // Frames until the travel stops or the time runs out.
    void runFor(int64_t ms) {
        // Each step counts as 20 ms, so runFor(100) makes at most five steps. The running flag is
        // read before each one, so a finished travel ends the loop early.
        for (int64_t t = 0; t < ms && XmapChat::running; t += 20) step();
    }
};

TEST_F(XmapControllerTest, TravelToTheCurrentMapArrivesOnTheFirstPlan) {
    at(2);
    XmapController::start(2);
    step();
    // One frame is not enough to plan: the table is still wanted here, and the second frame builds
    // it, plans and arrives.
    EXPECT_TRUE(XmapData::getInstance().needsTable);
    step();
    EXPECT_FALSE(XmapChat::running);
    // Arrival drops the path and the links as well as the running flag, so the next trip starts
    // with a new table.
    EXPECT_FALSE(XmapController::path);
    EXPECT_FALSE(XmapData::getInstance().links);
    EXPECT_TRUE(noticed(XmapController::arrivalNotice));
}

TEST_F(XmapControllerTest, NoWayStopsWithItsNotice) {
    at(21);
    // Map 164 has no links in the built-in table, so the search from 21 ends without a path and
    // the travel stops itself.
    XmapController::start(164);
    runFor(200);
    EXPECT_FALSE(XmapChat::running);
    EXPECT_TRUE(noticed("Không thể tìm thấy đường đi"));
}

TEST_F(XmapControllerTest, AnExitStepStandsInTheExitNamedAfterTheNextMap) {
    at(21);
    MapExit::create(0, 192, 40, 240, false, false, XmapData::mapName(3));
    // Two exits are offered, and only the names tell them apart. The path's next map is 0, so the
    // right-hand one must be taken; the one for map 3 would put the character near the left edge.
    MapExit::create(1400, 192, 1439, 240, false, false, XmapData::mapName(0));
    XmapController::start(2);
    const size_t before = recorder.sent.size();
    runFor(100);
    EXPECT_EQ(XmapController::path, (std::vector<int32_t>{21, 0, 1, 2}));
    EXPECT_EQ(XmapController::stepTarget, 0);
    // The exit reaches x 1439 on a map 1440 wide, so the stand is held 15 from the edge, at 1425,
    // and not near the exit's middle at 1419. The y value is the exit's lower side.
    EXPECT_EQ(Char::me()->x, 1440 - 15);
    EXPECT_EQ(Char::me()->y, 240);
    EXPECT_FALSE(sentSince(before, -7).empty());
    // Arrived on the next map of the path: the index moves on.
    at(0);
    runFor(700);
    // Index 1 is map 0 in {21, 0, 1, 2}, the map now stood on. Maps 1 and 2 are still ahead, so
    // the travel keeps running.
    EXPECT_EQ(XmapController::pathIndex, 1);
    EXPECT_TRUE(XmapChat::running);
}

TEST_F(XmapControllerTest, WaypointStandsKeepClearOfTheEdges) {
    TileMap::pixelWidth = 1000;
    struct Case {
        int16_t minX, maxX;
        int32_t want;
    };
    // With a width of 1000, an exit starting at 941 is held 15 from the right edge, at 985. One
    // starting at 940 is just far enough in to give 970, which, like 430 for the exit at 400, is
    // 30 past its left side.
    for (const Case c : {Case{0, 59, 15}, Case{941, 999, 985}, Case{400, 460, 430}, Case{940, 999, 970}}) {
        const MapExit e(c.minX, 0, c.maxX, 100, false, false);
        EXPECT_EQ(XmapData::waypointStandX(e), c.want) << c.minX;
    }
}

TEST_F(XmapControllerTest, ACharacterDeadOnThePathAsksToGoHomeOncePerCycleAndReplansAfterReviving) {
    at(1);
    Char::me()->hp = 0;
    XmapController::start(2);
    const size_t before = recorder.sent.size();
    // A plain loop gives exactly 20 frames whatever the running flag says. Each such block holds
    // one -15 message, so the request is repeated per cycle and not per frame.
    for (int64_t t = 0; t < 400; t += 20) step();
    EXPECT_EQ(sentSince(before, -15).size(), 1u);
    for (int64_t t = 0; t < 400; t += 20) step();
    EXPECT_EQ(sentSince(before, -15).size(), 2u);
    // Revived at home: the next plan starts there.
    Char::me()->hp = 1000;
    at(21);
    runFor(800);
    ASSERT_TRUE(XmapController::path);
    // The trip began on map 1, so a path starting at 21 can only come from a plan made after the
    // revival. The count of two below shows that no further request was sent once hp was restored.
    EXPECT_EQ(XmapController::path->front(), 21);
    EXPECT_EQ(sentSince(before, -15).size(), 2u);
}

TEST_F(XmapControllerTest, ACharacterOffThePathReplansFromWhereItStands) {
    at(21);
    XmapController::start(2);
    runFor(100);
    ASSERT_TRUE(XmapController::path);
    // Map 42 is not on the path {21, 0, 1, 2}, so there is no index to move on to and a new plan
    // is needed.
    at(42);
    runFor(1500);
    ASSERT_TRUE(XmapController::path);
    EXPECT_EQ(XmapController::path->front(), 42);
}

TEST_F(XmapControllerTest, StartingAgainDropsTheOldTrip) {
    at(21);
    XmapController::start(2);
    runFor(100);
    ASSERT_TRUE(XmapController::path);
    XmapController::start(24);
    // The old path and links must be gone as soon as start returns, before any frame runs;
    // otherwise a step of the trip to 2 could still be taken.
    EXPECT_FALSE(XmapController::path);
    EXPECT_FALSE(XmapData::getInstance().links);
    runFor(800);
    ASSERT_TRUE(XmapController::path);
    EXPECT_EQ(XmapController::path->back(), 24);
}

TEST_F(XmapControllerTest, StoppingTextsEndTheTravel) {
    struct Case {
        std::string text;
        bool stops;
    };
    for (const Case& c : {Case{"Đã hủy Xmap", true}, Case{"Bạn đang được Chức năng bảo vệ", true},
                          Case{"Bạn chưa thể đến khu vực này", true}, Case{"Chào bạn", false}}) {
        XmapController::start(2);
        // No frame runs between the text and the check, so the box's text itself has to end the
        // travel.
        GameScr::infoBox->addInfo(c.text, 0);
        EXPECT_EQ(XmapChat::running, !c.stops) << c.text;
        // Ends the case whose text does not stop the travel, so that no trip runs on into the next
        // one.
        XmapController::stop();
    }
}

TEST_F(XmapControllerTest, ACapsuleInTheBagIsUsedBeforeThePlanAndItsListTimesOut) {
    at(21);
    bagItem(193, 4);
    XmapController::start(2);
    const size_t before = recorder.sent.size();
    step();
    step();
    const auto used = sentSince(before, -43);
    ASSERT_EQ(used.size(), 1u);
    // The last byte repeats the 4 given to bagItem, so the item is named by its place in the bag
    // and not by its id 193.
    EXPECT_EQ(used[0].bytes, (std::vector<int8_t>{0, 1, 4}));
    EXPECT_FALSE(XmapChat::capsuleListMayOpen);
    EXPECT_TRUE(XmapData::getInstance().capsulePending);
    // No list comes: after the time limit the plan goes on without capsule links.
    runFor(XmapData::capsuleWaitMs - 100);
    EXPECT_FALSE(XmapController::path);
    runFor(200);
    EXPECT_TRUE(noticed(XmapData::capsuleListMissingNotice));
    EXPECT_TRUE(XmapChat::capsuleListMayOpen);
    EXPECT_TRUE(XmapController::path);
    // Still one message: running out of time does not use a second capsule.
    EXPECT_EQ(sentSince(before, -43).size(), 1u);
}

TEST_F(XmapControllerTest, StopWhileACapsuleListIsAwaitedLetsTheLateListPassQuietly) {
    at(21);
    bagItem(194, 2);
    XmapController::start(2);
    step();
    step();
    ASSERT_TRUE(XmapData::getInstance().capsulePending);
    XmapController::stop();
    EXPECT_FALSE(XmapData::getInstance().capsulePending);
    EXPECT_FALSE(XmapData::getInstance().needsTable);
    // The flag stays down after stop because the answer to the used capsule may still arrive. The
    // late list raises it again without showing the panel, so the list after that can open
    // normally.
    EXPECT_FALSE(XmapChat::capsuleListMayOpen);
    GameCanvas::panel = std::make_shared<TabPanel>();
    XmapChat::onCapsuleListReceived();
    EXPECT_FALSE(GameCanvas::panel->isShown);
    EXPECT_TRUE(XmapChat::capsuleListMayOpen);
    step();
    EXPECT_FALSE(XmapData::getInstance().links);
    GameCanvas::panel.reset();
}

TEST_F(XmapControllerTest, ACapsuleListForTheTravelAddsItsLinksWithoutThePanel) {
    GameCanvas::panel = std::make_shared<TabPanel>();
    at(21);
    bagItem(193, 4);
    XmapController::start(2);
    step();
    step();
    ASSERT_FALSE(XmapChat::capsuleListMayOpen);
    testserver::Body list;
    // Three entries, each a name followed by an empty second text. The middle one matches no map
    // and gets no link.
    list.i8(3).utf("Về nhà").utf("").utf("Nơi không ai biết").utf("").utf("Trạm tàu vũ trụ").utf("");
    gametest::dispatch(-91, list);
    EXPECT_FALSE(GameCanvas::panel->isShown);
    const size_t before = recorder.sent.size();
    step();
    ASSERT_TRUE(XmapController::path);
    EXPECT_EQ(*XmapController::path, (std::vector<int32_t>{21, 24, 2}));
    const auto chosen = sentSince(before, -91);
    ASSERT_EQ(chosen.size(), 1u);
    // The byte sent is the entry's index in the server's list. The unknown entry at 1 still
    // counts, so the station is 2.
    EXPECT_EQ(chosen[0].bytes, (std::vector<int8_t>{2}));
    EXPECT_EQ(XmapChat::capsuleOriginMap, 21);
    // The player's own capsule list opens the panel.
    XmapController::stop();
    gametest::dispatch(-91, list);
    EXPECT_TRUE(GameCanvas::panel->isShown);
    GameCanvas::panel.reset();
}

TEST_F(XmapControllerTest, AChosenDestinationEntryStartsTheTravelAndACapsuleEntryIsSent) {
    GameCanvas::panel = std::make_shared<TabPanel>();
    XmapController::showGroupMaps({3, 105});
    // The id in brackets is needed because names repeat: 24, 25 and 26 share one.
    EXPECT_EQ(GameCanvas::panel->travelNames,
              (std::vector<std::string>{XmapData::mapName(3) + " [3]", XmapData::mapName(105) + " [105]"}));
    EXPECT_TRUE(GameCanvas::panel->isShown);
    XmapChat::onDestinationChosen(1);
    EXPECT_TRUE(XmapChat::running);
    EXPECT_EQ(XmapController::destination, 105);
    XmapController::stop();
    // A server's list: the choice goes to the server.
    at(7);
    // The same call, onDestinationChosen(1), starts a travel after the group list but sends -91
    // after a server's list. What was received last decides, so this call must come before the
    // choice.
    XmapChat::onCapsuleListReceived();
    const size_t before = recorder.sent.size();
    XmapChat::onDestinationChosen(1);
    EXPECT_FALSE(XmapChat::running);
    EXPECT_EQ(XmapChat::capsuleOriginMap, 7);
    ASSERT_EQ(sentSince(before, -91).size(), 1u);
    GameCanvas::panel.reset();
}

TEST_F(XmapControllerTest, WithoutCapsulesNoItemIsUsed) {
    at(21);
    bagItem(193, 1);
    // The bag does hold the item, so the switch alone keeps it unused. With no list to wait for,
    // the path is ready within 100 ms.
    XmapChat::useNormalCapsule = false;
    XmapController::start(2);
    const size_t before = recorder.sent.size();
    runFor(100);
    EXPECT_TRUE(sentSince(before, -43).empty());
    EXPECT_TRUE(XmapController::path);
}

TEST_F(XmapControllerTest, AMissingNpcIsHuntedOnlyBetween27And29) {
    XmapData& d = XmapData::getInstance();
    // stepTo is called without a travel and its planning, so the table must be built by hand
    // first.
    d.buildLinks();
    const size_t before = recorder.sent.size();
    at(24);
    XmapController::stepTo(25);  // NPC 10 is not on the map
    EXPECT_TRUE(sentSince(before, 33).empty());
    EXPECT_FALSE(XmapController::stepIssued);
    // The link from 24 to 25 exists and only its NPC is absent, so this is not reported as an
    // error in the table.
    EXPECT_FALSE(noticed("Lỗi tại dữ liệu"));
    at(29);
    XmapController::stepTo(102);  // NPC 38 walks between 27, 28 and 29
    // From 29 the hunt goes to the neighbouring map 28 instead of 102, and the step counts as
    // issued.
    EXPECT_EQ(XmapController::stepTarget, 28);
    EXPECT_EQ(XmapController::npcSearchSide, 1);
    EXPECT_TRUE(XmapController::stepIssued);
}

TEST_F(XmapControllerTest, AnNpcMenuStepTalksAndChoosesItsEntries) {
    XmapData& d = XmapData::getInstance();
    d.buildLinks();
    at(48);
    Char::me()->x = 100;
    npc(20, 600, 300);
    const size_t before = recorder.sent.size();
    // The link from 48 to 45 carries {20, 3, 0}: the NPC, then its menu entries. One call moves
    // the character to the NPC's x, talks once and sends entries 3 and 0 in that order.
    XmapController::stepTo(45);
    EXPECT_EQ(Char::me()->x, 600);
    ASSERT_EQ(sentSince(before, 33).size(), 1u);
    const auto chosen = sentSince(before, 32);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].bytes, (std::vector<int8_t>{0, 20, 3}));
    EXPECT_EQ(chosen[1].bytes, (std::vector<int8_t>{0, 20, 0}));
}

TEST_F(XmapControllerTest, ThePlantMapsUseTheirItemOnlyWhenTheBagHoldsIt) {
    XmapData& d = XmapData::getInstance();
    // Starts from an empty table, so the link added below is the only one.
    d.links.emplace();
    at(160);
    d.addLink(160, 162, LinkKind::NpcMenu, {60, 0});
    npc(60, 300, 300);
    ObjectList<std::shared_ptr<Command>> menu;
    menu.add(std::make_shared<Command>("Đi tiếp", 1));
    menu.add(std::make_shared<Command>("Đóng", 2));
    GameCanvas::menu->show(menu, 0);
    size_t before = recorder.sent.size();
    // The link and the NPC are both there and a menu is open, yet without item 992 nothing is
    // sent. Once the bag holds it, the item is used and still no menu entry is chosen.
    XmapController::stepTo(162);
    EXPECT_TRUE(sentSince(before, -43).empty());
    EXPECT_TRUE(sentSince(before, 32).empty());
    bagItem(992, 6);
    before = recorder.sent.size();
    XmapController::stepTo(162);
    ASSERT_EQ(sentSince(before, -43).size(), 1u);
    EXPECT_EQ(sentSince(before, -43)[0].bytes, (std::vector<int8_t>{0, 1, 6}));
    EXPECT_TRUE(sentSince(before, 32).empty());
}

TEST_F(XmapControllerTest, AStepTowardsAMapWithoutALinkReportsTheTable) {
    XmapData::getInstance().buildLinks();
    at(21);
    // stepTo needs a direct link from the current map. Map 21 has none to 50, so the notice blames
    // the data.
    XmapController::stepTo(50);
    EXPECT_TRUE(noticed("Lỗi tại dữ liệu"));
}

TEST_F(XmapControllerTest, TheDestinationCaptionsIdIsReadAfterItsLastBracket) {
    struct Case {
        std::string caption;
        int32_t want;
    };
    // Reading from the last bracket lets a name contain brackets itself, as the second case does.
    // A caption without a bracket, with letters in it or with nothing after it gives -1.
    for (const Case& c : {Case{"Gò Hoa Tím [109]", 109}, Case{"Núi [cũ] [105]", 105}, Case{"Nơi [7]", 7},
                          Case{"Không có số", -1}, Case{"Sai [abc]", -1}, Case{"Hụt [", -1}})
        EXPECT_EQ(XmapChat::mapIdOfCaption(c.caption), c.want) << c.caption;
}

TEST_F(XmapControllerTest, TheDestinationMenuOffersTheGroups) {
    // Set before the menu opens, since the groups leave out the homes of the other races.
    Char::me()->race = 0;
    XmapController::openDestinationMenu();
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 7);
    EXPECT_EQ(GameCanvas::menu->commands.get(1)->caption, "Trái Đất");
}

}  // namespace
