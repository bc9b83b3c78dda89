#pragma once
// A map scenery item (and, in the template list, the template it is made from). Completed later
// with the map scenery (tinting, parallax, water, mirrored copies); for now what the character
// creation screen's backdrop uses: the record, the shared image store with its two id lists, and a
// plain paint of the item's image.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"
#include "base/ObjectTable.h"

class DrawContext;
class Image;

class BgItem {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Images by the image id in decimal (the tint key, id + "blend" + layer, later).
    inline static ObjectTable<std::string, std::shared_ptr<Image>> imageStore;
    // Id texts used by the items of the current map, and those whose image is in imageStore.
    inline static ObjectList<std::string> usedImageIds;
    inline static ObjectList<std::string> loadedImageIds;

    int32_t templateId = 0;
    // -1: never painted.
    int16_t imageId = -1;
    int8_t layer = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t posX = 0, posY = 0;
    // Draw transform: 0, or 2 mirrored.
    int32_t mirror = 0;

    static bool isImageInUse(const std::string& idText) { return usedImageIds.contains(idText); }

    // ---- placing the map's items (least form; completed later with the scenery: images from
    // the store, storage or the server, mirrored repeats, tints and dropping unused images) ----
    // No item on the map and no image id in use.
    static void clearMapItems();
    // An item of template templateId at the tile (column, row), record number recordIndex of the
    // map information, appended to the map's items; nothing when no such template exists.
    static void placeOnMap(int32_t templateId, int32_t column, int32_t row, int32_t recordIndex);
    // Makes the tinted image of the item. Completed later with the tint table: nothing for now.
    void prepareTint() {}
    // The item's image at its map position (the caller's translation maps the camera), when it
    // lies in the camera view.
    void paintItem(DrawContext& g) const;
};
