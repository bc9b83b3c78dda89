#pragma once
// The kind of a flying projectile, one per entry of the stored dart table. The reader stores the raw
// table values; the flight and paint code decides what they mean.
#include <cstdint>
#include <vector>

struct DartTemplate {
    int16_t id = 0;
    // Per animation frame, one image id per direction of flight; drawn over the trail.
    std::vector<std::vector<int16_t>> headFrames;
    // The same, drawn under the trail; the frame index is shared with headFrames.
    std::vector<std::vector<int16_t>> headFramesUnder;
    // Image at every trail point, chosen by the point's index value.
    std::vector<int16_t> trailImages;
    // Image drawn first at the points of the second half of the trail.
    std::vector<int16_t> trailImagesBack;
    std::vector<int16_t> sparkImagesEven;
    std::vector<int16_t> sparkImagesOdd;
    // A trail point shows a spark when a random value 0..99 is below this.
    int16_t sparkChance = 0;
    // Trail points added per move.
    int16_t trailLength = 0;
    // The table value x 256.
    int32_t speed = 0;
};
