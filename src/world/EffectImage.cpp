#include "world/EffectImage.h"

#include <algorithm>
#include <exception>

#include "base/Guard.h"
#include "media/DrawContext.h"
#include "media/Image.h"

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
        const int32_t last = frameHeight * (frameCount - 1);
        const int32_t top = frameHeight * std::min(frameCount, frame);
        const int32_t sourceTop = (top > last || top < 0) ? last : top;
        g.drawRegion(image, 0, sourceTop, frameWidth, frameHeight, transform, x, y, anchor);
    });
}
