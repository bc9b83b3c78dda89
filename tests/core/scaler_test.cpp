// The display scaler's zoom table and logical sizes.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/DisplayScaler.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessLoop.h"
#include "media/DrawContext.h"
#include "media/GuiScale.h"

namespace {

// One row of the zoom table: the device kind, a screen size in pixels and the zoom chooseZoom must
// pick for it.
struct ZoomCase {
    bool phone;
    int w, h, zoom;
};

}  // namespace

// Rows of height 1 put the pixel count right beside a limit: 2073599 x 1 is one short of 1920 x
// 1080, so a phone drops from zoom 4 to 3. On the desktop 800 x 600 is 480,000 and gives 2, while
// 479,999 gives 1.
TEST(DisplayScalerTest, ZoomFollowsThePixelCount) {
    const ZoomCase cases[] = {
        {true, 1920, 1080, 4},  // exactly 2,073,600
        {true, 2073599, 1, 3},  {true, 1280, 720, 3}, {true, 691199, 1, 2},
        {true, 480, 320, 1},    // exactly 153,600 keeps 1
        {true, 153601, 1, 2},   {false, 800, 600, 2}, {false, 1024, 600, 2},
        {false, 720, 320, 1},   {false, 479999, 1, 1},
    };
    for (const auto& c : cases) {
        Main::isIPhone = c.phone;
        // Zoom is static, so without this the result of the previous row could pass for this one.
        DrawContext::zoom = 1;
        DisplayScaler::chooseZoom(c.w, c.h);
        EXPECT_EQ(DrawContext::zoom, c.zoom) << c.w << "x" << c.h << (c.phone ? " phone" : " desktop");
    }
    Main::isIPhone = false;
}

// The logical size is the quotient plus the remainder, not a rounded quotient: 1280 at zoom 3 is
// 426 + 2 = 428, where rounding up would give 427.
TEST(DisplayScalerTest, LogicalSizeAddsTheRemainder) {
    const struct {
        int px, zoom, logical;
    } cases[] = {{1001, 2, 501}, {1002, 3, 334}, {1280, 3, 428}, {720, 3, 240}, {1024, 2, 512}, {720, 1, 720}};
    for (const auto& c : cases) {
        GuiScale::screenWidth = float(c.px);
        GuiScale::screenHeight = float(c.px);
        DrawContext::zoom = c.zoom;
        // Drops the instance left from the previous row, so that getInstance() builds one from the
        // screen size and zoom just set.
        DisplayScaler::instance.reset();
        EXPECT_EQ(DisplayScaler::getInstance().logicalWidth(), c.logical) << c.px << " at zoom " << c.zoom;
        EXPECT_EQ(DisplayScaler::getInstance().logicalHeight(), c.logical);
    }
}

// 1280 x 720 is 921,600 pixels, which a phone shows at zoom 3. The width becomes 428 by the
// remainder rule, its half 214, and 720 divides evenly to 240.
TEST(DisplayScalerTest, PhoneScreenStartsAtZoomThreeWithItsLogicalSize) {
    test::Harness h(coretest::fixedText(1280, 720, host::Platform::Phone));
    auto main = std::make_shared<Main>();
    h.launch(main);
    h.tick(10);
    EXPECT_TRUE(Main::isIPhone);
    EXPECT_TRUE(h.device().fullscreen());
    EXPECT_EQ(DrawContext::zoom, 3);
    EXPECT_EQ(GameCanvas::width, 428);
    EXPECT_EQ(GameCanvas::height, 240);
    EXPECT_EQ(GameCanvas::halfWidth, 214);
    EXPECT_TRUE(GameCanvas::isWidthAtLeast240);
    EXPECT_FALSE(GameCanvas::isWidthBelow320);
}

TEST(DisplayScalerTest, DesktopWindowStartsAtZoomTwo) {
    test::Harness h(coretest::fixedText());
    auto main = std::make_shared<Main>();
    h.launch(main);
    h.tick(10);
    EXPECT_EQ(DrawContext::zoom, 2);
    EXPECT_EQ(GameCanvas::width, 512);
    EXPECT_EQ(GameCanvas::height, 300);
}

TEST(DisplayScalerTest, SizeClassesOfTheLogicalWidth) {
    // 239 logical: below 320 only; 240..319 both; 320 at least 240 only.
    const struct {
        int px;
        bool atLeast240, below320;
    } cases[] = {{239, false, true}, {240, true, true}, {319, true, true}, {320, true, false}};
    for (const auto& c : cases) {
        // At these sizes the zoom stays 1 (320 x 200 is only 64,000 pixels), so the pixel width is
        // also the logical width and each limit can be hit exactly.
        test::Harness h(coretest::fixedText(c.px, 200));
        // The flags are static and outlive the harness. Cleared here, a true can only come from
        // this launch, and the true below320 of the 319 row cannot leak into the 320 row.
        GameCanvas::isWidthAtLeast240 = GameCanvas::isWidthBelow320 = false;
        auto main = std::make_shared<Main>();
        h.launch(main);
        h.tick(10);
        EXPECT_EQ(GameCanvas::width, c.px);
        EXPECT_EQ(GameCanvas::isWidthAtLeast240, c.atLeast240) << c.px;
        EXPECT_EQ(GameCanvas::isWidthBelow320, c.below320) << c.px;
    }
}
