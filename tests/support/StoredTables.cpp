/*
 * Turns body parts and skill animations into the byte records the client's storage holds, and
 * makes sample values to fill them with. The stored functions only build the bytes; the store
 * functions save the same bytes under fixed keys.
 */
#include "support/StoredTables.h"

#include "base/Rms.h"
#include "testserver/Wire.h"

namespace test {
namespace {

std::vector<int8_t> signedBytes(const testserver::ByteVec& b) { return {b.begin(), b.end()}; }

// The order of the fields is the format: the character frame as a byte, then twelve values written
// with i16.
void putFrame(testserver::Body& b, const SkillAnimationFrame& f) {
    b.i8(f.charFrame);
    for (int32_t v : {f.part1Id, f.part1Dx, f.part1Dy, f.part2Id, f.part2Dx, f.part2Dy, f.part3Id, f.part3Dx, f.part3Dy,
                      f.projectileId, f.projectileDx, f.projectileDy})
        b.i16(v);
}

}  // namespace

std::vector<int8_t> storedParts(const std::vector<BodyPart>& parts) {
    testserver::Body b;
    b.i16(int(parts.size()));
    for (const BodyPart& p : parts) {
        b.i8(p.kind);
        // No image count is written, so a reader must know from elsewhere how many follow.
        for (const PartImage& image : p.images) b.i16(image.imageId).i8(image.dx).i8(image.dy);
    }
    return signedBytes(b.bytes);
}

std::vector<int8_t> storedSkillAnimations(const std::vector<SkillAnimation>& animations, bool lastIdAs1111) {
    testserver::Body b;
    b.i16(int(animations.size()));
    for (size_t i = 0; i < animations.size(); ++i) {
        const SkillAnimation& a = animations[i];
        // The replacement touches only the written bytes of the last entry; the caller's animation
        // keeps its id.
        b.i16(lastIdAs1111 && i + 1 == animations.size() ? 1111 : a.animId).i16(a.hitAnimId).i8(a.animType);
        b.i8(int(a.groundFrames.size()));
        for (const auto& f : a.groundFrames) putFrame(b, f);
        b.i8(int(a.airFrames.size()));
        for (const auto& f : a.airFrames) putFrame(b, f);
    }
    return signedBytes(b.bytes);
}

void storeParts(const std::vector<BodyPart>& parts) { Rms::saveBytes("AM_part", storedParts(parts)); }

void storeSkillAnimations(const std::vector<SkillAnimation>& animations, bool lastIdAs1111) {
    Rms::saveBytes("AM_skill", storedSkillAnimations(animations, lastIdAs1111));
}

BodyPart samplePart(int32_t kind, int16_t base) {
    BodyPart p(kind);
    for (size_t i = 0; i < p.images.size(); ++i) {
        // With base 100, image 2 gets id 102, dx 2 and dy -2, so a mixed-up image or offset shows.
        p.images[i].imageId = static_cast<int16_t>(base + int(i));
        p.images[i].dx = static_cast<int8_t>(i);
        p.images[i].dy = static_cast<int8_t>(-int(i));
    }
    return p;
}

SkillAnimation sampleAnimation(int32_t id, int32_t hitAnim, int32_t groundFrames, int32_t airFrames, int32_t seed) {
    SkillAnimation a(id);
    a.hitAnimId = hitAnim;
    a.animType = id % 3;
    int32_t v = seed;
    // The counter runs on from frame to frame through the reference. From seed 0 the first frame
    // holds 0 to 12, the second 13 to 25, and the third 26 to 32 and then 0 to 5.
    const auto frame = [&v] {
        SkillAnimationFrame f;
        for (int32_t* field : {&f.charFrame, &f.part1Id, &f.part1Dx, &f.part1Dy, &f.part2Id, &f.part2Dx, &f.part2Dy,
                               &f.part3Id, &f.part3Dx, &f.part3Dy, &f.projectileId, &f.projectileDx, &f.projectileDy})
            *field = v++ % 33;
        return f;
    };
    for (int32_t i = 0; i < groundFrames; ++i) a.groundFrames.push_back(frame());
    for (int32_t i = 0; i < airFrames; ++i) a.airFrames.push_back(frame());
    return a;
}

}  // namespace test
