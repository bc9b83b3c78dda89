#pragma once
// The mail panel's tests: the real entry object launched (the canvas with its dialogs), the new
// interface on, invented item kinds and an own bag, the game session connected to a loopback
// listener that never answers (so the panel sees a connection; what it sends is recorded instead),
// and the mailbox replies built with the test server's own writer and routed as command -48.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SampleItems.h"
#include "base/LogCapture.h"
#include "base/ShiftedText.h"
#include "core/CoreFixture.h"
#include "core/DialogBase.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "game/GameScr.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "start/StartFixture.h"
#include "support/SentRecorder.h"
#include "testserver/Wire.h"
#include "ui2/IvraRouter.h"
#include "ui2/MailPanel.h"

namespace mailtest {

using testserver::Body;

// One mail of a test mailbox state; items are kinds 20, 21, ... one of each.
struct TestMail {
    int32_t id = 0;
    std::string subject = "Thư";
    bool read = false, claimed = false;
    int items = 0;
    std::string content = "Nội dung";
    std::string note;
};

struct Entry {
    int bagIndex;
    std::string refusal, signature;
};

inline void putMails(Body& b, const std::vector<TestMail>& mails) {
    b.i8(int(mails.size()));
    for (const TestMail& m : mails) {
        b.utf(m.subject).utf("Tóm tắt " + std::to_string(m.id)).flag(m.read).i32(m.id).utf("Lạc Vân").utf(m.content);
        b.flag(m.claimed).utf(m.note).i8(m.items);
        for (int i = 0; i < m.items; ++i) b.i16(20 + i).i32(i + 1).flag(false).i8(0);
    }
}

// A mailbox state (after the sub-kind).
inline Body state(const std::vector<TestMail>& received, const std::vector<TestMail>& sent = {},
                  const std::vector<Entry>& entries = {}, int64_t fee = 25000) {
    Body b;
    b.i8(2).i64(fee);
    putMails(b, received);
    putMails(b, sent);
    b.i16(int(entries.size()));
    for (const Entry& e : entries) b.i8(e.bagIndex).utf(e.refusal).utf(e.signature);
    return b;
}

inline Body result(int32_t id, int kind, bool ok, const std::string& text) {
    return Body().i8(1).i32(id).i8(kind).flag(ok).utf(text);
}

inline std::vector<int8_t> be32(int32_t v) {
    const auto u = uint32_t(v);
    return {int8_t(u >> 24), int8_t(u >> 16), int8_t(u >> 8), int8_t(u)};
}

class MailTest : public coretest::CoreTest {
protected:
    explicit MailTest(test::HarnessOptions o = coretest::fixedText()) : CoreTest(o) {}

    void SetUp() override {
        start();
        kittest::sampleOptionKinds();
        for (int16_t k = 20; k < 32; ++k) kittest::sampleKind(k, "Vật phẩm " + std::to_string(k), int16_t(k % 8));
        flask = kittest::sampleKind(11, "Bình Nước Suối", 5, 12);
        coat = kittest::sampleKind(10, "Áo Vảy Bạc", 3);
        GameCanvas::isNewInterface = true;
        // The bag: a stack of 3 flasks, a coat with an option, an empty place, a locked flask.
        kittest::fillBag(30, {kittest::sampleItem(flask, 3), kittest::sampleItem(coat, 1, {{0, 5}}), nullptr,
                              kittest::sampleItem(flask, 2)});
        Char::me()->bag[3]->isLocked = true;
    }
    void TearDown() override {
        GameCanvas::endDialog();
        GameSession::getInstance().close();
        // The session's threads end before the next test resets the process state.
        starttest::ClientRun::waitReal([] { return GameSession::getInstance().runningThreads() == 0; });
        listener.reset();
        GameCanvas::isNewInterface = false;
    }

    // The game session connected to a loopback port nobody answers on.
    void connect() {
        listener = host::TcpListener::listen("127.0.0.1", 0);
        ASSERT_TRUE(listener);
        starttest::laterThanAnyEarlierRun(h.clock());
        GameSession::getInstance().connect("127.0.0.1", listener->port());
        ASSERT_TRUE(starttest::ClientRun::waitReal([] { return GameSession::getInstance().isConnected(); }));
    }

    MailPanel& panel() { return MailPanel::getInstance(); }
    // The panel as the launcher opens it (the state request recorded, not answered).
    MailPanel& openPanel() {
        MailPanel& p = panel();
        p.open();
        return p;
    }
    static void reply(const Body& b) {
        Body whole;
        whole.i8(Cmd::Panel::MAIL).raw(b.bytes);
        Message m(Cmd::PANEL, std::vector<int8_t>(whole.bytes.begin(), whole.bytes.end()));
        IvraRouter::onMessage(m);
    }
    // The mail requests sent so far.
    std::vector<std::vector<int8_t>> mailSent() const {
        std::vector<std::vector<int8_t>> out;
        for (const auto& s : rec.sent)
            if (s.cmd == Cmd::PANEL) out.push_back(s.bytes);
        return out;
    }
    static std::string dialogText() { return starttest::dialogText(); }
    static std::shared_ptr<DialogBase> dialog() { return GameCanvas::currentDialog; }

    test::SentRecorder rec;
    LogCapture log;
    std::unique_ptr<host::TcpListener> listener;
    std::shared_ptr<ItemTemplate> flask, coat;
    starttest::ScopedEnv handshake{"AMBREL_HANDSHAKE_TIMEOUT", "3600"};
};

}  // namespace mailtest
