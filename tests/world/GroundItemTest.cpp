// Items on the ground: the rise and fall of a drop, the flight to a picker and its removal, the
// sparkle circle of type 22 with its map effects, and the paint of both kinds on recorded calls.
#include <gtest/gtest.h>

#include "media/ImageLoader.h"
#include "media/Small.h"
#include "world/MapEffect.h"
#include "world/MobFixture.h"

using maptest::Blit;
using maptest::blits;
using maptest::blitsOf;
using maptest::textureOf;
using mobtest::MobTest;

namespace {

// Template ids registered by SetUp: 5 as type 6 with icon 7, and 15 as type 22, the type that gets
// the sparkle circle.
constexpr int16_t kPlain = 5, kSparkle = 15;

// Adds the two item kinds after the base SetUp has reset the template table. The tests tick and
// paint items directly, with no game loop in between.
class GroundItemTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(kPlain, 6, 3, "Hạt Sương Lam", "", 1, 0, 7, -1, true));
        ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(kSparkle, 22, 3, "Ngọc Sao Rơi", "", 1, 0, 8, -1, false));
    }
    void TearDown() override {
        // Both image caches are static, so an icon left in them would outlive this test.
        ImageLoader::bigImages.reset();
        ImageLoader::smallImages.clear();
        MobTest::TearDown();
    }
    static void tick(GroundItem& g, int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            g.update();
        }
    }
    // Counts in the shared popup list, which can hold other popup kinds, hence the cast. The
    // number covers every item's effects, so a test with two items compares before and after.
    static int mapEffects() {
        int n = 0;
        for (const auto& p : PopupBase::worldPopups) n += dynamic_cast<MapEffect*>(p.get()) != nullptr;
        return n;
    }
    // Clears the recording first, so the result holds this one call's blits in draw order, a later
    // one lying over an earlier one.
    std::vector<Blit> paint(GroundItem& g) {
        rec.rec().clear();
        DrawContext dc;
        g.paint(dc);
        return blits(rec.rec());
    }
    std::vector<Blit> paintSparkle(const GroundItem& g) {
        rec.rec().clear();
        DrawContext dc;
        g.paintSparkle(dc);
        return blits(rec.rec());
    }
    mediatest::RecordingScope rec;
};

}  // namespace

TEST_F(GroundItemTest, ADropRisesFourTicksThenFallsFiveAPixelTickOrSnapsUpToAHigherLanding) {
    const auto g = GroundItem::drop(40, kPlain, 300, 200, 310, 240, 77);
    EXPECT_EQ(g->x, 310);
    EXPECT_EQ(g->y, 200) << "from the monster's height";
    EXPECT_EQ(g->ownerId, 77);
    EXPECT_EQ(g->state, 0);
    std::vector<int> states, ys;
    for (int i = 0; i < 8; ++i) {
        tick(*g);
        states.push_back(g->state);
        ys.push_back(g->y);
    }
    // A negative state is the height risen so far, 4 pixels a tick, while y stays put. The fourth
    // tick folds that height into y and already falls once: 200 - 12 + 5 = 193.
    EXPECT_EQ(states, (std::vector<int>{-4, -8, -12, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ys, (std::vector<int>{200, 200, 200, 193, 198, 203, 208, 213})) << "12 up, then down 5 a tick";
    // Five more falls give 238; the sixth would give 243 and is held at 240.
    tick(*g, 10);
    EXPECT_EQ(g->y, 240) << "it stops at its landing y";

    // Here the landing lies above the start. The fourth tick would give 240 - 12 + 5 = 233,
    // already below 200 on screen, so y becomes 200 at once.
    const auto up = GroundItem::drop(41, kPlain, 300, 240, 300, 200, -1);
    tick(*up, 3);
    EXPECT_EQ(up->y, 240);
    tick(*up);
    EXPECT_EQ(up->y, 200) << "the first moving tick snaps up to the landing";
}

TEST_F(GroundItemTest, APickedItemFliesAQuarterOfTheWayRoundedDownAndLeavesTheListAtItsTarget) {
    struct Case {
        int toX;
        int wantStep;
    };
    // The step is the distance shifted right by two, which rounds toward minus infinity: 3 gives 0
    // and -5 gives -2, where a division by 4 would give -1.
    for (const Case c : {Case{103, 0}, Case{95, -2}, Case{80, -5}, Case{140, 10}}) {
        const auto g = GroundItem::place(-1, 1, kPlain, 100, 240, 0);
        g->flyTo(c.toX, 230);
        EXPECT_EQ(g->state, 2);
        EXPECT_EQ(g->stepX, c.wantStep) << c.toX;
        EXPECT_EQ(g->stepY, (230 - 240) >> 2) << "-10 becomes -3";
    }
    // Three pixels away: a step of 0 jumps there on the next tick; the tick after, it is gone.
    const auto near = GroundItem::place(-1, 2, kPlain, 100, 240, 0);
    GameScr::groundItems.add(near);
    Char::me()->focusItem = near;
    near->flyTo(103, 240);
    tick(*near);
    EXPECT_EQ(near->x, 103);
    EXPECT_EQ(GameScr::groundItems.size(), 1);
    tick(*near);
    EXPECT_EQ(GameScr::groundItems.size(), 0);
    EXPECT_FALSE(Char::me()->focusItem) << "the own character's focus goes with it";

    // A longer flight clamps at its target.
    const auto far = GroundItem::place(-1, 3, kPlain, 100, 240, 0);
    GameScr::groundItems.add(far);
    far->flyTo(150, 200);
    std::vector<int> xs;
    // The steps are 50 >> 2 = 12 and -40 >> 2 = -10. After four ticks y is at 200 but x only at
    // 148; the fifth clamps 160 to 150, and the sixth finds both at the target and removes the
    // item.
    for (int i = 0; i < 6 && GameScr::groundItems.size(); ++i) {
        tick(*far);
        xs.push_back(far->x);
    }
    EXPECT_EQ(xs, (std::vector<int>{112, 124, 136, 148, 150, 150}));
    EXPECT_EQ(far->y, 200);
    EXPECT_EQ(GameScr::groundItems.size(), 0);
}

TEST_F(GroundItemTest, ASparkleItemRunsItsLightRoundACircleAndStartsAMapEffectEveryTenSteps) {
    const auto g = GroundItem::place(-2, 30, kSparkle, 300, 240, 30);
    ASSERT_TRUE(g->circleBuilt);
    EXPECT_EQ(g->radius, 30);
    // Points 3 degrees apart need 120 for a full turn, so index 30 is 90 degrees and index 60 is
    // 180.
    EXPECT_EQ(g->angleStep, 3);
    // Right of the centre, then counter-clockwise on screen: up at 90 degrees, left at 180.
    EXPECT_EQ(g->pointX[0], 330);
    EXPECT_EQ(g->pointY[0], 240);
    EXPECT_EQ(g->pointX[30], 300);
    EXPECT_EQ(g->pointY[30], 210);
    EXPECT_EQ(g->pointX[60], 270);
    EXPECT_EQ(g->pointY[60], 240);
    EXPECT_EQ(g->pointY[90], 270);
    tick(*g, 9);
    EXPECT_EQ(mapEffects(), 0);
    tick(*g);
    EXPECT_EQ(mapEffects(), 1) << "at step 10";
    EXPECT_EQ(g->auraTick, 10);
    // With the first ten this makes 120 ticks, one lap: twelve effects, at steps 10, 20 and on to
    // 120, and three rounds of the 40-step aura tick.
    tick(*g, 110);
    EXPECT_EQ(g->sparkleIndex, 0) << "wrapped at 120";
    EXPECT_EQ(mapEffects(), 12);
    EXPECT_EQ(g->auraTick, 0) << "0..39";

    // In low graphics: no circle and no effects, but the shadow and the aura are painted.
    GameCanvas::lowGraphics = true;
    TileMap::shadowImage = Image::createImage(24, 8);
    GroundItem::auraImages = {Image::createImage(26, 26), Image::createImage(26, 26), Image::createImage(10, 10)};
    // The circle is built at placement, so the flag has to be set before this call; g, placed
    // earlier, keeps its circle.
    const auto low = GroundItem::place(-2, 31, kSparkle, 300, 240, 30);
    EXPECT_FALSE(low->circleBuilt);
    const int before = mapEffects();
    tick(*low, 20);
    EXPECT_EQ(mapEffects(), before);
    EXPECT_TRUE(paintSparkle(*low).empty());
    // The shadow is centred three pixels right of the item: 303 - 12 = 291 and 240 - 4 = 236. The
    // aura's bottom edge is at 243: 300 - 13 = 287 and 243 - 26 = 217.
    EXPECT_EQ(paint(*low), (std::vector<Blit>{{textureOf(TileMap::shadowImage), 0, 0, 24, 8, 291, 236},
                                             {textureOf(GroundItem::auraImages[1]), 0, 0, 26, 26, 287, 217}}))
        << "aura frame 2 once its tick is 10 or more";
    GameCanvas::lowGraphics = false;
    g->auraTick = 5;
    // The light is at index 0, the point (330, 240), and its image is centred two pixels above
    // that: 330 - 5 = 325 and 238 - 5 = 233.
    EXPECT_EQ(blitsOf(paintSparkle(*g), textureOf(GroundItem::auraImages[2])),
              (std::vector<Blit>{{textureOf(GroundItem::auraImages[2]), 0, 0, 10, 10, 325, 233}}));
}

TEST_F(GroundItemTest, APlainItemShowsItsIconAFlareEveryFourthTickAndTheFocusMarker) {
    ImageLoader::bigImages.emplace();
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    const auto icon = Image::createImage(20, 20);
    // The key 7 is the icon number SetUp gave the plain template.
    ImageLoader::smallImages[7] = std::make_shared<Small>(icon, 7);
    GroundItem::flareImage = Image::createImage(18, 8);
    Mob::hpImage = Image::createImage(9, 30);
    const auto g = GroundItem::place(-1, 1, kPlain, 300, 240, 0);
    GameCanvas::gameTick = 1;
    EXPECT_EQ(paint(*g), (std::vector<Blit>{{textureOf(icon), 0, 0, 20, 20, 290, 223}}));
    GameCanvas::gameTick = 4;
    EXPECT_EQ(paint(*g), (std::vector<Blit>{{textureOf(GroundItem::flareImage), 0, 0, 18, 8, 291, 246},
                                           {textureOf(icon), 0, 0, 20, 20, 290, 223}}));
    Char::me()->focusItem = g;
    // A tick without the flare, so the flying item's single blit below can only be the icon.
    GameCanvas::gameTick = 1;
    EXPECT_EQ(paint(*g).back(), (Blit{textureOf(Mob::hpImage), 0, 24, 9, 6, 296, 220})) << "the 9 x 6 marker";
    g->flyTo(400, 200);
    EXPECT_EQ(paint(*g).size(), 1u) << "no marker on a flying item";

    // A rising drop draws its icon at its state's height.
    const auto d = GroundItem::drop(2, kPlain, 300, 240, 300, 240, -1);
    d->state = -8;
    EXPECT_EQ(paint(*d).back().y, 240 - 8 + 3 - 20);

    // A kind the table lacks: kept as type 0 and drawn as nothing.
    const auto unknown = GroundItem::place(-1, 3, 999, 300, 240, 0);
    EXPECT_FALSE(unknown->template_);
    EXPECT_EQ(unknown->type(), 0);
    // A flare tick on purpose: the empty result shows that the flare is left out along with the
    // icon.
    GameCanvas::gameTick = 4;
    EXPECT_TRUE(paint(*unknown).empty());
    tick(*unknown, 5);
    EXPECT_EQ(unknown->y, 240);
}
