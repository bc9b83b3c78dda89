// The fireworks: the wait between bursts on the injected clock, and the sparks' flight with a
// seeded random source.
#include <gtest/gtest.h>

#include <vector>

#include "host/testing/ManualClock.h"
#include "media/MediaTestUtil.h"
#include "world/Particle.h"
#include "world/ParticleEmitter.h"
#include "world/MapFixture.h"

using maptest::fills;
using maptest::MapTest;

namespace {

// Drives the fireworks by hand: `later` moves the harness clock, `paint` runs one pass of the
// particle system, and the system's static wait and emitter list are checked in between. The other
// tests build sparks and bursts directly, stepping or painting them without the system. Nothing
// moves on real time, so every count and position is exact.
class FireworksTest : public MapTest {
protected:
    void paint() {
        DrawContext g;
        ParticleSystem::paint(g);
    }
    void later(int64_t ms) { h_.clock().advanceMs(ms); }
};

}  // namespace

TEST_F(FireworksTest, TheFirstPaintStartsAWaitAndTheFirstBurstOpens33StepsLater) {
    paint();
    EXPECT_TRUE(ParticleSystem::waiting);
    EXPECT_EQ(ParticleSystem::waitSteps, 0);
    EXPECT_TRUE(ParticleSystem::emitters.size() == 0);
    // Paints closer together than a step do not count.
    for (int step = 1; step <= 32; ++step) {
        // The second paint finds no time passed since the first, so the counter must still equal
        // the step. After 32 steps, 4800 ms, there is still no burst.
        later(150);
        paint();
        paint();
        EXPECT_EQ(ParticleSystem::waitSteps, step);
        EXPECT_EQ(ParticleSystem::emitters.size(), 0) << "step " << step;
    }
    later(150);
    paint();
    ASSERT_EQ(ParticleSystem::emitters.size(), 1);
    const auto burst = ParticleSystem::emitters.get(0);
    // 72 sparks at 5 degrees apart make the full 360 degree circle.
    EXPECT_EQ(burst->particles.size(), 72);
    EXPECT_EQ(burst->angleStep, 5);
    EXPECT_GE(burst->x, 50);
    EXPECT_LE(burst->x, 480 - 51);
    EXPECT_GE(burst->y, 320 - 100);
    EXPECT_LE(burst->y, 320 - 1);
    EXPECT_TRUE(ParticleSystem::waiting) << "the next wait starts in the same paint";
    EXPECT_EQ(ParticleSystem::waitSteps, 0);

    // The next burst replaces it after 33 more steps.
    for (int step = 0; step < 33; ++step) {
        later(150);
        paint();
    }
    ASSERT_EQ(ParticleSystem::emitters.size(), 1);
    EXPECT_NE(ParticleSystem::emitters.get(0), burst);
}

// Heights grow upward here. The expected rises fit 10t - t*t/2 with the fraction dropped: step 1
// gives 9.5, so 9; step 3 gives 25.5, so 25; step 10 gives 50 and step 20 gives 0.
TEST_F(FireworksTest, ASparkRisesSlowsAndFallsUnderGravity) {
    Particle spark(100, 50, 10, 90, 0xFF0000);
    std::vector<int> rise;
    for (int step = 1; step <= 20; ++step) {
        later(150);
        spark.step();
        EXPECT_EQ(spark.steps, step);
        EXPECT_EQ(spark.px, 100) << "straight up";
        rise.push_back(spark.py - 50);
    }
    EXPECT_EQ((std::vector<int>{rise[0], rise[1], rise[2], rise[3]}), (std::vector<int>{9, 18, 25, 32}));
    EXPECT_EQ(rise[9], 50) << "highest at step 10";
    EXPECT_EQ(rise[19], 0) << "back at the start at step 20";
    later(150);
    spark.step();
    EXPECT_LT(spark.py, 50) << "and falls on";
    // No step before 150 ms have passed.
    later(149);
    const int before = spark.steps;
    spark.step();
    EXPECT_EQ(spark.steps, before);
}

TEST_F(FireworksTest, SparksAreDrawnFromTheBottomRightCornerWithTheirTrail) {
    mediatest::RecordingScope rec;
    Particle spark(100, 50, 10, 0, 0x00FF00);
    DrawContext g;
    spark.paint(g);
    // Before its first step the spark is at (0, 0): the bottom-right corner; the trail is the burst
    // point.
    auto f = fills(rec.rec());
    ASSERT_EQ(f.size(), 3u);
    // A point is mirrored on both axes of the 480 x 320 screen: the burst point (100, 50) lands at
    // 480 - 100 = 380 and 320 - 50 = 270.
    EXPECT_EQ(f[0].x, 480);
    EXPECT_EQ(f[0].y, 320);
    EXPECT_EQ(f[1].x, 380);
    EXPECT_EQ(f[1].y, 270);
    EXPECT_EQ(f[0].w, 1);
    EXPECT_EQ(f[0].h, 2);
    // Angle 0 moves toward the left of the screen.
    for (int i = 0; i < 3; ++i) {
        later(150);
        spark.step();
    }
    // Drops the fills of the first paint, so the next three are the second paint's alone.
    rec.rec().clear();
    spark.active = false;
    spark.paint(g);
    f = fills(rec.rec());
    ASSERT_EQ(f.size(), 3u);
    // Three steps at speed 10 bring the spark to 130; the two trail fills follow at 120 and 110.
    // An inactive spark is still drawn.
    EXPECT_EQ(f[0].x, 480 - (100 + 30));
    EXPECT_EQ(f[1].x, 480 - (100 + 20)) << "the previous point";
    EXPECT_EQ(f[2].x, 480 - (100 + 10));
}

TEST_F(FireworksTest, ABurstDrawsItsSparksFromItsOwnRandomSourceAndDropsThoseFarBelow) {
    ParticleEmitter a(200, 250, 5, 72, RandomSource(7)), b(200, 250, 5, 72, RandomSource(7));
    ASSERT_EQ(a.particles.size(), 72);
    for (int i = 0; i < 72; ++i) {
        const auto& p = *a.particles.get(i);
        EXPECT_EQ(p.angle, 5 * i);
        EXPECT_GE(p.speed, 3);
        EXPECT_LE(p.speed, 10);
        EXPECT_NE(std::find(ParticleEmitter::PALETTE.begin(), ParticleEmitter::PALETTE.end(), p.colour),
                  ParticleEmitter::PALETTE.end());
        EXPECT_EQ(p.speed, b.particles.get(i)->speed) << "the same seed, the same burst";
        EXPECT_EQ(p.colour, b.particles.get(i)->colour);
    }
    // The two values sit on either side of the limit: -201 is removed, -200 stays.
    a.particles.get(10)->py = -201;
    a.particles.get(11)->py = -200;
    DrawContext g;
    a.paint(g);
    EXPECT_EQ(a.particles.size(), 71) << "below -200 leaves in the same paint";
    // The removal moves the later sparks down one place, so index 10 now holds the former 11.
    EXPECT_EQ(a.particles.get(10)->py, -200) << "the others are unaffected";
}
