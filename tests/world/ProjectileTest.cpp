// Darts: launching and arriving with the hit, the step limit, the values that change what a hit
// does, several steps per tick, the direction sectors and the paint of head, trails and sparks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "media/ImageLoader.h"
#include "media/Small.h"
#include "media/SoundFunc.h"
#include "world/MapEffect.h"
#include "world/MobFixture.h"

using maptest::Blit;
using maptest::blits;
using mobtest::MobTest;

namespace {

// Launches darts at a fresh target with 1000 life and checks the outcome of the flight. A test
// registers a dart template, launches a Projectile at the target, advances the canvas tick
// together with update, and then reads the target, the world popups, the last sound cue or the
// recorded draws. The popup list, tick, map id and image stores are static state, so tests that
// loop over cases reset what an earlier round changed before they launch again.
class ProjectileTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        target = std::make_shared<Char>();
        target->charId = 9;
        target->x = 300;
        target->y = 240;
        target->hp = target->hpFull = 1000;
    }
    void TearDown() override {
        ImageLoader::bigImages.reset();
        ImageLoader::smallImages.clear();
        MobTest::TearDown();
    }
    // Updates the dart until it leaves the world popups (at most limit times); how many it took.
    static int flyOut(Projectile& p, int limit) {
        // The count equals limit both when the dart arrives on the last allowed update and when it
        // does not arrive at all, so a caller that needs the difference must also check arrived. A
        // dart that has already arrived gives 0.
        int n = 0;
        while (!p.arrived && n < limit) {
            ++GameCanvas::gameTick;
            p.update();
            ++n;
        }
        return n;
    }
    // The world popups hold darts as well as hit effects, so the cast filters the effects out.
    // List order is kept, and the comparisons depend on it: {80, 81} means that 80 was added
    // first.
    static std::vector<int32_t> effectTemplates() {
        std::vector<int32_t> out;
        for (const auto& p : PopupBase::worldPopups)
            if (auto e = std::dynamic_pointer_cast<MapEffect>(p)) out.push_back(e->templateNo);
        return out;
    }
    std::shared_ptr<Char> target;
};

}  // namespace

TEST_F(ProjectileTest, ADartFiveAwayArrivesOnItsFirstStepAndHitsOnce) {
    // The second argument is the number of steps per tick. With 3 allowed and the target 5 pixels
    // away, the test shows that the remaining steps of the tick are skipped once the dart has
    // arrived.
    dart(30, 3);
    const auto p = Projectile::launch(295, 240, false, 70, 4, target, 30);
    ASSERT_TRUE(p);
    ASSERT_EQ(PopupBase::worldPopups.size(), 1);
    EXPECT_EQ(p->speed, 512);
    EXPECT_EQ(p->angle, 0) << "toward the target's feet, to the right";
    // Gives the hit something to subtract from: the second launch value is 4, so 10 becomes 6,
    // while the damage of 70 takes the life from 1000 to 930.
    target->mp = 10;
    EXPECT_EQ(flyOut(*p, 10), 1);
    EXPECT_EQ(p->steps, 1) << "three steps a tick, the flight over at the first";
    EXPECT_EQ(target->hp, 930) << "one hit";
    EXPECT_EQ(target->mp, 6);
    EXPECT_EQ(effectTemplates(), (std::vector<int32_t>{80, 81})) << "the hit's own and the dart's impact";
    EXPECT_EQ(GameSettings::getInstance().lastCue, SoundFunc::EXPLODE_1) << "the hit sound, in the view";
    EXPECT_TRUE(darts().empty()) << "it left the world popups";
}

TEST_F(ProjectileTest, TheSecondValueDecidesWhatTheHitDoesAndANegativeIdTakesNone) {
    dart(30);
    struct Case {
        const char* what;
        int32_t charId, secondValue;
        int64_t hpAfter;
        std::vector<int32_t> effects;
    };
    // Each row gives the target's id, the second launch value, the life left after a hit of 50 and
    // the effects in list order. Template 80 is the hit's own and 81 the dart's impact, so a row
    // with one of them missing shows which half of the arrival was skipped.
    const Case cases[] = {
        {"a plain hit", 9, 0, 950, {80, 81}},
        {"-1: nothing subtracted", 9, -1, 1000, {81}},
        {"-100: only the hit animation", 9, -100, 1000, {80}},
        {"a stand-in of id -100", -100, 0, 1000, {81}},
    };
    for (const Case& c : cases) {
        // Effects of the previous row stay in the list, because flyOut updates just the dart.
        // Without clearing them effectTemplates would return both rows' effects.
        PopupBase::worldPopups.clear();
        target->hp = 1000;
        target->charId = c.charId;
        // A cue left by the previous row would otherwise pass for this row's sound.
        GameSettings::getInstance().lastCue = -1;
        const auto p = Projectile::launch(298, 240, false, 50, c.secondValue, target, 30);
        ASSERT_TRUE(p) << c.what;
        flyOut(*p, 5);
        EXPECT_EQ(target->hp, c.hpAfter) << c.what;
        EXPECT_EQ(effectTemplates(), c.effects) << c.what;
        // Compares two truth values: the cue must be set for second values 0 and -1 and must be
        // absent for -100.
        EXPECT_EQ(GameSettings::getInstance().lastCue == SoundFunc::EXPLODE_1, c.secondValue != -100) << c.what;
    }
    // No dart of that id or no target: nothing is launched.
    PopupBase::worldPopups.clear();
    // Template 30 is the one registered above, so id 31 finds nothing. The next call has a valid
    // id but no target, which separates the two reasons for refusing.
    EXPECT_FALSE(Projectile::launch(0, 0, false, 1, 0, target, 31));
    EXPECT_FALSE(Projectile::launch(0, 0, false, 1, 0, nullptr, 30));
    EXPECT_EQ(PopupBase::worldPopups.size(), 0);
}

TEST_F(ProjectileTest, ATargetThatRunsAwayIsHitAfterSixtyStepsOrSixHundredOnMapZero) {
    dart(30);
    for (int map : {5, 0}) {
        // The first round leaves the target at 300 + 61 * 50 = 3350 with 990 life, so both values
        // start over for the second map.
        target->hp = 1000;
        target->x = 300;
        const auto p = Projectile::launch(100, 240, false, 10, 0, target, 30);
        ASSERT_TRUE(p);
        // Set after the launch on purpose: the second dart is launched while the map id is still 5
        // and yet has to fly 601 updates, so the limit follows the map of the flight and not that
        // of the launch.
        TileMap::mapId = map;
        int n = 0;
        // The bound of 1000 lies above the longer limit, so a dart that does not stop fails the
        // count below instead of hanging the test.
        while (!p->arrived && n < 1000) {
            target->x += 50;  // always faster than the dart
            ++GameCanvas::gameTick;
            p->update();
            ++n;
        }
        EXPECT_EQ(n, map == 0 ? 601 : 61) << "map " << map;
        EXPECT_EQ(target->hp, 990) << "the hit is applied anyway";
    }
}

TEST_F(ProjectileTest, ItSpeedsUpTurnsTowardItsTargetAndKeepsATrailOfItsImagesLength) {
    dart(30, 1, 256);
    target->x = 600;
    target->y = 100;
    const auto p = Projectile::launch(100, 240, false, 10, 0, target, 30);
    ASSERT_TRUE(p);
    std::vector<int32_t> speeds;
    // Larger than any distance in this scene, so the first comparison passes.
    int32_t lastDistance = 1 << 30;
    for (int i = 0; i < 12; ++i) {
        ++GameCanvas::gameTick;
        p->update();
        speeds.push_back(p->speed);
        const int32_t d = std::abs(target->x - p->x) + std::abs(target->y - p->y);
        EXPECT_LT(d, lastDistance) << "closer every tick";
        lastDistance = d;
        EXPECT_LE(p->trail.size(), 4u) << "points age out at the trail images' count";
    }
    // The template speed is 256 and the first update adds 1024. Seven such steps give 7424, still
    // below 8192, and the eighth gives 8448, which is the 8192 + 256 expected at the end: the
    // limit is tested before adding, so the final speed lies above it.
    EXPECT_EQ(speeds[0], 256 + 1024);
    EXPECT_EQ(speeds.back(), 8192 + 256) << "capped once past 8192";
    // Angle 0 points right and screen y grows downward, so directions in the upper half have
    // angles above 180. The target at y 100 lies above the launch point at y 240.
    EXPECT_GT(p->angle, 180) << "turned toward the target up and to the right";
    flyOut(*p, 100);
    EXPECT_TRUE(p->arrived);
}

TEST_F(ProjectileTest, DirectionSectorsFollowTheBoundsTable) {
    struct Case {
        int angle, sector;
    };
    // The pairs 15 and 16, 37 and 38, 345 and 346 sit on both sides of a bound. Sector 0 spans the
    // wrap, from 346 over 360 to 15, and the values outside the table, -1 and 371, fall back to
    // it.
    const Case cases[] = {{0, 0},    {15, 0},   {16, 1},   {37, 1},   {38, 2},    {90, 4},  {180, 8},
                          {196, 9},  {270, 12}, {322, 14}, {330, 15}, {345, 15},  {346, 0}, {370, 0},
                          {371, 0},  {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(Projectile::directionSector(c.angle), c.sector) << c.angle;
}

TEST_F(ProjectileTest, ThePaintDrawsBackTrailHeadTrailTheHeadsUnderFramesAndSparks) {
    ImageLoader::bigImages.emplace();
    // A thousand entries cover the ids up to 925 that are stored below.
    ImageLoader::announceSmallImages(std::vector<int8_t>(1000, 0));
    // Maps a recorded texture back to its image id. An unknown texture would read as 0 and so show
    // up in the comparison instead of being dropped.
    std::map<uint64_t, int> idOf;
    for (int id : {901, 902, 903, 904, 905, 906, 907, 908, 910, 911, 912, 913, 914, 915, 920, 921, 922, 923, 924, 925}) {
        const auto img = Image::createImage(4, 4);
        ImageLoader::smallImages[size_t(id)] = std::make_shared<Small>(img, id);
        idOf[maptest::textureOf(img)] = id;
    }
    const auto d = dart(30, 1, 256);
    // A chance of 100 makes the sparks certain, so the recorded order can be compared exactly.
    d->sparkChance = 100;
    d->sparkImagesEven = {907, 907, 907, 907};
    // Puts the target 800 pixels away so that the dart is still flying after three updates and has
    // three trail points.
    target->x = 900;
    const auto p = Projectile::launch(100, 240, false, 10, 0, target, 30);
    ASSERT_TRUE(p);
    for (int i = 0; i < 3; ++i) {
        ++GameCanvas::gameTick;
        p->update();
    }
    ASSERT_EQ(p->trail.size(), 3u);
    GameCanvas::gameTick = 2;  // head frame 0, sparks of even ticks
    mediatest::RecordingScope rec;
    DrawContext g;
    p->paint(g);
    // The draw order is the layering. Ages 3, 2 and 1 give trail images 904, 903 and 902, so the
    // oldest point is painted first and newer ones cover it; 906 lies behind the head 910, and the
    // three sparks of 907 come last, over everything.
    std::vector<int> drawn;
    for (const Blit& b : blits(rec.rec())) drawn.push_back(idOf[b.texture]);
    // Sector 0 (flying right): direction frame 0. Ages after three ticks: 3, 2, 1 from oldest.
    EXPECT_EQ(drawn, (std::vector<int>{906, 910, 904, 903, 902, 920, 907, 907, 907}))
        << "the newer half's back images (ages past the back array draw nothing), the head, every "
           "trail point, the frame under the head, a spark at every point";
    d->sparkChance = 0;
    rec.rec().clear();
    p->paint(g);
    // The same picture without its three sparks: 9 - 3 = 6.
    EXPECT_EQ(blits(rec.rec()).size(), 6u) << "no sparks";
    d->sparkChance = 100;

    // An empty head array draws no head; an under-frame array shorter than the head's draws none.
    d->headFrames.clear();
    d->headFramesUnder.clear();
    rec.rec().clear();
    p->paint(g);
    // Integer division maps the head images 910 to 915 to 91, so one comparison excludes them all.
    for (const Blit& b : blits(rec.rec())) EXPECT_NE(idOf[b.texture] / 10, 91) << idOf[b.texture];
}
