#pragma once
// One frame of a skill animation: the character's frame, three effect parts and a projectile.
#include <cstdint>

class SkillAnimationFrame {
public:
    // Row of Char::FRAME_TABLE shown while this frame plays.
    int32_t charFrame = 0;
    // Effect parts: numbers of the game screen's animation table counted from 1 (0 none), offsets.
    int32_t part1Id = 0, part1Dx = 0, part1Dy = 0;
    int32_t part2Id = 0, part2Dx = 0, part2Dy = 0;
    int32_t part3Id = 0, part3Dx = 0, part3Dy = 0;
    // 0 none, 1..99 an arrow template counted from 1, 100 and above a homing projectile of kind
    // id - 100; its start offset.
    int32_t projectileId = 0, projectileDx = 0, projectileDy = 0;
};
