// Image blits on real pixels: anchors, the eight transforms, regions cut by the clip showing what
// the unclipped blit shows there, scaled and stretched draws, and the colour operations.
#include <gtest/gtest.h>

#include <functional>

#include "MediaTestUtil.h"
#include "media/AnchorFlags.h"
#include "media/Image.h"
#include "media/TransformCodes.h"

using mediatest::Covered;
using mediatest::str;
using Op = host::testing::DrawCall::Op;

namespace {

// Texel (x, y) of a test picture: every texel differs and none is black.
host::Rgba8 P(int x, int y) { return {uint8_t(10 + 9 * x), uint8_t(20 + 11 * y), 200, 255}; }

// Tests draw pictures whose colours encode texel coordinates, then read screen pixels back to find
// which source texel landed where. pattern() writes that encoding and texelAt() undoes it, so the
// two must change together with P.
class BlitTest : public mediatest::DrawTest {
protected:
    BlitTest() : DrawTest(240, 140) {}

    // Channels are bytes, so coordinates decode uniquely only up to 28 wide and 22 high: column 27
    // gives red 253, column 28 would wrap. Larger pictures still suit tests that check just the
    // covered box, since blue stays 200.
    ImagePtr pattern(int w, int h) {
        ImagePtr img = Image::createImage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img->texture->setPixel(x, y, P(x, y));
        img->texture->commit();
        return img;
    }

    // The source texel shown at screen (x, y), or (-1, -1) for black.
    std::pair<int, int> texelAt(const host::PixelBuffer& px, int x, int y) {
        const host::Rgba8 c = px.at(x, y);
        // Black can stand for "nothing drawn" because each pattern texel has blue 200.
        if (c.r == 0 && c.g == 0 && c.b == 0) return {-1, -1};
        // Inverts P: red 37 gives (37 - 10) / 9 = column 3. This relies on unblended texels, as a
        // mixed colour would decode to a wrong neighbour.
        return {(c.r - 10) / 9, (c.g - 20) / 11};
    }
};

TEST_F(BlitTest, AnchorsPlaceTheImageInLogicalPixelsAtAnyZoom) {
    for (int z : {1, 2}) {
        clearScreen();
        DrawContext::zoom = z;
        DrawContext g;
        // The picture has 20z by 10z device pixels, so it is 20 by 10 logical pixels at either
        // zoom. Centring subtracts half of that: 100 - 10 = 90 and 50 - 5 = 45.
        g.drawImage(pattern(20 * z, 10 * z), 100, 50, AnchorFlags::ANCHOR_CENTER);
        // Logical x 90..109, y 45..54 at either zoom.
        EXPECT_EQ(str(drawn().box), str({90 * z, 45 * z, 20 * z, 10 * z})) << z;
    }

    // Each expected box is the point (50, 40) less the anchor's share of 20 by 10. Bottom right
    // gives 50 - 20 = 30 and 40 - 10 = 30; anchor 0 behaves like top left.
    struct Case {
        int anchor;
        host::IntRect want;
    } cases[] = {
        {0, {50, 40, 20, 10}},
        {AnchorFlags::ANCHOR_TOP_LEFT, {50, 40, 20, 10}},
        {AnchorFlags::ANCHOR_TOP_RIGHT, {30, 40, 20, 10}},
        {AnchorFlags::ANCHOR_BOTTOM_CENTER, {40, 30, 20, 10}},
        {AnchorFlags::ANCHOR_BOTTOM_RIGHT, {30, 30, 20, 10}},
        {AnchorFlags::ANCHOR_LEFT_CENTER, {50, 35, 20, 10}},
    };
    // zoom is static and the loop above leaves it at 2, so it must be put back before boxes in
    // plain pixels are compared.
    DrawContext::zoom = 1;
    ImagePtr img = pattern(20, 10);
    for (const Case& c : cases) {
        clearScreen();
        DrawContext h;
        h.drawImage(img, 50, 40, c.anchor);
        EXPECT_EQ(str(drawn().box), str(c.want)) << c.anchor;
    }
}

TEST_F(BlitTest, OddWidthCentredShiftTruncatesTowardZero) {
    DrawContext g;
    // Half of the width 5 is taken as -5 / 2 = -2, so the left edge is 10 - 2 = 8. Rounding down
    // would give -3 and an edge at 7.
    g.blitDevice(pattern(5, 3), 0, 0, 5, 3, 0, 10, 10, DrawContext::ANCHOR_HCENTER);
    EXPECT_EQ(str(drawn().box), str({8, 10, 5, 3}));
    clearScreen();
    g.blitDeviceAtFloat(pattern(5, 3), 0, 0, 5, 3, 0, 10.f, 10.f, DrawContext::ANCHOR_HCENTER);
    EXPECT_EQ(drawn().box.w, 5);  // at 7.5: unrounded, lands on 7 or 8 by the renderer's rule
}

// What each transform code shows of a W x H source, as the texel at output cell (i, j), and the
// output's size.
struct Expect {
    // The size is that of the output, so turned codes swap W and H. The function maps backwards,
    // from an output cell to the source texel seen there, which lets a test walk the screen and
    // look up each cell.
    int w, h;
    std::function<std::pair<int, int>(int, int)> texel;
};
// Codes 1 to 3 keep the size, 4 to 7 swap the sides, and other codes mean a plain copy. The
// lambdas capture W and H by value because they are called after this function has returned.
Expect expected(int code, int W, int H) {
    switch (code) {
        case 1: return {W, H, [=](int i, int j) { return std::pair{i, H - 1 - j}; }};
        case 2: return {W, H, [=](int i, int j) { return std::pair{W - 1 - i, j}; }};
        case 3: return {W, H, [=](int i, int j) { return std::pair{W - 1 - i, H - 1 - j}; }};
        case 4: return {H, W, [=](int i, int j) { return std::pair{j, i}; }};
        // A clockwise quarter turn. With W = 6 and H = 4 the output is 4 by 6, and its top left
        // cell (0, 0) shows texel (0, 3), the source's bottom left.
        case 5: return {H, W, [=](int i, int j) { return std::pair{j, H - 1 - i}; }};
        case 6: return {H, W, [=](int i, int j) { return std::pair{W - 1 - j, i}; }};
        case 7: return {H, W, [=](int i, int j) { return std::pair{W - 1 - j, H - 1 - i}; }};
        default: return {W, H, [](int i, int j) { return std::pair{i, j}; }};
    }
}

TEST_F(BlitTest, EachTransformCodeShowsItsTexelsAboutTheCentre) {
    constexpr int W = 6, H = 4;
    for (int zoom : {1, 2}) {
        DrawContext::zoom = zoom;
        ImagePtr img = pattern(W * zoom, H * zoom);
        // Code 8 is past the last transform and goes through the default case of expected(), so it
        // must draw like code 0.
        for (int code = 0; code <= 8; ++code) {
            clearScreen();
            DrawContext g;
            // The region and position are logical, while the picture was made zoom times larger.
            // Passing W and H unscaled therefore still selects the whole picture at zoom 2.
            g.drawRegion(img, 0, 0, W, H, code, 20, 20, 0);
            const Expect e = expected(code, W, H);
            // Turned codes keep D's centre (20 + W/2, 20 + H/2).
            const int left = (20 + W / 2 - e.w / 2) * zoom, top = (20 + H / 2 - e.h / 2) * zoom;
            const host::PixelBuffer px = screen();
            // For a turned code at zoom 1 the box starts at 20 + 3 - 2 = 21 and 20 + 2 - 3 = 19
            // and measures 4 by 6. The pixel loops below index from this corner.
            EXPECT_EQ(str(mediatest::covered(px).box), str({left, top, e.w * zoom, e.h * zoom}))
                << "code " << code << " zoom " << zoom;
            for (int j = 0; j < e.h * zoom; ++j) {
                for (int i = 0; i < e.w * zoom; ++i) {
                    // Each logical cell shows one logical texel, zoom x zoom device texels.
                    const auto [tx, ty] = e.texel(i / zoom, j / zoom);
                    const auto got = texelAt(px, left + i, top + j);
                    // Dividing by zoom folds the device texels of one logical texel together: at
                    // zoom 2, columns 6 and 7 both count as 3. Their order inside the cell, which
                    // mirroring reverses, is thus left out of the comparison.
                    ASSERT_EQ(got.first / zoom, tx) << "code " << code << " zoom " << zoom << " at " << i << "," << j;
                    ASSERT_EQ(got.second / zoom, ty) << "code " << code << " zoom " << zoom << " at " << i << "," << j;
                }
            }
        }
    }
}

TEST_F(BlitTest, TurnedRegionCoversItsTurnedRectangle) {
    DrawContext g;
    // The turn is about the centre (10, 5), which puts the top at y = -5. Moving down by 10 brings
    // the whole picture onto the screen, so the full box can be measured.
    g.translate(0, 10);
    g.drawRegion(pattern(20, 10), 0, 0, 20, 10, TransformCodes::TRANSFORM_ROTATE_90, 0, 0,
                 AnchorFlags::ANCHOR_TOP_LEFT);
    EXPECT_EQ(str(drawn().box), str({5, 5, 10, 20}));  // x 5..14, y -5..14 before the translation
}

TEST_F(BlitTest, MirroredRegionCutByTheClipShowsWhatTheWholeBlitShowsThere) {
    DrawContext g;
    // The clip removes the first four screen columns. Mirrored, column x shows texel 15 - x, so x
    // = 4 must show 11 and x = 15 must show 0. Trimming the source's left end without regard to
    // the mirroring would put texel 15 at x = 4.
    g.setClip(4, 0, 100, 100);
    g.drawRegion(pattern(16, 16), 0, 0, 16, 16, TransformCodes::TRANSFORM_MIRROR, 0, 0, 0);
    const host::PixelBuffer px = screen();
    EXPECT_EQ(str(mediatest::covered(px).box), str({4, 0, 12, 16}));
    EXPECT_EQ(texelAt(px, 4, 0).first, 11);
    EXPECT_EQ(texelAt(px, 15, 0).first, 0);

    // Every code, cut on all four sides, matches the unclipped blit inside the clip.
    ImagePtr img = pattern(12, 8);
    for (int code = 0; code <= 7; ++code) {
        clearScreen();
        DrawContext whole;
        whole.drawRegion(img, 0, 0, 12, 8, code, 30, 30, 0);
        const host::PixelBuffer all = screen();
        clearScreen();
        DrawContext cut;
        // The clip spans x 33..37 and y 31..34. The upright output covers 30..41 by 30..37 and the
        // turned one 32..39 by 28..39, so for each code all four sides really are cut.
        cut.setClip(33, 31, 5, 4);
        cut.drawRegion(img, 0, 0, 12, 8, code, 30, 30, 0);
        const host::PixelBuffer part = screen();
        for (int y = 20; y < 50; ++y) {
            for (int x = 20; x < 50; ++x) {
                const bool inside = x >= 33 && x < 38 && y >= 31 && y < 35;
                // The scanned window is larger than either output, so this also catches pixels
                // that spill out of the clip: those must keep the cleared opaque black.
                const host::Rgba8 want = inside ? all.at(x, y) : host::Rgba8{0, 0, 0, 255};
                ASSERT_EQ(part.at(x, y), want) << "code " << code << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(BlitTest, ABlitOutsideTheClipCostsNoDrawingCall) {
    // The picture is made before recording starts, so that creating its texture does not appear
    // among the calls expected to be empty.
    ImagePtr img = pattern(10, 10);
    mediatest::RecordingScope recording;
    DrawContext g;
    g.setClip(0, 0, 20, 20);
    g.drawImage(img, 30, 30, 0);
    g.drawRegion(img, 0, 0, 10, 10, 5, 30, 30, 0);
    EXPECT_TRUE(recording.rec().calls().empty());
    // Columns and rows 15..19 of this one lie inside the clip, so it must draw, which shows that
    // the empty list above came from rejection and not from a recorder that misses calls.
    g.drawImage(img, 15, 15, 0);
    EXPECT_EQ(recording.rec().callsOf(Op::DrawTextureRegion).size(), 1u);
    EXPECT_TRUE(recording.rec().callsOf(Op::BeginClip).empty());  // cut arithmetically
}

TEST_F(BlitTest, TurnedBlitReachingIntoTheClipIsDrawnThoughItsUnturnedRectangleIsOutside) {
    DrawContext g;
    // The clip's rows 10..19 begin just below the unturned rectangle, rows 0..9. The turned one
    // reaches from -5 to 14, so a rejection test must use the turned bounds or the picture would
    // vanish.
    g.setClip(0, 10, 30, 10);
    g.drawRegion(pattern(20, 10), 0, 0, 20, 10, TransformCodes::TRANSFORM_ROTATE_90, 0, 0, 0);
    EXPECT_EQ(str(drawn().box), str({5, 10, 10, 5}));  // the turned picture's rows 10..14
}

TEST_F(BlitTest, RegionsBeyondTheImageRepeatTheEdgeTexels) {
    DrawContext g;
    // The region asks for columns 2 to 5 of a picture four wide. Columns 4 and 5 do not exist and
    // show column 3, and the output keeps its full width of 4.
    g.drawRegion(pattern(4, 4), 2, 0, 4, 1, 0, 0, 0, 0);
    const host::PixelBuffer px = screen();
    EXPECT_EQ(px.at(0, 0), P(2, 0));
    EXPECT_EQ(px.at(1, 0), P(3, 0));
    EXPECT_EQ(px.at(2, 0), P(3, 0));
    EXPECT_EQ(px.at(3, 0), P(3, 0));
}

TEST_F(BlitTest, ScaledRegionCutByTheClipStartsMidTexel) {
    ImagePtr img = pattern(10, 10);
    DrawContext whole;
    // This draw passes code 3 and the clipped ones below pass 0, yet their pixels must agree: a
    // scaled draw is not flipped by its code.
    whole.drawRegionScaled(img, 0, 0, 10, 10, 3, 0, 0, 40, 20, 0);
    const host::PixelBuffer all = screen();
    EXPECT_EQ(str(mediatest::covered(all).box), str({0, 0, 40, 20}));
    clearScreen();
    {
        mediatest::RecordingScope recording;
        DrawContext g;
        g.setClip(10, 0, 100, 100);
        g.drawRegionScaled(img, 0, 0, 10, 10, 0, 0, 0, 40, 20, 0);
        const auto calls = recording.rec().callsOf(Op::DrawTextureRegion);
        ASSERT_EQ(calls.size(), 1u);
        // Ten columns stretched over 40 pixels are 4 pixels each, so cutting 10 pixels skips 10 /
        // 4 = 2.5 columns and leaves 7.5 for the other 30. Starting at a whole column would shift
        // or rescale the picture. The uv is a fraction of the texture, hence the factor 10.
        EXPECT_FLOAT_EQ(calls[0].uv.x * 10, 2.5f);  // the source from column 2.5 on
        EXPECT_FLOAT_EQ(calls[0].uv.w * 10, 7.5f);
        EXPECT_EQ(calls[0].dst, (host::RectF{10, 0, 30, 20}));
    }
    DrawContext g;
    g.setClip(10, 0, 100, 100);
    g.drawRegionScaled(img, 0, 0, 10, 10, 0, 0, 0, 40, 20, 0);
    const host::PixelBuffer part = screen();
    for (int x = 10; x < 40; ++x) EXPECT_EQ(part.at(x, 5), all.at(x, 5)) << x;
    EXPECT_EQ(part.at(9, 5), (host::Rgba8{0, 0, 0, 255}));

    // Nothing for empty sizes.
    clearScreen();
    DrawContext e;
    // An empty source width and then an empty target height; either alone is enough to suppress
    // the draw.
    e.drawRegionScaled(img, 0, 0, 0, 10, 0, 0, 0, 40, 20, 0);
    e.drawRegionScaled(img, 0, 0, 10, 10, 0, 0, 0, 40, 0, 0);
    EXPECT_EQ(drawn().count, 0);
}

TEST_F(BlitTest, StretchedAndOnScreenDraws) {
    ImagePtr img = pattern(2, 2);
    DrawContext g;
    g.translate(50, 50);
    // With the translation the clip covers 50..54 on both axes. The boxes expected below all lie
    // at least partly outside it, so a draw that obeyed the clip would fail.
    g.setClip(0, 0, 5, 5);
    g.drawImageOnScreen(img, 1, 2, 6, 4);  // ignores the translation and the clip
    EXPECT_EQ(str(drawn().box), str({1, 2, 6, 4}));

    clearScreen();
    g.drawImageStretched(img, 10, 10, 8, 6, 0);  // translated, not clipped
    EXPECT_EQ(str(drawn().box), str({60, 60, 8, 6}));
    clearScreen();
    // The mirrored form extends left from the translated x: 60 - 8 = 52. Each of the two source
    // columns is 4 pixels wide, so the left end shows column 1 and the right end column 0.
    g.drawImageStretched(img, 10, 10, 8, 6, 1);  // mirrored: from x - w to x
    const host::PixelBuffer px = screen();
    EXPECT_EQ(str(mediatest::covered(px).box), str({52, 60, 8, 6}));
    EXPECT_EQ(px.at(52, 60), P(1, 0));
    EXPECT_EQ(px.at(59, 60), P(0, 0));
}

TEST_F(BlitTest, AbsentImagesAndSmallRegionsDrawNothing) {
    DrawContext g;
    g.drawImage(nullptr, 0, 0, 0);
    // An Image that exists but has no texture takes a different path from a null pointer, and both
    // must be accepted.
    g.drawImage(std::make_shared<Image>(), 0, 0, 0);  // no pixels
    g.drawRegionScaled(nullptr, 0, 0, 1, 1, 0, 0, 0, 5, 5, 0);
    g.drawImageStretched(nullptr, 0, 0, 4, 4, 0);
    g.drawSmallRegion(nullptr, 0, 0, 4, 4, 0, 0, 0, 0);
    EXPECT_EQ(drawn().count, 0);
    EXPECT_EQ(DrawContext::imageWidth(nullptr), 0);
}

TEST_F(BlitTest, RectanglesIntersectTruncated) {
    // The edges are worked out first and the results truncated afterwards: the width is 10.5 - 2.9
    // = 7.6, giving 7. Truncating the inputs first would give 10 - 2 = 8.
    EXPECT_EQ(DrawContext::intersectRect({0.5f, 1.7f, 10, 10}, {2.9f, 0, 20, 20}), (host::RectF{2, 1, 7, 10}));
    // Disjoint rectangles give a width that is not positive, here 5 - 10 = -5, so callers have to
    // test for that before using the result.
    EXPECT_LE(DrawContext::intersectRect({0, 0, 5, 5}, {10, 10, 5, 5}).w, 0);
}

// A blit placed at whole pixels is worked out in whole numbers: the surface gets the very numbers
// the float way gives (the float blit of the same integral values), cut by the clip and mirrored
// alike; where those numbers would not be exact in float, the float way draws.
TEST_F(BlitTest, AWholePixelBlitGivesTheSurfaceTheFloatWaysNumbers) {
    ImagePtr img = pattern(12, 8);
    struct Place {
        int sx, sy, sw, sh, anchor;
    } places[] = {
        {0, 0, 12, 8, 0},
        {2, 1, 5, 3, AnchorFlags::ANCHOR_BOTTOM_RIGHT},
        {0, 0, 12, 8, AnchorFlags::ANCHOR_CENTER},
        {3, 2, 14, 9, AnchorFlags::ANCHOR_TOP_RIGHT},  // beyond the image: the edge repeats
    };
    // These are device rectangles: no clip, one cutting inside the picture, one as large as the
    // screen and one that some placements miss entirely.
    struct Clip {
        bool on;
        int x, y, w, h;
    } clips[] = {{false, 0, 0, 0, 0}, {true, 33, 31, 5, 4}, {true, 0, 0, 240, 140}, {true, 50, 50, 4, 4}};
    int compared = 0;
    for (const Place& p : places)
        for (int code = 0; code <= 3; ++code)
            for (const Clip& c : clips)
                for (int shift : {0, 7}) {
                    std::vector<host::testing::DrawCall> sides[2];
                    for (int way = 0; way < 2; ++way) {
                        mediatest::RecordingScope recording;
                        DrawContext g;
                        g.translate(shift, -shift);
                        // The translation is subtracted again, so the clip stays at the same
                        // device rectangle while the picture moves by (7, -7). The shift therefore
                        // changes how the picture is cut.
                        if (c.on) g.setClip(c.x - shift, c.y + shift, c.w, c.h);
                        if (way == 0) g.blitDevice(img, float(p.sx), float(p.sy), p.sw, p.sh, code, 30, 30, p.anchor);
                        else g.blitDeviceAtFloat(img, float(p.sx), float(p.sy), float(p.sw), float(p.sh), code, 30, 30, p.anchor);
                        sides[way] = recording.rec().callsOf(Op::DrawTextureRegion);
                    }
                    // Both ways must also agree on drawing nothing. The sizes are asserted first
                    // because the loop below indexes both lists.
                    ASSERT_EQ(sides[0].size(), sides[1].size()) << p.sw << " code " << code << " clip " << c.x;
                    for (size_t i = 0; i < sides[0].size(); ++i) {
                        EXPECT_EQ(sides[0][i].uv, sides[1][i].uv) << p.sw << " code " << code << " clip " << c.x;
                        EXPECT_EQ(sides[0][i].dst, sides[1][i].dst) << p.sw << " code " << code << " clip " << c.x;
                        ++compared;
                    }
                }
    // The loops make 4 * 4 * 4 * 2 = 128 combinations, and those clipped away compare nothing. The
    // lower bound keeps the test from passing with hardly any draws compared.
    EXPECT_GT(compared, 60);
    // Far beyond the exact range the float way places it, and a far clip still cuts it away.
    mediatest::RecordingScope recording;
    DrawContext g;
    // Float holds every whole number only up to 2^24 = 16,777,216. At 20,000,005 the spacing is 2,
    // so the expected value is itself the rounded float, 20,000,004.
    g.translate(20'000'000, 0);
    g.blitDevice(img, 0, 0, 12, 8, 0, 5, 5, 0);
    ASSERT_EQ(recording.rec().callsOf(Op::DrawTextureRegion).size(), 1u);
    EXPECT_EQ(recording.rec().callsOf(Op::DrawTextureRegion)[0].dst.x, float(20'000'005));
    // The clip is translated as well, so it lands at device x = 0, far from the picture. The count
    // below stays at the one call made before.
    g.setClip(-20'000'000, 0, 10, 10);  // the screen's corner
    g.blitDevice(img, 0, 0, 12, 8, 0, 5, 5, 0);
    EXPECT_EQ(recording.rec().callsOf(Op::DrawTextureRegion).size(), 1u);
}

TEST(ColourOps, ChannelsTintAndBackgrounds) {
    // Reading back scales by 255 and truncates. A full channel set through setColor is 255 / 256 =
    // 0.99609375, which returns as 254, so 0xFF does not survive the round trip while a channel of
    // exactly 1 does.
    EXPECT_EQ(DrawContext::rgbOfColour({1, 1, 1, 1}), 0xFFFFFF);
    EXPECT_EQ(DrawContext::rgbOfColour({0.99609375f, 0, 0, 1}), 0xFE0000);
    // The target counts as 255 / 256 of full, so the result is 0.4 * 254 = 101.6, truncated to 101
    // and not 102.
    EXPECT_EQ(DrawContext::blendChannel(0.4f, 0, 0xFF), 101);
    EXPECT_EQ(DrawContext::blendChannel(0.f, 0, 0xFF), 0);
    EXPECT_EQ(DrawContext::blendChannel(2.f, 0xFF, 0xFF), 255);  // clamped
    EXPECT_EQ(AnchorFlags::backgroundColours[16], 0x3E3E3E);
    EXPECT_EQ(AnchorFlags::backgroundColours[0], 0x18B0F8);
    // The decision rests on alpha alone: white at alpha 0 is refused, black at alpha 1 is
    // accepted, and so is an alpha as small as 0.001.
    EXPECT_FALSE(DrawContext::isTintable({0, 0, 0, 0}));
    EXPECT_FALSE(DrawContext::isTintable({1, 1, 1, 0}));
    EXPECT_TRUE(DrawContext::isTintable({0, 0, 0, 1}));
    EXPECT_TRUE(DrawContext::isTintable({1, 1, 1, 0.001f}));
    // Anchors add one horizontal and one vertical bit: 16 + 1, 32 + 8 and 4 + 2.
    EXPECT_EQ(AnchorFlags::ANCHOR_TOP_CENTER, 17);
    EXPECT_EQ(AnchorFlags::ANCHOR_BOTTOM_RIGHT, 40);
    EXPECT_EQ(AnchorFlags::ANCHOR_LEFT_CENTER, 6);
}

TEST_F(BlitTest, BlendTintsACopyAndLeavesTransparentPixelsAlone) {
    ImagePtr img = Image::createImage(4, 1);
    img->texture->setPixel(0, 0, {100, 50, 0, 255});
    img->texture->setPixel(1, 0, {0, 0, 0, 0});
    // White with zero alpha tells skipping apart from tinting. A tint towards white would turn its
    // 255 into 254, so an unchanged 255 proves that the pixel was left alone.
    img->texture->setPixel(2, 0, {255, 255, 255, 0});
    img->texture->setPixel(3, 0, {10, 20, 30, 128});
    img->texture->commit();

    ImagePtr same = DrawContext::blend(img, 0.f, 0xFF0000);
    ASSERT_NE(same, nullptr);
    // Even an amount of 0 returns a new image, so changing the result does not alter the source.
    EXPECT_NE(same, img);
    EXPECT_EQ(same->texture->pixels().px, img->texture->pixels().px);

    ImagePtr full = DrawContext::blend(img, 1.f, 0xFFFFFF);
    // Full strength towards white gives 254, because the tint colour is taken in steps of 1 / 256.
    EXPECT_EQ(full->texture->readPixel(0, 0), (host::Rgba8{254, 254, 254, 255}));
    EXPECT_EQ(full->texture->readPixel(1, 0), (host::Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(full->texture->readPixel(2, 0), (host::Rgba8{255, 255, 255, 0}));
    EXPECT_EQ(full->texture->readPixel(3, 0), (host::Rgba8{254, 254, 254, 128}));  // alpha kept
    EXPECT_EQ(img->texture->readPixel(0, 0), (host::Rgba8{100, 50, 0, 255}));       // the source is untouched

    ImagePtr half = DrawContext::blend(img, 0.5f, 0x000000);
    // Halfway to black halves each channel: 100 becomes 50 and 50 becomes 25, with the alpha
    // unchanged.
    EXPECT_EQ(half->texture->readPixel(0, 0), (host::Rgba8{50, 25, 0, 255}));
    EXPECT_EQ(half->rawWidth, 4);
    EXPECT_EQ(DrawContext::blend(nullptr, 1.f, 0), nullptr);
}

}  // namespace
