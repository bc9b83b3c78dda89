// The log-in road, the account and the requests of the canvas's dialogs.
#include <exception>

#include "base/DataWriter.h"
#include "base/GameUtil.h"
#include "host/Log.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/RequestCount.h"
#include "net/RequestSender.h"

// Builds the requests for logging in, managing the account and answering dialogs. login goes
// through buildNotLogin, register_ assembles and sends its message itself so that it can report a
// result, and the remaining methods go through build. Strings are written with writeShiftedText,
// and the ACCOUNT requests start with a sub-command byte that tells the receiver how to read the
// rest.
void RequestSender::login(const std::string& account, const std::string& password, const std::string& version,
                          bool guest) {
    buildNotLogin("login", Cmd::NotLogin::LOGIN, [&](DataWriter& w) {
        w.writeShiftedText(account);
        w.writeShiftedText(password);
        w.writeShiftedText(version);
        w.writeByte(guest ? 1 : 0);
    });
}

// Returns true once sendOn has returned without throwing, which says nothing about whether the
// server accepted the account. A false result means that nothing was attempted, because the
// session was not ready or there was no client token, or that a standard exception was caught
// while building or sending.
bool RequestSender::register_(const std::string& account, const std::string& password) {
    if (!GameSession::getInstance().isReady() || ClientToken::clientToken.empty()) return false;
    try {
        Message m = newNotLoginMessage(Cmd::NotLogin::REGISTER);
        m.writer().writeShiftedText(account);
        m.writer().writeShiftedText(password);
        sendOn(GameSession::getInstance(), m);
        return true;
    } catch (const std::exception&) {
        // The log line leaves out the account and the password, and the exception goes no further
        // than this handler.
        host::Log::error("Unable to queue account registration request");
        return false;
    }
}

void RequestSender::createGuestAccount(const std::string& text) {
    build("createGuestAccount", Cmd::CREATE_GUEST, [&](DataWriter& w) {
        // The token leads the body only when there is one, so the request holds two strings with a
        // token and one without, followed by the byte 1 in both cases.
        if (!ClientToken::clientToken.empty()) w.writeShiftedText(ClientToken::clientToken);
        w.writeShiftedText(text);
        w.writeByte(1);
    });
}

void RequestSender::sendChallengeAnswer() {
    // The answer is copied out of the session before build starts, so the lambda works on a fixed
    // string.
    const std::string answer = GameSession::getInstance().challengeText();
    build("sendChallengeAnswer", Cmd::CHALLENGE_ANSWER, [&](DataWriter& w) {
        w.writeByte(0);
        w.writeShiftedText(answer);
    });
}

void RequestSender::selectCharacter(int32_t charId) {
    build("selectCharacter", Cmd::SELECT_CHARACTER, [&](DataWriter& w) { w.writeInt(charId); });
}

void RequestSender::requestData() { build("requestData", Cmd::REQUEST_DATA, {}); }

void RequestSender::requestResources(int8_t action, const std::optional<std::vector<std::string>>& list) {
    build("requestResources", Cmd::RESOURCES, [&](DataWriter& w) {
        w.writeByte(action);
        // No list and an empty list are different requests: without a list the body is the action
        // byte alone, while an empty list adds a count of 0.
        if (!list) return;
        // The count is written as a signed short, whose largest value is 32767.
        w.writeShort(requestCount(list->size(), 32767, "requestResources"));
        for (const std::string& entry : *list) w.writeShiftedText(entry);
    });
}

void RequestSender::createCharacter(const std::string& name, int8_t planet, int8_t head) {
    build("createCharacter", Cmd::ACCOUNT, [&](DataWriter& w) {
        // CREATE_CHARACTER selects the layout under the shared ACCOUNT command: the name, then one
        // byte each for planet and head.
        w.writeByte(Cmd::Account::CREATE_CHARACTER);
        w.writeShiftedText(name);
        w.writeByte(planet);
        w.writeByte(head);
    });
}

void RequestSender::cardTopUp(const std::string& serial, const std::string& code) {
    build("cardTopUp", Cmd::ACCOUNT, [&](DataWriter& w) {
        w.writeByte(Cmd::Account::CARD_TOP_UP);
        w.writeShiftedText(serial);
        w.writeShiftedText(code);
    });
}

void RequestSender::sendSub18(const std::string& text, int32_t value) {
    build("sendSub18", Cmd::ACCOUNT, [&](DataWriter& w) {
        // This is a sub-command of ACCOUNT with a text and an int; sendRequest18 below is a
        // separate command that carries only an int.
        w.writeByte(Cmd::Account::SUB_18);
        w.writeShiftedText(text);
        w.writeInt(value);
    });
}

void RequestSender::sendSub39(int32_t value) {
    build("sendSub39", Cmd::ACCOUNT, [&](DataWriter& w) {
        w.writeByte(Cmd::Account::SUB_39);
        w.writeInt(value);
    });
}

void RequestSender::setProtectionPassword(int32_t code) {
    build("setProtectionPassword", Cmd::ACCOUNT, [&](DataWriter& w) {
        // Setting and cancelling the protection have the same layout, so this byte alone tells
        // them apart.
        w.writeByte(Cmd::Account::PROTECTION_PASSWORD);
        w.writeInt(code);
    });
}

void RequestSender::cancelProtection(int32_t code) {
    build("cancelProtection", Cmd::ACCOUNT, [&](DataWriter& w) {
        w.writeByte(Cmd::Account::CANCEL_PROTECTION);
        w.writeInt(code);
    });
}

void RequestSender::setProtectionCode(int32_t code) {
    // The code goes out under a command of its own, without the sub-command byte that
    // setProtectionPassword and cancelProtection need.
    build("setProtectionCode", Cmd::PROTECTION_CODE, [&](DataWriter& w) { w.writeInt(code); });
}

void RequestSender::deleteAccount() { build("deleteAccount", Cmd::DELETE_ACCOUNT, {}); }

void RequestSender::sendForm(const std::vector<std::string>& fields) {
    GameUtil::debugLog(" gui input ");
    build("sendForm", Cmd::SERVER_FORM, [&](DataWriter& w) {
        // The count precedes the fields as one signed byte, hence the limit of 127. An empty form
        // still sends its count of 0.
        const int32_t n = requestCount(fields.size(), 127, "sendForm");
        GameUtil::debugLog("byte lent = " + std::to_string(n));
        w.writeByte(n);
        for (const std::string& field : fields) w.writeShiftedText(field);
    });
}

void RequestSender::menu(int16_t npcId, int8_t menuId, int8_t optionId) {
    build("menu", Cmd::NPC_MENU, [&](DataWriter& w) {
        w.writeShort(npcId);
        w.writeByte(menuId);
        w.writeByte(optionId);
    });
}

void RequestSender::send53(const std::string& text) {
    // The text goes out under the ADD_FRIEND command, whereas friendAction uses FRIEND with an
    // action byte.
    build("send53", Cmd::ADD_FRIEND, [&](DataWriter& w) { w.writeShiftedText(text); });
}

void RequestSender::send76(int32_t value) {
    build("send76", Cmd::CMD_76, [&](DataWriter& w) { w.writeInt(value); });
}

void RequestSender::send77(int32_t value) {
    build("send77", Cmd::CMD_77, [&](DataWriter& w) { w.writeInt(value); });
}

void RequestSender::send17(const std::string& text) {
    build("send17", Cmd::CMD_17, [&](DataWriter& w) { w.writeShiftedText(text); });
}

void RequestSender::send37(int32_t value) {
    build("send37", Cmd::CMD_37, [&](DataWriter& w) { w.writeInt(value); });
}

void RequestSender::send50() { build("send50", Cmd::CMD_50, {}); }

void RequestSender::send13(const std::vector<int16_t>& itemIds) {
    build("send13", Cmd::ITEM_IDS, [&](DataWriter& w) {
        // One count byte, then two bytes per id: three ids make a body of 7 bytes.
        w.writeByte(requestCount(itemIds.size(), 127, "send13"));
        for (int16_t id : itemIds) w.writeShort(id);
    });
}

void RequestSender::send88(int16_t value, const std::string& text) {
    build("send88", Cmd::CMD_88, [&](DataWriter& w) {
        w.writeShort(value);
        w.writeShiftedText(text);
    });
}

void RequestSender::send27(int16_t value) {
    build("send27", Cmd::CMD_27, [&](DataWriter& w) { w.writeShort(value); });
}

void RequestSender::luckyWheel(int8_t first, int8_t second) {
    build("luckyWheel", Cmd::LUCKY_WHEEL, [&](DataWriter& w) {
        w.writeByte(first);
        // A second value of 0 is left out, so (1, 0) writes one byte and (1, 5) writes two.
        if (second != 0) w.writeByte(second);
    });
}

void RequestSender::sendRequest18(int32_t value) {
    build("sendRequest18", Cmd::REQUEST_18, [&](DataWriter& w) { w.writeInt(value); });
}
