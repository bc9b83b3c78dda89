// The tile painter and the water painter on recorded calls (which region of which image at which
// point), and the tile window of the camera that bounds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "media/MediaTestUtil.h"
#include "world/MapFixture.h"

using maptest::Blit;
using maptest::blits;
using maptest::textureOf;
using maptest::MapTest;

namespace {

class TilePainterTest : public MapTest {
protected:
    // Tiles 1 to 100 as single images, each its own texture.
    void singleImages() {
        TileMap::tileImages.clear();
        for (int k = 0; k < 100; ++k) TileMap::tileImages.push_back(Image::createImage(24, 24));
    }
    uint64_t tile(int value) const { return textureOf(TileMap::tileImages[size_t(value - 1)]); }
    // The window over the whole grid, and the camera away from both borders.
    static void wholeWindow() {
        GameScr::firstTileCol = 0;
        GameScr::endTileCol = TileMap::width;
        GameScr::firstTileRow = 0;
        GameScr::endTileRow = TileMap::height;
        GameScr::cameraX = 100;
        GameScr::cameraMaxX = 1000;
    }
    static Blit at(uint64_t texture, int x, int y, int sy = 0) { return {texture, 0, sy, 24, 24, x, y}; }
    std::vector<Blit> paint() {
        rec.rec().clear();
        DrawContext g;
        TileMap::paintTiles(g);
        return blits(rec.rec());
    }
    std::vector<Blit> paintWater() {
        rec.rec().clear();
        DrawContext g;
        TileMap::paintWater(g);
        return blits(rec.rec());
    }

    mediatest::RecordingScope rec;
};

}  // namespace

TEST_F(TilePainterTest, CellsDrawByTheirTypeBitsAndTheBorderColumnsShowTheirNeighbours) {
    singleImages();
    TileMap::waterfallImage = Image::createImage(24, 96);
    TileMap::waterfallTopImage = Image::createImage(24, 96);
    // Columns 0 .. 5 of one row; the border columns carry bits that must not matter.
    grid(6, 1, {0, 5, 6, 7, 8, 9});
    TileMap::types = {TileMap::TILE_HIDDEN, 0, TileMap::TILE_HIDDEN | TileMap::TILE_WATERFALL, TileMap::TILE_WATERFALL,
                      TileMap::TILE_WATERFALL_TOP, TileMap::TILE_HIDDEN};
    wholeWindow();
    GameCanvas::gameTick = 5;  // waterfall frame (5 mod 8) / 2 = 2
    EXPECT_EQ(paint(), (std::vector<Blit>{at(tile(5), 24, 0), at(textureOf(TileMap::waterfallImage), 72, 0, 48),
                                          at(textureOf(TileMap::waterfallTopImage), 96, 0, 48)}))
        << "a hidden waterfall draws nothing; the border columns are left to the border rules";

    // At the left edge column 0 shows column 1's tile; past the right limit column 5 shows
    // column 4's.
    GameScr::cameraX = 10;
    auto drawn = paint();
    EXPECT_EQ(drawn.back(), at(tile(5), 0, 0));
    GameScr::cameraX = 1001;
    drawn = paint();
    EXPECT_EQ(drawn.back(), at(tile(8), 120, 0));
}

TEST_F(TilePainterTest, PressedParallaxAndTileSetRulesShapeTheBlits) {
    singleImages();
    TileMap::waterfallImage = Image::createImage(24, 96);
    grid(5, 1, {0, 3, 4, 4, 0});
    TileMap::types = {0, TileMap::TILE_PRESSED | TileMap::TILE_PARALLAX, TileMap::TILE_PRESSED, TileMap::TILE_WATERFALL, 0};
    wholeWindow();
    GameScr::cameraX = 30;
    GameScr::viewHalfWidth = 240;
    // In tile set 2 a pressed tile is drawn twice, one pixel apart, and then with its rule.
    TileMap::tileSetId = 2;
    const int shifted = 240 + (22 * (24 - 30 - 240)) / 24 + 30;
    EXPECT_EQ(paint(), (std::vector<Blit>{at(tile(3), 24, 0), at(tile(3), 24, 1), at(tile(3), shifted, 0),
                                          at(tile(4), 48, 0), at(tile(4), 48, 1), at(tile(4), 48, 0),
                                          at(tile(4), 48, 1), at(textureOf(TileMap::waterfallImage), 72, 0)}));
    // Elsewhere the pressed rule alone.
    TileMap::tileSetId = 1;
    EXPECT_EQ(paint(), (std::vector<Blit>{at(tile(3), shifted, 0), at(tile(4), 48, 0), at(tile(4), 48, 1),
                                          at(textureOf(TileMap::waterfallImage), 72, 0)}));
    // Tile set 13 shows only its waterfalls.
    TileMap::tileSetId = 13;
    EXPECT_EQ(paint(), (std::vector<Blit>{at(textureOf(TileMap::waterfallImage), 72, 0)}));
}

TEST_F(TilePainterTest, ATileIndexPastTheLoadedImagesDrawsNothing) {
    // A sheet of four tiles and single images of a set of 100.
    TileMap::tileImages = {Image::createImage(24, 96)};
    const uint64_t sheet = textureOf(TileMap::tileImages[0]);
    grid(4, 1, {0, 4, 5, 0});
    wholeWindow();
    EXPECT_EQ(paint(), (std::vector<Blit>{at(sheet, 24, 0, 72)})) << "tile 4 is the sheet's last, tile 5 is past it";
    singleImages();
    grid(4, 1, {0, 100, 101, 0});
    TileMap::tiles[2] = 255;
    EXPECT_EQ(paint(), (std::vector<Blit>{at(tile(100), 24, 0)}));
    TileMap::tileImages.clear();
    EXPECT_TRUE(paint().empty());
}

TEST_F(TilePainterTest, NothingIsPaintedWhileTheMapLoads) {
    singleImages();
    grid(3, 1, {1, 1, 1});
    wholeWindow();
    Char::mapLoading = true;
    EXPECT_TRUE(paint().empty());
}

TEST_F(TilePainterTest, WaterDrawsItsSurfaceAndStartsOneWaterLine) {
    TileMap::waterSurfaceImage = Image::createImage(24, 48);
    TileMap::waterSurfaceImageB = Image::createImage(24, 48);
    grid(4, 3, std::vector<int32_t>(12, 9));
    TileMap::types[5] = TileMap::TILE_WATER;  // (1, 1)
    TileMap::types[8] = TileMap::TILE_WATER;  // (0, 2): a border column, also drawn
    wholeWindow();
    const uint64_t surface = textureOf(TileMap::waterSurfaceImage);
    GameCanvas::gameTick = 6;  // frame (6 mod 8) / 4 = 1
    TileMap::mapId = 5;
    // The surfaces (the sparkles the first one starts are the weather's).
    EXPECT_EQ(maptest::blitsOf(paintWater(), surface), (std::vector<Blit>{at(surface, 0, 36, 24), at(surface, 24, 12, 24)}));
    EXPECT_EQ(TileMap::waterLineY, 36) << "the first surface drawn starts the water line";
    paintWater();
    EXPECT_EQ(TileMap::waterLineY, 36) << "and only the first";

    // A map without a water line draws each surface three times.
    TileMap::mapId = 54;
    TileMap::waterLineY = 0;
    GameCanvas::gameTick = 0;
    EXPECT_EQ(maptest::blitsOf(paintWater(), surface), (std::vector<Blit>{at(surface, 0, 47), at(surface, 0, 45), at(surface, 0, 36),
                                               at(surface, 24, 23), at(surface, 24, 21), at(surface, 24, 12)}));
    EXPECT_EQ(TileMap::waterLineY, 0);

    TileMap::mapId = 5;
    TileMap::tileSetId = 5;
    const auto drawn = paintWater();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].texture, textureOf(TileMap::waterSurfaceImageB)) << "tile set 5 has its own water";
    GameCanvas::lowGraphics = true;
    EXPECT_TRUE(paintWater().empty());
}

TEST_F(TilePainterTest, TheTileWindowNeverLeavesTheGrid) {
    singleImages();
    // A map narrower than the 480-wide view: the camera sits left of the map.
    grid(10, 8, std::vector<int32_t>(80, 1));
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::cameraMaxX, 24 * 9 - 480);
    EXPECT_EQ(GameScr::cameraX, -264);
    EXPECT_EQ(GameScr::firstTileCol, 0);
    EXPECT_EQ(GameScr::endTileCol, 10) << "not 22: the next row's cells are not this row's";
    EXPECT_EQ(GameScr::endTileRow, 7);
    auto drawn = paint();
    // Columns 1 to 8 of rows 0 to 6, and column 0 by the left border rule.
    EXPECT_EQ(drawn.size(), size_t(8 * 7 + 7));
    for (const Blit& b : drawn) {
        EXPECT_LT(b.x, 240);
        EXPECT_LT(b.y, 7 * 24);
    }

    // The right edge of a wide map.
    grid(60, 20, std::vector<int32_t>(1200, 1));
    Char::me()->placeOnMap(60 * 24, 300);
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::cameraX, GameScr::cameraMaxX);
    EXPECT_EQ(GameScr::endTileCol, 60);
    drawn = paint();
    const int maxX = std::max_element(drawn.begin(), drawn.end(), [](const Blit& a, const Blit& b) { return a.x < b.x; })->x;
    EXPECT_EQ(maxX, 58 * 24) << "the last column is the border column";
}

TEST_F(TilePainterTest, TheCameraStartsAtTheOwnCharacterWithinTheMapsLimits) {
    grid(100, 30, std::vector<int32_t>(3000, 1));
    auto me = Char::me();
    me->facing = -1;
    me->placeOnMap(30, 100);
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::viewWidth, 480);
    EXPECT_EQ(GameScr::viewSixthWidth, 80);
    EXPECT_EQ(GameScr::viewTwoThirdsHeight, 213);
    EXPECT_EQ(GameScr::viewTilesWide, 22);
    EXPECT_EQ(GameScr::cameraX, 24) << "30 - 80 - 240 = -290 is held at 24";
    EXPECT_EQ(GameScr::cameraY, 0);
    EXPECT_EQ(GameScr::cameraTargetX, 24);

    me->facing = 1;
    me->placeOnMap(1200, 500);
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::cameraX, 1200 + 80 - 240);
    EXPECT_EQ(GameScr::cameraY, 500 - 213);
    EXPECT_EQ(GameScr::firstTileCol, 1040 / 24 - 1);
    EXPECT_EQ(GameScr::endTileCol, GameScr::firstTileCol + 22);
    EXPECT_EQ(GameScr::firstTileRow, 287 / 24);
    EXPECT_EQ(GameScr::endTileRow, 287 / 24 + 320 / 24 + 2);

    // A given point uses the view height less 120 instead of half the width; y is held at the
    // bottom limit.
    GameScr::loadCamera(1200, 600);
    EXPECT_EQ(GameScr::cameraX, 1200 + 80 - 200);
    EXPECT_EQ(GameScr::cameraY, 24 * 29 - 320);

    GameCanvas::width = 500;
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::viewTilesWide, 23);
}

// The tiles hide everything painted before them only when every cell the view shows holds an
// opaque tile drawn in its own place: then the game screen may leave the frame's clear out.
TEST_F(TilePainterTest, TheTilesCoverTheViewOnlyWithOpaqueTilesInPlaceInEveryCell) {
    const auto opaque = [](int w, int h) {
        auto image = Image::createImage(w, h);
        host::PixelBuffer& px = image->texture->pixels();
        std::fill(px.px.begin(), px.px.end(), host::Rgba8{10, 20, 30, 255});
        image->texture->commit();
        return image;
    };
    // An 8 x 4 grid of tile 1; the view of 100 x 60 at camera (30, 10) shows columns 1 to 5 and
    // rows 0 to 2.
    const auto fresh = [&] {
        TileMap::tileImages.clear();
        for (int k = 0; k < 3; ++k) TileMap::tileImages.push_back(opaque(24, 24));
        TileMap::tileImages.push_back(Image::createImage(24, 24));  // tile 4: transparent
        grid(8, 4, std::vector<int32_t>(32, 1));
        wholeWindow();
        GameScr::cameraX = 30;
        GameScr::cameraY = 10;
        TileMap::tileSetId = 1;
        Char::mapLoading = false;
    };
    constexpr int kCell = 2 + 1 * 8;  // (2, 1), inside the view
    struct Case {
        const char* name;
        std::function<void()> change;
        bool covers;
    } cases[] = {
        {"opaque tiles everywhere", [] {}, true},
        {"a cell outside the view is empty", [] { TileMap::tiles[7 + 3 * 8] = 0; }, true},
        {"an empty cell", [] { TileMap::tiles[kCell] = 0; }, false},
        {"a transparent tile", [] { TileMap::tiles[kCell] = 4; }, false},
        {"a hidden cell", [] { TileMap::types[kCell] = TileMap::TILE_HIDDEN; }, false},
        {"a waterfall", [] { TileMap::types[kCell] = TileMap::TILE_WATERFALL; }, false},
        {"a parallax tile drawn aside", [] { TileMap::types[kCell] = TileMap::TILE_PARALLAX; }, false},
        {"a pressed tile still in its place", [] { TileMap::types[kCell] = TileMap::TILE_PRESSED; }, true},
        {"the left border column in view", [] { GameScr::cameraX = 20; }, false},
        {"the right border column in view", [] { GameScr::cameraX = 80; }, false},
        {"past the tile window", [] { GameScr::endTileRow = 2; }, false},
        {"the map still loading", [] { Char::mapLoading = true; }, false},
        {"the waterfall-only tile set", [] { TileMap::tileSetId = 13; }, false},
        {"an opaque sheet", [&] { TileMap::tileImages = {opaque(24, 72)}; }, true},
        {"a tile past the sheet", [&] {
             TileMap::tileImages = {opaque(24, 72)};
             TileMap::tiles[kCell] = 4;
         },
         false},
    };
    for (const Case& c : cases) {
        fresh();
        c.change();
        EXPECT_EQ(TileMap::coversView(100, 60), c.covers) << c.name;
    }
}
