/*
 * Routes panel replies to IvraRouter and delivers private and World chat lines. Both chat handlers
 * read the same layout through readChatLine, then look at GameCanvas::isNewInterface to choose
 * where the line goes. A private line goes to either the chat panel or the classic panel, while a
 * World line is shown only in the new interface.
 */
#include "dispatch/IvraHandlers.h"

#include <memory>
#include <string>

#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/IvraRouter.h"
#include "world/Char.h"

namespace {

struct ChatLine {
    int32_t senderId = 0;
    std::string senderName, text;
};

ChatLine readChatLine(Message& m) {
    DataReader& r = m.reader();
    ChatLine l;
    l.senderId = r.readInt();
    l.senderName = bounded::userText(r);
    l.text = bounded::userText(r);
    return l;
}

void privateMessage(Message& m) {
    const ChatLine l = readChatLine(m);
    const auto sender = GameScr::findPlayer(l.senderId);
    if (GameCanvas::isNewInterface) {
        ChatPanel::getInstance().addPrivateMessage(l.text, l.senderId, l.senderName, sender, false);
        return;
    }
    if (!GameCanvas::panel) return;
    // The list's entry names its sender, on the map or not.
    auto who = sender;
    // A sender not on the map gets a fresh Char with just the id and name filled in; otherwise the
    // entry shares the live character.
    if (!who) {
        who = std::make_shared<Char>();
        who->charId = l.senderId;
        who->name = l.senderName;
    }
    auto entry = std::make_shared<InfoMessage>(l.text);
    entry->speaker = std::move(who);
    GameCanvas::panel->addMessage(std::move(entry));
}

void worldChat(Message& m) {
    const ChatLine l = readChatLine(m);
    // In the classic interface the line is read and dropped.
    if (!GameCanvas::isNewInterface) return;
    ChatPanel::getInstance().addMessage(ChatPanel::WORLD, l.text, l.senderName, 0, GameScr::findPlayer(l.senderId),
                                        l.senderId);
}

}  // namespace

void IvraHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::PANEL, "PANEL", IvraRouter::onMessage);
    stage1.add(Cmd::CHAT_PLAYER, "CHAT_PLAYER", privateMessage);
    stage1.add(Cmd::CHAT_WORLD, "CHAT_WORLD", worldChat);
}
