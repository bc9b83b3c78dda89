// Chat, friends, trade and the clan.
#include "base/DataWriter.h"
#include "base/GameUtil.h"
#include "base/Utf8.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"

// Builds the requests for chat, friends, trade, challenges and clans. Each one hands build a
// command and a lambda that writes the body in wire order, apart from clanChatText, which checks
// the own state and then goes through clanChat. Many bodies depend on the action or kind byte at
// their start, and parameters which that action does not use are ignored.
void RequestSender::chat(const std::string& text) {
    build("chat", Cmd::CHAT, [&](DataWriter& w) { w.writeShiftedText(text); });
}

void RequestSender::chatWorld(const std::string& text) {
    build("chatWorld", Cmd::CHAT_WORLD, [&](DataWriter& w) { w.writeShiftedText(text); });
}

void RequestSender::chatPlayer(const std::string& text, int32_t playerId) {
    // A private message is the players' own: the log gets its length only.
    GameUtil::debugLog("chat player text = " + std::to_string(utf8::length(text)) + " characters");
    build("chatPlayer", Cmd::CHAT_PLAYER, [&](DataWriter& w) {
        w.writeInt(playerId);
        w.writeShiftedText(text);
    });
}

void RequestSender::friendAction(int8_t action, int32_t id) {
    build("friendAction", Cmd::FRIEND, [&](DataWriter& w) {
        w.writeByte(action);
        // An id of -1 means that the action concerns no particular player, and it is then left out
        // of the body.
        if (id != -1) w.writeInt(id);
    });
}

void RequestSender::enemyAction(int8_t action, int32_t id) {
    build("enemyAction", Cmd::ENEMY, [&](DataWriter& w) {
        w.writeByte(action);
        // Here the action and not the id decides: actions 1 and 2 always carry the id, even if it
        // is -1, and other actions never do.
        if (action == 1 || action == 2) w.writeInt(id);
    });
}

// The body follows the action: 0 and 1 name the player, 2 gives an index and an amount, 4 gives an
// index alone, and any other action is just its own byte. For example, (2, 7, 3, 500) writes 2, 3,
// 500 and drops the player id 7.
void RequestSender::trade(int8_t action, int32_t playerId, int8_t index, int32_t amount) {
    build("trade", Cmd::TRADE, [&](DataWriter& w) {
        w.writeByte(action);
        if (action == 0 || action == 1) {
            w.writeInt(playerId);
        } else if (action == 2) {
            w.writeByte(index);
            w.writeInt(amount);
        } else if (action == 4) {
            w.writeByte(index);
        }
    });
}

void RequestSender::requestPlayerCommand(int8_t action, int8_t kind, int32_t charId) {
    build("requestPlayerCommand", Cmd::PLAYER_COMMAND, [&](DataWriter& w) {
        w.writeByte(action);
        w.writeByte(kind);
        w.writeInt(charId);
    });
}

void RequestSender::sendChallenge(int32_t playerId) {
    build("sendChallenge", Cmd::CHALLENGE_PLAYER, [&](DataWriter& w) { w.writeInt(playerId); });
}

void RequestSender::topListAction(const std::string& name, int8_t index) {
    build("topListAction", Cmd::TOP_LIST_ACTION, [&](DataWriter& w) {
        w.writeShiftedText(name);
        w.writeByte(index);
    });
}

void RequestSender::clanInvite(int8_t a, int32_t b, int32_t c, int32_t d) {
    build("clanInvite", Cmd::CLAN_INVITE, [&](DataWriter& w) {
        w.writeByte(a);
        // The wire order differs from the parameter order: clanInvite(1, 20, 30, 40) writes 1, 30,
        // 40, 20. Sorting these lines to match the signature would change the meaning of the
        // request.
        w.writeInt(c);
        w.writeInt(d);
        w.writeInt(b);
    });
}

void RequestSender::clanInfo(int8_t action, int8_t iconId, const std::string& text) {
    build("clanInfo", Cmd::CLAN_INFO, [&](DataWriter& w) {
        w.writeByte(action);
        // Only CREATE and CHANGE carry the icon and the text; for other actions the receiver gets
        // the action byte alone.
        if (action == Cmd::ClanInfo::CREATE || action == Cmd::ClanInfo::CHANGE) {
            w.writeByte(iconId);
            w.writeShiftedText(text);
        }
    });
}

void RequestSender::clanSearch(const std::string& name) {
    build("clanSearch", Cmd::CLAN_SEARCH, [&](DataWriter& w) { w.writeShiftedText(name); });
}

void RequestSender::clanJoinAnswer(int32_t messageId, int8_t answer) {
    build("clanJoinAnswer", Cmd::CLAN_JOIN_ANSWER, [&](DataWriter& w) {
        w.writeInt(messageId);
        w.writeByte(answer);
    });
}

void RequestSender::clanMembers(int32_t clanId) {
    build("clanMembers", Cmd::CLAN_MEMBERS, [&](DataWriter& w) { w.writeInt(clanId); });
}

void RequestSender::clanChat(int8_t kind, const std::string& text, int32_t id) {
    build("clanChat", Cmd::CLAN_CHAT, [&](DataWriter& w) {
        w.writeByte(kind);
        // Kind 0 carries the text and kind 2 the id. Any other kind is sent without either, so a
        // new kind with data needs its own branch here.
        if (kind == 0) {
            w.writeShiftedText(text);
        } else if (kind == 2) {
            w.writeInt(id);
        }
    });
}

void RequestSender::clanChatText(const std::string& text) {
    // Empty text, or an own character outside a clan, ends here without a request. Calling
    // clanChat directly skips both checks.
    if (text.empty() || !ownState().inClan) return;
    // The -1 only fills the id parameter; kind 0 never writes it.
    clanChat(0, text, -1);
}

void RequestSender::clanGiveBeans(int32_t messageId) {
    build("clanGiveBeans", Cmd::CLAN_GIVE_BEANS, [&](DataWriter& w) { w.writeInt(messageId); });
}

void RequestSender::clanLeave() { build("clanLeave", Cmd::CLAN_LEAVE, {}); }

void RequestSender::clanMemberCommand(int32_t memberId, int8_t code) {
    build("clanMemberCommand", Cmd::CLAN_MEMBER_COMMAND, [&](DataWriter& w) {
        // The member id comes before the code, unlike the requests above that start with their
        // action byte.
        w.writeInt(memberId);
        w.writeByte(code);
    });
}
