#pragma once
// Integer basics in wrapping 32-bit arithmetic, and a gauge's step over 64-bit server values.
#include <cstdint>

class MathUtil {
public:
    // -a when a < 0 (the lowest value stays itself), else a.
    static int32_t abs(int32_t a) { return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a; }
    static int32_t min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t max(int32_t a, int32_t b) { return a > b ? a : b; }
    // 1 when b < 1, else the product of b factors a, wrapping.
    static int32_t pow(int32_t a, int32_t b) {
        // Squaring gives the same product modulo 2^32 in at most 31 steps.
        uint32_t r = 1, base = static_cast<uint32_t>(a);
        for (uint32_t e = b < 1 ? 0u : static_cast<uint32_t>(b); e != 0; e >>= 1) {
            if (e & 1u) r *= base;
            base *= base;
        }
        return static_cast<int32_t>(r);
    }
    // A shown gauge value one step toward the actual one: there at once upward, down by half the
    // gap (at least 1). The gap of two server values can pass int64's range: it is taken unsigned.
    static int64_t gaugeStep(int64_t shown, int64_t actual) {
        if (actual >= shown) return actual;
        const uint64_t gap = static_cast<uint64_t>(shown) - static_cast<uint64_t>(actual);
        return static_cast<int64_t>(static_cast<uint64_t>(shown) - (gap > 1 ? gap >> 1 : 1));
    }
};
