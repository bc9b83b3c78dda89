#pragma once
// The short-lived footprint a running character leaves behind; the two images alternate step by
// step. Kept in PopupBase::groundMarkers.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/PopupBase.h"

class Image;

class MoveMarker : public PopupBase {
public:
    // The foot point.
    int32_t x = 0, y = 0;
    int32_t transform = 0;
    // Wall-clock milliseconds after which the marker goes.
    int64_t endTime = 0;
    bool primary = true;

    // "/mainImage/myTexture2dmove-1.png" and "...move-3.png", loaded when the first marker is made.
    inline static std::shared_ptr<Image> primaryImage, secondaryImage;
    // Set once the images were asked for, so a missing image is not looked for at every step.
    inline static bool imagesTried = false;
    // Markers that went, reused by the next ones: running characters leave one every few ticks.
    inline static std::vector<std::shared_ptr<MoveMarker>> spare;

    // A marker ending durationMs from now, appended to groundMarkers.
    static std::shared_ptr<MoveMarker> create(int32_t x, int32_t y, int32_t transform, int64_t durationMs,
                                              bool primary);
    // Leaves groundMarkers once now is past endTime.
    void update() override;
    // The image with its bottom centre on the foot point, clipped so that it does not hang beside a
    // ledge or over a wall; the clip then goes back to the game view.
    void paint(DrawContext& g) override;

    static void resetState();
};
