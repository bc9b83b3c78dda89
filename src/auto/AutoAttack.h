#pragma once
// The automatic attack. Completed later with the automation.
class AutoAttack {
public:
    // True when a tap on the game screen closes the automation's menu (it then handles the tap).
    static bool closeMenuOnButtonTap() { return false; }
    // Turns the automatic attack off and drops its target. Completed later.
    static void resetAttack() {}
    // The automatic attack is on, and its per-frame step. Completed later with the automation.
    static bool isActive() { return false; }
    static void update() {}
};
