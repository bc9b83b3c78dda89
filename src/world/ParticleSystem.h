#pragma once
// The fireworks of the sky: every few seconds a burst of 72 sparks opens near the top of the
// screen. The system times the bursts (33 wait steps of at least STEP_MS each) and holds the burst
// in flight; it advances only while the background painter paints it.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class DrawContext;
class ParticleEmitter;

class ParticleSystem {
public:
    static constexpr int64_t STEP_MS = 150;

    // The burst in flight (at most one after the first burst).
    inline static ObjectList<std::shared_ptr<ParticleEmitter>> emitters;
    // A burst is being timed.
    inline static bool waiting = false;
    inline static int32_t waitSteps = 0;
    inline static int64_t lastStepTime = 0;

    // One frame: a wait step when it is due (the 33rd opens a new burst within 100 pixels of the
    // top and 50 of the sides), the sparks, and a new wait once a burst has opened.
    static void paint(DrawContext& g);
    static void resetState();
};
