#pragma once
// What one frame's pointer test of a scroll list decided.
#include <cstdint>

struct ScrollHit {
    // The list is being dragged after this frame's test.
    bool isDown = false;
    // The list's choice after the test; -1 for none (also for an index outside the list).
    int32_t selected = -1;
    // A choice was completed in this frame.
    bool isSelect = false;
};
