// The new interface's text renderer: pixel sizes by zoom, cached styles, measuring, the aligned and
// shadowed draws, the wrapping rules (with the fixed-advance test font: 0.5 x the pixel size per
// character), the classic fallback without the font, and a resource that is not a font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "host/testing/FixedMetricsText.h"
#include "media/FontStyle.h"
#include "media/IvraFont.h"

namespace {

using host::testing::DrawCall;
using Lines = std::vector<std::string>;

class IvraFontTest : public kittest::KitTest {
protected:
    // Runs after KitTest's constructor and before SetUp. GoogleTest makes a new fixture object for
    // each test, so a size or colour set in one test does not reach the next.
    std::shared_ptr<IvraFont> font = IvraFont::create(8, 0xFFFFFF);
};

TEST_F(IvraFontTest, WrapsAtTheLastBlankElseBeforeTheOverflowingCharacter) {
    // A fallback font would measure with a classic style, and the widths below would mean nothing.
    ASSERT_FALSE(font->isFallback());
    // At zoom 1 and size 8 every character is 4 pixels wide.
    struct Case {
        const char* text;
        int32_t width;
        Lines lines;
    };
    // A line may fill the width exactly: "abc" is 12 wide and fits 12. At 32, "one two " still
    // fits and the "t" makes 36, so the cut goes back to the blank, which is dropped. A character
    // wider than the line is still placed, so the split moves on. Blank lines stay, outer blanks
    // go and inner ones stay. Empty text gives one empty line, and width 0 means no wrapping.
    const Case cases[] = {
        {"Hello world", 20, {"Hello", "world"}},  // "Hello " overflows at the blank
        {"Hello world", 27, {"Hello", "world"}},  // "Hello w" overflows after it
        {"abcdefgh", 12, {"abc", "def", "gh"}},   // one word cut before the character that overflows
        {"abc", 2, {"a", "b", "c"}},              // narrower than a character: one per line
        {"a\r\n\r\nb", 100, {"a", "", "b"}},
        {"  lead  trail  ", 100, {"lead  trail"}},
        {"one two three", 32, {"one two", "three"}},
        {"Dành cho Trái Đất", 36, {"Dành cho", "Trái Đất"}},  // characters, not bytes
        {"", 50, {""}},
        {"a b", 0, {"a b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(font->splitToWidth(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST_F(IvraFontTest, PixelSizesFollowTheZoomAndEachSizeMakesItsOwnStyles) {
    struct Case {
        int32_t zoom, size, pixels;
    };
    // The pixel size is not simply size times zoom: size 8 gives 14 at zoom 2, not 16. Zoom 0
    // gives the same size as zoom 1.
    const Case cases[] = {{1, 8, 8}, {2, 8, 14}, {3, 8, 22}, {4, 8, 30}, {5, 8, 40}, {3, 10, 27}, {0, 8, 8}};
    for (const Case& c : cases) {
        DrawContext::zoom = c.zoom;
        font->setSize(c.size);
        EXPECT_EQ(font->pixelSize(), c.pixels) << "zoom " << c.zoom << " size " << c.size;
    }
    // The loop ends at zoom 0, so the zoom is put back before styles are counted.
    DrawContext::zoom = 1;
    font->setSize(8);
    // The pixel size fills the upper 32 bits. Below it the anchor takes the top byte (1 for RIGHT)
    // in place of the colour's 0x7F, so colours that differ only in that byte share a key.
    EXPECT_EQ(IvraFont::styleKey(14, FontStyle::RIGHT, 0x7F123456), (uint64_t(14) << 32) | 0x01123456u);
    const size_t before = font->cachedStyleCount();
    const host::TextStyle& first = font->styleFor(FontStyle::LEFT, 0x6A4B2F);
    EXPECT_EQ(&font->styleFor(FontStyle::LEFT, 0x6A4B2F), &first) << "the same style is reused";
    EXPECT_EQ(first.pixelSize, 8);
    // Channels are divided by 256, not 255: 0x6A is 106 / 256 = 0.414, and a full 0xFF stays just
    // under 1. Alpha is 1 although the colour's top byte is 0.
    EXPECT_FLOAT_EQ(first.colour.r, float(0x6A) / 256.f);
    EXPECT_FLOAT_EQ(first.colour.a, 1.f);
    EXPECT_FALSE(first.wrap);
    // No setSize follows, so styleFor itself has to notice the new zoom.
    DrawContext::zoom = 2;
    EXPECT_EQ(font->styleFor(FontStyle::LEFT, 0x6A4B2F).pixelSize, 14);
    EXPECT_EQ(font->cachedStyleCount(), before + 2) << "another zoom level makes another style";
}

TEST_F(IvraFontTest, MeasuresInLogicalPixelsAndRemeasuresTheLineHeightAfterAChange) {
    EXPECT_EQ(font->getWidth("abcd"), 16);
    EXPECT_EQ(font->getWidth(""), 0);
    EXPECT_EQ(font->getHeight(), 12) << "\"Adg\" is 8 + 2 high, plus 2";
    // Only the zoom changes here; a line height kept from zoom 1 would still give 12.
    DrawContext::zoom = 2;
    EXPECT_EQ(font->getWidth("abcd"), 14) << "4 x 7 device pixels over zoom 2";
    EXPECT_EQ(font->getHeight(), 9) << "(16 + 2) / 2";
    font->setSize(10);
    EXPECT_EQ(font->getHeight(), 11) << "(18 + 2 + 2) / 2 at pixel size 18";
}

TEST_F(IvraFontTest, DrawsAnchoredLabelsAndTheShadowFirstUnlessInLowGraphics) {
    kittest::RecordingScope scope;
    DrawContext g;
    font->setColor(0xFFFFFF);
    font->drawString(g, "Ok", 100, 20, FontStyle::RIGHT);
    font->drawString(g, "Ok", 100, 20, FontStyle::CENTER);
    font->drawString(g, "Ok", 100, 20, FontStyle::LEFT);
    auto labels = scope.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 3u);
    // The label box is 1024 wide, so a right-anchored box starts 1024 left of x and a centred one
    // 512 left of it.
    EXPECT_FLOAT_EQ(labels[0].dst.x, 100.f - 1024.f);
    EXPECT_EQ(labels[0].style.align, host::Align::UpperRight);
    EXPECT_FLOAT_EQ(labels[1].dst.x, 100.f - 512.f);
    EXPECT_EQ(labels[1].style.align, host::Align::UpperCenter);
    EXPECT_FLOAT_EQ(labels[2].dst.x, 100.f);
    EXPECT_FLOAT_EQ(labels[2].dst.y, float(20 + IvraFont::kVerticalShift));

    scope.rec().clear();
    const auto dark = IvraFont::create(8, 0x303030);
    font->drawStringShadow(g, "Ok", 10, 20, FontStyle::LEFT, dark);
    labels = scope.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0].dst.y, labels[1].dst.y + 1) << "the shadow one pixel lower, first";
    EXPECT_FLOAT_EQ(labels[0].style.colour.r, float(0x30) / 256.f);
    EXPECT_FLOAT_EQ(labels[1].style.colour.r, float(0xFF) / 256.f);

    scope.rec().clear();
    // The cast makes the argument a raw font pointer. Null selects the default dark shadow, not a
    // draw without one.
    font->drawStringShadow(g, "Ok", 10, 20, FontStyle::LEFT, static_cast<const IvraFont*>(nullptr));
    labels = scope.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0].style.colour.r, float(0x30) / 256.f) << "0x303030 without a shadow font";

    scope.rec().clear();
    // Stays on for the rest of the test, so the cases that expect two labels come before it.
    GameCanvas::lowGraphics = true;
    font->drawStringShadow(g, "Ok", 10, 20, FontStyle::LEFT, dark);
    EXPECT_EQ(scope.rec().callsOf(DrawCall::Op::DrawLabel).size(), 1u);

    scope.rec().clear();
    font->drawString(g, "", 10, 20, FontStyle::LEFT);
    EXPECT_TRUE(scope.rec().callsOf(DrawCall::Op::DrawLabel).empty());
}

TEST_F(IvraFontTest, WithoutTheFontEverythingGoesToAClassicStyle) {
    kittest::TestResources noFont(kittest::TestResources::Files{{"placeholder.txt", {1}}}, "nofont");
    // The font is withheld twice, as a resource and by name in the text service, and both must be
    // done before create. The unchecked cast relies on the harness's service being a
    // FixedMetricsText.
    static_cast<host::testing::FixedMetricsText&>(h_.textService()).refuse("Saira-Bold");
    const auto fallback = IvraFont::create(8, 0xFFFFFF);
    ASSERT_TRUE(fallback->isFallback());
    EXPECT_EQ(fallback->getWidth("abcd"), FontStyle::whiteMedium->getWidth("abcd"));
    EXPECT_EQ(fallback->getHeight(), FontStyle::whiteMedium->getHeight());
    // Keeps the width comparison above from passing as 0 equal to 0.
    EXPECT_GT(fallback->getWidth("abcd"), 0);
    kittest::RecordingScope scope;
    DrawContext g;
    fallback->drawStringShadowColor(g, "Ok", 10, 20, FontStyle::LEFT, 0x303030);
    EXPECT_EQ(scope.rec().callsOf(DrawCall::Op::DrawLabel).size(), 1u) << "once, without a shadow";
    EXPECT_EQ(fallback->splitToWidth("Hello world", 1000), (Lines{"Hello world"}));
}

class IvraFontFileTest : public kittest::KitTest {
protected:
    IvraFontFileTest() : KitTest({}) {}
};

TEST_F(IvraFontFileTest, AResourceThatIsNotAFontFailsTheCallersStep) {
    // The file exists under the font's path but holds a picture. A missing font leads to the
    // classic fallback, while a present but unreadable one must throw.
    kittest::TestResources broken({{"ivraui/font/Saira-Bold.ttf", kittest::png(2, 2, {1, 2, 3, 255})}}, "font");
    EXPECT_THROW(IvraFont::create(8, 0xFFFFFF), std::runtime_error);
}

}  // namespace
