#pragma once
// A pending invitation shown on the game screen. Completed later with the game screen.
class DrawContext;

class TimedInvite {
public:
    void paint(DrawContext& /*g*/) {}
};
