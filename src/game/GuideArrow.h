#pragma once
// The hand that points at the next quest target. Completed later with the game screen.
class DrawContext;

class GuideArrow {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        showHand = false;
    }

    inline static bool showHand = false;
    static void update() {}
    static void paint(DrawContext& /*g*/) {}
};
