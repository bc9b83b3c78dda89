// End to end against the test server process: a new player logs in with data set 0 downloaded
// (the five drawing tables read into the game screen), enters the map, sends the ready request,
// sends back the default skill layouts and chooses the first skill; then the own character walks
// to the map's right edge (moved step by step, the camera aimed as the character's own update
// aims it) and the camera follows, stopping at its limit. A headless screenshot shows it there.
#include <gtest/gtest.h>

#include <cstdlib>

#include <span>

#include "GameEndToEnd.h"
#include "base/LogCapture.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "net/Cmd.h"
#include "support/WorldRoad.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TablesPart.h"
#include "world/ParticleSystem.h"

using testserver::TablesPart;
using testsupport::TestServerProcess;

namespace {

class GameScrEndToEnd : public gametest::GameEndToEnd {};

TEST_F(GameScrEndToEnd, TheCameraFollowsAWalkToTheMapsRightEdgeAndStopsAtItsLimit) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach20", "matkhau20"));

    // Data set 0 came down and its five tables were read.
    EXPECT_TRUE(DataSets::loadSet(DataSets::DATA));
    EXPECT_EQ(GameScr::partTable.size(), size_t(TablesPart::kParts));
    EXPECT_EQ(GameScr::effectTable.size(), size_t(TablesPart::kEffects));
    EXPECT_EQ(GameScr::arrowTemplates.size(), size_t(TablesPart::kArrows));
    EXPECT_EQ(GameScr::dartTemplates.size(), size_t(TablesPart::kDarts));
    ASSERT_EQ(GameScr::skillAnimations.size(), size_t(TablesPart::skillAnimations()));
    for (const auto& a : GameScr::skillAnimations) EXPECT_TRUE(a);
    EXPECT_EQ(GameScr::dartById(1)->speed, 768);

    // The ready request, the default layouts of both bars and the skill choice went out.
    ASSERT_TRUE(run.runUntil([&] { return sends(Cmd::SKILL_CHOICE) >= 1; })) << "no skill choice";
    run.frames(3);
    EXPECT_GE(sends(Cmd::MAP_READY), 1u);
    EXPECT_EQ(sends(Cmd::SKILL_LAYOUT), 2u);
    EXPECT_EQ(sends(Cmd::SKILL_CHOICE), 1u);
    for (const auto* bar : {&GameScr::screenSkills, &GameScr::keySkills}) {
        for (int i = 0; i < GameScr::kSkillSlots; ++i) {
            const auto& s = (*bar)[size_t(i)];
            if (i < 3) {
                ASSERT_TRUE(s) << i;
                EXPECT_EQ(s->getTemplate()->type, i);
            } else {
                EXPECT_FALSE(s) << i;
            }
        }
    }
    ASSERT_TRUE(Char::me()->currentSkill);
    EXPECT_EQ(Char::me()->currentSkill->getTemplate()->type, 0);

    // The walk: four pixels a tick from the start to the column before the exit (the map's last
    // two columns lead on to the next map).
    ASSERT_EQ(DrawContext::zoom, 2);
    ASSERT_EQ(GameScr::viewWidth, 512);
    const int32_t limit = 24 * (TileMap::width - 1) - 512;
    EXPECT_EQ(GameScr::cameraMaxX, limit);
    auto& me = *Char::me();
    me.facing = 1;
    // The map entry aimed the camera ahead of the character; the per-tick aim settles first.
    run.frames(10);
    int32_t lastX = GameScr::cameraX;
    bool followed = true;
    while (me.x < 24 * (TileMap::width - 3)) {
        me.x += 4;
        run.frames(1);
        // The camera moves toward its target and never past the map's limit.
        followed = followed && GameScr::cameraX >= lastX && GameScr::cameraX <= limit;
        lastX = GameScr::cameraX;
    }
    EXPECT_TRUE(followed);
    EXPECT_GT(GameScr::cameraTargetX, limit) << "the target lies past the edge";
    run.frames(60);
    EXPECT_EQ(GameScr::cameraX, limit);
    EXPECT_EQ(GameScr::cameraY, GameScr::cameraMaxY);
    EXPECT_EQ(GameScr::endTileCol, TileMap::width) << "the visible range ends at the grid";
    EXPECT_EQ(GameScr::firstTileCol, limit / 24 - 1);

    // The frame shows the map's last columns through the camera, pixel for pixel from the sheet
    // (without the weather).
    worldroad::clearWeather();
    run.frames(1);
    const int z = DrawContext::zoom, cx = GameScr::cameraX, cy = GameScr::cameraY;
    int checked = 0;
    for (int row = 0; row < TileMap::height; ++row) {
        for (int col : {TileMap::width - 2, TileMap::width - 3}) {
            const int tile = TileMap::tiles[size_t(row * TileMap::width + col)];
            if (tile <= 0 || (TileMap::types[size_t(row * TileMap::width + col)] & TileMap::TILE_HIDDEN)) continue;
            const int x = (24 * col - cx) * z + 5, y = (24 * row - cy) * z + 5;
            // The skill bar and the bean button stand over the bottom strip.
            if (y < 0 || y >= 500) continue;
            // The own character and its shadow stand over the cells around its feet.
            const auto& me = *Char::me();
            if (std::abs(24 * col + 12 - me.x) < 36 && 24 * row > me.y - 80 && 24 * row < me.y + 24) continue;
            int32_t rgb = 0;
            TileMap::tileImages[0]->getRGB(std::span<int32_t>(&rgb, 1), 5, (tile - 1) * 24 * z + 5, 1, 1);
            EXPECT_TRUE(run.h.pixelIs(x, y, {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}, 2)) << col << "," << row;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(run.h.savePng("game-camera-right-edge").empty());
}

}  // namespace
