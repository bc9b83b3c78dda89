#pragma once
// An image cut into frames of equal size stacked from top to bottom, with the operation that draws
// one frame. The numbered effect images "/e/e_0.png" to "/e/e_52.png" take their frame sizes from
// SkillEffect::IMAGE_GEOMETRY.
#include <cstdint>
#include <memory>

class DrawContext;
class Image;

class EffectImage {
public:
    // Numbered image id: "/e/e_<id>.png" sized by the geometry table. A missing file, a negative id
    // or one past the table leaves no image and every size 0, which draws nothing.
    explicit EffectImage(int32_t id);
    // id -1; frameCount = the image's logical height / frameHeight, at least 1 (1 for a frame
    // height of 0 or less). Without an image everything stays 0.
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
