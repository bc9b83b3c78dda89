#include "world/BgItem.h"

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/Image.h"

void BgItem::paintItem(DrawContext& g) const {
    const std::shared_ptr<Image> image = imageStore.get(std::to_string(imageId));
    if (!image || imageId == 96) return;
    const int64_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    const int64_t dx = int64_t(posX) + offsetX, dy = int64_t(posY) + offsetY;
    const int64_t w = image->getWidth(), h = image->getHeight();
    if (dx + w < cx || cx + GameCanvas::width < dx || dy + h < cy || cy + GameCanvas::height < dy) return;
    g.drawRegion(image, 0, 0, int32_t(w), int32_t(h), mirror, int32_t(dx), int32_t(dy), 0);
}

void BgItem::resetState() {
    imageStore = {};
    usedImageIds = {};
    loadedImageIds = {};
}
