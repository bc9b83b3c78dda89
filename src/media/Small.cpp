#include "media/Small.h"

#include "media/DrawContext.h"
#include "media/ImageLoader.h"

void Small::paint(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t anchor) const {
    g.drawRegion(img, 0, 0, DrawContext::imageWidth(img), DrawContext::imageHeight(img), transform, x, y, anchor);
}

void Small::paintFrame(DrawContext& g, int32_t transform, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t anchor) const {
    // The placeholder at any zoom: its one black pixel would be stretched over the frame otherwise.
    if (DrawContext::imageWidth(img) == 1 || (img && img == ImageLoader::placeholder)) return;
    g.drawRegion(img, 0, frame * w, w, h, transform, x, y, anchor);
}
