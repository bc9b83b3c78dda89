#pragma once
// A token that the lucky wheel moves across the screen, one per prize of a round: a position, a
// target, speeds and flags, and a character of its own standing in for a character with no look.
// The screen steps and paints the tokens itself.
#include <cstdint>
#include <memory>

class Char;

class ScriptedChar {
public:
    int32_t posX = 0, posY = 0;
    // -999: none (targetY -999: not picked).
    int32_t targetX = -999, targetY = -999;
    // The token's place on the ring (25 x its place in the row at the start, 0..174).
    int32_t ringIndex = 0;
    int32_t speedY = 0, speedX = 0, dirX = 0;
    // Small-image id: first the offered prize, later the won one.
    int32_t icon = 0;
    // Moving and shown; true at construction.
    bool visible = true;
    bool landed = false;
    bool revealed = false;
    std::shared_ptr<Char> innerChar;

    // innerChar: a fresh character with an id from -999 to -801 (so it is never taken for a server
    // character and never blinks), no parts and no name, HP 20 of 20.
    void makeChar();
    // innerChar stands where the token is.
    void syncChar();
};
