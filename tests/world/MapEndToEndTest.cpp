// End to end against the test server process: a new player registers, logs in, chooses the
// first character and the world sends its map; the tile map holds the generated meadow with the
// server's tile types, and the painted frame shows its background and tiles at zoom 2.
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "core/NoticeBox.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "support/WorldRoad.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/ParticleSystem.h"

using testsupport::TestServerProcess;

namespace {

class MapEndToEnd : public worldroad::WorldEndToEnd {
protected:
    // The screen pixel (device) of map point (x, y), and the pixel the tile sheet holds for it.
    static host::Rgba8 sheetPixel(int tile, int dx, int dy) {
        int32_t rgb = 0;
        TileMap::tileImages[0]->getRGB(std::span<int32_t>(&rgb, 1), dx, (tile - 1) * 24 * DrawContext::zoom + dy, 1, 1);
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    }
};

}  // namespace

TEST_F(MapEndToEnd, ThePlayerEntersTheWorldAndSeesTheMeadowOverItsBackground) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach01", "matkhau01"));

    // The map change of the world: the generated meadow, typed by the data set's table.
    EXPECT_EQ(TileMap::mapId, 5);
    EXPECT_EQ(TileMap::mapName, "Đồng Cỏ Sương");
    EXPECT_EQ(TileMap::width, 64);
    EXPECT_EQ(TileMap::height, 14);
    EXPECT_EQ(TileMap::mapNames.size(), 11u);
    EXPECT_EQ(TileMap::waypoints.size(), 1);
    EXPECT_TRUE(TileMap::hasType(10, 240, TileMap::TILE_GROUND)) << "the grass";
    EXPECT_FALSE(TileMap::hasType(10, 239, TileMap::TILE_GROUND)) << "the sky above it";
    EXPECT_EQ(TileMap::typeAtTile(18, 9), TileMap::TILE_WALL_LEFT);
    EXPECT_EQ(TileMap::typeAtTile(20, 9), TileMap::TILE_WALL_RIGHT);
    EXPECT_EQ(TileMap::typeAtTile(28, 10), TileMap::TILE_WATER);
    EXPECT_EQ(TileMap::typeAtTile(33, 7), TileMap::TILE_WATERFALL);
    EXPECT_EQ(TileMap::typeAtTile(33, 4), TileMap::TILE_WATERFALL_TOP);
    EXPECT_EQ(TileMap::typeAtTile(45, 9), TileMap::TILE_PARALLAX);
    EXPECT_EQ(TileMap::typeAtTile(54, 5), TileMap::TILE_GROUND | TileMap::TILE_CEILING) << "listed twice";
    EXPECT_EQ(Char::me()->x, 22 * 24);
    EXPECT_EQ(GameCanvas::bgType, 0);
    EXPECT_EQ(TileMap::tileImages.size(), 1u) << "the sheet of the zoom folder";

    // The frame: at zoom 2 the view is 512 x 300 and the camera stands left of the own character.
    ASSERT_EQ(DrawContext::zoom, 2);
    EXPECT_EQ(GameScr::viewWidth, 512);
    // The map entry aims the camera a sixth of the view ahead; the own character's update then
    // eases it toward the character's own aim.
    EXPECT_LE(GameScr::cameraX, 22 * 24 + 512 / 6 - 256);
    EXPECT_GE(GameScr::cameraX, 22 * 24 - 256);
    EXPECT_EQ(GameScr::cameraY, 24 * 13 - 300);
    EXPECT_TRUE(NoticeBox::showing);
    EXPECT_EQ(NoticeBox::subText, "Khu vực 0");
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing; })) << "the map notice goes after its 30 ticks";
    // The tiles bare: without the weather.
    worldroad::clearWeather();
    run.frames(1);
    const int z = DrawContext::zoom, cx = GameScr::cameraX, cy = GameScr::cameraY;
    // The sky band above the farthest layer, right of the information box.
    EXPECT_TRUE(run.h.pixelIs(700, 4, {0x18, 0xB0, 0xF8, 255}, 1));
    // Tiles drawn through the camera, pixel for pixel from the sheet: grass, dirt, the pillar.
    struct Cell {
        int col, row, tile;
    };
    for (const Cell c : {Cell{16, 10, 1}, Cell{17, 11, 2}, Cell{19, 9, 8}, Cell{18, 9, 5}}) {
        for (const auto& [dx, dy] : {std::pair{3, 3}, std::pair{30, 20}, std::pair{45, 40}}) {
            const int x = (24 * c.col - cx) * z + dx, y = (24 * c.row - cy) * z + dy;
            EXPECT_TRUE(run.h.pixelIs(x, y, sheetPixel(c.tile, dx, dy), 2)) << c.col << "," << c.row << " +" << dx << "," << dy;
        }
    }
    EXPECT_FALSE(run.h.savePng("map-zoom2-background0").empty());

    // The same map over background type 1.
    GameCanvas::loadBackground(1);
    ASSERT_TRUE(GameCanvas::bgValid);
    // The new background finds the water line again, whose sparkles bring the fog back: cleared
    // once the line is found.
    run.frames(1);
    worldroad::clearWeather();
    run.frames(1);
    EXPECT_TRUE(run.h.pixelIs(700, 4, {0x1D, 0x92, 0xB6, 255}, 1));
    const int x = (24 * 16 - cx) * z + 3, y = (24 * 10 - cy) * z + 3;
    EXPECT_TRUE(run.h.pixelIs(x, y, sheetPixel(1, 3, 3), 2)) << "the tiles over the new background";
    EXPECT_FALSE(run.h.savePng("map-zoom2-background1").empty());
}
