#pragma once
// The game screen's end-to-end fixture: the world road's, with the game screen's state reset
// around each test and the client's log kept for counting what it sent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameFixture.h"
#include "base/LogCapture.h"
#include "support/WorldRoad.h"

namespace gametest {

class GameEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        resetGame();
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        resetGame();
    }
    // How many requests with that command the client has sent.
    size_t sends(int8_t cmd) const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }
    LogCapture log;
};

}  // namespace gametest
