/*
 * Gives the client a scripted player to talk to, in the default world and in the chat world. Entry
 * brings the player in; then the chat world gets the clan, while the default world gets a flag
 * change and a trade invite. Incoming frames are logged and, where the script has an answer,
 * answered as that player or echoed as the own character. Two values persist between frames: the
 * last clan message id and the letters typed so far on the code pad.
 */
#include "testserver/world/ChatPart.h"

#include <chrono>
#include <string>

#include "testserver/world/PanelPart.h"
#include "testserver/world/RecordsPart.h"
#include "testserver/world/WeatherPart.h"

namespace testserver {
namespace {

constexpr int kChat = 44, kChatPlayer = -72, kFlagCmd = -103, kCodeKey = -85, kCharInfo = 30;
constexpr int kTradeInvite = 119, kTrade = -86, kCaptcha = -2;
constexpr int kChatWorld = -71, kClanChat = -51, kClanData = -53, kAddFriend = 53, kOwnInfo = 38;
// The clan sent at entry comes from PanelPart, so the build stops if the two ids drift apart.
static_assert(ChatPart::kClanId == PanelPart::kClanId, "the chat world's clan is the panel world's");

// The worlds the chat player plays in.
bool playsIn(const WorldSession& s) { return s.world().empty() || s.world() == ChatPart::kWorld; }

// Falls back to the name derived from the character id when the session has none.
std::string ownName(const WorldSession& s) {
    return s.charName.empty() ? RecordsPart::ownName(s.charId) : s.charName;
}

Body enterMessage() {
    Body b;
    b.i32(ChatPart::kPlayerId).i32(0).i8(3).flag(false).i8(0).i8(0).i8(0).i16(30).utf(ChatPart::kPlayerName);
    b.i64(4000).i64(4000).i16(-1).i16(-1).i16(-1).i16(ChatPart::kX).i16(ChatPart::kGroundY).flag(false);
    b.i8(0);
    return b;
}

// Shared by the timed change after entry and the answer to the icon request, so both state the
// same flag.
Body flagChange() {
    Body b;
    b.i8(1).i32(ChatPart::kPlayerId).i8(ChatPart::kFlag);
    return b;
}

}  // namespace

void ChatPart::enter(WorldSession& s) {
    // Only the default world and the chat world: the areas with a world of their own count their
    // players and popups.
    if (!playsIn(s)) return;
    s.after(kEnterMs, [&s] {
        if (s.send(kCharInfo, enterMessage())) s.log("> CHAR_INFO player " + std::to_string(kPlayerId));
    });
    // The chat world ends here: it gets the clan but neither the flag change nor the trade invite.
    if (s.world() == kWorld) {
        s.after(kEnterMs, [&s] {
            if (s.send(kClanData, PanelPart::ownClan())) s.log("> CLAN_DATA own clan");
        });
        return;
    }
    s.after(kFlagMs, [&s] {
        if (s.send(kFlagCmd, flagChange())) s.log("> flag change of " + std::to_string(kPlayerId));
    });
    s.after(kTradeMs, [&s] {
        if (s.send(kTradeInvite, Body().i32(kPlayerId))) s.log("> trade invite from " + std::to_string(kPlayerId));
    });
}

bool ChatPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (!playsIn(s)) return false;
    BodyReader r(f.body);
    if (f.cmd == kChat) {
        // The reader moves forward with each read, so the text has to be taken before the proof
        // byte that follows it.
        const auto text = r.shifted();
        const auto proof = r.sized(1, false);
        // A wrong proof byte is treated like an unreadable frame: it is logged, and neither the
        // echo nor the code pad follows.
        if (!text || !proof || int(*proof) != s.proofByte()) {
            s.log("< chat: malformed");
            return true;
        }
        s.log("< chat " + *text);
        // The text comes back under the scripted player's id, not the sender's.
        s.send(kChat, Body().i32(kPlayerId).utf(*text));
        if (s.world() == kWorld) return true;
        // Then a code pad: its picture, its letters and an empty answer buffer.
        const ByteVec picture = WeatherPart::captchaPicture(s.zoom);
        Body pad;
        // The raw picture has no length of its own, so its size goes directly before it.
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
        // Only messages to the scripted player get the private answer; those to other ids are just
        // logged.
        if (*to == kPlayerId) s.send(kChatPlayer, Body().i32(kPlayerId).utf(kPlayerName).utf(kPrivateAnswer));
        return true;
    }
    if (f.cmd == kChatWorld) {
        const auto text = r.shifted();
        if (!text) {
            s.log("< chat world: malformed");
            return true;
        }
        s.log("< chat world " + *text);
        // The own line goes out first, under the own id and name, and the scripted player's answer
        // follows it.
        s.send(kChatWorld, Body().i32(s.charId).utf(ownName(s)).utf(*text));
        s.send(kChatWorld, Body().i32(kPlayerId).utf(kPlayerName).utf(kWorldAnswer));
        // The line's price: the gems that let the character talk on World.
        if (s.send(kOwnInfo, RecordsPart::ownInfo(s.charId, s.charName, s.charHead, s.world(), 4, 4)))
            s.log("> OWN_INFO with 4 gems and 4 rubies");
        return true;
    }
    if (f.cmd == kClanChat) {
        const auto kind = r.sized(1, true);
        // Only kind 0, a text, is handled; other kinds are left unclaimed.
        if (!kind || *kind != 0) return false;
        const auto text = r.shifted();
        if (!text) {
            s.log("< clan chat: malformed");
            return true;
        }
        // Without the clan of the chat world there is nobody to echo the line to, so it is logged
        // and no message id is used up.
        if (s.world() != kWorld) {
            s.log("< clan chat outside a clan " + *text);
            return true;
        }
        s.log("< clan chat " + *text);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
        Body b;
        // The id is raised before use, so no two messages of a session share one. The time is in
        // seconds less 1,000,000,000: a clock of 1,700,000,000 is sent as 700,000,000.
        b.i8(0).i32(++clanMessageId_).i32(s.charId).utf(ownName(s)).i8(0).i32(int32_t(seconds - 1000000000));
        b.utf(*text).i8(0);
        if (s.send(kClanChat, b)) s.log("> clan message");
        return true;
    }
    if (f.cmd == kAddFriend) {
        const auto name = r.shifted();
        s.log(name ? "< friend request " + *name : "< friend request: malformed");
        return true;
    }
    if (f.cmd == kFlagCmd) {
        const auto action = r.sized(1, true);
        // Action 2 asks for the icons. The reply names the image of the one flag in use and then
        // repeats the player's flag change.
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
        // An accept without a readable id is still claimed, only not logged; other trade actions
        // are left unclaimed.
        return action && *action == 1;
    }
    if (f.cmd == kCodeKey) {
        const auto letter = r.sized(1, false);
        if (!letter) return true;
        const char c = char(*letter);
        typed_.push_back(c);
        const std::string answer = kCodeAnswer;
        // Since a wrong letter clears typed_, what was typed before is always a correct beginning,
        // and checking the newest letter is enough. The length test comes first to keep the index
        // inside the answer.
        const bool right = typed_.size() <= answer.size() && answer[typed_.size() - 1] == c;
        s.log(std::string("< code key ") + c + (right ? " ok" : " wrong"));
        // The wrong letter is dropped too and does not start a new try. With an answer "abc",
        // typing a, a, b, c fails at the second a, then at b and at c.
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
