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

#include "base/IntRect.h"
#include "core/CharSelectPanel.h"
#include "core/Command.h"
#include "core/CreateChar.h"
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
#include "support/ProcessState.h"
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
// left over from an earlier run (a server that ended after its test raises one). Storage stays.
inline void resetStartState() { test::resetProcessState(); }

// The client's token and server list pointed at a test server for the object's lifetime.
struct PointedAt {
    explicit PointedAt(const testsupport::TestServerProcess& s)
        : token("AMBREL_TOKEN_URL", s.httpUrl("/token")), list("AMBREL_SERVER_LIST_URL", s.httpUrl("/serverlist")) {}
    ScopedEnv token, list;
};

// The start road's end-to-end fixture: a fresh process state and no characters around each
// test, the sessions closed after it.
class StartRoadEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        resetStartState();
        CharSelectPanel::characters.clear();
    }
    void TearDown() override {
        CharSelectPanel::characters.clear();
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
        resetStartState();
    }
    using Pointed = PointedAt;
};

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

    // A tap in the middle of a rectangle of logical pixels, released in the next frame.
    void tapAt(const IntRect& r) {
        const float z = float(DrawContext::zoom);
        const float x = float(r.x + r.w / 2) * z, y = float(r.y + r.h / 2) * z;
        h.press(x, y);
        frames(1);
        h.release(x, y);
        frames(2);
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

// The character selection shows the account's characters.
inline bool atCharacterSelection() {
    return !CharSelectPanel::characters.empty() && GameCanvas::charSelectPanel &&
           GameCanvas::currentScreen == GameCanvas::charSelectPanel;
}

inline bool atCreationScreen() {
    return CreateChar::hasInstance() && GameCanvas::currentScreen.get() == &CreateChar::getInstance();
}

// On the creation screen of an account without a character: names the new character and makes
// it ("Tạo mới"); the server stores it and the character selection lists it.
inline ::testing::AssertionResult createCharacter(ClientRun& run, const std::string& name) {
    if (!run.runUntil(atCreationScreen)) return ::testing::AssertionFailure() << "no creation screen; dialog: " << dialogText();
    if (!CharSelectPanel::characters.empty()) return ::testing::AssertionFailure() << "characters listed already";
    CreateChar::nameField->setText(name);
    auto make = CreateChar::getInstance().cmdCenter;
    if (!make || make->actionId != 8000) return ::testing::AssertionFailure() << "no \"Tạo mới\" command";
    make->perform();
    if (!run.runUntil(atCharacterSelection)) return ::testing::AssertionFailure() << "no selection; dialog: " << dialogText();
    if (CharSelectPanel::characters.size() != 1 || CharSelectPanel::characters[0].name != name)
        return ::testing::AssertionFailure() << "the new character is not the one listed";
    return ::testing::AssertionSuccess();
}

}  // namespace starttest
