#pragma once
// The world's answers to the game screen's input and to the chat: a second scripted player ("Minh
// Khôi") who stays on the meadow, changes its flag and invites the own character to trade; the
// area chat line of the own character comes back as this player's line (then a code pad), a
// private message to it gets an answer, a World line comes back with this player's answer and
// costs the gems (38 again with 4 blue gems and 4 rubies), the flag icons are sent when asked for,
// and the code pad's letters are checked. In the chat world (--world chat) the player only
// enters, no code pad follows an area line, and the own character belongs to a clan (its id in
// 38, the clan in -53): a Guild line comes back as a clan message. A friend request is logged.
//
// Field orders (the client reads them in the same order; 118 and 119 are provisional codes, and
// so is the layout of the -71 echo):
// 44 (request):  shifted text, i8 proof byte.
// 44 (reply):    i32 speaker charId, utf text.
// -72 (request): i32 playerId, shifted text.
// -72 (reply):   i32 senderId, utf sender name, utf text.
// -71 (request): shifted text.
// -71 (reply):   i32 senderId, utf sender name, utf text.
// -51 (request): i8 kind (0 a Guild line), shifted text.
// -51 (reply):   i8 0, i32 messageId, i32 senderId, utf sender name, i8 role, i32 time - 1e9 s,
//                utf text, i8 highlight.
// 53 (request):  shifted text (the name).
// -103 (request): i8 action, [i8 flag unless action 0]; action 2 asks for the flag icons.
// -103 (reply):  i8 1 (change), i32 charId, i8 flag; i8 2 (icons), i8 n, n x (i8 flag, i16 image id).
// 118:           i32 charId, i8 kind (3 or 4), utf text.
// 119:           i32 charId.
// -86 (request): i8 action 1 (accept), i32 playerId.
// -85 (request): i8 letter (upper case).
#include <cstdint>
#include <string>

#include "testserver/World.h"

namespace testserver {

class ChatPart final : public WorldPart {
public:
    const char* name() const override { return "chat"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kWorld = "chat";
    static constexpr int32_t kClanId = 3301;
    static constexpr const char* kWorldAnswer = "Chào cả kênh thế giới!";
    static constexpr int32_t kPlayerId = 7201;
    static constexpr const char* kPlayerName = "Minh Khôi";
    // On the grass right of the cliff.
    static constexpr int kX = 1150, kGroundY = 240;
    static constexpr int kFlag = 3;
    static constexpr int kFlagImage = 2470;
    // The answer of the code pad whose letters the client shows.
    static constexpr const char* kCodeLetters = "QWERT";
    static constexpr const char* kCodeAnswer = "TEW";
    static constexpr const char* kPrivateAnswer = "Chào bạn, mình đây!";
    // When the player arrives, changes its flag and invites (ms after the character selection).
    static constexpr int kEnterMs = 300, kFlagMs = 900, kTradeMs = 1400;

private:
    std::string typed_;
    int32_t clanMessageId_ = 0;
};

}  // namespace testserver
