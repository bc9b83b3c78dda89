#pragma once
// The one entry of server command -48, the replies of the new interface's panels: it reads the
// unsigned sub-kind byte and hands the message, its reader after that byte, to the owner of the
// sub-kind: 6 mail, 7 lucky wheel, 8 welfare, 9 rank board, 10 auction, 11 seed timer, 12 clan
// requests. A sub-kind outside 6..12, or one whose owner does not take it now, is left unread.
// The panels' untracked requests of the same command go out through it too.
#include <cstdint>

class Message;

class IvraRouter {
public:
    // Whether a reply of this sub-kind is handed on now: 6, 8 and 10 while the new interface is on
    // or their panel exists, 7, 9 and 11 while it is on, 12 always.
    static bool accepts(int32_t subKind);
    static void onMessage(Message& message);
    // Command -48 with the sub-kind and the action byte, to the game session.
    static void sendRequest(int8_t subKind, int8_t action);
};
