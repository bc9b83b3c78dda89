#pragma once
// An arrow in flight: it flies from its owner toward the owner's focused monster or character,
// turns its picture toward the target in 16 directions, and ends the attack step when it arrives.
// A character holds at most one (Char::arrow); the owner's update steps it and its paint draws it.
#include <array>
#include <cstdint>
#include <memory>

#include "world/ArrowTemplate.h"

class Char;
class DrawContext;

class Arrow {
public:
    static constexpr std::array<int32_t, 18> ARROW_SECTOR_BOUNDS = {0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                                    195, 217, 232, 255, 285, 307, 322, 345, 370};
    // Index into imageIds by sector (sectors 0 to 15 are used).
    static constexpr std::array<int8_t, 25> ARROW_SECTOR_IMAGE = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0,
                                                                  1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0};
    static constexpr std::array<int8_t, 16> ARROW_SECTOR_TRANSFORM = {0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};

    Arrow(const std::shared_ptr<Char>& owner, std::shared_ptr<ArrowTemplate> arrowTemplate);

    // Ticks left; the attack step sets 10.
    int32_t life = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    // The last steps x 4 (kept, not read) and the sixteenths carried between steps.
    int32_t lastStepX4 = 0, lastStepY4 = 0;
    int32_t accX = 0, accY = 0;
    std::weak_ptr<Char> owner;
    std::shared_ptr<ArrowTemplate> arrowTemplate;

    // One tick of flight: a quarter of the way (half when near), finishing in the target's box or
    // when life runs out; without a target it finishes at once.
    void update();
    // Arrival: the owner lets go of the arrow and builds the hit marks of its attack.
    void finish();
    void paint(DrawContext& g) const;
    // 0..15; a bound angle belongs to the lower sector, 345..370 and unknown angles give 0.
    static int32_t directionIndex(int32_t angle);
};
