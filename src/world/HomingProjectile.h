#pragma once
// The dart a character's skill animation fires at the character's current target: it steers
// toward the target, speeds up, leaves a trail of small images that age and vanish, and on arrival
// ends its owner's attack step. The owner holds it (Char::homingProjectile), steps it from its
// update and paints it from its paint. Its look and speed come from a dart of the stored table.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/DartTemplate.h"

class Char;
class DrawContext;
class SkillAnimation;

class HomingProjectile {
public:
    struct TrailPoint {
        int32_t x = 0, y = 0, age = 0;
    };
    // Steps per tick beyond this are not taken (the stored value is the server's).
    static constexpr int32_t kMaxStepsPerTick = 32;

    // The dart of that id (the caller checks it exists); aimed at the owner's target.
    HomingProjectile(const std::shared_ptr<Char>& owner, std::shared_ptr<DartTemplate> dart,
                     std::shared_ptr<SkillAnimation> skillAnim, int32_t x, int32_t y);
    // The same flight started again in place: the trail keeps its room.
    void launch(const std::shared_ptr<Char>& owner, std::shared_ptr<DartTemplate> dart,
                std::shared_ptr<SkillAnimation> skillAnim, int32_t x, int32_t y);

    std::weak_ptr<Char> owner;
    std::shared_ptr<DartTemplate> dart;
    // Kept with room for the longest trail, so the flight allocates nothing.
    std::vector<TrailPoint> trail;
    // Degrees 0..359, screen y down.
    int32_t angle = 0;
    int32_t velX = 0, velY = 0;
    // 1/1024 pixel per step.
    int32_t speed = 0;
    int32_t x = 0, y = 0;
    int32_t deltaX = 0, deltaY = 0;
    // The animation that fired it; the owner's hit marks are built from it.
    std::shared_ptr<SkillAnimation> skillAnim;

    void update();
    // Ends the flight: the impact sound, the owner's hit marks, the charge release's shake; the
    // owner lets go of it.
    void finish();
    void paint(DrawContext& g) const;
};
