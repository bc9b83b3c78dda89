#pragma once
// The messages that the game screen's input answers: a character's flag change and the invites of
// other players (the area chat line is the notices'). Server texts are NFC; a message naming a
// character that is not on the map changes nothing.
//
// Layouts (the two invites take provisional codes; the test server plays the same table):
// - FLAG -103 (stage 2), action 1: i32 charId, i8 flag (the flag icons are asked for when none are
//   known: request -103 with action 2 and the flag).
// - PLAYER_INVITE 118 (provisional): i32 charId, i8 kind (3 or 4; any other kind shows nothing),
//   utf text. Accepting answers request -59 (1, kind, charId).
// - TRADE_INVITE 119 (provisional): i32 charId. Accepting answers request -86 (1, charId).
class DispatchTable;

class InputHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
