#pragma once
// A body part: a fixed-length list of small images with offsets, picked per frame by
// Char::FRAME_TABLE.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/PartImage.h"

class BodyPart {
public:
    // Images per kind: 0 head 3, 1 body 17, 2 leg 14, 3 fourth image 2; other kinds get none.
    static int32_t imageCount(int32_t kind) {
        switch (kind) {
            case 0: return 3;
            case 1: return 17;
            case 2: return 14;
            case 3: return 2;
            default: return -1;
        }
    }
    explicit BodyPart(int32_t kind) : kind(kind) {
        if (const int32_t n = imageCount(kind); n > 0) images.resize(size_t(n));
    }
    int32_t kind = 0;
    std::vector<PartImage> images;
};
