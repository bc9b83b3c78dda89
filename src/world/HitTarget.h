#pragma once
// One target of a character's attack with the hit animation it plays there. The character's attack
// code creates them and advances frameIndex and applied.
#include <cstdint>
#include <memory>

#include "world/HitList.h"

class Char;
class Mob;

class HitTarget {
public:
    int32_t frameIndex = 0;
    // One of the two is the target; not owned.
    std::weak_ptr<Mob> monster;
    std::weak_ptr<Char> character;
    std::shared_ptr<HitList> animation;
    bool applied = false;

    // The small image of the frame shown; -1 when the frame or the animation is missing.
    int32_t currentImageId() const {
        if (!animation || frameIndex < 0 || size_t(frameIndex) >= animation->frames.size()) return -1;
        return animation->frames[size_t(frameIndex)].imageId;
    }
};
