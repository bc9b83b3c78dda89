/*
 * The constructor makes all the sparks at once, and paint both moves them and drops those that are
 * gone, so an old burst ends up as an empty list.
 */
#include "world/ParticleEmitter.h"

#include <cstdlib>

#include "world/Particle.h"

ParticleEmitter::ParticleEmitter(int32_t x, int32_t y, int32_t angleStep, int32_t count, RandomSource random)
    : x(x), y(y), angleStep(angleStep), count(count), random(std::move(random)) {
    for (int32_t i = 0; i < count; ++i) {
        // The remainder is taken before abs, so abs sees -7 to 7 and cannot overflow: -13 gives
        // -5, then 5, and speed 8.
        const int32_t speed = std::abs(this->random.next() % 8) + 3;
        const int32_t colour = palette[size_t(std::abs(this->random.next() % 8))];
        particles.add(std::make_shared<Particle>(x, y, speed, i * angleStep, colour));
    }
}

void ParticleEmitter::paint(DrawContext& g) {
    for (int32_t i = 0; i < particles.size();) {
        const auto spark = particles.get(i);
        if (!spark || spark->py < -200) {
            // The next spark slides into index i, so i stays as it is.
            particles.removeAt(i);
            continue;
        }
        spark->paint(g);
        ++i;
    }
}
