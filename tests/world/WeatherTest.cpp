// Weather and background effects: what each type sets up, how its particles move per tick, and
// what the paint entry points draw (recorded calls at zoom 1).
#include <gtest/gtest.h>

#include <set>

#include "base/SystemUtil.h"
#include "media/ImageLoader.h"
#include "media/MediaTestUtil.h"
#include "media/Small.h"
#include "world/MapFixture.h"
#include "world/ShipEffect.h"

using maptest::blits;
using maptest::MapTest;

namespace {

// Builds on a map of 40 x 20 tiles of 24 pixels, that is 960 x 480, which the ship's start
// positions and the fog's tile limit below depend on. Tests write particle fields directly to
// replace random values, then step the effects by ticks.
class WeatherTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        SystemUtil::clientType = 4;
        // A 40 x 20 map of sky: nothing lands.
        grid(40, 20, std::vector<int32_t>(800, 0));
        TileMap::pixelWidth = 40 * 24;
        TileMap::pixelHeight = 20 * 24;
    }
    // Ships and images are static and not part of the map fixture's own state as set up here, so
    // they are cleared first, then the base cleans up.
    void TearDown() override {
        ShipEffect::resetState();
        ImageLoader::resetState();
        MapTest::TearDown();
    }
    // Relies on add() appending to the list. It holds only when something is really added: with
    // low graphics on, adding rain leaves the list as it was, and last() would not be the new
    // effect.
    static std::shared_ptr<BgEffect> make(int32_t type) {
        BgEffect::add(type);
        return BgEffect::effects.last();
    }
    // The counter is raised before the update, as effects compare their waits with the current
    // tick: starting from 0, ticks(1) updates at tick 1.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            BgEffect::updateAll();
        }
    }
};

}  // namespace

TEST_F(WeatherTest, LowGraphicsMakesNoWeatherButTheWaterSparklesStill) {
    // The flag is static and is switched off again further down, because the rain added there
    // would otherwise be refused like this one.
    GameCanvas::lowGraphics = true;
    BgEffect::add(BgEffect::RAIN);
    EXPECT_EQ(BgEffect::effects.size(), 0);
    BgEffect::addWater(0x7BC56E, 40);
    ASSERT_EQ(BgEffect::effects.size(), 1);
    const auto water = BgEffect::effects.first();
    EXPECT_EQ(water->count, 30);
    EXPECT_EQ(water->colour, 0x7BC56E);
    EXPECT_EQ(water->yOffset, 40);
    // The step depends on the particle's index: the first of the 30 moves by 1, the last by 3.
    EXPECT_EQ(water->stepX[0], 1) << "class 7";
    EXPECT_EQ(water->stepX[29], 3) << "class 10";
    // A water effect alone does not count as rain, even though the list is not empty.
    EXPECT_FALSE(BgEffect::hasRain());
    GameCanvas::lowGraphics = false;
    make(BgEffect::RAIN_LARGE);
    EXPECT_TRUE(BgEffect::hasRain());
    EXPECT_TRUE(BgEffect::fogEnabled) << "every constructor sets the fog flag";
}

TEST_F(WeatherTest, EachTypeSetsUpItsParticles) {
    // Counts, waits and routes are random, so one pass could miss a bad range. Each round starts
    // from an empty state to keep the effects of earlier rounds out.
    for (int round = 0; round < 20; ++round) {
        BgEffect::resetState();
        const auto rain = make(BgEffect::RAIN);
        // The range is 160 to 239 drops: 480 / 3 is included, 480 / 2 is not.
        EXPECT_GE(rain->count, 480 / 3);
        EXPECT_LT(rain->count, 480 / 2);
        for (int32_t i = 0; i < rain->count; ++i) {
            EXPECT_TRUE(rain->sizeClass[size_t(i)] == 1 || rain->sizeClass[size_t(i)] == 2);
            EXPECT_EQ(rain->stepX[size_t(i)], -12);
        }
        const auto stars = make(BgEffect::STARS);
        EXPECT_GE(stars->count, 5);
        EXPECT_LE(stars->count, 9);
        for (int32_t i = 0; i < stars->count; ++i) {
            EXPECT_LT(stars->posY[size_t(i)], 50);
            // Even stars start at 0, odd multiples of three at 1 and the other odd ones at 3, so
            // stars 0 to 5 begin with 0, 3, 0, 1, 0, 3.
            EXPECT_EQ(stars->twinkle[size_t(i)], i % 2 == 0 ? 0 : (i % 3 == 0 ? 1 : 3));
        }
        const auto leaves = make(BgEffect::LEAVES_1);
        EXPECT_GE(leaves->count, 15);
        EXPECT_LT(leaves->count, 25);
        const auto snow = make(BgEffect::SNOW);
        EXPECT_EQ(snow->count, 100);
        const auto dots = make(BgEffect::DOTS);
        EXPECT_EQ(dots->count, 20);
        const auto ship = make(BgEffect::SHIP);
        EXPECT_GE(ship->shipWait, 100);
        EXPECT_LT(ship->shipWait, 300);
        // Route 1 starts 50 pixels left of the map, the other route 50 pixels right of it, at 960
        // + 50 = 1010, and is drawn with transform 2.
        EXPECT_EQ(ship->shipX, ship->shipRoute == 1 ? -50 : 40 * 24 + 50);
        EXPECT_EQ(ship->shipTransform, ship->shipRoute == 1 ? 0 : 2);
    }
    make(BgEffect::LIGHTNING);
    EXPECT_TRUE(GameCanvas::flashEnabled);
    EXPECT_EQ(make(BgEffect::NOTHING)->count, 0);
    EXPECT_EQ(make(99)->count, 0) << "an unknown type has no particles";
}

// The wait is not a countdown: the ship starts when the global tick is a multiple of shipWait. The
// random route, speed and wait are replaced by fixed ones so that the positions can be worked out.
TEST_F(WeatherTest, AShipWaitsForAMultipleOfItsWaitThenCrossesAndWaitsAgain) {
    const auto ship = make(BgEffect::SHIP);
    ship->shipRoute = 1;
    ship->shipX = -50;
    ship->shipSpeed = 3;
    ship->shipWait = 150;
    GameCanvas::gameTick = 0;
    ++GameCanvas::gameTick;
    BgEffect::updateAll();
    EXPECT_FALSE(ship->shipMoving);
    // One tick has passed already, so this ends at 149, the last tick before the start.
    ticks(148);
    EXPECT_EQ(ship->shipX, -50) << "no crossing before tick 150";
    ticks(1);
    EXPECT_TRUE(ship->shipMoving);
    // The ship starts and moves in the same tick: -50 + 3 = -47 at tick 150.
    EXPECT_EQ(ship->shipX, -47);
    ticks(1);
    EXPECT_EQ(ship->shipX, -44) << "3 pixels per tick";
    // Beyond the right edge a new route starts, which waits for the tick counter again.
    ship->shipX = 40 * 24 + 49;
    ticks(1);
    EXPECT_FALSE(ship->shipMoving);
    // The new route draws its own speed, so the fixed 3 set above no longer holds for certain.
    EXPECT_TRUE(ship->shipSpeed == 3 || ship->shipSpeed == 4);
    const int32_t parked = ship->shipX;
    ticks(5);
    EXPECT_EQ(ship->shipX, parked);
}

// Leaves turn their frame at a period that depends on their type, while a snowflake keeps the one
// it was given. Four ticks lie between the two periods, which tells them apart.
TEST_F(WeatherTest, LeafFramesChangeEveryFiveOrThreeTicksAndSnowKeepsItsFrame) {
    const auto big = make(BgEffect::LEAVES_2);
    const auto small = make(BgEffect::LEAVES_1);
    const auto snow = make(BgEffect::SNOW);
    const int32_t snowFrame = snow->frameIndex[1];
    ticks(4);
    EXPECT_EQ(big->frameIndex[1], 0);
    EXPECT_EQ(small->frameIndex[1], 1) << "after 3 ticks";
    ticks(1);
    EXPECT_EQ(big->frameIndex[1], 1) << "after 5 ticks";
    ticks(10);
    EXPECT_EQ(snow->frameIndex[1], snowFrame);
    // A leaf on ground lands, rests 100 ticks and starts again from the top.
    small->posX[1] = small->posY[1] = 100;
    TileMap::types.assign(800, TileMap::TILE_GROUND);
    ticks(1);
    EXPECT_TRUE(small->landed[1]);
    const int32_t x = small->posX[1];
    // With the landing tick this makes 99 ticks; the leaf must still lie where it fell.
    ticks(98);
    EXPECT_EQ(small->posX[1], x);
    // Sky again before the hundredth tick, so that no ground can catch the leaf as it restarts.
    TileMap::types.assign(800, 0);
    ticks(1);
    EXPECT_FALSE(small->landed[1]);
    EXPECT_LE(small->posY[1], 0);
}

// Large rain recycles only the drops whose index is a multiple of three; the others keep falling
// once below the view, so the visible rain thins out.
TEST_F(WeatherTest, RainWithoutSmallDropsRestartsOnlyEveryThirdDrop) {
    const auto rain = make(BgEffect::RAIN_LARGE);
    ASSERT_GE(rain->count, 3);
    // y 325 lies 5 pixels below the view's height of 320, the condition for a restart.
    for (size_t i = 0; i < 3; ++i) rain->posY[i] = 320 + 5;
    ticks(1);
    // The restart puts the drop at 0 or above, and the same tick adds a step of 12, hence at most
    // 12. Drops 1 and 2 simply go on to 337.
    EXPECT_LE(rain->posY[0], 12) << "restarted above the view, then fell one step";
    EXPECT_EQ(rain->posY[1], 325 + 12) << "falls on out of the view";
    EXPECT_EQ(rain->posY[2], 325 + 12);
    // Plain rain lands its drops on the ground and splashes.
    const auto plain = make(BgEffect::RAIN);
    TileMap::types.assign(800, TileMap::TILE_GROUND);
    plain->posX[1] = 100;
    plain->posY[1] = 100;
    ticks(1);
    EXPECT_TRUE(plain->landed[1]);
    // The landing tick does not add the fall step, so the splash stays at the height of the hit.
    EXPECT_EQ(plain->posY[1], 100);
}

// The frame size belongs to the class, not to one effect: the second kind of leaves sets it to 18
// and snow does not set it back. The order of the two make() calls is therefore the point of the
// test.
TEST_F(WeatherTest, LeafSizeIsSharedAndSnowAfterLeavesTwoDrawsEighteenPixelFrames) {
    make(BgEffect::LEAVES_2);
    make(BgEffect::SNOW);
    EXPECT_EQ(BgEffect::leafFrameSize, 18);
    mediatest::RecordingScope rec;
    DrawContext g;
    // Takes the leaves out of the list so that only snow is recorded; the shared size stays at 18.
    BgEffect::effects.removeAt(0);
    const auto snow = BgEffect::effects.first();
    for (int32_t i = 0; i < snow->count; ++i) {
        // Puts the flakes at one point in the view, so that none is left out of the count for
        // being off screen.
        snow->posX[size_t(i)] = 10;
        snow->posY[size_t(i)] = 10;
        snow->frameIndex[size_t(i)] = 1;
    }
    BgEffect::paintFront(g);
    const auto drawn = blits(rec.rec());
    // Front flakes are those with index 0, 3, 6 and so on: for 100 flakes (100 + 2) / 3 = 34, with
    // index 99 the last.
    ASSERT_EQ(drawn.size(), size_t((snow->count + 2) / 3)) << "the front third";
    // Frames lie one below the other in the image, so frame 1 begins at 1 * 18.
    EXPECT_EQ(drawn[0].sy, 18);
    EXPECT_EQ(drawn[0].h, 18);
}

TEST_F(WeatherTest, StarsDrawInScreenCoordinatesWhateverTheTranslation) {
    const auto stars = make(BgEffect::STARS);
    mediatest::RecordingScope rec;
    DrawContext g;
    // Stands for a scrolled camera. Stars must cancel it while drawing and restore it afterwards,
    // or what is painted next would be shifted.
    g.translate(-300, -200);
    BgEffect::paintSky(g);
    const auto drawn = blits(rec.rec());
    ASSERT_EQ(drawn.size(), size_t(stars->count));
    EXPECT_EQ(drawn[0].x, stars->posX[0]);
    EXPECT_EQ(drawn[0].y, stars->posY[0]);
    EXPECT_EQ(g.getTranslateX(), -300) << "the translation comes back";
}

TEST_F(WeatherTest, SmallImageLeavesDrawNothingUntilTheImageArrives) {
    const auto leaves = make(BgEffect::SMALL_LEAVES);
    for (int32_t i = 0; i < leaves->count; ++i) leaves->posX[size_t(i)] = leaves->posY[size_t(i)] = 20;
    mediatest::RecordingScope rec;
    DrawContext g;
    BgEffect::paintFront(g);
    BgEffect::paintBack(g);
    EXPECT_TRUE(blits(rec.rec()).empty());
    // The table is indexed by image id, so it must reach one past the leaf's id before the entry
    // is stored.
    ImageLoader::smallImages.resize(BgEffect::kSmallLeafImage + 1);
    ImageLoader::smallImages[BgEffect::kSmallLeafImage] =
        std::make_shared<Small>(Image::createImage(16, 64), BgEffect::kSmallLeafImage);
    BgEffect::paintFront(g);
    BgEffect::paintBack(g);
    // Front and back each paint a share of the leaves; only their sum must equal the count. The
    // recorder was empty before, so nothing older is counted.
    EXPECT_EQ(blits(rec.rec()).size(), size_t(leaves->count));
}

TEST_F(WeatherTest, FogScrollsAndTilesFromTheCameraOn) {
    make(BgEffect::FOG_SCROLL);
    ASSERT_TRUE(BgEffect::fogImage) << "the generated fog band";
    BgEffect::fogY = 300;
    ticks(3);
    EXPECT_EQ(BgEffect::fogX, -3);
    // One full tile to the left looks the same as 0, so the jump back is not visible.
    BgEffect::fogX = -BgEffect::fogWidth;
    ticks(1);
    EXPECT_EQ(BgEffect::fogX, 0) << "wraps after a whole tile";
    // Tiles lie at multiples of the width 287. The limit is 400 - 287 = 113, so 0 is skipped and
    // 287, 574 and 861 are drawn; 1148 would lie beyond the map's 960.
    GameScr::cameraX = 400;
    mediatest::RecordingScope rec;
    DrawContext g;
    BgEffect::paintFog(g);
    std::set<int> xs;
    for (const auto& b : blits(rec.rec())) {
        xs.insert(b.x);
        EXPECT_EQ(b.y, 300);
    }
    EXPECT_EQ(xs, (std::set<int>{287, 574, 861})) << "tiles from camera x - 287 on, below the map width";
    GameCanvas::lowGraphics = true;
    // Removes the tiles recorded above; otherwise the check for an empty recording would fail
    // whatever paintFog does now.
    rec.rec().clear();
    BgEffect::paintFog(g);
    EXPECT_TRUE(blits(rec.rec()).empty());
}
