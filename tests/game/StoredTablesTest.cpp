// The readers of the five drawing tables of data set 0: the test server's whole set read through
// the registered readers, the formats' edge cases, and broken tables that stop a reader with the
// records read before the failure kept and the failure logged.
#include <functional>

#include "GameFixture.h"
#include "dispatch/GameScrHandlers.h"
#include "net/Cmd.h"
#include "support/StoredTables.h"
#include "testserver/world/RecordsPart.h"
#include "testserver/world/TablesPart.h"
#include "world/BodyPart.h"
#include "world/SkillAnimation.h"

using gametest::GameTest;
using testserver::Body;
using testserver::TablesPart;

namespace {

// A DATA_SET message: i8 kind, i8 version, u8 n, n x (utf key, bytes32).
Body dataSet(int kind, const std::vector<std::pair<std::string, testserver::ByteVec>>& entries) {
    Body b;
    // The version is a fixed 3, as no test here depends on it.
    b.i8(kind).i8(3).i8(int(entries.size()));
    for (const auto& [key, bytes] : entries) b.utf(key).bytes32(bytes);
    return b;
}

Body serverTables() {
    return dataSet(0, {{"AM_part", TablesPart::parts()},
                       {"AM_effect", TablesPart::effects()},
                       {"AM_arrow", TablesPart::arrows()},
                       {"AM_dart", TablesPart::darts()},
                       {"AM_skill", TablesPart::skills()}});
}

// A skill table of n skills with ids 0 .. n - 1.
void skillTableOf(int n) {
    // The reader of the skill animations sizes its table by the number of skills, so old skills
    // have to go first for the count to be exactly n.
    SkillTable::resetState();
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Skill>();
        s->skillId = static_cast<int16_t>(i);
        SkillTable::addSkill(s);
    }
}

// Counts the records that are not null. A reader that stops midway leaves a table of full size
// with null places, so the size alone does not show how much was read.
template <class T>
size_t filled(const std::vector<std::shared_ptr<T>>& table) {
    size_t n = 0;
    for (const auto& r : table) n += r != nullptr;
    return n;
}

TEST_F(GameTest, TheServersDataSetFillsTheFiveTablesThroughTheRegisteredReaders) {
    GameScrHandlers::registerSetReaders();
    // The skills have to be there before the message, or the animations in it would not be read
    // yet.
    skillTableOf(TablesPart::skillAnimations());
    gametest::dispatch(Cmd::DATA_SET, serverTables());
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(warnings().empty()) << warnings().front();

    ASSERT_EQ(GameScr::partTable.size(), size_t(TablesPart::kParts));
    EXPECT_EQ(filled(GameScr::partTable), size_t(TablesPart::kParts));
    for (int p : {1, 2, 64, 65, 66, 67, 68, 239}) {
        const auto part = GameScr::partById(p);
        ASSERT_TRUE(part) << p;
        EXPECT_EQ(part->kind, TablesPart::partKind(p)) << p;
        // A part stores no image count: it follows from the kind, so a wrong kind would also shift
        // each part after it.
        EXPECT_EQ(part->images.size(), size_t(BodyPart::imageCount(part->kind))) << p;
        EXPECT_EQ(part->images.back().imageId, TablesPart::partImage(p, 0)) << p;
    }
    // Part 66 is a leg: 14 images, the last with the offsets (12, -13).
    EXPECT_EQ(GameScr::partById(66)->images.back().dx, 12);
    EXPECT_EQ(GameScr::partById(66)->images.back().dy, -13);

    ASSERT_EQ(GameScr::effectTable.size(), size_t(TablesPart::kEffects));
    for (int e : {0, 11, 159}) {
        // Effects are numbered from 1, so record e is found under e + 1. Arrows work the same way:
        // number 24 below is record 23.
        const auto effect = GameScr::effectByNumber(e + 1);
        ASSERT_TRUE(effect) << e;
        EXPECT_EQ(effect->id, e + 1);
        ASSERT_EQ(effect->frames.size(), size_t(TablesPart::effectFrames(e)));
        const auto& last = effect->frames.back();
        // The offsets depend on the frame index. A last frame of 3, for example, has dx = 3 x 2 -
        // 6 = 0 and dy = -9.
        const int f = TablesPart::effectFrames(e) - 1;
        EXPECT_EQ(last.imageId, TablesPart::effectImage(e, f));
        EXPECT_EQ(last.dx, f * 2 - 6);
        EXPECT_EQ(last.dy, -3 * f);
    }

    ASSERT_EQ(GameScr::arrowTemplates.size(), size_t(TablesPart::kArrows));
    EXPECT_EQ(GameScr::arrowByNumber(24)->arrowId, 24);
    EXPECT_EQ(GameScr::arrowByNumber(24)->imageIds, (std::array<int32_t, 3>{TablesPart::arrowImage(23, 0),
                                                                           TablesPart::arrowImage(23, 1),
                                                                           TablesPart::arrowImage(23, 2)}));

    ASSERT_EQ(GameScr::dartTemplates.size(), size_t(TablesPart::kDarts));
    // Darts are found by id without the shift by one: the expected values come from the test
    // server's dart 1 as well.
    const auto dart = GameScr::dartById(1);
    ASSERT_TRUE(dart);
    EXPECT_EQ(dart->speed, 3 * 256) << "a dart speed stored as 3 becomes 768";
    EXPECT_EQ(dart->trailLength, 4);
    EXPECT_EQ(dart->sparkChance, 11);
    EXPECT_EQ(dart->trailImages.size(), 3u);
    EXPECT_EQ(dart->sparkImagesOdd, (std::vector<int16_t>{7000 + 40 + 30, 7000 + 40 + 31, 7000 + 40 + 32}));
    ASSERT_EQ(dart->headFrames.size(), size_t(TablesPart::dartHeadFrames(1)));
    EXPECT_EQ(dart->headFrames[1].size(), 8u);
    // The sum is 8173. Its 16 stands for the two lists of eight images before list 2, and its 7
    // for the place within the list.
    EXPECT_EQ(dart->headFramesUnder[2][7], 8000 + 100 + 50 + 16 + 7);

    ASSERT_EQ(GameScr::skillAnimations.size(), size_t(TablesPart::skillAnimations()));
    EXPECT_EQ(filled(GameScr::skillAnimations), size_t(TablesPart::skillAnimations()));
    for (int a : {0, 1, 7, TablesPart::skillAnimations() - 1}) {
        const auto& anim = GameScr::skillAnimations[size_t(a)];
        ASSERT_TRUE(anim) << a;
        EXPECT_EQ(anim->animId, a) << "the last one was stored as 1111";
        const int hit = TablesPart::skillHitAnimation(a);
        // A stored hit number below 1 is replaced by 80 while reading, so the stored value is not
        // what the table shows.
        EXPECT_EQ(anim->hitAnimId, hit < 1 ? 80 : hit) << a;
        EXPECT_EQ(anim->animType, a % 3);
        EXPECT_EQ(anim->groundFrames.size(), size_t(TablesPart::skillGroundFrames(a)));
        EXPECT_EQ(anim->airFrames.size(), size_t(TablesPart::skillAirFrames(a)));
    }
}

TEST_F(GameTest, TheSkillAnimationsWaitForTheSkillTableAndAreReadAgainAfterIt) {
    RecordHandlers::registerSetReaders();
    GameScrHandlers::registerSetReaders();
    gametest::dispatch(Cmd::DATA_SET, serverTables());
    EXPECT_TRUE(GameScr::skillAnimations.empty()) << "no skills yet: nothing to size the table by";
    // Waiting for the skills is not a failure, so nothing is logged. The other four tables do not
    // depend on the skills; the parts, checked next, are filled at once.
    EXPECT_FALSE(warned("Loi ham readSkill: "));
    EXPECT_EQ(GameScr::partTable.size(), size_t(TablesPart::kParts));

    // Only the skill records are sent now. The animation table fills without a second message of
    // kind 0, so the bytes of the first one must have been kept until the skills arrived.
    gametest::dispatch(Cmd::DATA_SET, dataSet(2, {{RecordHandlers::kSkillEntry, testserver::RecordsPart::skillData()}}));
    // The two counts have to agree, since each animation needs a place in a table sized by the
    // skills.
    ASSERT_EQ(SkillTable::count(), TablesPart::skillAnimations());
    EXPECT_EQ(GameScr::skillAnimations.size(), size_t(SkillTable::count()));
    EXPECT_EQ(filled(GameScr::skillAnimations), size_t(SkillTable::count()));
}

TEST_F(GameTest, TheFormatsEdgeCasesReadAsStored) {
    // A part of kind 2 takes 1 + 14 x 4 bytes: the part after it reads whole.
    const auto parts = test::storedParts({test::samplePart(2, 300), test::samplePart(0, 100)});
    // The count takes 2 bytes, the first part 57 and the second 13, 72 in all. Each image takes 4
    // bytes: a 16-bit image id and two offsets of one byte.
    EXPECT_EQ(parts.size(), 2u + (1 + 14 * 4) + (1 + 3 * 4));
    GameScr::readPart(parts);
    ASSERT_EQ(filled(GameScr::partTable), 2u);
    // Image k of a sample part has the part's base number plus k, so the last of fourteen from 300
    // is 313. If too few images were read here, the next part would start in the middle of this
    // one.
    EXPECT_EQ(GameScr::partTable[0]->images[13].imageId, 313);
    EXPECT_EQ(GameScr::partTable[1]->kind, 0);
    EXPECT_EQ(GameScr::partTable[1]->images[2].imageId, 102);

    // A skill animation with id 1111 in a table of 40 lands at index 39; a stored hit number of 0
    // or below reads as 80.
    skillTableOf(40);
    std::vector<SkillAnimation> animations;
    // Record 3 stores the hit number 0 and record 4 stores -5, both to become 80. The rest store
    // their own index, so record 5 shows that a valid number is kept.
    for (int i = 0; i < 40; ++i) animations.push_back(test::sampleAnimation(i, i == 3 ? 0 : i == 4 ? -5 : i, 1, 1, i));
    GameScr::readSkill(test::storedSkillAnimations(animations, true));
    ASSERT_EQ(GameScr::skillAnimations.size(), 40u);
    ASSERT_TRUE(GameScr::skillAnimations[39]);
    EXPECT_EQ(GameScr::skillAnimations[39]->animId, 39);
    // Comparing a frame value proves that the record itself landed at index 39, not just an entry
    // with the right id.
    EXPECT_EQ(GameScr::skillAnimations[39]->groundFrames[0].part2Dy, animations[39].groundFrames[0].part2Dy);
    EXPECT_EQ(GameScr::skillAnimations[3]->hitAnimId, 80);
    EXPECT_EQ(GameScr::skillAnimations[4]->hitAnimId, 80);
    EXPECT_EQ(GameScr::skillAnimations[5]->hitAnimId, 5);

    // Empty tables replace the old ones with empty ones.
    GameScr::readArrow(gametest::signedBytes(TablesPart::arrows()));
    // The table must hold arrows first, or finding it empty after the next read would prove
    // nothing.
    ASSERT_FALSE(GameScr::arrowTemplates.empty());
    // Two zero bytes are a count of 0, a valid table. No bytes at all would be a failure, as the
    // next test shows for the parts.
    GameScr::readArrow({0, 0});
    EXPECT_TRUE(GameScr::arrowTemplates.empty());
    EXPECT_FALSE(GameScr::arrowByNumber(1));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(GameTest, ABrokenTableStopsItsReaderKeepingTheRecordsBeforeTheFailure) {
    skillTableOf(10);
    const auto part = [](int kind) {
        Body b;
        b.i8(kind);
        for (int k = 0; k < BodyPart::imageCount(kind); ++k) b.i16(k).i8(0).i8(0);
        return b.bytes;
    };
    // The count is written as given, so -1 yields a record with a negative count and no frames
    // behind it.
    const auto effect = [](int id, int n) {
        Body b;
        b.i16(id).i8(n);
        for (int k = 0; k < n; ++k) b.i16(k).i8(1).i8(2);
        return b.bytes;
    };
    // The shortest animation: an id, the hit number 5 and three zero bytes, so it has no frames
    // and only its id decides whether it is accepted.
    const auto animation = [](int id) {
        Body b;
        b.i16(id).i16(5).i8(0).i8(0).i8(0);
        return b.bytes;
    };
    // Only the first list varies. A length of -4 is written as it is, without entries. The other
    // three lists and the two head frame counts are 0.
    const auto dart = [](int id, int listLength) {
        Body b;
        b.i16(id).i16(1).i16(1).i16(1).i16(listLength);
        for (int k = 0; k < std::max(listLength, 0); ++k) b.i16(k);
        for (int list = 0; list < 3; ++list) b.i16(0);
        b.i16(0).i16(0);
        return b.bytes;
    };
    // The count is independent of the records given, so a table can promise more than it holds.
    // cutLast removes one byte, which leaves the last record incomplete while those before it stay
    // whole.
    const auto table = [](int count, std::vector<testserver::ByteVec> records, bool cutLast = false) {
        Body b;
        b.i16(count);
        for (const auto& r : records) b.raw(r);
        if (cutLast) b.bytes.pop_back();
        return gametest::signedBytes(b.bytes);
    };
    // Each reader with its table (its size and its records) and its log text.
    struct ReaderOf {
        std::function<void(std::vector<int8_t>)> read;
        // A function and not a value, because the table has to be looked at after the reader has
        // run.
        std::function<std::pair<size_t, size_t>()> table;
        // Only the start of the message is compared with this, so the text that follows it may
        // vary.
        const char* log;
    };
    const ReaderOf parts{[](std::vector<int8_t> b) { GameScr::readPart(std::move(b)); },
                         [] { return std::pair(GameScr::partTable.size(), filled(GameScr::partTable)); }, "LOI TAI readPart "};
    const ReaderOf effects{[](std::vector<int8_t> b) { GameScr::readEffect(std::move(b)); },
                           [] { return std::pair(GameScr::effectTable.size(), filled(GameScr::effectTable)); },
                           "Loi ham readEffect: "};
    const ReaderOf arrows{[](std::vector<int8_t> b) { GameScr::readArrow(std::move(b)); },
                          [] { return std::pair(GameScr::arrowTemplates.size(), filled(GameScr::arrowTemplates)); },
                          "Loi ham readArrow: "};
    const ReaderOf darts{[](std::vector<int8_t> b) { GameScr::ReadDart(std::move(b)); },
                         [] { return std::pair(GameScr::dartTemplates.size(), filled(GameScr::dartTemplates)); },
                         "Loi ham ReadDart: "};
    const ReaderOf skills{[](std::vector<int8_t> b) { GameScr::readSkill(std::move(b)); },
                          [] { return std::pair(GameScr::skillAnimations.size(), filled(GameScr::skillAnimations)); },
                          "Loi ham readSkill: "};
    const auto arrow = [](int id) { return Body().i16(id).i16(2).i16(3).i16(4).bytes; };
    // The table's size and records afterwards: a count that cannot be read or is negative makes no
    // new table, so the five records of the old one stay.
    struct Case {
        const char* what;
        const ReaderOf& reader;
        std::vector<int8_t> bytes;
        size_t size, kept;
    };
    // The table gets its full size before the records are read. With a count of 4 and a bad third
    // part, the size is 4 and two parts are kept; the good fourth part is never reached. The skill
    // table is sized by the ten skills instead, so id 10 is just past the end. The id 1111 stands
    // for the last record, here 12 - 1 = 11, which is outside the ten places too.
    const Case cases[] = {
        {"a part of kind 4", parts, table(4, {part(0), part(1), part(4), part(2)}), 4, 2},
        {"a negative part kind", parts, table(2, {part(3), part(-1)}), 2, 1},
        {"a negative part count", parts, table(-3, {part(0)}), 5, 5},
        {"parts cut short", parts, table(3, {part(0), part(1), part(2)}, true), 3, 2},
        {"no part bytes", parts, {}, 5, 5},
        {"a negative entry count", effects, table(3, {effect(1, 2), effect(2, -1), effect(3, 1)}), 3, 1},
        {"effects cut short", effects, table(2, {effect(1, 3), effect(2, 3)}, true), 2, 1},
        {"a negative arrow count", arrows, table(-1, {}), 5, 5},
        {"arrows cut short", arrows, table(3, {arrow(1), arrow(2)}), 3, 2},
        {"a negative dart list", darts, table(2, {dart(0, 2), dart(1, -4)}), 2, 1},
        {"a dart list past the data", darts, table(1, {Body().i16(0).i16(1).i16(1).i16(1).i16(30000).bytes}), 1, 0},
        {"a skill id at the table's end", skills, table(3, {animation(0), animation(10), animation(2)}), 10, 1},
        {"a negative skill id", skills, table(2, {animation(4), animation(-2)}), 10, 1},
        {"1111 beyond the table", skills, table(12, {animation(1111)}), 10, 0},
        {"a negative skill count", skills, table(-2, {}), 5, 5},
    };
    for (const Case& c : cases) {
        // Every table starts with five records. No new table in the cases has five places, so a
        // result of 5 and 5 can only be the old table left untouched.
        GameScr::partTable.assign(5, std::make_shared<BodyPart>(0));
        GameScr::effectTable.assign(5, std::make_shared<HitList>());
        GameScr::arrowTemplates.assign(5, std::make_shared<ArrowTemplate>());
        GameScr::dartTemplates.assign(5, std::make_shared<DartTemplate>());
        GameScr::skillAnimations.assign(5, std::make_shared<SkillAnimation>());
        // Warnings pile up over the cases, so the length before the read marks where this case's
        // first message will be.
        const size_t mark = warnings().size();
        c.reader.read(c.bytes);
        EXPECT_EQ(c.reader.table(), std::pair(c.size, c.kept)) << c.what;
        // It has to stop the test here when nothing was logged, because the next line indexes the
        // list at mark.
        ASSERT_GT(warnings().size(), mark) << c.what;
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // that the message begins with the reader's own log text.
        EXPECT_EQ(warnings()[mark].rfind(c.reader.log, 0), 0u) << c.what << ": " << warnings()[mark];
    }
}

}  // namespace
