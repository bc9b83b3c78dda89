// The statuses and timers of the per-tick update: held, the HP bar after a hit, dying at 0 hit
// points, blindness, teleport orders, regeneration and poison, the timed effects of the canvas's
// table, the dying and respawn flights, the idle aura, links and focus that left the map, rising
// in from below.
#include <string>
#include <vector>

#include "media/TextTable.h"
#include "world/CharFixture.h"
#include "world/Skill.h"

using namespace chartest;

namespace {

// Fixture that starts each test with the own character at full hit points on the ground in column
// 3. Other characters come from addOther() and stand a few columns away. Time moves through
// tick(), and 50 ticks make one second.
class CharStatusTest : public CharTest {
protected:
    void SetUp() override {
        CharTest::SetUp();
        me->hp = me->hpFull = 1000;
        place(*me, column(3), kGroundY);
    }
    // Makes an effect of the given type with a template of its own. The template has to be
    // appended first, because the effect refers to it by its index, which is the list's size after
    // the append minus 1.
    static std::shared_ptr<CharEffect> timedEffect(int8_t type, int16_t amount) {
        CharEffect::templates.push_back(std::make_shared<CharEffectTemplate>(CharEffectTemplate{0, type, 0, ""}));
        return std::make_shared<CharEffect>(int32_t(CharEffect::templates.size()) - 1, 0, 60000, amount);
    }
};

// The counters and the death check are there to prove that nothing else runs: ghostTicks would
// count down and 0 hit points would kill on a free tick.
TEST_F(CharStatusTest, AHeldCharacterShowsTheHurtFrameForExactly151TicksAndDoesNothingElse) {
    auto o = addOther(7000, column(8), kGroundY);
    o->isHeld = true;
    o->ghostTicks = 5;
    o->hp = 0;  // would start dying on any free tick
    for (int i = 0; i < 151; ++i) {
        tick();
        ASSERT_EQ(o->frame, 23) << i;
        ASSERT_EQ(o->ghostTicks, 5) << i;
        ASSERT_NE(o->state, Char::STATE_DYING) << i;
    }
    // The hold ends within the 151st tick, but the counter keeps its value until the next free
    // tick sets it back to 0. A second hold would then count from the start again.
    EXPECT_FALSE(o->isHeld);
    EXPECT_EQ(o->heldTicks, 151);
    tick();
    EXPECT_EQ(o->heldTicks, 0);
    // Free, it dies where it stands (the death point is its own: it is dead at once).
    EXPECT_EQ(o->state, Char::STATE_DEAD);
}

TEST_F(CharStatusTest, AfterAHitTheBarStaysFor20TicksThenFollowsTheHitPointsDownByHalves) {
    auto o = addOther(7000, column(8), kGroundY);
    o->shownHp = 1000;
    // The hit starts the waiting time of the bar; the loss of hit points itself is set separately
    // on the next line.
    o->onHit();
    o->hp = 200;
    for (int i = 0; i < 20; ++i) {
        tick();
        ASSERT_EQ(o->shownHp, 1000) << i;
    }
    std::vector<int64_t> shown;
    for (int i = 0; i < 12; ++i) {
        tick();
        shown.push_back(o->shownHp);
    }
    // Each tick takes off half of the difference, rounded down: 800 gives 400, then 200, and 25
    // gives 12. At a difference of 1 the half would be 0, so a step of at least 1 is needed for
    // the bar to reach 200 instead of staying at 201.
    EXPECT_EQ(shown, (std::vector<int64_t>{600, 400, 300, 250, 225, 213, 207, 204, 202, 201, 200, 200}));
    EXPECT_EQ(o->recoilTicks, 0);
    EXPECT_EQ(startedMapEffects(8), 1) << "the hit's map effect";
}

TEST_F(CharStatusTest, AnotherPlayerWithoutHitPointsDiesWhereItStandsUnlessItsClanIsMinus100) {
    auto dying = addOther(7000, column(8), kGroundY);
    auto boss = addOther(7001, column(14), kGroundY);
    dying->hp = boss->hp = 0;
    // A clan id of -100 exempts a character from dying in the update, even at 0 hit points.
    boss->clanId = -100;
    tick();
    // Its death point is where it stands, so the dying flight ends in the same tick.
    EXPECT_EQ(dying->state, Char::STATE_DEAD);
    // The two state counters hold the death point while dying and still hold it afterwards.
    EXPECT_EQ(dying->stateCounterB, column(8));
    EXPECT_EQ(dying->stateCounterC, kGroundY);
    EXPECT_EQ(dying->x, column(8));
    EXPECT_EQ(dying->y, kGroundY);
    EXPECT_NE(boss->state, Char::STATE_DYING);
    EXPECT_NE(boss->state, Char::STATE_DEAD);
    // The own character is not killed by the update.
    me->hp = 0;
    // For the own character 0 hit points alone do not start the death; the test of the dying
    // flight starts it through startDie().
    tick();
    EXPECT_NE(me->state, Char::STATE_DYING);
    EXPECT_NE(me->state, Char::STATE_DEAD);
}

TEST_F(CharStatusTest, ABlindCharacterBobsOnlyInTheAirTenTicksEachWay) {
    me->isBlinded = true;
    me->blindSeconds = 5;
    me->blindStartTime = host::clock().wallMillisUtc();
    tick(20);
    EXPECT_EQ(me->paintOffsetY, 0) << "on the ground";
    EXPECT_EQ(me->frame, 23);
    // 20 ticks with one effect on every fifth make 4.
    EXPECT_EQ(startedMapEffects(113), 4) << "every fifth tick";

    place(*me, column(14), 150, Char::STATE_FLY);
    me->paintOffsetY = 0;
    std::vector<int> offsets;
    for (int i = 0; i < 20; ++i) {
        tick();
        offsets.push_back(me->paintOffsetY);
    }
    // The offset is what moves, up to 10 and back to 0 within 20 ticks. The character's own y
    // stays the same, as the next check shows.
    EXPECT_EQ(offsets, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(me->y, 150) << "blind, it does not move";
    // The seconds run out: the character may act again.
    me->actionLocked = true;
    // Six seconds pass at once, more than the five of the blindness, yet one tick takes off a
    // single second. A long pause between two ticks therefore does not end the blindness early.
    harness.clock().advanceMs(6000);
    tick();
    EXPECT_TRUE(me->isBlinded) << "one second counted per tick at most";
    // The limit of 6 keeps the loop from running forever if the blindness never ends; the check
    // after it then fails.
    for (int i = 0; i < 6 && me->isBlinded; ++i) {
        harness.clock().advanceMs(1000);
        tick();
    }
    EXPECT_FALSE(me->isBlinded);
    EXPECT_FALSE(me->actionLocked);
}

TEST_F(CharStatusTest, ATeleportOrderIsPerformedInTheFirstUpdateAndFallsWhenItLandsInTheAir) {
    struct Case {
        int x, y;
        int8_t kind;
        int32_t state;
        int32_t effect;
    };
    // The landing point decides the state: on the ground the character stands, at height 150 it
    // falls. The map effect differs between the two kinds, 60 for kind 0 and 173 for kind 1.
    for (const Case c : {Case{column(20), kGroundY, 0, Char::STATE_STAND, 60}, Case{column(20), 150, 1, Char::STATE_FALL, 173}}) {
        auto o = addOther(7000, column(8), kGroundY);
        o->moveTarget = IntRect(0, 0);
        // The order is only stored here and the character is taken off the stage. The move itself
        // happens in the next tick.
        o->startTeleport(int16_t(c.x), int16_t(c.y), c.kind);
        EXPECT_TRUE(o->isOffstage);
        // Effects of the earlier case stay in the count, so the test compares with the number
        // before the tick.
        const int before = startedMapEffects(c.effect);
        tick();
        EXPECT_FALSE(o->isOffstage);
        EXPECT_EQ(o->x, c.x);
        EXPECT_EQ(o->y, c.y);
        EXPECT_EQ(o->state, c.state);
        EXPECT_EQ(startedMapEffects(c.effect), before + 1);
        EXPECT_EQ(bool(o->moveTarget), c.kind != 1) << "kind 1 drops the move target";
        GameScr::players.clear();
    }
    // The own character's kind-1 teleport counts as reported there.
    me->startTeleport(int16_t(column(20)), int16_t(kGroundY), 1);
    tick();
    // The new position is noted as already sent although no MOVE goes out. Otherwise the next
    // update would see a difference and report the teleport as a movement.
    EXPECT_EQ(me->lastSentX, column(20));
    EXPECT_EQ(sentOf(Cmd::MOVE), 0);
}

TEST_F(CharStatusTest, RegenerationRestoresItsShareEverySecondAndShowsTheGainWhileBelowFull) {
    TextTable::setLanguage(0);
    me->hp = 500;
    me->mp = 100;
    me->isRegenerating = true;
    me->regenStartTime = host::clock().wallMillisUtc();
    me->currentSkill = std::make_shared<Skill>();
    me->currentSkill->percent = 10;
    // Collects the texts of the slots in use; a state of -1 marks a free slot, whose old text may
    // still be there.
    const auto texts = [] {
        std::vector<std::string> out;
        for (int i = 0; i < GameScr::kFlyTextSlots; ++i)
            if (GameScr::flyTextState[size_t(i)] != -1) out.push_back(GameScr::flyTextList[size_t(i)]);
        return out;
    };
    // 49 ticks are one short of a second, so nothing may have changed yet. The next tick completes
    // it and gives 10 percent of 1000, which is 100.
    tick(49);
    EXPECT_EQ(me->hp, 500);
    tick();
    EXPECT_EQ(me->hp, 600);
    EXPECT_EQ(me->mp, 200);
    EXPECT_EQ(texts(), (std::vector<std::string>{"+100 HP", "+100 KI"}));
    EXPECT_EQ(me->frame, 17);
    ASSERT_FALSE(sent.sent.empty());
    EXPECT_EQ(sent.sent.back().cmd, Cmd::SKILL_ACTION);
    EXPECT_EQ(sent.sent.back().bytes, (std::vector<int8_t>{2}));
    for (int second = 0; second < 4; ++second) {
        // Frees all the slots before each second, so that the texts read after the loop come from
        // the last second alone. In it the hit points go from 900 to 1000 and, being full, show no
        // text.
        GameScr::flyTextState.fill(-1);
        tick(50);
    }
    EXPECT_EQ(me->hp, 1000) << "clamped to full";
    EXPECT_TRUE(texts() == std::vector<std::string>{"+100 KI"}) << "no HP text once full";
}

TEST_F(CharStatusTest, TimedEffectsActOnTheShortPulseAndPoisonLeavesOneHitPoint) {
    struct Case {
        const char* what;
        int8_t type;
        int16_t amount;
        int64_t hp, mp;
        int64_t hpAfter, mpAfter;
    };
    // The amounts are added and stop at the full value: 995 + 70 gives 1000. Poison ignores the
    // amount of the effect: 500 becomes 470, while 20 is brought down to 1 and not below.
    const Case cases[] = {
        {"HP and KI", 0, 50, 500, 500, 550, 550},
        {"HP and KI (12)", 12, 50, 500, 500, 550, 550},
        {"HP", 4, 70, 500, 500, 570, 500},
        {"HP (17)", 17, 70, 995, 500, 1000, 500},
        {"poison", 13, 0, 20, 500, 1, 500},
        {"poison", 13, 0, 500, 500, 470, 500},
        {"another type", 10, 90, 500, 500, 500, 500},
    };
    for (const Case& c : cases) {
        me->timedEffects.clear();
        me->timedEffects.add(timedEffect(c.type, c.amount));
        me->hp = c.hp;
        me->mp = c.mp;
        tick();
        EXPECT_EQ(me->hp, c.hp) << c.what << ": nothing between the pulses";
        // The pulse is switched on by hand for a single tick and off again, since the next case
        // begins by checking that a tick without it changes nothing.
        GameCanvas::shortPulse = true;
        tick();
        GameCanvas::shortPulse = false;
        EXPECT_EQ(me->hp, c.hpAfter) << c.what;
        EXPECT_EQ(me->mp, c.mpAfter) << c.what;
    }
    // The long pulse adds the regeneration rates.
    me->timedEffects.clear();
    me->hp = me->mp = 500;
    me->hpRegen = 30;
    me->mpRegen = -5;
    // The long pulse is separate from the short one. The effects are cleared first, so the change
    // comes from the two rates alone.
    GameCanvas::longPulse = true;
    tick();
    GameCanvas::longPulse = false;
    EXPECT_EQ(me->hp, 530);
    EXPECT_EQ(me->mp, 500) << "a negative rate is not applied";
}

TEST_F(CharStatusTest, TheTableEffectOverACharacterLastsItsSecondsAndABadEntryIsDropped) {
    auto o = addOther(7000, column(8), kGroundY);
    const std::string key = "7000";
    struct Case {
        const char* value;
        int id;  // 0: refused
    };
    // An entry is the effect id and the seconds, separated by a comma, and spaces around the
    // numbers are accepted. A wrong number of fields, text, a fraction or a number too large for
    // 16 bits is refused.
    const Case cases[] = {
        {"114,2", 114}, {" 33 , 2 ", 33}, {"", 0}, {"114", 0}, {"a,2", 0}, {"114,2,1", 0},
        {"70000,2", 0}, {"114,-70000", 0}, {"1.5,2", 0}, {",", 0},
    };
    for (const Case& c : cases) {
        o->secondEffect.reset();
        GameCanvas::bannerTable.put(key, c.value);
        tick();
        if (c.id == 0) {
            EXPECT_FALSE(o->secondEffect) << c.value;
            // A refused entry is also taken out of the table, so it is not read again in each
            // tick.
            EXPECT_FALSE(GameCanvas::bannerTable.containsKey(key)) << c.value << ": dropped";
            continue;
        }
        ASSERT_TRUE(o->secondEffect) << c.value;
        EXPECT_EQ(o->secondEffect->id, c.id);
        EXPECT_EQ(o->secondEffect->x, o->x);
        // Two seconds are 100 ticks. One has passed already, so this makes 96, and the 10 that
        // follow go past the end.
        tick(95);
        EXPECT_TRUE(o->secondEffect) << c.value << ": still within its 2 seconds";
        tick(10);
        EXPECT_FALSE(o->secondEffect) << c.value << ": ended";
        EXPECT_FALSE(GameCanvas::bannerTable.containsKey(key));
    }
    // With the switch off the table is not read.
    o->tableEffectOn = false;
    GameCanvas::bannerTable.put(key, "114,2");
    tick();
    EXPECT_FALSE(o->secondEffect);
    EXPECT_TRUE(GameCanvas::bannerTable.containsKey(key));
}

TEST_F(CharStatusTest, TheDyingFlightEndsDeadAtTheDeathPointAndTheOwnCharacterReportsIt) {
    const int deathX = column(3) + 40;
    // The death point is 40 pixels away, so the flight takes several ticks. A point where the
    // character already stands would end it in the first one.
    me->startDie(int16_t(deathX), int16_t(kGroundY));
    EXPECT_EQ(me->state, Char::STATE_DYING);
    EXPECT_EQ(me->hp, 0);
    EXPECT_TRUE(me->actionLocked);
    tick();
    EXPECT_EQ(me->y, kGroundY - 9) << "a short rise first";
    EXPECT_EQ(me->frame, 23);
    for (int i = 0; i < 40 && me->state == Char::STATE_DYING; ++i) tick();
    EXPECT_EQ(me->state, Char::STATE_DEAD);
    EXPECT_EQ(me->x, deathX);
    EXPECT_EQ(me->y, kGroundY);
    EXPECT_GE(sentOf(Cmd::MOVE), 1);
    EXPECT_EQ(me->lastSentX, deathX) << "the death point is reported";
    EXPECT_EQ(me->lastSentY, kGroundY);
    // The server's reset point at another height: the respawn flight, which ends standing.
    Char::moveLocked = true;
    // The character lies at kGroundY, so 48 pixels higher is another height and starts the flight.
    // The lock set above has to be opened by the end of that flight.
    me->resetToPoint(column(8), kGroundY - 48);
    EXPECT_EQ(me->state, Char::STATE_RESPAWN);
    for (int i = 0; i < 60 && me->state == Char::STATE_RESPAWN; ++i) tick();
    EXPECT_EQ(me->state, Char::STATE_STAND);
    EXPECT_EQ(me->x, column(8));
    EXPECT_EQ(me->y, kGroundY - 48);
    EXPECT_FALSE(Char::moveLocked);
    // At the same height it is placed at once and the locks open.
    Char::moveLocked = Char::inputLocked = true;
    // The character already stands at this height after the flight, so no tick is needed before
    // the checks.
    me->resetToPoint(column(12), kGroundY - 48);
    EXPECT_EQ(me->x, column(12));
    EXPECT_FALSE(Char::moveLocked);
    EXPECT_FALSE(Char::inputLocked);
}

TEST_F(CharStatusTest, AStrongCharacterStandingStillRaisesDustThenItsRacesAura) {
    me->powerLevel = 10;
    me->race = 1;
    Char::showAuras2 = true;
    std::vector<int> dustAt;
    std::vector<int> auraAt;
    for (int i = 0; i < 70; ++i) {
        // Both counts are taken before the tick, so a rise after it belongs to that tick. The dust
        // is noted by the character's idle ticks and the aura by the game tick, because they
        // depend on different counters.
        const int dust = pointEffects(19), aura = startedMapEffects(132);
        tick();
        if (pointEffects(19) > dust) dustAt.push_back(me->idleTicks);
        if (startedMapEffects(132) > aura) auraAt.push_back(GameCanvas::gameTick);
    }
    EXPECT_EQ(dustAt, (std::vector<int>{40, 50}));
    ASSERT_FALSE(auraAt.empty());
    for (const int t : auraAt) EXPECT_EQ(t % 4, 0);
    // The two conditions meet for the first time at 52, the first multiple of 4 from 51 on.
    EXPECT_EQ(auraAt.front(), 52) << "from the 51st idle tick, on ticks divisible by 4";
    EXPECT_EQ(startedMapEffects(131), 0) << "the second aura needs a level above 12";
}

TEST_F(CharStatusTest, ABindingOnACharacterThatLeftTheMapOrDiedIsReleased) {
    struct Case {
        const char* what;
        bool removed;
        int32_t partnerState;
    };
    for (const Case c : {Case{"left the map", true, Char::STATE_STAND}, Case{"dead", false, Char::STATE_DEAD},
                         Case{"alive and here", false, Char::STATE_STAND}}) {
        auto partner = addOther(7000, column(8), kGroundY);
        partner->state = c.partnerState;
        me->showLinks = true;
        me->linkChar = partner;
        // The local partner still keeps the character alive, so the weak link does not expire by
        // itself. The update has to notice that the character is no longer in the list.
        if (c.removed) GameScr::players.remove(partner);
        tick();
        const bool released = c.removed || c.partnerState == Char::STATE_DEAD;
        EXPECT_EQ(me->showLinks, !released) << c.what;
        EXPECT_EQ(me->linkChar.expired() || !me->linkChar.lock(), released) << c.what;
        // The pose is expected in all three cases, so the tick that releases the binding still
        // shows it.
        EXPECT_EQ(me->frame, 16) << c.what << ": the holding pose on the ground";
        GameScr::players.clear();
        me->showLinks = false;
        me->linkChar.reset();
    }
    // A focused character that left the map is dropped before it is read.
    auto focus = addOther(7001, column(8), kGroundY);
    me->focusChar = focus;
    auto other = addOther(7002, column(10), kGroundY);
    other->focusChar = focus;
    // Both the own character and another one are focused on the character that leaves, and each
    // has to drop it. The object itself is still alive here, so its absence from the list is what
    // counts.
    GameScr::players.remove(focus);
    tick();
    EXPECT_FALSE(me->focusChar);
    EXPECT_FALSE(other->focusChar);
}

TEST_F(CharStatusTest, ACharacterEnteringNearTheBottomRisesUntil240PixelsAboveIt) {
    auto o = addOther(7000, column(8), TileMap::pixelHeight - 60);
    o->noShadow = true;
    o->state = Char::STATE_STAND;
    int ticks = 0;
    // noShadow is true for as long as the character is rising and turns false on arrival. The
    // limit of 100 ticks ends the loop if it never arrives.
    while (o->noShadow && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_FALSE(o->noShadow);
    EXPECT_LE(o->y, TileMap::pixelHeight - 240);
    EXPECT_EQ(o->state, Char::STATE_STAND);
    EXPECT_EQ(o->vy, 0);
    // The own character rises with its input locked and falls from there.
    place(*me, column(14), TileMap::pixelHeight - 60, Char::STATE_STAND);
    me->noShadow = true;
    tick();
    EXPECT_TRUE(Char::inputLocked);
    for (int i = 0; i < 100 && me->noShadow; ++i) tick();
    EXPECT_EQ(me->state, Char::STATE_FALL);
    EXPECT_FALSE(Char::inputLocked);
}

TEST_F(CharStatusTest, TheNameHidesWhenAnotherCharacterStandsTooClose) {
    auto a = addOther(7000, column(8), kGroundY);
    auto b = addOther(7001, column(8) + 30, kGroundY);
    auto far = addOther(7002, column(20), kGroundY);
    for (const auto& c : {a, b, far}) c->state = Char::STATE_STAND;
    // 20 ticks leave time for the distance check, which need not run in each tick.
    tick(20);
    EXPECT_FALSE(a->showName);
    EXPECT_FALSE(b->showName);
    EXPECT_TRUE(far->showName);
    // Only b moves. At 30 pixels both names were hidden, and at 40 the name of a is back.
    b->x = column(8) + 40;
    tick(20);
    EXPECT_TRUE(a->showName);
}

}  // namespace
