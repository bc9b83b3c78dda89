#pragma once
// The small animated companion floating beside a character. Completed later with the companion
// overlay (its look, frames and painting); for now the easing target the character's update sets
// and the easing step that follows it.
#include <cstdint>

class CharOverlay {
public:
    int32_t facing = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t x = 0, y = 0;
    int32_t xFraction = 0, yFraction = 0;

    // A quarter of the remaining distance per axis, the sixteenths carried.
    void update() {
        ease(x, xFraction, targetX);
        ease(y, yFraction, targetY);
    }

private:
    static void ease(int32_t& pos, int32_t& fraction, int32_t target) {
        if (pos == target) return;
        const int32_t a = fraction + 4 * (target - pos);
        pos += a >> 4;
        fraction = a & 15;
    }
};
