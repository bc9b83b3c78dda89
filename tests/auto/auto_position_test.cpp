// The three position steps: the spots beside the exits, the fallbacks at the edges, the planet
// maps and the maps where nothing happens.
#include <gtest/gtest.h>

#include "auto/AutoFixture.h"

namespace {

class AutoPositionTest : public autotest::AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        TileMap::mapId = 1;
        TileMap::setGrid(60, 40, std::vector<int32_t>(60 * 40, 0));
        TileMap::pixelWidth = 60 * 24;
        TileMap::pixelHeight = 40 * 24;
        me().x = 700;
        me().y = 100;
    }
    static Char& me() { return *Char::me(); }
    static void ground(int32_t column, int32_t row) { TileMap::addType(column * 24, row * 24, TileMap::TILE_GROUND); }
    static std::pair<int32_t, int32_t> go(int32_t side) {
        AutoPosition::getInstance().goToSide(side);
        return {me().x, me().y};
    }
};

TEST_F(AutoPositionTest, AMapWithoutExitsUsesTheEdgesAndTheCentre) {
    ground(2, 10);  // x 60 → column 2; rows of 24 from 240: the probe 242 finds it
    EXPECT_EQ(go(AutoPosition::kLeft), std::make_pair(60, 240));
    EXPECT_EQ(go(AutoPosition::kRight), std::make_pair(1440 - 60, 770));  // no floor in that column
    EXPECT_EQ(go(AutoPosition::kMiddle), std::make_pair(720, 770));
}

TEST_F(AutoPositionTest, FloorHeightsStepFrom74To770) {
    ground(5, 4);   // y 96..119 holds 98
    ground(6, 33);  // y 792: below 770
    ground(7, 2);   // y 48..71: above the first probe
    EXPECT_EQ(AutoPosition::floorY(5 * 24), 96);
    EXPECT_EQ(AutoPosition::floorY(6 * 24), 770);
    EXPECT_EQ(AutoPosition::floorY(7 * 24), 770);
}

TEST_F(AutoPositionTest, TwoExitsAreTheLeftAndTheRightSpot) {
    struct Case {
        int16_t min0, max0, min1, max1;
        AutoPosition::Spot left, right;
    };
    const Case cases[] = {
        {1400, 1439, 0, 40, {15, 240}, {1439 - 15, 240}},  // the one further left is the left exit
        {0, 40, 10, 50, {15, 240}, {50 - 15, 240}},         // both at the left edge: map order
        {1390, 1430, 1400, 1439, {1405, 240}, {1424, 240}}, // both at the right edge: map order
    };
    for (const Case& c : cases) {
        TileMap::waypoints.clear();
        exitAt(c.min0, c.max0, 240);
        exitAt(c.min1, c.max1, 240);
        AutoPosition::computePoints();
        EXPECT_EQ(AutoPosition::leftPoint, c.left) << c.min0;
        EXPECT_EQ(AutoPosition::rightPoint, c.right) << c.min0;
        EXPECT_EQ(AutoPosition::middlePoint, std::make_pair(0, 0));
    }
}

TEST_F(AutoPositionTest, TheMiddleExitTakesTheCharacterThroughAtOnce) {
    auto exit = std::make_shared<MapExit>(int16_t(600), int16_t(192), int16_t(700), int16_t(240), true, false);
    TileMap::waypoints.add(exit);
    const size_t before = recorder.sent.size();
    EXPECT_EQ(go(AutoPosition::kMiddle), std::make_pair(615, 240));
    EXPECT_EQ(sentSince(before, -23).size(), 1u);
    EXPECT_TRUE(sentSince(before, -33).empty());
}

TEST_F(AutoPositionTest, NothingHappensOnTheSkyMaps) {
    for (int32_t map : {45, 46, 47}) {
        TileMap::mapId = map;
        for (int32_t side : {AutoPosition::kLeft, AutoPosition::kRight, AutoPosition::kMiddle})
            EXPECT_EQ(go(side), std::make_pair(700, 100)) << map << " " << side;
    }
}

TEST_F(AutoPositionTest, ThePlanetMapsMiddleIsBesideTheirCentralNpc) {
    TileMap::mapId = 88;
    npc(12, 300, 400);
    auto central = npc(33, 900, 300);
    EXPECT_EQ(go(AutoPosition::kMiddle), std::make_pair(900, 297));
    EXPECT_EQ(me().focusNpc, central);
    EXPECT_EQ(go(AutoPosition::kRight), std::make_pair(1440 - 60, 770));
}

}  // namespace
