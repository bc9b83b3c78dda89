#pragma once
// A game-screen action that fires when it is due. Completed later with the new interface's panels.
class DelayedAction {
public:
    static void tick() {}
};
