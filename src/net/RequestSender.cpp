/*
 * Builds requests as messages and passes them to the game session or the second session. A fill
 * function writes a request's fields, the builder adds what its family needs around them, and the
 * message is sent only once complete, so an exception while filling leaves nothing half sent.
 * Values owned by other modules come through the static source functions, with defaults or no
 * request while a source is not installed.
 */
#include "net/RequestSender.h"

#include <algorithm>
#include <array>
#include <exception>

#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "host/Log.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/SecondSession.h"

namespace {

// The requests whose last field is the proof byte of the challenge.
constexpr std::array<int8_t, 3> kProofCommands = {Cmd::CHAT, Cmd::MAP_READY, Cmd::ZONE_LIST};

}  // namespace

RequestSender& RequestSender::getInstance() {
    static RequestSender sender;
    return sender;
}

bool RequestSender::carriesProof(int8_t cmd) {
    return std::find(kProofCommands.begin(), kProofCommands.end(), cmd) != kProofCommands.end();
}

// The byte comes from the game session even when the message then goes out over the second one.
void RequestSender::appendProof(Message& m) { m.writer().writeByte(GameSession::getInstance().proofByte()); }

RequestSender::OwnState RequestSender::ownState() { return ownStateSource ? ownStateSource() : OwnState{}; }

Message RequestSender::newNotLoginMessage(int8_t sub) {
    Message m(Cmd::NOT_LOGIN);
    if (!ClientToken::clientToken.empty()) m.writer().writeShiftedText(ClientToken::clientToken);
    m.writer().writeByte(sub);
    return m;
}

// The proof is appended after fill, which makes it the last field. True means that the message was
// handed to a session, not that it has reached the server.
bool RequestSender::build(const char* operation, int8_t cmd, const Fill& fill, bool secondOrMain) {
    try {
        Message m(cmd);
        if (fill) fill(m.writer());
        if (carriesProof(cmd)) appendProof(m);
        if (secondOrMain) {
            sendSecondOrMain(m);
        } else {
            sendOn(GameSession::getInstance(), m);
        }
        return true;
    } catch (const std::exception& e) {
        host::Log::error(std::string(operation) + ": not sent: " + e.what());
        return false;
    }
}

bool RequestSender::buildNotLogin(const char* operation, int8_t sub, const Fill& fill, Session* on) {
    try {
        Message m = newNotLoginMessage(sub);
        if (fill) fill(m.writer());
        sendOn(on ? *on : GameSession::getInstance(), m);
        return true;
    } catch (const std::exception& e) {
        host::Log::error(std::string(operation) + ": not sent: " + e.what());
        return false;
    }
}

void RequestSender::buildClientInfo(DataWriter& w) {
    const ClientInfo info = clientInfoSource ? clientInfoSource() : ClientInfo{};
    // The request layer sends the stored client kind when there is one.
    const int32_t stored = Rms::loadInt("clienttype");
    // A stored 0 counts as a client kind; only a negative value falls back to SystemUtil.
    const int32_t clientType = stored >= 0 ? stored : SystemUtil::clientType;
    w.writeByte(clientType);
    w.writeByte(info.zoom);
    w.writeShort(info.logicalWidth);
    w.writeShort(info.logicalHeight);
    w.writeBool(info.isTouch);
    w.writeBool(info.hasFullKeyboard);
    w.writeShiftedText(info.platformText + info.version);
    // The byte count goes ahead of the raw bytes and is written as 0 when the resource is empty.
    w.writeInt(static_cast<int32_t>(info.info.size()));
    w.write(info.info);
}

void RequestSender::sendClientInfo() {
    buildNotLogin("sendClientInfo", Cmd::NotLogin::CLIENT_INFO, [this](DataWriter& w) { buildClientInfo(w); });
}

void RequestSender::sendClientInfoSecond() {
    buildNotLogin("sendClientInfoSecond", Cmd::NotLogin::CLIENT_INFO, [this](DataWriter& w) { buildClientInfo(w); },
                  &SecondSession::getInstance());
}

void RequestSender::sendDeviceTextOn(Session& session) {
    try {
        // The source is called inside the try block, so an exception it throws is logged here and
        // does not reach the caller.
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
    // The choice is made anew for each request. A later one that does use the second session
    // leaves usesMainSessionOnly set.
    if (second.isConnected()) {
        second.sendMessage(m);
        return;
    }
    usesMainSessionOnly = true;
    GameSession::getInstance().sendMessage(m);
}

// Clearing the sources also lets go of whatever their functions captured; until they are installed
// again, client information is sent with its defaults and device text is not sent.
void RequestSender::resetState() {
    usesMainSessionOnly = false;
    clientInfoSource = {};
    deviceTextSource = {};
    ownStateSource = {};
    moveSource = {};
}
