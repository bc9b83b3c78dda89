#pragma once
// The server's answers to the game screen's actions on the map.
//
// Layouts:
// - AUTO_FIGHT -116: i8 value (1: the auto-fight step may run).
// (NPC_TALK 61, the answer to an NPC request, is the NPCs' handler's.)
class DispatchTable;

class ActionHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
