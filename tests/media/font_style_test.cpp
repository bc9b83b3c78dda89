#include <gtest/gtest.h>

#include <cstdlib>

#include "MediaTestUtil.h"
#include "TextTestUtil.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "host/testing/FixedMetricsText.h"
#include "host/testing/RecordingSurface.h"
#include "media/IvraFont.h"

namespace {

using host::testing::DrawCall;

// Fixed metrics: a code point advances half the pixel size, so at zoom 1 a small (chelthm, 8 px)
// letter is 4 units wide and a medium (barmeneb, 9 px) one 4.5.
class FontStyleTest : public texttest::TextTest {};

std::vector<std::string> lines(const FontStyle& f, std::string_view text, int32_t max) {
    return f.splitToLineArray(text, max);
}

TEST_F(FontStyleTest, SplitsIntoLinesByMeasuredWidth) {
    const FontStyle& f = *FontStyle::blackSmall;
    using V = std::vector<std::string>;
    // "ab c" (16) is wider than 12: the first word without the space, then the second word.
    EXPECT_EQ(lines(f, "ab cd", 12), (V{"ab", "cd"}));
    // A line exactly as wide as the maximum is not broken.
    EXPECT_EQ(lines(f, "abc", 12), (V{"abc"}));
    // A word wider than the maximum is cut into pieces of at least one character.
    EXPECT_EQ(lines(f, "abcdefgh", 12), (V{"abc", "def", "gh"}));
    EXPECT_EQ(lines(f, "abc", 0), (V{"a", "b", "c"}));
    // Newlines and code 8 end lines; two in a row give an empty line; a final newline or a last
    // line of spaces gives nothing more.
    EXPECT_EQ(lines(f, "a\n\nb", 100), (V{"a", "", "b"}));
    EXPECT_EQ(lines(f, "a\bb", 100), (V{"a", "b"}));
    EXPECT_EQ(lines(f, "ab\n", 100), (V{"ab"}));
    EXPECT_EQ(lines(f, "ab\n   ", 100), (V{"ab"}));
    EXPECT_EQ(lines(f, "", 100), V{});
    // Widths count characters: "Việt" is four letters wide whatever its bytes.
    EXPECT_EQ(lines(f, "Việt Nam ơi", 16), (V{"Việt", "Nam", "ơi"}));
    const ObjectList<std::string> list = f.splitToLines("ab cd", 12);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.get(1), "cd");
}

TEST_F(FontStyleTest, MeasuresAtTheCurrentZoomAndSizesByFont) {
    FontStyle& small = *FontStyle::blackSmall;
    FontStyle& medium = *FontStyle::maroonMedium;
    FontStyle& large = *FontStyle::redLarge;
    EXPECT_EQ(small.getFontSize(), 8);
    EXPECT_EQ(medium.getFontSize(), 9);
    EXPECT_EQ(large.getFontSize(), 11);
    EXPECT_EQ(small.measureWidth("Việt"), 16);
    EXPECT_EQ(medium.getWidth("abc"), 13);  // 13.5 truncated
    EXPECT_EQ(small.charWidth, 4);
    EXPECT_EQ(small.estimateWidth("Việt"), 16);
    EXPECT_EQ(small.getHeight(), 8 + 2 + 2);
    DrawContext::zoom = 2;
    EXPECT_EQ(small.getFontSize(), 16);
    EXPECT_EQ(medium.getWidth("abc"), 13);  // 27 device pixels / 2
    // The line height stays measured in device pixels at the zoom it was first taken.
    EXPECT_EQ(small.getHeight(), 6);
}

TEST_F(FontStyleTest, AMissingFontFallsBackToEstimatesOfNothing) {
    static_cast<host::testing::FixedMetricsText&>(h_.textService()).refuse("chelthm");
    FontStyle style(10);
    EXPECT_FALSE(style.font);
    EXPECT_EQ(style.charWidth, 0);
    EXPECT_EQ(style.measureWidth("abc"), 0);
    EXPECT_EQ(style.getHeight(), 20);
    // With the debug switch on, the failure is logged, without the text measured.
    LogCapture log;
    SystemUtil::isDebug = true;
    style.measureWidth("bí mật");
    SystemUtil::isDebug = false;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("GET FONT WIDTH FAILED.\n", 0), 0u);
    EXPECT_EQ(log.lines()[0].text.find("bí mật"), std::string::npos);
}

class FontStyleDraw : public mediatest::DrawTest {
protected:
    FontStyleDraw() : DrawTest(1024, 600) {}
    void SetUp() override {
        DrawTest::SetUp();
        FontStyle::loadStyles();
    }
};

TEST_F(FontStyleDraw, CentredTextCentresOnXMinusOneAndRightAlignedTextEndsThere) {
    DrawContext g;
    // Two small letters, 8 units wide, baseline offset 2, label shift -3 at zoom 1.
    FontStyle::blackSmall->drawStringColoured(g, "ab", 100, 50, FontStyle::CENTER, 3);
    mediatest::Covered c = drawn();
    EXPECT_EQ(c.box.x + c.box.w / 2, 99) << mediatest::str(c.box);
    EXPECT_EQ(c.box.y, 50 - 2 - 3);

    clearScreen();
    FontStyle::blackSmall->drawStringColoured(g, "ab", 100, 50, FontStyle::RIGHT, 3);
    c = drawn();
    EXPECT_EQ(c.box.x + c.box.w, 99) << mediatest::str(c.box);

    clearScreen();
    FontStyle::blackSmall->drawStringColoured(g, "ab", 100, 50, FontStyle::LEFT, 3);
    c = drawn();
    EXPECT_EQ(c.box.x, 99) << mediatest::str(c.box);
}

TEST_F(FontStyleDraw, LabelsSitOneUnitLowerWhenTheStylesWereMadeAboveZoomOne) {
    DrawContext::zoom = 2;
    FontStyle::loadStyles();
    EXPECT_EQ(FontStyle::verticalShift, 1);
    mediatest::RecordingScope rec;
    DrawContext g;
    FontStyle::redMedium->drawString(g, "a", 10, 20, FontStyle::LEFT);
    const auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].dst.x, 9 * 2);
    EXPECT_EQ(labels[0].dst.y, (20 - 1 + 1) * 2);
    EXPECT_EQ(labels[0].style.pixelSize, 18);
}

TEST_F(FontStyleDraw, ColouredDrawsLeaveTheStyleColourForTheNextPlainDraw) {
    mediatest::RecordingScope rec;
    DrawContext g;
    FontStyle& s = *FontStyle::blueSmall;
    s.drawStringColoured(g, "x", 0, 0, FontStyle::LEFT, 1);
    s.drawString(g, "x", 0, 0, FontStyle::LEFT);
    const auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].style.colour, FontStyle::tableColour(1));
    EXPECT_EQ(labels[1].style.colour, FontStyle::colourOfRgb(0x0080FF));
    EXPECT_EQ(FontStyle::colourOfRgb(0xFFFFFF).r, 0.99609375f);
}

TEST_F(FontStyleDraw, LargeStylesOutlineBordersAndShadowsDrawTheirLabelsInOrder) {
    mediatest::RecordingScope rec;
    DrawContext g;
    // A large style: eight outline labels around (x - 1, y), then the fill.
    FontStyle::greenLarge->drawString(g, "A", 10, 10, FontStyle::LEFT);
    auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 9u);
    const int shift = FontStyle::verticalShift;
    const int expect[9][2] = {{10, 10}, {8, 10}, {9, 9}, {9, 11}, {10, 11}, {10, 9}, {8, 9}, {8, 11}, {9, 10}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(labels[i].dst.x, float(expect[i][0])) << i;
        EXPECT_EQ(labels[i].dst.y, float(expect[i][1] + shift)) << i;
        const host::Rgba want = i < 8 ? host::Rgba{0, 0.1171875f, 0, 1} : FontStyle::largeStyleColour(27);
        EXPECT_EQ(labels[i].style.colour, want) << i;
    }

    // A border: one label in the text's table colour with a border of one unit in the border
    // style's; the style's colour is then its own.
    rec.rec().clear();
    FontStyle::whiteMedium->drawStringBordered(g, "A", 10, 10, FontStyle::LEFT, *FontStyle::blackSmall);
    labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].style.colour, FontStyle::tableColour(3));
    EXPECT_EQ(labels[0].style.border, FontStyle::tableColour(10));
    EXPECT_EQ(labels[0].style.borderWidth, DrawContext::zoom);
    EXPECT_EQ(labels[0].dst.x, 9.f);
    EXPECT_EQ(FontStyle::whiteMedium->colour, FontStyle::tableColour(3));
    // A large style keeps its outline under each of the nine.
    rec.rec().clear();
    FontStyle::greenLarge->drawStringBordered(g, "A", 10, 10, FontStyle::LEFT, *FontStyle::blackSmall);
    labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 81u);
    EXPECT_EQ(labels[0].style.borderWidth, 0);

    // A shadow: one unit lower first, in the shadow's colour.
    rec.rec().clear();
    FontStyle::whiteMedium->drawStringShadowed(g, "A", 10, 10, FontStyle::LEFT, *FontStyle::redLarge);
    labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].dst.y, labels[1].dst.y + 1);
    EXPECT_EQ(labels[0].style.colour, FontStyle::tableColour(25));
}

TEST_F(FontStyleTest, SmallTextHelpers) {
    using V = std::vector<std::string>;
    EXPECT_EQ(FontStyle::splitBySeparator("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(FontStyle::splitBySeparator("", ","), (V{""}));
    EXPECT_TRUE(FontStyle::containsChar("Việt", "ệ"));
    EXPECT_FALSE(FontStyle::containsChar("Viet", "ệ"));
    EXPECT_EQ(FontStyle::blackSmall->abbreviate("Hành tinh Dumar"), "H-t-Dumar");
    EXPECT_EQ(FontStyle::blackSmall->abbreviate("một"), "một");
    // The estimate split: short texts stay whole; longer ones break after the last word that fits.
    const FontStyle& f = *FontStyle::blackSmall;
    EXPECT_EQ(f.splitByEstimateArray("ab c", 1), (V{"ab c"}));
    EXPECT_EQ(f.splitByEstimateArray("aaa bbb ccc", 20), (V{"aaa", "bbb", "ccc"}));
    EXPECT_EQ(f.splitByEstimateArray("abcdefgh", 12), (V{"abc", "def", "gh"}));
    EXPECT_EQ(f.splitByEstimateArray("aa\nbb cc", 100), (V{"aa", "bb cc"}));
    // Nothing measurable: every character is a line, and the split still ends.
    EXPECT_EQ(f.splitByEstimateArray("abcde", 0), (V{"a", "b", "c", "d", "e"}));
}

TEST_F(FontStyleTest, HandsOutTheTwoNewInterfaceRenderersUnchanged) {
    // Callers change the shared renderers' size and colour, so their first state shows only in a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(FontStyle::ivraWhite()->size == 8 && FontStyle::ivraWhite()->colour == 0xFFFFFF &&
                                   FontStyle::ivraDark()->size == 8 && FontStyle::ivraDark()->colour == 0x303030
                               ? 0
                               : 1),
                ::testing::ExitedWithCode(0), "");
    const std::shared_ptr<IvraFont> white = FontStyle::ivraWhite();
    ASSERT_TRUE(white);
    EXPECT_EQ(white, FontStyle::ivraWhite());
    EXPECT_NE(FontStyle::ivraDark(), white);
}

}  // namespace
