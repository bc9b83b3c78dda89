/*
 * Builds five binary tables for data set 0 from arithmetic on the record number, using small
 * public functions that also give the expected values. Each writer puts the count first and then
 * the records; effects, arrows, darts and skills are first offered to FightPart, and the default
 * record is written only where it declines. The class keeps no state of its own.
 */
#include "testserver/world/TablesPart.h"

#include "testserver/world/FightPart.h"

#include "testserver/world/RecordsPart.h"

namespace testserver {
namespace {

// The generated character set's parts: heads by planet and look, bodies and legs by planet.
constexpr int kHeads[] = {64, 30, 31, 9, 29, 32, 6, 27, 28};
constexpr int kBodies[] = {1, 12, 7};
constexpr int kLegs[] = {2, 13, 8};
// Indexed by the result of partKind, which must therefore stay within 0 to 3.
constexpr int kImagesOfKind[] = {3, 17, 14, 2};

template <size_t N>
bool listed(const int (&ids)[N], int id) {
    for (int v : ids)
        if (v == id) return true;
    return false;
}

// A skill animation frame: i8 character frame, then three effect parts and the projectile (id,
// dx, dy each), counting up from the seed.
void frame(Body& b, int seed) {
    b.i8(seed % 20);
    // Every third value is an effect id from 1 to kEffects; the two after it are offsets from -15
    // to 14. Seed 7 starts with 8, -7, -6.
    for (int k = 0; k < 12; ++k) b.i16(k % 3 == 0 ? 1 + (seed + k) % TablesPart::kEffects : (seed + k) % 30 - 15);
}

}  // namespace

int TablesPart::skillAnimations() {
    return RecordsPart::kClasses * RecordsPart::kTemplatesPerClass * RecordsPart::kLevels;
}

int TablesPart::partKind(int part) {
    if (part < kCharacterParts) return listed(kBodies, part) ? 1 : listed(kLegs, part) ? 2 : 0;
    return part % 4;
}

// The image index does not enter the result, so all entries of a part share one id: part 70 writes
// 4070 fourteen times.
int TablesPart::partImage(int part, int /*image*/) {
    if (part < kCharacterParts) {
        if (listed(kHeads, part)) return 3000 + part;
        if (listed(kBodies, part)) return 3100 + part;
        if (listed(kLegs, part)) return 3200 + part;
        // Such a part is still kind 0, so its record holds three entries with id -1.
        return -1;
    }
    return 4000 + part;
}

int TablesPart::effectFrames(int effect) { return 1 + effect % 12; }
// Each effect owns twelve ids, the largest count effectFrames returns, so two effects never share
// one. Effect 2 has the block 5024 to 5035.
int TablesPart::effectImage(int effect, int frame) { return 5000 + effect * 12 + frame; }
int TablesPart::arrowImage(int arrow, int k) { return 6000 + arrow * 3 + k; }
int TablesPart::dartSpeed(int dart) { return 2 + dart % 5; }
int TablesPart::dartHeadFrames(int dart) { return 2 + dart % 3; }
// Multiples of 7 store 0. The others wrap into 1 to kEffects: 159 gives 160, and 160 gives 1.
int TablesPart::skillHitAnimation(int animation) { return animation % 7 == 0 ? 0 : 1 + animation % TablesPart::kEffects; }
int TablesPart::skillGroundFrames(int animation) { return 1 + animation % 4; }
int TablesPart::skillAirFrames(int animation) { return 1 + animation % 3; }

ByteVec TablesPart::parts(int count) {
    Body b;
    b.i16(count);
    for (int p = 0; p < count; ++p) {
        const int kind = partKind(p);
        b.i8(kind);
        // The character set draws its pictures at the part's anchor; later parts carry offsets.
        const bool offsets = p >= kCharacterParts;
        // For later parts the first three offsets are (-1, 0), (0, -1) and (1, -2).
        for (int k = 0; k < kImagesOfKind[kind]; ++k) b.i16(partImage(p, k)).i8(offsets ? k - 1 : 0).i8(offsets ? -k : 0);
    }
    return b.bytes;
}

ByteVec TablesPart::effects(int count) {
    Body b;
    b.i16(count);
    for (int e = 0; e < count; ++e) {
        // True is taken to mean that the record is already in b; writing the default as well would
        // put more records than the count announces.
        if (FightPart::writeEffect(b, e)) continue;
        // Effect and arrow ids start at 1, while default dart ids equal the index.
        b.i16(e + 1).i8(effectFrames(e));
        for (int f = 0; f < effectFrames(e); ++f) b.i16(effectImage(e, f)).i8(f * 2 - 6).i8(-3 * f);
    }
    return b.bytes;
}

ByteVec TablesPart::arrows(int count) {
    Body b;
    b.i16(count);
    for (int a = 0; a < count; ++a) {
        if (FightPart::writeArrow(b, a)) continue;
        b.i16(a + 1);
        for (int k = 0; k < 3; ++k) b.i16(arrowImage(a, k));
    }
    return b.bytes;
}

ByteVec TablesPart::darts(int count) {
    Body b;
    b.i16(count);
    for (int d = 0; d < count; ++d) {
        // The darts the fight throws are the fight's own.
        if (FightPart::writeDart(b, d)) continue;
        b.i16(d).i16(3 + d % 4).i16(dartSpeed(d)).i16(10 + d % 50);
        for (int list = 0; list < 4; ++list) {
            const int n = 2 + (d + list) % 3;
            b.i16(n);
            // Ten ids are set aside per list and forty per dart, and a list holds 2 to 4. Dart 1,
            // list 2 writes 7060 and 7061.
            for (int k = 0; k < n; ++k) b.i16(7000 + d * 40 + list * 10 + k);
        }
        for (int glow = 0; glow < 2; ++glow) {
            b.i16(dartHeadFrames(d));
            for (int f = 0; f < dartHeadFrames(d); ++f) {
                // One image per direction of flight.
                b.i16(8);
                // A glow set has at most 4 frames of 8 ids, which fit its block of 50. Dart 1,
                // second set, frame 2, direction 3 gives 8000 + 100 + 50 + 16 + 3 = 8169.
                for (int dir = 0; dir < 8; ++dir) b.i16(8000 + d * 100 + glow * 50 + f * 8 + dir);
            }
        }
    }
    return b.bytes;
}

ByteVec TablesPart::skills(int count) {
    const int n = count;
    Body b;
    b.i16(n);
    for (int a = 0; a < n; ++a) {
        // The last record is never offered to FightPart, so the id 1111 is certain to be written.
        if (a != n - 1 && FightPart::writeSkill(b, a)) continue;
        b.i16(a == n - 1 ? 1111 : a).i16(skillHitAnimation(a)).i8(a % 3);
        b.i8(skillGroundFrames(a));
        for (int f = 0; f < skillGroundFrames(a); ++f) frame(b, a * 10 + f);
        b.i8(skillAirFrames(a));
        // The added 5 keeps these seeds apart from the ground frames', which add at most 3:
        // animation 2 uses 20 to 22 on the ground and 25 to 27 in the air.
        for (int f = 0; f < skillAirFrames(a); ++f) frame(b, a * 10 + 5 + f);
    }
    return b.bytes;
}

void TablesPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    if (set != 0) return;
    out.push_back({"AM_part", parts()});
    out.push_back({"AM_effect", effects()});
    out.push_back({"AM_arrow", arrows()});
    out.push_back({"AM_dart", darts()});
    out.push_back({"AM_skill", skills()});
}

}  // namespace testserver
