// Scroll lists: taps within 19 pixels, holds of six frames, drags with the rubber band, flings that
// slow by a tenth per frame, the eased shown offset, centring, and indexes outside the list.
#include <gtest/gtest.h>

#include <vector>

#include "KitFixture.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "ui2/ScrollState.h"

namespace {

class ScrollStateTest : public kittest::KitTest {
protected:
    // Ten rows of 20 in the view (0, 100, 100, 100): the largest offset is 100.
    void SetUp() override {
        KitTest::SetUp();
        list.configure(10, 20, 0, 100, 100, 100, true, 1);
    }
    ScrollHit press(int32_t x, int32_t y) {
        GameCanvas::pointerDown = true;
        GameCanvas::releasePending = false;
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        return list.handlePointer();
    }
    ScrollHit drag(int32_t y) {
        GameCanvas::pointerY = y;
        return list.handlePointer();
    }
    ScrollHit release(int32_t y) {
        GameCanvas::pointerDown = false;
        GameCanvas::releasePending = true;
        GameCanvas::pointerY = y;
        return list.handlePointer();
    }
    void scrollTo(int32_t v) { list.targetY = list.offsetY = v; }

    ScrollState list;
};

TEST_F(ScrollStateTest, ConfigureComputesTheLimitsAndLeavesTheOffsets) {
    EXPECT_EQ(list.maxY, 100);
    scrollTo(60);
    list.configure(7, 36, 0, 0, 100, 50, true, 3);
    EXPECT_EQ(list.maxY, 3 * 36 - 50) << "seven items in three columns are three rows";
    EXPECT_EQ(list.offsetY, 60);
    list.configure(2, 20, 0, 0, 100, 100, true, 1);
    EXPECT_EQ(list.maxY, 0) << "content shorter than the view";
    list.configure(10, 30, 0, 0, 90, 40, false, 10);
    EXPECT_EQ(list.maxX, 210);
    list.configure(5, 20, 0, 0, 100, 50, true, 0);
    EXPECT_EQ(list.maxY, 50) << "no columns read as one";
    SystemUtil::isDebug = true;
    LogCapture log;
    list.configure(10, 20, 0, 100, 100, 100, true, 1);
    SystemUtil::isDebug = false;
    EXPECT_TRUE(log.contains(host::LogLevel::Info, "nItem= 10 ITEMSIZE= 20 heghit= 100"));
}

TEST_F(ScrollStateTest, AReleaseWithin19PixelsIsATapAndFartherIsAFlingFromTheRecentMovement) {
    struct Case {
        int32_t dragTo;     // a drag frame to this y before the release (0: none)
        int32_t releaseAt;  // release y
        bool tap;
        int32_t selected;
        int32_t fling;
    };
    // Pressed at y 150 with the list at offset 50.
    const Case cases[] = {
        {0, 169, true, (50 + 169 - 100) / 20, 0},
        {0, 131, true, (50 + 131 - 100) / 20, 0},
        {0, 170, false, -1, -1000},  // 20 pixels: not a tap; 20 from the oldest entry: a fling
        {0, 130, false, -1, 1000},
        {165, 165, true, (35 + 165 - 100) / 20, 0},  // moved 15 while down: still a tap, at the shown offset
        {170, 170, false, -1, -1000},                // 20 from the press
        {158, 170, false, -1, -1000},  // 12 from the last entry but 20 from the press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dragTo << " release " << c.releaseAt);
        list = ScrollState{};
        list.configure(10, 20, 0, 100, 100, 100, true, 1);
        scrollTo(50);
        EXPECT_FALSE(press(40, 150).isSelect);
        EXPECT_TRUE(list.dragging);
        if (c.dragTo) {
            EXPECT_TRUE(drag(c.dragTo).isDown);
        }
        const ScrollHit hit = release(c.releaseAt);
        EXPECT_FALSE(hit.isDown);
        EXPECT_EQ(hit.isSelect, c.tap);
        EXPECT_EQ(hit.selected, c.selected);
        EXPECT_EQ(list.fling, c.fling);
        EXPECT_FALSE(GameCanvas::releasePending) << "the release is taken";
        if (c.tap) {
            EXPECT_EQ(list.targetY, list.offsetY) << "stops where it is shown";
        }
    }
}

TEST_F(ScrollStateTest, HoldingStillForSixFramesChoosesAndMovingCancels) {
    press(40, 145);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drag(145).selected, -1) << "frame " << i;
    EXPECT_EQ(drag(145).selected, 2) << "the sixth frame chooses the row under the press";
    EXPECT_EQ(list.pressPos, -1000);
    EXPECT_EQ(drag(145).selected, 2) << "once";
    const ScrollHit hit = release(145);
    EXPECT_TRUE(hit.isSelect);
    EXPECT_EQ(hit.selected, 2);
    EXPECT_EQ(list.holdFrames, 0);

    press(40, 145);
    for (int i = 0; i < 6; ++i) drag(145);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(drag(147).selected, -1) << "moving cancels the choice";
    EXPECT_FALSE(release(147).isSelect);

    // A press that stops a fling never chooses.
    list.fling = 500;
    press(40, 145);
    EXPECT_EQ(list.fling, 0);
    for (int i = 0; i < 7; ++i) drag(145);
    EXPECT_EQ(list.selected, -1);
    EXPECT_FALSE(release(145).isSelect);
}

TEST_F(ScrollStateTest, DraggingPastAnEndMovesByHalfAndEasesBack) {
    press(40, 150);
    drag(170);
    EXPECT_EQ(list.offsetY, -20);
    EXPECT_EQ(list.targetY, 0);
    drag(190);
    EXPECT_EQ(list.offsetY, -30) << "beyond the end half the movement";
    EXPECT_EQ(list.targetY, 0);
    release(190);
    EXPECT_EQ(list.targetY, 0);
    EXPECT_EQ(list.fling, 0);
    std::vector<int32_t> shown;
    for (int i = 0; i < 40 && list.offsetY != 0; ++i) {
        list.updateMotion();
        shown.push_back(list.offsetY);
    }
    EXPECT_EQ(list.offsetY, 0);
    EXPECT_EQ(shown.front(), -23) << "a quarter of the way per frame";
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);

    // A list shorter than its view springs back from either side.
    list.configure(2, 20, 0, 100, 100, 100, true, 1);
    press(40, 150);
    drag(120);
    EXPECT_EQ(list.offsetY, 30);
    EXPECT_EQ(list.targetY, 0);
    release(120);
    EXPECT_EQ(list.fling, 0);
    for (int i = 0; i < 40; ++i) list.updateMotion();
    EXPECT_EQ(list.offsetY, 0);
}

TEST_F(ScrollStateTest, AFlingSlowsByATenthPerFrameAndStopsAt111) {
    list.configure(1000, 20, 0, 100, 100, 100, true, 1);
    list.fling = 1000;
    std::vector<int32_t> steps;
    while (list.fling != 0) {
        const int32_t before = list.targetY;
        list.updateMotion();
        steps.push_back(list.targetY - before);
        EXPECT_EQ(list.offsetY, list.targetY) << "inside the limits the shown offset follows at once";
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));

    // At an end the target stops there while the fling runs out.
    list.configure(10, 20, 0, 100, 100, 100, true, 1);
    scrollTo(95);
    list.fling = 1000;
    list.updateMotion();
    EXPECT_EQ(list.targetY, 100);
    EXPECT_EQ(list.fling, 900);
}

TEST_F(ScrollStateTest, EasingArrivesExactlyAndCentringStaysWithinTheLimits) {
    list.targetY = 37;
    int frames = 0;
    while (list.offsetY != 37 && frames < 60) {
        list.updateMotion();
        ++frames;
    }
    EXPECT_EQ(list.offsetY, 37);
    EXPECT_LT(frames, 30);
    list.updateMotion();
    EXPECT_EQ(list.offsetY, 37) << "and stays";

    list.centerOn(9 * 20);
    EXPECT_EQ(list.targetY, 100) << "the last item: the largest offset, not beyond";
    list.centerOn(60);
    EXPECT_EQ(list.targetY, 20);
    list.centerOn(0);
    EXPECT_EQ(list.targetY, 0);

    list.reset();
    EXPECT_EQ(list.maxY, 0);
    EXPECT_EQ(list.viewHeight, 0);
    EXPECT_EQ(list.offsetY, 0);
    EXPECT_EQ(list.targetY, 0);
}

TEST_F(ScrollStateTest, AnIndexOutsideTheListTheColumnsOrTheItemsSelectsNothing) {
    // Three rows only: a tap below the last one.
    list.configure(3, 20, 0, 100, 100, 100, true, 1);
    press(40, 175);
    ScrollHit hit = release(175);
    EXPECT_TRUE(hit.isSelect);
    EXPECT_EQ(hit.selected, -1);
    // A tap above the content while it is pulled down past the top.
    list.configure(10, 20, 0, 100, 100, 100, true, 1);
    list.offsetY = -15;
    press(40, 105);
    hit = release(105);
    EXPECT_EQ(hit.selected, -1);
    // Two columns of 20: the right of the view is outside them.
    list = ScrollState{};
    list.configure(8, 20, 0, 100, 100, 100, true, 2);
    press(30, 125);
    EXPECT_EQ(release(125).selected, 1 + 2 * 1);
    press(70, 125);
    EXPECT_EQ(release(125).selected, -1);
    // No item size and no columns never divide by zero.
    list.configure(5, 0, 0, 100, 100, 100, true, 0);
    press(30, 125);
    hit = release(125);
    EXPECT_TRUE(hit.isSelect);
    EXPECT_EQ(hit.selected, -1);
    list.configure(0, 20, 0, 100, 100, 100, true, 1);
    press(30, 125);
    EXPECT_EQ(release(125).selected, -1);
}

TEST_F(ScrollStateTest, AHorizontalListScrollsAlongXAndChoosesByTheShownOffset) {
    list = ScrollState{};
    list.configure(10, 30, 0, 0, 90, 40, false, 10);
    GameCanvas::pointerDown = true;
    GameCanvas::pointerX = 80;
    GameCanvas::pointerY = 20;
    list.handlePointer();
    GameCanvas::pointerX = 30;
    list.handlePointer();
    EXPECT_EQ(list.targetX, 50);
    EXPECT_EQ(list.offsetX, 50);
    EXPECT_EQ(list.targetY, 0);
    GameCanvas::pointerDown = false;
    GameCanvas::releasePending = true;
    list.handlePointer();
    EXPECT_EQ(list.fling, 1000) << "dragged 50 to the left";
    // A tap at x 65 over the shown offset 50 is item (50 + 65) / 30.
    list.fling = 0;
    GameCanvas::pointerDown = true;
    GameCanvas::releasePending = false;
    GameCanvas::pointerX = 65;
    list.handlePointer();
    GameCanvas::pointerDown = false;
    GameCanvas::releasePending = true;
    const ScrollHit hit = list.handlePointer();
    EXPECT_TRUE(hit.isSelect);
    EXPECT_EQ(hit.selected, 3);
}

}  // namespace
