// The SDL surface on real pixels read back from the software renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HostTestUtil.h"
#include "host/Log.h"
#include "host/SdlSurface.h"
#include "host/testing/HeadlessSurface.h"

using namespace host;
namespace ht = host::testing;
using hosttest::coveredBox;
using hosttest::coversWithTolerance;
using hosttest::str;

namespace {

// What a pixel of the screen holds after beginFrame when nothing was drawn on it; the tests use it
// as "not painted".
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// Texel (x, y) of the 4x2 pattern: every texel differs and none is black.
Rgba8 P(int x, int y) { return {uint8_t(40 + 50 * x), uint8_t(60 + 100 * y), 7, 255}; }

// Tests on a fresh 32x32 surface, small enough that expected rectangles can be worked out by hand.
// Drawing before the first beginFrame is fine here, since a new surface starts black with no group
// and no transform.
class SurfaceTest : public hosttest::MainThreadTest {
protected:
    ht::HeadlessSurface s{32, 32};

    // Pixels are written to the texture's CPU side first; without the commit a draw would show
    // nothing of them.
    TexturePtr solid(int w, int h, Rgba8 c) {
        auto t = s.createTexture(w, h);
        for (auto& px : t->pixels().px) px = c;
        t->commit();
        return t;
    }
    // Red runs 40, 90, 140, 190 from left to right and green is 60 in the upper row and 160 in the
    // lower, so one read pixel tells which texel it came from.
    TexturePtr pattern() {
        auto t = s.createTexture(4, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) t->setPixel(x, y, P(x, y));
        }
        t->commit();
        return t;
    }
    // Gives an empty rectangle when nothing was painted, which the cases expecting {} rely on.
    IntRect box() { return coveredBox(s.readScreen()); }
};

TEST_F(SurfaceTest, StretchedTextureCoversExactPixels) {
    auto white = solid(1, 1, kWhite);
    // A negative size runs back from the given corner: 8 - 6 = 2 and 8 - 4 = 4. The rectangle at
    // 30 keeps only the two pixels per side that lie on the 32-pixel screen.
    struct Case {
        RectF dst;
        IntRect covered;
    } cases[] = {
        {{2, 2, 6, 4}, {2, 2, 6, 4}},
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{8, 8, -6, -4}, {2, 4, 6, 4}},  // negative sizes span to the left and up
        {{30, 30, 10, 10}, {30, 30, 2, 2}},
        {{5, 5, 0, 4}, {}},
    };
    for (const Case& c : cases) {
        s.beginFrame();
        s.drawTexture(white, c.dst);
        EXPECT_EQ(box(), c.covered) << c.dst.x << "," << c.dst.y << "," << c.dst.w << "," << c.dst.h;
    }
    s.beginFrame();
    s.drawTexture(white, {2, 2, 6, 4});
    // The far edges are exclusive: x from 2 with width 6 ends at pixel 7, and y from 2 with height
    // 4 ends at pixel 5.
    EXPECT_EQ(s.pixel(2, 2), kWhite);
    EXPECT_EQ(s.pixel(7, 5), kWhite);
    EXPECT_EQ(s.pixel(8, 5), kBlack);
    EXPECT_EQ(s.pixel(7, 6), kBlack);
}

TEST_F(SurfaceTest, RegionsMirrorsAndEdgeRepeat) {
    auto tex = pattern();
    // Pixel (x, y) on the screen must show texel (tx, ty) of the pattern.
    struct Probe {
        int x, y, tx, ty;
    };
    // The uv rectangle is in fractions of the texture, from the top left. For "sub-rectangle",
    // 0.25 to 0.75 of four columns are texels 1 and 2, two pixels each. For "beyond left", -0.5
    // starts two texels before the edge, so pixels 0 and 1 repeat column 0 before pixel 2 shows it
    // in its own place.
    struct Case {
        const char* name;
        RectF uv, dst;
        IntRect covered;  // w = 0: not checked
        std::vector<Probe> probes;
    } cases[] = {
        {"sub-rectangle", {0.25f, 0, 0.5f, 0.5f}, {10, 10, 4, 2}, {10, 10, 4, 2},
         {{10, 10, 1, 0}, {11, 11, 1, 0}, {12, 10, 2, 0}, {13, 11, 2, 0}}},
        {"mirror x", {0, 0, 1, 1}, {10, 10, -4, 2}, {6, 10, 4, 2}, {{9, 10, 0, 0}, {6, 10, 3, 0}, {6, 11, 3, 1}}},
        {"mirror y", {0, 0, 1, 1}, {10, 10, 4, -2}, {10, 8, 4, 2}, {{10, 9, 0, 0}, {10, 8, 0, 1}, {13, 8, 3, 1}}},
        {"mirror both", {0, 0, 1, 1}, {10, 10, -4, -2}, {6, 8, 4, 2}, {{9, 9, 0, 0}, {6, 8, 3, 1}}},
        {"beyond left", {-0.5f, 0, 1.5f, 1}, {0, 0, 6, 2}, {0, 0, 6, 2},
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 1, 0}, {5, 1, 3, 1}}},
        {"beyond right and bottom", {0.5f, 0.5f, 1, 1}, {0, 0, 4, 2}, {0, 0, 4, 2},
         {{0, 0, 2, 1}, {1, 0, 3, 1}, {2, 0, 3, 1}, {3, 1, 3, 1}}},
        {"beyond every edge", {-0.25f, -0.5f, 1.5f, 2}, {0, 0, 6, 4}, {0, 0, 6, 4},
         {{0, 0, 0, 0}, {5, 3, 3, 1}, {0, 3, 0, 1}, {5, 0, 3, 0}, {1, 1, 0, 0}, {4, 2, 3, 1}}},
        {"wholly beyond", {1.5f, 0, 0.5f, 1}, {0, 0, 3, 2}, {0, 0, 3, 2}, {{0, 0, 3, 0}, {2, 1, 3, 1}}},
        {"mirrored beyond", {-0.5f, 0, 1.5f, 1}, {6, 0, -6, 2}, {0, 0, 6, 2}, {{5, 0, 0, 0}, {0, 0, 3, 0}, {2, 0, 1, 0}}},
        {"sub-pixel source", {0.125f, 0, 0.5f, 0.5f}, {0, 0, 8, 1}, {},
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {3, 0, 1, 0}, {4, 0, 1, 0}, {7, 0, 2, 0}}},
    };
    for (const Case& c : cases) {
        s.beginFrame();
        s.drawTextureRegion(tex, c.uv, c.dst);
        // The sub-pixel case leaves its rectangle out and is judged by its probes alone.
        if (c.covered.w) {
            EXPECT_EQ(box(), c.covered) << c.name;
        }
        for (const Probe& p : c.probes) {
            EXPECT_EQ(s.pixel(p.x, p.y), P(p.tx, p.ty))
                << c.name << " at " << p.x << "," << p.y << " got " << str(s.pixel(p.x, p.y));
        }
    }
}

TEST_F(SurfaceTest, SubPixelSourceUnderScaling) {
    // A 10-column source from column 2.5 onwards, 4 px per texel: half a column first.
    auto t = s.createTexture(10, 1);
    for (int x = 0; x < 10; ++x) t->setPixel(x, 0, {uint8_t(20 * x + 10), 0, 0, 255});
    t->commit();
    // 0.25 of ten columns is 2.5 and 0.75 of them is 7.5, spread over 30 pixels. Column 2
    // therefore gets two pixels, and each later one gets four.
    s.drawTextureRegion(t, {0.25f, 0, 0.75f, 1}, {0, 0, 30, 4});
    // A column's red is 20 times its index plus 10, so column 2 reads 50. Rounding the source to
    // whole texels would shift these borders.
    EXPECT_EQ(s.pixel(0, 1).r, 50);  // column 2
    EXPECT_EQ(s.pixel(1, 1).r, 50);
    EXPECT_EQ(s.pixel(3, 1).r, 70);  // column 3
    EXPECT_EQ(s.pixel(5, 1).r, 70);
    EXPECT_EQ(s.pixel(7, 1).r, 90);
    // The centre of pixel 29 falls at 2.5 + 29.5 / 4 = 9.875, still inside the last column.
    EXPECT_EQ(s.pixel(29, 1).r, 190);  // column 9
}

TEST_F(SurfaceTest, ClipGroupsNestRelativeAndCut) {
    using Step = std::function<void(Surface&)>;
    // Fills white in the coordinates of whatever group is open when the step runs, not when it is
    // built.
    auto fill = [](float x, float y, float w, float h) {
        return Step([=](Surface& t) { t.fillRect({x, y, w, h}, {1, 1, 1, 1}); });
    };
    auto group = [](int x, int y, int w, int h) { return Step([=](Surface& t) { t.beginClipGroup({x, y, w, h}); }); };
    const Step end = [](Surface& t) { t.endClipGroup(); };
    // In the nested case the inner group starts at 4 + 10 = 14 and would reach 34, but the outer
    // one ends at 24, leaving 10 pixels. An empty or negative group still counts as a level: it
    // hides what is drawn inside, and one end closes it again.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        IntRect covered;
    } cases[] = {
        {"cut to the group", {group(10, 10, 8, 6), fill(0, 0, 32, 32)}, {10, 10, 8, 6}},
        {"positioned at its top-left", {group(10, 10, 8, 6), fill(2, 1, 3, 2)}, {12, 11, 3, 2}},
        {"nested: relative and intersected", {group(4, 4, 20, 20), group(10, 10, 20, 20), fill(0, 0, 32, 32)},
         {14, 14, 10, 10}},
        {"nested position", {group(4, 4, 20, 20), group(10, 10, 20, 20), fill(1, 1, 2, 2)}, {15, 15, 2, 2}},
        {"inner group closed", {group(4, 4, 20, 20), group(10, 10, 2, 2), end, fill(0, 0, 1, 1)}, {4, 4, 1, 1}},
        {"empty", {group(10, 10, 0, 6), fill(0, 0, 32, 32)}, {}},
        {"negative", {group(10, 10, -3, 5), fill(0, 0, 32, 32)}, {}},
        {"nested in an empty one", {group(10, 10, 0, 0), group(0, 0, 10, 10), fill(0, 0, 32, 32)}, {}},
        {"disjoint nested", {group(0, 0, 5, 5), group(10, 10, 5, 5), fill(0, 0, 32, 32)}, {}},
        {"after an empty one ends", {group(10, 10, 0, 0), end, fill(0, 0, 2, 2)}, {0, 0, 2, 2}},
        {"off the screen", {group(40, 40, 10, 10), fill(0, 0, 32, 32)}, {}},
        {"unbalanced end ignored", {end, fill(1, 1, 1, 1)}, {1, 1, 1, 1}},
        {"a stretched texel cut below one texel", {group(4, 4, 10, 3), fill(-10, 0, 30, 2)}, {4, 4, 10, 2}},
        {"rotation is cut upright",
         {group(8, 8, 10, 10), Step([](Surface& t) { t.rotateAboutPivot(45, {5, 5}); }), fill(-20, -20, 50, 50)},
         {8, 8, 10, 10}},
    };
    for (const Case& c : cases) {
        // Many cases leave their groups open, and beginFrame drops these so that they do not reach
        // the next case.
        s.beginFrame();
        for (const Step& step : c.steps) step(s);
        EXPECT_EQ(box(), c.covered) << c.name;
    }
}

TEST_F(SurfaceTest, ClipCutKeepsTheSourceInStep) {
    auto tex = pattern();
    for (bool mirrored : {false, true}) {
        s.beginFrame();
        // Cuts the 16-pixel picture inside its second texel, as each texel is four pixels wide.
        s.beginClipGroup({0, 0, 6, 8});
        s.drawTexture(tex, mirrored ? RectF{16, 0, -16, 8} : RectF{0, 0, 16, 8});
        s.endClipGroup();
        EXPECT_EQ(s.pixel(0, 0), mirrored ? P(3, 0) : P(0, 0));
        // Pixel 5 belongs to the second texel from the left, column 1, or column 2 when mirrored.
        // If the cut shortened the quad but not its source, all four columns would be squeezed
        // into six pixels and this would show the last one.
        EXPECT_EQ(s.pixel(5, 4), mirrored ? P(2, 1) : P(1, 1));
        EXPECT_EQ(s.pixel(6, 0), kBlack);
    }
}

TEST_F(SurfaceTest, RotationAndScaleAboutPivot) {
    using Step = std::function<void(Surface&)>;
    struct Case {
        const char* name;
        Step steps;
        IntRect covered;
    } cases[] = {
        {"90 degrees clockwise", [](Surface& t) {
             // With y pointing down, a quarter turn takes an offset (dx, dy) from the pivot to
             // (-dy, dx). The 20x10 rectangle to the lower right of (10, 10) thus ends up 10 wide
             // to its left and 20 tall below it.
             t.rotateAboutPivot(90, {10, 10});
             t.fillRect({10, 10, 20, 10}, {1, 1, 1, 1});
         },
         {0, 10, 10, 20}},
        {"180 degrees", [](Surface& t) {
             t.rotateAboutPivot(180, {16, 16});
             t.fillRect({16, 16, 8, 4}, {1, 1, 1, 1});
         },
         {8, 12, 8, 4}},
        {"pivot in group coordinates", [](Surface& t) {
             // The pivot counts from the group's corner, so it lies at (14, 14) on the screen. The
             // 8x4 fill then turns to x 10 to 14 and y 14 to 22.
             t.beginClipGroup({4, 4, 28, 28});
             t.rotateAboutPivot(90, {10, 10});
             t.fillRect({10, 10, 8, 4}, {1, 1, 1, 1});
         },
         {10, 14, 4, 8}},
        {"scale about a pivot", [](Surface& t) {
             // The pivot is the fill's own corner, so that corner stays put and only the size
             // doubles.
             t.scaleAboutPivot({2, 2}, {8, 8});
             t.fillRect({8, 8, 4, 2}, {1, 1, 1, 1});
         },
         {8, 8, 8, 4}},
        {"restored matrix", [](Surface& t) {
             // Saving and setting the matrix is the way to undo a turn; any trace of the 37
             // degrees would move or slant the fill.
             const Affine2 saved = t.matrix();
             t.rotateAboutPivot(37, {3, 3});
             t.setMatrix(saved);
             t.fillRect({1, 1, 2, 2}, {1, 1, 1, 1});
         },
         {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        s.beginFrame();
        c.steps(s);
        // These cases are checked with some tolerance; quarter turns get an exact check further
        // down.
        EXPECT_TRUE(coversWithTolerance(s.readScreen(), c.covered)) << c.name;
    }

    // The texture turns with the quad: the left texel of a red|green strip ends on top.
    auto strip = s.createTexture(2, 1);
    strip->setPixel(0, 0, {255, 0, 0, 255});
    strip->setPixel(1, 0, {0, 255, 0, 255});
    strip->commit();
    s.beginFrame();
    s.rotateAboutPivot(90, {10, 10});
    s.drawTexture(strip, {10, 10, 4, 2});
    // The strip's texels are 2x2 pixels each. After the turn it covers x 8 to 10 and y 10 to 14,
    // with the left texel in the upper two rows.
    EXPECT_EQ(s.pixel(9, 11), (Rgba8{255, 0, 0, 255})) << str(s.pixel(9, 11));
    EXPECT_EQ(s.pixel(9, 13), (Rgba8{0, 255, 0, 255})) << str(s.pixel(9, 13));

    // Quarter turns are exact: a 20x10 blit turned about its centre, and the pattern's texels.
    for (float degrees : {90.f, 270.f, -90.f}) {
        s.beginFrame();
        s.rotateAboutPivot(degrees, {14, 13});
        s.fillRect({4, 8, 20, 10}, {1, 1, 1, 1});
        // Turned about its centre (14, 13), the rectangle is 10 wide and 20 tall: x from 14 - 5 =
        // 9 and y from 13 - 10 = 3. Its symmetry gives all three angles the same result.
        EXPECT_EQ(box(), (IntRect{9, 3, 10, 20})) << degrees;
    }
    auto tex = pattern();
    struct Turn {
        const char* name;
        float degrees;
        Vec2 pivot;
        RectF dst;
        IntRect covered;
        // Each probe names a corner texel of the turned pattern, so a picture that covers the
        // right box but is mirrored or turned the wrong way still fails.
        std::vector<std::array<int, 4>> probes;  // x, y, texel x, texel y
    } turns[] = {
        {"270", 270, {10, 10}, {10, 10, 4, 2}, {10, 6, 2, 4}, {{10, 9, 0, 0}, {10, 6, 3, 0}, {11, 9, 0, 1}, {11, 6, 3, 1}}},
        {"mirrored then 90", 90, {12, 11}, {14, 10, -4, 2}, {11, 9, 2, 4},
         {{12, 12, 0, 0}, {12, 9, 3, 0}, {11, 12, 0, 1}, {11, 9, 3, 1}}},
    };
    // A turn of 270 degrees takes an offset (dx, dy) to (dy, -dx), so the pattern's top left texel
    // comes to lie at the bottom left, at pixel (10, 9).
    for (const Turn& c : turns) {
        s.beginFrame();
        s.rotateAboutPivot(c.degrees, c.pivot);
        s.drawTexture(tex, c.dst);
        EXPECT_EQ(box(), c.covered) << c.name;
        for (const auto& p : c.probes) {
            EXPECT_EQ(s.pixel(p[0], p[1]), P(p[2], p[3])) << c.name << " at " << p[0] << "," << p[1];
        }
    }

    // M' = T(p) R T(-p) M, composed onto what was there.
    s.beginFrame();
    s.setMatrix(Affine2::translate(5, 0));
    s.rotateAboutPivot(90, {10, 10});
    // The origin first moves to (5, 0), which is (-5, -10) from the pivot, and turns to (10, -5),
    // hence (20, 5). Composed the other way round it would come out at (25, 0).
    const Vec2 p = s.matrix().apply({0, 0});  // (5,0) turned about (10,10)
    EXPECT_NEAR(p.x, 20, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(SurfaceTest, TintAndAlphaBlending) {
    auto white = solid(1, 1, kWhite);
    // More than one texel, so that the draws using it are not the one-texel stretch, which may be
    // painted as a fill.
    auto red = solid(2, 2, {255, 0, 0, 255});
    auto halfRed = solid(1, 1, {255, 0, 0, 128});
    struct Case {
        const char* name;
        std::function<void()> draw;
        Rgba8 expect;
    } cases[] = {
        {"tint colour", [&] { s.drawTexture(white, {0, 0, 4, 4}, {0, 1, 0, 1}); }, {0, 255, 0, 255}},
        {"texel alpha", [&] { s.drawTexture(halfRed, {0, 0, 4, 4}); }, {128, 0, 0, 255}},
        {"tint alpha over white", [&] {
             // A white ground tells blending apart from overwriting: red at half strength leaves
             // green and blue at about 128, where over black they would be 0.
             s.fillRect({0, 0, 32, 32}, {1, 1, 1, 1});
             s.drawTexture(red, {0, 0, 4, 4}, {1, 1, 1, 0.5f});
         },
         {255, 128, 128, 255}},
        {"tint alpha, geometry path", [&] {
             s.fillRect({0, 0, 32, 32}, {1, 1, 1, 1});
             // The region starts at a fifth of a texel, so it cannot be drawn as a copy of whole
             // texels; the result must still match the case above.
             s.drawTextureRegion(red, {0.1f, 0.1f, 0.8f, 0.8f}, {0, 0, 4, 4}, {1, 1, 1, 0.5f});
         },
         {255, 128, 128, 255}},
        {"tint colour, rotated", [&] {
             s.rotateAboutPivot(90, {2, 2});
             // The square runs from -2 to 6 and is centred on the pivot, so it covers the same
             // pixels after the turn and the probe stays inside it.
             s.drawTexture(white, {-2, -2, 8, 8}, {0, 0, 1, 1});
         },
         {0, 0, 255, 255}},
        {"tint colour, turned 45 degrees", [&] {
             s.rotateAboutPivot(45, {2, 2});
             // The texture is a temporary and its handle is gone before the pixel is read back, so
             // the draw has to hold on its own. The 16-pixel square is large enough to contain the
             // probe at 45 degrees too.
             s.drawTexture(solid(8, 8, kWhite), {-6, -6, 16, 16}, {1, 0, 1, 1});
         },
         {255, 0, 255, 255}},
        {"fill colour and alpha", [&] {
             s.fillRect({0, 0, 32, 32}, {1, 1, 1, 1});
             s.fillRect({0, 0, 4, 4}, {0, 0, 1, 0.5f});
         },
         {128, 128, 255, 255}},
        {"invisible tint", [&] { s.drawTexture(white, {0, 0, 4, 4}, {1, 1, 1, 0}); }, kBlack},
    };
    for (const Case& c : cases) {
        s.beginFrame();
        c.draw();
        // Compared loosely, because half of 255 may round either way. Pixel (1, 1) lies inside the
        // drawn area of each case.
        EXPECT_TRUE(hosttest::near(s.pixel(1, 1), c.expect)) << c.name << ": " << str(s.pixel(1, 1));
    }
}

// A one-texel texture stretched over the screen is drawn as a rectangle fill where that gives the
// same pixels; every case must match the same texel stretched out of a two-texel texture.
TEST_F(SurfaceTest, AOneTexelStretchPaintsTheSamePixelsAsAnyOtherStretchOfThatTexel) {
    struct Case {
        const char* name;
        Rgba8 texel;
        Rgba tint;
        RectF dst;
        bool clipped;
    } cases[] = {
        {"white texel, coloured tint", kWhite, {0.2f, 0.6f, 1, 1}, {3, 2, 20, 9}, false},
        {"white texel, translucent tint", kWhite, {1, 0.2f, 0.4f, 0.3f}, {0, 0, 32, 32}, false},
        {"translucent texel", {200, 40, 90, 77}, {1, 1, 1, 1}, {5, 6, 7, 8}, false},
        {"opaque texel, mirrored", {20, 240, 90, 255}, {1, 1, 1, 1}, {25, 20, -7, -8}, false},
        {"texel and tint both coloured", {200, 40, 90, 200}, {0.5f, 1, 1, 0.5f}, {5, 6, 7, 8}, false},
        {"fractional edges", {10, 200, 30, 128}, {1, 1, 1, 1}, {2.5f, 3, 9.25f, 4}, false},
        {"cut by a clip group", {10, 20, 230, 160}, {1, 1, 1, 1}, {-3, -3, 20, 20}, true},
        {"transparent texel", {10, 20, 230, 0}, {1, 1, 1, 1}, {0, 0, 8, 8}, false},
    };
    // Draws over a coloured pattern instead of black, so that a wrong blend of colour or alpha
    // shows against changing ground. Clipped cases are given in the group's coordinates.
    const auto frame = [&](const std::function<void()>& draw, bool clipped) {
        s.beginFrame();
        s.drawTexture(pattern(), {0, 0, 32, 32});
        if (clipped) s.beginClipGroup({4, 5, 10, 9});
        draw();
        if (clipped) s.endClipGroup();
        return s.readScreen();
    };
    const PixelBuffer background = frame([] {}, false);
    for (const Case& c : cases) {
        // The second texture has the same texel twice and is drawn by its left half, which keeps
        // it from being a one-texel texture while the colour stays the same.
        auto one = solid(1, 1, c.texel), two = solid(2, 1, c.texel);
        const PixelBuffer fill = frame([&] { s.drawTexture(one, c.dst, c.tint); }, c.clipped);
        const PixelBuffer copy = frame([&] { s.drawTextureRegion(two, {0, 0, 0.5f, 1}, c.dst, c.tint); }, c.clipped);
        // Exact equality, without tolerance: edges, rounding and blending have to agree between
        // the two ways.
        EXPECT_TRUE(fill.px == copy.px) << c.name;
        // Guards against both ways painting nothing and so agreeing. Only the texel with alpha 0
        // may leave the background as it was.
        EXPECT_EQ(fill.px == background.px, c.texel.a == 0) << c.name;
    }
}

TEST_F(SurfaceTest, DrawsShowTheLastCommittedPixels) {
    auto t = s.createTexture(1, 1);
    t->setPixel(0, 0, {255, 0, 0, 255});
    s.drawTexture(t, {0, 0, 2, 2});
    EXPECT_EQ(s.pixel(0, 0), kBlack);  // never committed: transparent
    t->commit();
    // Changes the CPU side only, so the next draw must still be red.
    t->setPixel(0, 0, {0, 255, 0, 255});
    s.drawTexture(t, {0, 0, 2, 2});
    EXPECT_EQ(s.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    t->commit();
    // Drawn beside the first quad, so that one screen holds the old picture and the new one
    // together.
    s.drawTexture(t, {2, 0, 2, 2});
    EXPECT_EQ(s.pixel(0, 0), (Rgba8{255, 0, 0, 255}));  // already drawn stays
    EXPECT_EQ(s.pixel(2, 0), (Rgba8{0, 255, 0, 255}));
    // Reading the texture gives its CPU pixels.
    EXPECT_EQ(t->readPixel(0, 0), (Rgba8{0, 255, 0, 255}));
}

TEST_F(SurfaceTest, FilterChangesSampling) {
    auto t = s.createTexture(2, 1);
    t->setPixel(0, 0, {0, 0, 0, 255});
    t->setPixel(1, 0, {255, 255, 255, 255});
    t->commit();
    s.drawTexture(t, {0, 0, 16, 1});
    // Point sampling is what a new texture starts with.
    EXPECT_EQ(t->filter(), Filter::Point);
    t->setFilter(Filter::Bilinear);
    // The first row has not been read back yet, so a draw that is still queued must keep the
    // filter it was made with.
    s.drawTexture(t, {0, 1, 16, 1});
    EXPECT_EQ(s.pixel(6, 0), kBlack);  // drawn before the change
    // Each texel is 8 pixels wide. The centre of pixel 6 lies 6.5 / 8 = 0.81 texels in, past the
    // first texel's centre at 0.5, so bilinear sampling mixes in about a third of the white.
    EXPECT_GT(s.pixel(6, 1).r, 0);
    EXPECT_LT(s.pixel(6, 1).r, 255);
}

TEST_F(SurfaceTest, RenderTargetsKeepTheirOwnState) {
    auto target = s.createRenderTarget(8, 8);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 8);
    auto fresh = target->readToTexture();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->readPixel(3, 3), Rgba8{});  // made transparent

    s.beginClipGroup({20, 20, 4, 4});  // screen state
    // Clearing works on a target that is not the active one, and the screen's open group does not
    // limit it.
    target->clear({0, 0, 1, 1});
    s.setActiveTarget(target);
    EXPECT_TRUE(s.matrix().isIdentity());
    // The fill lies far from the screen's group at (20, 20), so it would vanish if groups were
    // shared between targets.
    s.fillRect({2, 2, 2, 2}, {1, 0, 0, 1});  // not cut by the screen's group
    // Leaves a turn behind on the target on purpose; the screen's matrix must not take it over
    // after the switch.
    s.rotateAboutPivot(90, {0, 0});
    s.setActiveTarget(nullptr);
    EXPECT_TRUE(s.matrix().isIdentity());
    s.fillRect({0, 0, 32, 32}, {1, 1, 1, 1});
    EXPECT_EQ(box(), (IntRect{20, 20, 4, 4}));  // the screen's group is still open
    s.endClipGroup();

    auto copy = target->readToTexture();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 8);
    EXPECT_EQ(copy->readPixel(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(copy->readPixel(2, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(copy->readPixel(4, 4), (Rgba8{0, 0, 255, 255}));
    // The part reaches from 2 to 12 but the target ends at 8, so the texture read back is 6 wide,
    // not padded to 10.
    auto part = target->readToTexture(IntRect{2, 2, 10, 1});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width(), 6);
    EXPECT_EQ(part->height(), 1);
    EXPECT_EQ(part->readPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    // A part with nothing inside the target gives no texture at all, not an empty one.
    EXPECT_FALSE(target->readToTexture(IntRect{9, 9, 2, 2}));

    // The target's picture draws like a texture.
    s.beginFrame();
    s.drawTexture(target->texture(), {0, 0, 8, 8});
    EXPECT_EQ(s.pixel(3, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(s.pixel(0, 0), (Rgba8{0, 0, 255, 255}));

    // Released: nothing draws and the active target falls back to the screen.
    s.setActiveTarget(target);
    // Released while it is active. Later drawing must go to the screen and not to a picture that
    // no longer exists.
    target->release();
    EXPECT_TRUE(target->released());
    EXPECT_FALSE(target->texture()->isAlive());
    s.beginFrame();
    s.fillRect({0, 0, 2, 2}, {1, 1, 1, 1});
    EXPECT_EQ(s.pixel(0, 0), kWhite);
    // The handle to the picture may still be passed in; the draw is simply left out.
    s.drawTexture(target->texture(), {4, 4, 8, 8});
    EXPECT_EQ(s.pixel(5, 5), kBlack);
    EXPECT_FALSE(target->readToTexture());
}

TEST_F(SurfaceTest, BlitIntoTargetIsABilinearCopy) {
    auto target = s.createRenderTarget(8, 1);
    auto t = s.createTexture(2, 1);
    t->setPixel(0, 0, {0, 0, 0, 255});
    t->setPixel(1, 0, {255, 255, 255, 255});
    t->commit();
    s.blitIntoTarget(t, target);
    auto out = target->readToTexture();
    // The texture has point sampling set, which would give 0 here. The centre of pixel 3 lies at
    // 3.5 / 4 = 0.875 texels, so a bilinear copy gives a grey between the two.
    const int mid = out->readPixel(3, 0).r;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
    EXPECT_LE(out->readPixel(2, 0).r, out->readPixel(4, 0).r);
    EXPECT_EQ(t->filter(), Filter::Point);  // the texture's own setting stays

    // A copy, not a blend: translucent texels keep their alpha.
    auto translucent = solid(1, 1, {255, 0, 0, 128});
    target->clear({0, 0, 1, 1});
    s.blitIntoTarget(translucent, target);
    // Blending over the opaque blue would give a purple with alpha 255. The copy replaces colour
    // and alpha alike.
    EXPECT_EQ(target->readToTexture()->readPixel(5, 0), (Rgba8{255, 0, 0, 128}));
}

TEST_F(SurfaceTest, DrawTextureFitKeepsAspectCentred) {
    // The smaller of the two ratios sets the scale: 20x10 in a 32x32 box grows by 1.6 to 32x16,
    // and the 16 rows left over are split into 8 above and 8 below. For 10x20 the ratio is 1, and
    // x becomes 4 + 5 = 9. A box without width draws nothing.
    struct Case {
        int w, h;
        RectF box;
        IntRect covered;
    } cases[] = {
        {20, 10, {0, 0, 32, 32}, {0, 8, 32, 16}},
        {10, 20, {4, 0, 20, 20}, {9, 0, 10, 20}},
        {4, 4, {2, 2, 8, 8}, {2, 2, 8, 8}},
        {4, 4, {2, 2, 0, 8}, {}},
    };
    for (const Case& c : cases) {
        auto t = solid(c.w, c.h, kWhite);
        s.beginFrame();
        s.drawTextureFit(t, c.box);
        EXPECT_EQ(box(), c.covered) << c.w << "x" << c.h;
    }
}

TEST_F(SurfaceTest, BeginFrameClearsAndResets) {
    s.fillRect({0, 0, 32, 32}, {1, 1, 1, 1});
    // Left open on purpose, like the turn below, to see that a new frame does not need balanced
    // calls in the one before.
    s.beginClipGroup({10, 10, 2, 2});
    s.rotateAboutPivot(30, {1, 1});
    s.beginFrame();
    EXPECT_EQ(s.pixel(5, 5), kBlack);
    EXPECT_TRUE(s.matrix().isIdentity());
    s.fillRect({0, 0, 2, 2}, {1, 1, 1, 1});
    // With the old group still in force, this fill would have appeared at (10, 10).
    EXPECT_EQ(box(), (IntRect{0, 0, 2, 2}));
    const PixelBuffer screen = s.readScreen();
    EXPECT_EQ(screen.w, 32);
    EXPECT_EQ(screen.h, 32);
    EXPECT_EQ(screen.at(1, 1), s.pixel(1, 1));
    EXPECT_EQ(s.sizePx(), (Vec2{32, 32}));
    s.endFrame();
    EXPECT_TRUE(s.savePng("surface-test.png"));
}

// A surface over a renderer the test owns, to play the renderer's resets and its end.
class OwnRendererTest : public hosttest::MainThreadTest {
protected:
    void SetUp() override {
        MainThreadTest::SetUp();
        // The software renderer paints into this memory surface, which therefore has to outlive
        // it.
        memory = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(memory);
        ASSERT_TRUE(renderer);
        surface = std::make_unique<SdlSurface>(renderer);
    }
    void TearDown() override {
        // The surface under test holds textures of the renderer, so it goes first, then the
        // renderer, then the memory it paints into.
        surface.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
    Rgba8 at(int x, int y) {
        return surface->readScreen().at(x, y);
    }
    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlSurface> surface;
};

TEST_F(OwnRendererTest, DeviceResetReuploadsFromTheCpuCopy) {
    auto t = surface->createTexture(1, 1);
    t->setPixel(0, 0, {10, 200, 30, 255});
    t->commit();
    auto target = surface->createRenderTarget(4, 4);
    target->clear({1, 0, 0, 1});
    // With true the textures themselves count as lost. The plain one can be uploaded again from
    // its CPU pixels, but the target has no such copy.
    surface->handleRenderReset(true);
    surface->beginFrame();
    surface->drawTexture(t, {0, 0, 4, 4});
    surface->drawTexture(target->texture(), {8, 8, 4, 4});
    EXPECT_EQ(at(1, 1), (Rgba8{10, 200, 30, 255}));
    // The lost red picture is transparent now, so the black of the frame shows through.
    EXPECT_EQ(at(9, 9), (Rgba8{0, 0, 0, 255}));  // the target came back cleared
    EXPECT_TRUE(t->isAlive());
    // The same target object stays usable after the reset; only its content is gone.
    target->clear({1, 0, 0, 1});
    surface->drawTexture(target->texture(), {8, 8, 4, 4});
    EXPECT_EQ(at(9, 9), (Rgba8{255, 0, 0, 255}));
    // With false the target's picture is lost again, while the plain texture must come through
    // unharmed.
    surface->handleRenderReset(false);
    surface->beginFrame();
    surface->drawTexture(t, {0, 0, 4, 4});
    surface->drawTexture(target->texture(), {8, 8, 4, 4});
    EXPECT_EQ(at(1, 1), (Rgba8{10, 200, 30, 255}));
    EXPECT_EQ(at(9, 9), (Rgba8{0, 0, 0, 255}));
}

TEST_F(OwnRendererTest, TexturesOutlivingTheSurfaceAreDead) {
    auto t = surface->createTexture(2, 2);
    t->commit();
    auto target = surface->createRenderTarget(2, 2);
    auto picture = target->texture();
    // No frame follows the release on the worker thread, so the surface ends with this texture
    // still waiting to be freed and has to cope with it.
    TexturePtr fromWorker = surface->createTexture(1, 1);
    fromWorker->commit();
    std::thread([p = std::move(fromWorker)]() mutable { p.reset(); }).join();  // freed at the next frame
    // The handles t, picture and target are still held here. After this they must answer as dead
    // instead of reaching for the renderer.
    surface.reset();
    EXPECT_FALSE(t->isAlive());
    EXPECT_FALSE(picture->isAlive());
    EXPECT_TRUE(target->released());
    // Calls on handles whose surface is gone do nothing, and reading the target gives no texture.
    t->commit();  // harmless
    target->clear({1, 1, 1, 1});
    EXPECT_FALSE(target->readToTexture());
}

}  // namespace

// The surface beside the very same draws made straight to SDL on a second software renderer, the
// way it drew them before it left out what the pixels do not show: the frame's clear where opaque
// copies cover it, the transparent margins of 1:1 copies, and the renderer's flipped copy.
class StraightToSdlTest : public hosttest::MainThreadTest {
protected:
    // Four columns and two rows of the 10x12 tile cover this size exactly.
    static constexpr int kW = 40, kH = 24;
    struct Side {
        // Declared before the renderer, because members are initialised in order and the renderer
        // is created from it.
        SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(memory);
        ~Side() {
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(memory);
        }
        std::vector<uint32_t> pixels() const {
            // SDL queues its draws, so they have to be carried out before the memory is read.
            SDL_RenderFlush(r);
            const auto* p = static_cast<const uint32_t*>(memory->pixels);
            // Taken as one run of kW * kH words, which works because rows of 32-bit pixels have no
            // padding between them.
            return {p, p + kW * kH};
        }
        // What the last frame left: a colour no frame paints.
        void garbage() const {
            // A pixel that should have been painted or cleared and was not keeps this colour, so
            // the comparison catches it.
            SDL_SetRenderDrawColor(r, 9, 99, 199, 255);
            SDL_RenderClear(r);
        }
    };
    Side surfaceSide, straight;
    std::unique_ptr<SdlSurface> surface;

    void SetUp() override {
        MainThreadTest::SetUp();
        SDL_SetRenderDrawBlendMode(surfaceSide.r, SDL_BLENDMODE_BLEND);
        surface = std::make_unique<SdlSurface>(surfaceSide.r);
    }
    // Has to happen before the sides are destroyed, since the surface uses the renderer of one of
    // them.
    void TearDown() override { surface.reset(); }

    // A picture of w x h texels: opaque, or with a transparent margin of two texels and
    // translucent texels inside.
    struct Picture {
        // One picture held three times: on the surface under test, on the plain renderer, and as
        // the pixels both were filled from. The raw texture is not freed with the picture, so the
        // test destroys it.
        TexturePtr tex;
        SDL_Texture* raw = nullptr;
        std::vector<Rgba8> px;
        int w = 0, h = 0;
    };
    Picture picture(int w, int h, bool opaque) {
        Picture p;
        p.w = w, p.h = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Two texels on each side are transparent in a sprite. Inside, each third column
                // has alpha 120 and must blend with what lies below.
                const bool margin = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                const uint8_t a = opaque ? 255 : margin ? 0 : uint8_t(x % 3 ? 255 : 120);
                // Colours follow x and y so that a shifted or flipped copy differs. In wide
                // pictures the values wrap around at 256, which does no harm here.
                p.px.push_back({uint8_t(30 + 20 * x), uint8_t(200 - 15 * y), uint8_t(7 * x * y), a});
            }
        p.tex = surface->createTexture(w, h);
        p.tex->writePixels(p.px.data(), w, h, RowOrder::TopDown);
        p.tex->commit();
        p.raw = SDL_CreateTexture(straight.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_UpdateTexture(p.raw, nullptr, p.px.data(), w * 4);
        SDL_SetTextureBlendMode(p.raw, SDL_BLENDMODE_BLEND);
        return p;
    }
    // One copy on both sides: the whole picture at (x, y), mirrored when the width is negative.
    void copy(const Picture& p, int x, int y, bool mirrored = false) {
        // The surface mirrors through a negative width from the right edge, while SDL takes the
        // upright rectangle and a flip flag. Both mean the same pixels: for width 9 at x 20, the
        // span 20 to 29.
        surface->drawTexture(p.tex, mirrored ? RectF{float(x + p.w), float(y), -float(p.w), float(p.h)}
                                              : RectF{float(x), float(y), float(p.w), float(p.h)});
        const SDL_FRect dst{float(x), float(y), float(p.w), float(p.h)};
        SDL_RenderCopyExF(straight.r, p.raw, nullptr, &dst, 0, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    void fill(RectF r, Rgba8 c) {
        surface->fillRect(r, toRgba(c));
        // An opaque fill replaces what is there and a translucent one blends.
        SDL_SetRenderDrawBlendMode(straight.r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(straight.r, c.r, c.g, c.b, c.a);
        const SDL_FRect f{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(straight.r, &f);
    }
    // Two regions of a sheet inside a clip group: one plain, one at `mirrored` (in group
    // coordinates, a negative side mirroring) flipped as `flip` says. Straight to SDL without the
    // clip (both lie inside it), the flipped one from a mirrored copy of the pixels: SDL's own
    // flipped copy of a part of a texture rounds the target's alpha apart.
    void sheetRegions(const Picture& p, RectF mirrored, SDL_RendererFlip flip) {
        const RectF uv{2.f / float(p.w), 1.f / float(p.h), 5.f / float(p.w), 6.f / float(p.h)};
        // The region of 5x6 texels from (2, 1), the same one the fractions above describe for the
        // surface.
        const SDL_Rect clip{4, 4, 30, 16}, src{2, 1, 5, 6};
        surface->beginClipGroup({clip.x, clip.y, clip.w, clip.h});
        surface->drawTextureRegion(p.tex, uv, {1, 2, 5, 6});
        surface->drawTextureRegion(p.tex, uv, mirrored);
        surface->endClipGroup();
        // The group's corner (4, 4) added to (1, 2) gives the place on the screen.
        const SDL_FRect plain{5, 6, 5, 6};
        // Takes the smaller edge of a mirrored side and then adds the group's corner: x 20 with
        // width -5 spans 15 to 20, so it starts at 19 on the screen.
        const SDL_FRect turned{std::min(mirrored.x, mirrored.x + mirrored.w) + float(clip.x),
                               std::min(mirrored.y, mirrored.y + mirrored.h) + float(clip.y), 5, 6};
        SDL_RenderCopyF(straight.r, p.raw, &src, &plain);
        std::vector<Rgba8> px(p.px.size());
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                // Looks up the texel from the opposite side along each flipped axis.
                const int fx = flip & SDL_FLIP_HORIZONTAL ? p.w - 1 - x : x, fy = flip & SDL_FLIP_VERTICAL ? p.h - 1 - y : y;
                px[size_t(y * p.w + x)] = p.px[size_t(fy * p.w + fx)];
            }
        SDL_Texture* raw = SDL_CreateTexture(straight.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
        SDL_UpdateTexture(raw, nullptr, px.data(), p.w * 4);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        // In the mirrored pixels the region has moved to the other side: for a sprite 9 wide it
        // starts at 9 - 2 - 5 = 2.
        const SDL_Rect from{flip & SDL_FLIP_HORIZONTAL ? p.w - src.x - src.w : src.x,
                            flip & SDL_FLIP_VERTICAL ? p.h - src.y - src.h : src.y, src.w, src.h};
        SDL_RenderCopyF(straight.r, raw, &from, &turned);
        // The copy may still be queued, so it is carried out before its texture is destroyed.
        SDL_RenderFlush(straight.r);
        SDL_DestroyTexture(raw);
    }
    void frameStart() {
        // Both sides start from the same foreign colour. Only then does a clear that the surface
        // postpones or leaves out become visible.
        surfaceSide.garbage();
        straight.garbage();
        surface->beginFrame();
        SDL_SetRenderDrawColor(straight.r, 0, 0, 0, 255);
        SDL_RenderClear(straight.r);
    }
    size_t differing() {
        // Brings out what the surface itself still holds back; pixels() then flushes the
        // renderer's own queue.
        surface->flush();
        const auto a = surfaceSide.pixels(), b = straight.pixels();
        size_t n = 0;
        // Compares whole 32-bit pixels, so a difference in alpha counts as well as one in colour.
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(StraightToSdlTest, WhatIsLeftOutChangesNoPixel) {
    const Picture tile = picture(10, 12, true), sprite = picture(9, 8, false);
    const auto tilesOverAll = [&] {
        // Goes down each column before the next, while a later case goes along the rows, so the
        // cover must be recognised in either order.
        for (int x = 0; x < kW; x += 10)
            for (int y = 0; y < kH; y += 12) copy(tile, x, y);
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        // Set where the draws together hide the whole screen with opaque pixels, which is what
        // coverScreen promises.
        bool promised = false;  // coverScreen at the frame's start
    } cases[] = {
        {"nothing drawn", [] {}},
        {"promised: sprites, then opaque tiles over the whole screen, then a sprite",
         [&] {
             // This sprite and the translucent fill after it end up fully under the tiles, so they
             // must leave no trace even though the frame was not cleared for them.
             copy(sprite, 3, 5);
             fill({6, 6, 8, 8}, {200, 10, 10, 128});
             tilesOverAll();
             copy(sprite, 20, 9, true);
         },
         true},
        {"promised: a sprite after the tiles blends over them", [&] {
             tilesOverAll();
             copy(sprite, 30, 15);
         },
         true},
        {"opaque tiles over the whole screen, then sprites",
         [&] {
             for (int y = 0; y < kH; y += 12)
                 for (int x = 0; x < kW; x += 10) copy(tile, x, y);
             copy(sprite, 3, 5);
             copy(sprite, 20, 9, true);
         }},
        {"opaque tiles over a part, two apart in one row, then a sprite",
         [&] {
             // Leaves uncovered areas between and beside the tiles, where the black of the clear
             // still has to appear.
             copy(tile, 0, 0);
             copy(tile, 25, 4);
             copy(tile, 8, 10);
             copy(sprite, 12, 2);
         }},
        {"opaque tiles in steps, over and beside each other's rows, then a sprite",
         [&] {
             // The tiles overlap and start at different heights, so what they cover is no simple
             // rectangle and the rest must still be black.
             copy(tile, 0, 0);
             copy(tile, 10, 5);
             copy(tile, 4, 3);
             copy(tile, 20, 10);
             copy(tile, 0, 12);
             copy(tile, 30, 2);
             copy(tile, 15, 14);
             copy(sprite, 12, 2);
         }},
        {"promised: the tiles row by row, a row shifted by half a tile", [&] {
             // The second row starts at -5 and needs five tiles, the last reaching 45, so parts of
             // tiles outside the screen count towards the cover only as far as they are on it.
             for (int y = 0; y < kH; y += 12)
                 for (int x = y ? -5 : 0; x < kW; x += 10) copy(tile, x, y);
             copy(sprite, 20, 9, true);
         },
         true},
        {"a sprite first, then opaque tiles over it", [&] {
             copy(sprite, 1, 1);
             copy(tile, 0, 0);
         }},
        {"a whole-screen fill, then a translucent one and a tile",
         [&] {
             // An opaque fill of the whole screen hides the clear just as tiles do; the
             // translucent one after it must blend with the fill.
             fill({0, 0, kW, kH}, {40, 90, 20, 255});
             fill({5, 5, 10, 10}, {200, 10, 10, 128});
             copy(tile, 30, 12);
         }},
        {"a tile, then a whole-screen fill over it", [&] {
             copy(tile, 0, 0);
             // Reaches two pixels past each edge, so covering the screen has to mean containing
             // it, not matching its size.
             fill({-2, -2, kW + 4, kH + 4}, {70, 70, 70, 255});
         }},
        {"under a clip", [&] {
             surface->beginClipGroup({4, 4, 20, 10});
             // In the group at (4, 4) this is screen position (2, 4), so the tile is cut on its
             // left side and at the bottom.
             surface->drawTexture(tile.tex, {-2, 0, float(tile.w), float(tile.h)});
             surface->endClipGroup();
             const SDL_Rect clip{4, 4, 20, 10};
             SDL_RenderSetClipRect(straight.r, &clip);
             const SDL_FRect dst{2, 4, 10, 12};
             SDL_RenderCopyF(straight.r, tile.raw, nullptr, &dst);
             // Lifted again before the sprite, which is drawn outside the clip on both sides.
             SDL_RenderSetClipRect(straight.r, nullptr);
             copy(sprite, 26, 14, true);
         }},
        {"regions of a sheet over the tiles inside a clip group, plain and mirrored either way", [&] {
             tilesOverAll();
             sheetRegions(sprite, {20, 3, -5, 6}, SDL_FLIP_HORIZONTAL);
             sheetRegions(sprite, {22, 9, 5, -6}, SDL_FLIP_VERTICAL);
         }},
    };
    for (const Case& c : cases) {
        frameStart();
        // Has to come after beginFrame and before the first draw.
        if (c.promised) surface->coverScreen();
        c.draw();
        EXPECT_EQ(differing(), 0u) << c.name;
        // Ends the frame only after the comparison, so that the next case starts a new one.
        surface->endFrame();
    }
    // The plain textures are destroyed while their renderer still exists; the fixture takes that
    // down later.
    SDL_DestroyTexture(tile.raw);
    SDL_DestroyTexture(sprite.raw);
}

// A promise to cover that the draws do not keep (one failed): what stays uncovered keeps the last
// frame's pixels rather than black over later draws, it is said once in the log, and the next
// frame clears as usual.
TEST_F(StraightToSdlTest, AnUnkeptCoverLeavesTheLastFramesPixelsAndIsLoggedOnce) {
    const Picture tile = picture(10, 12, true);
    std::vector<std::string> warnings;
    // The sink refers to the local list, so the previous one has to be put back before this test
    // returns.
    const Log::Sink previous = Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // Columns 0 to 19 only, which leaves the right half open although the whole screen was
    // promised.
    const auto leftHalf = [&] {
        for (int x = 0; x < kW / 2; x += 10)
            for (int y = 0; y < kH; y += 12) copy(tile, x, y);
    };
    // The promise is broken twice, yet only one warning is expected in the end.
    for (int frame = 0; frame < 2; ++frame) {
        frameStart();
        surface->coverScreen();
        leftHalf();
        surface->flush();
        // The colour garbage() put there, packed in the memory's own format for a direct
        // comparison.
        const uint32_t lastFrames = SDL_MapRGBA(surfaceSide.memory->format, 9, 99, 199, 255);
        const auto px = surfaceSide.pixels();
        // Index 39 is the top right corner and 959 the bottom right one, both in the half that no
        // tile reached.
        EXPECT_EQ(px[size_t(kW - 1)], lastFrames) << "frame " << frame;
        EXPECT_EQ(px[size_t(kW * kH - 1)], lastFrames) << "frame " << frame;
        surface->endFrame();
    }
    EXPECT_EQ(warnings.size(), 1u);
    frameStart();
    leftHalf();
    // No promise was made this time, so the right half has to be black and not the foreign colour.
    EXPECT_EQ(differing(), 0u) << "the next frame clears";
    surface->endFrame();
    Log::setSink(previous);
    SDL_DestroyTexture(tile.raw);
}

TEST_F(StraightToSdlTest, AMirroredCopyFollowsTheTexturesNewPixels) {
    Picture p = picture(6, 5, false);
    frameStart();
    // Draws the mirrored picture once, so that a mirror kept for reuse exists before the pixels
    // change.
    copy(p, 2, 2, true);
    EXPECT_EQ(differing(), 0u);
    // New pixels for the same texture: its mirror is made again from them.
    for (auto& px : p.px) px = {px.b, px.r, px.g, px.a};
    p.tex->writePixels(p.px.data(), p.w, p.h, RowOrder::TopDown);
    p.tex->commit();
    SDL_UpdateTexture(p.raw, nullptr, p.px.data(), p.w * 4);
    frameStart();
    copy(p, 2, 2, true);
    // The plain side tints through the texture's colour modulation with the same three numbers the
    // surface gets as its tint.
    SDL_SetTextureColorMod(p.raw, 100, 200, 50);
    // The width is negative, so the copy starts at 26 and runs back to 20, where the upright
    // rectangle below begins.
    surface->drawTexture(p.tex, {20.f + float(p.w), 3, -float(p.w), float(p.h)}, toRgba({100, 200, 50, 255}));
    const SDL_FRect dst{20, 3, float(p.w), float(p.h)};
    SDL_RenderCopyExF(straight.r, p.raw, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    EXPECT_EQ(differing(), 0u);
    SDL_DestroyTexture(p.raw);

    // The transparent blocks a copy leaves out are found again from new pixels: a right half that
    // was transparent and now shows is drawn.
    Picture wide = picture(24, 10, false);
    // With right false, columns 8 and up are transparent; with it true, the whole picture shows.
    // Column 0 stays translucent both times.
    const auto halfShown = [&](bool right) {
        for (int y = 0; y < wide.h; ++y)
            for (int x = 0; x < wide.w; ++x) wide.px[size_t(y * wide.w + x)].a = x >= 8 && !right ? 0 : x == 0 ? 120 : 255;
        wide.tex->writePixels(wide.px.data(), wide.w, wide.h, RowOrder::TopDown);
        wide.tex->commit();
        SDL_UpdateTexture(wide.raw, nullptr, wide.px.data(), wide.w * 4);
        frameStart();
        copy(wide, 4, 6);
        // The translucent column blends a second time, so both copies have to be drawn.
        copy(wide, 4, 6);  // the kept cut
        return differing();
    };
    EXPECT_EQ(halfShown(false), 0u);
    // Run after the version with hidden columns: a cut remembered from there would drop everything
    // from column 8 on.
    EXPECT_EQ(halfShown(true), 0u);
    SDL_DestroyTexture(wide.raw);

    // A wide picture whose few visible texels lie apart, on both sides of a 64-texel word's edge:
    // the cut keeps every one of them, plain and mirrored.
    Picture sparse = picture(150, 10, false);
    for (int y = 0; y < sparse.h; ++y)
        for (int x = 0; x < sparse.w; ++x) {
            // Columns 63 and 64 are the last bit of one word and the first of the next. The texels
            // lie in different rows and are easily lost if a cut is one column or row short.
            const bool shown = (x == 52 && y == 3) || (x == 63 && y == 4) || (x == 64 && y == 5) || (x == 70 && y == 8);
            sparse.px[size_t(y * sparse.w + x)].a = shown ? uint8_t(x == 63 ? 120 : 255) : 0;
        }
    sparse.tex->writePixels(sparse.px.data(), sparse.w, sparse.h, RowOrder::TopDown);
    sparse.tex->commit();
    SDL_UpdateTexture(sparse.raw, nullptr, sparse.px.data(), sparse.w * 4);
    frameStart();
    // Column 45 lands on the screen's left edge, so the four visible texels appear at x 7, 18, 19
    // and 25.
    copy(sparse, -45, 1);
    // Mirrored, column c lands at 74 - c, which puts the same texels at 22, 11, 10 and 4.
    copy(sparse, -75, 12, true);
    EXPECT_EQ(differing(), 0u);
    SDL_DestroyTexture(sparse.raw);
}

// Texels given in whole numbers show what drawTextureRegion shows from the same numbers, on every
// way the surface takes: straight at 1:1, cut by the group, from beyond the texture, turned.
TEST_F(StraightToSdlTest, TexelsInWholeNumbersPaintWhatTheRegionOfTheSameNumbersPaints) {
    const Picture p = picture(12, 9, false);
    struct Case {
        const char* name;
        // Whole texels of the 12x9 picture. The case "beyond the texture" asks for columns up to
        // 16 and rows up to 11, where the edge texels are repeated.
        IntRect src;
        int x, y;
        bool mirrorX, mirrorY;
        IntRect group;  // w = 0: none
        float turn;
    } cases[] = {
        {"plain", {1, 2, 9, 6}, 3, 4, false, false, {}, 0},
        {"mirrored across", {0, 0, 12, 9}, 20, 2, true, false, {}, 0},
        {"mirrored down", {2, 1, 7, 7}, 5, 10, false, true, {}, 0},
        {"mirrored both ways", {0, 0, 12, 9}, 26, 12, true, true, {}, 0},
        {"inside a group", {0, 0, 12, 9}, 2, 1, true, false, {6, 4, 30, 18}, 0},
        {"cut by the group", {0, 0, 12, 9}, -3, 5, false, true, {6, 4, 14, 10}, 0},
        {"beyond the texture", {8, 5, 8, 6}, 10, 10, false, false, {}, 0},
        {"turned", {0, 0, 12, 9}, 10, 6, true, false, {}, 90},
        {"nothing", {3, 3, 0, 4}, 10, 6, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        // Both ways are drawn by the surface and compared with each other; the plain renderer is
        // not consulted here.
        std::vector<uint32_t> sides[2];
        for (int way = 0; way < 2; ++way) {
            frameStart();
            if (c.group.w) surface->beginClipGroup(c.group);
            if (c.turn != 0) surface->rotateAboutPivot(c.turn, {16, 12});
            if (way == 0) {
                surface->drawTexels(p.tex, c.src, c.x, c.y, c.mirrorX, c.mirrorY);
            } else {
                // The position of drawTexels is the upper left corner even when mirrored, so the
                // region needs the far edge and a negative size: x 20 with width 12 becomes 32 and
                // -12.
                const RectF dst = c.mirrorX && c.mirrorY ? RectF{float(c.x + c.src.w), float(c.y + c.src.h), -float(c.src.w), -float(c.src.h)}
                                  : c.mirrorX            ? RectF{float(c.x + c.src.w), float(c.y), -float(c.src.w), float(c.src.h)}
                                  : c.mirrorY            ? RectF{float(c.x), float(c.y + c.src.h), float(c.src.w), -float(c.src.h)}
                                                         : RectF{float(c.x), float(c.y), float(c.src.w), float(c.src.h)};
                // Twelfths and ninths are mostly not exact as floats, so the region has to find
                // its way back to the whole texels it was given.
                surface->drawTextureRegion(p.tex, {float(c.src.x) / 12, float(c.src.y) / 9, float(c.src.w) / 12, float(c.src.h) / 9},
                                           dst);
            }
            // Takes the turn back before the group is closed, so that neither reaches the next
            // pass.
            surface->setMatrix({});
            if (c.group.w) surface->endClipGroup();
            surface->flush();
            sides[way] = surfaceSide.pixels();
        }
        EXPECT_EQ(sides[0], sides[1]) << c.name;
        if (std::string_view(c.name) != "nothing") {
            // Two empty screens would agree as well. If all pixels equalled the first one, nothing
            // was drawn; only the case without width may do that.
            EXPECT_NE(std::count(sides[0].begin(), sides[0].end(), sides[0][0]), kW * kH) << c.name << ": drew nothing";
        }
    }
    SDL_DestroyTexture(p.raw);
}
