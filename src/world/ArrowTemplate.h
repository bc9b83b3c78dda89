#pragma once
// One kind of arrow of the stored arrow table: GameScr::arrowTemplates, reached by number (counted
// from 1) through GameScr::arrowByNumber. Completed later with the arrows.
#include <array>
#include <cstdint>

struct ArrowTemplate {
    int16_t arrowId = 0;
    // The three images of the arrow (by direction of flight).
    std::array<int16_t, 3> imageIds{};
};
