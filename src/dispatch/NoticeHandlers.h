#pragma once
// The server's notices to the player. Server texts are NFC; a chat line from a character that is
// not on the map changes nothing but the new interface's Area channel (for the own character's lines).
//
// Layouts:
// - TIMED_ROW 65: i8 id, utf label, i16 seconds (0 removes a present row).
// - BANNER 93: utf text.
// - MOD_BANNER 98: utf text (the automation's scrolling banner).
// - BUFF_ICON -106: i16 id (also the icon's small image), i16 seconds.
// - BIG_NOTICE -126: i8 type; 0: utf text (the big notice); 1: utf digits, utf text (the lucky
//   number).
// - SERVER_ALERT -21: utf text (the log-in road's hook first, then the game screen's alert).
// - CHAT 44: i32 charId, utf text (another player's line in the chat box; in the new interface also
//   on the chat panel's Area channel).
#include <functional>
#include <string>

class DispatchTable;

class NoticeHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
