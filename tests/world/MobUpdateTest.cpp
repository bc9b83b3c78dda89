// A plain monster from tick to tick: walking steps and standing limits, attacks and their hit,
// the hurt animation, the dying body, skill marks, darts at charging characters and the shadow.
#include <gtest/gtest.h>

#include <vector>

#include "world/MobFixture.h"

using mobtest::MobTest;

namespace {

// Drives single monsters through walking, standing, attacking, being hurt and dying, and compares
// positions, frames and counters after an exact number of ticks. A case registers a kind, places a
// monster of it and then advances it with ticks, which moves the global tick on by one per step; a
// plain update() runs the monster without moving that tick. Many expected numbers follow from
// shared state: the global tick, the own character, the kind's template, the monster list and the
// dart list. This state carries over between the sections of one test, so moving or adding a step
// can change the numbers further down.
class MobUpdateTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        // Set after the base set-up, so the hit tests can read damage as a plain difference from
        // 1000.
        Char::me()->hp = Char::me()->hpFull = 1000;
    }
};

}  // namespace

TEST_F(MobUpdateTest, AGroundWalkerStepsBySpeedAndTickAndFliersStepEveryTick) {
    // The steps are running totals, not single steps: {1, 3, 4, 6} means moves of 1, 2, 1 and 2
    // pixels. An odd id adds one pixel, so speed 3 gives 4 a tick for id 1 and 3 for id 2.
    struct Case {
        int8_t speed;
        int32_t mobId;
        std::vector<int32_t> steps;  // x after each of the first ticks, minus the start
    };
    const Case cases[] = {
        {1, 0, {0, 1, 1, 2, 2, 3}},
        {2, 0, {1, 3, 4, 6}},
        {3, 1, {4, 8, 12}},
        {3, 2, {3, 6, 9}},
    };
    for (const Case& c : cases) {
        kind(10, Mob::MOB_TYPE_GROUND, c.speed, 100);
        // Speeds 1 and 2 alternate a short and a long step by the tick, so their rows hold only
        // when counting starts from 0.
        GameCanvas::gameTick = 0;
        const auto m = mob(c.mobId, 10, 200, 240, Mob::MOB_WALK);
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            ticks(*m, 1);
            got.push_back(m->x - 200);
        }
        EXPECT_EQ(got, c.steps) << "speed " << int(c.speed) << ", mobId " << c.mobId;
        EXPECT_EQ(m->status, Mob::MOB_WALK);
    }
    // A flier of speed 2 and odd id: 3 pixels a tick, bobbing up or down on most ticks.
    kind(11, Mob::MOB_TYPE_FLY, 2, 100);
    GameCanvas::gameTick = 0;
    const auto f = mob(1, 11, 200, 150, Mob::MOB_WALK);
    ticks(*f, 4);
    // Speed 2 plus 1 for the odd id gives 3 a tick, and 4 ticks give 200 + 12.
    EXPECT_EQ(f->x, 212);
    EXPECT_EQ(f->y, 150 + 3 + 3) << "ticks 3 and 4 move it down";

    // A walker that meets the own character inside its range turns to it, steps back and stands.
    kind(10, Mob::MOB_TYPE_GROUND, 2, 100);
    Char::me()->x = 215;
    const auto w = mob(0, 10, 200, 240, Mob::MOB_WALK);
    ticks(*w, 1);
    EXPECT_EQ(w->status, Mob::MOB_STAND);
    EXPECT_EQ(w->facing, 1);
    // The tick goes on from the flier's 4 to 5, an odd tick on which speed 2 moves 1 pixel. The
    // walker thus reaches 201 before it is put back by 10.
    EXPECT_EQ(w->x, 201 - 10);
    EXPECT_EQ(w->standTicks, 20);
}

TEST_F(MobUpdateTest, AStandingMonsterWalksAfterItsIdsLimitAndStopMovingHoldsAWalkerFiftyTicks) {
    kind(10, Mob::MOB_TYPE_GROUND);
    kind(11, Mob::MOB_TYPE_FLY);
    const auto ground = mob(7, 10, 200, 240);
    // The limit must be exceeded, not just reached: with id 7 it is 17, so the monster still
    // stands after 17 ticks and walks on the 18th.
    ticks(*ground, 17);
    EXPECT_EQ(ground->status, Mob::MOB_STAND) << "limit 7 mod 10 + 10 not yet exceeded";
    ticks(*ground, 1);
    EXPECT_EQ(ground->status, Mob::MOB_WALK);
    const auto flier = mob(7, 11, 200, 150);
    ticks(*flier, 1);
    EXPECT_EQ(flier->status, Mob::MOB_STAND);
    ticks(*flier, 1);
    EXPECT_EQ(flier->status, Mob::MOB_WALK) << "limit 7 mod 3";

    // A target within 80 pixels keeps it standing.
    const auto guardMob = mob(7, 10, 200, 240);
    guardMob->targetChar = Char::me();
    // The target is 60 pixels away. The 30 ticks that follow go well past the limit of 17, so only
    // the target can be what holds the monster.
    Char::me()->x = 260;
    ticks(*guardMob, 30);
    EXPECT_EQ(guardMob->status, Mob::MOB_STAND);

    // The monster has to be walking here, which the 18 ticks above saw to. Its id's limit of 17 is
    // not added to the 50: it walks again on tick 51.
    ground->stopMoving();
    EXPECT_EQ(ground->status, Mob::MOB_STAND);
    EXPECT_EQ(ground->standTicks, 50);
    ticks(*ground, 50);
    EXPECT_EQ(ground->status, Mob::MOB_STAND) << "held while its stand ticks last";
    ticks(*ground, 1);
    EXPECT_EQ(ground->status, Mob::MOB_WALK);
    guardMob->stopMoving();
    EXPECT_EQ(guardMob->standTicks, 0) << "only a walking monster stops";
}

TEST_F(MobUpdateTest, ANearAttackHitsOnItsThirdTickAndAnInterruptedOneOnTheNextUpdate) {
    kind(10, Mob::MOB_TYPE_GROUND, 2, 40);
    const auto m = mob(1, 10, 690, 240);
    const auto me = Char::me();
    m->attackChar(me, 50, 7);
    // The mana is set after the attack has started and still drops to 93, because the loss is
    // taken when the hit lands and not when attackChar is called.
    me->mp = 100;
    EXPECT_EQ(m->status, Mob::MOB_ATTACK);
    EXPECT_EQ(m->p3, 0) << "10 pixels away: near";
    std::vector<int32_t> frames;
    for (int i = 0; i < 2; ++i) {
        ticks(*m, 1);
        frames.push_back(m->frame);
        EXPECT_EQ(me->hp, 1000) << "tick " << i + 1;
    }
    ticks(*m, 1);
    frames.push_back(m->frame);
    EXPECT_EQ(me->hp, 950) << "the hit on the third tick";
    EXPECT_EQ(me->mp, 93);
    EXPECT_EQ(GameScr::flyTextList[0], "-50");
    EXPECT_EQ(m->status, Mob::MOB_ATTACK);
    EXPECT_EQ(frames, (std::vector<int32_t>{4, 5, 6}));
    ticks(*m, 1);
    EXPECT_EQ(m->status, Mob::MOB_STAND);
    EXPECT_EQ(me->hp, 950) << "one hit per attack";

    // Killed before its hit: the damage is still delivered, on the next update.
    m->attackChar(me, 30, 0);
    // startDie leaves the pending hit in place and delivers nothing itself, so HP stays at 950
    // until the next update takes it to 920. HP is a running total through this whole test.
    m->startDie();
    EXPECT_EQ(m->status, Mob::MOB_DYING);
    EXPECT_EQ(me->hp, 950);
    ticks(*m, 1);
    EXPECT_EQ(me->hp, 920);
    EXPECT_FALSE(m->hitPending);

    // Outside its range the hit is due at once; an attack on a monster next to it steps beside it.
    const auto far = mob(2, 10, 650, 240);
    far->homeX = 500;
    far->attackChar(me, 5, 0);
    ticks(*far, 1);
    EXPECT_EQ(me->hp, 915);
    const auto a = mob(3, 10, 100, 240);
    const auto b = mob(4, 10, 130, 240);
    a->attackMob(b);
    // The place beside the target is 130 - 30 = 100, where the attacker already stands.
    EXPECT_EQ(a->x, 100) << "30 to the left of its target";
    EXPECT_EQ(a->p3, 0);
    // The near hit falls on the third tick here too. On a monster it shows as the hurt state.
    ticks(*a, 3);
    EXPECT_EQ(b->status, Mob::MOB_INJURED);
}

TEST_F(MobUpdateTest, AFarAttackLaunchesTheKindsDartAndAnUnknownDartLaunchesNothing) {
    dart(30);
    const auto t = kind(74, Mob::MOB_TYPE_STILL, 0, 0);
    // The monster reads its dart type from the shared template when it launches, so changing it
    // here, or again further down, affects monsters that are already placed.
    t->dartType = 30;
    const auto m = mob(2, 74, 300, 240);
    m->attackChar(Char::me(), 120, 0);
    EXPECT_EQ(m->p3, 1) << "400 pixels away: far";
    EXPECT_EQ(m->facing, 1);
    ticks(*m, 10);
    EXPECT_TRUE(darts().empty());
    ticks(*m, 1);
    ASSERT_EQ(darts().size(), 1u) << "the 11-frame far sequence ends its count";
    const auto d = darts()[0];
    // 300 plus 30 in the direction it faces, which is 1, to the right.
    EXPECT_EQ(d->x, 330) << "from in front of the monster";
    EXPECT_EQ(d->damage, 120);
    EXPECT_EQ(d->target, Char::me());
    EXPECT_EQ(Char::me()->hp, 1000) << "the dart carries the hit";

    // A far attack on a monster aims at a stand-in character of id -100 at the monster.
    const auto target = mob(3, 74, 600, 100);
    m->status = Mob::MOB_STAND;
    m->attackMob(target);
    ticks(*m, 11);
    ASSERT_EQ(darts().size(), 2u);
    // The first dart is still in the list, so the new one is at index 1.
    EXPECT_EQ(darts()[1]->target->charId, -100);
    EXPECT_EQ(darts()[1]->target->x, 600);

    // No dart 31 was registered. The attack still runs its full 11 ticks and uses up its pending
    // hit, so nothing is left to be delivered later.
    t->dartType = 31;
    m->status = Mob::MOB_STAND;
    m->attackChar(Char::me(), 1, 0);
    ticks(*m, 11);
    EXPECT_EQ(darts().size(), 2u);
    EXPECT_FALSE(m->hitPending);
}

TEST_F(MobUpdateTest, StartInjureChangesNothingOnANoHpMonsterOrDuringAnAttackOrAHurt) {
    kind(10, Mob::MOB_TYPE_GROUND);
    kind(11, Mob::MOB_TYPE_STILL);
    // Zero wanted ticks means that the call was ignored. When it is accepted, the hurt counter
    // starts at 4, and a monster that can move and is near its home is also pushed 10 pixels, as
    // from 220 to 210. At 40 pixels from home it is hurt but not pushed.
    struct Case {
        const char* what;
        int32_t kindId, status;
        int64_t hp;
        int32_t x;
        int32_t wantStatus, wantTicks, wantX;
    };
    const Case cases[] = {
        {"no hp", 10, Mob::MOB_STAND, 0, 200, Mob::MOB_STAND, 0, 200},
        {"attacking", 10, Mob::MOB_ATTACK, 50, 200, Mob::MOB_ATTACK, 0, 200},
        {"already hurt", 10, Mob::MOB_INJURED, 50, 200, Mob::MOB_INJURED, 0, 200},
        {"near home", 10, Mob::MOB_WALK, 50, 220, Mob::MOB_INJURED, 4, 210},
        {"far from home", 10, Mob::MOB_STAND, 50, 240, Mob::MOB_INJURED, 4, 240},
        {"a still kind", 11, Mob::MOB_STAND, 50, 200, Mob::MOB_INJURED, 4, 200},
    };
    for (const Case& c : cases) {
        const auto m = mob(1, c.kindId, 200, 240, c.status, c.hp, 100);
        // Moved only after it was placed at 200, so its home stays there and c.x sets the distance
        // from it.
        m->x = c.x;
        m->startInjure();
        EXPECT_EQ(m->status, c.wantStatus) << c.what;
        EXPECT_EQ(m->injureTicks, c.wantTicks) << c.what;
        EXPECT_EQ(m->x, c.wantX) << c.what;
    }
}

TEST_F(MobUpdateTest, TheHurtAnimationEndsOnTheSecondPictureOfItsGroupsPair) {
    struct Case {
        int32_t kindId, lastFrame;
    };
    for (const Case c : {Case{66, 11}, Case{60, 15}}) {
        kind(c.kindId, Mob::MOB_TYPE_GROUND);
        GameCanvas::gameTick = 0;
        const auto m = mob(1, c.kindId, 200, 240);
        m->startInjure();
        int n = 0;
        // The bound of 100 keeps a hurt state that never ends from hanging the test; the count of
        // 8 would then fail.
        while (m->status == Mob::MOB_INJURED && n < 100) {
            ticks(*m, 1);
            ++n;
        }
        EXPECT_EQ(m->frame, c.lastFrame) << c.kindId;
        EXPECT_EQ(n, 8) << c.kindId << ": two flips, every 4 ticks";
        EXPECT_EQ(m->status, Mob::MOB_WALK);
    }
    // With a hitter: it turns to it, or dies when killed meanwhile, flying off the hitter's way.
    const auto hitter = std::make_shared<Char>();
    hitter->x = 150;
    hitter->facing = 1;
    const auto m = mob(1, 66, 200, 240);
    m->injurer = hitter;
    m->startInjure();
    ticks(*m, 8);
    EXPECT_EQ(m->status, Mob::MOB_WALK);
    // The hitter at 150 is to the left of the monster at 200.
    EXPECT_EQ(m->facing, -1);
    const auto k = mob(2, 66, 200, 240);
    k->injurer = hitter;
    k->startInjure();
    // HP is cleared only after startInjure, which ignores a monster without HP. The death is then
    // noticed when the hurt animation ends, not at once.
    k->hp = 0;
    ticks(*k, 8);
    EXPECT_EQ(k->status, Mob::MOB_DYING);
    // The sideways speed is 2 in the direction the hitter faces, here 1. p1 is the vertical speed,
    // and negative is up.
    EXPECT_EQ(k->p2, 2);
    EXPECT_EQ(k->p1, -3);
}

TEST_F(MobUpdateTest, ADyingBodyBouncesSettlesAndIsGoneSixteenTicksAfterItFirstTouchesGround) {
    kind(10, Mob::MOB_TYPE_GROUND, 2, 40, 777);
    const auto m = mob(1, 10, 300, 140, Mob::MOB_STAND, 60, 100);
    m->isRooted = m->isBound = true;
    m->startDie();
    EXPECT_EQ(m->hp, 0);
    EXPECT_TRUE(m->isKilled);
    EXPECT_EQ(m->p1, -3);
    EXPECT_EQ(m->p2, -1);
    int n = 0;
    // p3 stays 0 while the body is in the air and becomes 15 at the first contact with the ground,
    // so this loop stops on the very tick of contact.
    while (m->p3 == 0 && n < 200) {
        ticks(*m, 1);
        ++n;
    }
    ASSERT_EQ(m->p3, 15) << "it touched ground";
    EXPECT_EQ(m->p1, -4) << "the bounce is capped at 4 upward";
    EXPECT_FALSE(m->isRooted || m->isBound) << "the creation flags are cleared";
    ticks(*m, 14);
    EXPECT_FALSE(m->isSettled);
    ticks(*m, 1);
    EXPECT_TRUE(m->isSettled) << "the 15th tick after the contact";
    EXPECT_EQ(m->status, Mob::MOB_DYING);
    ticks(*m, 1);
    EXPECT_EQ(m->status, Mob::MOB_GONE);
    // The HP comes from the kind, not from this monster's own maximum of 100.
    EXPECT_EQ(m->hp, 777) << "back at the kind's HP";
    EXPECT_EQ(m->x, 0);
    EXPECT_EQ(m->y, 0);
    EXPECT_EQ(GameScr::mobs.size(), 1) << "a plain monster stays in the list";

    // A companion leaves the list with every monster of its id.
    const auto c = mob(77, 10, 300, 200, Mob::MOB_DYING);
    // A second, living monster with the same id. Of three in the list only the first test monster
    // remains, as removal goes by id and not by state.
    mob(77, 10, 320, 200, Mob::MOB_STAND);
    c->isCompanion = true;
    // Marking the body as settled skips the fall, so a single update finishes it.
    c->isSettled = true;
    c->update();
    EXPECT_EQ(GameScr::mobs.size(), 1);
    EXPECT_EQ(c->status, Mob::MOB_GONE);

    // A body over no ground never meets it: it finishes once it is well below the map.
    for (auto& t : TileMap::types) t = 0;
    const auto off = mob(2, 10, 300, 200, Mob::MOB_STAND, 10, 100);
    off->startDie();
    n = 0;
    while (off->status == Mob::MOB_DYING && n < 1000) {
        ticks(*off, 1);
        ++n;
    }
    EXPECT_EQ(off->status, Mob::MOB_GONE);
    EXPECT_LT(n, 100);
    EXPECT_EQ(off->hp, 777);
}

TEST_F(MobUpdateTest, SkillMarksHoldTheMonsterAndAParalysisOfThreeSecondsEndsAtItsFourthStep) {
    kind(10, Mob::MOB_TYPE_GROUND, 2, 100);
    kind(11, Mob::MOB_TYPE_FLY, 2, 100);
    const auto m = mob(0, 10, 200, 240, Mob::MOB_WALK);
    m->startParalysis(3);
    std::vector<int32_t> seconds;
    int endedAt = 0, xAt15 = 0, frameAt15 = 0;
    for (int i = 1; i <= 24 && !endedAt; ++i) {
        // Paralysis counts by the clock and not by ticks, so time must be moved by hand. At 250 ms
        // a tick a step falls on every fourth one: ticks 4, 8 and 12 bring the seconds to 2, 1 and
        // 0, and the step on tick 16 ends it.
        clock().advanceMs(250);
        ticks(*m, 1);
        seconds.push_back(m->paralysisSeconds);
        // Both values are taken under the same condition, one tick before the end, while the
        // monster is still held.
        if (i == 15) xAt15 = m->x, frameAt15 = m->frame;
        if (!m->isParalysed) endedAt = i;
    }
    EXPECT_EQ(endedAt, 16) << "4 steps of at least 1000 ms";
    EXPECT_EQ(seconds[3], 2);
    EXPECT_EQ(seconds[14], 0);
    EXPECT_EQ(xAt15, 200) << "a paralysed walker does not walk";
    EXPECT_EQ(frameAt15, 11) << "the hurt frame of tick 15 (15 mod 20 is 6 or more)";
    EXPECT_NE(m->x, 200) << "free again, it walks in the tick the paralysis ends";

    // A paralysed flier bobs: down for ten ticks, then up.
    const auto f = mob(1, 11, 200, 150, Mob::MOB_WALK);
    // The clock stands still during these ticks, so this paralysis cannot run out.
    f->startParalysis(100);
    ticks(*f, 10);
    EXPECT_EQ(f->bobOffset, 10);
    EXPECT_TRUE(f->bobUp);
    ticks(*f, 3);
    EXPECT_EQ(f->bobOffset, 7);
    EXPECT_EQ(f->x, 200);

    // Held, stunned or marked: no walking; the marks show their effects on their ticks.
    for (int mark = 0; mark < 3; ++mark) {
        const auto h = mob(3, 10, 200, 240, Mob::MOB_WALK);
        if (mark == 0) h->holdEffectId = 32;
        if (mark == 1) h->isStunned = true;
        if (mark == 2) h->hasMark = true;
        ticks(*h, 10);
        EXPECT_EQ(h->x, 200) << mark;
        // All three are cleared whichever one was set, so clearing a mark that is absent must do
        // no harm. One tick is then enough to see it walk.
        h->clearHoldEffect();
        h->clearStun();
        h->clearMark();
        ticks(*h, 1);
        EXPECT_NE(h->x, 200) << mark;
    }
}

TEST_F(MobUpdateTest, ChargingCharactersDrawDartsEveryTwiceIdPlusFifteenTicksComputedIn64Bits) {
    // The dart has to be registered first, since an unknown one launches nothing.
    dart(25);
    kind(10, Mob::MOB_TYPE_STILL);
    const auto me = Char::me();
    me->chargeB = true;
    me->frame = 32;
    me->race = 0;
    const auto m = mob(0, 10, 300, 240);
    // With id 0 the period is 2 * 0 + 15 = 15 ticks.
    ticks(*m, 14);
    EXPECT_TRUE(darts().empty());
    ticks(*m, 1);
    ASSERT_EQ(darts().size(), 1u) << "tick 15";
    EXPECT_EQ(darts()[0]->damage, -100);
    EXPECT_EQ(darts()[0]->secondValue, -100);
    EXPECT_EQ(darts()[0]->target->y, 240 - me->height) << "aimed at the charging character's head";
    EXPECT_NE(darts()[0]->target, me);

    // A companion's id is a character id: the period does not overflow.
    const auto c = mob(0x40000000, 10, 300, 240);
    GameCanvas::gameTick = 0x7FFFFFF0;
    c->update();
    EXPECT_EQ(darts().size(), 1u);
    GameCanvas::lowGraphics = true;
    // The next tick is 30, a multiple of 15, on which this monster would otherwise launch a dart.
    GameCanvas::gameTick = 29;
    ticks(*m, 1);
    EXPECT_EQ(darts().size(), 1u) << "none with low graphics";
}

TEST_F(MobUpdateTest, TheShadowFindsTheGroundBelowAFlierAndAHopperRestsOnIt) {
    kind(11, Mob::MOB_TYPE_FLY, 2, 100);
    const auto f = mob(1, 11, 300, 150, Mob::MOB_STAND);
    f->update();
    EXPECT_EQ(f->shadowX, 300);
    EXPECT_EQ(f->shadowY, 240);
    f->x = 330;
    f->update();
    EXPECT_EQ(f->shadowX, 330);
    EXPECT_EQ(f->shadowY, 240) << "on the ground it stays";

    kind(12, Mob::MOB_TYPE_HOP, 2, 100);
    const auto h = mob(0, 12, 300, 238, Mob::MOB_WALK);
    // 1 means downward. From 238 the hopper reaches the ground at 240 and is set exactly on it.
    h->vDir = 1;
    GameCanvas::gameTick = 5;  // the next tick is 6: it moves down into the ground and lands
    ticks(*h, 1);
    EXPECT_EQ(h->status, Mob::MOB_REST);
    EXPECT_EQ(h->y, 240);
    ticks(*h, 40);
    EXPECT_EQ(h->status, Mob::MOB_REST);
    ticks(*h, 1);
    EXPECT_EQ(h->status, Mob::MOB_WALK) << "after mobId mod 5 + 41 ticks";
    // The tick that ends the rest already lifts it by 2 pixels.
    EXPECT_EQ(h->y, 238);
}
