// The tile map's queries by pixel and by cell, its map tests, the tile types, the map files and
// the four ways of loading tile images.
#include <gtest/gtest.h>

#include <string>

#include "base/DataReader.h"
#include "base/LogCapture.h"
#include "base/Rms.h"
#include "world/BattlefieldInfo.h"
#include "world/MapFixture.h"

using maptest::MapTest;

namespace {

// TileMap keeps its grid, types, map id and tile set in static members, so the tests write them
// directly and set up the state a query needs before they ask.
class TileMapTest : public MapTest {
protected:
    // A 5 x 3 grid whose type at element i is 100 + i.
    void numberedGrid() {
        // The tile numbers don't matter here. The types are then overwritten so that a returned
        // value names its element: cell (c, r) holds 100 + c + 5 * r, and 114 can only be cell (4,
        // 2).
        grid(5, 3, std::vector<int32_t>(15, 1));
        for (size_t i = 0; i < TileMap::types.size(); ++i) TileMap::types[i] = int32_t(100 + i);
    }
};

}  // namespace

// The bounds check applies to the combined index, column + row * width, not to the column alone. A
// column off the side of the map therefore reads a cell of a neighbouring row, and callers that
// need a strict column check must do it themselves.
TEST_F(TileMapTest, APixelQueryReadsTheCombinedIndexAndAnswersOutsideTheArray) {
    numberedGrid();
    struct Case {
        int x, y, want;
        const char* why;
    };
    // Division by 24 truncates toward zero. (-30, 30) gives column -1 and row 1, so index -1 + 5 =
    // 4 and type 104. (120, 0) gives column 5, index 5 and type 105. (0, 72) gives row 3 and index
    // 15, one past the 15 elements.
    const Case cases[] = {
        {0, 0, 100, "the first cell"},
        {-1, 10, 100, "x -1 truncates to column 0"},
        {0, -1, 100, "y -1 truncates to row 0"},
        {-30, 30, 104, "column -1 of row 1 is the last cell of row 0"},
        {119, 71, 114, "the last cell"},
        {120, 0, 105, "one column past the right edge is the first cell of the next row"},
        {0, 72, TileMap::OUTSIDE_TYPE, "below the array"},
        {-30, 0, TileMap::OUTSIDE_TYPE, "a negative index"},
        {0, -24, TileMap::OUTSIDE_TYPE, "row -1"},
        {500, 500, TileMap::OUTSIDE_TYPE, "far outside"},
    };
    for (const Case& c : cases) EXPECT_EQ(TileMap::typeAt(c.x, c.y), c.want) << c.why;
    // The cell query skips the division but follows the same index rule: (-1, 1) is index 4, and
    // (0, 3) is index 15, outside.
    EXPECT_EQ(TileMap::typeAtTile(4, 0), 104);
    EXPECT_EQ(TileMap::typeAtTile(-1, 1), 104);
    EXPECT_EQ(TileMap::typeAtTile(0, 3), TileMap::OUTSIDE_TYPE);
    // The outside value is occupied for any-bit tests and has no ground.
    EXPECT_NE(TileMap::OUTSIDE_TYPE, 0);
    EXPECT_EQ(TileMap::OUTSIDE_TYPE & TileMap::TILE_GROUND, 0);
}

TEST_F(TileMapTest, BitQueriesNeedEveryBitAndTheSettersChangeOnlyCellsInsideTheArray) {
    grid(5, 3, std::vector<int32_t>(15, 1));
    TileMap::types[6] = TileMap::TILE_GROUND;  // cell (1, 1)
    // Pixel 30 / 24 is 1 on both axes, which reaches element 1 + 1 * 5 = 6. The next check asks
    // for two bits while the cell has one, so a plain non-zero test of the mask would wrongly
    // pass.
    EXPECT_TRUE(TileMap::hasType(30, 30, TileMap::TILE_GROUND));
    EXPECT_FALSE(TileMap::hasType(30, 30, TileMap::TILE_GROUND | TileMap::TILE_WALL_RIGHT));
    EXPECT_TRUE(TileMap::hasType(0, 0, 0)) << "no bits: true inside the array";
    EXPECT_FALSE(TileMap::hasType(0, 200, 0)) << "false outside, whatever the bits";
    EXPECT_FALSE(TileMap::hasType(0, 200, TileMap::TILE_WATER)) << "outside is not a cell, even where 1000 has the bit";

    TileMap::addType(30, 30, TileMap::TILE_PRESSED);
    EXPECT_EQ(TileMap::typeAt(30, 30), TileMap::TILE_GROUND | TileMap::TILE_PRESSED);
    TileMap::removeType(30, 30, TileMap::TILE_GROUND);
    EXPECT_EQ(TileMap::typeAt(30, 30), TileMap::TILE_PRESSED);
    // This is a copy of the whole vector, so a stray write anywhere shows up. Pixel y 1000 is row
    // 41, index 205; pixel x -200 is column -8, index -8. Both setters must ignore such an index.
    const auto before = TileMap::types;
    TileMap::addType(0, 1000, 0xFFFF);
    TileMap::removeType(-200, 0, 0xFFFF);
    EXPECT_EQ(TileMap::types, before);
}

// Snapping is value / 24 * 24 with truncating division, so negative values move toward zero: -30
// gives -24, where rounding down would give -48, and -1 gives 0.
TEST_F(TileMapTest, SnappingDropsTheRemainderWithTheSignOfTheValue) {
    const std::pair<int, int> cases[] = {{23, 0}, {24, 24}, {-1, 0}, {50, 48}, {-30, -24}, {-48, -48}, {0, 0}};
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(TileMap::snapToTileX(value), want) << value;
        EXPECT_EQ(TileMap::snapToTileY(value), want) << value;
    }
}

// The sets overlap and are independent of each other: map 40 is both home and cliff, and map 120
// mirrors its scenery without being a sky or arena map.
TEST_F(TileMapTest, MapTestsCompareTheMapIdWithTheirSets) {
    struct Case {
        int map;
        bool home, cliff, sky, arena, mirrors, waterLine;
    };
    const Case cases[] = {
        {5, false, false, false, false, false, true},   {21, true, false, false, false, false, true},
        {40, true, true, false, false, false, true},    {45, false, false, true, false, true, true},
        {47, false, false, false, false, false, true},  {51, false, false, false, true, true, true},
        {54, false, false, false, false, false, false}, {120, false, false, false, false, true, true},
        {138, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        TileMap::mapId = c.map;
        EXPECT_EQ(TileMap::isHomeArea(), c.home) << c.map;
        EXPECT_EQ(TileMap::isHomeCliffMap(), c.cliff) << c.map;
        EXPECT_EQ(TileMap::isSkyMap(), c.sky) << c.map;
        EXPECT_EQ(TileMap::isArenaMap(), c.arena) << c.map;
        EXPECT_EQ(TileMap::mirrorsScenery(), c.mirrors) << c.map;
        EXPECT_EQ(TileMap::hasWaterLine(), c.waterLine) << c.map;
    }
    // Map 5 does not mirror by its id, as the table shows, so the true answer here comes from the
    // black backdrop alone.
    TileMap::mapId = 5;
    TileMap::blackBackdrop = true;
    EXPECT_TRUE(TileMap::mirrorsScenery());
    EXPECT_FALSE(TileMap::isBattlefieldMap());
    // Having a battlefield is not enough: its map id must also equal the current one, so the same
    // object answers true for 5 and false for 6.
    GameScr::battlefield = std::make_shared<BattlefieldInfo>();
    GameScr::battlefield->mapId = 5;
    EXPECT_TRUE(TileMap::isBattlefieldMap());
    GameScr::battlefield->mapId = 6;
    EXPECT_FALSE(TileMap::isBattlefieldMap());
}

TEST_F(TileMapTest, TileTypesJoinEveryEntryThatListsATileAndAMissingEntryStopsTheMap) {
    // Tile set 2: ground for tiles 1 and 3, a right wall for 3, a bit the client ignores for 4.
    TileMap::setTileTypes({{}, {2, 8, 1 << 20}}, {{}, {{1, 3}, {3}, {4}}});
    grid(3, 2, {0, 1, 3, 4, 200, 1, 9});  // one element past the grid
    TileMap::tileSetId = 2;
    TileMap::applyTileTypes(2);
    EXPECT_EQ(TileMap::types, (std::vector<int32_t>{0, 2, 2 | 8, 1 << 20, 0, 2, 0}))
        << "the element past the grid is never a tile of the map";
    // The pixel size comes from the grid's width and height, 3 * 24 and 2 * 24, and the extra
    // seventh element does not change it.
    EXPECT_EQ(TileMap::pixelWidth, 72);
    EXPECT_EQ(TileMap::pixelHeight, 48);

    LogCapture log;
    const auto before = TileMap::types;
    TileMap::tileSetId = 3;
    TileMap::applyTileTypes(3);
    EXPECT_EQ(TileMap::types, before);
    bool reported = false;
    // rfind with position 0 can match only at the start, so this is a prefix test and the message
    // may carry more text after it.
    for (const auto& l : log.lines()) reported = reported || l.text.rfind("Error Load Map", 0) == 0;
    EXPECT_TRUE(reported) << "a tile set without an entry is reported";

    TileMap::clearGrid();
    TileMap::applyTileTypes(2);
    EXPECT_TRUE(TileMap::types.empty()) << "no grid: nothing is typed";
}

TEST_F(TileMapTest, AMapFileGivesItsGridAndAShortFileAZeroFilledGrid) {
    TileMap::loadMapFile(5);
    EXPECT_EQ(TileMap::width, 64);
    EXPECT_EQ(TileMap::height, 14);
    ASSERT_EQ(TileMap::tiles.size(), 64u * 14u);
    // Loading a map file only sizes the types and zeroes them; the bits come from applyTileTypes.
    EXPECT_EQ(TileMap::types, std::vector<int32_t>(64 * 14, 0));
    // Cells are stored row by row, so the index is column + row * width.
    const auto at = [](int c, int r) { return TileMap::tiles[size_t(c + r * 64)]; };
    EXPECT_EQ(at(0, 10), 1) << "grass";
    EXPECT_EQ(at(18, 9), 5) << "the pillar's left wall face";
    EXPECT_EQ(at(24, 10), 9) << "the pool's surface";
    EXPECT_EQ(at(33, 6), 11) << "the waterfall";
    EXPECT_EQ(at(44, 9), 13) << "the flowers";
    EXPECT_EQ(at(5, 3), 0) << "the sky";

    // Trailing bytes give elements past the grid, all 0.
    TileMap::loadMapFile(9);
    EXPECT_EQ(TileMap::width, 10);
    EXPECT_EQ(TileMap::height, 6);
    ASSERT_EQ(TileMap::tiles.size(), 67u);
    EXPECT_EQ(TileMap::tiles[59], 2);
    for (size_t i = 60; i < 67; ++i) EXPECT_EQ(TileMap::tiles[i], 0) << i;
    EXPECT_EQ(TileMap::types.size(), 67u);

    // Fewer tile bytes than the grid holds: the whole grid, zero-filled, and a warning.
    LogCapture log;
    TileMap::loadMapFile(10);
    // The 40 bytes fill four rows of ten. Were the array left at 40 elements, cell (9, 5), index
    // 59, would answer as outside the map.
    ASSERT_EQ(TileMap::tiles.size(), 60u);
    EXPECT_EQ(TileMap::tiles[39], 1);
    for (size_t i = 40; i < 60; ++i) EXPECT_EQ(TileMap::tiles[i], 0) << i;
    EXPECT_EQ(TileMap::typeAtTile(9, 5), 0) << "the last cell exists";
    EXPECT_TRUE(log.contains(host::LogLevel::Warning,
                             "map file /mymap/10 holds 40 of 10 x 6 tile bytes; the rest are empty"));

    // The read has to fail before any grid field is changed; the width of 10 is still that of map
    // 10.
    EXPECT_THROW(TileMap::loadMapFile(99), ReadError);
    EXPECT_EQ(TileMap::width, 10) << "a missing file leaves the grid";
}

TEST_F(TileMapTest, TileImagesLoadInTheWayOfTheClientKindAndTheZoom) {
    struct Case {
        int client, zoom, set;
        size_t count;  // 0: the images as they were
        int loaded;    // leading images that exist
        int rawSide;   // device pixels of one tile
    };
    // A count of 1 is one sheet with 17 tiles stacked vertically, 24 * 17 = 408 or 48 * 17 = 816
    // device pixels high. A count of 100 is one slot per tile number, with null in the slots that
    // have no image.
    const Case cases[] = {
        {3, 1, 1, 1, 1, 24},     // the unscaled sheet
        {5, 2, 1, 100, 17, 24},  // unscaled single images
        {4, 1, 1, 100, 17, 24},  // t_01 ... t_17
        {4, 2, 2, 100, 6, 48},   // single images of the zoom folder
        {4, 2, 1, 1, 1, 48},     // the sheet of the zoom folder
        {4, 3, 7, 0, 0, 0},      // no images for the set: the old ones stay
    };
    // The marker stands for images loaded earlier. Finding the same pointer afterwards proves that
    // a set without images did not replace them.
    const auto marker = Image::createImage(2, 2);
    for (const Case& c : cases) {
        Main::typeClient = c.client;
        DrawContext::zoom = c.zoom;
        TileMap::tileImages = {marker};
        TileMap::tileSetId = c.set;
        TileMap::loadTileImages();
        const std::string name = std::to_string(c.client) + "/" + std::to_string(c.zoom) + "/" + std::to_string(c.set);
        if (c.count == 0) {
            ASSERT_EQ(TileMap::tileImages.size(), 1u) << name;
            EXPECT_EQ(TileMap::tileImages[0], marker) << name;
            continue;
        }
        ASSERT_EQ(TileMap::tileImages.size(), c.count) << name;
        for (int k = 0; k < int(c.count); ++k)
            EXPECT_EQ(TileMap::tileImages[size_t(k)] != nullptr, k < c.loaded) << name << " image " << k;
        const auto& first = TileMap::tileImages[0];
        EXPECT_EQ(first->getRawWidth(), c.rawSide) << name;
        EXPECT_EQ(first->getRawHeight(), c.count == 1 ? c.rawSide * 17 : c.rawSide) << name;
    }
}

TEST_F(TileMapTest, SingleImagesOfTheZoomFolderDropTheStoredSetAndImagesLoadOnlyOnATileSetChange) {
    DrawContext::zoom = 2;
    Rms::saveInt("x2t2", 1);
    TileMap::tileSetId = 2;
    TileMap::reloadTileImagesIfNeeded();
    EXPECT_EQ(TileMap::loadedTileSetId, 2);
    EXPECT_EQ(TileMap::tileImages.size(), 100u);
    EXPECT_FALSE(Rms::loadBytes("x2t2")) << "the stored set of the same tiles is dropped";

    // Clearing the images by hand makes a second load visible. The decision rests on the loaded
    // tile set id and not on whether images are present, so code that drops the images cannot
    // count on this call to bring them back.
    TileMap::tileImages.clear();
    TileMap::reloadTileImagesIfNeeded();
    EXPECT_TRUE(TileMap::tileImages.empty()) << "same set: nothing is loaded again";
    TileMap::tileSetId = 1;
    TileMap::reloadTileImagesIfNeeded();
    EXPECT_EQ(TileMap::tileImages.size(), 1u);
    EXPECT_EQ(TileMap::loadedTileSetId, 1);
}

TEST_F(TileMapTest, SharedImagesLoadOnceAndTheLightFollowsTheZoomAndTheDevice) {
    DrawContext::zoom = 2;
    TileMap::loadShadowAndLight();
    EXPECT_TRUE(TileMap::shadowImage);
    ASSERT_TRUE(TileMap::lightImage);
    // Holding the pointer keeps the old image alive, so a new image cannot take its address and
    // pass the comparison by chance.
    const auto light = TileMap::lightImage;
    Main::isIpod = true;
    TileMap::loadShadowAndLight();
    // The flag is static, so it is put back right after the call it is meant for.
    Main::isIpod = false;
    EXPECT_EQ(TileMap::lightImage, light) << "an old device keeps the light it has";

    TileMap::loadWaterImages();
    const std::shared_ptr<Image> water[] = {TileMap::waterfallImage, TileMap::waterfallTopImage, TileMap::waterSurfaceImage,
                                            TileMap::waterSurfaceImageB, TileMap::waterSurfaceImageC};
    for (const auto& w : water) ASSERT_TRUE(w);
    // Frames are 24 high and stacked vertically: 4 * 24 = 96 and 2 * 24 = 48. The water painter
    // picks a frame by its vertical offset in the image, so these heights must match its frame
    // counts.
    EXPECT_EQ(TileMap::waterfallImage->getHeight(), 96) << "four frames";
    EXPECT_EQ(TileMap::waterSurfaceImage->getHeight(), 48) << "two frames";
    TileMap::loadWaterImages();
    EXPECT_EQ(TileMap::waterfallImage, water[0]) << "loaded only when missing";
}
