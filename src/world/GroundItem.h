#pragma once
// An item lying on the current map: dropped by a monster, already there when the map loads, or
// flying to the one who picked it up. This is the record; its update and painting (the rise, the
// flight, the sparkle circle of type 22) are completed later with the items on the ground.
#include <array>
#include <cstdint>
#include <memory>

#include "world/MapObject.h"

class DrawContext;
class Image;
class ItemTemplate;

class GroundItem : public MapObject {
public:
    static constexpr int32_t kPoints = 120;

    // "/mainImage/myTexture2dflare.png"; loaded by the items' own code later, absent until then.
    inline static std::shared_ptr<Image> flareImage;
    // "/mainImage/myTexture2ditemaura1.png" to "...aura3.png"; loaded later, absent until then.
    inline static std::array<std::shared_ptr<Image>, 3> auraImages;
    static void resetState() {
        flareImage.reset();
        auraImages = {};
    }

    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t stepX = 0, stepY = 0;
    // Character id of the owner; -1 means anybody.
    int32_t ownerId = 0;
    // The id of this item on the map, used by the server messages.
    int32_t itemMapId = 0;
    std::shared_ptr<ItemTemplate> template_;
    // 1 resting or falling, 2 flying to a picker, 0 and below the rise after a drop.
    int8_t state = 0;
    // The sparkle circle of type 22.
    int32_t radius = 0;
    int32_t centreX = 0, centreY = 0;
    int32_t angle = 0, angleStep = 0;
    int32_t pointCount = kPoints;
    std::array<int32_t, kPoints> cosTable{}, sinTable{};
    std::array<int32_t, kPoints> pointX{}, pointY{};
    int32_t sparkleIndex = 0;
    int32_t auraTick = 0;
    // Pick-up requests the automatic pick-up has sent for this item.
    int32_t pickAttempts = 0;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return 20; }
    int32_t getHeight() const override { return 20; }
    void stopMoving() override {}
    bool isOutOfPlay() const override { return false; }

    GroundItem() = default;
    // The record the map information lists; the kind is looked up by templateId.
    GroundItem(int16_t itemMapId, int16_t templateId, int16_t x, int16_t y, int32_t ownerId, int16_t radius);
    int16_t templateId = -1;
    // The sparkle drawn with the tiles. Completed later with the items on the ground.
    void paintSparkle(DrawContext& /*g*/) const {}
};
