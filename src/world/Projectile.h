#pragma once
// A dart flying from a point to a target character: a monster's ranged attack, a big boss's
// shot, or a purely visual dart the server asks for. It homes in on the target, speeds up, leaves
// a trail of images that age and vanish, and on arrival applies its damage and plays an impact.
// It lives in the world popups, which the game screen updates and paints.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/RandomSource.h"
#include "media/DartTemplate.h"
#include "world/PopupBase.h"

class Char;

class Projectile : public PopupBase {
public:
    struct TrailPoint {
        int32_t x = 0, y = 0, age = 0;
    };

    // Sector bounds of the directions, the transform and the direction frame of each sector.
    static constexpr std::array<int32_t, 18> SECTOR_BOUNDS = {0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                              195, 217, 232, 255, 285, 307, 322, 345, 370};
    static constexpr std::array<int32_t, 16> SECTOR_TRANSFORM = {0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};
    static constexpr std::array<int8_t, 16> SECTOR_FRAME = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1};
    // Steps after which a dart arrives whatever the distance (on map 0 the longer one).
    static constexpr int32_t kMaxSteps = 60, kMaxStepsMap0 = 600;

    // Sparks on the trail; seeded by tests that replay a paint.
    inline static RandomSource random;
    static void resetState() { random = RandomSource(); }

    // Builds a dart of kind dartId from (x, y) at the target and adds it to the world popups. The
    // flag has no effect. An unknown dart kind, or no target, launches nothing (null).
    static std::shared_ptr<Projectile> launch(int32_t x, int32_t y, bool flag, int32_t damage, int32_t secondValue,
                                              std::shared_ptr<Char> target, int32_t dartId);
    // The sector of an angle in degrees: the first i with bound[i] <= angle <= bound[i + 1], 0 for
    // i 16 or when none matches.
    static int32_t directionSector(int32_t angle);

    // 1/1024 pixel per step.
    int32_t speed = 0;
    std::shared_ptr<DartTemplate> dart;
    // Degrees 0..359 (screen y down).
    int32_t angle = 0;
    int32_t velX = 0, velY = 0;
    int32_t x = 0, y = 0;
    int32_t steps = 0;
    int32_t damage = 0;
    // -1: no damage at all; -100: the target's hit animation instead of damage.
    int32_t secondValue = 0;
    std::shared_ptr<Char> target;
    std::vector<TrailPoint> trail;
    int32_t deltaX = 0, deltaY = 0;
    bool arrived = false;

    void update() override;
    void paint(DrawContext& g) override;

private:
    void arrive();
};
