#pragma once
// Session tests against the real test server process: the test thread plays "Main", a manual
// clock drives the 50 ms connect debounce, and a recording handler counts the connection events
// (forwarding them to the dispatcher so its flags are raised as in the client).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dispatch/Controller.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "net/SecondSession.h"
#include "net/MainThread.h"
#include "support/ProcessState.h"
#include "support/TestServerProcess.h"

namespace nettest {

struct Received {
    int8_t cmd;
    std::vector<int8_t> bytes;
};

class RecordingHandler final : public MessageHandler {
public:
    void onMessage(Message& m) override {
        std::vector<int8_t> bytes(static_cast<size_t>(m.reader().available()));
        m.reader().readFully(bytes);
        messages.push_back({m.command(), std::move(bytes)});
        if (afterMessage) afterMessage(messages.back());
    }
    void onConnectOK(bool fromMain) override {
        readyAtConnect = watched && watched->isReady();
        lastFromMain = fromMain;
        ++connected;
        Controller::getInstance().onConnectOK(fromMain);
    }
    void onConnectFail(bool fromMain) override {
        lastFromMain = fromMain;
        ++failed;
        Controller::getInstance().onConnectFail(fromMain);
    }
    void onDisconnected(bool fromMain) override {
        lastFromMain = fromMain;
        ++lost;
        Controller::getInstance().onDisconnected(fromMain);
    }

    std::atomic<int> connected{0}, failed{0}, lost{0};
    std::atomic<bool> lastFromMain{false}, readyAtConnect{true};
    Session* watched = nullptr;
    std::vector<Received> messages;  // main thread only
    std::function<void(const Received&)> afterMessage;
};

// Waits for a condition with a bounded deadline (no fixed sleeps).
inline bool waitFor(const std::function<bool()>& cond, int timeoutMs = 15000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host::Thread::sleepMs(1);
    }
    return true;
}

inline int16_t firstShort(const Received& r) {
    return r.bytes.size() < 2 ? int16_t(-1) : int16_t(uint16_t(uint8_t(r.bytes[0])) << 8 | uint8_t(r.bytes[1]));
}

class SessionTest : public ::testing::Test {
protected:
    // One clock for the whole process: the sessions outlive each test and remember their last connect.
    static std::shared_ptr<host::testing::ManualClock> sharedClock() {
        static auto clock = std::make_shared<host::testing::ManualClock>();
        return clock;
    }
    SessionTest() : clock_(sharedClock()), services_(makeServices(clock_)) {}

    static host::Services makeServices(std::shared_ptr<host::testing::ManualClock> clock) {
        host::Services s;
        s.clock = std::move(clock);
        return s;
    }

    void SetUp() override {
        test::resetProcessState();
        playMainThread();
        for (Session* s : sessions()) {
            s->setHandler(&handler_);
            s->setMaxIncomingPayload(0xFFFFFF);
        }
        handler_.watched = &game();
    }
    // Closes both sessions and forgets their handler, hooks and connection flags.
    void TearDown() override { test::resetProcessState(); }
    static std::vector<Session*> sessions() { return {&GameSession::getInstance(), &SecondSession::getInstance()}; }
    static GameSession& game() { return GameSession::getInstance(); }
    static SecondSession& second() { return SecondSession::getInstance(); }

    // Connects as the canvas would, past the 50 ms debounce.
    void connect(Session& s, int port) {
        clock_->advanceMs(100);
        s.connect("127.0.0.1", port);
    }
    // Writes a script into the process's data dir and returns the server's arguments.
    std::vector<std::string> script(const std::string& name, const std::string& text) {
        const std::string path = std::string(std::getenv("AMBREL_DATA_DIR")) + "/" + name + ".script";
        std::ofstream(path) << text;
        return {"--script", path};
    }
    // Hands messages over until the handler has seen n of them.
    bool pumpUntil(Session& s, size_t n) {
        return waitFor([&] {
            s.handOverMessages();
            return handler_.messages.size() >= n;
        });
    }

    std::shared_ptr<host::testing::ManualClock> clock_;
    host::ScopedServices services_;
    RecordingHandler handler_;
};

}  // namespace nettest
