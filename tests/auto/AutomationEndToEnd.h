#pragma once
// The automation's end-to-end fixture: the client against the test server process, with the
// automation's class-level state fresh before and after each test.
#include <string>

#include "auto/AutoFixture.h"
#include "game/GameEndToEnd.h"
#include "support/TestServerProcess.h"

namespace autotest {

class AutomationEndToEnd : public gametest::GameEndToEnd {
protected:
    void SetUp() override {
        GameEndToEnd::SetUp();
        resetAutomation();
    }
    void TearDown() override {
        resetAutomation();
        GameEndToEnd::TearDown();
    }
    // The server's log holds the text, frames running meanwhile.
    static bool logged(starttest::ClientRun& run, const testsupport::TestServerProcess& server, const std::string& text,
                       int timeoutMs = 30000) {
        return run.runUntil([&] { return !server.logLine(text).empty(); }, timeoutMs);
    }
};

}  // namespace autotest
