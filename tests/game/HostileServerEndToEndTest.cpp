// A hostile server: once the character is in the world, the test server sends a fixed-seed stream
// of mutated copies of the world's own messages (broken fields, cut and lengthened bodies, numbers
// at their limits), then one whole server text. The client lives through every copy: it keeps its
// connection, its game screen and its frames, refuses what it cannot read with one log line per
// message, and once the stream is over its frames report nothing more.
#include <gtest/gtest.h>

#include <string>

#include "GameEndToEnd.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "net/GameSession.h"
#include "support/WorldRoad.h"
#include "testserver/LoginService.h"

using testsupport::TestServerProcess;

namespace {

class HostileServerEndToEnd : public gametest::GameEndToEnd {
protected:
    size_t refusals() const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text.rfind("dispatch: ", 0) == 0;
        return n;
    }
};

TEST_F(HostileServerEndToEnd, TheClientLivesThroughMutatedWorldMessagesAndLogsEachRefusalOnce) {
    constexpr int kCount = 1500;
    TestServerProcess server({"--hostile", "38:" + std::to_string(kCount)});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach38", "matkhau38"));

    // Messages are handled in order: the closing text shows once every copy has been.
    ASSERT_TRUE(run.runUntil([] {
        const auto p = ChatPopup::serverPopup;
        return p && !p->pages.empty() && p->pages[0] == testserver::LoginService::kHostileEnd;
    }, 120000)) << "the stream did not end";
    EXPECT_FALSE(server.logLine("hostile: " + std::to_string(kCount) + " mutated messages sent").empty());
    EXPECT_TRUE(GameSession::getInstance().isConnected());
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    const size_t refused = refusals();
    EXPECT_GT(refused, 0u) << "the stream breaks messages";
    EXPECT_LE(refused, size_t(kCount)) << "at most one line per message";

    // The frames go on, painting, and a broken state they meet is reported once, not every frame.
    ChatPopup::serverPopup->closeCommand->perform();
    run.frames(50);
    const size_t settled = log.size();
    run.frames(100);
    const auto lines = log.lines();
    for (size_t i = settled; i < lines.size(); ++i)
        if (lines[i].level != host::LogLevel::Info) ADD_FAILURE() << "reported again: " << lines[i].text;
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

}  // namespace
