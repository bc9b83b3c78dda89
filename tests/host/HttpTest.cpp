/*
 * Tests the curl-backed HTTP service against a real socket peer on loopback, and the scripted
 * double without any network. A server thread accepts a connection, reads the request head and
 * lets the test's handler write raw bytes back. The test thread starts requests and pumps the
 * service until they finish. Handlers run on the server thread, so the cancelling tests pass their
 * signals through promises and atomics. Locals are declared in the order signals, server, service,
 * so the service goes first and the server thread is joined before the signals die.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "host/Http.h"
#include "host/Log.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "host/testing/ScriptedHttp.h"

namespace {

using Clock = std::chrono::steady_clock;

// A loopback HTTP peer: one connection at a time, the handler writes the raw answer.
class LoopbackHttp {
public:
    using Handler = std::function<void(const std::string& head, host::TcpSocket& s)>;

    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // thread starts in the body, when the members it uses are built.
    explicit LoopbackHttp(Handler h) : handler_(std::move(h)) {
        listener_ = host::TcpListener::listen("127.0.0.1", 0);
        if (!listener_) return;
        thread_ = std::thread([this] {
            // accept() yields nothing once the listener is closed, which ends the thread.
            while (auto s = listener_->accept()) {
                std::string head;
                uint8_t c;
                // Reads byte by byte so that nothing after the blank line is consumed. It also
                // stops at 16384 bytes or when the peer closes, and the handler then gets the
                // partial head.
                while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && s->readSome({&c, 1}) == 1)
                    head += char(c);
                handler_(head, *s);
                // The close also marks the end of a body sent without Content-Length.
                s->close();
            }
        });
    }
    ~LoopbackHttp() {
        // Close before join: the thread may be blocked in accept(), and join() would then wait
        // forever. A handler still reading from its client has to end too, so that client must be
        // gone by now.
        if (listener_) listener_->close();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const {
        // Without a listener the port is 0, so the request cannot reach a peer and the test fails
        // instead of crashing here.
        return "http://127.0.0.1:" + std::to_string(listener_ ? listener_->port() : 0) + path;
    }

private:
    Handler handler_;
    std::unique_ptr<host::TcpListener> listener_;
    std::thread thread_;
};

void send(host::TcpSocket& s, const std::string& text) {
    s.writeAll({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Calls update() as frame step 3 would until the request is done.
bool waitDone(host::Http& http, const host::HttpRequestPtr& req) {
    // The generous limit only bounds a hang; a request that finishes returns within about a
    // millisecond of its update.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        // Update comes before the check because completion is expected to show up through
        // update(), not by itself.
        http.update();
        if (req->isDone()) return true;
        host::Thread::sleepMs(1);
    }
    return false;
}

std::string pathOf(const std::string& head) {
    // For "GET /big-stream HTTP/1.1" a is 3 and b is 15, so 11 characters from 4 are taken. If
    // there is no space, a + 1 wraps to 0, the second search fails as well and the result is
    // empty.
    const size_t a = head.find(' '), b = head.find(' ', a + 1);
    return a == std::string::npos || b == std::string::npos ? "" : head.substr(a + 1, b - a - 1);
}

void answer(host::TcpSocket& s, const std::string& head) {
    const std::string path = pathOf(head);
    const std::string big(1000, 'b');
    // Matched by prefix because one test adds a query; the other paths have to match exactly.
    // /big-length announces its 1000 bytes up front, while /big-stream has no length, so its size
    // shows only as the bytes arrive.
    if (path.rfind("/hello", 0) == 0) send(s, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    else if (path == "/big-length") send(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + big);
    else if (path == "/big-stream") send(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
    else if (path == "/to-file") send(s, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    else if (path == "/to-hello") send(s, "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\n\r\n");
    else send(s, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
}

TEST(CurlHttp, GetsABodyAndLogsOnlyHostStatusAndSize) {
    LoopbackHttp server([](const std::string& head, host::TcpSocket& s) { answer(s, head); });
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one has to be back before that vector
    // dies. It is restored ahead of the second request, which keeps the count at one line.
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& l) { lines.push_back(l); });
    auto http = host::makeCurlHttp();
    auto req = http->get(server.url("/hello?token=c2VjcmV0"));
    EXPECT_FALSE(req->isDone());
    ASSERT_TRUE(waitDone(*http, req));
    host::Log::setSink(std::move(previous));
    EXPECT_TRUE(req->succeeded());
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->bodyText(), "hello");
    EXPECT_EQ(req->errorText(), "");
    ASSERT_EQ(lines.size(), 1u);
    // The path and the token in the query must not reach the log.
    EXPECT_EQ(lines[0], "http: GET 127.0.0.1 -> 200, 5 bytes");

    auto redirected = http->get(server.url("/to-hello"));
    ASSERT_TRUE(waitDone(*http, redirected));
    EXPECT_TRUE(redirected->succeeded());
    EXPECT_EQ(redirected->bodyText(), "hello");
}

// The transfer itself works here, so the code is kept, unlike a refused scheme, which reports
// status 0.
TEST(CurlHttp, StatusOutside2xxIsAFailureWithItsCode) {
    LoopbackHttp server([](const std::string& head, host::TcpSocket& s) { answer(s, head); });
    auto http = host::makeCurlHttp();
    auto req = http->get(server.url("/missing"));
    ASSERT_TRUE(waitDone(*http, req));
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(req->status(), 404);
    EXPECT_EQ(req->errorText(), "HTTP 404");
}

TEST(CurlHttp, BodiesAboveTheCapFail) {
    LoopbackHttp server([](const std::string& head, host::TcpSocket& s) { answer(s, head); });
    auto http = host::makeCurlHttp();
    host::HttpOptions small;
    // Both 1000-byte answers exceed this cap, one by its declared length and one while streaming.
    // The partial body must not be handed out.
    small.maxBodyBytes = 100;
    for (const char* path : {"/big-length", "/big-stream"}) {
        auto req = http->get(server.url(path), small);
        ASSERT_TRUE(waitDone(*http, req)) << path;
        EXPECT_FALSE(req->succeeded()) << path;
        EXPECT_EQ(req->errorText(), "response body too large") << path;
        EXPECT_TRUE(req->body().empty()) << path;
    }
    // The same answer passes under the default options, so the failures above come from the cap.
    auto fits = http->get(server.url("/big-stream"));
    ASSERT_TRUE(waitDone(*http, fits));
    EXPECT_EQ(fits->body().size(), 1000u);
}

TEST(CurlHttp, OnlyHttpAndHttpsAlsoAfterRedirects) {
    LoopbackHttp server([](const std::string& head, host::TcpSocket& s) { answer(s, head); });
    auto previous = host::Log::setSink([](host::LogLevel, const std::string&) {});
    auto http = host::makeCurlHttp();
    // The server is not needed for these: the scheme is refused before any answer, hence status 0.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "no scheme"}) {
        auto req = http->get(url);
        ASSERT_TRUE(waitDone(*http, req)) << url;
        EXPECT_FALSE(req->succeeded()) << url;
        EXPECT_EQ(req->status(), 0) << url;
        EXPECT_EQ(req->errorText(), "unsupported scheme") << url;
    }
    // The first URL is plain http and only the Location names a file, so the scheme rule has to
    // hold for each hop as well.
    auto redirected = http->get(server.url("/to-file"));
    ASSERT_TRUE(waitDone(*http, redirected));
    host::Log::setSink(std::move(previous));
    EXPECT_FALSE(redirected->succeeded());
    EXPECT_TRUE(redirected->body().empty());
}

// A peer that reads the request and never answers: disposing or dropping the request ends the
// transfer, and the peer sees the connection close.
TEST(CurlHttp, DisposeAndDestructionCancelARunningTransfer) {
    std::promise<void> requestSeen[2], peerClosed[2];
    std::atomic<int> n{0};
    LoopbackHttp server([&](const std::string&, host::TcpSocket& s) {
        // Connections are numbered in order of arrival, and each of the first two owns one pair of
        // promises. A further one returns at once, since its index would run past the arrays.
        const int i = n++;
        if (i > 1) return;
        requestSeen[i].set_value();
        uint8_t b[64];
        // Blocks until the client hangs up, when readSome returns 0 or less.
        while (s.readSome(b) > 0) {
        }
        peerClosed[i].set_value();
    });
    auto http = host::makeCurlHttp();
    auto req = http->get(server.url("/hang"));
    ASSERT_EQ(requestSeen[0].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // No update() follows: dispose() alone has to bring the request to its final state.
    req->dispose();
    EXPECT_TRUE(req->isDone());
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(req->errorText(), "cancelled");
    EXPECT_EQ(peerClosed[0].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);

    auto dropped = http->get(server.url("/hang"));
    ASSERT_EQ(requestSeen[1].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // The test's handle goes away without dispose(), and this too has to close the connection.
    dropped.reset();
    EXPECT_EQ(peerClosed[1].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST(CurlHttp, DestroyingTheServiceFinishesWhatIsLeft) {
    std::promise<void> seen;
    std::atomic<bool> first{true};
    LoopbackHttp server([&](const std::string&, host::TcpSocket& s) {
        // A second connection must not reach set_value(), which throws when the promise is already
        // set.
        if (!first.exchange(false)) return;
        seen.set_value();
        uint8_t b[64];
        while (s.readSome(b) > 0) {
        }
    });
    auto http = host::makeCurlHttp();
    auto req = http->get(server.url("/hang"));
    ASSERT_EQ(seen.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // The request outlives its service and still has to end as done and failed, so a holder does
    // not wait for good.
    http.reset();
    EXPECT_TRUE(req->isDone());
    EXPECT_FALSE(req->succeeded());
}

TEST(ScriptedHttp, AnswersByUrlAfterTheScriptedUpdates) {
    host::testing::ScriptedHttp http;
    // The last argument is the number of updates before the answer: 2 here, 1 for the token, and 0
    // finishes inside get().
    http.respondText("http://h/serverlist", "Máy chủ:127.0.0.1:14800:0,0,-1", 2);
    http.fail("http://h/token", "Couldn't connect to server", 1);
    http.respondStatus("http://h/gone", 410, "gone", 0);
    auto list = http.get("http://h/serverlist");
    auto token = http.get("http://h/token");
    auto gone = http.get("http://h/gone");
    auto unknown = http.get("http://h/unknown");
    EXPECT_TRUE(gone->isDone());
    EXPECT_EQ(gone->errorText(), "HTTP 410");
    EXPECT_FALSE(list->isDone() || token->isDone() || unknown->isDone());
    // list, token and unknown are open; gone finished at once. An unscripted URL answers 404 by
    // the first update.
    EXPECT_EQ(http.pendingCount(), 3u);
    http.update();
    EXPECT_FALSE(list->isDone());
    EXPECT_TRUE(token->isDone());
    EXPECT_FALSE(token->succeeded());
    EXPECT_EQ(token->status(), 0);
    EXPECT_EQ(token->errorText(), "Couldn't connect to server");
    EXPECT_EQ(unknown->status(), 404);
    http.update();
    EXPECT_TRUE(list->succeeded());
    EXPECT_EQ(list->bodyText(), "Máy chủ:127.0.0.1:14800:0,0,-1");
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_EQ(http.requestedUrls(),
              (std::vector<std::string>{"http://h/serverlist", "http://h/token", "http://h/gone", "http://h/unknown"}));

    host::HttpOptions small;
    small.maxBodyBytes = 4;
    // Scripted answers are reusable: the same URL works again and needs its two updates again.
    auto capped = http.get("http://h/serverlist", small);
    auto disposed = http.get("http://h/serverlist");
    disposed->dispose();
    EXPECT_TRUE(disposed->isDone());
    EXPECT_EQ(disposed->errorText(), "cancelled");
    http.update();
    http.update();
    EXPECT_EQ(capped->errorText(), "response body too large");
    // The two updates in which the scripted answer falls due must not revive a disposed request.
    EXPECT_FALSE(disposed->succeeded());
}

}  // namespace
