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
    none.font = nullptr;
    EXPECT_EQ(text.measure(none, "ab"), (Vec2{0, 0}));
}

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
    EXPECT_EQ(coveredBox(s.readScreen()), (IntRect{26, 4, 12, 8}));
    EXPECT_EQ(s.pixel(30, 6), (Rgba8{255, 0, 0, 255}));

    // Under the matrix and clip group like any draw; a recording surface records the label itself.
    s.beginFrame();
    s.beginClipGroup({10, 10, 40, 4});
    s.drawLabel({0, 0, 40, 100}, "abc", st);
    EXPECT_EQ(coveredBox(s.readScreen()), (IntRect{24, 10, 12, 4}));
    ht::RecordingSurface rec;
    rec.beginClipGroup({1, 2, 3, 4});
    rec.drawLabel({0, 0, 40, 100}, "abc", st);
    const auto labels = rec.callsOf(ht::DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "abc");
    EXPECT_EQ(labels[0].clipChain, (std::vector<IntRect>{{1, 2, 3, 4}}));
}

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
    const std::u16string vietnamese = utf8ToUtf16(normalizeNfc("Tiếng Việt"));
    for (const char* name : kFonts) {
        FontPtr font = ttf->load(name);
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font, ttf->load(name)) << "loaded once";
        for (char16_t cp : vietnamese) EXPECT_TRUE(ttf->hasGlyph(font, cp)) << name << " U+" << std::hex << int(cp);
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
            if (c.align == Align::UpperLeft) EXPECT_LE(ink.x, 3) << name;
            if (c.align == Align::UpperRight) EXPECT_GE(ink.x + ink.w, 200 - 3) << name;
            if (c.align == Align::UpperCenter) EXPECT_NEAR(ink.x + ink.w / 2.f, c.centreX, 3) << name;
            for (const auto& p : px.px) {
                if (hosttest::isBlack(p)) continue;
                EXPECT_EQ(p.g, 0);  // tinted red: white glyphs times the colour
                EXPECT_EQ(p.b, 0);
                if (p.g || p.b) break;
            }
        }
    }

    // Each "\n" starts a line one line height lower; an empty line leaves its space.
    const TextStyle st = style("FontSys/chelthm");
    const float line = ttf->measure(st, "A").y;
    s.beginFrame();
    ttf->drawLabel(s, {0, 0, 200, 100}, "\n\nA", st);
    const IntRect ink = coveredBox(s.readScreen());
    EXPECT_GE(ink.y, int(2 * line));
    EXPECT_LT(ink.y, int(3 * line));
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
    for (int i = 0; i < 9; ++i) ttf->drawLabel(s, {float(i), 0, 200, 100}, "same", st);
    EXPECT_EQ(ttf->cachedLabels(), kept);
    for (int frame = 0; frame < 100; ++frame) {
        ttf->drawLabel(s, {0, 0, 200, 100}, "same", st);
        ttf->endFrame();
    }
    EXPECT_EQ(ttf->cachedLabels(), 1u);  // only the line still drawn every frame
    for (int frame = 0; frame < 100; ++frame) ttf->endFrame();
    EXPECT_EQ(ttf->cachedLabels(), 0u);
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
    s.endFrame();  // trims through the installed service
    font.reset();
    st.font.reset();
    ttf->releaseUnused();
    EXPECT_EQ(ttf->cachedLabels(), 0u);
}

}  // namespace
