#pragma once
// One spark of a fireworks burst. It lives in screen pixels measured from the bottom-right corner
// (a spark at (px, py) is drawn at (screen width - px, screen height - py), so a larger py is
// higher), flies from the burst point along its angle, slows and falls under gravity, and leaves a
// trail of its two previous points. It steps at most once per STEP_MS of wall-clock time, and only
// while it is painted.
#include <array>
#include <cstdint>

class DrawContext;

class Particle {
public:
    static constexpr int64_t STEP_MS = 150;

    // At the burst point; the canvas size and the time are those of its creation.
    Particle(int32_t x, int32_t y, int32_t speed, int32_t angle, int32_t colour);

    int32_t screenWidth = 0, screenHeight = 0;
    int32_t startX = 0, startY = 0;
    // (0, 0) until the first step.
    int32_t px = 0, py = 0;
    // Pixels per step along the angle (degrees).
    int32_t speed = 0;
    int32_t angle = 0;
    int32_t steps = 0;
    int32_t colour = 0;
    float gravity = 1.0f;
    int64_t lastStepTime = 0;
    bool active = true;
    // The two previous points, both the burst point at first.
    std::array<int32_t, 2> trailX{}, trailY{};

    // The spark and its trail, 1 x 2 pixels each; then a step while active.
    void paint(DrawContext& g);
    void step();
};
