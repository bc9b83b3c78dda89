#pragma once
// Fixture writers of the stored tables of data set 0 that the game screen reads: the body parts
// ("AM_part") and the skill animations ("AM_skill"), encoded with the test server's own writer
// from records, so that a reader under test never meets bytes made by client code.
//
// "AM_part": i16 n; per part i8 kind, then as many images as the kind holds (3, 17, 14, 2), each
// i16 small-image id, i8 dx, i8 dy. A part of another kind carries no images.
// "AM_skill": i16 n; per animation i16 id (1111 stands for n - 1), i16 hit animation number, i8
// type, i8 n ground frames, the frames, i8 n air frames, the frames; a frame is i8 character frame
// and twelve i16 (three effect parts and the projectile, each id, dx, dy).
#include <cstdint>
#include <vector>

#include "world/BodyPart.h"
#include "world/SkillAnimation.h"

namespace test {

std::vector<int8_t> storedParts(const std::vector<BodyPart>& parts);
// The stored hit number is hitAnimId as given (so 0 may be written); with lastIdAs1111 the last
// animation's id is written as 1111.
std::vector<int8_t> storedSkillAnimations(const std::vector<SkillAnimation>& animations, bool lastIdAs1111 = false);
// Writes the bytes under "AM_part" / "AM_skill" in local storage.
void storeParts(const std::vector<BodyPart>& parts);
void storeSkillAnimations(const std::vector<SkillAnimation>& animations, bool lastIdAs1111 = false);

// A part of the kind whose image i has the id base + i and the offsets (i, -i).
BodyPart samplePart(int32_t kind, int16_t base);
// An animation with ground and air frames whose values count up from seed.
SkillAnimation sampleAnimation(int32_t id, int32_t hitAnim, int32_t groundFrames, int32_t airFrames, int32_t seed);

}  // namespace test
