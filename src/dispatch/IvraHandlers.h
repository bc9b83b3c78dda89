#pragma once
// The new interface's messages: command -48, the replies of its panels, routed by IvraRouter; and
// the chat lines that only its chat panel keeps.
//
// Layouts:
// - CHAT_PLAYER -72: i32 senderId, utf sender name, utf text (a private message; in the classic
//   interface it goes to the classic panel's message list).
// - CHAT_WORLD -71: i32 senderId, utf sender name, utf text (a World line; provisional layout, as
//   the private message's).
class DispatchTable;

class IvraHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
