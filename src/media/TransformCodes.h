#pragma once
// The eight transform codes of image blits; any other value draws like TRANSFORM_NONE.
#include <cstdint>

class TransformCodes {
public:
    static constexpr int32_t TRANSFORM_NONE = 0;
    static constexpr int32_t TRANSFORM_FLIP_VERTICAL = 1;      // upside down
    static constexpr int32_t TRANSFORM_MIRROR = 2;             // left to right
    static constexpr int32_t TRANSFORM_ROTATE_180 = 3;
    static constexpr int32_t TRANSFORM_MIRROR_ROTATE_270 = 4;  // mirrored, then 270 degrees clockwise
    static constexpr int32_t TRANSFORM_ROTATE_90 = 5;          // clockwise
    static constexpr int32_t TRANSFORM_ROTATE_270 = 6;
    static constexpr int32_t TRANSFORM_MIRROR_ROTATE_90 = 7;
};
