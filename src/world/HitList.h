#pragma once
// One numbered hit animation of the stored effect table: per frame, the images drawn around the hit
// point. The table is GameScr::effectTable, reached by number (counted from 1) through
// GameScr::effectByNumber. Completed later with the hit animations (painting).
#include <cstdint>
#include <vector>

struct HitEntry {
    int16_t dx = 0, dy = 0;
    int16_t imageId = 0;
};

class HitList {
public:
    int32_t id = 0;
    // Frame by frame, the images of that frame.
    std::vector<std::vector<HitEntry>> frames;
};
