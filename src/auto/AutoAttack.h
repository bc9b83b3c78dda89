#pragma once
// The automatic attack. Completed later with the automation.
class AutoAttack {
public:
    // True when a tap on the game screen closes the automation's menu (it then handles the tap).
    static bool closeMenuOnButtonTap() { return false; }
    // Turns the automatic attack off and drops its target. Completed later.
    static void resetAttack() {}
    // The automatic attack runs. Completed later: it never runs yet.
    static bool isActive() { return false; }
    // The automatic attack's button. Completed later: nothing yet.
    static void openMenu() {}
    // Its per-frame step. Completed later with the automation.
    static void update() {}
};
