// The server list over HTTP: from the test server's responder, and the retry on an empty body.
#include <gtest/gtest.h>

#include "host/Http.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "host/testing/ScriptedHttp.h"
#include "net/MainThread.h"
#include "net/SessionFixture.h"
#include "net/WebIP.h"
#include "support/TestServerProcess.h"

TEST(WebIP, FetchesTheServerListFromTheTestServer) {
    playMainThread();
    testsupport::TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    WebIP& web = WebIP::getInstance();
    std::string list;
    // Captures a local by reference while WebIP is a single shared object, so the callback must be
    // cleared before the test returns.
    web.onServerList = [&](const std::string& text) { list = text; };
    web.start(server.httpUrl("/serverlist"));
    // Nothing advances by itself: each round first moves the HTTP requests on, then lets WebIP act
    // on what has arrived.
    ASSERT_TRUE(nettest::waitFor([&] {
        host::http().update();  // the frame loop's step
        web.update();
        return web.done();
    }));
    EXPECT_EQ(list, "Máy chủ thử:127.0.0.1:" + std::to_string(server.gamePort()) + ":0,0,-1");
    EXPECT_EQ(web.attempts(), 1);
    web.onServerList = {};
}

TEST(WebIP, AnEmptyBodyDoesNotGoOnAndIsRetriedWithABackOff) {
    playMainThread();
    auto http = std::make_shared<host::testing::ScriptedHttp>();
    auto clock = std::make_shared<host::testing::ManualClock>();
    host::Services s;
    s.http = http;
    s.clock = clock;
    // From here to the end of the test the scripted HTTP and the manual clock stand in for the
    // real services.
    host::ScopedServices scoped(s);
    const std::string url = "http://127.0.0.1:1/serverlist";
    http->respondText(url, "");
    WebIP& web = WebIP::getInstance();
    int calls = 0;
    web.onServerList = [&](const std::string&) { ++calls; };
    web.start(url);
    // The HTTP step comes first, so an answer that is due is seen by WebIP in the same frame.
    auto frame = [&] {
        http->update();
        web.update();
    };
    frame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(web.done());
    EXPECT_EQ(web.retryDelaySeconds(), 2.0);  // the next wait doubles
    // The first wait is 1000 ms: at 999 there is still one attempt, and one more millisecond
    // starts the second.
    clock->advanceMs(999);
    frame();
    EXPECT_EQ(web.attempts(), 1);
    clock->advanceMs(1);
    frame();
    EXPECT_EQ(web.attempts(), 2);
    http->respondText(url, "a:127.0.0.1:14800:0,0,-1");
    frame();  // this attempt still gets the empty answer
    // Each round jumps by the longest allowed wait, so a pending retry is due. One frame starts it
    // and the next takes its answer; rounds after the success must not call back again.
    for (int i = 0; i < 6; ++i) {
        clock->advanceMs(30000);
        frame();
        frame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(web.done());
    EXPECT_LE(web.retryDelaySeconds(), 30.0);
    web.onServerList = {};
}
