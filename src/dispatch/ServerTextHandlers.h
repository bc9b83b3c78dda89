#pragma once
// The server's texts for the player: each goes to the notice box over the own character and, in
// the new interface, to the news ticker and the chat panel. Server texts are NFC.
//
// Layouts:
// - NOTICE -25: utf text (Normal on the ticker, a System line of the chat).
// - NEWS_HIGH 94: utf text (High on the ticker, a System line of the chat).
// - CHAT_LINE 92: utf sender name, utf text. Only a line without a sender (a system line) is
//   shown, as -25; one with a sender is logged and dropped.
// - SERVER_TEXT 24 sub 4: utf text (Normal on the ticker, a Server line of the chat; not in the
//   notice box).
class DispatchTable;

class ServerTextHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
