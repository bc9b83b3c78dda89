#pragma once
// The classic panel's end-to-end fixture against the test server's panel world: the player taps as
// on the device (logical points turned into device pixels), talks to the shopkeeper and picks from
// its talk menu, drags and throws lists; desktop and phone.
#include <gtest/gtest.h>

#include "core/Command.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "support/WorldRoad.h"
#include "testserver/world/PanelPart.h"

namespace paneltest {

using testserver::PanelPart;

class PanelEndToEnd : public gametest::GameEndToEnd, public ::testing::WithParamInterface<host::Platform> {
protected:
    static float dev(int32_t v) { return float(v * DrawContext::zoom); }
    static void tap(starttest::ClientRun& run, int32_t x, int32_t y) { tapPoint(run, x, y); }
    static ::testing::AssertionResult pickFromTalkMenu(starttest::ClientRun& run, int entry) {
        return GameEndToEnd::pickFromTalkMenu(run, PanelPart::kNpcTemplate, int(std::size(PanelPart::kEntries)), entry);
    }
    // A drag up the list by step pixels a frame for count frames, lifted with the last move (a
    // throw) or a frame after it.
    static void dragUp(starttest::ClientRun& run, const TabPanel& p, int32_t step, int32_t count, bool liftMoving) {
        const int32_t x = p.listX + 60;
        int32_t y = p.listY + p.listH - 8;
        run.h.press(dev(x), dev(y));
        run.h.frame(20);
        for (int i = 0; i < count; ++i) {
            y -= step;
            run.h.drag(dev(x), dev(y));
            if (i + 1 < count || !liftMoving) run.h.frame(20);
        }
        run.h.release(dev(x), dev(y));
        run.h.frame(20);
        run.h.frame(20);
    }
    static bool standing(const TabPanel& p) { return p.isShown && p.slideOffset == p.slideTarget && p.openingTicks == 0; }
    // Dragged slowly the list follows the finger; thrown it goes on after the release and stops.
    static void scrollAndThrow(starttest::ClientRun& run, TabPanel& p) {
        const int32_t before = p.scrollY;
        dragUp(run, p, 5, 8, false);
        EXPECT_EQ(p.kineticSpeed, 0) << "a slow drag throws nothing";
        EXPECT_GE(p.scrollY, before + 30) << "the list follows the drag";
        EXPECT_LT(p.selectedRow, 0) << "a drag selects no row";
        dragUp(run, p, 30, 3, true);
        EXPECT_GT(p.kineticSpeed, 0) << "a fast drag up throws the list on";
        const int32_t thrown = p.scrollY;
        ASSERT_TRUE(run.runUntil([&p] { return p.kineticSpeed == 0; }));
        EXPECT_GT(p.scrollY, thrown) << "it moved on after the release";
        EXPECT_LE(p.scrollY, p.scrollMax);
    }
};

}  // namespace paneltest
