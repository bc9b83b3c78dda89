// The test server stub: its command line, its HTTP answers, and the real process as tests start it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/Codec.h"
#include "host/Http.h"
#include "host/Log.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "support/TestServerProcess.h"
#include "testserver/HttpRoutes.h"
#include "testserver/Options.h"
#include "testserver/TestServer.h"

namespace {

TEST(TestServerOptions, ParsesPortsAndRefusesBadUsage) {
    std::string err;
    // Different values show that each option lands in its own field, and 0 and 65535 are the ends
    // of the port range. The last value splits at the colon into seed 38 and count 1500.
    auto o = testserver::parseOptions({"--port", "0", "--second-port", "14801", "--http-port", "65535", "--data", "/tmp/d",
                                       "--record", "/tmp/r", "--hostile", "38:1500"},
                                      &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->gamePort, 0);
    EXPECT_EQ(o->secondPort, 14801);
    EXPECT_EQ(o->httpPort, 65535);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->recordDir, "/tmp/r");
    ASSERT_TRUE(o->hostile);
    EXPECT_EQ(o->hostile->seed, 38u);
    EXPECT_EQ(o->hostile->count, 1500);
    // No arguments at all is valid usage and yields the defaults.
    auto defaults = testserver::parseOptions({}, &err);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->gamePort, 14800);
    EXPECT_EQ(defaults->httpPort, 14880);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--port"}, {"--port", "65536"}, {"--port", "-1"}, {"--port", "12x"}, {"--port", ""}, {"--bogus", "1"},
             {"--data", ""}, {"14800"}, {"--record", ""}, {"--hostile", "38"}, {"--hostile", "38:"}, {"--hostile", "x:5"},
             {"--hostile", "1:-5"}, {"--hostile", "1:100001"}}) {
        // Cleared each time so that a message left by the previous case cannot satisfy the check
        // below.
        err.clear();
        EXPECT_FALSE(testserver::parseOptions(bad, &err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
    EXPECT_EQ(testserver::listeningLine(1, 2, 3), "listening game=1 second=2 http=3");
}

// The query is cut off before the path is matched, but a trailing slash makes a different path. A
// known path with another method gives 405, and a request line without a version gives 400, as
// does one that cannot be parsed.
TEST(TestServerHttp, RoutesByPathOnGetOnly) {
    testserver::HttpRoutes routes;
    routes.add("/serverlist", [] { return testserver::HttpReply{200, "list"}; });
    const struct {
        const char* head;
        int status;
    } cases[] = {
        {"GET /serverlist HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /serverlist?lang=vi HTTP/1.1\r\n\r\n", 200},
        {"GET /serverlist/ HTTP/1.1\r\n\r\n", 404},
        {"GET /other HTTP/1.0\r\n\r\n", 404},
        {"POST /serverlist HTTP/1.1\r\n\r\n", 405},
        {"GET /serverlist\r\n\r\n", 400},
        {"garbage", 400},
        {"", 400},
    };
    for (const auto& c : cases) EXPECT_EQ(routes.answer(c.head).status, c.status) << c.head;
    // Content-Length counts the body's bytes including the newline: "nope\n" is 5.
    EXPECT_EQ(testserver::HttpRoutes::render({404, "nope\n"}),
              "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 5\r\n"
              "Connection: close\r\n\r\nnope\n");
}

// Drives the client from this thread by calling update() before each check, sleeping 1 ms between
// passes. The steady clock keeps the 20 s limit independent of changes to the system time. Returns
// false when the limit passes.
bool waitDone(host::Http& http, const host::HttpRequestPtr& req) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        http.update();
        if (req->isDone()) return true;
        host::Thread::sleepMs(1);
    }
    return false;
}

// On a timeout *status keeps its earlier value and the body is a marker text. Callers that reuse
// one status variable should compare the body too, or expect a status that differs from the
// previous one.
std::string fetch(host::Http& http, const std::string& url, int* status) {
    auto req = http.get(url);
    if (!waitDone(http, req)) return "<timeout>";
    *status = req->status();
    return req->bodyText();
}

TEST(TestServerProcess, ServesTheListAndTokenAndHoldsGameConnections) {
    testsupport::TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    // The process's own output is compared with the shared formatter, filled with the ports the
    // helper reports, so a change to the line's format has to hold on both sides.
    EXPECT_EQ(server.listeningLine(), testserver::listeningLine(server.gamePort(), server.secondPort(), server.httpPort()));
    EXPECT_NE(server.gamePort(), server.secondPort());
    EXPECT_NE(server.gamePort(), server.httpPort());

    auto previous = host::Log::setSink([](host::LogLevel, const std::string&) {});
    auto http = host::makeCurlHttp();
    int status = 0;
    // The game port differs from run to run, so the expected entry is built from the reported one.
    EXPECT_EQ(fetch(*http, server.httpUrl("/serverlist"), &status),
              "Máy chủ thử:127.0.0.1:" + std::to_string(server.gamePort()) + ":0,0,-1");
    EXPECT_EQ(status, 200);
    const std::string token = fetch(*http, server.httpUrl("/token"), &status);
    EXPECT_EQ(status, 200);
    // Strips trailing whitespace before decoding. For a body of nothing but whitespace
    // find_last_not_of gives npos, npos + 1 wraps to 0, and the decoder gets an empty string.
    const auto once = host::base64Decode(token.substr(0, token.find_last_not_of("\r\n \t") + 1));
    ASSERT_TRUE(once);
    // The token is encoded twice: the first decode yields bytes that are again base64 text, and
    // only the second yields the plain token.
    const auto twice = host::base64Decode(std::string(once->begin(), once->end()));
    ASSERT_TRUE(twice);
    EXPECT_EQ(std::string(twice->begin(), twice->end()), testserver::TestServer::kToken);
    fetch(*http, server.httpUrl("/nothing"), &status);
    EXPECT_EQ(status, 404);
    host::Log::setSink(std::move(previous));

    std::string err;
    auto game = host::TcpSocket::connect("127.0.0.1", server.gamePort(), 5000, &err);
    ASSERT_NE(game, nullptr) << err;
    auto second = host::TcpSocket::connect("127.0.0.1", server.secondPort(), 5000, &err);
    ASSERT_NE(second, nullptr) << err;
    const uint8_t hello[] = {0, 1, 2, 3};
    EXPECT_TRUE(game->writeAll(hello));

    // The result is a raw wait status, not an exit code, so it needs the macros. WIFEXITED is
    // false if the signal itself killed the process.
    const int exit = server.stop();  // SIGTERM: the server closes its connections and ends cleanly
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
    // Both connections got the key exchange first; then they end.
    auto endsAfterTheKeyExchange = [](host::TcpSocket& s) {
        uint8_t b[256];
        for (int reads = 0; reads < 100; ++reads)
            if (s.readSome(b) == 0) return true;
        return false;
    };
    EXPECT_TRUE(endsAfterTheKeyExchange(*game));
    EXPECT_TRUE(endsAfterTheKeyExchange(*second));
}

TEST(TestServerProcess, ATakenPortIsReportedNotHidden) {
    // Has to stay alive for the whole test: it occupies the port that the server process is told
    // to use.
    auto taken = host::TcpListener::listen("127.0.0.1", 0);
    ASSERT_NE(taken, nullptr);
    testsupport::TestServerProcess server({"--http-port", std::to_string(taken->port())});
    // A port that cannot be bound must make startup fail with a message; the server may not carry
    // on with its other two ports.
    EXPECT_FALSE(server.started());
    EXPECT_FALSE(server.error().empty());
}

}  // namespace
