// End to end against the test server process (its "actions" world, with an NPC on the meadow):
// taps on the map pick their target and act. The own character taps a monster and fights it, taps
// the NPC, which speaks and opens its menu, and picks an entry; taps an item and picks it up;
// changes zone and revives. The server checks every request byte for byte. A headless
// screenshot shows the focus marker and the walk marker on the ground.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "auto/AutoPlay.h"
#include "core/ChatPopup.h"
#include "core/NoticeBox.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "testserver/world/ActionsPart.h"
#include "testserver/world/FightPart.h"
#include "world/GroundItem.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/ParticleSystem.h"
#include "world/PopupBase.h"

using testserver::ActionsPart;
using testserver::FightPart;
using testsupport::TestServerProcess;

namespace {

class ActionsEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        gametest::resetGame();
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        gametest::resetGame();
    }
    // A tap at a map point: pressed, released on the next frame; the frame after serves the release.
    static void tapMap(starttest::ClientRun& run, int32_t x, int32_t y) {
        const float z = float(DrawContext::zoom);
        const float px = float(x - GameScr::cameraX) * z, py = float(y - GameScr::cameraY) * z;
        run.h.press(px, py);
        run.h.frame(20);
        run.h.release(px, py);
        run.h.frame(20);
        run.h.frame(20);
    }
    static int32_t mapEffects(int32_t number) {
        int32_t n = 0;
        for (const auto& p : PopupBase::worldPopups)
            if (const auto e = std::dynamic_pointer_cast<MapEffect>(p); e && e->templateNo == number) ++n;
        return n;
    }
};

TEST_F(ActionsEndToEnd, TapsFightAMonsterTalkToTheNpcPickUpAnItemAndTheZoneChanges) {
    TestServerProcess server({"--world", ActionsPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    // The player picks the items up by hand here: the automatic pick-up is switched off.
    AutoPlay::autoPickup = false;
    ASSERT_TRUE(road.enterWorld(run, "lukhach32", "matkhau32"));
    // The wait notice of the map entry closes by itself; the key handling waits for it.
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing; }));
    auto& game = GameScr::getInstance();
    const auto me = Char::me();
    ASSERT_EQ(GameScr::npcs.size(), 1);
    const auto npc = GameScr::npcs.get(0);
    EXPECT_EQ(npc->templateId, ActionsPart::kNpcTemplate);
    ASSERT_TRUE(me->currentSkill) << "the server's first skill";

    // A monster: the first tap focuses it, a tap on the focus attacks (walking into reach first).
    const auto hare = GameScr::findMob(FightPart::kWalkerIndex);
    ASSERT_TRUE(hare);
    tapMap(run, hare->x, hare->y - 10);
    ASSERT_EQ(me->focusMob, hare) << "the tap takes the focus";
    tapMap(run, hare->x, hare->y - 10);
    EXPECT_TRUE(GameScr::keepAttacking) << "the own character fights its focus";
    EXPECT_GE(mapEffects(135), 1) << "the focus marker on the monster";

    // The attack's animation is ended by the characters' skill step, which this test does not
    // wait for.
    ASSERT_TRUE(run.runUntil([&] { return me->skillAnim != nullptr; }, 8000)) << "the attack in reach";
    me->skillAnim.reset();

    // The NPC, next to the own character: focus, then act; it speaks and opens its menu. (The
    // fight's screen flash locks the input while it runs.)
    run.frames(15);
    ASSERT_TRUE(run.runUntil([] { return !GameScr::getInstance().isInputLocked(); }, 8000)) << "input stays locked";
    // The fight is left first (its step would walk the character back to the monster), and the
    // camera follows the character to the NPC before the tap: a tap reads the camera at its release.
    GameScr::keepAttacking = false;
    me->moveTarget.reset();
    me->x = npc->x + 40;
    me->y = npc->y;
    run.frames(40);
    ASSERT_TRUE(run.runUntil([&] { return game.hitTest(npc->x, npc->y - 10) == npc; }, 8000))
        << "a monster stands on the NPC";
    tapMap(run, npc->x, npc->y - 10);
    ASSERT_EQ(me->focusNpc, npc);
    // The fight's last attack (the auto-fight step may have struck again meanwhile) is over.
    GameScr::keepAttacking = false;
    me->skillAnim.reset();
    tapMap(run, npc->x, npc->y - 10);
    ASSERT_TRUE(run.runUntil([] { return bool(GameCanvas::menu->showing); }, 8000))
        << "no NPC menu; own x " << me->x << " y " << me->y << " target " << (me->moveTarget ? me->moveTarget->x : -1)
        << " notice " << NoticeBox::showing << " npc " << npc->x << "," << npc->y;
    EXPECT_TRUE(server.waitForLog("< OPEN_NPC 00 07"));
    ASSERT_EQ(GameCanvas::menu->commands.size(), 3);
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, "Nhận nhiệm vụ");
    ASSERT_TRUE(Char::npcChatPopup);
    EXPECT_EQ(me->npcTalking, npc);
    run.h.frame(20);
    EXPECT_FALSE(run.h.savePng("actions-npc-menu").empty());
    GameCanvas::menu->selected = 0;
    GameCanvas::menu->performSelected();
    GameCanvas::menu->closeNow();
    EXPECT_TRUE(server.waitForLog("< NPC_MENU 00 07 00 00")) << "template 7, entry 0, no option";
    // The server's answer, an alert, shows in the game screen's alert popup.
    ASSERT_TRUE(run.runUntil([] {
        const auto p = ChatPopup::serverPopup;
        return p && !p->pages.empty() && p->pages[0] == ActionsPart::kChoiceAlert;
    })) << "the server's answer";

    // The item on the cliff, next to the own character: focus, then pick up. The alert closes by
    // its "Đóng".
    ChatPopup::serverPopup->closeCommand->perform();
    GameCanvas::endDialog();
    NoticeBox::close();
    std::shared_ptr<GroundItem> item;
    for (const auto& g : GameScr::groundItems)
        if (g->itemMapId == FightPart::groundItems()[1].itemMapId) item = g;
    ASSERT_TRUE(item);
    me->moveTarget.reset();
    me->x = item->x + 30;
    me->y = item->y;
    // The camera follows the own character there.
    run.frames(40);
    tapMap(run, item->x, item->y);
    ASSERT_EQ(me->focusItem, item);
    tapMap(run, item->x, item->y);
    // Frames go on while the request is awaited: a character nudged off the item walks back first.
    EXPECT_TRUE(run.runUntil([&] { return !server.logLine("< PICK_UP 00 1f").empty(); }));
    ASSERT_TRUE(run.runUntil([&] { return item->state == 2; })) << "ITEM_PICK: it flies to the picker";

    // The focus marker on the monster, then a walk to an empty point of the meadow: the walk
    // marker stands on the ground.
    run.frames(12);
    me->x = 22 * 24;
    me->y = 10 * 24;
    run.frames(40);
    // Left of the NPC, over the grass (the pool lies on the right); a character that cannot fly
    // walks to the ground below the tap.
    me->canFly = false;
    const int32_t walkX = 360;
    tapMap(run, walkX, me->y - 90);
    run.h.frame(20);
    EXPECT_TRUE(game.moveMarkerOnGround);
    EXPECT_EQ(game.moveMarkerY, 240);
    ASSERT_TRUE(me->moveTarget);
    EXPECT_EQ(me->moveTarget->x, walkX);
    me->setFocus(hare);
    game.targetTapCooldown = 0;
    game.showFocusMarker(hare, false);
    run.h.frame(20);
    EXPECT_GE(mapEffects(134), 1) << "the walk marker";
    EXPECT_GE(mapEffects(135), 1) << "the focus marker";
    EXPECT_FALSE(run.h.savePng("actions-markers").empty());

    // Another zone of the same map, then a revive.
    GameScr::selectedZone = 3;
    game.performAction(11067, {});
    EXPECT_TRUE(server.waitForLog("< CHANGE_ZONE 03"));
    ASSERT_TRUE(run.runUntil([] { return TileMap::zoneId == 3 && !Char::mapLoading; })) << "no map in zone 3";
    EXPECT_EQ(TileMap::mapId, 5);
    game.performAction(110383, {});
    EXPECT_TRUE(server.waitForLog("< REVIVE_WITH_GEM "));
    EXPECT_TRUE(server.waitForLog("> revive"));
}

}  // namespace
