#pragma once
// The footprints a running character leaves on the ground. Completed later with the popups (the
// marker images and their fading); for now the call the running character makes.
#include <cstdint>

class MoveMarker {
public:
    // A footprint at (x, y) drawn with the transform for lifetimeMs; variant picks the foot.
    static void create(int32_t /*x*/, int32_t /*y*/, int32_t /*transform*/, int32_t /*lifetimeMs*/, bool /*variant*/) {}
};
