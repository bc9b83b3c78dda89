#pragma once
// A small moving point with a destination, a velocity toward it, one of 24 directions and two
// images (the volley of a special skill is fifteen of them). The same record carries a special
// skill's target point (its position) and its target records (isChar and targetId).
#include <array>
#include <cstdint>
#include <memory>

class DrawContext;
class EffectImage;

class FlyingProjectile {
public:
    static constexpr std::array<uint8_t, 24> SECTOR_DIRECTIONS{12, 11, 10, 9, 8,  7,  6,  5,  4,  3,  2,  1,
                                                               0,  23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13};
    // Which third of a flying image's frames a direction uses.
    static constexpr std::array<uint8_t, 24> DIRECTION_GROUPS{0, 0, 2, 1, 1, 2, 0, 0, 2, 1, 1, 2,
                                                              0, 0, 2, 1, 1, 2, 0, 0, 2, 1, 1, 2};
    // The drawing transform of a direction.
    static constexpr std::array<uint8_t, 24> DIRECTION_TRANSFORMS{2, 2, 3, 3, 3, 4, 5, 5, 5, 5, 5, 1,
                                                                  0, 0, 0, 0, 0, 7, 6, 6, 6, 6, 6, 2};

    // Target record: non-zero names a character, 0 a monster.
    int8_t isChar = 0;
    int32_t targetId = 0;
    int32_t x = 0, y = 0;
    int32_t destX = 0, destY = 0;
    // About the length of the velocity, in pixels per tick.
    int32_t speed = 0;
    int32_t velX = 0, velY = 0;
    int32_t tick = 0;
    int32_t dirIndex = 0;
    bool launched = false, arrived = false, done = false;
    std::shared_ptr<EffectImage> flyImage, hitImage;
    std::array<uint8_t, 24> sectorDirections = SECTOR_DIRECTIONS;
    std::array<uint8_t, 24> directionGroups = DIRECTION_GROUPS;
    std::array<uint8_t, 24> directionTransforms = DIRECTION_TRANSFORMS;

    // The direction of an angle in degrees 0 to 360: 12 below 16 and above 345.
    int32_t directionIndex(int32_t angle) const;
    // speed, then the velocity toward the destination.
    void aim(int32_t speed);
    // A velocity of about speed along (dx, dy), never longer than the delta on either axis.
    void setVelocity(int32_t dx, int32_t dy);
    // One step toward (tx, ty); the last step lands on it and clears the velocity.
    void moveToward(int32_t tx, int32_t ty);
    // The flying frame for the tick and direction (cycleOnly: the tick alone picks it).
    void paintFlying(DrawContext& g, const std::shared_ptr<EffectImage>& image, int32_t anchor, bool cycleOnly) const;
};
