/*
 * Sets up vertical strips of equal frames and draws one frame by choosing its source rectangle.
 * The constructors take the sizes either from the geometry table or from the caller, and
 * paintFrame relies on them without looking at the image height again.
 */
#include "world/EffectImage.h"

#include <algorithm>
#include <string>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/SkillEffect.h"

EffectImage::EffectImage(int32_t number) : id(number) {
    if (number < 0 || size_t(number) >= SkillEffect::IMAGE_GEOMETRY.size()) return;
    image = GameCanvas::loadImageX4("/e/e_" + std::to_string(number) + ".png");
    if (!image) return;
    const auto& row = SkillEffect::IMAGE_GEOMETRY[size_t(number)];
    frameWidth = row.frameWidth;
    frameHeight = row.imageHeight / row.frameCount;
    frameCount = row.frameCount;
}

EffectImage::EffectImage(std::shared_ptr<Image> img, int32_t fw, int32_t fh) {
    if (!img) return;
    image = std::move(img);
    frameWidth = fw;
    frameHeight = fh;
    frameCount = fh > 0 ? std::max(1, image->getHeight() / fh) : 1;
}

void EffectImage::paintFrame(int32_t frame, int32_t x, int32_t y, int32_t transform, int32_t anchor,
                             DrawContext& g) const {
    if (!image) return;
    guard::run("EffectImage.paintFrame", [&] {
        // With height 30 and 4 frames, last is 90. Frame 4 gives 120 and frame -1 gives -30, and
        // both fall back to 90. Capping at frameCount first keeps a huge frame number from
        // overflowing the product.
        const int32_t last = frameHeight * (frameCount - 1);
        const int32_t top = frameHeight * std::min(frameCount, frame);
        const int32_t sourceTop = (top > last || top < 0) ? last : top;
        g.drawRegion(image, 0, sourceTop, frameWidth, frameHeight, transform, x, y, anchor);
    });
}
