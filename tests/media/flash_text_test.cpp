#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "TextTestUtil.h"
#include "host/testing/RecordingSurface.h"

namespace {

using host::testing::DrawCall;

// The marquee: small letters are 4 units wide (fixed metrics, zoom 1).
class FlashTextTest : public texttest::TextTest {
protected:
    // x of the one label the call drew (the text's left edge, one unit left of the position given).
    float paintOnce(std::string_view text, int32_t w, FontStyle& font) {
        rec_.rec().clear();
        FlashText::paint(g_, text, 100, 20, w, 12, font);
        const auto labels = rec_.rec().callsOf(DrawCall::Op::DrawLabel);
        if (labels.empty()) return -1.f;
        return float(labels[0].clipChain.empty() ? 0 : labels[0].clipChain.back().x) + labels[0].dst.x;
    }
    DrawContext g_;
    mediatest::RecordingScope rec_;
};

TEST_F(FlashTextTest, ATextThatFitsIsCentredAndNeverMoves) {
    FontStyle& font = *FontStyle::blackSmall;
    for (int i = 0; i < 300; ++i) paintOnce("abcde", 20, font);  // exactly as wide as the box
    EXPECT_EQ(FlashText::scrollX, 0);
    EXPECT_FALSE(FlashText::returning);
    const auto labels = rec_.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].style.align, host::Align::UpperCenter);
}

TEST_F(FlashTextTest, AWiderTextPausesThenScrollsOneUnitATick) {
    FontStyle& font = *FontStyle::blackSmall;
    const int32_t w = 30;  // "abcdefghij" is 40: 10 wider than the box
    std::vector<float> xs;
    for (int call = 1; call <= 52; ++call) xs.push_back(paintOnce("abcdefghij", w, font));
    EXPECT_EQ(xs[0], 99.f);
    EXPECT_EQ(xs[50], 99.f);  // the 51st call still draws unshifted
    EXPECT_EQ(xs[51], 98.f);  // the 52nd is the first shifted one
    for (int call = 53; call <= 89; ++call) paintOnce("abcdefghij", w, font);
    EXPECT_EQ(FlashText::scrollX, 39);
    EXPECT_FALSE(FlashText::returning);
    // Gone: it comes back 30 units inside the right edge.
    paintOnce("abcdefghij", w, font);
    EXPECT_EQ(FlashText::scrollX, 30 - w);
    EXPECT_TRUE(FlashText::returning);
}

TEST_F(FlashTextTest, TheTextSlidesBackFasterAndFasterThenPausesAtItsStart) {
    FontStyle& font = *FontStyle::blackSmall;
    const std::string text = "abcdefghijklmnopqrst";  // 80 wide
    const int32_t w = 60;
    while (!FlashText::returning) paintOnce(text, w, font);
    EXPECT_EQ(FlashText::scrollX, -30);
    paintOnce(text, w, font);
    EXPECT_EQ(FlashText::scrollX, -15);
    EXPECT_EQ(paintOnce(text, w, font), 99.f + 15.f);  // drawn at -15, then moved on
    EXPECT_EQ(FlashText::scrollX, 0);
    for (int i = 0; i < 48; ++i) paintOnce(text, w, font);
    EXPECT_TRUE(FlashText::returning);
    paintOnce(text, w, font);
    EXPECT_FALSE(FlashText::returning);
    EXPECT_EQ(FlashText::pauseTicks, 0);
}

TEST_F(FlashTextTest, AnotherTextOrFontOfAnotherWidthRestartsTheMarquee) {
    FontStyle& small = *FontStyle::blackSmall;
    for (int i = 0; i < 60; ++i) paintOnce("abcdefghij", 30, small);
    EXPECT_GT(FlashText::scrollX, 0);
    paintOnce("abcdefghij", 30, *FontStyle::redMedium);  // 4.5 units a letter
    EXPECT_EQ(FlashText::scrollX, 0);
    EXPECT_EQ(FlashText::pauseTicks, 1);
    for (int i = 0; i < 60; ++i) paintOnce("abcdefghij", 30, small);
    paintOnce("klmnopqrst", 30, small);
    EXPECT_EQ(FlashText::scrollX, 0);
    EXPECT_EQ(FlashText::currentText, "klmnopqrst");
}

}  // namespace
