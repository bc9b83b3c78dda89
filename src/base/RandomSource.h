#pragma once
// A pseudo-random generator with a clock-based seed, or a fixed one where a test replays a
// sequence. One thread at a time.
#include <cstdint>
#include <random>

class RandomSource {
public:
    RandomSource();
    explicit RandomSource(uint32_t seed) : gen(seed) {}

    // 0..2147483646.
    int32_t next();
    // 0..n-1; 0 when n <= 0.
    int32_t next(int32_t n);
    // a..b-1; a when b <= a.
    int32_t next(int32_t a, int32_t b);

private:
    std::mt19937 gen;
};
