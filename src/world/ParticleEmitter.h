#pragma once
// One fireworks burst: count sparks from one point, angleStep degrees apart, each with its own
// speed and colour drawn from the burst's own random source.
#include <array>
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"
#include "base/RandomSource.h"

class DrawContext;
class Particle;

class ParticleEmitter {
public:
    static constexpr std::array<int32_t, 8> PALETTE = {0xFF0000, 0xFFFF00, 0x00FF00, 0xFFFFFF,
                                                       0x0000FF, 0x00FFFF, 0xF0F0F0, 0xC0C0C0};

    // Spark i: speed 3 to 10 and a palette colour, in that order of draws; angle i x angleStep.
    ParticleEmitter(int32_t x, int32_t y, int32_t angleStep, int32_t count, RandomSource random = RandomSource());

    int32_t x = 0, y = 0;
    int32_t angleStep = 0;
    int32_t count = 0;
    RandomSource random;
    ObjectList<std::shared_ptr<Particle>> particles;
    std::array<int32_t, 8> palette = PALETTE;

    // Every spark in list order; one that has fallen below -200 leaves the burst instead.
    void paint(DrawContext& g);
};
