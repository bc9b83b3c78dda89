// The characters' fight messages: another character's attack with its monster and character
// targets, the end of a skill use, a special skill's start and release with its target records,
// the character marks of the skill effect message, and broken or unknown-target messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dispatch/DispatchFixture.h"
#include "dispatch/FightHandlers.h"
#include "net/Cmd.h"
#include "world/Char.h"
#include "world/FlyingProjectile.h"
#include "world/Mob.h"
#include "world/SkillAnimation.h"

using dispatchtest::dispatch;
using testserver::Body;

namespace {

// Dispatches attack, skill-end, special-skill and skill-effect bodies and reads the result from
// the characters' fields. The fixture supplies the player as character 1, another character 55,
// monster 4 and a table of twenty animations, and the messages refer to these by number. Numbers
// that match nothing on the map are dropped quietly, while bodies that run out of bytes are logged
// as errors. Steps within a test share the same characters, so state from one message stays until
// a later step clears it.
class FightHandlers_ : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // Ids 0 to 19 are pushed in order, so in a table that starts empty the index equals the
        // id.
        for (int32_t id = 0; id < 20; ++id) {
            auto a = std::make_shared<SkillAnimation>(id);
            SkillAnimationFrame f;
            f.charFrame = 9;
            // Ground and air get the same two frames, so an attack has frames to play in either
            // case.
            a->groundFrames = {f, f};
            a->airFrames = a->groundFrames;
            GameScr::skillAnimations.push_back(a);
        }
        me = Char::me();
        me->charId = 1;
        other = std::make_shared<Char>();
        other->charId = 55;
        other->x = 300;
        other->y = 200;
        GameScr::players.add(other);
        mob = std::make_shared<Mob>(4, false, false, false, false, false, 0, 0, 500, 1, 500, int16_t(340), int16_t(200),
                                    int8_t(Mob::MOB_STAND), 0);
        GameScr::mobs.add(mob);
    }
    std::shared_ptr<Char> me, other;
    std::shared_ptr<Mob> mob;
};

}  // namespace

TEST_F(FightHandlers_, AnotherCharactersAttackTakesItsTargetsAndPlays) {
    // Attacker 55, animation 12, flag off, then two monsters, 4 and 9, and no characters. Only 4
    // resolves, so it becomes the focus and the single attack target.
    dispatch(Cmd::CHAR_ATTACK, Body().i32(55).i16(12).flag(false).i8(2).i8(4).i8(9).i8(0).bytes);
    ASSERT_TRUE(other->skillAnim);
    EXPECT_EQ(other->skillAnim->animId, 12);
    EXPECT_EQ(other->focusMob, mob);
    ASSERT_EQ(other->attackMobs.size(), 1u) << "monster 9 is not on the map";
    EXPECT_EQ(other->pendingSkillAnim, 12);

    other->skillAnim.reset();
    // Monster ids take one byte but character ids take four. Of the two characters listed, 1 is
    // the player and 999 is unknown, which leaves one target. The flag, now on, selects the second
    // frame list.
    dispatch(Cmd::CHAR_ATTACK, Body().i32(55).i16(13).flag(true).i8(0).i8(2).i32(1).i32(999).bytes);
    EXPECT_EQ(other->focusChar, me);
    EXPECT_EQ(other->attackChars.size(), 1u);
    EXPECT_EQ(other->useSecondFrameList, 1);

    // An attacker not on the map, and an animation outside the table, change nothing.
    dispatch(Cmd::CHAR_ATTACK, Body().i32(77).i16(12).flag(false).i8(0).i8(0).bytes);
    // Cleared so that the check below can only see an animation started by the next message, whose
    // number 900 lies beyond the twenty in the table.
    other->skillAnim.reset();
    dispatch(Cmd::CHAR_ATTACK, Body().i32(55).i16(900).flag(false).i8(0).i8(0).bytes);
    EXPECT_FALSE(other->skillAnim);
    // Unknown attackers, targets and animations count as ordinary input, not as errors.
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(FightHandlers_, SkillEndSpecialSkillAndMarks) {
    // Both marks are switched on by hand, so the end messages have something to clear: kind 0 ends
    // the charge and kind 2 removes the links.
    other->chargeA = true;
    other->showLinks = true;
    dispatch(Cmd::CHAR_SKILL_END, Body().i32(55).i8(0).bytes);
    EXPECT_FALSE(other->chargeA);
    dispatch(Cmd::CHAR_SKILL_END, Body().i32(55).i8(2).bytes);
    EXPECT_FALSE(other->showLinks);

    // The byte after the character id is the phase: 0 starts the skill, 1 in the next message
    // releases it.
    dispatch(Cmd::SPECIAL_SKILL, Body().i32(55).i8(0).i16(24).flag(false).i8(2).i8(3).i8(-1).i32(0).i32(0).bytes);
    EXPECT_TRUE(other->inSpecialSkill);
    EXPECT_EQ(other->facing, -1);
    EXPECT_EQ(other->specialSkillKind, 2);
    // The projectile starts at 410, 180. The target count of 2 is followed by records whose first
    // byte tells the type: 0 is a monster with a one-byte id, here 4, and 1 is a character with a
    // four-byte id, here 1. Reading the wrong width would shift all that follows.
    dispatch(Cmd::SPECIAL_SKILL, Body()
                                     .i32(55)
                                     .i8(1)
                                     .i16(24)
                                     .i16(410)
                                     .i16(180)
                                     .i32(300)
                                     .i16(120)
                                     .i8(3)
                                     .i8(2)
                                     .i8(0)
                                     .i8(4)
                                     .i8(1)
                                     .i32(1)
                                     .i32(0)
                                     .bytes);
    EXPECT_EQ(other->specialPhase, 1);
    ASSERT_TRUE(other->specialProjectile);
    EXPECT_EQ(other->specialProjectile->x, 410);
    EXPECT_EQ(other->specialProjectile->y, 180);
    ASSERT_EQ(other->specialTargets.size(), 2u);
    EXPECT_EQ(other->specialTargets[0]->isChar, 0);
    EXPECT_EQ(other->specialTargets[0]->targetId, 4);
    EXPECT_EQ(other->specialTargets[1]->targetId, 1);

    // The character part of the skill effect message: stun, hypnosis and the skill lock.
    dispatch(Cmd::SKILL_EFFECT, Body().i8(40).i8(0).i32(55).flag(true).bytes);
    dispatch(Cmd::SKILL_EFFECT, Body().i8(41).i8(0).i32(55).flag(true).bytes);
    dispatch(Cmd::SKILL_EFFECT, Body().i8(42).i8(0).i32(1).flag(true).bytes);
    EXPECT_TRUE(other->isStunned);
    EXPECT_TRUE(other->isHypnotized);
    EXPECT_TRUE(me->effectLock);
    // The same message with the flag off lifts the lock, so the flag carries the new state and is
    // not a toggle.
    dispatch(Cmd::SKILL_EFFECT, Body().i8(42).i8(0).i32(1).flag(false).bytes);
    EXPECT_FALSE(me->effectLock);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(FightHandlers_, BrokenMessagesFailInTheGuard) {
    struct Case {
        const char* what;
        int cmd;
        testserver::ByteVec body;
    };
    // The first body ends before the flag. The others announce 120 monsters and 100 targets but
    // hold a single byte after the count.
    for (const Case& c : {Case{"an attack cut short", Cmd::CHAR_ATTACK, Body().i32(55).i16(3).bytes},
                          Case{"a monster count past the data", Cmd::CHAR_ATTACK,
                               Body().i32(55).i16(3).flag(false).i8(120).i8(4).bytes},
                          Case{"a target count past the data", Cmd::SPECIAL_SKILL,
                               Body().i32(55).i8(1).i16(24).i16(0).i16(0).i32(0).i16(0).i8(0).i8(100).i8(0).bytes}}) {
        const size_t before = errors().size();
        dispatch(c.cmd, c.body);
        EXPECT_GT(errors().size(), before) << c.what;
    }
    // Targets read before the bytes ran out must not stay on the character.
    EXPECT_TRUE(other->specialTargets.empty());
}
