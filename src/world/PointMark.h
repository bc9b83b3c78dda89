#pragma once
// A screen point with three counters: the canvas keeps its last four pointer points in a ring of
// them, and the radar cards use them as sparkles.
#include <cstdint>

class PointMark {
public:
    // A sparkle; its card sets every field.
    PointMark() = default;
    // A point of the canvas's ring.
    PointMark(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t x = 0;
    int32_t y = 0;
    int32_t frame = 0;
    int32_t delay = 0;
    int32_t counter = 0;
};
