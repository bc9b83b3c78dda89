// End to end against the test server process: the player enters the map and the frame shows the
// world under the head-up display and the controls, in the classic and the new interface, on
// desktop and in phone mode; headless screenshots of each, and the layer order at known points.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "base/LogCapture.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "world/ParticleSystem.h"

using testsupport::TestServerProcess;

namespace {

class HudEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        gametest::resetGame();
        Main::isPC = false;
        GameScr::joystickOn = false;
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        gametest::resetGame();
        Main::isPC = false;
        GameScr::joystickOn = false;
    }
    LogCapture log;
};

bool near(host::Rgba8 a, host::Rgba8 b) {
    return std::abs(int(a.r) - int(b.r)) <= 3 && std::abs(int(a.g) - int(b.g)) <= 3 && std::abs(int(a.b) - int(b.b)) <= 3;
}

TEST_F(HudEndToEnd, TheMapShowsUnderTheHeadUpDisplayAndTheControlsInEveryForm) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach21", "matkhau21"));
    ASSERT_TRUE(run.runUntil([] { return GameScr::controlsEnabled && Char::me()->currentSkill != nullptr; }));
    run.frames(40);
    ASSERT_EQ(DrawContext::zoom, 2);

    // Classic, desktop: the information box covers the sky at the top left, the experience bar
    // runs along the bottom, the skill bar stands over the ground.
    const host::Rgba8 sky = run.h.pixel(700, 4);
    const host::Rgba8 box = run.h.pixel(10, 10);
    EXPECT_FALSE(near(box, sky)) << "the box over the world";
    const host::Rgba8 exp = run.h.pixel(5, 599);
    EXPECT_TRUE(near(exp, {0x80, 0x80, 0x80, 255}) || near(exp, {0xFF, 0xFF, 0xFF, 255}))
        << int(exp.r) << "," << int(exp.g) << "," << int(exp.b);
    EXPECT_FALSE(run.h.savePng("hud-classic-desktop").empty());

    // A frame during a map change keeps the world and the experience bar, not the controls.
    const host::Rgba8 slot = run.h.pixel((GameScr::skillBarLeft + GameScr::skillSlotX[0] + 1) * 2,
                                         (GameScr::skillSlotY[0] + 1) * 2);
    GameScr::isLoadingMap = true;
    run.frames(1);
    EXPECT_FALSE(near(run.h.pixel((GameScr::skillBarLeft + GameScr::skillSlotX[0] + 1) * 2,
                                  (GameScr::skillSlotY[0] + 1) * 2),
                      slot))
        << "no skill bar while the map changes";
    EXPECT_TRUE(near(run.h.pixel(5, 599), exp));
    GameScr::isLoadingMap = false;

    // The new interface on desktop, then both forms in phone mode with the stick.
    GameCanvas::isNewInterface = true;
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("hud-new-desktop").empty());

    GameCanvas::isTouch = true;
    GameScr::joystickOn = true;
    GameScr::loadCamera(-1, -1);
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("hud-new-phone").empty());
    GameCanvas::isNewInterface = false;
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("hud-classic-phone").empty());
}

}  // namespace
