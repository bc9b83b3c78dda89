#pragma once
// Small helpers of the host tests: a main-thread fixture and pixel-set checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/Thread.h"
#include "host/Types.h"
#include "host/testing/HeadlessSurface.h"

namespace hosttest {

// Textures, targets and fonts are main-thread objects: the test thread plays "Main".
class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { host::Thread::setCurrentName("Main"); }
};

inline bool isBlack(host::Rgba8 p) { return p.r == 0 && p.g == 0 && p.b == 0; }

// Bounding box of the pixels that are not black (w = h = 0 when there are none).
inline host::IntRect coveredBox(const host::PixelBuffer& px) {
    int x0 = px.w, y0 = px.h, x1 = -1, y1 = -1;
    for (int y = 0; y < px.h; ++y) {
        for (int x = 0; x < px.w; ++x) {
            if (isBlack(px.at(x, y))) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

inline int coveredCount(const host::PixelBuffer& px) {
    int n = 0;
    for (const auto& p : px.px) n += isBlack(p) ? 0 : 1;
    return n;
}

// The covered pixels are those of `expect` (inclusive-exclusive box) up to one pixel along its edges.
inline ::testing::AssertionResult coversWithTolerance(const host::PixelBuffer& px, host::IntRect expect) {
    for (int y = 0; y < px.h; ++y) {
        for (int x = 0; x < px.w; ++x) {
            const bool covered = !isBlack(px.at(x, y));
            const bool surelyIn = x >= expect.x + 1 && x < expect.x + expect.w - 1 && y >= expect.y + 1 &&
                                  y < expect.y + expect.h - 1;
            const bool maybeIn = x >= expect.x - 1 && x < expect.x + expect.w + 1 && y >= expect.y - 1 &&
                                 y < expect.y + expect.h + 1;
            if (surelyIn && !covered)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") not covered";
            if (!maybeIn && covered) return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") covered";
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::string str(host::Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

inline bool near(host::Rgba8 a, host::Rgba8 b, int tol = 1) {
    auto d = [&](int x, int y) { return std::abs(x - y) <= tol; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

}  // namespace hosttest
