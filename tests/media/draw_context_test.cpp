// The drawing context on real pixels of the software renderer: zoom, translation, the clip that
// stays where it was put, the keyboard offset, outlines, lines, labels and the colour texture cache.
#include <gtest/gtest.h>

#include <limits>

#include "MediaTestUtil.h"
#include "core/DisplayScaler.h"
#include "host/Text.h"

using mediatest::Covered;
using mediatest::str;

namespace {

class DrawContextTest : public mediatest::DrawTest {};

constexpr host::IntRect R(int x, int y, int w, int h) { return {x, y, w, h}; }

TEST_F(DrawContextTest, FillsCoverTheZoomedTranslatedRectangle) {
    struct Case {
        const char* what;
        int zoom;
        int tx, ty;  // logical translation
        int x, y, w, h;
        host::IntRect want;  // device pixels; empty = nothing drawn
    } cases[] = {
        {"zoom 2", 2, 0, 0, 1, 1, 3, 2, R(2, 2, 6, 4)},
        {"zoom 1", 1, 0, 0, 1, 1, 3, 2, R(1, 1, 3, 2)},
        {"zoom 3 translated", 3, 2, 1, 1, 1, 2, 2, R(9, 6, 6, 6)},
        {"negative width", 2, 0, 0, 1, 1, -3, 2, {}},
        {"negative height", 1, 0, 0, 1, 1, 3, -1, {}},
        {"zero width", 1, 0, 0, 1, 1, 0, 4, {}},
    };
    for (const Case& c : cases) {
        clearScreen();
        DrawContext::zoom = c.zoom;
        DrawContext g;
        g.translate(c.tx, c.ty);
        g.setColor(0x00FF00);
        g.fillRect(c.x, c.y, c.w, c.h);
        const Covered d = drawn();
        EXPECT_EQ(str(d.box), str(c.want)) << c.what;
        EXPECT_EQ(d.count, c.want.w * c.want.h) << c.what;
    }
}

TEST_F(DrawContextTest, ColoursUseOneTwoHundredFiftySixthPerStep) {
    DrawContext g;
    EXPECT_EQ(g.colourAlpha, 0.f);  // a new context is transparent black
    g.setColor(0xFFFFFF);
    EXPECT_EQ(g.colourRed, 0.99609375f);
    EXPECT_EQ(g.colourGreen, 0.99609375f);
    EXPECT_EQ(g.colourBlue, 0.99609375f);
    EXPECT_EQ(g.colourAlpha, 1.f);
    g.setColor(0x7F123456);  // bits above 23 are ignored
    EXPECT_EQ(g.colourRed, 0x12 / 256.f);
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(at(0, 0), (host::Rgba8{18, 52, 86, 255}));

    g.setColorAlpha(0xFF0000, 0.25f);
    g.setColorChannels({0, 1, 0, 1});
    EXPECT_EQ(g.colourGreen, 1.f);
    EXPECT_EQ(g.colourAlpha, 0.25f);  // channels leave the opacity alone
}

TEST_F(DrawContextTest, TranslationReadsBackTruncatedTowardZero) {
    for (int z = 1; z <= 4; ++z) {
        DrawContext::zoom = z;
        DrawContext g;
        g.translate(10, 0);
        EXPECT_EQ(g.getTranslateX(), 10) << z;
    }
    DrawContext::zoom = 3;
    DrawContext g;
    g.translateX = 7;
    EXPECT_EQ(g.getTranslateX(), 2);
    g.translateX = -7;
    EXPECT_EQ(g.getTranslateX(), -2);
    g.translateY = -7;
    DrawContext::keyboardOffset = 5;
    EXPECT_EQ(g.getTranslateY(), 3);
}

TEST_F(DrawContextTest, ClipStaysWhereItWasPut) {
    DrawContext g;
    g.translate(20, 20);
    g.setClip(0, 0, 10, 10);
    g.translate(-20, -20);
    g.setColor(0xFF0000);
    g.fillRect(0, 0, 64, 48);
    EXPECT_EQ(str(drawn().box), str(R(20, 20, 10, 10)));

    // At zoom 2 the clip is kept in device pixels too.
    clearScreen();
    DrawContext::zoom = 2;
    DrawContext z;
    z.translate(3, 2);
    z.setClip(1, 1, 5, 4);
    z.translate(-3, -2);
    z.setColor(0xFF0000);
    z.fillRect(0, 0, 30, 20);
    EXPECT_EQ(str(drawn().box), str(R(8, 6, 10, 8)));

    // reset drops clip and translation.
    clearScreen();
    z.reset();
    EXPECT_FALSE(z.clipOn);
    z.fillRect(0, 0, 1, 1);
    EXPECT_EQ(str(drawn().box), str(R(0, 0, 2, 2)));
}

// A clip or a fill scaled from a server number can reach the int limit: times the zoom it holds at
// the limit instead of overflowing, so it still covers what lies inside the screen.
TEST_F(DrawContextTest, ClipsAndFillsNearTheIntLimitSaturateAtEveryZoom) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), k30 = 1 << 30;
    struct Case {
        const char* what;
        bool clip;
        int32_t cx, cy, cw, ch;  // the clip
        int32_t x, y, w, h;      // the fill
        int32_t left, top;       // device pixels of the covered box's corner, times zoom
    } cases[] = {
        {"clip of 2^30", true, 0, 0, k30, k30, 0, 0, 64, 48, 0, 0},
        {"clip to the int limit", true, 2, 3, kMax, kMax, 0, 0, 64, 48, 2, 3},
        {"fill to the int limit", false, 0, 0, 0, 0, 1, 1, kMax, kMax, 1, 1},
        {"both", true, 1, 0, kMax, k30, 0, 2, kMax, kMax, 1, 2},
    };
    for (int zoom = 1; zoom <= 4; ++zoom) {
        for (const Case& c : cases) {
            clearScreen();
            DrawContext::zoom = zoom;
            DrawContext g;
            if (c.clip) g.setClip(c.cx, c.cy, c.cw, c.ch);
            EXPECT_GE(g.clipWidth, 0) << c.what;
            g.setColor(0x00FF00);
            g.fillRect(c.x, c.y, c.w, c.h);
            const int32_t left = c.left * zoom, top = c.top * zoom;
            EXPECT_EQ(str(drawn().box), str(R(left, top, 64 - left, 48 - top))) << c.what << " at zoom " << zoom;
        }
    }
}

TEST_F(DrawContextTest, KeyboardOffsetLiftsTheSceneOnTheCustomaryReturnToOrigin) {
    DrawContext::keyboardOffset = 40;
    DrawContext g;
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    EXPECT_EQ(g.translateX, 0);
    EXPECT_EQ(g.translateY, -40);
    g.setColor(0x0000FF);
    g.fillRect(0, 50, 10, 10);
    EXPECT_EQ(str(drawn().box), str(R(0, 10, 10, 10)));

    // The exact cancel passes keyboardOffset minus getTranslateY.
    DrawContext h;
    h.translate(0, 7);
    h.translate(0, DrawContext::keyboardOffset - h.getTranslateY());
    EXPECT_EQ(h.translateY, 0);
}

TEST_F(DrawContextTest, OutlinesAndAxisLinesCoverTheirPixels) {
    struct Case {
        const char* what;
        int zoom;
        void (*draw)(DrawContext&);
        host::IntRect want;
        int count;
    } cases[] = {
        {"flat outline is 11 x 1", 1, [](DrawContext& g) { g.drawRect(0, 0, 10, 0); }, R(0, 0, 11, 1), 11},
        {"outline inclusive", 1, [](DrawContext& g) { g.drawRect(2, 3, 4, 5); }, R(2, 3, 5, 6), 2 * 5 + 2 * 4},
        {"outline at zoom 2", 2, [](DrawContext& g) { g.drawRect(1, 1, 2, 2); }, R(2, 2, 6, 6), 36 - 4},
        {"round outline", 1, [](DrawContext& g) { g.drawRoundRect(0, 0, 3, 3, 9, 9); }, R(0, 0, 4, 4), 12},
        {"point line", 1, [](DrawContext& g) { g.drawLine(5, 5, 5, 5); }, {}, 0},
        {"leftward line", 1, [](DrawContext& g) { g.drawLine(9, 3, 2, 3); }, R(2, 3, 7, 1), 7},
        {"upward line at zoom 2", 2, [](DrawContext& g) { g.drawLine(4, 6, 4, 2); }, R(8, 4, 2, 8), 16},
        {"round fill", 1, [](DrawContext& g) { g.fillRoundRect(1, 1, 2, 2, 5, 5); }, R(1, 1, 2, 2), 4},
        {"area fill", 1, [](DrawContext& g) { g.fillArea(1, 1, 2, 3, 5, 5); }, R(1, 1, 2, 3), 6},
    };
    for (const Case& c : cases) {
        clearScreen();
        DrawContext::zoom = c.zoom;
        DrawContext g;
        g.setColor(0xFFFFFF);
        c.draw(g);
        const Covered d = drawn();
        EXPECT_EQ(str(d.box), str(c.want)) << c.what;
        EXPECT_EQ(d.count, c.count) << c.what;
    }
}

TEST_F(DrawContextTest, DiagonalLinesAreOneDevicePixelAndOpaque) {
    DrawContext::zoom = 2;
    DrawContext g;
    g.setColorAlpha(0xFF0000, 0.1f);  // lines ignore the opacity
    g.drawLine(2, 2, 12, 12);  // device (4,4) to (24,24)
    const Covered d = drawn();
    EXPECT_NEAR(d.box.x, 4, 1);
    EXPECT_NEAR(d.box.y, 4, 1);
    EXPECT_NEAR(d.box.x + d.box.w, 24, 1);
    EXPECT_NEAR(d.box.y + d.box.h, 24, 1);
    EXPECT_LE(d.count, 2 * 21 + 2);  // about one pixel per step along the diagonal
    EXPECT_GE(d.count, 19);
    EXPECT_EQ(at(14, 14), (host::Rgba8{254, 0, 0, 255}));

    // Pointing left from the first point: the angle gains 180 degrees.
    clearScreen();
    DrawContext::zoom = 1;
    g.drawLine(30, 20, 10, 10);
    const Covered back = drawn();
    EXPECT_NEAR(back.box.x, 10, 1);
    EXPECT_NEAR(back.box.x + back.box.w, 30, 1);
    EXPECT_NEAR(back.box.y, 10, 1);
}

TEST_F(DrawContextTest, ThickLinesLieOnTheRightHandSide) {
    DrawContext g;
    g.setColor(0xFFFFFF);
    g.drawThickLine(10, 10, 30, 10, 4);  // eastward: right-hand side is down on screen
    EXPECT_EQ(str(drawn().box), str(R(10, 10, 20, 4)));

    clearScreen();
    g.drawThickLine(20, 10, 20, 30, 3);  // southward: right-hand side is to the left
    const Covered d = drawn();
    EXPECT_NEAR(d.box.x, 17, 1);
    EXPECT_NEAR(d.box.y, 10, 1);
    EXPECT_NEAR(d.box.w, 3, 1);
    EXPECT_NEAR(d.box.h, 20, 1);

    clearScreen();
    DrawContext::zoom = 2;
    g.drawThickLine(5, 5, 5, 5, 6);  // coincident points
    EXPECT_EQ(drawn().count, 0);
    g.drawThickLine(0, 0, 10, 0, 2);  // the thickness is in device pixels, unscaled
    EXPECT_EQ(str(drawn().box), str(R(0, 0, 20, 2)));
}

TEST_F(DrawContextTest, ClippedLinesShowOnlyWhatLiesInsideTheClip) {
    DrawContext g;
    g.setColor(0xFFFFFF);
    g.drawThickLine(0, 3, 40, 30, 3);
    const host::PixelBuffer whole = screen();
    clearScreen();
    g.setClip(10, 10, 10, 10);
    g.drawThickLine(0, 3, 40, 30, 3);
    const host::PixelBuffer cut = screen();
    int inside = 0, shown = 0, stray = 0;
    for (int y = 0; y < cut.h; ++y) {
        for (int x = 0; x < cut.w; ++x) {
            const bool in = x >= 10 && x < 20 && y >= 10 && y < 20;
            const bool w = whole.at(x, y).r != 0, c = cut.at(x, y).r != 0;
            if (in && w) ++inside;
            if (c) ++shown;
            if (c && (!in || !w)) ++stray;
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(stray, 0);
    EXPECT_GE(shown, inside - 2);
}

TEST_F(DrawContextTest, TranslucentFillsAndShadeBlendAtHalfOpacity) {
    DrawContext g;
    g.setColor(0xFFFFFF);
    g.fillRect(0, 0, 20, 20);
    g.fillRectTranslucent(0, 0, 5, 5, 0x000000, 99);
    g.shadeRect(nullptr, 5, 0, 5, 5);
    g.fillRectAlpha(10, 0, 5, 5, 0xFF0000, 0.5f);
    EXPECT_TRUE(h_.pixelIs(1, 1, {127, 127, 127, 255}, 1));
    EXPECT_TRUE(h_.pixelIs(6, 1, {127, 127, 127, 255}, 1));
    EXPECT_TRUE(h_.pixelIs(11, 1, {254, 127, 127, 255}, 1));
    EXPECT_EQ(g.colourAlpha, 0.5f);  // the colour stays set for later fills
}

TEST_F(DrawContextTest, ColourTexturesAreCachedAndTheCacheEmptiesPastFourHundred) {
    DrawContext g;
    g.setColor(0x010203);
    g.fillRect(0, 0, 1, 1);
    g.fillRect(2, 0, 1, 1);
    g.drawRect(4, 4, 3, 3);
    EXPECT_EQ(DrawContext::textureCache.size(), 1u);  // one colour, one texture
    g.drawLine(0, 0, 5, 9);
    EXPECT_EQ(DrawContext::textureCache.size(), 2u);  // lines have an opaque key of their own
    g.setColorAlpha(0x010203, 0.5f);
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawContext::textureCache.size(), 3u);

    DrawContext::textureCache.clear();
    for (int i = 0; i < 401; ++i) {
        g.setColor(i);
        g.fillRect(0, 0, 1, 1);
    }
    EXPECT_EQ(DrawContext::textureCache.size(), 401u);
    g.setColor(401);
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawContext::textureCache.size(), 1u);  // the 402nd colour found the cache emptied
    EXPECT_EQ(at(0, 0), (host::Rgba8{0, 1, 144, 255}));
}

TEST_F(DrawContextTest, TexturesAsLargeAsTheCanvasAreNotCached) {
    GameCanvas::width = 1;
    GameCanvas::height = 1;
    DrawContext g;
    g.setColor(0x00FF00);
    g.fillRect(0, 0, 3, 3);
    EXPECT_TRUE(DrawContext::textureCache.empty());
    EXPECT_EQ(drawn().count, 9);  // still drawn
}

TEST_F(DrawContextTest, LabelsSitAtTheZoomedPointInAScreenWideBox) {
    mediatest::RecordingScope recording;
    DrawContext::zoom = 2;
    DrawContext g;
    host::TextStyle style;
    style.pixelSize = 10;
    g.translate(3, 4);
    g.drawTextLabel("Xin chào", 5, 6, style);
    g.setClip(1, 1, 20, 10);
    g.drawTextLabel("b", 5, 6, style);

    const auto labels = recording.rec().callsOf(host::testing::DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 2u);
    const float screenW = float(DisplayScaler::getInstance().screenWidth());
    EXPECT_EQ(labels[0].text, "Xin chào");
    EXPECT_EQ(labels[0].dst, (host::RectF{16, 20, screenW, 100}));
    EXPECT_TRUE(labels[0].clipChain.empty());
    // Clipped: drawn inside the clip group, relative to its corner (8, 10).
    ASSERT_EQ(labels[1].clipChain.size(), 1u);
    EXPECT_EQ(labels[1].clipChain[0], (host::IntRect{8, 10, 40, 20}));
    EXPECT_EQ(labels[1].dst, (host::RectF{8, 10, screenW, 100}));
}

TEST_F(DrawContextTest, ClippedFillsOpenAndCloseOneGroupEach) {
    mediatest::RecordingScope recording;
    DrawContext g;
    g.setColor(0xFF);
    g.translate(5, 5);
    g.setClip(0, 0, 10, 10);
    g.fillRect(2, 3, 4, 4);
    g.fillRect(20, 0, 4, 4);  // outside the clip: no drawing call at all
    const auto& calls = recording.rec().calls();
    std::vector<host::testing::DrawCall::Op> ops;
    for (const auto& c : calls)
        if (c.op != host::testing::DrawCall::Op::CreateTexture) ops.push_back(c.op);
    using Op = host::testing::DrawCall::Op;
    EXPECT_EQ(ops, (std::vector<Op>{Op::BeginClip, Op::DrawTexture, Op::EndClip}));
    const auto draws = recording.rec().callsOf(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].dst, (host::RectF{2, 3, 4, 4}));  // relative to the clip's corner (5, 5)
    EXPECT_EQ(draws[0].texW, 1);

    // A fill reaching over the clip's edge is cut to it before it is drawn.
    recording.rec().clear();
    g.fillRect(8, -3, 5, 6);
    const auto cut = recording.rec().callsOf(Op::DrawTexture);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].dst, (host::RectF{8, 0, 2, 3}));
}

}  // namespace
