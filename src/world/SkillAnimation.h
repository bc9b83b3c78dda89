#pragma once
// One skill animation of the stored skill table. Completed later with the skills; for now its id.
#include <cstdint>

class SkillAnimation {
public:
    explicit SkillAnimation(int32_t animId = 0) : animId(animId) {}
    int32_t animId = 0;
};
