// Effect images (frames of equal size stacked, the numbered images by the geometry table) and the
// flying shots that draw them: directions, velocities, the last step, the frame a direction picks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/EffectFixture.h"
#include "world/EffectImage.h"
#include "world/FlyingProjectile.h"
#include "world/SkillEffect.h"

using effecttest::blits;
using effecttest::EffectTest;

namespace {

// Adds one helper that tells which frame was painted from the top of the source rectangle, which
// works because the frames of an image are stacked.
class EffectImagesTest : public EffectTest {
protected:
    // The source top of each blit of one paint.
    static std::vector<int> sourceTops(host::testing::RecordingSurface& rec, const EffectImage& image,
                                       const std::vector<int32_t>& frames) {
        std::vector<int> tops;
        for (int32_t f : frames) {
            // The recorder gathers draws across paints, so it is emptied first; otherwise drawn[0]
            // would stay the blit of the first frame.
            rec.clear();
            DrawContext g;
            image.paintFrame(f, 10, 10, 0, 0, g);
            const auto drawn = blits(rec);
            tops.push_back(drawn.empty() ? -1 : drawn[0].sy);
        }
        return tops;
    }
};

}  // namespace

TEST_F(EffectImagesTest, AnImageHasAsManyWholeFramesAsItsHeightHoldsAndAtLeastOne) {
    struct Case {
        int height, frameHeight, frames;
    };
    // 100 / 40 leaves a rest of 20 that makes no frame, so 2. 30 / 40 would be 0 and is raised to
    // 1. A frame height of 0 or below also gives 1.
    for (const Case c : {Case{100, 40, 2}, Case{30, 40, 1}, Case{120, 40, 3}, Case{50, 0, 1}, Case{50, -5, 1}}) {
        const EffectImage image(Image::createImage(20, c.height), 20, c.frameHeight);
        EXPECT_EQ(image.frameCount, c.frames) << c.height << " / " << c.frameHeight;
        EXPECT_EQ(image.id, -1);
    }
    // Without a picture the count is 0, not the usual minimum of 1, and the width passed in is not
    // kept.
    const EffectImage none(nullptr, 20, 40);
    EXPECT_EQ(none.frameCount, 0);
    EXPECT_EQ(none.frameWidth, 0);

    // A frame past the last one, or below 0, draws the last; one frame draws whole for any number.
    mediatest::RecordingScope rec;
    const EffectImage four(Image::createImage(20, 160), 20, 40);
    // 160 / 40 gives frames 0 to 3, the last at 3 * 40 = 120. The numbers 4, 99 and -1 all end up
    // there.
    EXPECT_EQ(sourceTops(rec.rec(), four, {0, 2, 3, 4, 99, -1}), (std::vector<int>{0, 80, 120, 120, 120, 120}));
    const EffectImage one(Image::createImage(20, 30), 20, 40);
    EXPECT_EQ(sourceTops(rec.rec(), one, {0, 5, -3}), (std::vector<int>{0, 0, 0}));
}

TEST_F(EffectImagesTest, NumberedImagesTakeTheirSizesFromTheGeometryTable) {
    struct Case {
        int32_t id, frameWidth, frameHeight, frames;
        bool image;
    };
    // Id 3 has a picture but no size in the table, so it counts as one frame. Ids 53, -1 and 1000
    // have no picture and count 0 frames, yet the image keeps the id it was asked for.
    const Case cases[] = {
        {0, 68, 66, 4, true},   {9, 92, 75, 7, true},   {20, 180, 150, 6, true}, {52, 50, 40, 6, true},
        {3, 0, 0, 1, true},     {53, 0, 0, 0, false},   {-1, 0, 0, 0, false},    {1000, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const EffectImage image(c.id);
        EXPECT_EQ(image.id, c.id);
        EXPECT_EQ(image.frameWidth, c.frameWidth) << c.id;
        EXPECT_EQ(image.frameHeight, c.frameHeight) << c.id;
        EXPECT_EQ(image.frameCount, c.frames) << c.id;
        EXPECT_EQ(image.image != nullptr, c.image) << c.id;
        // The guard also keeps ids such as -1 and 1000 from being used as an index into the table.
        if (c.image && c.frameWidth > 0) {
            // The generated file is as tall as the table says.
            EXPECT_EQ(image.image->getHeight(), SkillEffect::IMAGE_GEOMETRY[size_t(c.id)].imageHeight) << c.id;
            EXPECT_EQ(image.image->getWidth(), c.frameWidth) << c.id;
        }
    }
    // Without an image nothing is drawn, whatever the frame.
    mediatest::RecordingScope rec;
    const EffectImage missing(60);
    DrawContext g;
    missing.paintFrame(0, 0, 0, 0, 0, g);
    EXPECT_TRUE(blits(rec.rec()).empty());
}

TEST_F(EffectImagesTest, ADirectionIsOneOf24SectorsOfTheAngle) {
    const FlyingProjectile p;
    struct Case {
        int32_t angle, direction;
    };
    // The index falls as the angle grows, 12 at 0, 6 at 90, 0 at 180, then goes on from the top
    // with 18 at 270. Sector 12 lies on both sides of 0: 346 and 15 belong to it, 345 and 16 do
    // not.
    for (const Case c : {Case{0, 12}, Case{15, 12}, Case{346, 12}, Case{359, 12}, Case{360, 12}, Case{16, 11},
                         Case{29, 11}, Case{180, 0}, Case{345, 13}, Case{90, 6}, Case{270, 18}})
        EXPECT_EQ(p.directionIndex(c.angle), c.direction) << c.angle;
}

TEST_F(EffectImagesTest, AVelocityHasAboutTheSpeedAndNeverOvershootsItsDelta) {
    struct Case {
        int32_t dx, dy, speed, vx, vy;
    };
    // A delta of 3 caps the speed of 9 at 3. On the diagonal 9 / sqrt(2) is about 6.4, cut to 6.
    // For (-1, 500) the x share would round to 0, but a delta that is not 0 still moves by 1.
    const Case cases[] = {
        {0, 0, 9, 0, 0}, {3, 0, 9, 3, 0}, {300, 0, 9, 9, 0}, {0, -300, 9, 0, -9}, {-300, 0, 9, -9, 0},
        {90, 90, 9, 6, 6}, {-1, 500, 9, -1, 9},
    };
    for (const Case& c : cases) {
        FlyingProjectile p;
        p.speed = c.speed;
        p.setVelocity(c.dx, c.dy);
        EXPECT_EQ(p.velX, c.vx) << c.dx << "," << c.dy;
        EXPECT_EQ(p.velY, c.vy) << c.dx << "," << c.dy;
    }
    // Aimed at its destination it lands on it exactly and stops.
    FlyingProjectile shot;
    shot.x = 10;
    shot.y = 20;
    shot.destX = 215;
    shot.destY = 97;
    shot.aim(12);
    // The way is about 219 long, some 19 steps at speed 12. The bound of 100 makes a shot that
    // never lands fail the checks below instead of looping forever.
    for (int k = 0; k < 100 && (shot.x != shot.destX || shot.y != shot.destY); ++k) shot.moveToward(shot.destX, shot.destY);
    EXPECT_EQ(shot.x, 215);
    EXPECT_EQ(shot.y, 97);
    EXPECT_EQ(shot.velX, 0);
    EXPECT_EQ(shot.velY, 0);

    // Flying left it keeps the direction it was aimed with.
    FlyingProjectile left;
    left.x = 300;
    left.y = 100;
    left.destX = 0;
    left.destY = 40;
    left.aim(10);
    const int32_t aimed = left.dirIndex;
    for (int k = 0; k < 5; ++k) left.moveToward(0, 40);
    EXPECT_EQ(left.dirIndex, aimed);
    // Shows that the shot did move, so the unchanged direction above is not that of a shot
    // standing still.
    EXPECT_LT(left.x, 300);
}

TEST_F(EffectImagesTest, TheFlyingFrameFollowsTheTickAndTheDirectionsThird) {
    mediatest::RecordingScope rec;
    const auto six = std::make_shared<EffectImage>(Image::createImage(10, 60), 10, 10);
    const auto two = std::make_shared<EffectImage>(Image::createImage(10, 20), 10, 10);
    const auto frameOf = [&](FlyingProjectile& p, const std::shared_ptr<EffectImage>& image, bool cycleOnly) {
        rec.rec().clear();
        DrawContext g;
        p.paintFlying(g, image, 0, cycleOnly);
        const auto drawn = blits(rec.rec());
        return drawn.empty() ? -1 : drawn[0].sy / 10;
    };
    FlyingProjectile p;
    p.dirIndex = 2;  // group 2: frames 4 and 7, and 7 draws the last (5)
    std::vector<int> frames;
    // The picture changes every third tick, so ticks 0, 3, 6 and 9 are sampled. They alternate
    // between frames 4 and 7, and 7 is drawn as 5 because the image has only six.
    for (p.tick = 0; p.tick < 12; p.tick += 3) frames.push_back(frameOf(p, six, false));
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 4, 5}));
    p.dirIndex = 0;  // group 0
    p.tick = 3;
    EXPECT_EQ(frameOf(p, six, false), 3);
    p.tick = 9;
    EXPECT_EQ(frameOf(p, six, true), 3) << "cycle only: (tick / 3) mod 6";
    // Two frames: the tick alone.
    p.tick = 3;
    // 3 / 3 = 1 picks frame 1; at tick 6, 6 / 3 = 2 wraps round to frame 0.
    EXPECT_EQ(frameOf(p, two, false), 1);
    p.tick = 6;
    EXPECT_EQ(frameOf(p, two, false), 0);
    EXPECT_EQ(frameOf(p, nullptr, false), -1);
}
