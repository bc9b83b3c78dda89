// End to end against the test server process: the player walks and jumps the own character with
// the keyboard on the meadow, types a Vietnamese chat line that comes back in the chat box as
// another player's line, sees that player's flag icon and trade invite arrive, and solves the code
// pad with typed letters, each checked by the server. On a phone the stick is held up by a drag
// and the frame is saved as a screenshot.
#include <gtest/gtest.h>

#include "GameEndToEnd.h"
#include "base/LogCapture.h"
#include "core/ChatTextField.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "support/WorldRoad.h"
#include "testserver/world/ChatPart.h"
#include "world/ParticleSystem.h"
#include "world/Mob.h"
#include "core/Midlet.h"
#include "core/ChatPopup.h"
#include "core/NoticeBox.h"
#include "panel/TabPanel.h"

using testserver::ChatPart;
using testsupport::TestServerProcess;

namespace {

class GameInputEndToEnd : public gametest::GameEndToEnd {
protected:
    // A key down for one frame, then up.
    static void tapKey(starttest::ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.frames(1);
        run.h.key(k, false);
        run.frames(1);
    }
};

TEST_F(GameInputEndToEnd, WalkJumpChatAndTheCodePadOnTheTestServer) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach33", "matkhau33"));
    auto& me = *Char::me();
    ASSERT_TRUE(run.runUntil([&] { return me.state == Char::STATE_STAND; })) << "the own character never stood";

    // Walk right with the arrow held: the character runs and reports its position.
    const int32_t startX = me.x;
    const size_t movesBefore = sends(Cmd::MOVE);
    run.h.key(host::Key::Right, true);
    bool ran = false;
    for (int i = 0; i < 20; ++i) {
        run.frames(1);
        ran = ran || me.state == Char::STATE_RUN;
    }
    run.h.key(host::Key::Right, false);
    run.frames(5);
    EXPECT_TRUE(ran);
    EXPECT_GT(me.x, startX + 20);
    EXPECT_GT(sends(Cmd::MOVE), movesBefore);

    // Jump: the up arrow lifts the character off the ground and it lands again.
    ASSERT_TRUE(run.runUntil([&] { return me.state == Char::STATE_STAND; }));
    const int32_t groundY = me.y;
    run.h.key(host::Key::Up, true);
    run.frames(1);
    run.h.key(host::Key::Up, false);
    int32_t top = me.y;
    bool rose = false;
    for (int i = 0; i < 40; ++i) {
        run.frames(1);
        rose = rose || me.state == Char::STATE_JUMP;
        top = std::min(top, me.y);
    }
    EXPECT_TRUE(rose);
    EXPECT_LT(top, groundY - 10);
    ASSERT_TRUE(run.runUntil([&] { return me.state == Char::STATE_STAND; })) << "never landed";

    // The second player arrived, changed its flag (the icons were asked for) and invites to trade.
    ASSERT_TRUE(run.runUntil([] { return GameScr::findPlayer(ChatPart::kPlayerId) != nullptr; }));
    const auto other = GameScr::findPlayer(ChatPart::kPlayerId);
    ASSERT_TRUE(run.runUntil([&] { return other->pkFlagIcon == ChatPart::kFlagImage; })) << "no flag icon";
    EXPECT_TRUE(server.waitForLog("< flag icons asked"));
    ASSERT_TRUE(run.runUntil([] { return GameScr::getInstance().timedInvite != nullptr; })) << "no trade invite";
    ASSERT_FALSE(GameScr::getInstance().timedInvite->text.empty());
    EXPECT_EQ(GameScr::getInstance().timedInvite->text[0].rfind("Minh Khôi muốn giao dịch", 0), 0u);
    // "y" accepts it.
    tapKey(run, host::Key::Y);
    EXPECT_FALSE(GameScr::getInstance().timedInvite);
    EXPECT_TRUE(server.waitForLog("< trade accepted with " + std::to_string(ChatPart::kPlayerId)));

    // "r" opens the chat line; the typed Vietnamese line goes out with the left soft key and comes
    // back as the other player's line in the chat box.
    tapKey(run, host::Key::R);
    auto& line = ChatTextField::getInstance();
    ASSERT_TRUE(line.showing);
    const std::string said = "Chào cả nhà, hôm nay trời đẹp quá!";
    line.field.setText(said);
    run.frames(1);
    tapKey(run, host::Key::F1);
    EXPECT_FALSE(line.showing);
    ASSERT_TRUE(server.waitForLog("< chat " + said));
    ASSERT_TRUE(run.runUntil([&] {
        const auto& box = GameScr::chatBox;
        return box && box->list->current && box->list->current->text == said;
    })) << "the line did not come back (beside its speaker's figure)";
    EXPECT_EQ(GameScr::chatBox->lastSpeakerId, ChatPart::kPlayerId);

    // The server then sends a code pad, and checks each typed letter.
    auto& g = GameScr::getInstance();
    ASSERT_TRUE(run.runUntil([&] { return g.codePadMarker != nullptr; })) << "no code pad";
    EXPECT_EQ(g.codePadLetters, ChatPart::kCodeLetters);
    EXPECT_EQ(g.codePadText, "-----");
    for (const host::Key k : {host::Key::T, host::Key::E, host::Key::W}) tapKey(run, k);
    EXPECT_EQ(g.codePadText, "--TEW");
    EXPECT_TRUE(server.waitForLog("< code key W ok"));
    EXPECT_TRUE(server.waitForLog("> code pad solved"));
    EXPECT_FALSE(line.showing) << "the pad took the letters, not the chat line";
}

TEST_F(GameInputEndToEnd, OnAPhoneTheStickIsHeldUpByADrag) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    worldroad::WorldRoad road(server);
    Rms::saveInt("analog", 1);
    ASSERT_TRUE(road.enterWorld(run, "lukhach34", "matkhau34"));
    ASSERT_TRUE(GameCanvas::isTouch);
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing; })) << "the wait notice stays";
    GameScr::joystickOn = true;
    auto& stick = *GameScr::joystick;
    const float z = float(DrawContext::zoom);
    // A press in the stick's zone, then a drag straight up.
    const int32_t px = stick.zoneLeft + 40, py = stick.zoneBottom - 40;
    run.h.press(float(px) * z, float(py) * z);
    run.frames(1);
    for (int step = 1; step <= 4; ++step) {
        run.h.drag(float(px) * z, float(py - 10 * step) * z);
        run.frames(1);
    }
    run.frames(2);
    EXPECT_TRUE(stick.active);
    EXPECT_EQ(stick.baseX, px);
    EXPECT_TRUE(GameCanvas::keysHeld[2]) << "up";
    EXPECT_FALSE(GameCanvas::keysHeld[4] || GameCanvas::keysHeld[6] || GameCanvas::keysHeld[8]);
    EXPECT_EQ(stick.knobY, stick.baseY - stick.radius);
    // The frame with the stick held and the touch buttons at their hit regions.
    run.frames(1);
    auto& g = *Midlet::canvas->drawContext;
    stick.paint(g);
    g.drawImage(GameScr::imgFireButton0, GameScr::attackButtonX + 20, GameScr::attackButtonY + 20,
                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    g.drawImage(GameScr::imgFocus2, GameScr::menuButtonX + 17, GameScr::menuButtonY + 17,
                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    g.drawImage(GameScr::imgChat, GameScr::chatButtonX + 17, GameScr::chatButtonY + 17,
                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    EXPECT_FALSE(run.h.savePng("game-input-phone-stick-up").empty());
    run.h.release(float(px) * z, float(py - 40) * z);
    run.frames(2);
    EXPECT_FALSE(stick.active);
    EXPECT_FALSE(GameCanvas::keysHeld[2]);
}

}  // namespace
