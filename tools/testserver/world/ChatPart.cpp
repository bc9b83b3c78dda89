#include "testserver/world/ChatPart.h"

#include "testserver/world/WeatherPart.h"

#include <string>

namespace testserver {
namespace {

constexpr int kChat = 44, kChatPlayer = -72, kFlagCmd = -103, kCodeKey = -85, kCharInfo = 30;
constexpr int kTradeInvite = 119, kTrade = -86, kCaptcha = -2;

Body enterMessage() {
    Body b;
    b.i32(ChatPart::kPlayerId).i32(0).i8(3).flag(false).i8(0).i8(0).i8(0).i16(30).utf(ChatPart::kPlayerName);
    b.i64(4000).i64(4000).i16(-1).i16(-1).i16(-1).i16(ChatPart::kX).i16(ChatPart::kGroundY).flag(false);
    b.i8(0);
    return b;
}

Body flagChange() {
    Body b;
    b.i8(1).i32(ChatPart::kPlayerId).i8(ChatPart::kFlag);
    return b;
}

}  // namespace

void ChatPart::enter(WorldSession& s) {
    // Only the default world: the areas with a world of their own count their players and popups.
    if (!s.world().empty()) return;
    s.after(kEnterMs, [&s] {
        if (s.send(kCharInfo, enterMessage())) s.log("> CHAR_INFO player " + std::to_string(kPlayerId));
    });
    s.after(kFlagMs, [&s] {
        if (s.send(kFlagCmd, flagChange())) s.log("> flag change of " + std::to_string(kPlayerId));
    });
    s.after(kTradeMs, [&s] {
        if (s.send(kTradeInvite, Body().i32(kPlayerId))) s.log("> trade invite from " + std::to_string(kPlayerId));
    });
}

bool ChatPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (!s.world().empty()) return false;
    BodyReader r(f.body);
    if (f.cmd == kChat) {
        const auto text = r.shifted();
        const auto proof = r.sized(1, false);
        if (!text || !proof || int(*proof) != s.proofByte()) {
            s.log("< chat: malformed");
            return true;
        }
        s.log("< chat " + *text);
        s.send(kChat, Body().i32(kPlayerId).utf(*text));
        // Then a code pad: its picture, its letters and an empty answer buffer.
        const ByteVec picture = WeatherPart::captchaPicture(s.zoom);
        Body pad;
        pad.i8(0).i16(int(picture.size())).raw(picture).utf(kCodeLetters).utf("");
        if (s.send(kCaptcha, pad)) s.log("> a code pad");
        return true;
    }
    if (f.cmd == kChatPlayer) {
        const auto to = r.sized(4, true);
        const auto text = r.shifted();
        if (!to || !text) {
            s.log("< chat player: malformed");
            return true;
        }
        s.log("< chat player " + std::to_string(*to) + " " + *text);
        if (*to == kPlayerId) s.send(kChatPlayer, Body().i32(kPlayerId).utf(kPlayerName).utf(kPrivateAnswer));
        return true;
    }
    if (f.cmd == kFlagCmd) {
        const auto action = r.sized(1, true);
        if (!action || *action != 2) return false;
        s.log("< flag icons asked");
        s.send(kFlagCmd, Body().i8(2).i8(1).i8(kFlag).i16(kFlagImage));
        s.send(kFlagCmd, flagChange());
        return true;
    }
    if (f.cmd == kTrade) {
        const auto action = r.sized(1, true);
        const auto who = r.sized(4, true);
        if (action && *action == 1 && who) s.log("< trade accepted with " + std::to_string(*who));
        return action && *action == 1;
    }
    if (f.cmd == kCodeKey) {
        const auto letter = r.sized(1, false);
        if (!letter) return true;
        const char c = char(*letter);
        typed_.push_back(c);
        const std::string answer = kCodeAnswer;
        const bool right = typed_.size() <= answer.size() && answer[typed_.size() - 1] == c;
        s.log(std::string("< code key ") + c + (right ? " ok" : " wrong"));
        if (!right) typed_.clear();
        else if (typed_ == answer) {
            s.log("> code pad solved");
            typed_.clear();
        }
        return true;
    }
    return false;
}

}  // namespace testserver
