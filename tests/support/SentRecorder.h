#pragma once
// Catches what a session would send, instead of sending it, for the recorder's lifetime.
#include <cstdint>
#include <vector>

#include "net/GameSession.h"
#include "net/Message.h"

namespace test {

struct Sent {
    int8_t cmd;
    std::vector<int8_t> bytes;
};

class SentRecorder {
public:
    explicit SentRecorder(Session& session = GameSession::getInstance()) : session_(session) {
        session_.setOutgoingRecorder(
            [this](const Message& m) { sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
    }
    ~SentRecorder() { session_.setOutgoingRecorder({}); }
    SentRecorder(const SentRecorder&) = delete;
    SentRecorder& operator=(const SentRecorder&) = delete;

    std::vector<Sent> sent;

private:
    Session& session_;
};

}  // namespace test
