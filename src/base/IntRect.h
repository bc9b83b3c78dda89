#pragma once
// A point or rectangle of integers; mostly used as a point (walk and waypoint targets). A way point
// keeps its movement kind in kind and its direction (-1, 0 or 1) in w.
#include <cstdint>

struct IntRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t h = 0;
    int32_t w = 0;
    int32_t kind = 0;

    IntRect() = default;
    IntRect(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    IntRect(int32_t x_, int32_t y_, int32_t w_, int32_t h_) : x(x_), y(y_), h(h_), w(w_) {}
    // A way point: the point, its kind and its direction.
    static IntRect waypoint(int32_t x, int32_t y, int32_t kind, int32_t direction) {
        IntRect r(x, y);
        r.kind = kind;
        r.w = direction;
        return r;
    }
};
