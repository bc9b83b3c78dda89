// The session's own limits: the bounded queue of received messages (the reader stops at the
// bound while the hand-over is held, and nothing is lost), the time limit on the key and the
// challenge (peers on loopback, the host clock injected), and the keep-alive settings.
#include <filesystem>
#include <fstream>
#include <memory>

#include "host/Config.h"
#include "host/Tcp.h"
#include "net/SessionFixture.h"

using nettest::firstShort;
using nettest::SessionTest;
using nettest::waitFor;
using testsupport::TestServerProcess;

namespace {

const char* kChallengeStep =
    "challenge \"ambrel challenge\" 000102030405060708090a0b0c0d0e0f f0e1d2c3b4a5968778695a4b3c2d1e0f\n";

// A peer on loopback played by the test itself.
struct LoopbackPeer {
    LoopbackPeer() : listener(host::TcpListener::listen("127.0.0.1", 0)) {}
    void accept() { socket = listener->accept(); }
    void send(std::vector<uint8_t> bytes) { ASSERT_TRUE(socket->writeAll(bytes)); }
    // Blocks until the client has closed its side.
    bool seesClose() {
        std::vector<uint8_t> buf(64);
        while (socket->readSome(buf) > 0) {
        }
        return true;
    }
    std::unique_ptr<host::TcpListener> listener;
    std::unique_ptr<host::TcpSocket> socket;
};

// KEY (plain): cmd -27, u16 length 2, n = 1, key byte 0. A zero key combines every later byte
// with 0, so the frames after it read as written.
const std::vector<uint8_t> kKeyFrame = {0xE5, 0x00, 0x02, 0x01, 0x00};
// CHALLENGE header announcing 200 bytes that never all come.
const std::vector<uint8_t> kChallengeHeader = {0xDB, 0x00, 0xC8};

class SessionLimitsTest : public SessionTest {
protected:
    void TearDown() override {
        for (Session* s : sessions()) s->setReceiveBound(Session::kMaxReceivedMessages, Session::kMaxReceivedBytes);
        SessionTest::TearDown();
    }
    // Connects to the peer and hands over once, as every frame does: the handshake's clock starts.
    void connectTo(Session& s, LoopbackPeer& peer) {
        connect(s, peer.listener->port());
        peer.accept();
        ASSERT_TRUE(peer.socket);
        ASSERT_TRUE(waitFor([&] { return s.isConnected(); }));
        s.handOverMessages();
    }
    // Settings for one test: an ambrel.conf in a folder of its own.
    std::unique_ptr<host::ScopedServices> withSettings(const std::string& lines) {
        const auto root = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) /
                          ("conf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root);
        std::ofstream(root / "ambrel.conf") << lines;
        host::Services s = host::servicesSnapshot();
        s.clock = clock_;
        s.config = std::make_shared<host::Config>(root);
        return std::make_unique<host::ScopedServices>(s);
    }
};

}  // namespace

TEST_F(SessionLimitsTest, AtTheBoundTheReaderStopsUntilTheHandOverAndNothingIsLost) {
    constexpr int kFlood = 2000;
    std::string steps = std::string("key 0102030405a1b2c3\n") + kChallengeStep;
    for (int i = 0; i < kFlood; ++i) steps += "send 75 s:" + std::to_string(i) + " u:\"x\" u:\"\"\n";
    TestServerProcess server(script("flood", steps));
    ASSERT_TRUE(server.started()) << server.error();

    // Each message carries 7 payload bytes: a bound of 8 messages, or one of 70 bytes (10 messages).
    struct Case {
        size_t messages, bytes, held;
    };
    for (const Case c : {Case{8, Session::kMaxReceivedBytes, 8}, Case{Session::kMaxReceivedMessages, 70, 10}}) {
        handler_.messages.clear();
        game().setReceiveBound(c.messages, c.bytes);
        Controller::holdMessages = true;  // the dispatcher holds the hand-over
        connect(game(), server.gamePort());
        ASSERT_TRUE(waitFor([&] { return game().readerWaiting(); }));
        EXPECT_EQ(game().receivedCount(), c.held);
        EXPECT_EQ(game().receivedBytes(), c.held * 7);
        game().handOverMessages();  // held: nothing goes, the reader still waits
        EXPECT_TRUE(handler_.messages.empty());
        EXPECT_EQ(game().receivedCount(), c.held);

        Controller::holdMessages = false;
        ASSERT_TRUE(pumpUntil(game(), kFlood)) << handler_.messages.size();
        ASSERT_EQ(handler_.messages.size(), size_t(kFlood));
        for (int i = 0; i < kFlood; ++i) ASSERT_EQ(firstShort(handler_.messages[size_t(i)]), i);
        EXPECT_EQ(game().receivedCount(), 0u);
        EXPECT_EQ(game().receivedBytes(), 0u);
        EXPECT_EQ(handler_.lost, 0);
        game().close();
        EXPECT_EQ(game().runningThreads(), 0);
    }
}

TEST_F(SessionLimitsTest, CloseWakesAReaderWaitingForRoom) {
    std::string steps = std::string("key 01\n") + kChallengeStep;
    for (int i = 0; i < 50; ++i) steps += "send 75 s:" + std::to_string(i) + " u:\"\" u:\"\"\n";
    TestServerProcess server(script("flood_close", steps));
    ASSERT_TRUE(server.started()) << server.error();
    game().setReceiveBound(4, Session::kMaxReceivedBytes);
    Controller::holdMessages = true;
    connect(game(), server.gamePort());
    ASSERT_TRUE(waitFor([&] { return game().readerWaiting(); }));
    game().close();
    EXPECT_EQ(game().runningThreads(), 0);
    EXPECT_FALSE(game().readerWaiting());
    EXPECT_EQ(handler_.lost, 0);
}

// A peer that accepts and never sends, one that sends its key a byte every 200 ms and then
// trickles a challenge that never ends, and one that gives its key only: on the main session each
// connection fails once the limit has passed since it came up, whatever arrives meanwhile.
TEST_F(SessionLimitsTest, WithoutKeyAndChallengeInTimeTheConnectionFails) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // sent one per 200 ms
        bool keyArrives;
    };
    std::vector<uint8_t> trickle = kKeyFrame;
    trickle.insert(trickle.end(), kChallengeHeader.begin(), kChallengeHeader.end());
    trickle.resize(trickle.size() + 80, 0x41);
    const Case cases[] = {
        {"silent", {}, false},
        {"trickle", trickle, true},
        {"key only", kKeyFrame, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_.connected = handler_.failed = handler_.lost = 0;
        Controller::connectedEvent = false;
        Controller::connectFailedEvent = false;
        Controller::connectionLostEvent = false;
        Controller::eventFromMain = false;
        LoopbackPeer peer;
        connectTo(game(), peer);
        // The connect thread reports the connection after it is up: take that report before the
        // manual clock runs past the limit.
        ASSERT_TRUE(waitFor([&] {
            game().handOverMessages();
            return handler_.connected == 1;
        }));
        for (int64_t elapsed = 0; elapsed < 10000;) {
            ASSERT_EQ(handler_.failed, 0) << elapsed;
            const size_t i = size_t(elapsed / 200);
            if (i < c.bytes.size()) peer.send({c.bytes[i]});
            // The key is whole after five bytes: the reader has taken every byte so far.
            if (c.keyArrives && i == kKeyFrame.size()) {
                ASSERT_TRUE(waitFor([&] { return game().isReady(); }));
            }
            clock_->advanceMs(200);
            elapsed += 200;
            game().handOverMessages();
        }
        EXPECT_EQ(handler_.failed, 1);
        EXPECT_EQ(handler_.connected, 1);
        EXPECT_TRUE(Controller::connectFailedEvent);
        EXPECT_TRUE(Controller::eventFromMain);
        EXPECT_TRUE(peer.seesClose());
        ASSERT_TRUE(waitFor([&] { return game().runningThreads() == 0; }));
        EXPECT_EQ(handler_.lost, 0);  // a failed connection, reported once
        EXPECT_FALSE(game().isConnected());
    }
}

TEST_F(SessionLimitsTest, KeyAndChallengeInTimeKeepTheConnectionAndTheSecondSessionNeedsOnlyItsKey) {
    LoopbackPeer main, other;
    connectTo(game(), main);
    main.send(kKeyFrame);
    // A challenge of three empty texts: no answer, but it came.
    main.send({0xDB, 0x00, 0x06, 0, 0, 0, 0, 0, 0});
    clock_->advanceMs(9000);
    ASSERT_TRUE(waitFor([&] { return game().isReady(); }));
    connectTo(second(), other);
    other.send(kKeyFrame);
    ASSERT_TRUE(waitFor([&] { return second().isReady(); }));
    // The challenge has no event of its own: its frame is followed by one that reaches the queue.
    main.send({0x4B, 0x00, 0x02, 0x00, 0x07});
    ASSERT_TRUE(pumpUntil(game(), 1));
    clock_->advanceMs(60000);
    game().handOverMessages();
    second().handOverMessages();
    EXPECT_EQ(handler_.failed, 0);
    EXPECT_EQ(handler_.lost, 0);
    EXPECT_TRUE(game().isReady());
    EXPECT_TRUE(second().isReady());
}

TEST_F(SessionLimitsTest, TheHandshakeLimitAndTheKeepAliveComeFromTheSettings) {
    {
        LoopbackPeer peer;
        connectTo(game(), peer);
        EXPECT_EQ(game().keepAliveInUse(), (host::KeepAlive{30, 10, 3}));
        game().close();
    }
    auto settings = withSettings("handshake_timeout = 2\nkeepalive_idle = 7\nkeepalive_interval = 3\nkeepalive_count = 4\n");
    handler_.connected = 0;
    LoopbackPeer peer;
    connectTo(game(), peer);
    EXPECT_EQ(game().keepAliveInUse(), (host::KeepAlive{7, 3, 4}));
    clock_->advanceMs(1999);
    game().handOverMessages();
    EXPECT_EQ(handler_.failed, 0);
    clock_->advanceMs(1);
    game().handOverMessages();
    EXPECT_EQ(handler_.failed, 1);
}
