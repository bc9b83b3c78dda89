#pragma once
// A point or rectangle of integers; mostly used as a point (walk and waypoint targets).
#include <cstdint>

struct IntRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t h = 0;
    int32_t w = 0;

    IntRect() = default;
    IntRect(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    IntRect(int32_t x_, int32_t y_, int32_t w_, int32_t h_) : x(x_), y(y_), h(h_), w(w_) {}
};
