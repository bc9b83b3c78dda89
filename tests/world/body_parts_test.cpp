// Body parts have the image count of their kind; the stored part table written by the fixture
// writer reads back through the game screen's reader, and the stored skill animations are laid
// out as the game screen's reader expects them.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "support/StoredTables.h"
#include "world/BodyPart.h"

using worldtest::WorldTest;

namespace {

TEST_F(WorldTest, APartHoldsTheImageCountOfItsKind) {
    struct Case {
        int32_t kind;
        size_t images;
    };
    for (const Case& k : {Case{0, 3}, Case{1, 17}, Case{2, 14}, Case{3, 2}, Case{4, 0}, Case{-1, 0}}) {
        const BodyPart p(k.kind);
        EXPECT_EQ(p.images.size(), k.images) << k.kind;
        for (const PartImage& i : p.images) EXPECT_EQ(i.imageId, 0);
    }
}

TEST_F(WorldTest, TheStoredPartTableReadsBackThroughTheGameScreen) {
    GameScr::partTable.clear();
    test::storeParts({test::samplePart(0, 100), test::samplePart(1, 200), test::samplePart(2, 300), test::samplePart(3, 400)});
    GameScr::readPart();
    ASSERT_EQ(GameScr::partTable.size(), 4u);
    const auto body = GameScr::partById(1);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->kind, 1);
    ASSERT_EQ(body->images.size(), 17u);
    EXPECT_EQ(body->images[16].imageId, 216);
    EXPECT_EQ(body->images[16].dx, 16);
    EXPECT_EQ(body->images[16].dy, -16);
    EXPECT_EQ(GameScr::partById(3)->images.size(), 2u);
    GameScr::partTable.clear();
    GameScr::partsLoaded = false;
}

TEST_F(WorldTest, TheStoredSkillAnimationsAreLaidOutRecordByRecord) {
    const auto a = test::sampleAnimation(4, 0, 2, 1, 10);
    const auto b = test::sampleAnimation(9, 7, 0, 1, 50);
    const auto bytes = test::storedSkillAnimations({a, b}, true);
    // i16 count, then per animation i16 id, i16 hit, i8 type, i8 n ground, frames, i8 n air, frames.
    constexpr size_t kFrame = 1 + 12 * 2;
    ASSERT_EQ(bytes.size(), 2 + (7 + 3 * kFrame) + (7 + kFrame));
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(bytes[5], 0);  // a hit number of 0 is written as it is
    EXPECT_EQ(bytes[7], 2);
    EXPECT_EQ(bytes[8], a.groundFrames[0].charFrame);
    const size_t second = 2 + 7 + 3 * kFrame;
    EXPECT_EQ((uint8_t(bytes[second]) << 8) | uint8_t(bytes[second + 1]), 1111);  // the last id as 1111
    EXPECT_EQ(bytes[second + 3], 7);
    test::storeSkillAnimations({a, b});
    const auto stored = Rms::loadBytes("AM_skill");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[second + 1], 9);
}

}  // namespace
