// Labels: the fixed-metric double on a recording surface, and SDL_ttf on real pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostTestUtil.h"
#include "host/Codec.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/TtfText.h"
#include "host/testing/FixedMetricsText.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/RecordingSurface.h"

using namespace host;
namespace ht = host::testing;
using hosttest::coveredBox;

namespace {

class FixedTextTest : public hosttest::MainThreadTest {
protected:
    ht::FixedMetricsText text{0.5f};
    TextStyle style(Align a, int size = 10) {
        TextStyle st;
        st.font = text.load("FontSys/barmeneb");
        st.pixelSize = size;
        st.colour = {1, 0, 0, 1};
        st.align = a;
        return st;
    }
};

// The width is that of the widest line and the height counts lines: "ab\ncde" gives max(2, 3) * 5
// = 15 by 2 * 12 = 24. An empty string still has one line's height, and a trailing newline opens a
// second line.
TEST_F(FixedTextTest, MeasuresByCodePointsAndLines) {
    struct Case {
        const char* text;
        Vec2 size;
    } cases[] = {
        {"", {0, 12}},
        {"ab", {10, 12}},
        {"Tiếng Việt", {50, 12}},  // 10 code points
        {"ab\ncde", {15, 24}},
        {"a\n", {5, 24}},
    };
    for (const Case& c : cases) EXPECT_EQ(text.measure(style(Align::UpperLeft), c.text), c.size) << c.text;
    EXPECT_EQ(text.load("FontSys/chelthm")->name(), "chelthm");
    text.refuse("staccato");
    EXPECT_FALSE(text.load("FontSys/staccato"));
    TextStyle none = style(Align::UpperLeft);
    // A style without a font measures as nothing, not even the line height that an empty string
    // gets.
    none.font = nullptr;
    EXPECT_EQ(text.measure(none, "ab"), (Vec2{0, 0}));
}

// Expected boxes follow from the rect at x 20, 105 wide. Centred "ab" is 10 wide, so it starts at
// 20 + (105 - 10) / 2 = 67.5, with the half pixel kept; right-aligned it starts at 125 - 10 = 115.
// In "a\n\nbcd" the empty line still takes 12, which puts "bcd" at 30 + 2 * 12 = 54.
TEST_F(FixedTextTest, LabelsAlignEachLineInTheRect) {
    // Boxes per code point (spaces leave a gap), each line aligned on its own, tops one line apart.
    struct Case {
        Align align;
        const char* text;
        std::vector<RectF> boxes;
    } cases[] = {
        {Align::UpperLeft, "ab", {{20, 30, 5, 10}, {25, 30, 5, 10}}},
        {Align::UpperCenter, "ab", {{67.5f, 30, 5, 10}, {72.5f, 30, 5, 10}}},
        {Align::UpperRight, "ab", {{115, 30, 5, 10}, {120, 30, 5, 10}}},
        {Align::UpperLeft, "a b", {{20, 30, 5, 10}, {30, 30, 5, 10}}},
        {Align::UpperRight, "ab\nc", {{115, 30, 5, 10}, {120, 30, 5, 10}, {120, 42, 5, 10}}},
        {Align::UpperCenter, "a\n\nbcd", {{70, 30, 5, 10}, {65, 54, 5, 10}, {70, 54, 5, 10}, {75, 54, 5, 10}}},
    };
    for (const Case& c : cases) {
        ht::RecordingSurface rec;
        text.drawLabel(rec, {20, 30, 105, 100}, c.text, style(c.align));
        const auto fills = rec.callsOf(ht::DrawCall::Op::FillRect);
        ASSERT_EQ(fills.size(), c.boxes.size()) << c.text;
        for (size_t i = 0; i < fills.size(); ++i) {
            EXPECT_EQ(fills[i].dst, c.boxes[i]) << c.text << " box " << i;
            EXPECT_EQ(fills[i].tint, (Rgba{1, 0, 0, 1}));
        }
    }
}

TEST_F(FixedTextTest, SurfaceLabelsGoThroughTheInstalledService) {
    auto fixed = std::make_shared<ht::FixedMetricsText>(0.5f);
    Services services;
    services.text = fixed;
    ScopedServices scope(services);
    ht::HeadlessSurface s(64, 32);
    TextStyle st = style(Align::UpperCenter, 8);
    st.font = Fonts::load("FontSys/chelthm");
    EXPECT_EQ(Text::measure(st, "abc"), (Vec2{12, 10}));
    EXPECT_TRUE(Fonts::hasGlyph(st.font, U'ệ'));
    s.drawLabel({0, 4, 64, 100}, "abc", st);
    // Three advances of 4 make 12, centred in 64 at x 26. The ink is 8 high, the pixel size,
    // though the measured line height is 10.
    EXPECT_EQ(coveredBox(s.readScreen()), (IntRect{26, 4, 12, 8}));
    EXPECT_EQ(s.pixel(30, 6), (Rgba8{255, 0, 0, 255}));

    // Under the matrix and clip group like any draw; a recording surface records the label itself.
    s.beginFrame();
    s.beginClipGroup({10, 10, 40, 4});
    s.drawLabel({0, 0, 40, 100}, "abc", st);
    // Coordinates inside the group start at its corner: the label begins at (40 - 12) / 2 = 14 in
    // the group, which is 24 on the screen, and the group's height of 4 cuts the 8-high boxes in
    // half.
    EXPECT_EQ(coveredBox(s.readScreen()), (IntRect{24, 10, 12, 4}));
    ht::RecordingSurface rec;
    rec.beginClipGroup({1, 2, 3, 4});
    rec.drawLabel({0, 0, 40, 100}, "abc", st);
    const auto labels = rec.callsOf(ht::DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "abc");
    EXPECT_EQ(labels[0].clipChain, (std::vector<IntRect>{{1, 2, 3, 4}}));
}

// googletest builds a new fixture for each test, so every test here starts with its own TtfText
// and no cached labels from another one.
class TtfTextTest : public hosttest::MainThreadTest {
protected:
    std::shared_ptr<TtfText> ttf = std::make_shared<TtfText>();
    ht::HeadlessSurface s{200, 60};

    TextStyle style(const char* font, Align a = Align::UpperLeft, int size = 16) {
        TextStyle st;
        st.font = ttf->load(font);
        st.pixelSize = size;
        st.align = a;
        return st;
    }
};

constexpr const char* kFonts[] = {"FontSys/barmeneb", "FontSys/chelthm", "FontSys/staccato", "ivraui/font/Saira-Bold"};

TEST_F(TtfTextTest, PackagedFontsLoadAndCoverVietnamese) {
    // NFC joins letters and their marks into single code points, so each hasGlyph call asks for a
    // finished letter such as ệ, not for a base letter and loose marks. All of them fit one UTF-16
    // unit, which makes stepping by char16_t correct.
    const std::u16string vietnamese = utf8ToUtf16(normalizeNfc("Tiếng Việt"));
    for (const char* name : kFonts) {
        FontPtr font = ttf->load(name);
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font, ttf->load(name)) << "loaded once";
        for (char16_t cp : vietnamese) EXPECT_TRUE(ttf->hasGlyph(font, cp)) << name << " U+" << std::hex << int(cp);
        // No font in the list has this ideograph; MissingGlyphsDrawABoxAndCacheIsTrimmed depends
        // on that for staccato.
        EXPECT_FALSE(ttf->hasGlyph(font, U'\u4E00')) << name;
    }
    EXPECT_EQ(ttf->load("FontSys/barmeneb")->name(), "barmeneb");
    EXPECT_EQ(ttf->load("ivraui/font/Saira-Bold")->name(), "Saira-Bold");
    EXPECT_FALSE(ttf->load("FontSys/nothere"));
    EXPECT_FALSE(ttf->load(""));
}

TEST_F(TtfTextTest, RefusesAFileThatIsNotAFont) {
    const auto root = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "fake-res";
    std::filesystem::create_directories(root / "FontSys");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // load opens the file. The file exists, unlike FontSys/nothere above, so the null comes from
    // its contents.
    std::ofstream(root / "FontSys/broken.ttf") << "this is not a font";
    Services services;
    services.resources = std::make_shared<Resources>(root);
    ScopedServices scope(services);
    EXPECT_FALSE(ttf->load("FontSys/broken"));
}

TEST_F(TtfTextTest, MeasuresAdvanceAndLines) {
    const TextStyle st = style("FontSys/chelthm");
    const Vec2 one = ttf->measure(st, "A");
    EXPECT_GT(one.x, 0);
    EXPECT_GE(one.y, 16);
    EXPECT_EQ(ttf->measure(st, "").x, 0);
    EXPECT_EQ(ttf->measure(st, "").y, one.y);
    // Compared with three advances, not four, which leaves room for rounding and spacing between
    // glyphs.
    EXPECT_GT(ttf->measure(st, "AAAA").x, 3 * one.x);
    EXPECT_EQ(ttf->measure(st, "A\nA").y, 2 * one.y);
    EXPECT_EQ(ttf->measure(st, "A\nAAAA").x, ttf->measure(st, "AAAA").x);
    TextStyle big = st;
    big.pixelSize = 32;
    EXPECT_GT(ttf->measure(big, "A").x, one.x);
    TextStyle zero = st;
    zero.pixelSize = 0;
    EXPECT_EQ(ttf->measure(zero, "A"), (Vec2{0, 0}));
    TextStyle foreign = st;
    // TtfText has to recognise a font it did not load; the service that made this one is already
    // gone when measure is called.
    foreign.font = ht::FixedMetricsText().load("FontSys/chelthm");
    EXPECT_EQ(ttf->measure(foreign, "A"), (Vec2{0, 0}));
}

TEST_F(TtfTextTest, LabelsDrawAlignedTintedAndOnLines) {
    for (const char* name : kFonts) {
        struct Case {
            Align align;
            float centreX;  // where the ink's middle should be
        } cases[] = {{Align::UpperLeft, -1}, {Align::UpperCenter, 100}, {Align::UpperRight, -1}};
        for (const Case& c : cases) {
            TextStyle st = style(name, c.align);
            st.colour = {1, 0, 0, 1};
            const float width = ttf->measure(st, "Tiếng Việt").x;
            s.beginFrame();
            ttf->drawLabel(s, {0, 10, 200, 100}, "Tiếng Việt", st);
            const PixelBuffer px = s.readScreen();
            const IntRect ink = coveredBox(px);
            ASSERT_GT(ink.w, 0) << name;
            EXPECT_GE(ink.y, 10 - 1) << name;
            EXPECT_LE(float(ink.w), width + 2) << name;
            if (c.align == Align::UpperLeft) {
                EXPECT_LE(ink.x, 3) << name;
            }
            if (c.align == Align::UpperRight) {
                EXPECT_GE(ink.x + ink.w, 200 - 3) << name;
            }
            if (c.align == Align::UpperCenter) {
                EXPECT_NEAR(ink.x + ink.w / 2.f, c.centreX, 3) << name;
            }
            for (const auto& p : px.px) {
                if (hosttest::isBlack(p)) continue;
                EXPECT_EQ(p.g, 0);  // tinted red: white glyphs times the colour
                EXPECT_EQ(p.b, 0);
                // The checks above do not stop the test, so this ends the scan at the first bad
                // pixel and avoids a failure for each one.
                if (p.g || p.b) break;
            }
        }
    }

    // Each "\n" starts a line one line height lower; an empty line leaves its space.
    const TextStyle st = style("FontSys/chelthm");
    const float line = ttf->measure(st, "A").y;
    s.beginFrame();
    // Two newlines put the A on the third line, so its ink must begin between two and three line
    // heights down.
    ttf->drawLabel(s, {0, 0, 200, 100}, "\n\nA", st);
    const IntRect ink = coveredBox(s.readScreen());
    EXPECT_GE(ink.y, int(2 * line));
    EXPECT_LT(ink.y, int(3 * line));
}

// A label in an opaque colour is kept in that colour and drawn untinted: the pixels are those of the
// white glyphs tinted (coverage times the colour over what was below, to the renderer's rounding).
// White and translucent colours tint the white label, which they share.
TEST_F(TtfTextTest, OpaqueColoursAreKeptInTheLabelAndDrawnUntinted) {
    TextStyle st = style("FontSys/chelthm");
    const char* text = "Tiếng Việt 42";
    st.colour = {1, 1, 1, 1};
    s.beginFrame();
    ttf->drawLabel(s, {0, 10, 200, 100}, text, st);
    const PixelBuffer coverage = s.readScreen();  // white over black: each pixel's coverage
    // Without enough ink the comparison below would see little but background and could pass for
    // nothing.
    ASSERT_GT(hosttest::coveredCount(coverage), 50);

    const Rgba8 colour{200, 40, 120, 255}, below{30, 90, 160, 255};
    st.colour = toRgba(colour);
    s.beginFrame();
    s.fillRect({0, 0, 200, 60}, toRgba(below));
    ttf->drawLabel(s, {0, 10, 200, 100}, text, st);
    const PixelBuffer px = s.readScreen();
    int worst = 0;
    for (size_t i = 0; i < px.px.size(); ++i) {
        const int a = coverage.px[i].r;
        // Source-over in whole numbers, with 127 added to round to nearest. Red at coverage 128
        // gives (200 * 128 + 30 * 127 + 127) / 255 = 115; coverage 0 gives the background's 30 and
        // 255 the label's 200.
        const auto expect = [a](int c, int d) { return (c * a + d * (255 - a) + 127) / 255; };
        worst = std::max({worst, std::abs(px.px[i].r - expect(colour.r, below.r)),
                          std::abs(px.px[i].g - expect(colour.g, below.g)), std::abs(px.px[i].b - expect(colour.b, below.b))});
    }
    EXPECT_LE(worst, 3);  // the coverage read back and the renderer's blend each round a little

    ht::RecordingSurface rec;
    // Draws the text once and gives the tint of its single texture copy; any other number of draws
    // yields -1 in every channel, which no expected tint matches.
    const auto tints = [&](Rgba c) {
        st.colour = c;
        rec.clear();
        ttf->drawLabel(rec, {0, 0, 200, 100}, text, st);
        const auto draws = rec.callsOf(ht::DrawCall::Op::DrawTexture);
        return draws.size() == 1 ? draws[0].tint : Rgba{-1, -1, -1, -1};
    };
    // The white and coloured labels drawn on s are already counted here, yet the same colours on
    // rec add to the count below, so labels are kept apart for each surface.
    const size_t before = ttf->cachedLabels();
    EXPECT_EQ(tints(toRgba(colour)), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(tints({0, 1, 0, 1}), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(ttf->cachedLabels(), before + 2);  // one label a colour
    EXPECT_EQ(tints({1, 1, 1, 1}), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(tints({0, 1, 0, 0.5f}), (Rgba{0, 1, 0, 0.5f}));
    EXPECT_EQ(tints({1, 0, 0, 0.25f}), (Rgba{1, 0, 0, 0.25f}));
    EXPECT_EQ(ttf->cachedLabels(), before + 3);  // the translucent ones share the white label
}

// A bordered label in opaque colours is one copy of a composed label: the picture of the eight
// border labels and the text drawn one by one, aligned and on every line. Translucent colours and
// the test double draw the nine.
TEST_F(TtfTextTest, ABorderedLabelIsOneCopyOfTheNineLabelsPicture) {
    const Rgba8 below{30, 90, 160, 255};
    for (const Align align : {Align::UpperLeft, Align::UpperCenter, Align::UpperRight}) {
        for (const int width : {1, 2}) {
            TextStyle st = style("FontSys/barmeneb", align);
            st.colour = toRgba(Rgba8{250, 220, 40, 255});
            const Rgba border = toRgba(Rgba8{20, 10, 0, 255});
            const RectF rect{20, 8, 160, 100};
            const char* text = "Lữ Khách [4k/5k]\nVL";
            s.beginFrame();
            s.fillRect({0, 0, 200, 60}, toRgba(below));
            // Copied before st gets its border below, so the reference picture is built from plain
            // labels alone.
            TextStyle one = st;
            one.colour = border;
            // The offsets are scaled by the border width. The border labels go first and the text
            // last, or the border would cover the glyphs.
            for (const auto& d : kBorderOffsets)
                ttf->drawLabel(s, {rect.x + float(d[0] * width), rect.y + float(d[1] * width), rect.w, rect.h}, text, one);
            ttf->drawLabel(s, rect, text, st);
            const PixelBuffer nine = s.readScreen();

            st.border = border;
            st.borderWidth = width;
            s.beginFrame();
            s.fillRect({0, 0, 200, 60}, toRgba(below));
            ttf->drawLabel(s, rect, text, st);
            const PixelBuffer composed = s.readScreen();
            int worst = 0, inked = 0;
            for (size_t i = 0; i < nine.px.size(); ++i) {
                const Rgba8 a = nine.px[i], b = composed.px[i];
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // Counts the pixels the reference changed, so that two blank pictures cannot pass
                // as equal.
                inked += a != below;
            }
            EXPECT_GT(inked, 200) << int(align) << " " << width;
            // Each of the renderer's nine blends rounds a little down, the composed copy once.
            EXPECT_LE(worst, 6) << int(align) << " " << width;

            ht::RecordingSurface rec;
            ttf->drawLabel(rec, rect, text, st);
            EXPECT_EQ(rec.callsOf(ht::DrawCall::Op::DrawTexture).size(), 2u);  // a copy a line
            rec.clear();
            // Only the border's alpha changes, and that is enough to leave the composed path: nine
            // labels of two lines each make 18 copies.
            st.border.a = 0.5f;
            ttf->drawLabel(rec, rect, text, st);
            EXPECT_EQ(rec.callsOf(ht::DrawCall::Op::DrawTexture).size(), 18u);
        }
    }
    ht::RecordingSurface rec;
    ht::FixedMetricsText fixed(0.5f);
    TextStyle st;
    st.font = fixed.load("FontSys/barmeneb");
    st.border = {0, 0, 0, 1};
    st.borderWidth = 2;
    fixed.drawLabel(rec, {0, 0, 100, 20}, "ab", st);
    const auto fills = rec.callsOf(ht::DrawCall::Op::FillRect);
    // Nine labels of two boxes each. The first box is shifted left by the border width, 0 - 1 * 2
    // = -2, and box 16 is the first of the text itself, drawn last at the rect's own corner in its
    // own colour.
    ASSERT_EQ(fills.size(), 18u);
    EXPECT_EQ(fills[0].dst.x, -2.f);
    EXPECT_EQ(fills[0].tint, st.border);
    EXPECT_EQ(fills[16].dst.x, 0.f);
    EXPECT_EQ(fills[16].tint, st.colour);
}

TEST_F(TtfTextTest, MissingGlyphsDrawABoxAndCacheIsTrimmed) {
    const TextStyle st = style("FontSys/staccato");
    ASSERT_FALSE(ttf->hasGlyph(st.font, U'\u4E00'));
    ttf->drawLabel(s, {0, 0, 200, 100}, "\u4E00", st);
    EXPECT_GT(hosttest::coveredCount(s.readScreen()), 0);
    ttf->drawLabel(s, {0, 0, 200, 100}, "\xFF\xFE broken", st);  // invalid UTF-8 never fails

    s.beginFrame();
    ttf->drawLabel(s, {0, 0, 200, 100}, "same", st);
    const size_t kept = ttf->cachedLabels();
    // Only the position changes, so the nine draws must reuse one label; the rect's corner is no
    // part of what a label is cached by.
    for (int i = 0; i < 9; ++i) ttf->drawLabel(s, {float(i), 0, 200, 100}, "same", st);
    EXPECT_EQ(ttf->cachedLabels(), kept);
    // Labels age by endFrame, and drawing one again keeps it. The box and the broken text drawn
    // earlier go unused for 100 frames and fall out.
    for (int frame = 0; frame < 100; ++frame) {
        ttf->drawLabel(s, {0, 0, 200, 100}, "same", st);
        ttf->endFrame();
    }
    EXPECT_EQ(ttf->cachedLabels(), 1u);  // only the line still drawn every frame
    for (int frame = 0; frame < 100; ++frame) ttf->endFrame();
    EXPECT_EQ(ttf->cachedLabels(), 0u);

    // Bounded even without frames: a flood of distinct texts never grows the cache past its budget.
    TextStyle tiny = st;
    tiny.pixelSize = 4;
    // There is no endFrame in this loop, so drawing itself has to hold the limit: 2100 different
    // texts are 52 more than the 2048 allowed.
    for (int i = 0; i < 2100; ++i) ttf->drawLabel(s, {0, 0, 200, 100}, std::to_string(i), tiny);
    EXPECT_LE(ttf->cachedLabels(), 2048u);
}

TEST_F(TtfTextTest, FreeFunctionsAndSurfaceForwardToTheService) {
    Services services;
    services.text = ttf;
    ScopedServices scope(services);
    FontPtr font = Fonts::load("FontSys/chelthm");
    ASSERT_TRUE(font);
    EXPECT_TRUE(Fonts::hasGlyph(font, U'ệ'));
    TextStyle st;
    st.font = font;
    st.pixelSize = 12;
    EXPECT_EQ(Text::measure(st, "Adg"), ttf->measure(st, "Adg"));
    s.beginFrame();
    s.drawLabel({0, 0, 200, 100}, "Adg", st);
    EXPECT_GT(hosttest::coveredCount(s.readScreen()), 0);
    s.endFrame();
    // Both handles held here are dropped first, so the test no longer uses the font when
    // releaseUnused runs.
    font.reset();
    st.font.reset();
    ttf->releaseUnused();
    EXPECT_EQ(ttf->cachedLabels(), 0u);
}

}  // namespace
