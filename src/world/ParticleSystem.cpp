/*
 * A two-state cycle run by paint: while waiting is set it counts wait steps, and opening a burst
 * clears the flag so that the end of the same call starts the next wait. The very first call finds
 * the flag clear and just starts a wait.
 */
#include "world/ParticleSystem.h"

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "world/ParticleEmitter.h"

void ParticleSystem::paint(DrawContext& g) {
    if (waiting) {
        const int64_t now = SystemUtil::currentTimeMillis();
        if (now - lastStepTime >= STEP_MS) {
            ++waitSteps;
            lastStepTime = now;
        }
        // 33 steps of 150 ms make at least about 4.8 seconds between bursts.
        if (waitSteps > 32) {
            waiting = false;
            emitters.clear();
            const int32_t w = GameCanvas::width, h = GameCanvas::height;
            // 72 sparks 5 degrees apart fill the full circle of 360.
            emitters.add(std::make_shared<ParticleEmitter>(GameUtil::randomBetween(50, w - 50),
                                                           GameUtil::randomBetween(h - 100, h), 5, 72));
        }
    }
    for (const auto& emitter : emitters)
        if (emitter) emitter->paint(g);
    if (!waiting) {
        waiting = true;
        waitSteps = 0;
    }
}

void ParticleSystem::resetState() {
    emitters.clear();
    waiting = false;
    waitSteps = 0;
    lastStepTime = 0;
}
