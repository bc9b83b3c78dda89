#pragma once
// An item lying on the map. Completed later with the items; for now the record the map
// information lists, the focus mark that image commands draw and the sparkle the tile painter
// asks for.
#include <cstdint>
#include <memory>

#include "world/MapObject.h"

class DrawContext;
class Image;

class GroundItem : public MapObject {
public:
    // "/mainImage/myTexture2dflare.png"; loaded by the items' own code later, absent until then.
    inline static std::shared_ptr<Image> flareImage;

    GroundItem() = default;
    GroundItem(int16_t itemMapId, int16_t templateId, int16_t x, int16_t y, int32_t ownerId, int16_t radius)
        : itemMapId(itemMapId), templateId(templateId), x(x), y(y), ownerId(ownerId), radius(radius) {}

    int16_t itemMapId = 0;
    int16_t templateId = 0;
    int32_t x = 0, y = 0;
    int32_t ownerId = 0;
    // Sent only with owner id -2.
    int16_t radius = 0;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    // The sparkle drawn with the tiles. Completed later: nothing yet.
    void paintSparkle(DrawContext& /*g*/) const {}
};
