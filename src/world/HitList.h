#pragma once
// One numbered animation of small images (the stored table "AM_effect"): frame by frame, the small
// image drawn at an offset from the anchor point. The table is GameScr::effectTable, reached by
// number (counted from 1) through GameScr::effectByNumber; hit marks, hit displays and map effects
// play these.
#include <cstdint>
#include <vector>

// One frame: small image imageId at the anchor plus (dx, dy).
struct HitEntry {
    int32_t dx = 0, dy = 0;
    int32_t imageId = 0;
};

class HitList {
public:
    int32_t id = 0;
    // In play order, one entry per frame.
    std::vector<HitEntry> frames;
};
