#include "net/RequestSender.h"

#include <exception>

#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "host/Log.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/SecondSession.h"

RequestSender& RequestSender::getInstance() {
    static RequestSender sender;
    return sender;
}

bool RequestSender::carriesProof(int8_t cmd) {
    return cmd == Cmd::CHAT || cmd == Cmd::MAP_READY || cmd == Cmd::ZONE_LIST;
}

void RequestSender::appendProof(Message& m) { m.writer().writeByte(GameSession::getInstance().proofByte()); }

Message RequestSender::newNotLoginMessage(int8_t sub) {
    Message m(Cmd::NOT_LOGIN);
    if (!ClientToken::clientToken.empty()) m.writer().writeShiftedText(ClientToken::clientToken);
    m.writer().writeByte(sub);
    return m;
}

void RequestSender::buildClientInfo(Message& m) {
    const ClientInfo info = clientInfoSource ? clientInfoSource() : ClientInfo{};
    // The request layer sends the stored client kind when there is one.
    const int32_t stored = Rms::loadInt("clienttype");
    const int32_t clientType = stored >= 0 ? stored : SystemUtil::clientType;
    DataWriter& w = m.writer();
    w.writeByte(clientType);
    w.writeByte(info.zoom);
    w.writeShort(info.logicalWidth);
    w.writeShort(info.logicalHeight);
    w.writeBool(info.isTouch);
    w.writeBool(info.hasFullKeyboard);
    w.writeShiftedText(info.platformText + info.version);
    w.writeInt(static_cast<int32_t>(info.info.size()));
    w.write(info.info);
}

void RequestSender::sendClientInfo() {
    try {
        Message m = newNotLoginMessage(Cmd::NotLogin::CLIENT_INFO);
        buildClientInfo(m);
        sendOn(GameSession::getInstance(), m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("sendClientInfo: ") + e.what());
    }
}

void RequestSender::sendClientInfoSecond() {
    try {
        Message m = newNotLoginMessage(Cmd::NotLogin::CLIENT_INFO);
        buildClientInfo(m);
        sendOn(SecondSession::getInstance(), m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("sendClientInfoSecond: ") + e.what());
    }
}

void RequestSender::sendDeviceTextOn(Session& session) {
    try {
        const auto text = deviceTextSource ? deviceTextSource() : std::nullopt;
        if (!text || text->empty()) return;
        Message m(Cmd::DEVICE_TEXT);
        m.writer().writeShiftedText(*text);
        sendOn(session, m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("sendDeviceText: ") + e.what());
    }
}

void RequestSender::sendDeviceText() { sendDeviceTextOn(GameSession::getInstance()); }

void RequestSender::sendDeviceTextSecond() { sendDeviceTextOn(SecondSession::getInstance()); }

void RequestSender::sendOn(Session& session, const Message& m) { session.sendMessage(m); }

void RequestSender::sendSecondOrMain(const Message& m) {
    SecondSession& second = SecondSession::getInstance();
    if (second.isConnected()) {
        second.sendMessage(m);
        return;
    }
    usesMainSessionOnly = true;
    GameSession::getInstance().sendMessage(m);
}
