// The region picker's grid: three columns on a canvas wider than 243 with at least three
// buttons, else two; buttons 76 wide with 5-pixel gaps centred on the screen; choosing a server
// makes it the selected one, drops the old connection's queued requests and shows the start menu.
#include <gtest/gtest.h>

#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "core/Command.h"
#include "net/Message.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"

namespace {

class RegionScreenTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        start();
    }
    void TearDown() override { starttest::resetStartState(); }
    static void servers(const std::vector<int8_t>& groups) {
        ServerSelectScr::serverNames.clear();
        ServerSelectScr::serverHosts.assign(groups.size(), "127.0.0.1");
        ServerSelectScr::serverPorts.assign(groups.size(), 9);
        ServerSelectScr::serverGroups = groups;
        for (size_t i = 0; i < groups.size(); ++i) ServerSelectScr::serverNames.push_back("S" + std::to_string(i));
    }
    struct Box {
        int32_t x, y, w;
        bool operator==(const Box&) const = default;
    };
    static std::vector<Box> boxes(const RegionScreen& r) {
        std::vector<Box> out;
        for (int32_t i = 0; i < r.items.size(); ++i) out.push_back({r.items.get(i)->x, r.items.get(i)->y, r.items.get(i)->w});
        return out;
    }
};

}  // namespace

TEST_F(RegionScreenTest, FiveServersOfGroupZeroOnACanvas320WideMakeThreeColumnsOfTwoRows) {
    GameCanvas::width = 320;
    GameCanvas::height = 240;
    servers({0, 0, 1, 0, 0, 0});
    auto region = std::make_shared<RegionScreen>();
    region->show();
    ASSERT_EQ(GameCanvas::currentScreen, region);
    EXPECT_EQ(region->columns, 3);
    EXPECT_EQ(region->rows, 2);
    const int32_t h = region->itemHeight, top = 120 - (h + 5);
    EXPECT_EQ(boxes(*region), (std::vector<Box>{{39, top, 76}, {120, top, 76}, {201, top, 76},
                                                 {39, top + h + 5, 76}, {120, top + h + 5, 76}}));
    EXPECT_EQ(region->items.get(2)->caption, "S3");  // list order, group 0 only

    // GLOBAL lists the rest; two buttons stay in two columns even on a wide canvas.
    region->onAction(97, {});
    ASSERT_EQ(region->items.size(), 1);
    EXPECT_EQ(region->items.get(0)->caption, "S2");
    servers({0, 0});
    region->onAction(98, {});
    EXPECT_EQ(region->columns, 2);
    EXPECT_EQ(region->rows, 1);
    // No server of group 0: an empty grid.
    servers({1, 2});
    region->onAction(98, {});
    EXPECT_EQ(region->items.size(), 0);
}

TEST_F(RegionScreenTest, ChoosingAServerDropsTheQueuedRequestsConnectsItAndShowsTheStartMenu) {
    servers({0, 0});
    auto region = std::make_shared<RegionScreen>();
    region->show();
    // A request queued for the old connection (not connected: it waits in the queue).
    GameSession::getInstance().sendMessage(Message(int8_t(44)));
    EXPECT_EQ(GameSession::getInstance().queuedCount(), 1u);
    region->items.get(1)->perform();
    EXPECT_EQ(GameSession::getInstance().queuedCount(), 0u);
    EXPECT_EQ(ServerSelectScr::selectedServer, 1);
    EXPECT_EQ(Rms::loadInt("svselect"), 1);
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    EXPECT_TRUE(ServerSelectScr::dataReady);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    EXPECT_EQ(LoginScr::serverName, "S1");
}
