#pragma once
// The server's answers to the game screen's actions on the map.
//
// Layouts:
// - AUTO_FIGHT -116: i8 value (1: the auto-fight step may run).
// - NPC_TALK 61 (the answer to an NPC request, 33): i16 NPC template id, utf speech, i8 n, n x utf
//   menu entries. The NPC speaks its text in a chat popup and its menu opens (each entry is action
//   11057 with the NPC); no entries: the speech alone. An NPC not on the map changes nothing.
class DispatchTable;

class ActionHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
