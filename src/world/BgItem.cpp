#include "world/BgItem.h"

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/TileMap.h"

void BgItem::paintItem(DrawContext& g) const {
    const std::shared_ptr<Image> image = imageStore.get(std::to_string(imageId));
    if (!image || imageId == 96) return;
    const int64_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    const int64_t dx = int64_t(posX) + offsetX, dy = int64_t(posY) + offsetY;
    const int64_t w = image->getWidth(), h = image->getHeight();
    if (dx + w < cx || cx + GameCanvas::width < dx || dy + h < cy || cy + GameCanvas::height < dy) return;
    g.drawRegion(image, 0, 0, int32_t(w), int32_t(h), mirror, int32_t(dx), int32_t(dy), 0);
}

void BgItem::clearMapItems() {
    TileMap::sceneryItems.clear();
    usedImageIds.clear();
}

void BgItem::placeOnMap(int32_t templateId, int32_t column, int32_t row, int32_t /*recordIndex*/) {
    const auto tmpl = TileMap::findSceneryTemplate(templateId);
    if (!tmpl) return;
    auto item = std::make_shared<BgItem>();
    item->templateId = tmpl->templateId;
    item->imageId = tmpl->imageId;
    item->offsetX = tmpl->offsetX;
    item->offsetY = tmpl->offsetY;
    item->layer = tmpl->layer;
    item->posX = TileMap::tileSize * column;
    item->posY = TileMap::tileSize * row;
    const std::string key = std::to_string(item->imageId);
    if (!isImageInUse(key)) usedImageIds.add(key);
    TileMap::sceneryItems.add(std::move(item));
}

void BgItem::resetState() {
    imageStore = {};
    usedImageIds = {};
    loadedImageIds = {};
}
