#pragma once
// One small image: its picture (the loader's placeholder while the picture is missing) and number.
#include <cstdint>

#include "media/Image.h"

class DrawContext;

class Small {
public:
    Small(ImagePtr image, int32_t number) : img(std::move(image)), id(number) {}

    ImagePtr img;
    int32_t id;

    void paint(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t anchor) const;
    // Frame number frame of frames w x h stacked vertically; the placeholder draws nothing.
    void paintFrame(DrawContext& g, int32_t transform, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t anchor) const;
};
