#pragma once
// One image of a body part: a small-image id and its offsets.
#include <cstdint>

class PartImage {
public:
    int16_t imageId = 0;
    int8_t dx = 0;
    int8_t dy = 0;
};
