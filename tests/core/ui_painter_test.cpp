#include <gtest/gtest.h>

#include "core/Command.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "host/testing/RecordingSurface.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "media/TextTestUtil.h"

namespace {

using host::testing::DrawCall;

// An image of one opaque colour.
ImagePtr solid(int w, int h, host::Rgba8 c) {
    ImagePtr img = Image::createImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->texture->setPixel(x, y, c);
    img->texture->commit();
    return img;
}

host::Rgba8 rgb(int32_t v) {
    // The context turns a channel into v / 256, the surface back into bytes of 255.
    const auto b = [](int c) { return uint8_t(std::lround(float(c) / 256.f * 255.f)); };
    return {b((v >> 16) & 0xFF), b((v >> 8) & 0xFF), b(v & 0xFF), 255};
}

class UiPainterPixels : public mediatest::DrawTest {
protected:
    UiPainterPixels() : DrawTest(200, 120) {}
    void SetUp() override {
        DrawTest::SetUp();
        GameCanvas::width = 200;
        GameCanvas::height = 120;
        FontStyle::loadStyles();
        for (auto& c : UiPainter::cornerImages) c.reset();
        GameCanvas::frameImages = {};
    }
    ::testing::AssertionResult is(int x, int y, int32_t colour) { return h_.pixelIs(x, y, rgb(colour), 1); }
    DrawContext g_;
    UiPainter painter_;
};

TEST_F(UiPainterPixels, PopupFrameOutlinesStartAtTheHalvesOfItsWidth) {
    painter_.paintPopupFrame(10, 20, 100, 50, g_);
    // half = 32: the two upper outlines start at x 28 (width 0) and x 92 (width 10).
    EXPECT_TRUE(is(28, 20, 0x8E855B));
    EXPECT_TRUE(is(29, 20, 0x000000));
    EXPECT_TRUE(is(91, 20, 0x000000));
    EXPECT_TRUE(is(92, 20, 0x8E855B));
    EXPECT_TRUE(is(102, 20, 0x8E855B));
    EXPECT_TRUE(is(103, 20, 0x000000));
    EXPECT_TRUE(is(50, 40, UiPainter::popupFillColour));
    EXPECT_TRUE(is(11, 40, 0xDFD08F));  // the left highlight
}

TEST_F(UiPainterPixels, PanelFrameBoxAndCornerPieces) {
    GameCanvas::frameImages[2] = solid(16, 16, {255, 0, 255, 255});
    painter_.paintPanelFrame(20, 20, 100, 60, g_);
    EXPECT_TRUE(h_.pixelIs(20, 20, {255, 0, 255, 255}));    // top-left piece at (x, y)
    EXPECT_TRUE(h_.pixelIs(120, 20, {255, 0, 255, 255}));   // mirrored, its right edge at x + w + 1
    EXPECT_TRUE(h_.pixelIs(121, 20, {0, 0, 0, 255}));
    EXPECT_TRUE(h_.pixelIs(20, 80, {255, 0, 255, 255}));    // flipped, its bottom at y + h + 1
    EXPECT_TRUE(h_.pixelIs(120, 80, {255, 0, 255, 255}));
    EXPECT_TRUE(is(60, 50, 0xDAC9B4));
    EXPECT_TRUE(is(60, 20, 0xCE5E0C));

    clearScreen();
    painter_.paintBox(10, 10, 20, 10, g_);
    EXPECT_TRUE(is(10, 10, 0x664400));
    EXPECT_TRUE(is(29, 19, 0x664400));
    EXPECT_TRUE(is(11, 11, 0xDAC9B4));
    EXPECT_TRUE(is(30, 10, 0x000000));
}

class UiPainterCalls : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        GameScr::imgButtonL = solid(70, 20, {10, 10, 10, 255});
        GameScr::imgButtonLF = solid(71, 21, {20, 20, 20, 255});
        rec_.rec().clear();
    }
    void TearDown() override {
        GameScr::imgButtonL.reset();
        GameScr::imgButtonLF.reset();
        TextTest::TearDown();
    }
    // Sizes of the button textures drawn, in order.
    std::vector<int> buttons() {
        std::vector<int> out;
        for (const DrawCall& c : rec_.rec().calls())
            if ((c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion) && c.texW >= 70)
                out.push_back(c.texW);
        return out;
    }
    std::vector<DrawCall> labels() { return rec_.rec().callsOf(DrawCall::Op::DrawLabel); }
    static std::shared_ptr<Command> command(std::string caption, int32_t x = 0, int32_t y = 0) {
        auto c = std::make_shared<Command>(std::move(caption), nullptr, 1);
        c->x = x;
        c->y = y;
        return c;
    }
    DrawContext g_;
    UiPainter painter_;
    mediatest::RecordingScope rec_;
};

TEST_F(UiPainterCalls, SoftKeysGetTheStandardButtonUnlessTheyHaveAPlaceOfTheirOwn) {
    painter_.paintSoftKeys(g_, command("Chọn"), command("Menu"), command("Đóng"));
    EXPECT_EQ(buttons(), (std::vector<int>{70, 70, 70}));
    ASSERT_EQ(labels().size(), 3u);
    EXPECT_EQ(labels()[0].text, "Chọn");
    EXPECT_EQ(labels()[2].text, "Đóng");
    // Captions centred on 35, the half width and the width - 35, one unit left of them.
    EXPECT_EQ(labels()[1].style.align, host::Align::UpperCenter);
    EXPECT_EQ(labels()[1].dst.x, float(GameCanvas::halfWidth - 1 - GameCanvas::width / 2));

    // The focused slot shows the focused image only.
    rec_.rec().clear();
    ScreenBase::focusedSoftKey = 2;
    painter_.paintSoftKeys(g_, command("a"), command("b"), command("c"));
    EXPECT_EQ(buttons(), (std::vector<int>{70, 70, 71}));
    ScreenBase::focusedSoftKey = -1;

    // A left command at x 0 and y 5 paints itself; a centre command at x 0 gets the button.
    rec_.rec().clear();
    painter_.paintSoftKeys(g_, command("a", 0, 5), command("b", 0, 5), nullptr);
    EXPECT_EQ(buttons(), (std::vector<int>{70}));
    // The left command's own paint writes its caption first, then the centre button's caption.
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_EQ(labels()[0].text, "a");
    EXPECT_EQ(labels()[1].text, "b");

    // An empty caption is not drawn at all.
    rec_.rec().clear();
    painter_.paintSoftKeys(g_, command(""), command("", 5, 5), nullptr);
    EXPECT_TRUE(rec_.rec().calls().empty());
}

TEST_F(UiPainterCalls, TextBlockLinesStartOneLineAboveTwentyAndStepByTheLineHeight) {
    painter_.paintTextBlock(g_, 10, 100, 200, 60, {"một", "hai", "ba"});
    const int lh = FontStyle::maroonMedium->getHeight();
    const int shift = FontStyle::verticalShift, baseline = FontStyle::maroonMedium->baselineOffset;
    ASSERT_EQ(labels().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels()[i].dst.y, float(100 - lh + 20 + i * lh - baseline + shift)) << i;
    EXPECT_EQ(labels()[2].text, "ba");
}

TEST_F(UiPainterCalls, ClassicFieldFrameTilesAndTheClearIcon) {
    TextInput::frameImage = solid(164, 27, {1, 2, 3, 255});
    TextInput f;
    f.x = 10, f.y = 10, f.w = 120, f.h = 20;
    const auto tiles = [&] {
        std::vector<std::pair<long, long>> out;  // (source x in texels, destination x)
        for (const DrawCall& c : rec_.rec().calls())
            if (c.op == DrawCall::Op::DrawTextureRegion && c.texW == 164)
                out.push_back({std::lround(c.uv.x * 164.f), std::lround(c.dst.x)});
        return out;
    };
    f.paint(g_);
    // Ends at x and x + w - 29, one middle tile at x + w - 58, and (120 - 58) / 29 = 2 from x + 29.
    using P = std::vector<std::pair<long, long>>;
    EXPECT_EQ(tiles(), (P{{0, 10}, {54, 101}, {27, 72}, {27, 39}, {27, 68}}));
    rec_.rec().clear();
    f.setFocused(true);
    f.paint(g_);
    EXPECT_EQ(tiles()[0].first, 81);

    // In touch mode a non-empty field shows the clear icon centred near its right end.
    GameCanvas::isTouch = true;
    GameCanvas::clearTextIcon = solid(9, 9, {9, 9, 9, 255});
    f.setText("x");
    rec_.rec().clear();
    f.paint(g_);
    bool icon = false;
    for (const DrawCall& c : rec_.rec().calls())
        if (c.texW == 9) icon = c.dst.x == float(10 + 120 - 13 - 4) && c.dst.y == float(10 + 10 + 3 - 4);
    EXPECT_TRUE(icon);
    GameCanvas::clearTextIcon.reset();
    TextInput::frameImage.reset();
}

}  // namespace
