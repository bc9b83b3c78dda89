#pragma once
// One frame of effect data: the pieces it places, each at an offset from the anchor point. The
// three arrays have one entry per placed piece, drawn in index order.
#include <cstdint>
#include <vector>

struct EffectFrame {
    std::vector<int16_t> dx, dy;
    std::vector<int8_t> pieceIds;
};
