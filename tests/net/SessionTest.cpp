// Both sessions against the real test server process.
#include <thread>

#include "host/Tcp.h"
#include "net/Challenge.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"
#include "net/SessionFixture.h"
#include "start/ServerSelectScr.h"

using nettest::firstShort;
using nettest::Received;
using nettest::SessionTest;
using nettest::waitFor;
using testsupport::TestServerProcess;

namespace {

// A loopback port that nothing listens on.
uint16_t refusedPort() {
    // Port 0 lets the system pick a free port. The listener is closed before the number is
    // returned, so a connect to it is refused.
    auto l = host::TcpListener::listen("127.0.0.1", 0);
    const uint16_t port = l->port();
    l->close();
    return port;
}

// One step of the server's script, ending in its own newline so that further steps can be
// appended. The first test expects the quoted text back from challengeText() and computes the
// proof byte from it.
const char* kChallengeStep =
    "challenge \"ambrel challenge\" 000102030405060708090a0b0c0d0e0f f0e1d2c3b4a5968778695a4b3c2d1e0f\n";

}  // namespace

TEST_F(SessionTest, KeyThenTheQueuedClientInformationArrivesCombinedAndExact) {
    // The steps run in order: key, challenge, the expected -29 request field by field, then the
    // reply. A 75 that starts with 99 therefore also says that the request's bytes matched.
    TestServerProcess server(script("client_info", std::string("key 0102030405a1b2c3\n") + kChallengeStep +
                                                       "expect -29 2 b:4 b:1 s:0 s:0 B:0 B:1 "
                                                       "t:\"Pc platform xxx3.1.9\" n:\n"
                                                       "send 75 s:99 u:\"ok\" u:\"\"\n"));
    ASSERT_TRUE(server.started()) << server.error();
    // Taken as a baseline, so the check below is on the difference and not on what was sent
    // earlier.
    const int sentBefore = game().sentCount();
    connect(game(), server.gamePort());
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    // Queued before the key: the sender holds it until the key is known.
    RequestSender::getInstance().sendClientInfo();


    ASSERT_TRUE(pumpUntil(game(), 1));
    const Received& r = handler_.messages[0];
    ASSERT_EQ(r.cmd, 75) << std::string(r.bytes.begin(), r.bytes.end());  // -21 carries the server's failure
    EXPECT_EQ(firstShort(r), 99);

    EXPECT_EQ(handler_.connected, 1);
    EXPECT_FALSE(handler_.readyAtConnect);  // no key at the connected event
    EXPECT_TRUE(game().isConnected());
    EXPECT_TRUE(game().isReady());
    EXPECT_TRUE(Controller::connectedEvent);
    EXPECT_TRUE(Controller::eventFromMain);
    EXPECT_EQ(game().challengeText(), "ambrel challenge");
    EXPECT_EQ(game().proofByte(), Challenge::proofByte("ambrel challenge"));
    // Up by one for the -29 request alone; receiving the key and the challenge adds nothing to the
    // count.
    EXPECT_EQ(game().sentCount(), sentBefore + 1);

    // There is no waitFor after this call: close() must have ended both threads by the time it
    // returns.
    game().close();
    EXPECT_EQ(game().runningThreads(), 0);
    EXPECT_FALSE(game().isConnected());
    EXPECT_EQ(game().proofByte(), 0);  // the key state goes with the connection
    EXPECT_EQ(handler_.lost, 0);       // a close by the client is no lost connection
    game().close();                    // nothing happens when already closed
}

TEST_F(SessionTest, ARefusedPortReportsOneConnectFailure) {
    connect(game(), refusedPort());
    // Waits for the thread count as well, since the failure may be reported while a thread is
    // still finishing. Only then can a second report no longer come.
    ASSERT_TRUE(waitFor([&] { return handler_.failed > 0 && game().runningThreads() == 0; }));
    EXPECT_EQ(handler_.failed, 1);
    EXPECT_EQ(handler_.connected, 0);
    EXPECT_EQ(handler_.lost, 0);
    EXPECT_TRUE(Controller::connectFailedEvent);
    EXPECT_FALSE(game().isConnected());
}

TEST_F(SessionTest, ASecondConnectWithin50msIsIgnored) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    // One millisecond short of the 50, on the test's own clock, so the result does not depend on
    // how fast the machine is.
    clock_->advanceMs(49);
    game().connect("127.0.0.1", refusedPort());  // would close the first and fail
    // Becoming ready shows that the first connection survived the second call.
    ASSERT_TRUE(waitFor([&] { return game().isReady(); }));
    EXPECT_EQ(handler_.connected, 1);
    EXPECT_EQ(handler_.failed, 0);
}

TEST_F(SessionTest, AConnectRightAfterAFailedOneIsNotIgnored) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), refusedPort());
    ASSERT_TRUE(waitFor([&] { return handler_.failed > 0 && game().runningThreads() == 0; }));
    clock_->advanceMs(10);  // within the debounce of the first call
    // Goes through after only 10 ms because the attempt before it has failed and ended. The counts
    // below show one of each: the refused attempt, then this connection.
    game().connect("127.0.0.1", server.gamePort());
    ASSERT_TRUE(waitFor([&] { return game().isReady(); }));
    EXPECT_EQ(handler_.failed, 1);
    EXPECT_EQ(handler_.connected, 1);
}

TEST_F(SessionTest, ADropInsideAFrameReportsOneLossAndEndsBothThreads) {
    TestServerProcess server({"--scenario", "disconnect_mid_frame"});
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    ASSERT_TRUE(waitFor([&] { return handler_.lost > 0 && game().runningThreads() == 0; }));
    EXPECT_EQ(handler_.connected, 1);
    // The reading and the writing side share one socket, yet its end must be reported a single
    // time. Waiting for zero threads above makes this count final.
    EXPECT_EQ(handler_.lost, 1);
    EXPECT_EQ(handler_.failed, 0);
    EXPECT_TRUE(Controller::connectionLostEvent);
    EXPECT_TRUE(Controller::eventFromMain);
    EXPECT_FALSE(game().isConnected());
    // The whole frame before the cut still arrives; the cut one never does.
    game().handOverMessages();
    // Messages received before the loss stay queued after it, so handing them over still works on
    // a closed connection.
    ASSERT_EQ(handler_.messages.size(), 1u);
    EXPECT_EQ(firstShort(handler_.messages[0]), 1);
}

TEST_F(SessionTest, AFrameLongerThanTheLimitClosesTheConnection) {
    TestServerProcess server(script("too_long", "key 77\nsend 75 s:5 u:\"a\" u:\"\"\nraw 4bffff00\n"));
    ASSERT_TRUE(server.started()) << server.error();
    // Set before connecting, so it holds from the first frame. That frame's body is 2 + 2 + 1 + 2
    // = 7 bytes (the short, then each text with its two-byte length) and passes.
    game().setMaxIncomingPayload(1000);
    connect(game(), server.gamePort());
    ASSERT_TRUE(waitFor([&] { return handler_.lost > 0 && game().runningThreads() == 0; }));
    EXPECT_EQ(handler_.lost, 1);
    game().handOverMessages();
    // The small frame is delivered even after the loss; the one over the limit never reaches the
    // handler.
    EXPECT_EQ(handler_.messages.size(), 1u);
}

TEST_F(SessionTest, FramesSplitAtEveryByteOrCoalescedDecodeTheSame) {
    // Four frames: two with texts, one with a single byte and one with no payload at all. The n:
    // field is filled by the loop below with 300 bytes, written as hex pairs.
    std::string frames = "send 75 s:7 u:\"xin chào\" u:\"\"\nsend -87 b:0 b:3 ub:1 u:AM_part n:";
    for (int i = 0; i < 300; ++i) frames += "ab";
    frames += "\nsend 0 b:0\nsend -128\n";
    // The same four frames go out twice on one connection, first cut into single bytes, then
    // joined together, which makes the 8 messages awaited below. A decoder that lost its place in
    // the first half would spoil the second too.
    TestServerProcess server(
        script("splits", "key c0ffee\nchunk 1\n" + frames + "chunk 0\ncoalesce on\n" + frames + "coalesce off\n"));
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    ASSERT_TRUE(pumpUntil(game(), 8));
    ASSERT_EQ(handler_.messages.size(), 8u);
    // Message i of the split half is compared with its twin four places later, for example 1 with
    // 5.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(handler_.messages[i].cmd, handler_.messages[i + 4].cmd);
        EXPECT_EQ(handler_.messages[i].bytes, handler_.messages[i + 4].bytes);
    }
    EXPECT_EQ(handler_.messages[1].cmd, Cmd::DATA_SET);
    // Three single bytes, a two-byte length with the 7 letters of AM_part, and a four-byte length
    // with the 300 bytes: 316 in all.
    EXPECT_EQ(handler_.messages[1].bytes.size(), 3u + 2 + 7 + 4 + 300);
    // -128 is the lowest value a signed byte holds, so the command must keep its sign on the way
    // in.
    EXPECT_EQ(handler_.messages[3].cmd, -128);
    EXPECT_TRUE(handler_.messages[3].bytes.empty());
}

TEST_F(SessionTest, AHundredMessagesArriveInOrderAndTheHoldFlagStopsAndResumesTheHandOver) {
    TestServerProcess server({"--scenario", "hold_flag"});
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    // Nothing is handed over while waiting, so all hundred messages pile up in the queue first.
    ASSERT_TRUE(waitFor([&] { return game().receivedCount() == 100; }));
    // Raises the flag from inside the hand-over, right after message 10. The loop has to look at
    // the flag between messages, not just at its start: 10 are delivered and 90 stay queued.
    handler_.afterMessage = [](const Received& r) {
        if (firstShort(r) == 10) Controller::holdMessages = true;
    };
    game().handOverMessages();
    ASSERT_EQ(handler_.messages.size(), 10u);
    EXPECT_EQ(game().receivedCount(), 90u);
    // While the flag is up, handOverMessages() and pump() both deliver nothing and leave the queue
    // as it is.
    game().handOverMessages();
    EXPECT_EQ(game().pump(5), 0);
    EXPECT_EQ(handler_.messages.size(), 10u);

    Controller::holdMessages = false;
    // pump() returns how many messages it delivered, here its full limit of 5. The next call
    // brings the other 85, so 10 + 5 + 85 makes 100.
    EXPECT_EQ(game().pump(5), 5);
    game().handOverMessages();
    ASSERT_EQ(handler_.messages.size(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(firstShort(handler_.messages[i]), int16_t(i + 1));
    EXPECT_EQ(game().receivedCount(), 0u);
}

TEST_F(SessionTest, TheSecondAddressConnectsTheSecondSessionAndCloseFromAnotherThreadEndsEveryThread) {
    TestServerProcess server({"--scenario", "second_session"});
    ASSERT_TRUE(server.started()) << server.error();
    SecondSession::isMainSession = false;  // as the application object does
    std::string announcedHost;
    int announcedPort = 0;
    // The hook runs within handOverMessages() and writes to this test's locals, so the wait below
    // sees the port as soon as the address message is handled.
    Session::setSecondAddressHook([&](const std::string& host, int port) {
        announcedHost = host;
        announcedPort = port;
        connect(second(), port);
    });
    connect(game(), server.gamePort());
    // The hand-over has to happen inside the condition: without it the address message would stay
    // queued and the port would remain 0.
    ASSERT_TRUE(waitFor([&] {
        game().handOverMessages();
        return announcedPort != 0;
    }));
    EXPECT_EQ(announcedHost, "127.0.0.1");
    EXPECT_EQ(announcedPort, server.secondPort());
    ASSERT_TRUE(pumpUntil(second(), 1));
    // The first message the handler holds is already the second session's; the address message
    // went to the hook instead.
    EXPECT_EQ(firstShort(handler_.messages[0]), 2);
    // One handler counts the events of both sessions, one connect each.
    EXPECT_EQ(handler_.connected, 2);
    EXPECT_FALSE(handler_.lastFromMain);  // the second session's events
    EXPECT_FALSE(Controller::eventFromMain);
    EXPECT_TRUE(second().isReady());
    EXPECT_TRUE(game().isReady());

    // Closes both sessions from a thread that opened neither. After the join the thread counts are
    // checked without waiting, so close() must be complete for this caller too.
    std::thread closer([] {
        SecondSession::getInstance().close();
        GameSession::getInstance().close();
    });
    closer.join();
    EXPECT_EQ(second().runningThreads(), 0);
    EXPECT_EQ(game().runningThreads(), 0);
    EXPECT_FALSE(second().isConnected());
    EXPECT_EQ(handler_.lost, 0);
}

TEST_F(SessionTest, DropQueuedDiscardsRequestsStillWaitingForTheKey) {
    // The key comes only after the expectNone step, so requests made before it have to wait in the
    // queue. Had "sooner" survived the drop, it would arrive where "later" is expected.
    TestServerProcess server(script("drop", "expectNone 300\nkey 01\nexpect 126 t:later\nsend 75 s:3 u:\"\" u:\"\"\n"));
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    RequestSender::deviceTextSource = [] { return std::optional<std::string>("sooner"); };
    RequestSender::getInstance().sendDeviceText();
    EXPECT_EQ(game().queuedCount(), 1u);
    game().dropQueued();
    EXPECT_EQ(game().queuedCount(), 0u);
    RequestSender::deviceTextSource = [] { return std::optional<std::string>("later"); };
    RequestSender::getInstance().sendDeviceText();
    // The request may still be queued here, so its text must have been taken when sendDeviceText()
    // was called. Clearing the static source also keeps it from outlasting the test.
    RequestSender::deviceTextSource = {};
    ASSERT_TRUE(pumpUntil(game(), 1));
    EXPECT_EQ(handler_.messages[0].cmd, 75) << std::string(handler_.messages[0].bytes.begin(),
                                                           handler_.messages[0].bytes.end());
}
