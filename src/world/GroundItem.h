#pragma once
// An item lying on the current map: dropped by a monster, already there when the map loads, or
// flying to the one who picked it up. Items of type 22 are special: a pulsing aura, a light that
// runs along a circle (painted with the tiles) and a map effect every ten ticks, in place of the
// icon.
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
    static constexpr int8_t TYPE_SPARKLE = 22;

    // "/mainImage/myTexture2dflare.png".
    inline static std::shared_ptr<Image> flareImage;
    // "/mainImage/myTexture2ditemaura1.png" to "...aura3.png".
    inline static std::array<std::shared_ptr<Image>, 3> auraImages;
    static void loadImages();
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
    // The kind; null for a kind the table lacks (the item is kept, as type 0, and draws nothing).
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
    bool circleBuilt = false;
    int32_t sparkleIndex = 0;
    int32_t auraTick = 0;
    // Pick-up requests the automatic pick-up has sent for this item.
    int32_t pickAttempts = 0;
    int16_t templateId = -1;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return 20; }
    int32_t getHeight() const override { return 20; }
    void stopMoving() override {}
    bool isOutOfPlay() const override { return false; }

    GroundItem() = default;
    // A monster's drop: it rises from (x, sourceY), then falls to (x, y); the owner is set after
    // the drop is made.
    static std::shared_ptr<GroundItem> drop(int32_t itemMapId, int16_t templateId, int32_t sourceX, int32_t sourceY,
                                            int32_t x, int32_t y, int32_t ownerId);
    // An item lying where it is (the map's list, a single item that appears); type 22 takes the
    // radius of its sparkle circle.
    static std::shared_ptr<GroundItem> place(int32_t ownerId, int32_t itemMapId, int16_t templateId, int32_t x, int32_t y,
                                             int32_t radius);

    // The kind's type; 0 for a kind the table lacks.
    int8_t type() const;
    // Flies to (x, y), a quarter of the way each tick (rounded toward minus infinity).
    void flyTo(int32_t x, int32_t y);
    void update();
    void paint(DrawContext& g);
    // The light on the sparkle circle, painted with the tiles.
    void paintSparkle(DrawContext& g) const;

private:
    void buildCircle();
    void move();
};
