#pragma once
// The widget and classic-screen tests: the real entry object started headless (CoreTest), a blank
// screen current, the class-level state of the menu, the chat widgets and the screens as at start,
// the requests the client sends recorded (not sent), and helpers to tap and drag in logical units.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "base/ShiftedText.h"
#include "core/ActionHandler.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "core/ScreenBase.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/GameSettings.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/PopupBase.h"
#include "world/WorldPopup.h"

namespace widgettest {

// A screen that does nothing of its own, so that only the widget under test reacts.
class BlankScreen : public ScreenBase {};

// Records the actions it is sent and the thread each ran on.
class Recorder : public ActionHandler {
public:
    void onAction(int32_t actionId, const std::any&) override {
        actions.push_back(actionId);
        threads.push_back(host::Thread::currentName());
    }
    std::vector<int32_t> actions;
    std::vector<std::string> threads;
};

struct Sent {
    int8_t cmd;
    std::vector<int8_t> bytes;
    testserver::ByteVec body() const { return testserver::ByteVec(bytes.begin(), bytes.end()); }
};

class WidgetTest : public coretest::CoreTest {
protected:
    explicit WidgetTest(test::HarnessOptions options = coretest::fixedText()) : CoreTest(options) {}

    void SetUp() override {
        // The test entry reset the whole process's class-level state (test::resetProcessState),
        // so the menu, the chat widgets, the popups and the screens are as at start.
        start();
        host::Thread::setCurrentName("Main");
        // Made again now that the texts are loaded, so that its commands have their captions.
        GameCanvas::menu = std::make_shared<Menu>();
        GameCanvas::endDialog();
        blank = std::make_shared<BlankScreen>();
        blank->show();
        GameSession::getInstance().setOutgoingRecorder(
            [this](const Message& m) { sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
    }
    void TearDown() override { GameSession::getInstance().setOutgoingRecorder({}); }

    // Device pixels of a logical position: the middle of its zoom cell.
    static float dev(int32_t v) { return float(v * DrawContext::zoom) + float(DrawContext::zoom) / 2; }
    void press(int32_t x, int32_t y) {
        h.press(dev(x), dev(y));
        h.frame(0);
    }
    void dragTo(int32_t x, int32_t y) {
        h.drag(dev(x), dev(y));
        h.frame(0);
    }
    void release(int32_t x, int32_t y) {
        h.release(dev(x), dev(y));
        h.frame(0);
    }
    void key(host::Key k) {
        h.key(k);
        h.frame(0);
        h.key(k, false);
        h.frame(0);
    }
    // A server message handed to the dispatcher as the session would.
    static void dispatch(int cmd, const testserver::ByteVec& body) {
        Message m(static_cast<int8_t>(cmd), std::vector<int8_t>(body.begin(), body.end()));
        Controller::getInstance().onMessage(m);
    }
    // The requests of one command code, in order.
    std::vector<Sent> sentOf(int cmd) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.cmd == int8_t(cmd)) out.push_back(s);
        return out;
    }

    std::shared_ptr<BlankScreen> blank;
    std::vector<Sent> sent;
};

}  // namespace widgettest
