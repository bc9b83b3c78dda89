#pragma once
// One skill animation of the stored table "AM_skill": the frames played on the ground and in the air.
#include <cstdint>
#include <vector>

#include "world/SkillAnimationFrame.h"

class SkillAnimation {
public:
    // A stored hit animation number below 1 stands for this one.
    static constexpr int32_t kDefaultHitAnim = 80;

    explicit SkillAnimation(int32_t animId = 0) : animId(animId) {}

    // Index in the game screen's animation table.
    int32_t animId = 0;
    // Number (counted from 1) of the hit animation the attack shows on its targets.
    int32_t hitAnimId = kDefaultHitAnim;
    int32_t animType = 0;
    std::vector<SkillAnimationFrame> groundFrames;
    std::vector<SkillAnimationFrame> airFrames;

    // The stored hit animation number as the record keeps it.
    static int32_t hitAnimFromStored(int32_t stored) { return stored < 1 ? kDefaultHitAnim : stored; }
};
