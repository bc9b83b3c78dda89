// The travel's map graph (the built-in links, the race's links, the groups, the capsule entries)
// and its path search.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "auto/XmapChat.h"
#include "auto/XmapController.h"
#include "auto/XmapData.h"
#include "auto/XmapPathFinder.h"
#include "core/StateReset.h"
#include "world/Char.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

namespace {

using Path = XmapPathFinder::Path;

// The travel data, the character and the tile map are shared by the whole process, so the state is
// reset on both sides of each test.
class XmapGraphTest : public ::testing::Test {
protected:
    void SetUp() override { StateReset::resetAllState(); }
    void TearDown() override { StateReset::resetAllState(); }

    // Race and main task must be set before buildLinks, which picks links by them. The result is
    // the one shared object: a second call rebuilds the table under references taken earlier.
    static XmapData& built(int32_t race, int16_t mainTask = 0) {
        Char::me()->race = race;
        Char::me()->task = std::make_shared<TaskRecord>();
        Char::me()->task->taskId = mainTask;
        XmapData& d = XmapData::getInstance();
        d.buildLinks();
        return d;
    }
    // Keeps the order and the duplicates of the links; a map without an entry gives an empty list.
    static std::vector<int32_t> targets(const XmapData& d, int32_t map) {
        std::vector<int32_t> out;
        if (const auto* links = d.linksFrom(map))
            for (const MapNext& l : *links) out.push_back(l.MapID);
        return out;
    }
    // Compares the whole link, so a right target with another kind or another NPC menu does not
    // count.
    static bool hasLink(const XmapData& d, int32_t from, const MapNext& want) {
        const auto* links = d.linksFrom(from);
        return links && std::find(links->begin(), links->end(), want) != links->end();
    }
};

TEST_F(XmapGraphTest, BuiltInLinksKeepTheTablesOrderAndTheirDuplicates) {
    const XmapData& d = built(0);
    ASSERT_NE(d.linksFrom(48), nullptr);
    // The order of links matters to the search, which keeps the first of two equal paths.
    EXPECT_EQ(*d.linksFrom(48), (std::vector<MapNext>{{45, LinkKind::NpcMenu, {20, 3, 0}}, {50, LinkKind::NpcMenu, {20, 3, 1}}}));
    EXPECT_EQ(targets(d, 45), (std::vector<int32_t>{48, 48, 46}));
    // A chain joins neighbours both ways, the backward link first.
    EXPECT_EQ(targets(d, 1), (std::vector<int32_t>{0, 2, 47}));
    EXPECT_EQ(*d.linksFrom(0), (std::vector<MapNext>{{149, LinkKind::NpcMenu, {67, 3, 0}},
                                                     {122, LinkKind::NpcMenu, {49, 0}},
                                                     {42, LinkKind::AutoWaypoint, {}},
                                                     {1, LinkKind::AutoWaypoint, {}},
                                                     {21, LinkKind::AutoWaypoint, {}}}));
    EXPECT_FALSE(d.hasLinks(164));
    // A map without links gives null and not an empty list, so callers have to test the pointer
    // before walking it.
    EXPECT_EQ(d.linksFrom(164), nullptr);
}

TEST_F(XmapGraphTest, TheRaceChoosesTheHomeAndTheMarketLinkAndTheMainTaskOpensTheGate) {
    struct Case {
        int32_t race;
        int32_t home, homeExit, station;
    };
    // Race 0 has its home 21 joined to 0 in both directions and its market link to 24; the other
    // races have their own three maps.
    for (const Case c : {Case{0, 21, 0, 24}, Case{1, 22, 7, 25}, Case{2, 23, 14, 26}}) {
        const XmapData& d = built(c.race);
        EXPECT_TRUE(hasLink(d, c.homeExit, {c.home, LinkKind::AutoWaypoint, {}})) << c.race;
        EXPECT_TRUE(hasLink(d, c.home, {c.homeExit, LinkKind::AutoWaypoint, {}})) << c.race;
        EXPECT_TRUE(hasLink(d, 84, {c.station, LinkKind::NpcMenu, {10, 0}})) << c.race;
        // The loop rebuilds the same object for each race, so a single target also shows that the
        // link of the race before is gone.
        EXPECT_EQ(targets(d, 84), std::vector<int32_t>{c.station}) << c.race;
    }
    // 30 and 31 are the two sides of the limit: the link from 19 to 109 first appears at main task
    // 31.
    EXPECT_FALSE(hasLink(built(0, 30), 19, {109, LinkKind::NpcMenu, {12, 0}}));
    EXPECT_TRUE(hasLink(built(0, 31), 19, {109, LinkKind::NpcMenu, {12, 0}}));
}

TEST_F(XmapGraphTest, GroupsLeaveOutTheOtherRacesHomes) {
    // Race 1 has its home at 22, so 21 and 23 must be missing from the groups while 22 stays.
    Char::me()->race = 1;
    XmapData& d = XmapData::getInstance();
    d.buildGroups();
    ASSERT_EQ(d.groups.size(), 7u);
    EXPECT_EQ(d.groups[0].NameGroup, "Korvan");
    EXPECT_EQ(d.groups[1].NameGroup, "Trái Đất");
    EXPECT_EQ(d.groups[6].NameGroup, "Ngũ Hành Sơn");
    const auto holds = [&](size_t g, int32_t id) {
        return std::find(d.groups[g].IdMaps.begin(), d.groups[g].IdMaps.end(), id) != d.groups[g].IdMaps.end();
    };
    EXPECT_FALSE(holds(1, 21));
    EXPECT_TRUE(holds(2, 22));
    EXPECT_FALSE(holds(0, 23));
    EXPECT_EQ(d.groups[1].IdMaps.front(), 42);
    // A rebuild starts afresh.
    d.buildGroups();
    EXPECT_EQ(d.groups.size(), 7u);
}

TEST_F(XmapGraphTest, CapsuleEntriesNameTheirMaps) {
    Char::me()->race = 2;
    TileMap::mapNames.assign(165, "x");
    TileMap::mapName = "Chỗ đang đứng";
    XmapData& d = XmapData::getInstance();
    const std::string rocks = XmapController::mapNames[36];
    // Pins the text that the cases below spell out. Maps 36 and 77 share this name, so the name
    // alone cannot tell them apart.
    ASSERT_EQ(rocks, "Rừng đá");
    struct Case {
        std::string text;
        int32_t origin;
        int32_t want;
    };
    // A go-back entry with a shared name is settled by capsuleOriginMap: origin 77 gives 77,
    // though 36 comes first in the table. Origin 5 bears another name, so that entry gives -1
    // instead of a guess. The name of map 5 is found even with no origin set.
    const Case cases[] = {
        {"Về nhà", -1, 23},
        {"Trạm tàu vũ trụ", -1, 26},
        {XmapController::mapNames[5], -1, 5},
        {"Về chỗ cũ: " + XmapController::mapNames[5], -1, 5},
        {"Về chỗ cũ: " + XmapController::mapNames[77], 77, 77},
        {"Về chỗ cũ: Rừng đá", 5, -1},
        {"Rừng đá", -1, 36},  // not a go-back entry: the first map of that name
        {"Nơi không ai biết", -1, -1},
    };
    for (const Case& c : cases) {
        XmapChat::capsuleOriginMap = c.origin;
        EXPECT_EQ(d.mapIdOfCapsuleEntry(c.text), c.want) << c.text;
    }
    // Only the maps the server named are compared.
    TileMap::mapNames.assign(5, "x");
    XmapChat::capsuleOriginMap = -1;
    // Five server names cover the ids 0 to 4, so map 5, found above with the same text, is now out
    // of range.
    EXPECT_EQ(d.mapIdOfCapsuleEntry(XmapController::mapNames[5]), -1);
}

TEST_F(XmapGraphTest, CapsuleLinksLeaveTheCurrentMapInTheListsOrder) {
    Char::me()->race = 0;
    TileMap::mapNames.assign(165, "x");
    TileMap::mapId = 2;
    XmapData& d = built(0);
    // Map 2 already has built-in links; the capsule links are appended after them.
    const size_t before = d.linksFrom(2)->size();
    d.addCapsuleLinks({"Về nhà", "Nơi không ai biết", "Trạm tàu vũ trụ"});
    const auto& links = *d.linksFrom(2);
    ASSERT_EQ(links.size(), before + 2);
    EXPECT_EQ(links[before], (MapNext{21, LinkKind::Capsule, {0}}));
    // The number kept in the link is the entry's place in the list, 2, although it is only the
    // second link added. It has to stay so because the server is answered with that index.
    EXPECT_EQ(links[before + 1], (MapNext{24, LinkKind::Capsule, {2}}));
}

TEST_F(XmapGraphTest, MapNamesFillTheTableAndFallBackToTheCurrentMap) {
    ASSERT_EQ(XmapController::mapNames.size(), 165u);
    TileMap::mapName = "Chỗ đang đứng";
    EXPECT_EQ(XmapData::mapName(24), "Trạm tàu vũ trụ");
    EXPECT_EQ(XmapData::mapName(25), "Trạm tàu vũ trụ");
    EXPECT_EQ(XmapData::mapName(26), "Trạm tàu vũ trụ");
    EXPECT_EQ(XmapData::mapName(36), XmapData::mapName(77));
    // Ids 95 and 101 show their number as the name.
    EXPECT_EQ(XmapData::mapName(95), "95");
    EXPECT_EQ(XmapData::mapName(101), "101");
    EXPECT_EQ(XmapData::mapName(-1), "Chỗ đang đứng");
    // -1 and 165 lie just outside the table of 165 names, so both fall back to the name of the
    // current map.
    EXPECT_EQ(XmapData::mapName(165), "Chỗ đang đứng");
}

// ---------------------------------------------------------------- the path search

TEST_F(XmapGraphTest, SearchFindsTheBestSimplePath) {
    const XmapData& d = built(0);
    struct Case {
        int32_t from, to;
        std::optional<Path> want;
    };
    // A start that equals the destination gives a path of one map, while no path at all is
    // nullopt; callers can tell arrival from failure. From 27 the path of four maps wins over {27,
    // 102, 24}, which has three.
    const Case cases[] = {
        {27, 27, Path{27}},
        {27, 24, Path{27, 3, 2, 24}},  // the detour through 102 is shorter but loses
        {102, 24, Path{102, 24}},      // nothing before 102: no detour
        {21, 2, Path{21, 0, 1, 2}},
        {45, 50, Path{45, 48, 50}},
        {48, 45, Path{48, 45}},
        {164, 24, std::nullopt},  // no entry
        {24, 164, std::nullopt},  // unreachable
    };
    for (const Case& c : cases) EXPECT_EQ(XmapPathFinder::findPath(d, c.from, c.to), c.want) << c.from << " → " << c.to;
    // Below main task 31 the gate is shut and the way to 109 goes round.
    EXPECT_NE(XmapPathFinder::findPath(built(0, 30), 19, 109), (Path{19, 109}));
    EXPECT_EQ(XmapPathFinder::findPath(built(0, 31), 19, 109), (Path{19, 109}));
}

TEST_F(XmapGraphTest, EqualPathsKeepTheOneMetFirst) {
    XmapData& d = XmapData::getInstance();
    // A small table made by hand, with two ways from 1 to 4 of the same length. The link to 3 is
    // added first, so that way wins although 2 is the smaller id.
    d.links.emplace();
    d.addLink(1, 3, LinkKind::AutoWaypoint, {});
    d.addLink(1, 2, LinkKind::AutoWaypoint, {});
    d.addLink(3, 4, LinkKind::AutoWaypoint, {});
    d.addLink(2, 4, LinkKind::AutoWaypoint, {});
    EXPECT_EQ(XmapPathFinder::findPath(d, 1, 4), (Path{1, 3, 4}));
}

TEST_F(XmapGraphTest, DetourHopAndTheOrderOfPaths) {
    struct Case {
        Path path;
        bool hop;
    };
    // The hop needs a map on each side of 102: 27 or 29 before it and 24 after it count, while 30
    // before it does not.
    for (const Case& c : {Case{{27, 102, 24}, true}, Case{{5, 29, 102, 24, 2}, true}, Case{{102, 24}, false},
                          Case{{30, 102, 24}, false}, Case{{28, 102}, false}, Case{{}, false}})
        EXPECT_EQ(XmapPathFinder::hasDetourHop(c.path), c.hop);
    // The hop is weighed before the length, so four maps without it beat three with it.
    EXPECT_TRUE(XmapPathFinder::isBetter({27, 3, 2, 24}, {27, 102, 24}));
    EXPECT_FALSE(XmapPathFinder::isBetter({27, 102, 24}, {27, 3, 2, 24}));
    // Equal lengths are not better. This strictness is what lets the path met first stay the best
    // one.
    EXPECT_FALSE(XmapPathFinder::isBetter({1, 2}, {3, 4}));
    EXPECT_TRUE(XmapPathFinder::isBetter({1, 2}, {3, 4, 5}));
    EXPECT_EQ(XmapPathFinder::pickBest({}), std::nullopt);
    const Path original{1, 2};
    EXPECT_EQ(XmapPathFinder::extendPath(original, 3), (Path{1, 2, 3}));
    // extendPath must leave its argument alone, because one path may be extended towards several
    // neighbours.
    EXPECT_EQ(original, (Path{1, 2}));
}

}  // namespace
