// End to end against the test server's weather world, which holds a battlefield for a moment: the
// bar shows at the top of the screen while the battlefield is set and goes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GameFixture.h"
#include "dispatch/Controller.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "testserver/world/WeatherPart.h"
#include "world/BattlefieldInfo.h"

using testserver::WeatherPart;
using testsupport::TestServerProcess;

namespace {

class BattlefieldEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        Controller::holdMessages = false;
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        Controller::holdMessages = false;
        GameScr::battlefield.reset();
    }
};

bool near(host::Rgba8 a, int32_t rgb) {
    const auto d = [](int v, int w) { return std::abs(v - w) <= 24; };
    return d(a.r, (rgb >> 16) & 0xFF) && d(a.g, (rgb >> 8) & 0xFF) && d(a.b, rgb & 0xFF);
}

TEST_F(BattlefieldEndToEnd, TheBarShowsWhileTheBattlefieldIsSet) {
    TestServerProcess server({"--world", WeatherPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "muagio02", "matkhau02"));
    ASSERT_TRUE(run.runUntil([] { return GameScr::battlefield && !Char::mapLoading && !GameScr::isLoadingMap; }))
        << "the battlefield of the weather map";
    run.frames(1);
    ASSERT_TRUE(GameScr::battlefield) << "still set";
    EXPECT_TRUE(GameScr::isBattlefieldShown());
    EXPECT_EQ(GameScr::battlefield->leftName, "Đội Mây");
    EXPECT_FALSE(run.h.savePng("battlefield-bar").empty());

    // The red "V" of the versus mark under the middle of the bar (a 200 wide bar at the centre).
    const int32_t half = std::max(std::min(GameCanvas::halfWidth, 200), 38 + 4 * 6) / 2;
    const int32_t cx = std::max(std::min(GameCanvas::width / 2, GameCanvas::width - half), 84 + 10 + half);
    const int32_t z = DrawContext::zoom;
    EXPECT_TRUE(near(run.h.pixel((cx - 12 + 9) * z, (21 + 11) * z), 0xE8322A))
        << "the versus mark at " << cx << " of " << GameCanvas::width;

    ASSERT_TRUE(server.waitForLog("> the captcha solved and the battlefield's result"));
    ASSERT_TRUE(run.runUntil([] { return !GameScr::battlefield; }));
}

}  // namespace
