#pragma once
// The in-game registration flow. Completed later with the start screens; nothing is ever pending yet.
class Registration {
public:
    static void update() {}
    static bool isPending() { return false; }
    // True when a registration was in progress (it then shows its own message).
    static bool fail() { return false; }
    static void cancel() {}
};
