// End to end against the test server's notices world: after the map the server sends a boss
// banner that darkens the map, the big notice, the lucky number, timed rows and buff icons, a chat
// line of its scripted player, the first task (the guide hand points at the village NPC) and at
// last a server alert. Each lands in its place: the banner scrolls, the lucky number settles into
// the notice box, the short row counts down and leaves, the chat line's bar shrinks, the alert
// opens the server popup. A headless screenshot at zoom 2 shows them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFixture.h"
#include "auto/BossNotice.h"
#include "auto/ModSettings.h"
#include "base/LogCapture.h"
#include "core/ChatPopup.h"
#include "game/GuideArrow.h"
#include "game/InfoMessageBox.h"
#include "game/TimedBuff.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "testserver/world/NoticesPart.h"
#include "testserver/world/PlayersPart.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"
#include "world/ParticleSystem.h"

using testserver::NoticesPart;
using testsupport::TestServerProcess;

namespace {

class NoticesEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        Char::timedBuffs.clear();
        ModSettings::bossNoticeList.clear();
        gametest::resetGame();
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        Char::timedBuffs.clear();
        ModSettings::bossNoticeList.clear();
        gametest::resetGame();
    }
    LogCapture log;
};

TEST_F(NoticesEndToEnd, TheServersNoticesEachArriveInTheirPlace) {
    TestServerProcess server({"--world", NoticesPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach31", "matkhau31"));
    auto& screen = GameScr::getInstance();
    // The task's step table names the village NPC for the first task's step.
    GameScr::taskStepNpcIds = {-1, -1, NoticesPart::kNpcTemplate};

    ASSERT_TRUE(run.runUntil([] { return Char::timedBuffs.size() == 2 && GameScr::timedBuffs.size() == 3; }))
        << "no rows or icons";
    // The banner: queued without its "!", the map darkened, a boss notice made.
    ASSERT_EQ(GameScr::bannerQueue.size(), 1);
    EXPECT_EQ(GameScr::bannerQueue.get(0), std::string(NoticesPart::kBanner).substr(1));
    EXPECT_TRUE(screen.bannerShown);
    ASSERT_EQ(ModSettings::bossNoticeList.size(), 1);
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->bossName, "Hắc Long");
    const int32_t x0 = screen.bannerX;
    run.frames(5);
    EXPECT_LT(screen.bannerX, x0) << "the banner scrolls left";
    // The rows and icons.
    EXPECT_TRUE(TimedBuff::findRow(NoticesPart::kEndlessRow.id)->endless);
    EXPECT_TRUE(TimedBuff::findRow(NoticesPart::kBarRow.id)->isProgressBar);
    EXPECT_TRUE(TimedBuff::hasIcon(NoticesPart::kIconA));

    // The chat line of the scripted player, with its speaker.
    ASSERT_TRUE(run.runUntil([] { return GameScr::chatBox->list->current != nullptr; })) << "no chat line";
    const auto line = GameScr::chatBox->list->current;
    ASSERT_TRUE(line->speaker);
    EXPECT_EQ(line->speaker->charId, testserver::PlayersPart::kPlayerId);
    EXPECT_EQ(line->text, NoticesPart::kChat);
    const int32_t remaining = line->remaining;
    run.frames(30);
    EXPECT_LT(line->remaining, remaining) << "the chat line's bar shrinks";

    // The guide hand points at the task NPC beside the own character.
    ASSERT_TRUE(run.runUntil([] { return GuideArrow::showHand && GuideArrow::worldTarget; }, 5000))
        << "no guide hand: task " << (Char::me()->task ? Char::me()->task->taskId : -1) << " step "
        << (Char::me()->task ? Char::me()->task->stepIndex : -1) << " npcs " << GameScr::npcs.size() << " popup "
        << (ChatPopup::current != nullptr) << " state " << Char::me()->state << " enabled " << GuideArrow::enabled
        << " screen " << (GameCanvas::currentScreen == GameScr::instance);
    EXPECT_LE(std::abs(GuideArrow::targetX - NoticesPart::kNpcX), 4) << "at the NPC, give or take the poke";
    EXPECT_EQ(GuideArrow::edgeFor(), GuideArrow::Edge::None);

    // The screenshot: notice box, chat box with its speaker, banner, buff rows and the hand.
    GameScr::infoBox->addInfo("Chào mừng đến làng Mây Tím", 0);
    run.frames(20);
    ASSERT_EQ(DrawContext::zoom, 2);
    EXPECT_FALSE(run.h.savePng("notices-zoom2").empty());

    // The big notice and the lucky number.
    ASSERT_TRUE(run.runUntil([&] { return !screen.countdownDigits.empty(); }, 15000)) << "no lucky number";
    EXPECT_EQ(screen.bigNoticeText, NoticesPart::kBigNotice);
    EXPECT_FALSE(screen.bigNoticeLines.empty());
    EXPECT_EQ(screen.countdownDigits, (std::vector<int32_t>{3, 7, 2}));

    // The short row counts down and leaves; the lucky number settles into the notice box.
    ASSERT_TRUE(run.runUntil([] { return !TimedBuff::hasRow(NoticesPart::kShortRow.id); }, 15000)) << "the row stayed";
    EXPECT_TRUE(TimedBuff::hasRow(NoticesPart::kEndlessRow.id));
    ASSERT_TRUE(run.runUntil([&] { return screen.countdownTicks == 0; }, 30000)) << "the number never settled";
    EXPECT_EQ(screen.countdownShown, (std::vector<int32_t>{3, 7, 2}));
    EXPECT_TRUE(screen.bigNoticeText.empty());
    bool told = false;
    for (const auto& m : GameScr::infoBox->list->messages) told = told || m->text == NoticesPart::kLuckyText;
    EXPECT_TRUE(told) << "the lucky number's text went to the notice box";

    // The server alert opens the server popup with "Đóng".
    ASSERT_TRUE(run.runUntil([] { return ChatPopup::serverPopup != nullptr; }, 20000)) << "no alert";
    ASSERT_TRUE(ChatPopup::serverPopup->closeCommand);
    EXPECT_EQ(ChatPopup::serverPopup->closeCommand->caption, "Đóng");
    EXPECT_EQ(ChatPopup::serverPopup->closeCommand->actionId, 1001);
}

}  // namespace
