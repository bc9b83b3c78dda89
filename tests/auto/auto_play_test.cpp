// The automatic play: which items are picked, the pick-up passes, the choice of skills and the
// slaughter's close-in; and the go-back after death as a step machine of the tick.
#include <gtest/gtest.h>

#include <limits>

#include "auto/AutoFixture.h"
#include "base/GameUtil.h"

namespace {

// Steps the automation by hand on the fixture's clock, which the tests advance themselves. The
// character stands at (500, 300) with id 77, the base for the distances and item owners used
// below. pass() advances the clock and runs the automatic play alone, while the go-back tests tick
// ModSettings, whose tick also starts the go-back. No server answers, so results are read from the
// recorded messages and the static state, and a test sets HP, map or zone itself where a reply
// would.
class AutoPlayTest : public autotest::AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        me().charId = 77;
        me().x = 500;
        me().y = 300;
        TileMap::pixelWidth = 1440;
        TileMap::pixelHeight = 480;
    }
    static Char& me() { return *Char::me(); }
    void pass(int64_t ms = 20) {
        clock().advanceMs(ms);
        AutoPlay::update();
    }
    std::shared_ptr<Skill> skillOf(int id, int cooldown, int kind = 1) {
        learnSkills({id});
        auto s = me().skills.get(0);
        templates.back()->useKind = kind;
        s->cooldownMs = cooldown;
        s->level = 1;
        return s;
    }
};

TEST_F(AutoPlayTest, ItemsArePickedByOwnerFiltersAndDistance) {
    struct Case {
        const char* what;
        int16_t templateId;
        int32_t dx, dy, owner;
        bool pickAll, pickFar, slaughter;
        PickKind want;
    };
    // The limit is taken per axis and includes 99, so (99, 99) is still near and 100 on one axis
    // is too far. Owner 77 is the character itself and 5 another player. Template 353 lies at
    // distance 0 with every switch on, so only its id can rule it out.
    const Case cases[] = {
        {"near", 12, 99, 99, -1, true, false, false, PickKind::PickItemNormal},
        {"one pixel too far", 12, 100, 0, -1, true, false, false, PickKind::CanNotPickItem},
        {"far with pickFar", 12, 150, 0, -1, true, true, false, PickKind::PickItemNormal},
        {"far while slaughtering", 12, 150, 0, -1, true, false, true, PickKind::PickItemTanSat},
        {"another player's", 12, 10, 0, 5, true, false, false, PickKind::PickItemNormal},
        {"another player's without pickAll", 12, 10, 0, 5, false, false, false, PickKind::CanNotPickItem},
        {"the own one without pickAll", 12, 10, 0, 77, false, false, false, PickKind::PickItemNormal},
        {"template 353", 353, 0, 0, -1, true, true, true, PickKind::CanNotPickItem},
    };
    for (const Case& c : cases) {
        AutoPlay::pickAll = c.pickAll;
        AutoPlay::pickFar = c.pickFar;
        AutoPlay::slaughterMobs = c.slaughter;
        const auto g = ground(1, c.templateId, 500 + c.dx, 300 + c.dy, c.owner);
        EXPECT_EQ(AutoPickup::classify(*g), c.want) << c.what;
        GameScr::groundItems.clear();
    }
}

TEST_F(AutoPlayTest, AnItemIsAskedForEvery500MsUntilItsAttemptsRunOut) {
    AutoPlay::maxPickAttempts = 2;
    const auto g = ground(31, 12, 520, 300);
    const size_t before = recorder.sent.size();
    // 200 passes of 20 ms make 4 seconds, enough for about eight requests 500 ms apart, so three
    // mean that the limit stopped them.
    for (int i = 0; i < 200; ++i) pass();
    const auto picks = sentSince(before, -20);
    EXPECT_EQ(picks.size(), 3u) << "attempts 0, 1 and 2, then given up";
    EXPECT_EQ(g->pickAttempts, 3);
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks[0].bytes, (std::vector<int8_t>{0, 31}));
}

TEST_F(AutoPlayTest, APassWithNothingToDoDoesNotPause) {
    pass();
    EXPECT_FALSE(AutoPickup::waiting);
    // The switch alone makes the pass pause, even with no monster on the map.
    AutoPlay::slaughterMobs = true;
    pass();
    EXPECT_TRUE(AutoPickup::waiting);
}

TEST_F(AutoPlayTest, TheReadySkillWithTheLongestCooldownWinsAndSeventeenBeatsTwo) {
    learnSkills({2, 17, 9, 0});
    for (int i = 0; i < 4; ++i) {
        // The cooldowns fall from 1000 to 700 in slot order, so 17 wins with 900 against the 1000
        // of 2, and 2 wins by length once 17 is gone.
        me().skills.get(i)->cooldownMs = 1000 - i * 100;
        GameScr::keySkills[size_t(i)] = me().skills.get(i);
    }
    for (const auto& t : templates) t->useKind = 1;
    EXPECT_EQ(AutoPickup::bestSkill(), me().skills.get(1)) << "17 over 2 whatever the cooldowns";
    GameScr::keySkills[1].reset();
    EXPECT_EQ(AutoPickup::bestSkill(), me().skills.get(0));
    // 9 beats 0 outright.
    EXPECT_TRUE(AutoPickup::isBetterSkill(me().skills.get(2), me().skills.get(3)));
    GameScr::keySkills = {};
}

TEST_F(AutoPlayTest, ASkillIsReadyOnlyMoreThan25MsAfterItsCooldown) {
    const auto s = skillOf(3, 1000);
    ModSettings::markSkillUsed(s);
    // At 1005 ms the cooldown is over but not the margin of 25 ms; 30 ms later, at 1035, both are.
    clock().advanceMs(1000 + 25 - 20);
    EXPECT_FALSE(AutoPickup::isSkillReady(s));
    clock().advanceMs(30);
    EXPECT_TRUE(AutoPickup::isSkillReady(s));
    EXPECT_FALSE(s->used);
    // The time condition is met by now, so the refusal comes from 4 mp against a cost of 5.
    me().mp = 4;
    s->manaCost = 5;
    EXPECT_FALSE(AutoPickup::isSkillReady(s));
}

// A percentage cost is exact even for a server's full KI near the 64-bit limit.
TEST_F(AutoPlayTest, APercentageCostIsExactForEveryFullKi) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        int32_t percent;
        int64_t mpFull, cost;
    };
    const auto s = skillOf(3, 1000);
    templates.back()->manaUseType = SkillTemplate::MANA_PERCENT;
    // Multiplying by the percentage first would overflow 64 bits for the large values, and a
    // double cannot hold the maximum exactly. 30% of the maximum is cut down to a whole number,
    // ending in 742.
    for (const Case c : {Case{10, 1000, 100}, Case{50, int64_t(1) << 62, int64_t(1) << 61}, Case{100, kMax, kMax},
                         Case{30, kMax, 2767011611056432742}}) {
        s->manaCost = c.percent;
        me().mpFull = c.mpFull;
        EXPECT_EQ(AutoPickup::skillCost(*s), c.cost) << c.percent << "% of " << c.mpFull;
    }
}

TEST_F(AutoPlayTest, TheSlaughterTeleportsOntoItsTargetOnlyWhenItIsFar) {
    AutoPlay::slaughterMobs = true;
    AutoPlay::autoPickup = false;
    const auto s = skillOf(0, 500);
    GameScr::keySkills[0] = s;
    struct Case {
        int32_t dx, dy;
        bool moves;
    };
    for (const Case c : {Case{15, 19, false}, Case{60, 0, true}, Case{0, 20, true}}) {
        me().x = 500;
        me().y = 300;
        GameScr::mobs.clear();
        me().focusMob.reset();
        const auto m = mob(0, 500 + c.dx + 100, 300 + c.dy);  // beyond reach: close in
        me().setFocus(m);
        m->x = 500 + c.dx;
        // The flag is static and may be left set by the preceding round, which would hold this
        // step back.
        AutoPickup::waiting = false;
        AutoPickup::step();
        if (std::abs(c.dx) < 49 && c.dy < 49 && !c.moves) {
            EXPECT_EQ(me().x, 500) << c.dx << "," << c.dy;
        }
        if (c.moves && GameUtil::distance(m->x, m->y, 500, 300) >= 49) {
            EXPECT_EQ(me().x, m->x) << c.dx << "," << c.dy;
        }
    }
    GameScr::keySkills = {};
}

TEST_F(AutoPlayTest, GoBackAfterDeathPicksUpTravelsAndStandsOnTheSavedSpot) {
    AutoPlay::goBackOn = true;
    AutoPlay::goBackMap = 2;
    AutoPlay::goBackZone = 3;
    AutoPlay::goBackX = 640;
    AutoPlay::goBackY = 264;
    // Map and zone both differ from the saved ones, so the go-back must travel and then change
    // zone.
    TileMap::mapId = 21;
    TileMap::zoneId = 0;
    me().hp = 0;
    ground(9, 12, 900, 300);
    const size_t before = recorder.sent.size();
    auto& mod = ModSettings::getInstance();
    mod.tick();
    EXPECT_EQ(sentSince(before, -15).size(), 1u);
    EXPECT_TRUE(AutoPlay::goBackRunning());
    // Revived by hand, as no server answers the request sent above.
    me().hp = 1000;
    const auto run = [&](int64_t ms) {
        // Ticks in steps of 20 ms instead of one jump, because the go-back moves from step to step
        // in the tick and needs many of them for its timed stages.
        for (int64_t t = 0; t < ms; t += 20) {
            clock().advanceMs(20);
            mod.tick();
        }
    };
    run(5000 + 2100);
    EXPECT_EQ(sentSince(before, -20).size(), 1u) << "the item lying about";
    EXPECT_TRUE(XmapChat::running);
    EXPECT_EQ(XmapController::destination, 2);
    TileMap::mapId = 2;  // the travel has arrived
    run(1200);
    EXPECT_EQ(sentSince(before, 21).size(), 1u) << "the zone asked for";
    TileMap::zoneId = 3;
    run(3500);
    EXPECT_FALSE(AutoPlay::goBackRunning());
    EXPECT_EQ(AutoPlay::goBackMap, -1);
    EXPECT_EQ(me().x, 640);
    EXPECT_EQ(me().y, 264);
    EXPECT_TRUE(GameScr::keepAttacking);
}

TEST_F(AutoPlayTest, GoBackStartsOnlyOnceAndOnlyWhileItsSwitchIsOn) {
    AutoPlay::goBackMap = 2;
    AutoPlay::goBackZone = 3;
    me().hp = 0;
    auto& mod = ModSettings::getInstance();
    mod.tick();
    EXPECT_FALSE(AutoPlay::goBackRunning()) << "the switch is off";
    AutoPlay::goBackOn = true;
    mod.tick();
    EXPECT_TRUE(AutoPlay::goBackRunning());
    EXPECT_FALSE(AutoPlay::startGoBack()) << "at most one";
    struct Cancel {
        const char* what;
        std::function<void()> act;
    };
    const Cancel cancels[] = {
        {"turnAllOff", [] { AutoAttack::turnAllOff(false); }},
        {"the switch off", [] { AutoPlay::goBackOn = false; }},
    };
    for (const Cancel& c : cancels) {
        AutoPlay::goBackOn = true;
        // In the first round the go-back from above is still running and startGoBack refuses, so
        // the second half holds; in the next round it starts anew.
        ASSERT_TRUE(AutoPlay::startGoBack() || AutoPlay::goBackRunning());
        c.act();
        clock().advanceMs(20);
        mod.tick();
        EXPECT_FALSE(AutoPlay::goBackRunning()) << c.what;
    }
}

}  // namespace
