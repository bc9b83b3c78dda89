// The await step skips client frames until one matches; every built-in scenario parses.
#include <gtest/gtest.h>

#include <deque>

#include "testserver/Script.h"

namespace {

// Feeds queued client frames to the script steps and keeps only the commands sent, which is enough
// to see that a send step ran. An empty queue answers at once, so a failing await does not wait.
class QueuePeer final : public testserver::Peer {
public:
    bool sendFrame(int cmd, const testserver::ByteVec&) override {
        sentCmds.push_back(cmd);
        return true;
    }
    bool sendRaw(const testserver::ByteVec&) override { return true; }
    bool sendKey(const testserver::ByteVec&) override { return true; }
    std::optional<testserver::ClientFrame> nextFrame(int) override {
        if (frames.empty()) return std::nullopt;
        auto f = frames.front();
        frames.pop_front();
        return f;
    }
    void closeConnection() override {}
    void setChunk(size_t) override {}
    void setCoalesce(bool) override {}
    int secondPort() const override { return 0; }

    std::deque<testserver::ClientFrame> frames;
    std::vector<int> sentCmds;
};

// A text that does not parse is reported here and then run as no steps at all, so the missing
// value is never read.
testserver::ScriptResult run(const std::string& text, QueuePeer& peer) {
    std::string why;
    const auto steps = testserver::parseScript(text, &why);
    EXPECT_TRUE(steps) << why;
    return testserver::runScript(steps.value_or(std::vector<testserver::Step>{}), peer, 50, [](const std::string&) {});
}

}  // namespace

TEST(TestServerScript, AwaitSkipsFramesUntilOneMatches) {
    QueuePeer peer;
    // The first frame has the right command but starts with 2, not 0; the second has another
    // command; the third matches. The expect step then needs -87 as the very next frame, which
    // shows that the await took nothing beyond its match.
    peer.frames = {{-29, {2, 4}}, {126, {}}, {-29, {0, 1}}, {-87, {}}};
    const auto res = run("await -29 0 b:1\nsend 5\nexpect -87\n", peer);
    EXPECT_TRUE(res.ok) << res.failure;
    EXPECT_EQ(peer.sentCmds, (std::vector<int>{5}));

    QueuePeer none;
    none.frames = {{-29, {2}}};
    const auto failed = run("await -29 0\n", none);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.failure.find("1 skipped"), std::string::npos) << failed.failure;
}

TEST(TestServerScript, EveryBuiltInScenarioParses) {
    for (const char* name : {"", "default", "disconnect_mid_frame", "hold_flag", "second_session", "login_road",
                             "login_road_push", "images", "old_registration"}) {
        SCOPED_TRACE(name);
        const auto s = testserver::builtInScenario(name, 1234);
        ASSERT_TRUE(s);
        std::string why;
        EXPECT_TRUE(testserver::parseScript(s->game, &why)) << why;
        EXPECT_TRUE(testserver::parseScript(s->second, &why)) << why;
    }
    // An unknown name gives no scenario instead of falling back to the default one.
    EXPECT_FALSE(testserver::builtInScenario("no_such_scenario", 0));
}
