// The character record: its defaults and map-object answers, the look operations, the power level
// and level text, the head-to-avatar table, the attached effects and the static tables.
#include <gtest/gtest.h>

#include <limits>

#include "WorldFixture.h"
#include "media/Image.h"
#include "world/Effect.h"
#include "world/EffectImage.h"
#include "world/Npc.h"

using worldtest::WorldTest;

namespace {

// Pins the values a record has before any message fills it. Several are not zero, such as -9999
// for no opponent or partner and -1 for no aura or saved look, so a record that was merely zeroed
// would be wrong.
TEST_F(WorldTest, ANewRecordHasTheDefaultsAndAnswersAsAMapObject) {
    Char c;
    EXPECT_EQ(c.state, Char::STATE_IDLE);
    EXPECT_EQ(c.x, 24);
    EXPECT_EQ(c.y, 24);
    EXPECT_EQ(c.facing, 1);
    EXPECT_EQ(c.speed, 4);
    EXPECT_EQ(c.duelOpponentId, -9999);
    EXPECT_EQ(c.fightPartnerId, -9999);
    EXPECT_TRUE(c.infoLoaded);
    EXPECT_EQ(c.auraId, -1);
    EXPECT_EQ(c.savedHead, -1);
    EXPECT_EQ(c.defenceStep, 1);
    EXPECT_EQ(c.criticalStep, 1);
    EXPECT_EQ(c.extraBarPercent, 100);
    EXPECT_EQ(c.lastSentState, 5);
    EXPECT_EQ(c.redEyeFrames.size(), 30u);
    EXPECT_EQ(c.redEyeFramesA.size(), 34u);
    EXPECT_EQ(c.redEyeFramesB.size(), 23u);
    // The sequence holds image numbers of the two-frame red eye: it shows 0 at step 4, 1 at step 8
    // and 0 again at step 9.
    EXPECT_EQ(c.redEyeFramesB[4], 0);
    EXPECT_EQ(c.redEyeFramesB[8], 1);
    EXPECT_EQ(c.redEyeFramesB[9], 0);
    // An NPC of template 23 stands 45 high, yet the picker sees 24 by 32.
    Npc tall(1, Char::STATE_STAND, 50, 60, 23, -1);
    EXPECT_EQ(tall.height, 45);
    // Asked through the base type, as code that handles map objects of mixed kinds does. The size
    // answered there is fixed and does not follow the height field, which is 45 here.
    const MapObject& o = tall;
    EXPECT_EQ(o.getWidth(), 24);
    EXPECT_EQ(o.getHeight(), 32);
    EXPECT_EQ(o.getX(), 50);
    EXPECT_FALSE(o.isOutOfPlay());
}

// Own character and pets are created by the first call and shared by later ones. After
// resetState() a pointer taken earlier no longer names the current character, so code must ask
// me() again.
TEST_F(WorldTest, TheOwnCharacterAndThePetsAreMadeOnFirstUseAndForgottenByTheReset) {
    const auto me = Char::me();
    EXPECT_TRUE(me->isMe);
    EXPECT_TRUE(me->cameraFollows);
    EXPECT_EQ(Char::me(), me);
    EXPECT_FALSE(Char::pet()->isMe);
    EXPECT_NE(Char::pet(), Char::pet2());
    // Both statics are moved off their defaults first, so the checks after the reset prove that it
    // really restores them.
    Char::moveLocked = true;
    Char::headAvatarKeys = {1};
    Char::resetState();
    EXPECT_NE(Char::me(), me);
    EXPECT_FALSE(Char::moveLocked);
    EXPECT_TRUE(Char::headAvatarKeys.empty());
    // This default is true, unlike the cleared flags around it.
    EXPECT_TRUE(Char::showAuras);
}

// In both calls -1 means "leave this part alone": as an argument of setLook and as a saved value
// in restoreLook. A real part id can therefore not be -1.
TEST_F(WorldTest, SetLookChangesOnlyTheArgumentsThatAreNotMinusOneAndRestoreLookPutsTheSavedOnesBack) {
    Char c;
    c.headId = 1, c.bodyId = 2, c.legId = 3, c.clanIconId = 4;
    c.restoreLook();  // nothing saved: nothing changes
    EXPECT_EQ(c.headId, 1);
    c.setLook(-1, 5, -1, -1);
    EXPECT_EQ(c.headId, 1);
    EXPECT_EQ(c.bodyId, 5);
    EXPECT_EQ(c.legId, 3);
    EXPECT_EQ(c.clanIconId, 4);
    // Saves 1, 5, 3 and 4, the look after the partial change above, not the initial one.
    c.saveLook();
    c.setLook(9, 9, 9, 9);
    // With the saved leg struck out, the restore gives back 1, 5 and 4, while the leg keeps the 9
    // set in between.
    c.savedLeg = -1;  // a part that was not saved stays as it is
    c.restoreLook();
    EXPECT_EQ(c.headId, 1);
    EXPECT_EQ(c.bodyId, 5);
    EXPECT_EQ(c.legId, 9);
    EXPECT_EQ(c.clanIconId, 4);
    // Restoring uses up the saved look: the slots return to -1, so a second restore changes
    // nothing.
    EXPECT_EQ(c.savedHead, -1);
    EXPECT_EQ(c.savedClanIcon, -1);
}

// Races 0 and 2 share one outfit, race 1 has its own, and any other value, -1 included, leaves
// body and leg as they were.
TEST_F(WorldTest, DefaultLooksFollowTheRace) {
    struct Case {
        int32_t race, body, leg;
    };
    for (const Case& k : {Case{0, 57, 58}, Case{1, 59, 60}, Case{2, 57, 58}, Case{3, 7, 8}, Case{-1, 7, 8}}) {
        Char c;
        c.race = k.race;
        // 7 and 8 are not default parts, so finding them afterwards shows that nothing was
        // written. They are put back before the second call, which may change the leg but must not
        // touch the body.
        c.bodyId = 7, c.legId = 8;
        c.applyDefaultLook();
        EXPECT_EQ(c.bodyId, k.body) << k.race;
        EXPECT_EQ(c.legId, k.leg) << k.race;
        c.bodyId = 7, c.legId = 8;
        c.applyDefaultLeg();
        EXPECT_EQ(c.bodyId, 7);
        EXPECT_EQ(c.legId, k.leg);
    }
}

TEST_F(WorldTest, TheAvatarComesFromTheHeadToAvatarTable) {
    // Two parallel lists: the position of the head gives the position of the avatar. Head 30 is at
    // position 1, hence 3030.
    Char::setHeadAvatarTable({64, 30}, {3064, 3030});
    Char c;
    c.headId = 30;
    EXPECT_EQ(c.avatarId(), 3030);
    EXPECT_EQ(Char::avatarForHead(64), 3064);
    EXPECT_EQ(Char::avatarForHead(65), -1);
    // A table whose avatars run short answers -1 for the heads without one.
    Char::setHeadAvatarTable({64, 30}, {3064});
    EXPECT_EQ(Char::avatarForHead(30), -1);
}

// The level is the last index whose threshold is not above the power, or 0 when there is none.
// Progress is the share of the way to the next threshold in hundredths of a percent.
TEST_F(WorldTest, PowerLevelAndProgressFromTheThresholds) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        std::vector<int64_t> thresholds;
        int64_t power;
        int32_t level;
        int64_t progress;
    };
    // The sum is (power - own threshold) * 10000 / (next - own threshold). For 5500 that is 4500 *
    // 10000 / 9000 = 5000; for 999 it is 9990. On the last level the divisor is 1, so 12000 gives
    // 2000 * 10000 = 20000000.
    const Case cases[] = {
        {{0, 1000, 10000}, 1000, 1, 0},                // exactly a threshold
        {{0, 1000, 10000}, 5500, 1, 5000},             // half-way: 50.00%
        {{0, 1000, 10000}, 999, 0, 9990},
        {{0, 1000, 10000}, 12000, 2, 20000000},        // the last level divides by 1
        {{100, 1000}, 50, 0, 0},                       // below every threshold
        {{}, 50, 0, 0},
        {{0, 1000, 1000, 5000}, 1000, 2, 0},           // two equal thresholds: the later one, no division by zero
        {{0, 5, 5}, 4, 0, 8000},
        {{0, 10, 10}, 10, 2, 0},
        {{0, 10, 10, 20}, 10, 2, 0},
        {{kMin, kMax}, kMax - 1, 0, 9999},             // no overflow of the difference or the product
        {{kMin}, kMax, 0, kMax},                       // the last level's product is kept in range
    };
    for (const Case& k : cases) {
        GameScr::setPowerLevels(k.thresholds);
        Char c;
        c.power = k.power;
        // Starts from 7, a value no case expects, so an expected 0 must have been written by the
        // update and not left over.
        c.powerLevel = 7;
        c.levelProgress = 7;
        c.updatePowerLevel();
        EXPECT_EQ(c.powerLevel, k.level) << k.power;
        EXPECT_EQ(c.levelProgress, k.progress) << k.power;
    }
}

// Progress is split into whole percents and two padded decimals: 1205 gives 12.05 and 7 gives
// 0.07. Asking for the text also has a side effect, as a level beyond the names is stored back as
// the last valid index.
TEST_F(WorldTest, LevelTextShowsTwoDecimalsAndShortensLongTexts) {
    struct Case {
        std::vector<std::string> names;
        int32_t level;
        int64_t progress;
        std::string text;
        int32_t levelAfter;
    };
    // The long name makes a text of 27 characters, so its "cấp 2" becomes "c2" and 24 remain; the
    // one of 23 is kept whole. With no names the level is not clamped, as there is no last index
    // to use.
    const Case cases[] = {
        {{"Tân binh", "Học viên"}, 1, 1205, "Học viên+12.05%", 1},
        {{"Tân binh", "Học viên"}, 1, 1200, "Học viên+12.00%", 1},
        {{"Tân binh", "Học viên"}, 0, 7, "Tân binh+0.07%", 0},
        {{"Tân binh", "Học viên"}, 5, 0, "Học viên+0.00%", 1},  // clamped to the last name
        {{"Chiến binh cấp 2"}, 0, 5000, "Chiến binh cấp 2+50.00%", 0},  // 23 characters: kept
        {{"Chiến binh lão cấp 2"}, 0, 5000, "Chiến binh lão c2+50.00%", 0},
        {{}, 3, 1200, "", 3},  // no names: empty, the level as it was
    };
    for (const Case& k : cases) {
        Char c;
        c.levelNames = k.names;
        c.powerLevel = k.level;
        c.levelProgress = k.progress;
        EXPECT_EQ(c.levelText(), k.text);
        EXPECT_EQ(c.powerLevel, k.levelAfter);
    }
}

// The test is on the character's own point, not its outline. The extra 30 pixels apply only below
// the view, and the edges themselves count as visible.
TEST_F(WorldTest, VisibleOnScreenWithinTheCameraAndThirtyPixelsBelowIt) {
    GameScr::cameraX = 100, GameScr::cameraY = 50;
    GameScr::viewWidth = 200, GameScr::viewHeight = 100;
    struct Case {
        int32_t x, y;
        bool visible;
    };
    // Camera and view give x from 100 to 300 and y from 50 to 50 + 100 + 30 = 180. Each failing
    // case lies one pixel outside one edge while its other coordinate is well within.
    for (const Case& k : {Case{100, 50, true}, Case{300, 180, true}, Case{301, 100, false}, Case{99, 100, false},
                          Case{150, 49, false}, Case{150, 181, false}}) {
        Char c;
        c.x = k.x, c.y = k.y;
        EXPECT_EQ(c.isVisibleOnScreen(), k.visible) << k.x << "," << k.y;
    }
    Char hidden;
    hidden.x = 150, hidden.y = 100;
    // The position is in the middle of the view, so only the fusing flag can hide the character.
    hidden.isFusing = true;
    EXPECT_FALSE(hidden.isVisibleOnScreen());
}

// The list holds at most one effect per id. Adding an id again removes the old entry and puts the
// new one at the end, so positions shift and callers should look effects up by id.
TEST_F(WorldTest, AttachedEffectsReplaceTheirIdAndAreRemovedOneOrAll) {
    Char c;
    auto a = std::make_shared<Effect>(5, 0, 0, 2, 1, 1);
    auto b = std::make_shared<Effect>(6, 0, 0, 2, 1, 1);
    auto a2 = std::make_shared<Effect>(5, 1, 1, 2, 1, 1);
    c.addEffect(a);
    c.addEffect(b);
    c.addEffect(a2);
    ASSERT_EQ(c.effects.size(), 2);
    // After the second effect with id 5 the list is b, a2: b has moved up to index 0.
    EXPECT_EQ(c.effects.get(0), b);
    EXPECT_EQ(c.findEffect(5), a2);
    EXPECT_EQ(c.findEffect(7), nullptr);
    // First argument 0 removes the effect with the given id; -1, used below, empties the list and
    // needs no id.
    c.removeEffect(0, 6);
    EXPECT_EQ(c.findEffect(6), nullptr);
    c.removeEffect(0, 6);  // absent: nothing
    EXPECT_EQ(c.effects.size(), 1);
    // Two effects are attached again, so the call with -1 is seen to remove more than one.
    c.addEffect(b);
    c.removeEffect(-1);
    EXPECT_EQ(c.effects.size(), 0);
}

// Each frame has four slots of image index, dx and dy. The test guards the table against slips in
// its numbers, since a wrong index would point at the wrong image or past the end of a part's
// list.
TEST_F(WorldTest, TheFrameTablePlacesEachPartAndLeavesTheFourthSlotOfSomeFramesEmpty) {
    // Frame 8 places leg image 0 at {-18, 22}, the only leg entry with index 0.
    EXPECT_EQ(Char::FRAME_TABLE[8][1], (Char::FrameSlot{0, -18, 22}));
    for (int32_t f = 0; f < Char::kFrames; ++f) {
        if (f != 8) {
            EXPECT_NE(Char::FRAME_TABLE[size_t(f)][1][0], 0) << f;
        }
        const bool empty = f == 9 || f == 10 || f == 11 || f >= 13;
        // Compares two truth values, so it fails both when a slot that should be empty is filled
        // and when one that should be filled, such as that of frame 12, is empty.
        EXPECT_EQ(Char::FRAME_TABLE[size_t(f)][3] == (Char::FrameSlot{0, 0, 0}), empty) << f;
        // The indexes stay within the image counts of the body-part kinds.
        EXPECT_LT(Char::FRAME_TABLE[size_t(f)][0][0], 3);
        // Slot order is not the order of the body-part kinds: slot 1 takes the legs, kind 2 with
        // 14 images, and slot 2 the body, kind 1 with 17. Swapping the two limits would let bad
        // leg indexes through.
        EXPECT_LT(Char::FRAME_TABLE[size_t(f)][1][0], 14);
        EXPECT_LT(Char::FRAME_TABLE[size_t(f)][2][0], 17);
        EXPECT_LT(Char::FRAME_TABLE[size_t(f)][3][0], 2);
    }
    EXPECT_EQ(Char::DECORATION_OFFSETS[8], (std::array<int32_t, 2>{11, 1}));
    EXPECT_EQ(Char::DECORATION_OFFSETS[31], (std::array<int32_t, 2>{7, -3}));
    EXPECT_EQ(Char::ANIMATED_HEADS, (std::vector<std::vector<int32_t>>{{542, 543}}));
}

TEST_F(WorldTest, TheMountEyeAndRedEyeImagesArePackaged) {
    // Must come first: the image fields checked below are static and are read directly, without
    // loading on demand.
    Char::loadImages();
    for (const auto& image : {Char::mountImage10, Char::mountImage20, Char::mountImage21, Char::mountImage30,
                              Char::mountImage11, Char::mountImage22, Char::mountImage23, Char::mountImage31}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), 50);
        EXPECT_EQ(image->getHeight(), 120);  // three frames of 50 x 40
    }
    ASSERT_TRUE(Char::dragonImage && Char::dragonWingImage);
    EXPECT_EQ(Char::dragonImage->getHeight(), 180);
    EXPECT_TRUE(Char::eyeBlinkImage && Char::eyeBlinkImageVeltar);
    const auto red = Char::redEye();
    ASSERT_TRUE(red && red->image);
    EXPECT_EQ(red->frameWidth, 14);
    EXPECT_EQ(red->frameHeight, 10);
    EXPECT_EQ(red->frameCount, 2);
    // A second call returns the same object, so the red eye is made once and shared between
    // characters.
    EXPECT_EQ(Char::redEye(), red);
}

}  // namespace
