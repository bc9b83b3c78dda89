#pragma once
// An image cut into frames of equal size stacked from top to bottom. Completed later with the
// effects (numbered effect images and their geometry table); for now the form built over an image.
#include <cstdint>
#include <memory>

class DrawContext;
class Image;

class EffectImage {
public:
    // id -1; frameCount = the image's logical height / frameHeight, at least 1. Without an image
    // everything stays 0.
    EffectImage(std::shared_ptr<Image> image, int32_t frameWidth, int32_t frameHeight);

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t frameCount = 0;
    std::shared_ptr<Image> image;
    int32_t id = -1;

    // Draws frame number frame (the last one when the number is past it or negative); failures
    // are swallowed.
    void paintFrame(int32_t frame, int32_t x, int32_t y, int32_t transform, int32_t anchor, DrawContext& g) const;
};
