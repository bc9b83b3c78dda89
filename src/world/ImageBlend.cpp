/*
 * Blends scenery images toward a colour chosen by the map's tile set and keeps the copies both in
 * BgItem::imageStore and in local storage. applyDownloaded walks the scenery items and tries the
 * image store, then storage, then tint. tint looks the level and colour up in tintOf and saves the
 * PNG bytes under storageKey.
 */
#include "world/ImageBlend.h"

#include "base/Rms.h"
#include "host/Codec.h"
#include "host/Log.h"
#include "host/Texture.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/BgItem.h"
#include "world/TileMap.h"

std::optional<ImageBlend::Tint> ImageBlend::tintOf(int32_t tileSetId, int32_t layer) {
    struct Row {
        float layer1, layer3;
        int32_t colour;
    };
    // Level 0: no tint on that layer.
    Row row{};
    // Tile sets 0 and 8 and negative ids have no row, so they keep the zero levels and get no
    // tint. Ids from 12 up share one row.
    switch (tileSetId) {
        case 1: row = {0.3f, 0, 0x0C5414}; break;
        case 2: row = {0.35f, 0, 0x0B480B}; break;
        case 3: row = {0.1f, 0, 0x3CB2F7}; break;
        case 4: row = {0.2f, 0.1f, 0xE8F0C8}; break;
        case 5: row = {0.3f, 0.1f, 0x144C02}; break;
        case 6: row = {0.35f, 0.15f, 0x31E8F7}; break;
        case 7: row = {0.3f, 0.15f, 0x066A1E}; break;
        case 9: row = {0.3f, 0.15f, 0x6C4100}; break;
        case 10: row = {0.3f, 0.15f, 0xB8D6DB}; break;
        case 11: row = {0.2f, 0, 0xE3F0C8}; break;
        default:
            if (tileSetId >= 12) row = {0.3f, 0.15f, 0x000000};
            break;
    }
    // Set 4 on layer 3 gives 0.1 with 0xE8F0C8; set 1 on layer 3 gives 0, which ends as no tint.
    const float level = layer == 1 ? row.layer1 : layer == 3 ? row.layer3 : 0;
    if (level <= 0) return std::nullopt;
    return Tint{level, row.colour};
}

std::string ImageBlend::storageKey(int32_t imageId, int32_t layer) {
    // The zoom is part of the key, so a copy saved at one zoom is not read back at another: zoom
    // 2, image 35, layer 1 gives "x2blend35layer1".
    return "x" + std::to_string(DrawContext::zoom) + "blend" + std::to_string(imageId) + "layer" + std::to_string(layer);
}

std::optional<std::vector<int8_t>> ImageBlend::toPng(const std::shared_ptr<Image>& image) {
    if (!image || !image->texture) return std::nullopt;
    const auto png = host::encodePng(image->texture->pixels());
    if (!png) return std::nullopt;
    return std::vector<int8_t>(png->begin(), png->end());
}

std::shared_ptr<Image> ImageBlend::tint(const std::shared_ptr<Image>& image, int32_t layer, int32_t imageId) {
    // Starting from the given image means that a layer without a tint, or a blend that yields
    // nothing, still returns a picture.
    std::shared_ptr<Image> out = image;
    if (const auto t = tintOf(TileMap::tileSetId, layer)) {
        if (auto blended = DrawContext::blend(image, t->level, t->colour)) out = std::move(blended);
    }
    // An image that cannot be encoded is not stored: the tinted copy serves this run, and the next
    // run computes it again instead of reading a broken entry.
    if (const auto png = toPng(out)) {
        if (!Rms::saveBytes(storageKey(imageId, layer), *png))
            host::Log::warning("tinted scenery image " + std::to_string(imageId) + " not stored");
    }
    return out;
}

void ImageBlend::applyDownloaded(int32_t imageId, const std::shared_ptr<Image>& image) {
    for (const auto& item : TileMap::sceneryItems) {
        if (!item || item->imageId != imageId || item->isUntinted() || item->layer == 2 || item->layer == 4) continue;
        const std::string key = BgItem::tintKey(imageId, item->layer);
        // Items sharing image and layer share one key: the first fills it and the rest stop here.
        if (BgItem::imageStore.get(key)) continue;
        std::shared_ptr<Image> tinted;
        if (auto bytes = Rms::loadBytes(storageKey(imageId, item->layer)); bytes && !bytes->empty())
            tinted = Image::createImage(std::span<const int8_t>(*bytes), 0, int32_t(bytes->size()));
        // Reached when the stored bytes are absent, empty or do not decode to an image.
        if (!tinted) tinted = tint(image, item->layer, imageId);
        if (tinted) BgItem::imageStore.put(key, std::move(tinted));
    }
}
