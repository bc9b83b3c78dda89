#include "world/WorldPopup.h"

#include "core/GameCanvas.h"
#include "media/DrawContext.h"

void WorldPopup::loadImages() {
    if (!frameCornerImage) frameCornerImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbd3.png");
    if (!frameImage) frameImage = GameCanvas::loadImageX4("/mainImage/myTexture2dimgPopup.png");
    if (!frameImage2) frameImage2 = GameCanvas::loadImageX4("/mainImage/myTexture2dimgPopup2.png");
}

void WorldPopup::paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, bool tiled) {
    constexpr int32_t topLeft = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    if (!tiled) {
        g.setColor(0x000000);
        g.fillRect(x + 6, y, w - 13, h);
        g.fillRect(x, y + 6, w, h - 11);
        g.setColor(colour);
        g.fillRect(x + 6, y + 1, w - 12, h - 2);
        g.fillRect(x + 1, y + 6, w - 2, h - 12);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 0, x, y, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 2, x + w - 7, y, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 1, x, y + h - 6, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 3, x + w - 7, y + h - 6, topLeft);
        return;
    }
    const std::shared_ptr<Image>& image = colour == 1 ? frameImage2 : frameImage;
    const int32_t iw = w - 20, ih = h - 20;
    const int32_t nw = iw > 0 ? (iw + 9) / 10 : 0, nh = ih > 0 ? (ih + 9) / 10 : 0;
    const auto tile = [&](int32_t row, int32_t tx, int32_t ty) { g.drawRegion(image, 0, row * 10, 10, 10, 0, tx, ty, topLeft); };
    tile(0, x, y);
    tile(2, x + w - 10, y);
    tile(5, x, y + h - 10);
    tile(7, x + w - 10, y + h - 10);
    for (int32_t k = 0; k < nw; ++k) tile(1, x + 10 + 10 * k, y);
    for (int32_t k = 0; k < nh; ++k) tile(3, x, y + 10 + 10 * k);
    for (int32_t k = 0; k < nw; ++k) tile(6, x + 10 + 10 * k, y + h - 10);
    for (int32_t k = 0; k < nh; ++k) tile(4, x + w - 10, y + 10 + 10 * k);
    g.setColor(colour == 1 ? 0xB7E8B0 : 0xFFE5C7);
    g.fillRect(x + 10, y + 10, iw, ih);
}

WorldPopup::WorldPopup(std::string text, int32_t anchorX, int32_t anchorY) : x(anchorX), y(anchorY) {
    lines.push_back(std::move(text));
}

void WorldPopup::update() {
    if (!taskBound || shown) return;
    if (++taskTicks > 10) shown = true;
}

void WorldPopup::resetState() {
    frameCornerImage = {};
    frameImage = {};
    frameImage2 = {};
    popups = {};
}
