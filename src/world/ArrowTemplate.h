#pragma once
// One kind of arrow of the stored arrow table ("AM_arrow"): GameScr::arrowTemplates, reached by
// number (counted from 1) through GameScr::arrowByNumber; the flying arrows are Arrow.h.
#include <array>
#include <cstdint>

struct ArrowTemplate {
    int32_t arrowId = 0;
    // The three small images of the arrow (by direction of flight).
    std::array<int32_t, 3> imageIds{};
};
