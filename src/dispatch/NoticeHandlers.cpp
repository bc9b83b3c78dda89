/*
 * Turns the server's notices into changes on screen: timed rows and buff icons, banners, the big
 * notice, alerts and chat lines. install binds each handler to its command in one of two dispatch
 * tables; a handler then reads its fields in wire order and hands them to the screen, the
 * settings, the character class or the chat panel. Rows and icons are looked up by id first, so a
 * repeated id updates what is already there.
 */
#include "dispatch/NoticeHandlers.h"

#include <memory>
#include <string>

#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/LoginHandlers.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/TimedBuff.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "ui2/ChatPanel.h"
#include "world/Char.h"

namespace {

void timedRow(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("timed row");
    const int8_t id = r.readByte();
    const std::string label = bounded::userText(r);
    const int16_t seconds = r.readShort();
    if (const auto row = TimedBuff::findRow(id)) {
        // Id 5 with 30 seconds sets row 5; a later id 5 with 0 seconds takes the same row out
        // again.
        if (seconds == 0) GameScr::timedBuffs.remove(row);
        else row->setRow(id, label, seconds);
        return;
    }
    auto row = std::make_shared<TimedBuff>();
    row->setRow(id, label, seconds);
    GameScr::timedBuffs.add(std::move(row));
}

void banner(Message& m) {
    const std::string text = bounded::userText(m.reader());
    GameScr::getInstance().addBanner(text);
}

void modBanner(Message& m) {
    const std::string text = bounded::userText(m.reader());
    ModSettings::getInstance().addBannerText(text);
}

void buffIcon(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("buff icon");
    const int16_t id = r.readShort();
    const int16_t seconds = r.readShort();
    // Icons live in Char's list, apart from the rows in GameScr's. Id 7 sent twice leaves one
    // icon, restarted with the second time.
    if (const auto icon = TimedBuff::findIcon(id)) icon->restart(seconds);
    else Char::timedBuffs.add(std::make_shared<TimedBuff>(id, seconds));
}

void bigNotice(Message& m) {
    DataReader& r = m.reader();
    const int8_t type = r.readByte();
    if (type == 0) {
        GameScr::getInstance().setBigNotice(bounded::userText(r));
    } else if (type == 1) {
        // The digits size five arrays: a server number longer than a long's digits is cut there.
        const std::string digits = bounded::userText(r).substr(0, 19);
        // The digits are read into a local first: C++ leaves the order of call arguments open, and
        // two reads inside one call could swap the texts.
        GameScr::getInstance().startLuckyNumber(digits, bounded::userText(r));
    }
}

void serverAlert(Message& m) {
    const std::string text = bounded::userText(m.reader());
    // The hook may be unset, so it is tested first. It does not end the handler: one alert can
    // reach both the hook and the popup.
    if (LoginHandlers::onServerAlert) LoginHandlers::onServerAlert(text);
    // In the game the alert is the game screen's popup; before it, the log-in road's dialog.
    if (GameScr::instance && GameCanvas::currentScreen == GameScr::instance) GameScr::showServerAlert(text);
}

void chat(Message& m) {
    DataReader& r = m.reader();
    const int32_t charId = r.readInt();
    const std::string text = bounded::userText(r);
    const auto speaker = GameScr::findPlayer(charId);
    // The new interface also keeps the own character's lines that the server sends back.
    const auto me = Char::me();
    if (const auto named = speaker ? speaker : (me->charId == charId ? me : nullptr); named && GameCanvas::isNewInterface)
        ChatPanel::getInstance().addAreaMessage(named->name, text);
    // The own character's line stops here unless findPlayer returned a speaker; the chat box needs
    // one to attach the text to.
    if (!speaker || !GameScr::chatBox) return;
    GameScr::chatBox->addChat(text, speaker, false);
}

}  // namespace

void NoticeHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::TIMED_ROW, "TIMED_ROW", timedRow);
    stage1.add(Cmd::SERVER_ALERT, "SERVER_ALERT", serverAlert);
    stage1.add(Cmd::CHAT, "CHAT", chat);
    stage2.add(Cmd::BANNER, "BANNER", banner);
    stage2.add(Cmd::MOD_BANNER, "MOD_BANNER", modBanner);
    stage2.add(Cmd::BUFF_ICON, "BUFF_ICON", buffIcon);
    stage2.add(Cmd::BIG_NOTICE, "BIG_NOTICE", bigNotice);
}
