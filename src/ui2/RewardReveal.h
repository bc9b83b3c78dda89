#pragma once
// The reward reveal of the new interface. Completed later with the service panels; for now only
// whether it exists and is showing, which keeps text fields from taking the focus.
#include <memory>

class DrawContext;

class RewardReveal {
public:
    // None again (made at the next use).
    static void resetState();
    static bool exists();
    // Creates it on first use.
    static RewardReveal& getInstance();

    // The reveal is being shown.
    bool visible = false;

    // Completed later with the service panels.
    void update() {}
    void handleInput() {}
    void paint(DrawContext& /*g*/) {}
    // Hides the reveal. Completed later with the service panels.
    void close() { visible = false; }
};
