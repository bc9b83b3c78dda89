// The map backgrounds: loading a type (its layers, shifts, drift, offset, the colours sampled from
// the generated layer images, the layout, the decorations) and painting it (recorded calls).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "auto/ModSettings.h"
#include "host/Codec.h"
#include "media/MediaTestUtil.h"
#include "start/LoginScr.h"
#include "world/MapFixture.h"

using maptest::blits;
using maptest::blitsOf;
using maptest::Fill;
using maptest::fills;
using maptest::textureOf;
using maptest::MapTest;

namespace {

// Each channel within one step (fills go through the drawing context's float colour).
bool sameColour(int32_t a, int32_t b) {
    // The shifts pick red, green and blue in turn; bits above the lowest 24 are ignored. 0x235653
    // and 0x245653 count as equal, 0x235653 and 0x255653 do not.
    for (int s : {16, 8, 0})
        if (std::abs(((a >> s) & 0xFF) - ((b >> s) & 0xFF)) > 1) return false;
    return true;
}

// Loads backgrounds through the real loader and records what the painter draws. The state under
// test is static in GameCanvas, TileMap and GameScr, so one load within a test affects the next.
class BackgroundTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The game view of a 480 x 320 canvas: horizon at 213.
        GameScr::loadCamera(-1, -1);
        // Layer positions are derived from the camera, so each test starts from the origin and
        // moves it only where that matters.
        GameScr::cameraX = GameScr::cameraY = 0;
    }
    // The variant is set before the load because the loader reads it from TileMap. Repeating the
    // type and variant of the last load skips most of the work, so a test that wants a full reload
    // goes through another type or variant first.
    static void load(int type, int variant = 0) {
        TileMap::bgVariant = int8_t(variant);
        GameCanvas::loadBackground(type);
    }
    // Clears the recording first, so both the returned blits and a later fills(rec.rec()) belong
    // to this paint alone. Read the fills before painting again.
    std::vector<maptest::Blit> paint() {
        rec.rec().clear();
        DrawContext g;
        GameCanvas::paintBackground(g);
        return blits(rec.rec());
    }
    // Identifies the picture of a layer as currently loaded, counted from 0. The value has to be
    // taken again after another load, and the index must lie within bgLayers.
    static uint64_t layer(int i) { return textureOf(GameCanvas::bgLayers[size_t(i)]); }
    // The current screen and GameScr::instance become the same object, so settings made through
    // the instance apply to the screen being shown.
    static void onGameScreen() { GameCanvas::currentScreen = GameScr::instance = std::make_shared<GameScr>(); }

    mediatest::RecordingScope rec;
};

}  // namespace

TEST_F(BackgroundTest, EachTypeSetsItsLayersShiftsDriftAndMapOffset) {
    // A layer that moves by itself: its scroll value right after the load and what each paint adds
    // to it.
    struct Drift {
        int layer, start, step;
    };
    struct Case {
        int type, layers;
        std::array<int32_t, 5> shifts;
        std::vector<Drift> drift;
        int offset;
    };
    // The camera offset is shifted right by these numbers, so a larger one means a slower layer: a
    // camera at 160 moves a layer of shift 1 by 80 pixels and one of shift 3 by 20.
    const std::array<int32_t, 5> plain = {1, 2, 3, 7, 8}, slow = {1, 3, 5, 7, 8};
    const Case cases[] = {
        {0, 4, slow, {}, 12},         {1, 4, plain, {}, 7},      {2, 5, plain, {{2, 1, 2}}, 12},
        {4, 4, plain, {{1, 1, 1}}, 12}, {6, 5, plain, {{0, 1, 2}}, 12}, {8, 4, plain, {}, 8},
        {11, 3, {1, 2, 0, 7, 8}, {}, 7}, {12, 3, plain, {{0, 1, 2}, {1, 1, 1}}, 12}, {13, 2, plain, {}, 12},
        {14, 4, slow, {}, 12},        {16, 4, slow, {}, 12},     {19, 5, plain, {{1, 2, 2}, {2, 1, 1}}, 12},
    };
    for (const Case& c : cases) {
        load(c.type);
        const std::string name = "type " + std::to_string(c.type);
        EXPECT_TRUE(GameCanvas::bgValid) << name;
        EXPECT_TRUE(GameCanvas::bgReady) << name;
        EXPECT_EQ(GameCanvas::bgType, c.type) << name;
        ASSERT_EQ(GameCanvas::bgLayerCount, c.layers) << name;
        ASSERT_EQ(GameCanvas::bgLayers.size(), size_t(c.layers)) << name;
        for (const auto& image : GameCanvas::bgLayers) EXPECT_TRUE(image) << name;
        // There are five slots whatever the number of layers, so the shifts of unused slots are
        // compared as well.
        EXPECT_EQ(GameCanvas::bgLayerShift, c.shifts) << name;
        // Starts at zero, so layers without a listed drift must have none. As the types are loaded
        // one after another, this also catches drift left over from the type before: layer 2
        // drifts in type 2 and must stand still in type 4.
        std::array<int32_t, 5> scroll{}, step{};
        for (const Drift& d : c.drift) {
            scroll[size_t(d.layer)] = d.start;
            step[size_t(d.layer)] = d.step;
        }
        EXPECT_EQ(GameCanvas::bgLayerScroll, scroll) << name;
        EXPECT_EQ(GameCanvas::bgLayerScrollStep, step) << name;
        EXPECT_EQ(GameCanvas::mapOffsetY, c.offset) << name;
        EXPECT_EQ(TileMap::lastBgType, c.type) << name;
    }
    // The map offset depends on the variant too: type 0 gave 12 in the table above and gives 8
    // here.
    TileMap::bgVariant = 2;
    GameCanvas::loadBackground(0);
    EXPECT_EQ(GameCanvas::mapOffsetY, 8) << "type 0 in variant 2";
    EXPECT_TRUE(GameCanvas::bgPole);
}

TEST_F(BackgroundTest, TheColoursAreTheMiddlePixelsOfEachLayersTopAndBottomRows) {
    // The generated layers: the sky's colour at the top, the layer's ground at the bottom.
    load(0);
    EXPECT_EQ(GameCanvas::bgSkyColor, 0x18B0F8);
    EXPECT_EQ(GameCanvas::bgTopColors, (std::vector<int32_t>{0x18B0F8, 0x18B0F8, 0x18B0F8, 0x18B0F8}))
        << "also where the top-middle pixel is fully transparent";
    EXPECT_EQ(GameCanvas::bgBottomColors, (std::vector<int32_t>{0x3E8E2E, 0x599B67, 0x74A79F, 0x8FB4D8}));
    EXPECT_EQ(GameCanvas::bgLayerHeights, (std::vector<int32_t>{60, 70, 80, 100}));
    EXPECT_EQ(GameCanvas::bgLayerWidths, (std::vector<int32_t>{96, 96, 96, 96}));
    load(1);
    EXPECT_EQ(GameCanvas::bgBottomColors, (std::vector<int32_t>{0x2E6B3A, 0x44795F, 0x598683, 0x6F94A8}));
    // The top colour belongs to each layer and need not be the sky's.
    EXPECT_EQ(GameCanvas::bgTopColors[2], 0x1D92B6);
    // Past type 16 the sky is the top-middle pixel of layer 3.
    load(18);
    EXPECT_EQ(GameCanvas::bgSkyColor, 0x6A3A2A);
}

TEST_F(BackgroundTest, TheLayoutFollowsTheTypeFromTheHorizon) {
    // Two thirds of the 320-pixel view, rounded down. The positions below are measured from this
    // line.
    const int H = GameScr::viewTwoThirdsHeight;
    ASSERT_EQ(H, 213);
    load(0);
    // With the horizon at 213 these are 223, 173, 123 and 73; the unused fifth slot stays 0.
    EXPECT_EQ(GameCanvas::bgLayerY, (std::array<int32_t, 5>{H + 10, H - 40, H - 90, H - 140, 0}));
    load(1);
    const auto& h = GameCanvas::bgLayerHeights;
    // In type 1 the first two positions depend on the heights of the loaded images, and the second
    // builds on the first. The heights must therefore be read after the load.
    const int y0 = H - h[0] + 120, y1 = y0 - h[1] + 40;
    EXPECT_EQ(GameCanvas::bgLayerY, (std::array<int32_t, 5>{y0, y1, y1 - 90, y1 - 115, 0}));
    load(8);
    EXPECT_EQ(GameCanvas::bgLayerY[0], H + 47);
    TileMap::mapId = 103;
    load(12);
    // Type 12 was loaded in between because the map number is not part of the repeat check: a
    // second load of type 8 straight away would have kept the old layout. On this map the layer
    // lies 100 pixels higher, at 160 instead of 260.
    load(8);
    EXPECT_EQ(GameCanvas::bgLayerY[0], H - 53);
    load(13);
    EXPECT_EQ(GameCanvas::bgLayerY[0], H - 80);
    EXPECT_EQ(GameCanvas::bgLayerY[1], H - 80);
}

TEST_F(BackgroundTest, TheSameTypeAndVariantAgainOnlyResetsTheLines) {
    TileMap::pixelHeight = 600;
    load(4);
    const auto layers = GameCanvas::bgLayers;
    // Empties the layers and spoils the water line and the valid flag, so that the next load shows
    // which of them it restores.
    GameCanvas::bgLayers.clear();
    TileMap::waterLineY = 77;
    GameCanvas::bgValid = false;
    load(4);
    EXPECT_TRUE(GameCanvas::bgLayers.empty()) << "no layer is loaded again";
    EXPECT_TRUE(GameCanvas::bgValid);
    EXPECT_EQ(TileMap::waterLineY, 0);
    // For a pixelHeight of 600 this is 160 less than the height; the line after type 12 below is
    // 100 less.
    EXPECT_EQ(BgEffect::fogY, 440);
    load(4, 1);
    EXPECT_EQ(GameCanvas::bgLayers.size(), 4u) << "another variant loads";

    // The fog line of the type loaded before.
    load(12);
    // The fog line is chosen by the type that was current before this load, so type 12 shows its
    // effect only now and is gone again one load later.
    load(0);
    EXPECT_EQ(BgEffect::fogY, 500) << "after type 12";
    load(1);
    EXPECT_EQ(BgEffect::fogY, 440);
}

TEST_F(BackgroundTest, VariantsNameTheirOwnImagesAndVariant100NeedsFourLayers) {
    load(0, 1);
    // Fatal, since after a failed load the colour list may be too short to index.
    ASSERT_TRUE(GameCanvas::bgValid);
    EXPECT_EQ(GameCanvas::bgBottomColors[0], 0x718D2D) << "the autumn variant's own layer";
    load(8, 100);
    ASSERT_TRUE(GameCanvas::bgValid);
    EXPECT_EQ(layer(0), layer(1)) << "layers 0 and 1 are the same picture";
    EXPECT_NE(layer(2), layer(0));
    load(3, 100);
    EXPECT_FALSE(GameCanvas::bgValid) << "a three-layer type cannot take variant 100";
}

TEST_F(BackgroundTest, AMissingLayerTakesLayerZerosPictureAndWithoutThatTheLoadFails) {
    const auto png = [](host::Rgba8 top, host::Rgba8 bottom) {
        // Row 0 has the top colour and rows 1 to 3 the bottom one, so the two sampled pixels
        // differ and the picture's height is 4.
        host::PixelBuffer p(8, 4);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 4; ++y) p.at(x, y) = y == 0 ? top : bottom;
        }
        return *host::encodePng(p);
    };
    // The names end in the type and the layer: b170 is type 17, layer 0. Type 17 lacks only layer
    // 3.
    mediatest::TestResources files({{"res/x1/bg/b170.png", png({1, 2, 3, 255}, {4, 5, 6, 255})},
                                    {"res/x1/bg/b171.png", png({7, 8, 9, 255}, {10, 11, 12, 255})},
                                    {"res/x1/bg/b172.png", png({7, 8, 9, 255}, {10, 11, 12, 255})},
                                    {"res/x1/bg/b180.png", png({7, 8, 9, 255}, {10, 11, 12, 255})},
                                    {"res/x1/bg/b182.png", png({7, 8, 9, 255}, {10, 11, 12, 255})}});
    load(17);
    ASSERT_TRUE(GameCanvas::bgValid);
    EXPECT_EQ(GameCanvas::bgSkyColor, 0x3E3E3E) << "no layer 3 to take the sky from";
    // The missing layer's colours stay 0, although it borrows the picture, and with it the height,
    // of layer 0.
    EXPECT_EQ(GameCanvas::bgTopColors, (std::vector<int32_t>{0x010203, 0x070809, 0x070809, 0}));
    EXPECT_EQ(GameCanvas::bgBottomColors[3], 0);
    EXPECT_EQ(layer(3), layer(0)) << "layer 0's picture stands in";
    EXPECT_EQ(GameCanvas::bgLayerHeights[3], 4);
    // Type 18 lacks layers 1 and 3 but has layer 0; type 19 has nothing.
    load(18);
    EXPECT_TRUE(GameCanvas::bgValid);
    load(19);
    EXPECT_FALSE(GameCanvas::bgValid);
    // After a failed load bgReady can still be true from an earlier one; bgValid is the flag that
    // tells about the last load.
    EXPECT_TRUE(GameCanvas::bgReady) << "never cleared once set";
}

TEST_F(BackgroundTest, DecorationsFollowTheTypeAndTheMap) {
    const int W = GameScr::viewWidth;
    // The map number must be set before the load, which is when the decorations are chosen and
    // placed.
    TileMap::mapId = 95;
    load(8);
    ASSERT_TRUE(GameCanvas::sunImage);
    // 320 in a view 480 wide.
    EXPECT_EQ(GameCanvas::sunX, W - W / 3);
    EXPECT_EQ(GameCanvas::sunY, GameCanvas::bgLayerY[2] - 30);
    EXPECT_FALSE(GameCanvas::decoImage) << "type 8 from map 90 on takes the default row";
    TileMap::mapId = 50;
    // Another variant comes in between so that the following load of variant 0 is not taken for a
    // repeat and places the decorations for map 50.
    load(8, 1);
    TileMap::bgVariant = 0;
    load(8);
    EXPECT_EQ(GameCanvas::sunX, W / 2 - 30);
    EXPECT_EQ(GameCanvas::decoX, W / 2 + 20);
    EXPECT_TRUE(GameCanvas::decoImage);
    // Type 0 keeps the decoration it had; type 16 places its seven props.
    load(0);
    EXPECT_FALSE(GameCanvas::sunImage);
    EXPECT_TRUE(GameCanvas::decoImage);
    load(16);
    EXPECT_EQ(GameCanvas::propImages.size(), 7u);
    EXPECT_EQ(GameCanvas::propY[0], GameCanvas::bgLayerY[2] + 5);
    load(2);
    // A type without props clears those of the type before, unlike the decoration image that type
    // 0 kept.
    EXPECT_TRUE(GameCanvas::propImages.empty());
    EXPECT_TRUE(TileMap::waterSurfaceImage) << "type 2 brings its own water";
}

TEST_F(BackgroundTest, InLowGraphicsOnlyTheStripIsLoadedAndPainted) {
    // Set before the load, because the loader itself decides between the layers and the strip.
    GameCanvas::lowGraphics = true;
    load(0);
    EXPECT_TRUE(GameCanvas::bgLayers.empty());
    ASSERT_TRUE(GameCanvas::bgFallbackStrip);
    EXPECT_FALSE(GameCanvas::bgReady);
    EXPECT_EQ(GameCanvas::bgTopColors.size(), 17u) << "the sky colour table, copied";
    GameScr::cameraX = 40;
    const auto drawn = paint();
    const auto strip = blitsOf(drawn, textureOf(GameCanvas::bgFallbackStrip));
    // The copies start at -10, 86, 182, 278, 374 and 470. Five would end at 470 and leave the last
    // 10 pixels of the canvas bare.
    ASSERT_EQ(strip.size(), 6u) << "from -(40 >> 2) across 480 in steps of 96";
    EXPECT_EQ(strip[0].x, -10);
    EXPECT_EQ(strip[0].y, 320 / 2 - 50);
    const auto f = fills(rec.rec());
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(sameColour(f[0].colour, 0x235653));
    EXPECT_TRUE(sameColour(f[1].colour, 0x4D9677));
    // The lower fill starts at 160, 50 pixels below the top of the strip at 110.
    EXPECT_EQ(f[1].y, 320 / 2 + 50 - 50);
}

TEST_F(BackgroundTest, BeforeAnyBackgroundTheScreenIsBlackWithTheSplash) {
    ModSettings::logoBackground = Image::createImage(16, 16);
    const auto drawn = paint();
    const auto f = fills(rec.rec());
    ASSERT_FALSE(f.empty());
    // The black fill is the last one recorded, and it spans the full canvas width.
    EXPECT_TRUE(sameColour(f.back().colour, 0x000000));
    EXPECT_EQ(f.back().w, 480);
    const auto splash = blitsOf(drawn, textureOf(ModSettings::logoBackground));
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(splash[0].w, 480) << "stretched over the canvas";
    EXPECT_EQ(splash[0].h, 320);
    // The image is static, so it is dropped here to keep it out of later tests.
    ModSettings::logoBackground.reset();
}

TEST_F(BackgroundTest, ADriftingLayerMovesLeftEveryFrameWithTheCameraAtRest) {
    load(6);  // layer 0: shift 1, drift from 1 by 2
    DrawContext g;
    for (int frame = 1; frame <= 3; ++frame) {
        rec.rec().clear();
        // This call counts layers from 1: number 1 is bgLayers[0].
        GameCanvas::paintParallaxLayer(g, 1, 2, -1, -1);
        EXPECT_EQ(GameCanvas::bgLayerScroll[0], 1 + 2 * frame);
        const auto drawn = blitsOf(blits(rec.rec()), layer(0));
        ASSERT_FALSE(drawn.empty());
        // The scroll value is raised before drawing and then shifted by the layer's 1: 3, 5 and 7
        // give 1, 2 and 3 pixels to the left.
        EXPECT_EQ(drawn[0].x, -frame) << "frame " << frame;
    }
}

TEST_F(BackgroundTest, AStillLayerIgnoresTheCameraAndIsDrawnOnlyAsOftenAsTheWidthNeeds) {
    load(11);  // layer 2 has shift 0
    DrawContext g;
    // Shift 0 means standing still, not moving at the camera's full speed. If the layer followed
    // the camera at 777, its first copy would start at -(777 % 96) = -9.
    for (int cx : {0, 777}) {
        GameScr::cameraX = cx;
        rec.rec().clear();
        GameCanvas::paintParallaxLayer(g, 3, 6, -1, -1);
        const auto drawn = blitsOf(blits(rec.rec()), layer(2));
        ASSERT_EQ(drawn.size(), 5u) << "ceil(480 / 96)";
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].x, int(96 * i)) << cx;
    }
    // A layer with a shift moves with the camera: (777 >> 1) mod 96.
    rec.rec().clear();
    GameCanvas::paintParallaxLayer(g, 1, 2, -1, -1);
    const auto moving = blitsOf(blits(rec.rec()), layer(0));
    ASSERT_FALSE(moving.empty());
    // 777 >> 1 is 388, and 388 % 96 is 4, so the first copy starts at -4. Five copies would end at
    // 476, which is why a sixth is needed.
    EXPECT_EQ(moving[0].x, -((777 >> 1) % 96));
    EXPECT_EQ(moving.size(), 6u);
}

TEST_F(BackgroundTest, TheTopmostBandRisesWithTheCameraAndTheLayersWithTheirShift) {
    load(0);
    GameScr::cameraY = 64;
    paint();
    const int Y3 = GameCanvas::bgLayerY[3];
    const auto f = fills(rec.rec());
    ASSERT_FALSE(f.empty());
    // v = 64 >> 6 = 1: from -v - v down to the layer's moved top.
    EXPECT_TRUE(sameColour(f[0].colour, 0x18B0F8));
    EXPECT_EQ(f[0].y, -2);
    // The fill must end where the layer now begins, or a gap or an overlap would show when the
    // camera moves.
    EXPECT_EQ(f[0].y + f[0].h, Y3 - 1);

    // Type 1, camera y 160: layer 3 (shift 3) 20 pixels above its place; the first band from -10
    // down to 5 above it.
    load(1);
    GameScr::cameraY = 160;
    const auto drawn = paint();
    const int Y2 = GameCanvas::bgLayerY[2];
    const auto third = blitsOf(drawn, layer(2));
    ASSERT_FALSE(third.empty());
    // 160 >> 3 is 20. The third layer, counted from 1, is index 2.
    EXPECT_EQ(third[0].y, Y2 - 20);
    bool band = false;
    // Top and bottom have to match on the same fill; its place among the other fills does not
    // matter.
    for (const Fill& x : fills(rec.rec())) band = band || (x.y == -10 && x.y + x.h == Y2 - 5);
    EXPECT_TRUE(band);
}

TEST_F(BackgroundTest, TheGameScreenBlacksOutSomeMapsAndType8HidesItsNearestLayerOutsideTheLogin) {
    load(8);
    onGameScreen();
    // Set after the load, and no reload follows: the blackout is decided while painting.
    TileMap::mapId = 120;
    auto drawn = paint();
    EXPECT_TRUE(blitsOf(drawn, layer(0)).empty());
    auto f = fills(rec.rec());
    // Nothing but the black fill is recorded as a fill, so no sky or ground bands are painted
    // behind it.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(sameColour(f[0].colour, 0));

    TileMap::mapId = 94;
    drawn = paint();
    EXPECT_TRUE(blitsOf(drawn, layer(0)).empty()) << "the nearest layer is left out in the game";
    EXPECT_FALSE(blitsOf(drawn, layer(1)).empty());
    GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::currentScreen = GameCanvas::loginScr;
    drawn = paint();
    EXPECT_FALSE(blitsOf(drawn, layer(0)).empty()) << "and drawn on the login screen";
    GameCanvas::loginScr.reset();
}

TEST_F(BackgroundTest, TheSkyOverrideFillsTheTopmostLayerAndTheBannerAddsFireworks) {
    load(0);
    onGameScreen();
    // The banner has to be showing for the colour to replace the sky. The topmost layer is then
    // left out and the fill takes its place.
    GameScr::instance->bannerShown = true;
    GameScr::instance->dragonColor = 0x102030;
    const auto drawn = paint();
    EXPECT_TRUE(blitsOf(drawn, layer(3)).empty());
    const auto f = fills(rec.rec());
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(sameColour(f[0].colour, 0x102030));
    EXPECT_EQ(f[0].w, 480);
    // The flag serves as evidence that the particle system was painted.
    EXPECT_TRUE(ParticleSystem::waiting) << "the fireworks are painted";
    GameCanvas::lowGraphics = true;
    // Without this reset the flag would still be set from the paint before, and the check below
    // could not tell the two apart.
    ParticleSystem::resetState();
    paint();
    EXPECT_FALSE(ParticleSystem::waiting) << "not in low graphics";
}

TEST_F(BackgroundTest, LightningFlashesWhiteOnEveryOtherTickOfItsTen) {
    load(0);
    GameCanvas::flashEnabled = true;
    std::vector<int> white;
    DrawContext g;
    // Two ticks more than the flash lasts, so that its end is covered as well.
    for (int tick = 0; tick < 12; ++tick) {
        GameCanvas::gameTick = 200 + tick;
        rec.rec().clear();
        // No other drawing or update call is made in the loop, so paintSun itself starts the
        // flash, counts its ticks and ends it.
        GameCanvas::paintSun(g);
        // Records the number of the call, counted from 1. Call 12 would be the next even one, and
        // its absence shows that the flash is over after ten.
        if (!fills(rec.rec()).empty()) white.push_back(tick + 1);
    }
    EXPECT_EQ(white, (std::vector<int>{2, 4, 6, 8, 10}));
    EXPECT_FALSE(GameCanvas::flashActive);
}
