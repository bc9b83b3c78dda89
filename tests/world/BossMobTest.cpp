// The bosses: the effect-data monsters, the big monster with its frame rows, the big boss and the
// Gorun, each driven as the server drives them, tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/FontStyle.h"
#include "media/ResourceLoader.h"
#include "support/SentRecorder.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/EffectMob.h"
#include "world/Gorun.h"
#include "world/LeapMob.h"
#include "world/MapEffect.h"
#include "world/MobFixture.h"

using mobtest::MobTest;

namespace {

class BossMobTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        FontStyle::loadStyles();  // the Gorun paints as a character, with its name
        EffectList::resetState();
        resetBosses();
    }
    void TearDown() override {
        resetBosses();
        EffectList::resetState();
        MobTest::TearDown();
    }
    static void resetBosses() {
        BigBoss::resetState();
        EffectMob::resetState();
        LeapMob::resetState();
        Gorun::resetState();
    }
    // A character of the map at (x, y) with full HP.
    static std::shared_ptr<Char> victim(int32_t id, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->x = x;
        c->y = y;
        c->hp = c->hpFull = 1000;
        GameScr::players.add(c);
        return c;
    }
    // Ticks until the status leaves MOB_ATTACK; the tick of each hit is noted by the victim's HP.
    template <class M>
    static std::pair<int, int> attackTicks(M& m, Char& target, int limit = 60) {
        int hitAt = -1;
        const int64_t hp = target.hp;
        for (int n = 1; n <= limit; ++n) {
            ++GameCanvas::gameTick;
            m.update();
            if (hitAt < 0 && target.hp != hp) hitAt = n;
            if (m.status != Mob::MOB_ATTACK) return {hitAt, n};
        }
        return {hitAt, -1};
    }
    // A frame table of n rows of length len (row 15: hit frame 2 for every kind; row 16: effect 30 + k).
    static void storeTable(int32_t templateId, int rows, int len = 12) {
        auto t = std::make_shared<Controller::FrameTable>(size_t(rows), std::vector<int8_t>(size_t(len), 1));
        // Rows shorter than ten stay short (the table then keeps the monster inert).
        if (rows > 16 && len >= 10) {
            (*t)[15].assign(10, 2);
            for (int k = 0; k < 10; ++k) (*t)[16][size_t(k)] = int8_t(30 + k);
            (*t)[13] = {5, 6, 7};
        }
        Controller::frameTables.put(std::to_string(templateId), t);
    }
};

}  // namespace

TEST_F(BossMobTest, EffectMobStandsRightOfItsRecordAndAsksForMissingData) {
    test::SentRecorder sent;
    const std::string res = ResourceLoader::res;
    ResourceLoader::res = "/nonexistent-resources";
    kind(71, 0);
    EffectMob m(3, 300, 240, 71, 500, 500, 0);
    ResourceLoader::res = res;
    EXPECT_EQ(m.x, 320);
    EXPECT_EQ(m.anchorX, 320);
    EXPECT_EQ(m.status, Mob::MOB_STAND);
    ASSERT_TRUE(EffectMob::data);
    EXPECT_EQ(m.width, EffectData().width);
    EXPECT_EQ(m.height, EffectData().height);
    int asked = 0;
    for (const auto& s : sent.sent) asked += s.cmd == Cmd::MONSTER_DATA;
    EXPECT_EQ(asked, 1);
}

TEST_F(BossMobTest, EffectMobAttacksHitOnTheEighthTickAndEnd) {
    kind(71, 0);
    auto target = victim(8, 400, 240);
    EffectMob m(3, 300, 240, 71, 500, 500, 0);
    m.setAttack({target}, {40}, EffectMob::ATTACK_RUSH);
    EXPECT_EQ(attackTicks(m, *target), (std::pair<int, int>{8, 12}));
    EXPECT_EQ(target->hp, 960);
    EXPECT_EQ(m.facing, 1);
    EXPECT_GT(m.x, 320);  // the rush closes on the target
    m.setAttack({target}, {40}, EffectMob::ATTACK_STRIKE);
    EXPECT_EQ(attackTicks(m, *target).second, 17);

    // Without targets the rush plays without hits and keeps its place and facing.
    EffectMob alone(4, 300, 240, 71, 500, 500, 0);
    alone.facing = -1;
    alone.setAttack({}, {}, EffectMob::ATTACK_RUSH);
    EXPECT_EQ(attackTicks(alone, *target).second, 12);
    EXPECT_EQ(alone.x, 320);
    EXPECT_EQ(alone.facing, -1);

    // Sent 7 pixels away it steps 2, 2, then snaps over the last pixel and stands.
    alone.moveTo(327);
    ticks(alone, 2);
    EXPECT_EQ(alone.x, 324);
    EXPECT_EQ(alone.status, Mob::MOB_WALK);
    ticks(alone, 1);
    EXPECT_EQ(alone.x, 327);
    EXPECT_EQ(alone.status, Mob::MOB_STAND);
}

TEST_F(BossMobTest, LeapMobThrowsOneDartPerTargetAndJumps) {
    kind(72, 0);
    dart(LeapMob::DART_ID);
    std::vector<std::shared_ptr<Char>> three{victim(8, 500, 240), victim(9, 520, 240), victim(10, 540, 240)};
    LeapMob m(5, 300, 240, 72, 500, 500, 0);
    m.setAttack(three, {1, 2, 3}, LeapMob::ATTACK_THROW);
    ticks(m, 7);
    EXPECT_TRUE(darts().empty());
    ticks(m, 1);
    const auto thrown = darts();
    ASSERT_EQ(thrown.size(), 3u);
    m.setAttack({three[0]}, {50}, LeapMob::ATTACK_JUMP);
    EXPECT_EQ(attackTicks(m, *three[0]), (std::pair<int, int>{12, 21}));
}

TEST_F(BossMobTest, LeapMobHpBarFillsTheLeftHalfAtHalfHp) {
    kind(72, 0);
    LeapMob m(5, 300, 240, 72, 50, 100, 0);
    LeapMob::data = mobtest::plainData();
    m.hpBarImage = Image::createImage(32, 4);
    GameScr::imgMarkGrey = Image::createImage(32, 4);
    mediatest::RecordingScope rec;
    DrawContext g;
    m.paint(g);
    std::vector<std::pair<int, int>> regions;  // (x, width) of the bar's regions
    for (const auto& b : maptest::blitsOf(maptest::blits(rec.rec()), maptest::textureOf(m.hpBarImage)))
        regions.push_back({b.x, b.w});
    EXPECT_EQ(regions, (std::vector<std::pair<int, int>>{{320 - 32, 32}}));
}

TEST_F(BossMobTest, BigMobStaysInertUntilAUsableFrameTableArrives) {
    kind(40, 1, 5);
    BigMob m(2, 300, 240, 40, 500, 500, 0);
    ticks(m, 5);
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.x, 320);
    // A short table, or short rows 15 and 16, keeps it inert.
    storeTable(40, 16);
    m.moveTo(500, -1);
    ticks(m, 5);
    EXPECT_EQ(m.x, 320);
    EXPECT_FALSE(m.frameTable);
    storeTable(40, 17, 3);
    ticks(m, 2);
    EXPECT_FALSE(m.frameTable);
    storeTable(40, 17);
    ticks(m, 1);
    ASSERT_TRUE(m.frameTable);
    EXPECT_EQ(m.width, 30);
    EXPECT_EQ(m.x, 325);  // walking at the kind's speed
    ticks(m, 40);
    EXPECT_EQ(m.x, 500);
    EXPECT_EQ(m.status, Mob::MOB_STAND);

    // 150 pixels from its old anchor a point puts it there at once, standing; it stays there.
    m.x = 650;
    m.moveTo(200, 240);
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.status, Mob::MOB_STAND);
    ticks(m, 10);
    EXPECT_EQ(m.x, 200);
}

TEST_F(BossMobTest, BigMobAttackHitsAtItsRowFrameAndDyingHolds) {
    kind(40, 1, 5);
    storeTable(40, 17);
    auto target = victim(8, 400, 240);
    BigMob m(2, 300, 240, 40, 500, 500, 0);
    ticks(m, 1);
    m.setAttack({target}, {70}, 3, -1);
    const auto [hitAt, endAt] = attackTicks(m, *target);
    EXPECT_EQ(hitAt, 2);
    EXPECT_EQ(endAt, 12);
    EXPECT_EQ(m.facing, -1);  // the message's facing, not the target's side
    int shown = 0;  // the map effect of row 16 on the target
    for (const auto& p : PopupBase::worldPopups)
        if (auto e = std::dynamic_pointer_cast<MapEffect>(p)) shown += e->templateNo == 32 && e->x == target->x;
    EXPECT_EQ(shown, 1);

    m.status = Mob::MOB_DYING;
    m.frameIndex = -1;
    ticks(m, 10);
    EXPECT_EQ(m.frame, 7);
}

TEST_F(BossMobTest, BigMobStepsRightWhenItRises) {
    kind(40, 1, 5);
    storeTable(40, 17);
    BigMob m(2, 300, 240, 40, 500, 500, 0);
    DrawContext g;
    m.paint(g);
    m.y = 216;
    m.paint(g);
    EXPECT_EQ(m.x, 353);
    m.paint(g);
    EXPECT_EQ(m.x, 353);
}

TEST_F(BossMobTest, BigBossLeavesUpwardAndLandsWithAGroundWave) {
    kind(70, 0);
    BigBoss boss(0, 300, 240, 70, 1000, 1000, 1);
    boss.setHome(600, 240);
    boss.startLeave();
    std::vector<int> climb;
    for (int i = 0; i < 3; ++i) {
        const int before = boss.y;
        ticks(boss, 1);
        climb.push_back(before - boss.y);
    }
    EXPECT_EQ(climb, (std::vector<int>{1, 2, 3}));
    while (boss.isRising) ticks(boss, 1);
    EXPECT_LT(boss.y, -499);
    std::vector<int> fall;
    for (int i = 0; i < 3; ++i) {
        const int before = boss.y;
        ticks(boss, 1);
        fall.push_back(boss.y - before);
    }
    EXPECT_EQ(fall, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(boss.x, 600);
    for (int i = 0; i < 200 && boss.status == Mob::MOB_REST; ++i) ticks(boss, 1);
    EXPECT_EQ(boss.status, Mob::MOB_STAND);
    EXPECT_EQ(boss.y, 240);
    EXPECT_TRUE(boss.waveActive);
    EXPECT_EQ(GameScr::shakeFrames, 10);

    // The wave: 50 pairs of point effects, 50 pixels further each paint.
    DrawContext g;
    for (int i = 0; i < 60; ++i) boss.paint(g);
    EXPECT_FALSE(boss.waveActive);
    EXPECT_EQ(EffectList::effects.size(), 100);
    EXPECT_EQ(EffectList::effects.get(98)->x, 600 + 50 + 50 * 49);
    EXPECT_EQ(EffectList::effects.get(99)->x, 600 - 50 * 50);
}

TEST_F(BossMobTest, BigBossRushClosesAQuarterAndOrdersWithoutTargetsKeepItsPlace) {
    kind(70, 0);
    auto target = victim(8, 420, 240);
    BigBoss boss(0, 300, 240, 70, 1000, 1000, 0);
    boss.setAttack({target}, {30}, BigBoss::ATTACK_RUSH);
    ticks(boss, 1);
    EXPECT_EQ(boss.x, 345);
    EXPECT_EQ(attackTicks(boss, *target).first, 17);  // frame index 18 after the first tick

    BigBoss lone(1, 300, 240, 70, 1000, 1000, 0);
    lone.facing = -1;
    lone.setAttack({}, {}, BigBoss::ATTACK_RUSH);
    ticks(lone, 5);
    EXPECT_EQ(lone.x, 320);
    EXPECT_EQ(lone.facing, -1);
}

TEST_F(BossMobTest, GorunWaveAtItsOwnXEndsAtOnceAndDashVisitsEveryTarget) {
    auto a = victim(8, 400, 240), b = victim(9, 450, 240), c = victim(10, 500, 240);
    Gorun g;
    g.x = 300;
    g.y = 240;
    g.setAction(Gorun::ACTION_WAVE, 300, 240, {a}, {25});
    g.waveRunning = true;
    GameCanvas::gameTick = 2;
    g.update();
    EXPECT_EQ(g.action, Gorun::ACTION_NONE);
    EXPECT_EQ(a->hp, 975);

    g.setAction(Gorun::ACTION_DASH, 500, 240, {a, b, c}, {1, 2, 3});
    for (int i = 0; i < 60 && g.action == Gorun::ACTION_DASH; ++i) {
        ++GameCanvas::gameTick;
        g.update();
    }
    EXPECT_EQ(g.action, Gorun::ACTION_NONE);
    EXPECT_EQ(a->hp, 974);
    EXPECT_EQ(b->hp, 998);
    EXPECT_EQ(c->hp, 997);
    EXPECT_EQ(g.x, 500);

    // Without targets a dash ends at once; the boss still faces the order's point.
    g.setAction(Gorun::ACTION_DASH, 100, 240, {}, {});
    EXPECT_EQ(g.facing, -1);
    g.update();
    EXPECT_EQ(g.action, Gorun::ACTION_NONE);
}

TEST_F(BossMobTest, GorunGrabCarriesAndHidesItsVictimUntilReleased) {
    auto me = Char::me();
    Gorun g;
    g.x = 300;
    g.y = 240;
    g.grab(4242);  // no such character
    EXPECT_FALSE(g.grabbed);
    g.grab(me->charId);
    ASSERT_TRUE(g.grabEffect);
    // It flies to the victim while its animation is young, then back with it.
    for (int i = 0; i < 10; ++i) g.update();
    EXPECT_FALSE(me->isHidden);
    EXPECT_GT(g.grabEffect->x, 300);
    g.grabEffect->cursor = 30;
    for (int i = 0; i < 40; ++i) g.update();
    EXPECT_TRUE(me->isHidden);
    EXPECT_LT(std::abs(me->x - 300), 30);
    g.release();
    EXPECT_FALSE(me->isHidden);
    EXPECT_FALSE(g.grabbed);
}

TEST_F(BossMobTest, GorunFramesAdvanceInPaintTheWaveRunsInUpdateAndTheLeapTurnsIntoADash) {
    auto target = victim(8, 180, 240);
    Gorun g;
    g.x = 300;
    g.y = 240;
    g.setAction(Gorun::ACTION_WAVE, 180, 240, {target}, {40});
    DrawContext dc;
    // A recorded frame after every tick: the wave starts at frame index 11 and runs 30 pixels
    // every second tick; the boss holds its pose after the last wave frame.
    int startedAt = -1, arrivedAt = -1;
    for (int t = 1; t <= 60 && arrivedAt < 0; ++t) {
        ++GameCanvas::gameTick;
        g.update();
        if (g.action == Gorun::ACTION_NONE) arrivedAt = t;
        g.paint(dc);
        if (startedAt < 0 && g.waveRunning) startedAt = t;
    }
    EXPECT_EQ(startedAt, 12);
    ASSERT_GT(arrivedAt, 0);
    EXPECT_EQ(target->hp, 960);  // hit once, when the front reaches the point
    EXPECT_EQ(g.facing, 1) << "the facing before the order is back";

    g.setAction(Gorun::ACTION_LEAP, 400, 240, {target}, {5});
    for (int i = 0; i < int(Gorun::leapFrames.size()) - 1; ++i) g.paint(dc);
    EXPECT_EQ(g.action, Gorun::ACTION_LEAP);
    g.paint(dc);
    EXPECT_EQ(g.action, Gorun::ACTION_DASH);
    EXPECT_EQ(g.y, 225);
}
