#pragma once
// Drives the whole client headless from its launch scene: the start scene with the token fetch
// ("Start"), then "Main" with the real entry object, against the test server as a separate
// process. The token and the server list come over real HTTP, the game over real TCP; the test
// thread plays the main thread and waits for the server's answers by running frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/MessageDialog.h"
#include "dispatch/Controller.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "net/ClientToken.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "start/Registration.h"
#include "ui2/InterfaceChoiceScr.h"
#include "world/Char.h"
#include "media/DrawContext.h"
#include "start/KeyLoader.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "support/Harness.h"
#include "support/TestServerProcess.h"

namespace starttest {

// An environment variable set for the fixture's lifetime (the settings read it at every use).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The start road's class-level state as a fresh process has it: no session, no connection event
// left over from an earlier run (a server that ended after its test raises one).
inline void resetStartState() {
    // The test thread plays the main thread, as the start step names it.
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
    GameSession::getInstance().close();
    SecondSession::getInstance().close();
    Controller::connectedEvent = false;
    Controller::connectFailedEvent = false;
    Controller::connectionLostEvent = false;
    ServerSelectScr::serverNames.clear();
    ServerSelectScr::serverHosts.clear();
    ServerSelectScr::serverPorts.clear();
    ServerSelectScr::serverGroups.clear();
    ServerSelectScr::groupCounts = {0, 0, 0};
    ServerSelectScr::defaultServer = 0;
    ServerSelectScr::selectedServer = 0;
    ServerSelectScr::fallbackTried.reset();
    ServerSelectScr::rawServerList.clear();
    ServerSelectScr::menuFocus = 0;
    ServerSelectScr::inputHold = false;
    ServerSelectScr::connectionState = -1;
    ServerSelectScr::connectionWatch = true;
    ServerSelectScr::watchCounter = 0;
    ServerSelectScr::reconnectWait = 0;
    ServerSelectScr::autoRelogin = false;
    ServerSelectScr::reloginFrames = 0;
    ServerSelectScr::dataReady = false;
    ServerSelectScr::downloadPageHidden = false;
    ServerSelectScr::downloading = false;
    ServerSelectScr::downloadPercent = 0;
    ServerSelectScr::downloadCommand.reset();
    ServerSelectScr::ignoreResourceMessages = false;
    LoginScr::waitingForServer = false;
    LoginScr::retrySeconds = 0;
    LoginScr::answerPending = LoginScr::versionPending = LoginScr::mapPending = false;
    LoginScr::skillPending = LoginScr::itemPending = false;
    Registration::clear();
    Registration::doneDialog.reset();
    GameCanvas::loginScr.reset();
    GameCanvas::currentDialog.reset();
    ClientToken::clientToken.clear();
    Char::waitingForServer = false;
    InterfaceChoiceScr::choiceActive = false;
    InterfaceChoiceScr::autoContinue = false;
    InterfaceChoiceScr::awaitingChoice = false;
}

inline std::string dialogText() {
    if (!GameCanvas::currentDialog) return "";
    auto* dialog = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get());
    if (!dialog) return "";
    std::string s;
    for (const auto& l : dialog->lines) s += (s.empty() ? "" : " ") + l;
    return s;
}

// The session singletons keep their connect debounce across runs in one process: each run's
// manual clock starts an hour after the previous run's, so that no first connect is held back.
inline void laterThanAnyEarlierRun(host::testing::ManualClock& clock) {
    static int64_t runs = 0;
    clock.advanceMs(++runs * 3600000);
}

class ClientRun {
public:
    explicit ClientRun(test::HarnessOptions options = {}) : h(options) {
        laterThanAnyEarlierRun(h.clock());
        Main::mainThreadName = "Main";
        h.registerScene(0, "Main", [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<Main>()}; });
        h.registerScene(2, "Start",
                        [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<KeyLoader>()}; });
    }

    // Frames of 20 ms until cond holds, waiting for the other process's answers in between;
    // false after timeoutMs of real time.
    bool runUntil(const std::function<bool()>& cond, int timeoutMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.frame(20);
            host::Thread::sleepMs(1);
        }
        return true;
    }
    // Waits for another thread or process, without frames; false after timeoutMs.
    static bool waitReal(const std::function<bool()>& cond, int timeoutMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host::Thread::sleepMs(1);
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) h.frame(20);
    }

    // A tap on a placed command (logical coordinates), released in the next frame.
    void tap(const Command& c) {
        const float z = float(DrawContext::zoom);
        const float x = float(c.x + c.w / 2) * z, y = float(c.y + c.h / 2) * z;
        h.press(x, y);
        h.frame(20);
        h.release(x, y);
        h.frame(20);
        h.frame(20);
    }

    static bool startMenuIsCurrent() {
        return GameCanvas::loginScreen && GameCanvas::currentScreen == GameCanvas::loginScreen;
    }
    static bool loginScreenIsCurrent() {
        return GameCanvas::loginScr && GameCanvas::currentScreen == GameCanvas::loginScr;
    }
    // The start menu's entry with this action.
    static std::shared_ptr<Command> menuEntry(int32_t action) {
        if (!GameCanvas::loginScreen) return nullptr;
        for (const auto& c : GameCanvas::loginScreen->menu)
            if (c->actionId == action) return c;
        return nullptr;
    }

    test::Harness h;
};

}  // namespace starttest
