/*
 * Seeds a Mersenne Twister generator from two clock readings and a shared counter, then draws
 * whole numbers from it. The ranged draws leave out their upper bound and answer an empty range
 * without using the generator.
 */
#include "base/RandomSource.h"

#include <atomic>

#include "host/Clock.h"
#include "host/Services.h"

namespace {

// Sources made within one millisecond still get different seeds.
uint32_t nextSeed() {
    static std::atomic<uint64_t> counter{0};
    uint64_t z = static_cast<uint64_t>(host::clock().monotonicMillis()) +
                 counter.fetch_add(1) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(host::clock().wallMillisUtc());
    // These shifts and multiplications spread a small difference in the sum over the whole word,
    // because only its low 32 bits are returned.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

}  // namespace

RandomSource::RandomSource() : gen(nextSeed()) {}

int32_t RandomSource::next() { return std::uniform_int_distribution<int32_t>(0, 2147483646)(gen); }

int32_t RandomSource::next(int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(gen);
}

int32_t RandomSource::next(int32_t a, int32_t b) {
    if (b <= a) return a;
    // The span may exceed 32 bits.
    const int64_t span = static_cast<int64_t>(b) - a;
    // From -2000000000 to 2000000000 the span is 4000000000, so the draw is made in 64 bits; the
    // sum lies below b and fits 32 bits again.
    return static_cast<int32_t>(a + std::uniform_int_distribution<int64_t>(0, span - 1)(gen));
}
