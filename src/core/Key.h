#pragma once
// Slot numbers of the canvas's key arrays, in a fixed order; adjusted once for desktop.
#include <array>
#include <cstdint>

class Key {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The n-th holds n - 1; on desktop the 13th to 16th hold 15 to 18.
    inline static std::array<int32_t, 21> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    static void adjustForDesktop();
};
