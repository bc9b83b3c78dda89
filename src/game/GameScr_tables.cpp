// The readers of the five stored drawing tables of data set 0: body parts, hit animations, arrows,
// darts and skill animations. Each replaces its table with a new one of the stored count and fills
// it in file order; on a failure it stops, logs it and keeps what it read (the rest stays null).
#include <exception>
#include <string>

#include "dispatch/DataSets.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "base/DebugLog.h"
#include "media/ImageLoader.h"
#include "base/ResourceData.h"
#include "world/BodyPart.h"
#include "world/SkillAnimation.h"
#include "world/SkillTable.h"

namespace {

// The stored count, checked before it sizes a table (a signed 16-bit value bounds it at 32767).
int32_t readCount(ResourceData& r, const char* what) {
    const int32_t n = r.readShort();
    // A negative count converted to size_t would ask for an enormous table, so it has to stop
    // here.
    if (n < 0) throw ReadError(std::string("negative ") + what + " count " + std::to_string(n));
    return n;
}

// A length-prefixed list of 16-bit values (the length an i16).
std::vector<int16_t> readShorts(ResourceData& r) {
    // With at most 32767 values the byte test below reaches 65534 at most, so the doubling cannot
    // overflow.
    const int32_t n = readCount(r, "list");
    // Each value takes two bytes: a length beyond the data is refused before it sizes the list.
    if (n * 2 > r.remaining()) throw ReadError("list of " + std::to_string(n) + " beyond the data");
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (auto& v : out) v = r.readShort();
    return out;
}

// Reads a count byte, then 25 bytes a frame: one byte for charFrame and twelve 16-bit values. The
// count is signed, so a list holds 127 frames at most.
std::vector<SkillAnimationFrame> readFrames(ResourceData& r) {
    const int32_t n = r.readByte();
    if (n < 0) throw ReadError("negative frame count " + std::to_string(n));
    std::vector<SkillAnimationFrame> frames(static_cast<size_t>(n));
    for (auto& f : frames) {
        f.charFrame = r.readByte();
        // The order of these addresses is the order in the data. Swapping two of them would still
        // read without an error but put the values into the wrong fields.
        for (int32_t* v : {&f.part1Id, &f.part1Dx, &f.part1Dy, &f.part2Id, &f.part2Dx, &f.part2Dy, &f.part3Id,
                           &f.part3Dx, &f.part3Dy, &f.projectileId, &f.projectileDx, &f.projectileDy})
            *v = r.readShort();
    }
    return frames;
}

// Runs one reader: a failure is logged with the reader's own text and the table keeps what was read.
template <class Fn>
void guarded(const char* text, Fn&& fn) {
    // What fn wrote before the throw stays, since nothing is rolled back. The exception ends here,
    // so the caller carries on and learns of the failure only from the log.
    try {
        fn();
    } catch (const std::exception& e) {
        const std::string line = text + std::string(e.what());
        DebugLog::log(line);
        host::Log::warning(line);
    }
}

}  // namespace

// An absent entry leaves the present table as it is. partsLoaded is set in either case, and after
// a failed read too, so it tells that the loading was tried and not that the table is full.
void GameScr::readPart() {
    if (auto bytes = DataSets::loadEntry(kPartKey)) readPart(std::move(*bytes));
    partsLoaded = true;
}

void GameScr::readPart(std::vector<int8_t> bytes) {
    guarded("LOI TAI readPart ", [&] {
        ResourceData r(std::move(bytes));
        const int32_t count = readCount(r, "part");
        // The old table goes only after the count has been read: data that fails on the count
        // leaves the earlier parts in place.
        partTable.assign(size_t(count), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t kind = r.readByte();
            auto part = std::make_shared<BodyPart>(kind);
            // The kind decides how many images the part has, and the data does not store that
            // number. A kind without images gives no record length, so the reader could not find
            // the next part and stops.
            if (part->images.empty()) throw ReadError("part " + std::to_string(i) + " of kind " + std::to_string(kind));
            for (auto& image : part->images) {
                image.imageId = r.readShort();
                image.dx = r.readByte();
                image.dy = r.readByte();
            }
            // Stored only when complete. If part 5 of 10 fails, slots 0 to 4 are filled and slots
            // 5 to 9 stay null.
            partTable[size_t(i)] = std::move(part);
        }
    });
}

void GameScr::readEffect() {
    if (auto bytes = DataSets::loadEntry(kEffectKey)) readEffect(std::move(*bytes));
}

// Each record is a 16-bit id, a count byte and four bytes per entry. The slot is the record's
// position in the data, not its id, so a lookup by id cannot index the table directly unless the
// two agree.
void GameScr::readEffect(std::vector<int8_t> bytes) {
    guarded("Loi ham readEffect: ", [&] {
        ResourceData r(std::move(bytes));
        const int32_t count = readCount(r, "effect");
        effectTable.assign(size_t(count), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            auto effect = std::make_shared<HitList>();
            effect->id = r.readShort();
            const int32_t n = r.readByte();
            if (n < 0) throw ReadError("negative entry count " + std::to_string(n));
            effect->frames.resize(size_t(n));
            for (auto& e : effect->frames) {
                e.imageId = r.readShort();
                e.dx = r.readByte();
                e.dy = r.readByte();
            }
            effectTable[size_t(i)] = std::move(effect);
        }
    });
}

void GameScr::readArrow() {
    if (auto bytes = DataSets::loadEntry(kArrowKey)) readArrow(std::move(*bytes));
}

void GameScr::readArrow(std::vector<int8_t> bytes) {
    guarded("Loi ham readArrow: ", [&] {
        ResourceData r(std::move(bytes));
        const int32_t count = readCount(r, "arrow");
        arrowTemplates.assign(size_t(count), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            auto arrow = std::make_shared<ArrowTemplate>();
            arrow->arrowId = r.readShort();
            // The number of images comes from the size of the template's own imageIds, not from
            // the data, so changing that size changes the record length this reader expects.
            for (auto& id : arrow->imageIds) id = r.readShort();
            arrowTemplates[size_t(i)] = std::move(arrow);
        }
    });
}

void GameScr::ReadDart() {
    if (auto bytes = DataSets::loadEntry(kDartKey)) ReadDart(std::move(*bytes));
}

void GameScr::ReadDart(std::vector<int8_t> bytes) {
    guarded("Loi ham ReadDart: ", [&] {
        ResourceData r(std::move(bytes));
        const int32_t count = readCount(r, "dart");
        dartTemplates.assign(size_t(count), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            auto dart = std::make_shared<DartTemplate>();
            dart->id = r.readShort();
            dart->trailLength = r.readShort();
            // Stores the speed times 256: 5 becomes 1280 and -2 becomes -512. The shift is done on
            // an unsigned value because shifting a negative signed one left was undefined before
            // C++20.
            dart->speed = int32_t(uint32_t(int32_t(r.readShort())) << 8);
            dart->sparkChance = r.readShort();
            dart->trailImages = readShorts(r);
            dart->trailImagesBack = readShorts(r);
            dart->sparkImagesEven = readShorts(r);
            dart->sparkImagesOdd = readShorts(r);
            for (auto* frames : {&dart->headFrames, &dart->headFramesUnder}) {
                const int32_t n = readCount(r, "head frame");
                // Each head frame is itself a list with a two-byte length, so n frames need at
                // least 2n bytes: 300 frames with 500 bytes left are refused before the resize.
                if (n * 2 > r.remaining()) throw ReadError("head frames of " + std::to_string(n) + " beyond the data");
                frames->resize(size_t(n));
                for (auto& f : *frames) f = readShorts(r);
            }
            dartTemplates[size_t(i)] = std::move(dart);
        }
    });
}

void GameScr::readSkill() {
    if (auto bytes = DataSets::loadEntry(kSkillKey)) readSkill(std::move(*bytes));
}

// Needs the skill table filled beforehand, because its count sizes the animation table: with a
// count of 0 the first record already fails. Records are placed by their stored id, so their order
// in the data is free and a repeated id replaces the earlier animation.
void GameScr::readSkill(std::vector<int8_t> bytes) {
    guarded("Loi ham readSkill: ", [&] {
        ResourceData r(std::move(bytes));
        const int32_t count = readCount(r, "skill animation");
        // The table is as long as the skill table, not the stored count.
        skillAnimations.assign(size_t(SkillTable::count()), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            int32_t id = r.readShort();
            // The id 1111 stands for the last slot by the stored count, not by the table's length:
            // with 60 records it becomes 59. The range test must follow, since the stored count
            // may exceed the table.
            if (id == 1111) id = count - 1;
            if (id < 0 || size_t(id) >= skillAnimations.size())
                throw ReadError("skill animation id " + std::to_string(id) + " outside the table of " +
                                std::to_string(skillAnimations.size()));
            auto animation = std::make_shared<SkillAnimation>(id);
            animation->hitAnimId = SkillAnimation::hitAnimFromStored(r.readShort());
            // Unlike the other readers, this one stores the object before its frames are read. A
            // failure in the frames therefore leaves a partly filled animation in the slot instead
            // of null.
            skillAnimations[size_t(id)] = animation;
            animation->animType = r.readByte();
            animation->groundFrames = readFrames(r);
            animation->airFrames = readFrames(r);
        }
    });
}

void GameScr::loadPartsAndImages() {
    readPart();
    ImageLoader::reload();
}

// Gives a null pointer for an id outside the table, and also for a slot that a failed read left
// empty, so callers must test the result. The reference points into the table and is good only
// until readPart replaces it; copy the pointer to keep the part longer.
const std::shared_ptr<BodyPart>& GameScr::partById(int32_t id) {
    static const std::shared_ptr<BodyPart> none;
    if (id < 0 || size_t(id) >= partTable.size()) return none;
    return partTable[size_t(id)];
}
