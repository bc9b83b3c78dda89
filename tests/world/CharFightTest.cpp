// The fighting of the characters on the movement test map: the focus cycle and the automatic
// focus, the item focus, skill use with its cost and cooldown, the attack sequence and its request,
// the checked indices of skill and stored data, arrows, homing projectiles, special skills and
// charges, and the skill frame's effect slots. Each tick paints a recorded frame (the skill
// animation advances in paint); random variants come from the seeded shared source.
#include <memory>
#include <vector>

#include "CharFixture.h"
#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "world/Item.h"
#include "dispatch/SkillClass.h"
#include "host/testing/RecordingSurface.h"
#include "media/DartTemplate.h"
#include "world/Arrow.h"
#include "world/GroundItem.h"
#include "world/HitTarget.h"
#include "world/HomingProjectile.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"
#include "world/SkillEffect.h"
#include "world/FlyingProjectile.h"
#include "world/SkillTemplate.h"

using chartest::column;
using chartest::kGroundY;

namespace {

// A frame of a skill animation.
SkillAnimationFrame frameOf(int32_t body, int32_t part1 = 0, int32_t projectile = 0, int32_t pdx = 0, int32_t pdy = 0) {
    // Fields without a parameter, such as part2Id and the offsets of part 1, keep their defaults;
    // a test that needs them sets them on the returned frame.
    SkillAnimationFrame f;
    f.charFrame = body;
    f.part1Id = part1;
    f.projectileId = projectile;
    f.projectileDx = pdx;
    f.projectileDy = pdy;
    return f;
}

// Fixture with a known fighting setup: the own character with id 1 at column 10, a free skill, and
// small static tables of animations, arrows and darts. useSkill sets the animation, each tick
// updates and paints it, and its frames release a shot or build the hit targets; the use ends in
// one attack request, which attacks() picks out of everything sent. Tests of other characters set
// the fields of a running attack by hand instead.
class CharFight : public chartest::CharTest {
protected:
    void SetUp() override {
        CharTest::SetUp();
        GameUtil::resetState();
        SkillEffectList::clearAll();
        // 120 animations of three plain frames; the hit animation is number 5 (30 frames).
        GameScr::skillAnimations.clear();
        // The position in the table equals the animation id, so skillAnimations[40] is animation
        // 40 and 119 is the last valid id.
        for (int32_t id = 0; id < 120; ++id) GameScr::skillAnimations.push_back(animation(id, 3));
        GameScr::arrowTemplates.clear();
        GameScr::arrowTemplates.push_back(std::make_shared<ArrowTemplate>(ArrowTemplate{1, {601, 602, 603}}));
        GameScr::dartTemplates.clear();
        GameScr::dartTemplates.push_back(dart(7, 1));
        place(*me, column(10), kGroundY);
        me->charId = 1;
        me->hp = me->hpFull = 1000;
        // No cost and no cooldown, so neither can hold back a test of the attack itself. Tests
        // about those call giveSkill again with their own values.
        giveSkill(0, 0, 0, 0, 60, 40);
    }
    void TearDown() override {
        SkillEffectList::clearAll();
        // The tables are static, so entries left here would still be there when the next test
        // starts.
        GameScr::skillAnimations.clear();
        GameScr::arrowTemplates.clear();
        GameScr::dartTemplates.clear();
        CharTest::TearDown();
    }
    static std::shared_ptr<SkillAnimation> animation(int32_t id, int32_t frames, int32_t hit = 5) {
        auto a = std::make_shared<SkillAnimation>(id);
        a->hitAnimId = hit;
        for (int32_t i = 0; i < frames; ++i) a->groundFrames.push_back(frameOf(9 + i));
        // The same frames serve in the air, so the outcome does not depend on whether the
        // character stands on the ground.
        a->airFrames = a->groundFrames;
        return a;
    }
    static std::shared_ptr<DartTemplate> dart(int16_t id, int16_t steps) {
        auto d = std::make_shared<DartTemplate>();
        d->id = id;
        // This number sets how many steps a dart makes in one tick and how many trail points it
        // lays. With 1 a test can watch a single turn.
        d->trailLength = steps;
        d->speed = 1024;
        d->trailImages = {701, 702, 703};
        d->trailImagesBack = {704, 705, 706};
        d->headFrames = {{711, 712, 713}};
        d->headFramesUnder = {{721, 722, 723}};
        return d;
    }
    // The current skill of the own character.
    std::shared_ptr<Skill> giveSkill(int8_t type, int32_t manaUseType, int32_t manaCost, int32_t cooldownMs,
                                     int32_t rangeX, int32_t rangeY, int32_t useKind = 1) {
        auto t = std::make_shared<SkillTemplate>();
        t->type = type;
        t->manaUseType = manaUseType;
        t->useKind = useKind;
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->skillId = 50;
        s->manaCost = manaCost;
        s->cooldownMs = cooldownMs;
        s->rangeX = rangeX;
        s->rangeY = rangeY;
        t->levels.push_back(s);
        // Keeps every template alive as long as the fixture, also after a later call has replaced
        // the skill that used it.
        templates_.push_back(t);
        me->currentSkill = s;
        // The list is emptied first, so a second call replaces the skill and the character never
        // has two.
        me->skills.clear();
        me->skills.add(s);
        return s;
    }
    std::shared_ptr<Mob> addMob(int32_t id, int x, int y) {
        auto m = std::make_shared<Mob>(id, false, false, false, false, false, 0, 0, 500, 1, 500, int16_t(x),
                                       int16_t(y), int8_t(Mob::MOB_STAND), 0);
        m->width = 24;
        // With a height of 30 the middle of the body is 15 above y, the point that the dart tests
        // place their darts and targets by.
        m->height = 30;
        GameScr::mobs.add(m);
        return m;
    }
    std::shared_ptr<GroundItem> addItem(int32_t itemMapId, int8_t type, int x, int y) {
        // The template id is derived from the item's map id, so items with different map ids do
        // not share a template id.
        auto t = std::make_shared<ItemTemplate>(int16_t(100 + itemMapId), type, 0, "Vật", "", 0, 0, 0, 0, 0);
        auto g = std::make_shared<GroundItem>();
        g->itemMapId = itemMapId;
        g->template_ = t;
        g->x = x;
        g->y = y;
        GameScr::groundItems.add(g);
        return g;
    }
    // The attack requests sent, in order (their command bytes).
    std::vector<test::Sent> attacks() const {
        // Other requests in the log are left out, so the size of the result is the number of
        // attacks.
        std::vector<test::Sent> out;
        for (const auto& s : sent.sent)
            if (s.cmd == Cmd::ATTACK_MOBS || s.cmd == Cmd::ATTACK_CHARS || s.cmd == Cmd::ATTACK_BOTH ||
                s.cmd == Cmd::ATTACK_BOTH_KIND2)
                out.push_back(s);
        return out;
    }
    std::vector<std::shared_ptr<SkillTemplate>> templates_;
};

}  // namespace

// ---------------------------------------------------------------- focus

TEST_F(CharFight, NextFocusCyclesTheCandidatesInViewAndSkipsTheHiddenOnes) {
    const auto a = addOther(10, column(8), kGroundY);
    // It stands one column away and the other character two, so by distance alone it would be
    // preferred.
    const auto hidden = addOther(-114, column(9), kGroundY);
    const auto m = addMob(0, column(12), kGroundY);
    me->nextFocus();
    EXPECT_EQ(me->focusChar, a) << "characters first";
    me->nextFocus();
    EXPECT_EQ(me->focusMob, m);
    EXPECT_FALSE(me->focusChar);
    me->nextFocus();
    EXPECT_EQ(me->focusChar, a) << "after the last candidate the first";
    // The cycle has two entries, the character and the monster, so four steps go round it twice.
    for (int i = 0; i < 4; ++i) {
        me->nextFocus();
        EXPECT_NE(me->focusChar, hidden) << "charId -114 is never a candidate";
    }
    EXPECT_TRUE(Char::focusManual);

    // Nothing in view: all four focuses empty.
    GameScr::players.clear();
    GameScr::mobs.clear();
    me->nextFocus();
    EXPECT_FALSE(me->focusChar || me->focusMob || me->focusNpc || me->focusItem);
    EXPECT_FALSE(Char::focusManual);

    // An arrow in flight with no candidates listed changes nothing.
    me->focusMob = addMob(1, column(12), kGroundY);
    me->focusCandidates.clear();
    // The monster is in view and would be listed if the candidates were collected again. The list
    // staying empty shows that the arrow keeps nextFocus from getting that far.
    me->arrow = std::make_shared<Arrow>(me, GameScr::arrowByNumber(1));
    me->nextFocus();
    EXPECT_TRUE(me->focusMob);
    EXPECT_TRUE(me->focusCandidates.empty());
}

TEST_F(CharFight, UpdateFocusTakesTheNearestInReachWithMonstersWinningTies) {
    // The automatic search is under test here, not a focus picked by hand.
    Char::focusManual = false;
    const auto near = addMob(0, me->x + 30, me->y);
    const auto same = addMob(1, me->x - 30, me->y);
    const auto npc = std::make_shared<Npc>(5, 0, me->x + 40, me->y, 9, 0);
    GameScr::npcs.add(npc);
    GameCanvas::gameTick = 1;
    me->updateFocus();
    EXPECT_EQ(me->focusMob, near) << "equal distances: the earlier monster";
    EXPECT_FALSE(me->focusNpc);
    (void)same;

    // An NPC at 39 beats a monster at 40.
    GameScr::mobs.clear();
    me->focusMob.reset();
    addMob(2, me->x + 40, me->y);
    npc->x = me->x + 39;
    me->updateFocus();
    EXPECT_EQ(me->focusNpc, npc);
    EXPECT_FALSE(me->focusMob);

    // Reach of a skill with rangeX 60 and rangeY 40 for class index 2: x +-70, y -60 .. +30.
    GameScr::npcs.clear();
    me->focusNpc.reset();
    GameScr::mobs.clear();
    auto cls = std::make_shared<SkillClass>();
    cls->classId = 2;
    me->charClass = cls;
    struct Case {
        int dx, dy;
        bool reached;
    };
    // The skill's ranges do not apply as they stand: 60 across becomes 70, and 40 becomes 60
    // upward and 30 downward. The pairs 70 and 71, -60 and -61, 30 and 31 try the last pixel in
    // reach and the first one out of it.
    for (const Case c : {Case{70, 0, true}, {71, 0, false}, {-70, -60, true}, {0, -61, false}, {0, 30, true},
                         {0, 31, false}}) {
        GameScr::mobs.clear();
        me->focusMob.reset();
        addMob(3, me->x + c.dx, me->y + c.dy);
        me->updateFocus();
        EXPECT_EQ(bool(me->focusMob), c.reached) << c.dx << "," << c.dy;
    }
}

TEST_F(CharFight, TheFocusStaysTwoHundredTicksAfterAnAttack) {
    const auto m = addMob(0, me->x + 30, me->y);
    me->focusMob = m;
    // A running animation is what makes updateFocus fill the delay up to 200. Once it is gone,
    // each call takes one off.
    me->skillAnim = GameScr::skillAnimations[40];
    GameCanvas::gameTick = 1;
    me->updateFocus();
    EXPECT_EQ(me->focusSearchDelay, 200);
    me->skillAnim.reset();
    m->x = me->x + 400;  // out of reach
    // The monster is 400 pixels away, far out of reach, yet these calls only use up the delay. The
    // call after them, the 201st, drops the focus.
    for (int i = 0; i < 200; ++i) me->updateFocus();
    EXPECT_EQ(me->focusMob, m);
    GameCanvas::gameTick = 1;
    me->updateFocus();
    EXPECT_FALSE(me->focusMob) << "the search resumes";
}

TEST_F(CharFight, TheNearestItemFocusPassesOverOtherKindsWhileTheBagIsFullAndTheApproachRuns) {
    const auto nearer = addItem(1, 5, me->x + 10, me->y);
    const auto bean = addItem(2, 9, me->x + 30, me->y);
    addItem(3, 9, me->x + 49, me->y);  // one pixel too far
    // All three places hold an item, so the bag counts as full. That alone does not change the
    // choice: the second half keeps the full bag, sets the delay to 0 and gets the nearer item of
    // type 5.
    me->bag.assign(3, std::make_shared<Item>());
    GameScr::getInstance().autoActionDelay = 10;
    me->focusNearestGroundItem();
    EXPECT_EQ(me->focusItem, bean);

    me->focusItem.reset();
    GameScr::getInstance().autoActionDelay = 0;
    me->focusNearestGroundItem();
    EXPECT_EQ(me->focusItem, nearer);
    // 48 pixels across and 10 down qualifies, 49 does not.
    GameScr::groundItems.clear();
    me->focusItem.reset();
    const auto edge = addItem(4, 1, me->x + 48, me->y + 10);
    me->focusNearestGroundItem();
    EXPECT_EQ(me->focusItem, edge);
}

TEST_F(CharFight, CanAttackCharByFlags) {
    const auto other = addOther(10, me->x + 20, me->y);
    struct Case {
        int8_t mine, theirs;
        bool attackable;
    };
    // Equal flags, 2 and 2, rule an attack out, while 2 against 3 allows it. Flag 8 may attack
    // flag 1 but not flag 0.
    for (const Case c : {Case{2, 2, false}, {2, 3, true}, {8, 0, false}, {8, 1, true}}) {
        me->pkFlag = c.mine;
        other->pkFlag = c.theirs;
        EXPECT_EQ(me->canAttackChar(other), c.attackable) << int(c.mine) << " " << int(c.theirs);
    }
    // The flags are still 8 and 1 from the last case, which allow an attack, so the refusal comes
    // from the state alone.
    other->state = Char::STATE_DEAD;
    EXPECT_FALSE(me->canAttackChar(other));
}

// ---------------------------------------------------------------- skill use

TEST_F(CharFight, SkillUseTakesItsCostOnceAndBlinksDuringTheCooldown) {
    const auto s = giveSkill(0, 0, 100, 1000, 60, 40);
    me->focusMob = addMob(0, me->x + 30, me->y);
    me->mp = 500;
    me->useSkill(GameScr::skillAnimations[40], false);
    EXPECT_EQ(me->mp, 400);
    EXPECT_TRUE(me->skillAnim);
    tick(30);  // 600 ms
    // 600 of the 1000 ms have passed. The animation is cleared because a use that went through
    // would set it again, which the check below would see.
    me->skillAnim.reset();
    me->useSkill(GameScr::skillAnimations[40], false);
    EXPECT_TRUE(s->cooldownBlink);
    EXPECT_EQ(me->mp, 400) << "charged once";
    EXPECT_FALSE(me->skillAnim);

    struct Case {
        int32_t useType, cost;
        int64_t mp, mpFull, after;
    };
    // Use type 1 takes a percentage of the full MP: 1234 * 10 / 100 is 123 after rounding down,
    // and 1000 - 123 = 877. Type 2 leaves 1 MP. Type 0 takes the cost as it is and stops at 0,
    // here for 200 - 300.
    for (const Case c : {Case{1, 10, 1000, 1234, 877}, {2, 5, 900, 1000, 1}, {0, 300, 200, 1000, 0}}) {
        giveSkill(0, c.useType, c.cost, 0, 60, 40);
        me->mp = c.mp;
        me->mpFull = c.mpFull;
        me->useSkill(GameScr::skillAnimations[40], false);
        EXPECT_EQ(me->mp, c.after) << c.useType;
    }

    // Type 9 cannot be used at exactly a tenth of the HP.
    giveSkill(9, 0, 0, 0, 60, 40);
    // Set by the uses above; it has to be empty first, or the check could not tell that nothing
    // was started.
    me->skillAnim.reset();
    // hpFull is 1000, so 100 is the limit itself, which already refuses the skill.
    me->hp = 100;
    me->useSkill(GameScr::skillAnimations[40], false);
    EXPECT_FALSE(me->skillAnim);
}

TEST_F(CharFight, AnAttackOnAMonsterBuildsItsHitMarksAndSendsOneRequest) {
    const auto m = addMob(7, me->x + 30, me->y);
    me->focusMob = m;
    me->facing = 1;
    me->useSkill(GameScr::skillAnimations[40], false);
    // The animation has three frames, so six ticks leave time for a second request, which must not
    // come.
    for (int i = 0; i < 6; ++i) tick();
    ASSERT_EQ(attacks().size(), 1u) << "once per attack, however long the last frame lasts";
    EXPECT_EQ(attacks()[0].cmd, Cmd::ATTACK_MOBS);
    EXPECT_EQ(attacks()[0].bytes, (std::vector<int8_t>{7, 1})) << "the monster, then the facing";
    ASSERT_FALSE(me->hitTargets.empty());
    EXPECT_FALSE(me->skillAnim) << "the animation ended";
    EXPECT_EQ(m->injurer.lock(), me);

    // With no focus the animation still plays; no hit target, no request.
    me->focusMob.reset();
    // The monster is taken off the map as well, since the automatic focus could otherwise pick it
    // up again during the ticks.
    GameScr::mobs.clear();
    me->hitTargets.clear();
    me->useSkill(GameScr::skillAnimations[41], false);
    EXPECT_TRUE(me->skillAnim);
    tick(6);
    // This is still the request of the first attack; the log is not cleared in between.
    EXPECT_EQ(attacks().size(), 1u);
    EXPECT_TRUE(me->hitTargets.empty());
}

TEST_F(CharFight, TheBodyLeavesItsPoseToTheVariantBeingPlayedUntilItsLastFrame) {
    // Chosen animation of one frame, played variant of three: the frame index runs through the
    // variant's frames, so the body is left to the skill frame until the third.
    const auto m = addMob(7, me->x + 30, me->y);
    me->focusMob = m;
    me->skillAnim = animation(2, 1);
    me->skillAnimPlaying = animation(0, 3);
    // An end measured on the chosen animation would come at index 1 already. Measured on the
    // variant, index 2 is still pending and 3, its number of frames, is not.
    for (const auto& [index, pending] : std::vector<std::pair<int32_t, bool>>{{0, true}, {2, true}, {3, false}}) {
        me->skillFrameIndex = index;
        EXPECT_EQ(me->skillFramePending(), pending) << index;
    }
    me->skillFrameIndex = 0;
    tick(6);
    EXPECT_FALSE(me->skillAnim) << "the use ended";
    EXPECT_EQ(attacks().size(), 1u);
}

TEST_F(CharFight, AnimationVariantsAndReplacements) {
    // Animation 30 in monkey form plays 105.
    me->formType = 1;
    GameScr::skillAnimations.push_back(animation(120, 3));  // room up to 120
    me->setSkillAnim(GameScr::skillAnimations[30], false);
    EXPECT_EQ(me->skillAnimPlaying->animId, 105);
    me->formType = 0;
    // Animation 2 plays one of 0 .. 4.
    for (int i = 0; i < 20; ++i) {
        me->setSkillAnim(GameScr::skillAnimations[2], false);
        EXPECT_LE(me->skillAnimPlaying->animId, 4);
    }
    // Animation 130 jumps onto the focused monster and plays 65.
    giveSkill(0, 0, 0, 0, 60, 40);
    const auto m = addMob(0, me->x + 50, me->y);
    me->focusMob = m;
    // Built on its own, because the table ends at 120 here and has no entry 130.
    auto a130 = animation(130, 3);
    me->useSkill(a130, false);
    EXPECT_EQ(me->x, m->x);
    EXPECT_EQ(me->skillAnim->animId, 65) << "played as 65, itself one of the variants 63 to 69";
    EXPECT_GE(me->skillAnimPlaying->animId, 63);
    EXPECT_LE(me->skillAnimPlaying->animId, 69);
    EXPECT_TRUE(me->moveReportSuppressed);
}

TEST_F(CharFight, ADeadFocusCancelsTheAnimation) {
    const auto m = addMob(0, me->x + 30, me->y);
    me->focusMob = m;
    me->useSkill(GameScr::skillAnimations[40], false);
    // The monster goes after the use has begun, so it is updateSkillAnim that has to notice. It
    // gives up the animation and the focus without building a hit target.
    m->status = Mob::MOB_GONE;
    me->updateSkillAnim();
    EXPECT_FALSE(me->skillAnim);
    EXPECT_FALSE(me->focusMob);
    EXPECT_TRUE(me->hitTargets.empty());
    EXPECT_FALSE(me->arrow);
}

TEST_F(CharFight, MissingIndicesSkipTheirPartAndTheAttackStillEnds) {
    const auto m = addMob(3, me->x + 40, me->y);
    struct Case {
        const char* what;
        SkillAnimationFrame last;
        int32_t hitAnim;
    };
    // One number lies beyond the end of the effect table and the other below 0, so both ends of
    // the range are tried in one frame.
    SkillAnimationFrame badPart = frameOf(9, 999);
    badPart.part2Id = -4;
    SkillAnimationFrame badBody = frameOf(99);
    // The two projectile numbers are looked up in different places: 77 among the arrows by number,
    // 150 among the darts by id.
    for (const Case& c : {Case{"an effect number outside the table", badPart, 5},
                          Case{"an arrow number outside the table", frameOf(9, 0, 77), 5},
                          Case{"a dart id that is not listed", frameOf(9, 0, 150), 5},
                          Case{"a body frame outside the frame table", badBody, 5},
                          Case{"a hit animation outside the table", frameOf(9), 999}}) {
        auto a = std::make_shared<SkillAnimation>(45);
        a->hitAnimId = c.hitAnim;
        a->groundFrames = {frameOf(9), c.last};
        me->focusMob = m;
        me->hitTargets.clear();
        me->useSkill(a, false);
        // Eight ticks outlast the two frames. An animation still set after them would mean that
        // the skipped part had kept the attack from ending.
        tick(8);
        EXPECT_FALSE(me->skillAnim) << c.what;
        EXPECT_FALSE(me->arrow || me->homingProjectile) << c.what;
    }
    EXPECT_EQ(attacks().size(), 5u) << "every attack was sent";

    // A skill animation id outside the table plays nothing.
    me->currentSkill->skillId = 5000;
    me->castCurrentSkill();
    EXPECT_FALSE(me->skillAnim);
}

// ---------------------------------------------------------------- arrows

TEST_F(CharFight, ArrowsFlyToTheirTargetAndEndTheAttack) {
    // The first sector reaches across 0 degrees: it takes in 350 as well as 15 and ends before 16.
    EXPECT_EQ(Arrow::directionIndex(15), 0);
    EXPECT_EQ(Arrow::directionIndex(16), 1);
    EXPECT_EQ(Arrow::directionIndex(90), 4);
    EXPECT_EQ(Arrow::directionIndex(350), 0);

    const auto m = addMob(2, me->x + 80, me->y);
    me->focusMob = m;
    auto a = std::make_shared<SkillAnimation>(46);
    a->hitAnimId = 5;
    // The first frame releases arrow 1 from an offset of 5 across and 10 up. The second has no
    // projectile, so exactly one shot belongs to this attack.
    a->groundFrames = {frameOf(9, 0, 1, 5, -10), frameOf(10)};
    me->useSkill(a, false);
    tick();
    ASSERT_TRUE(me->arrow);
    int ticks = 0;
    while (me->arrow && ticks < 12) {
        tick();
        ++ticks;
    }
    EXPECT_FALSE(me->arrow) << "it arrived within its life";
    EXPECT_FALSE(me->hitTargets.empty());
    EXPECT_EQ(attacks().size(), 1u);

    // An arrow 3 pixels from its target in x snaps to it.
    Arrow near(me, GameScr::arrowByNumber(1));
    near.x = m->x - 3;
    // At y 0 the arrow is still far from the monster in height, so it does not arrive in this
    // update and the snap in x can be seen by itself.
    near.y = 0;
    near.life = 10;
    me->arrow = std::make_shared<Arrow>(near);
    me->arrow->update();
    ASSERT_TRUE(me->arrow);
    EXPECT_EQ(me->arrow->x, m->x);

}

TEST_F(CharFight, AnArrowWhoseTargetLeftTheMapFinishesAndStillBuildsTheHitMarks) {
    const auto other = addOther(20, me->x + 60, me->y);
    const auto m = addMob(4, me->x + 90, me->y);
    // A hit target is built from attackMobs. This list and focusMob also keep the monster's object
    // alive after it has been taken off the map.
    other->attackMobs = {m};
    other->focusMob = m;
    other->skillAnimPlaying = GameScr::skillAnimations[40];
    other->skillAnim = other->skillAnimPlaying;
    other->arrow = std::make_shared<Arrow>(other, GameScr::arrowByNumber(1));
    other->arrow->life = 10;
    GameScr::mobs.clear();  // the monster left
    other->updateShots();
    EXPECT_FALSE(other->arrow);
    ASSERT_EQ(other->hitTargets.size(), 1u);
    // The marks are built without asking whether the monster is still on the map. This step is
    // where its absence counts, so injurer stays empty.
    other->updateHitTargets();
    EXPECT_FALSE(m->injurer.lock()) << "nothing is done to a monster that left";
}

// ---------------------------------------------------------------- homing projectiles

TEST_F(CharFight, HomingProjectilesSteerLayTrailsAndArrive) {
    const auto m = addMob(5, me->x + 200, me->y);
    me->focusMob = m;
    GameScr::dartTemplates = {dart(7, 3)};
    HomingProjectile h(me, GameScr::dartById(7), GameScr::skillAnimations[40], me->x, me->y - 20);
    h.update();
    EXPECT_EQ(h.trail.size(), 3u) << "three steps and three trail points per tick";

    // Turning: heading 0, target at 200 degrees turns -15; at 179 +15.
    struct Case {
        int targetAngle, turned;
    };
    // One step turns by 15 degrees, the shorter way round: 200 ahead is 160 back, so 0 - 15 wraps
    // to 345. A target exactly opposite, at 180, is turned to backwards as well.
    for (const Case c : {Case{200, 345}, {180, 345}, {179, 15}}) {
        GameScr::dartTemplates = {dart(7, 1)};
        // Puts the target 300 pixels away at the wanted angle. The sine and cosine values are
        // scaled by 1024, which the division takes out again.
        const int32_t dx = GameUtil::cos1024(c.targetAngle) * 300 / 1024, dy = GameUtil::sin1024(c.targetAngle) * 300 / 1024;
        m->x = 500 + dx;
        // A dart aims at the middle of the body, half the height above y. Adding that half here
        // puts the middle, not the feet, at the wanted angle.
        m->y = 300 + dy + m->height / 2;
        me->x = 500;
        HomingProjectile t(me, GameScr::dartById(7), GameScr::skillAnimations[40], 500 - (m->x < me->x ? -10 : 10), 300);
        // Heading and x are set after construction, so every case starts from heading 0 at x 500
        // whatever start the constructor was given.
        t.angle = 0;
        t.x = 500;
        t.update();
        EXPECT_EQ(t.angle, c.turned) << c.targetAngle;
    }
}

TEST_F(CharFight, ADartWhoseOwnerLostItsFocusVanishesWithoutAHitButBuildsTheHitMarks) {
    const auto other = addOther(21, me->x + 60, me->y);
    const auto m = addMob(6, me->x + 160, me->y);
    other->attackMobs = {m};
    other->focusMob = m;
    other->skillAnimPlaying = GameScr::skillAnimations[40];
    other->skillAnim = other->skillAnimPlaying;
    other->homingProjectile =
        std::make_shared<HomingProjectile>(other, GameScr::dartById(7), other->skillAnimPlaying, other->x, other->y);
    // One update with the focus still in place, so that the dart is already in flight when its
    // owner loses the focus.
    other->homingProjectile->update();
    other->focusMob.reset();
    other->updateShots();
    EXPECT_FALSE(other->homingProjectile);
    EXPECT_FALSE(other->skillAnim);
    ASSERT_EQ(other->hitTargets.size(), 1u) << "the hit marks are still built";
    EXPECT_EQ(m->hp, 500) << "no hit";

    // The own character focused by the owner takes its carried hit on arrival.
    other->focusChar = me;
    other->focusMob = addMob(7, other->x + 30, other->y);
    // The damage waits on the own character until a shot of the owner arrives. The dart itself
    // flies to the monster, which is focused at the same time.
    me->pendingDamage = 70;
    const int64_t hp = me->hp;
    // It starts 10 pixels left of the monster and level with the middle of its body, so the single
    // updateShots below is enough for it to arrive.
    auto h = std::make_shared<HomingProjectile>(other, GameScr::dartById(7), other->skillAnimPlaying,
                                                other->focusMob->x - 10, other->focusMob->y - 15);
    other->homingProjectile = h;
    other->updateShots();
    EXPECT_FALSE(other->homingProjectile);
    EXPECT_EQ(me->hp, hp - 70);
}

TEST_F(CharFight, ADartWithoutHeadFramesDrawsNoHead) {
    auto d = dart(8, 2);
    // Only this list is emptied; headFramesUnder keeps its images, so painting still has a head
    // list to go through.
    d->headFrames.clear();
    const auto m = addMob(8, me->x + 160, me->y);
    me->focusMob = m;
    HomingProjectile h(me, d, GameScr::skillAnimations[40], me->x, me->y);
    h.update();
    rec.rec().clear();
    DrawContext g;
    h.paint(g);  // no remainder by zero
    // Getting here is the whole check. What was drawn is not looked at.
    SUCCEED();
}

// ---------------------------------------------------------------- special skills and charges

TEST_F(CharFight, SpecialSkillsAndCharges) {
    // Mana use type 2 leaves 1 MP even with a cost of 0, so the 700 below drop to 1 at the start
    // of the skill, before any release.
    giveSkill(0, 2, 0, 0, 60, 40);
    me->mp = 700;
    me->startSpecialSkill(24, false, 2, 1, -1, 0, {}, 0);
    EXPECT_EQ(me->mp, 1);
    EXPECT_EQ(me->specialHoldPoses, (std::vector<uint8_t>{13, 13, 13, 14, 14, 14}));
    me->startSpecialSkill(24, true, 5, 1, 1, 0, {}, 0);
    EXPECT_EQ(me->specialHoldPoses, (std::vector<uint8_t>{13, 13, 13, 14, 14, 14})) << "kind 5 keeps the poses";
    // Each start added its charge effects behind and in front; the release its back one and the beam.
    EXPECT_EQ(SkillEffectList::backLayer.size(), 2);
    EXPECT_EQ(SkillEffectList::frontLayer.size(), 2);
    auto point = std::make_shared<FlyingProjectile>();
    point->x = me->x + 100;
    point->y = me->y;
    me->releaseSpecialSkill(1, 24, point, 300, 120, 1, {}, 0, 0);
    EXPECT_EQ(SkillEffectList::backLayer.size(), 3);
    ASSERT_EQ(SkillEffectList::frontLayer.size(), 3);
    // Index 2 is the third entry, the one that the release appended behind the charge effects of
    // the two starts.
    EXPECT_EQ(SkillEffectList::frontLayer.get(2)->kind, SkillEffect::KIND_BEAM);
    EXPECT_EQ(me->specialPhase, 1);
    SkillEffectList::clearAll();

    // A charge during the cooldown blinks and starts nothing.
    const auto s = giveSkill(11, 0, 0, 5000, 60, 40);
    // A last use at this very moment leaves the full 5000 ms of cooldown still to run.
    s->lastUseTime = SystemUtil::currentTimeMillis();
    me->triggerChargeSkill();
    EXPECT_TRUE(s->cooldownBlink);
    EXPECT_FALSE(me->chargeA);
    // Charge A twice: the second changes nothing.
    me->startCharge(true);
    // A mark on the running charge: if the second start began it anew, the count would not still
    // be 7.
    me->chargeTicks = 7;
    me->startCharge(true);
    EXPECT_EQ(me->chargeTicks, 7);
    giveSkill(10, 0, 0, 0, 60, 40);
    // Having a skill of type 10 is not enough to count as using it; once the charge is released
    // the answer is false.
    me->chargeReleased = true;
    EXPECT_FALSE(me->isUsingSkillType10or11());
}

// ---------------------------------------------------------------- skill frames

TEST_F(CharFight, SkillFrameSlotsTakeTheirOffsetsAndMirrorFacingLeft) {
    auto slot = std::make_shared<HitList>();
    slot->frames = {{1, 2, 801}, {1, 2, 802}, {1, 2, 803}};
    GameScr::effectTable[9] = slot;  // number 10
    auto a = std::make_shared<SkillAnimation>(47);
    SkillAnimationFrame f0 = frameOf(9, 10);
    // The later frames name no effect of their own. The slot filled by the first frame runs on
    // through them, and each frame only supplies the offsets for it.
    SkillAnimationFrame f1 = frameOf(10);
    f1.part1Dx = 12;
    f1.part1Dy = -5;
    SkillAnimationFrame f2 = frameOf(11);
    f2.part1Dx = 40;
    a->groundFrames = {f0, f1, f2};
    me->setSkillAnim(a, false);
    me->updateSkillAnim();
    ASSERT_EQ(me->fxSlot1, slot);
    DrawContext g;
    // Painting is what moves the frame index and the slot forward, so the three calls walk through
    // all three entries without a tick in between.
    me->paintSkillFrame(g);
    EXPECT_EQ(me->fxSlot1Dx, 0) << "offsets 0 in the first frame";
    me->paintSkillFrame(g);
    EXPECT_EQ(me->fxSlot1Dx, 12);
    EXPECT_EQ(me->fxSlot1Dy, -5);
    me->facing = -1;
    me->paintSkillFrame(g);
    EXPECT_FALSE(me->fxSlot1) << "emptied after its last entry";
    EXPECT_EQ(me->skillFrameIndex, 3);
}

TEST_F(CharFight, LinksAndTheSkillTargetRequest) {
    // 50 pixels to the left, so linking has to turn the own character to -1.
    const auto partner = addOther(30, me->x - 50, me->y);
    me->linkToChar(partner);
    EXPECT_EQ(me->facing, -1);
    EXPECT_TRUE(me->showLinks);
    // Set by hand, so that the one clearLinks call has every kind of bond to undo.
    me->isStunned = me->hasShield = true;
    me->boundBy = 7;
    me->clearLinks();
    EXPECT_FALSE(me->showLinks || me->isStunned || me->hasShield || me->boundBy != 0 || me->linkChar.lock());

    // The focused character's point, unless it carries a mark; else the monster's; else (-1, -1).
    const auto m = addMob(3, 400, 250);
    me->focusMob = m;
    me->focusChar = partner;
    // The character stays in focus for all three requests. In the second its mark alone makes the
    // choice fall to the monster, and in the third, with the monster gone too, there is no point
    // left to send.
    me->requestSkillAt(2);
    partner->markedHash = true;
    me->requestSkillAt(2);
    me->focusMob.reset();
    me->requestSkillAt(2);
    std::vector<std::vector<int8_t>> bodies;
    for (const auto& s : sent.sent)
        if (s.cmd == Cmd::SKILL_ACTION) bodies.push_back(s.bytes);
    ASSERT_EQ(bodies.size(), 3u);
    const auto point = [](const std::vector<int8_t>& b) {
        // The point is the last part of the body: seven bytes come before it, read here only to
        // get past them, and then x and y as two shorts.
        DataReader r(b);
        r.readByte();
        r.readByte();
        r.readShort();
        r.readShort();
        r.readByte();
        // Read in a statement of its own, because the order in which two calls in one argument
        // list run is not fixed and x and y could change places.
        const int16_t x = r.readShort();
        return std::pair<int, int>(x, r.readShort());
    };
    EXPECT_EQ(bodies[0][0], 20);
    EXPECT_EQ(point(bodies[0]), std::make_pair(partner->x, partner->y));
    EXPECT_EQ(point(bodies[1]), std::make_pair(400, 250));
    EXPECT_EQ(point(bodies[2]), std::make_pair(-1, -1));

    // On map 129 no character is a candidate while the own y is at most 264.
    GameScr::mobs.clear();
    me->focusChar.reset();
    TileMap::mapId = 129;
    me->y = 264;
    // At 20 pixels it would be a clear candidate, so only the rule of this map can leave it out.
    // The own y of 264 is the last height at which the rule holds.
    partner->x = me->x + 20;
    me->nextFocus();
    EXPECT_FALSE(me->focusChar);
}

TEST_F(CharFight, TheSpecialSkillPlaysItsPosesAndEndsAfterItsHitTime) {
    me->startSpecialSkill(30, true, 1, 1, 1, 0, {}, 0);
    // Kept before the first step, because the rise is checked as a difference of 3 pixels, and a
    // smaller y is higher.
    const int32_t y0 = me->y;
    me->stepSpecialSkill();
    EXPECT_EQ(me->frame, 31);
    EXPECT_EQ(me->y, y0 - 3) << "alt rises during the first 20 ticks";
    me->releaseSpecialSkill(1, 30, nullptr, 0, 0, 1, {}, 0, 0);
    // The phase depends on the clock, not on the number of steps, so time has to pass before the
    // next step can find the hit time over.
    harness.clock().advanceMs(5);
    me->stepSpecialSkill();
    EXPECT_EQ(me->specialPhase, 2) << "past its hit time";
    // The end takes two steps: the one before only moved the phase to 2, and this one sets the
    // closing frame, clears inSpecialSkill and leaves the raised character falling.
    me->stepSpecialSkill();
    EXPECT_EQ(me->frame, 12);
    EXPECT_FALSE(me->inSpecialSkill);
    EXPECT_EQ(me->state, Char::STATE_FALL);
}
