#pragma once
// One name of the named image store.
#include <cstdint>

#include "media/Image.h"

struct ImageEntry {
    // The picture, or none while it is missing.
    ImagePtr image;
    // Seconds of the canvas's coarse clock at the last read; 0 for an entry made by put.
    int64_t lastUse = 0;
    // Reads left before the next request to the server.
    int32_t retryCountdown = 0;
    // Animation frames stacked vertically in image.
    int8_t frames = 1;
};
