#pragma once
// A lucky-wheel ball: a token that the lucky wheel moves and paints itself. Completed later with
// the characters (its inner character); for now the record the lucky wheel uses.
#include <cstdint>

class ScriptedChar {
public:
    int32_t posX = 0, posY = 0;
    // -999: none (targetY -999: not picked).
    int32_t targetX = -999, targetY = -999;
    // Point of the ring the ball stands on (0..174).
    int32_t ringIndex = 0;
    int32_t speedY = 0, speedX = 0, dirX = 0;
    // Small-image id: first the offered prize, later the won one.
    int32_t icon = 0;
    bool visible = true;
    bool landed = false;
    bool revealed = false;
};
