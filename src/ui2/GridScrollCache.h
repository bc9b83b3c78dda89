#pragma once
// The desktop smoothing of one grid's scroll offset (IvraItemGrid.paintOffset).
#include <cstdint>

struct GridScrollCache {
    // Smoothed vertical offset.
    double shown = 0;
    // Seconds since start-up and the frame number at the last update; lastFrame -1 when new.
    double lastTime = 0;
    int32_t lastFrame = -1;
    // Pointer y at the last update while dragged.
    int32_t lastPointerY = 0;
    bool active = false;
    bool wasDragging = false;
};
