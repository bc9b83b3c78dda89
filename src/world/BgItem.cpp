/*
 * Places scenery pictures on the map, keeps their images in a shared store and paints them with
 * parallax, tint and mirroring. For a new map, clearMapItems comes first, placeOnMap then adds
 * items and marks their images as used, and dropUnusedImages must follow the placements, since it
 * frees whatever is not marked. An image can be stored twice, under a plain key and a tinted one,
 * and paintItem picks between them.
 */
#include "world/BgItem.h"

#include <algorithm>

#include "base/Rms.h"
#include "base/ScrambleCodec.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/ImageBlend.h"
#include "world/TileMap.h"

namespace {

template <size_t N>
bool listed(const std::array<int16_t, N>& list, int16_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Images from 138 on get a mirrored copy on mirroring maps, except these.
bool hasMirroredCopy(int32_t id) {
    if (id < 138) return false;
    switch (id) {
        case 156: case 157: case 159: case 165: case 167: case 168: case 169: case 170: case 238: return false;
        default: return !(id >= 241 && id <= 265);
    }
}

std::shared_ptr<Image> storedImage(const std::string& key) {
    auto bytes = Rms::loadBytes(key);
    if (!bytes || bytes->empty()) return nullptr;
    return Image::createImage(std::span<const int8_t>(*bytes), 0, int32_t(bytes->size()));
}

}  // namespace

bool BgItem::isUntinted() const {
    return DrawContext::zoom == 1 || TileMap::isSkyMap() || listed(UNTINTED_IMAGES, imageId);
}

bool BgItem::hasParallax() const { return listed(PARALLAX_IMAGES, imageId); }

void BgItem::clearMapItems() {
    TileMap::sceneryItems.clear();
    usedImageIds.clear();
}

void BgItem::loadImageOf(int32_t id) {
    const std::string key = plainKey(id);
    std::shared_ptr<Image> image;
    // The stored copy, which has to be unscrambled first, wins over the bundled picture; only when
    // both are lacking is the image requested.
    if (auto bytes = Rms::loadBytes(std::to_string(DrawContext::zoom) + "bgItem" + key); bytes && !bytes->empty()) {
        const auto restored = ScrambleCodec::restoreImageBytes(std::move(*bytes));
        image = Image::createImage(std::span<const int8_t>(restored), 0, int32_t(restored.size()));
    }
    if (!image) image = GameCanvas::loadImageX4("/mapBackGround/" + key + ".png");
    if (!image) {
        const int32_t black = 0;
        image = Image::createRGBImage({&black, 1}, 1, 1, true);
        RequestSender::getInstance().requestSceneryImage(id);
    }
    imageStore.put(key, std::move(image));
    if (!loadedImageIds.contains(key)) loadedImageIds.add(key);
}

void BgItem::placeOnMap(int32_t templateId, int32_t column, int32_t row, int32_t recordIndex) {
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
    // Repeated scenery alternates: record 3 is mirrored, record 4 is not. Map 45 mirrors none.
    if (TileMap::isRepeatedScenery(templateId))
        item->mirror = TileMap::mapId != 45 && recordIndex % 2 == 1 ? 2 : 0;
    const std::string key = plainKey(item->imageId);
    if (!imageStore.get(key)) loadImageOf(item->imageId);
    if (!isImageInUse(key)) usedImageIds.add(key);
    // The tint is made from the plain image, so this has to come after the load.
    item->prepareTint();
    TileMap::sceneryItems.add(std::move(item));
}

void BgItem::dropUnusedImages() {
    // Walking backward keeps the remaining indexes right when an entry is removed.
    for (int32_t i = loadedImageIds.size() - 1; i >= 0; --i) {
        const std::string key = loadedImageIds.get(i);
        if (isImageInUse(key)) continue;
        imageStore.remove(key);
        imageStore.remove(key + "blend1");
        imageStore.remove(key + "blend3");
        loadedImageIds.removeAt(i);
    }
}

void BgItem::prepareTint() const {
    if (isUntinted() || layer == 2 || layer == 4) return;
    const std::string key = tintKey(imageId, layer);
    if (imageStore.get(key)) return;
    const auto image = imageStore.get(plainKey(imageId));
    if (!image || image->getWidth() <= 4) return;
    // A tinted copy saved earlier spares the work of computing it.
    auto tinted = storedImage(ImageBlend::storageKey(imageId, layer));
    if (!tinted) tinted = ImageBlend::tint(image, layer, imageId);
    if (tinted) imageStore.put(key, std::move(tinted));
}

void BgItem::paintItem(DrawContext& g) {
    if (Char::mapLoading) return;
    // The special event of map 120 takes picture 279 away once it has run past its 109th frame.
    if (imageId == 279 && GameScr::instance && GameScr::instance->eventTicks > 109) return;
    // This must agree with the first test of prepareTint; otherwise the chosen key has no image
    // and the item is not drawn.
    const bool plain = layer == 2 || layer == 4 || isUntinted();
    const auto image = imageStore.get(plain ? plainKey(imageId) : tintKey(imageId, layer));
    if (!image || imageId == 96) return;
    const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    const int32_t CW = GameCanvas::width, CH = GameCanvas::height;
    if (layer == 4) parallaxX = -cx / 2 + 100;
    if (layer == 3 && ((imageId >= 67 && imageId <= 70) || imageId == 28)) parallaxX = -cx / 3 + 200;
    // This comes last so that it overrides the shifts above. A camera at 320, 320 gives 50 - 20 =
    // 30 across and 10 - 15 = -5 down.
    if (hasParallax() && layer <= 3) {
        parallaxX = 50 - (cx >> 4);
        parallaxY = (cy >> 5) - 15;
    }
    const int64_t dx = int64_t(posX) + offsetX + parallaxX, dy = int64_t(posY) + offsetY + parallaxY;
    const int32_t w = image->getWidth(), h = image->getHeight();
    const bool rowsInView = dy + h >= cy && cy + CH >= dy;
    if (dx + w >= cx && cx + CW >= dx && rowsInView) {
        g.drawRegion(image, 0, 0, w, h, mirror, int32_t(dx), int32_t(dy), 0);
        if (imageId == 11 && TileMap::mapId != 122 && TileMap::waterSurfaceImage) {
            g.setClip(int32_t(dx), int32_t(dy) + 24, 48, 14);
            // The water picture changes every four ticks: sy is 0 for ticks 0 to 3 and 24 for 4 to
            // 7.
            const int32_t sy = 24 * ((GameCanvas::gameTick % 8) / 4);
            g.drawRegion(TileMap::waterSurfaceImage, 0, sy, 24, 24, 0, int32_t(dx), int32_t(dy) + 24, 0);
            g.drawRegion(TileMap::waterSurfaceImage, 0, sy, 24, 24, 0, int32_t(dx) + 24, int32_t(dy) + 24, 0);
            // Without restoring the view's clip, everything painted later would be cut to the
            // water strip.
            g.setClip(cx, cy, GameScr::viewWidth, GameScr::viewHeight);
        }
    }
    if (TileMap::mirrorsScenery() && hasMirroredCopy(imageId)) {
        // mx is the copy's right edge. On a map 1000 wide, a 50 wide item at 100 gets a copy from
        // 850 to 900, which can be in view when the item itself is not.
        const int64_t mx = int64_t(TileMap::pixelWidth) - posX - offsetX - parallaxX;
        if (mx >= cx && cx + CW >= mx - w && rowsInView)
            g.drawRegion(image, 0, 0, w, h, 2, int32_t(mx), int32_t(dy), DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    }
}

void BgItem::resetState() {
    imageStore = {};
    usedImageIds = {};
    loadedImageIds = {};
}
