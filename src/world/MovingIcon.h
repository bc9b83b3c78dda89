#pragma once
// A moving icon on the map. Completed later with the map; for now its point constructor, which the
// canvas's drag trail uses as a point record.
#include <cstdint>

class MovingIcon {
public:
    MovingIcon() = default;
    MovingIcon(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t x = 0;
    int32_t y = 0;
};
