/*
 * Takes the server's text lines and spreads them over the notice box, the news ticker and the chat
 * panel. Notices, high news and chat lines without a sender share systemText and differ in ticker
 * priority, while serverLine has its own path that leaves out the notice box. Only notice also
 * passes its text to the automation.
 */
#include "dispatch/ServerTextHandlers.h"

#include <string>

#include "auto/ModSettings.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Log.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "ui2/ChatPanel.h"
#include "ui2/NewsTicker.h"

namespace {

// The chat panel's channels of the server's lines.
constexpr int32_t kSystemChannel = 0, kServerChannel = 4;

// The notice box is filled in both interfaces when it exists; ticker and chat only in the new one.
// The chat message carries the prefix, while the system line gets the bare text.
void systemText(const std::string& text, TickerPriority priority) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
    if (!GameCanvas::isNewInterface) return;
    NewsTicker::getInstance().enqueue(text, priority);
    ChatPanel& chat = ChatPanel::getInstance();
    chat.addMessage(kSystemChannel, "Hệ Thống : " + text, "", 0, nullptr, 0);
    chat.addSystemLine(text);
}

void notice(Message& m) {
    const std::string text = bounded::userText(m.reader());
    // The automation reads its results here: "đạt" (the stars reached), the inner-power rerolls.
    ModSettings::onServerText(text);
    systemText(text, TickerPriority::Normal);
}

void newsHigh(Message& m) { systemText(bounded::userText(m.reader()), TickerPriority::High); }

void chatLine(Message& m) {
    DataReader& r = m.reader();
    const std::string sender = bounded::userText(r);
    const std::string text = bounded::userText(r);
    // Both texts are read before this test, as the sender alone decides whether the line is shown.
    if (!sender.empty()) {
        host::Log::info("CHAT_LINE from " + sender + " dropped: only system lines are shown");
        return;
    }
    systemText(text, TickerPriority::Normal);
}

void serverLine(Message& m) {
    const std::string text = bounded::userText(m.reader());
    // In the old interface the line is read and dropped, with no notice box in its place.
    if (!GameCanvas::isNewInterface) return;
    ChatPanel& chat = ChatPanel::getInstance();
    chat.addMessage(kServerChannel, text, "Server", 0, nullptr, 0);
    chat.addServerLine(text);
    NewsTicker::getInstance().enqueueNormal(text);
}

}  // namespace

void ServerTextHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::NOTICE, "NOTICE", notice);
    stage1.add(Cmd::NEWS_HIGH, "NEWS_HIGH", newsHigh);
    stage1.add(Cmd::CHAT_LINE, "CHAT_LINE", chatLine);
    stage1.addSub(Cmd::SERVER_TEXT, Cmd::ServerText::TICKER, "SERVER_TEXT", serverLine);
}
