#pragma once
// A map scenery item (and, in the template list, the template it is made from): trees, rocks,
// houses and signs placed at tile positions, each on a drawing layer. Items of layers 1 and 3 are
// drawn from tinted copies of their images (ImageBlend), kept in the shared image store and in
// local storage.
#include <array>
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

    // Images by the image id in decimal, and the tinted ones by id + "blend" + layer.
    inline static ObjectTable<std::string, std::shared_ptr<Image>> imageStore;
    // Id texts used by the items of the current map, and those whose image is in imageStore.
    inline static ObjectList<std::string> usedImageIds;
    inline static ObjectList<std::string> loadedImageIds;

    // Image ids that are never tinted (duplicates as listed).
    static constexpr std::array<int16_t, 61> UNTINTED_IMAGES = {
        79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  95,  144, 99,  100, 101, 102, 103,
        104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117, 118, 119, 120, 121, 122, 123, 124, 125,
        126, 127, 132, 133, 134, 139, 140, 141, 142, 143, 144, 145, 146, 147, 171, 121, 122, 229, 218};
    // Image ids drawn with the camera-based shift.
    static constexpr std::array<int16_t, 18> PARALLAX_IMAGES = {79, 80, 81, 85, 86, 90, 91, 92, 99,
                                                                100, 101, 102, 103, 104, 105, 106, 107, 108};

    int32_t templateId = 0;
    // -1: never painted.
    int16_t imageId = -1;
    int8_t layer = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t posX = 0, posY = 0;
    // Draw transform: 0, or 2 mirrored.
    int32_t mirror = 0;
    // Shifts computed while painting.
    int32_t parallaxX = 0, parallaxY = 0;

    static bool isImageInUse(const std::string& idText) { return usedImageIds.contains(idText); }
    static std::string plainKey(int32_t imageId) { return std::to_string(imageId); }
    static std::string tintKey(int32_t imageId, int32_t layer) {
        return std::to_string(imageId) + "blend" + std::to_string(layer);
    }
    bool isUntinted() const;
    bool hasParallax() const;

    // ---- placing the map's items ----
    // No item on the map and no image id in use.
    static void clearMapItems();
    // An item of template templateId at the tile (column, row), record number recordIndex of the
    // map information: its image from the store, storage, the resources or (asked for) the
    // server; its tint; appended to the map's items. Nothing when no such template exists.
    static void placeOnMap(int32_t templateId, int32_t column, int32_t row, int32_t recordIndex);
    // After the records: the images no item of the map uses leave the store with their tints.
    static void dropUnusedImages();
    // The image of that id into the store from storage, the resources or, failing both, a 1 x 1
    // placeholder while the server is asked for it.
    static void loadImageOf(int32_t imageId);
    // Makes sure the tinted image of this item exists.
    void prepareTint() const;
    // The item's image at its map position (the caller's translation maps the camera), when it
    // lies in the camera view, and its mirrored copy on mirroring maps.
    void paintItem(DrawContext& g);
};
