#pragma once
// The game screen's five stored drawing tables of data set 0, written with the server's own
// writer in place of the base placeholders: "AM_part" (body parts), "AM_effect" (hit
// animations), "AM_arrow" (arrow kinds), "AM_dart" (dart kinds) and "AM_skill" (skill
// animations). The values follow from the record numbers (below), so a test can check any record.
//
// "AM_part": i16 n; per part i8 kind, then per image of the kind (3, 17, 14, 2) i16 image id, i8
//   dx, i8 dy. Parts up to 64 are the generated character set (heads 3000 + id, bodies 3100 + id,
//   legs 3200 + id, the rest heads without pictures); later parts cycle through the four kinds.
// "AM_effect": i16 n; per effect i16 id, i8 n, n x (i16 image id, i8 dx, i8 dy).
// "AM_arrow": i16 n; per arrow i16 id, three i16 image ids.
// "AM_dart": all i16: n; per dart id, trail length, speed, spark chance, four lists (length, ids),
//   head frames and glow frames (count; per frame length, ids).
// "AM_skill": i16 n; per animation i16 id (the last written as 1111), i16 hit animation number, i8
//   type, i8 n ground frames, the frames, i8 n air frames, the frames; a frame is i8 and twelve
//   i16. There is one animation per skill of the skill data set.
#include <cstdint>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class TablesPart final : public WorldPart {
public:
    static constexpr int kParts = 240;
    static constexpr int kCharacterParts = 65;
    static constexpr int kEffects = 160;
    static constexpr int kArrows = 24;
    static constexpr int kDarts = 32;
    // One skill animation per skill of the skill data set.
    static int skillAnimations();

    // The records' values by number.
    static int partKind(int part);
    static int partImage(int part, int image);
    static int effectFrames(int effect);
    static int effectImage(int effect, int frame);
    static int arrowImage(int arrow, int k);
    static int dartSpeed(int dart);  // the stored value (the client keeps it x 256)
    static int dartHeadFrames(int dart);
    static int skillHitAnimation(int animation);  // the stored value (below 1 reads as 80)
    static int skillGroundFrames(int animation);
    static int skillAirFrames(int animation);

    // The tables with the world's counts, or with other counts (a full-size set for the benchmark).
    static ByteVec parts(int count = kParts);
    static ByteVec effects(int count = kEffects);
    static ByteVec arrows(int count = kArrows);
    static ByteVec darts(int count = kDarts);
    static ByteVec skills(int count = skillAnimations());

    const char* name() const override { return "tables"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
};

}  // namespace testserver
