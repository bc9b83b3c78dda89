// The world's map part after the character selection: the map change, then the ready request
// awaited with the connection's proof byte, then the skill bars the server keeps none of and the
// default layouts and the skill choice it checks; and the world's data set 0 carries the game
// screen's five tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TablesPart.h"

namespace {

using testserver::ByteVec;
using testserver::ClientFrame;

// Plays the client from a queue: a test fills frames before the map part runs and reads sent
// afterwards. Sent frames are kept with command and body for exact comparison; raw bytes and keys
// are accepted and dropped.
class QueuePeer final : public testserver::Peer {
public:
    bool sendFrame(int cmd, const ByteVec& body) override {
        sent.push_back({cmd, body});
        return true;
    }
    bool sendRaw(const ByteVec&) override { return true; }
    bool sendKey(const ByteVec&) override { return true; }
    // The argument is ignored: an empty queue answers nullopt at once, so an await whose frame
    // never comes ends without a real wait.
    std::optional<ClientFrame> nextFrame(int) override {
        if (frames.empty()) return std::nullopt;
        auto f = frames.front();
        frames.pop_front();
        return f;
    }
    void closeConnection() override {}
    void setChunk(size_t) override {}
    void setCoalesce(bool) override {}
    int secondPort() const override { return 0; }

    std::deque<ClientFrame> frames;
    std::vector<ClientFrame> sent;
};

// The challenge "ab" sums to 97 + 98 = 195: the proof byte.
constexpr int kProof = 195;
const ByteVec kDefaultLayout = {44, 0, 1, 2, 255, 255, 255, 255, 255, 255, 255};

// Members are built in this order, so the peer and the log exist before the session that is given
// them. The log callback holds this, so a run must stay where it was built and not be copied or
// moved.
struct WorldRun {
    QueuePeer peer;
    std::vector<std::string> log;
    testserver::WorldSession session{peer, "", [this](const std::string& l) { log.push_back(l); }};
    WorldRun() { session.challengeText = "ab"; }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<int> sentCmds() const {
        std::vector<int> out;
        for (const auto& f : peer.sent) out.push_back(f.cmd);
        return out;
    }
};

TEST(TestServerMapPart, TheMapIsFollowedByTheReadyRequestAndTheDefaultSkillBars) {
    WorldRun r;
    EXPECT_EQ(r.session.proofByte(), kProof);
    // A frame the client sends meanwhile is skipped by the awaits.
    r.peer.frames = {{-30, {1}}, {-39, {ByteVec::value_type(kProof)}}, {-113, kDefaultLayout}, {-113, kDefaultLayout}, {34, {0, 0}}};
    testserver::MapPart part;
    part.enter(r.session);
    // All answers are queued before the first send, so this checks the order of the sent frames,
    // not their timing against the answers. The loop below starts at 1 to pass over the map frame
    // and expects the bodies 44, 45 and 46.
    EXPECT_EQ(r.sentCmds(), (std::vector<int>{-24, -113, -113, -113}));
    // The server keeps no layout and names no current skill: each message is its sub-command alone.
    for (size_t i = 1; i < r.peer.sent.size(); ++i) EXPECT_EQ(r.peer.sent[i].body, ByteVec{ByteVec::value_type(43 + i)});
    EXPECT_TRUE(r.logged("< MAP_READY with the proof byte"));
    EXPECT_TRUE(r.logged("< default skill layouts and the skill choice as expected"));
    EXPECT_TRUE(r.peer.frames.empty());
}

TEST(TestServerMapPart, AWrongProofByteOrLayoutIsReported) {
    {
        WorldRun r;
        // 196 instead of 195: the frame does not match, the queue is then empty and the part stops
        // after the map's -24.
        r.peer.frames = {{-39, {ByteVec::value_type(kProof + 1)}}};
        testserver::MapPart().enter(r.session);
        EXPECT_TRUE(r.logged("no MAP_READY with the proof byte after the map"));
        EXPECT_EQ(r.sentCmds(), (std::vector<int>{-24})) << "no skill bars without the ready request";
    }
    struct Case {
        const char* what;
        std::deque<ClientFrame> answers;
    };
    ByteVec shifted = kDefaultLayout;
    // Turns the ten bytes after the 44 left by one: 0, 1, 2, 255... becomes 1, 2, 255..., 0.
    // Length and values stay the same, so only a comparison by position tells the layouts apart.
    std::rotate(shifted.begin() + 1, shifted.begin() + 2, shifted.end());
    const Case cases[] = {
        {"another layout", {{-113, kDefaultLayout}, {-113, shifted}, {34, {0, 0}}}},
        {"one layout only", {{-113, kDefaultLayout}, {34, {0, 0}}}},
        {"another skill", {{-113, kDefaultLayout}, {-113, kDefaultLayout}, {34, {0, 1}}}},
        {"no skill choice", {{-113, kDefaultLayout}, {-113, kDefaultLayout}}},
    };
    for (const Case& c : cases) {
        WorldRun r;
        r.peer.frames = c.answers;
        // A correct proof byte goes first, so each case gets past the ready request and fails in
        // the answers after it.
        r.peer.frames.push_front({-39, {ByteVec::value_type(kProof)}});
        testserver::MapPart().enter(r.session);
        EXPECT_TRUE(r.logged("< MAP_READY with the proof byte")) << c.what;
        EXPECT_TRUE(r.logged("the default skill layouts or the skill choice did not come")) << c.what;
    }
}

TEST(TestServerMapPart, TheWorldsDataSetZeroCarriesTheFiveTables) {
    const auto entries = testserver::World::dataSet(0);
    // Gives a pointer into entries, valid while that list lives, to the first entry of the name; a
    // placeholder left ahead of the real table would be found and fail the comparison.
    const auto find = [&](const std::string& name) -> const ByteVec* {
        for (const auto& e : entries)
            if (e.name == name) return &e.bytes;
        return nullptr;
    };
    using testserver::TablesPart;
    for (const auto& [name, bytes] : {std::pair{"AM_part", TablesPart::parts()}, std::pair{"AM_effect", TablesPart::effects()},
                                      std::pair{"AM_arrow", TablesPart::arrows()}, std::pair{"AM_dart", TablesPart::darts()},
                                      std::pair{"AM_skill", TablesPart::skills()}}) {
        const ByteVec* stored = find(name);
        ASSERT_TRUE(stored) << name;
        EXPECT_EQ(*stored, bytes) << name << ": the base placeholder replaced";
        // Each begins with its record count.
        EXPECT_GT((int((*stored)[0]) << 8) | (*stored)[1], 0) << name;
    }
    EXPECT_TRUE(find("AM_image")) << "the other entries of the set stay";
}

}  // namespace
