#pragma once
// The hand that points at the next quest target. Completed later with the game screen.
class DrawContext;

class GuideArrow {
public:
    inline static bool showHand = false;
    static void update() {}
    static void paint(DrawContext& /*g*/) {}
};
