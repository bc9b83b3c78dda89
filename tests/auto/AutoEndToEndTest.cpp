// The automation against the test server's automation world: the tick eats a bean when the HP
// falls to 199 of 1000, crystallisation at NPC 21 on the meadow until "đạt", the gold bars sold,
// the lucky wheel at NPC 19 on map 45, then the automatic login after the dropped connection and
// the refusal; and a picture of the overlay with the boss list, the zone list and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "auto/AccountChoice.h"
#include "auto/AutoFixture.h"
#include "auto/AutomationEndToEnd.h"
#include "auto/BossNotice.h"
#include "core/CharSelectPanel.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "panel/TabPanel.h"
#include "testserver/world/AutoPart.h"

namespace {

using testserver::AutoPart;

class AutoEndToEnd : public autotest::AutomationEndToEnd {
protected:
    static bool enter(starttest::ClientRun& run, worldroad::WorldRoad& road, const std::string& n) {
        if (!road.enterWorld(run, "tudong" + n, "matkhau" + n)) return false;
        return run.runUntil([] { return !NoticeBox::showing && ModSettings::getInstance().modsReady; });
    }
    static std::string state() {
        return "map " + std::to_string(TileMap::mapId) + " state " + std::to_string(ModSettings::crystallizeState) + " stars " +
               std::to_string(ModSettings::currentStars) + "/" + std::to_string(ModSettings::targetStars) + " gold " +
               std::to_string(Char::me()->gold) + " menu " + std::to_string(GameCanvas::menu->showing.load()) + " wheel " +
               std::to_string(ModSettings::wheelStep) + " x " + std::to_string(Char::me()->x);
    }
};

TEST_F(AutoEndToEnd, TheTickEatsABeanAtTheThreshold) {
    testsupport::TestServerProcess server({"--world", AutoPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "a"));
    ModSettings::autoBean = true;
    ASSERT_TRUE(logged(run, server, "> AUTO hp 199"));
    ASSERT_TRUE(logged(run, server, "< AUTO_BEAN"));
    // Not before the hit: at 1000 of 1000 the tick leaves the beans alone.
    const auto lines = server.logLines();
    size_t hit = lines.size(), eaten = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (hit == lines.size() && lines[i].find("> AUTO hp 199") != std::string::npos) hit = i;
        if (eaten == lines.size() && lines[i].find("< AUTO_BEAN") != std::string::npos) eaten = i;
    }
    EXPECT_LT(hit, eaten);
}

TEST_F(AutoEndToEnd, CrystallisationTheGoldBarsAndTheLuckyWheelThenTheAutomaticLogin) {
    testsupport::TestServerProcess server({"--world", AutoPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "b"));
    AutoPlay::autoPickup = false;
    ASSERT_TRUE(run.runUntil([] { return ModSettings::bagItemAt(AutoPart::kTargetSlot) != nullptr; }));
    ASSERT_EQ(TileMap::mapId, 5);
    // The classic panel hands over the item and its stars; the settings row starts the worker.
    auto target = ModSettings::bagItemAt(AutoPart::kTargetSlot);
    GameCanvas::panel->combineItems.add(target);
    ModSettings::crystallizeTarget = target;
    ModSettings::targetStars = AutoPart::kStars;
    ModSettings::getInstance().toggleSettingRow(4);
    ASSERT_TRUE(ModSettings::autoCrystallize);
    EXPECT_TRUE(logged(run, server, "> AUTO menu 21")) << state();
    EXPECT_TRUE(logged(run, server, "< AUTO_CHOICE 21 0")) << state();
    ASSERT_TRUE(logged(run, server, "> AUTO stars 3")) << state();
    ASSERT_TRUE(run.runUntil([] { return ModSettings::crystallizeState == 2; }, 20000)) << state();
    EXPECT_FALSE(ModSettings::crystallizeTarget);
    run.frames(5);
    EXPECT_FALSE(run.h.savePng("auto-crystallize").empty());
    // A new goal with too little gold: the bars are sold, then the worker stops without them.
    ASSERT_TRUE(run.runUntil([] { return Char::me()->gold == AutoPart::kGoldAfter; }, 10000));
    ModSettings::crystallizeTarget = ModSettings::bagItemAt(AutoPart::kTargetSlot);
    ModSettings::targetStars = 5;
    EXPECT_TRUE(logged(run, server, "< AUTO_BAR left 0")) << state();
    ASSERT_TRUE(logged(run, server, "> AUTO map 45")) << state();
    ASSERT_TRUE(run.runUntil([] { return !ModSettings::autoCrystallize && TileMap::mapId == 45; }, 20000)) << state();

    // The lucky wheel: to its spot, NPC 19's menu, its lucky entry, the spin.
    ModSettings::getInstance().toggleSettingRow(7);
    ASSERT_TRUE(ModSettings::autoLoginChoice);
    ModSettings::autoLuckyWheel = true;
    EXPECT_TRUE(logged(run, server, "< AUTO_NPC 19")) << state();
    EXPECT_TRUE(logged(run, server, "< AUTO_CHOICE 19 1")) << state();
    EXPECT_TRUE(logged(run, server, "< AUTO_SPIN")) << state();

    // The connection drops; the automatic login is refused once, then let in.
    ASSERT_TRUE(logged(run, server, "> AUTO drop")) << state();
    ASSERT_TRUE(logged(run, server, "> SERVER_ALERT " + std::string(AutoPart::kRefusal), 90000));
    // The refusal's alert frees the automatic login: it logs in once more, without a freeze.
    const auto acceptedAfterRefusal = [&server] {
        const auto lines = server.logLines();
        bool refused = false;
        for (const auto& l : lines) {
            if (l.find("> SERVER_ALERT " + std::string(AutoPart::kRefusal)) != std::string::npos) refused = true;
            else if (refused && l.find("login accepted") != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(run.runUntil(acceptedAfterRefusal, 30000)) << "connection " << ServerSelectScr::connectionState;
    // The player picks the character again, as on the first entry.
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::charSelectPanel && GameCanvas::currentScreen == GameCanvas::charSelectPanel; },
                             30000))
        << "no character list";
    run.frames(3);
    GameCanvas::charSelectPanel->selectedIndex = 0;
    GameCanvas::charSelectPanel->onAction(1, {});
    EXPECT_TRUE(run.runUntil(
        [] { return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !TileMap::tiles.empty(); }, 60000))
        << "not back in the world; connection " << ServerSelectScr::connectionState << " done "
        << (ModSettings::autoLoginChoice && ModSettings::autoLoginChoice->done) << " dialog " << starttest::dialogText();
}

TEST_F(AutoEndToEnd, TheOverlayShowsTheBossListTheZoneListAndTheBanner) {
    testsupport::TestServerProcess server({"--world", AutoPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road, "c"));
    ModSettings::bossNotices = true;
    ModSettings::showZoneCharacters = true;
    for (const char* text : {"BOSS Rồng Lửa vừa xuất hiện tại Đồng Cỏ Sương khu vực 1",
                             "BOSS Sói Bạc vừa xuất hiện tại Rừng Tre Xanh khu vực 3"}) {
        auto n = std::make_shared<BossNotice>(text);
        ModSettings::bossNoticeList.add(n);
    }
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Char>();
        c->charId = i == 0 ? -5 : 100 + i;
        c->name = i == 0 ? "Rồng Lửa" : "Người chơi " + std::to_string(i);
        c->pkMode = i == 0 ? 5 : 0;
        c->hp = 5000;
        c->hpFull = 9000;
        c->x = Char::me()->x + 60 * (i + 1);
        c->y = Char::me()->y;
        GameScr::players.add(c);
    }
    ModSettings::getInstance().addBannerText("Sự kiện săn boss bắt đầu lúc 20h");
    run.frames(60);
    EXPECT_GE(ModSettings::getInstance().drawnCharacters.size(), 3u);
    // The bosses first (the world's own boss may stand on the map too), then the players.
    const auto& drawn = ModSettings::getInstance().drawnCharacters;
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.front()->charId, 0) << "a boss first";
    const auto dragon = std::find_if(drawn.begin(), drawn.end(), [](const auto& c) { return c->name == "Rồng Lửa"; });
    const auto player = std::find_if(drawn.begin(), drawn.end(), [](const auto& c) { return c->charId >= 0; });
    EXPECT_TRUE(dragon != drawn.end() && dragon < player) << "the boss before the players";
    EXPECT_FALSE(run.h.savePng("auto-overlay").empty());
}

}  // namespace
