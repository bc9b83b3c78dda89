#pragma once
// Dispatcher tests (over a headless harness): messages built with the test server's own encoder and handed to the
// dispatcher on the test thread (which plays "Main"); an empty store, clear log-in state and no
// hooks at the start of each test; requests the dispatcher sends are recorded, not sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LogCapture.h"
#include "base/Rms.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "game/GameScr.h"
#include "media/ImageLoader.h"
#include "net/GameSession.h"
#include "net/MainThread.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "support/Harness.h"
#include "testserver/Wire.h"
#include "support/ProcessState.h"
#include "support/SentRecorder.h"

namespace dispatchtest {

inline Message message(int cmd, const testserver::ByteVec& body) {
    return Message(static_cast<int8_t>(cmd), std::vector<int8_t>(body.begin(), body.end()));
}

inline void dispatch(int cmd, const testserver::ByteVec& body) {
    Message m = message(cmd, body);
    Controller::getInstance().onMessage(m);
}

// Empty store, clear log-in state, no hooks.
inline void resetState() {
    test::resetProcessState();
    Rms::clearAll(false);
}

using Sent = test::Sent;

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        playMainThread();
        resetState();
        GameSession::getInstance().setOutgoingRecorder(
            [this](const Message& m) { sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        resetState();
    }
    // Error lines of the log (the guard's lines among them).
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.level == host::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    std::string errorText() const {
        std::string all;
        for (const std::string& l : errors()) all += l + "\n";
        return all;
    }
    size_t sentCount(int8_t cmd) const {
        size_t n = 0;
        for (const Sent& s : sent) n += s.cmd == cmd;
        return n;
    }

    // A headless screen, so that images decode into textures.
    test::Harness harness{{.width = 64, .height = 48, .fixedMetricsText = true}};
    LogCapture log;
    std::vector<Sent> sent;
};

}  // namespace dispatchtest
