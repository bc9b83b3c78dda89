// End to end against the test server process, as a player plays: after the log-in road, only key
// presses reach the client. On the meadow the player wades into the pool and back out, targets
// the hare with Tab and strikes it to its death with the fire key (through the other player's
// special skill), picks its drop up with q, takes the exit to the next map and comes back; in the
// village the player jumps the pillar, walks to an NPC, talks to it with the fire key and answers
// its menu (Enter, or a tap on a phone). Both interfaces, on desktop (arrows and Enter) and on a
// phone (the stick dragged and the attack button tapped); a screenshot is saved at each step.
#include <gtest/gtest.h>

#include <string>

#include "GameEndToEnd.h"
#include "core/ChatPopup.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/NpcPart.h"
#include "game/VirtualJoystick.h"
#include "ui2/IvraMode.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

using testserver::FightPart;
using testserver::MapPart;
using testserver::NpcPart;
using testsupport::TestServerProcess;

namespace {

struct Road {
    bool newInterface, phone;
};

std::string nameOf(const Road& r) { return std::string(r.newInterface ? "new" : "classic") + (r.phone ? "Phone" : "Desktop"); }

class PlayerRoad : public gametest::GameEndToEnd, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override {
        GameEndToEnd::SetUp();
        const bool phone = GetParam().phone;
        test::HarnessOptions options;
        if (phone) options = {.width = 1280, .height = 720, .platform = host::Platform::Phone};
        run_ = std::make_unique<starttest::ClientRun>(options);
        keys_ = phone ? Keys{host::Key::Num4, host::Key::Num6, host::Key::Num2, host::Key::Num5}
                      : Keys{host::Key::Left, host::Key::Right, host::Key::Up, host::Key::Return};
    }
    void TearDown() override {
        run_.reset();
        GameEndToEnd::TearDown();
    }
    // The log-in road, then the interface of the road as the settings switch it.
    ::testing::AssertionResult enter(TestServerProcess& server, const std::string& account) {
        road_ = std::make_unique<worldroad::WorldRoad>(server);
        if (auto in = road_->enterWorld(run(), account, "matkhau37"); !in) return in;
        if (GetParam().newInterface) IvraMode::setNewInterface(true);
        if (!run().runUntil([] { return Char::me()->state == Char::STATE_STAND && !NoticeBox::showing; }))
            return ::testing::AssertionFailure() << "the own character never stood";
        run().frames(5);
        return ::testing::AssertionSuccess();
    }
    starttest::ClientRun& run() { return *run_; }
    void press(host::Key k) {
        run().h.key(k, true);
        run().frames(1);
        run().h.key(k, false);
        run().frames(1);
    }
    // Moves the own character (the keys held down; on a phone the stick dragged that way) until
    // cond holds (at most frames frames), then lets go.
    bool holdUntil(std::initializer_list<host::Key> held, const std::function<bool()>& cond, int frames = 300) {
        const bool stick = GetParam().phone && GameScr::joystickOn && GameScr::joystick;
        float px = 0, py = 0, dx = 0, dy = 0;
        if (stick) {
            for (const auto k : held) {
                if (k == keys_.left) dx -= 40;
                if (k == keys_.right) dx += 40;
                if (k == keys_.up) dy -= 40;
            }
            // On the stick where it is drawn, as a thumb finds it.
            const auto& j = *GameScr::joystick;
            px = float(j.baseX);
            py = float(j.baseY);
            run().h.press(px * zoom(), py * zoom());
            run().frames(1);
            for (int step = 1; step <= 4; ++step) {
                run().h.drag((px + dx * float(step) / 4) * zoom(), (py + dy * float(step) / 4) * zoom());
                run().frames(1);
            }
        } else {
            for (const auto k : held) run().h.key(k, true);
        }
        bool met = false;
        for (int i = 0; i < frames && !(met = cond()); ++i) {
            if (stick) run().h.drag((px + dx) * zoom(), (py + dy) * zoom());
            run().frames(1);
        }
        if (stick) run().h.release((px + dx) * zoom(), (py + dy) * zoom());
        else
            for (const auto k : held) run().h.key(k, false);
        run().frames(2);
        return met;
    }
    // The fire key, or on a phone with the stick a tap on the attack button.
    void fire() {
        if (!(GetParam().phone && GameScr::joystickOn)) return press(keys_.fire);
        const bool round = GameCanvas::isNewInterface;
        const float x = float(GameScr::attackButtonX + (round ? -1 : 20)), y = float(GameScr::attackButtonY + (round ? -4 : 14));
        run().h.press(x * zoom(), y * zoom());
        run().frames(1);
        run().h.release(x * zoom(), y * zoom());
        run().frames(2);
    }
    static float zoom() { return float(DrawContext::zoom); }
    void shot(const std::string& step) {
        run().frames(1);
        EXPECT_FALSE(run().h.savePng("road-" + nameOf(GetParam()) + "-" + step).empty());
    }
    static bool standing() { return Char::me()->state == Char::STATE_STAND; }

    struct Keys {
        host::Key left, right, up, fire;
    } keys_{};

private:
    std::unique_ptr<starttest::ClientRun> run_;
    std::unique_ptr<worldroad::WorldRoad> road_;
};

TEST_P(PlayerRoad, TheMeadowsPoolFightDropAndExit) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    ASSERT_TRUE(enter(server, "duongdi" + std::to_string(GetParam().newInterface) + std::to_string(GetParam().phone)));
    auto& me = *Char::me();
    const int32_t grassY = MapPart::kStartY;
    shot("1-meadow");

    // Into the pool: the character wades on its bed, 24 pixels below the grass, and stays drawn.
    constexpr int32_t kPoolLeft = 24 * 24, kBedY = 11 * 24;
    ASSERT_TRUE(holdUntil({keys_.right}, [&] { return me.x > kPoolLeft + 30 && me.y == kBedY && standing(); }, 200) ||
                run().runUntil([&] { return me.y == kBedY && standing(); }))
        << "not on the pool's bed: " << me.x << "," << me.y;
    EXPECT_TRUE(me.isVisibleOnScreen());
    EXPECT_LT(me.y, TileMap::pixelHeight - 24) << "above the map's last row, where the camera reaches";
    shot("2-in-the-pool");
    // Out again: a jump to the left lands on the grass.
    ASSERT_TRUE(holdUntil({keys_.left, keys_.up}, [&] { return me.x < kPoolLeft - 20; }, 200)) << me.x << "," << me.y;
    ASSERT_TRUE(run().runUntil([&] { return standing() && me.y == grassY; })) << me.x << "," << me.y;
    EXPECT_TRUE(me.isVisibleOnScreen());
    shot("3-out-of-the-pool");

    // Tab targets the hare; the fire key strikes it until it dies, through the duellist's skill.
    const auto hare = GameScr::findMob(FightPart::kWalkerIndex);
    ASSERT_TRUE(hare);
    ASSERT_TRUE(run().runUntil([&] { return hare->width > 0; }));
    for (int i = 0; i < 6 && me.focusMob != hare; ++i) press(host::Key::Tab);
    ASSERT_EQ(me.focusMob, hare) << "Tab did not reach the hare";
    int strikes = 0;
    for (int i = 0; i < 40 && !hare->isOutOfPlay(); ++i) {
        const size_t before = sends(Cmd::ATTACK_MOBS);
        fire();
        run().runUntil([&] { return sends(Cmd::ATTACK_MOBS) > before || !me.skillAnim; }, 3000);
        run().runUntil([&] { return !me.skillAnim; }, 3000);
        strikes += sends(Cmd::ATTACK_MOBS) > before;
        run().frames(30);  // the skill's cooldown
        if (strikes == 1) shot("4-the-fight");
    }
    ASSERT_TRUE(run().runUntil([&] { return hare->isOutOfPlay(); })) << "hp " << hare->hp << " after " << strikes << " strikes";
    size_t blows = 0;
    for (const auto& l : server.logLines()) blows += l.find("< attack on monsters 0 ") != std::string::npos;
    EXPECT_GE(blows, size_t(FightPart::kHareHp / FightPart::kAttackDamage));
    EXPECT_EQ(server.logLine("> monster 0 hp 0").empty(), false) << "five blows took its HP";
    EXPECT_TRUE(server.waitForLog("> the duellist releases its special skill")) << "the fight went on through it";
    EXPECT_TRUE(server.waitForLog("> monster 0 dies and drops an item"));

    // The drop: walk to it and pick it up with q.
    std::shared_ptr<GroundItem> drop;
    ASSERT_TRUE(run().runUntil([&] {
        for (const auto& g : GameScr::groundItems)
            if (g && g->itemMapId == FightPart::kAttackDropItemId) drop = g;
        return drop != nullptr;
    })) << "no drop";
    const auto towardDrop = drop->x < me.x ? keys_.left : keys_.right;
    holdUntil({towardDrop}, [&] { return std::abs(drop->x - me.x) < 20; }, 200);
    for (int i = 0; i < 4 && server.logLine("> ITEM_PICK " + std::to_string(FightPart::kAttackDropItemId)).empty(); ++i) {
        press(host::Key::Q);
        server.waitForLog("< PICK_UP", 2000);
        run().frames(10);
    }
    EXPECT_TRUE(server.waitForLog("> ITEM_PICK " + std::to_string(FightPart::kAttackDropItemId)));
    shot("5-the-drop");

    // The exit at the right edge: fly over the cliff, walk into the exit; the next map shows only
    // its own objects, and its exit at the left wall leads back.
    ASSERT_TRUE(holdUntil({keys_.up, keys_.right}, [&] { return TileMap::mapId == MapPart::kNextMapId || me.x > 40 * 24; }, 400))
        << me.x << "," << me.y;
    ASSERT_TRUE(holdUntil({keys_.right}, [&] { return TileMap::mapId == MapPart::kNextMapId; }, 600)) << me.x << "," << me.y;
    ASSERT_TRUE(run().runUntil([] { return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !Char::mapLoading; }));
    EXPECT_EQ(GameScr::mobs.size(), 0) << "the meadow's monsters stay behind";
    EXPECT_EQ(GameScr::findPlayer(FightPart::kDuellistId), nullptr) << "and its players";
    ASSERT_TRUE(run().runUntil([] { return standing(); }));
    shot("6-the-next-map");
    ASSERT_TRUE(holdUntil({keys_.left}, [&] { return TileMap::mapId == MapPart::kMapId; }, 600)) << me.x << "," << me.y;
    ASSERT_TRUE(run().runUntil([] { return standing() && !Char::mapLoading; }));
    EXPECT_EQ(me.x, MapPart::kBackX);
    EXPECT_EQ(GameScr::mobs.size(), int32_t(FightPart::monsters().size())) << "the meadow's monsters, once";
    shot("7-back-on-the-meadow");
}

TEST_P(PlayerRoad, TheVillagesNpcTalksAndItsMenuIsAnswered) {
    TestServerProcess server({"--world", NpcPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    ASSERT_TRUE(enter(server, "langdi" + std::to_string(GetParam().newInterface) + std::to_string(GetParam().phone)));
    auto& me = *Char::me();
    const auto npc = GameScr::findNpcByTemplate(NpcPart::kMenuTemplate);
    ASSERT_TRUE(npc);
    shot("village-1");

    // Over the pillar with a jump to the left, then on to the NPC.
    ASSERT_TRUE(holdUntil({keys_.left, keys_.up}, [&] { return me.x < 18 * 24 - 12; }, 200)) << me.x << "," << me.y;
    ASSERT_TRUE(run().runUntil([] { return standing(); }));
    const auto toward = npc->x < me.x ? keys_.left : keys_.right;
    holdUntil({toward}, [&] { return std::abs(npc->x - me.x) < 40; }, 200);
    ASSERT_LT(std::abs(npc->x - me.x), 60) << me.x;
    for (int i = 0; i < 8 && me.focusNpc != npc; ++i) press(host::Key::Tab);
    ASSERT_EQ(me.focusNpc, npc) << "the NPC is not in focus";
    shot("village-2-beside-the-npc");

    // The fire key talks: the speech and its menu come.
    fire();
    ASSERT_TRUE(server.waitForLog("> NPC_TALK " + std::to_string(NpcPart::kMenuTemplate)));
    ASSERT_TRUE(run().runUntil([] { return bool(GameCanvas::menu->showing); }));
    ASSERT_TRUE(Char::npcChatPopup);
    shot("village-3-the-menu");
    // Enter answers the menu's first entry; a phone taps it once the strip stands.
    const std::string answer = "< NPC_MENU 00 0" + std::to_string(NpcPart::kMenuTemplate) + " 00 00";
    auto& menu = *GameCanvas::menu;
    ASSERT_TRUE(run().runUntil([&menu] { return !menu.isSliding(); }));
    for (int i = 0; i < 3 && server.logLine(answer).empty(); ++i) {
        run().frames(20);  // the speech's input delay
        if (GetParam().phone) {
            const float x = float(menu.leftX + Menu::kSlot / 2 - Menu::scroll) * zoom(), y = float(menu.topY + Menu::kSlot / 2) * zoom();
            run().h.press(x, y);
            run().frames(1);
            run().h.release(x, y);
            run().frames(2);
        } else {
            press(host::Key::Return);
        }
        server.waitForLog(answer, 1500);
    }
    EXPECT_TRUE(server.waitForLog(answer)) << [&] {
        std::string seen;
        for (const auto& l : server.logLines())
            if (l.find("NPC") != std::string::npos) seen += "[" + l + "] ";
        return seen;
    }();
    run().frames(10);
    shot("village-4-the-answer");
}

INSTANTIATE_TEST_SUITE_P(BothInterfaces, PlayerRoad,
                         ::testing::Values(Road{false, false}, Road{true, false}, Road{false, true}, Road{true, true}),
                         [](const ::testing::TestParamInfo<Road>& info) { return nameOf(info.param); });

}  // namespace
