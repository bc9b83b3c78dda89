// The bosses' orders from the server: the big boss (101), the effect-data and big monsters
// (MOB_SUB 14) and the Gorun (51, 52). Unknown target ids are dropped; orders for monsters or
// bosses that are not on the map change nothing.
#include <gtest/gtest.h>

#include <memory>

#include "dispatch/DispatchFixture.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "testserver/Wire.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Char.h"
#include "world/EffectMob.h"
#include "world/Gorun.h"
#include "world/LeapMob.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"

using dispatchtest::dispatch;
using testserver::Body;

namespace {

// Each test puts monsters into GameScr::mobs or a Gorun into GameScr::players, dispatches
// hand-built message bodies and reads the result back from the object's fields. The handlers find
// their object in different ways: MOB_SUB carries an index into the monster list, the Gorun
// messages carry a character id, and BIG_BOSS names no monster. Targets are character ids, and
// here only the own character, 101, can be resolved. The closing check of errors() shows that
// dropped targets and bad indices are not treated as failures.
class BossHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Char::me()->charId = 101;
        Char::me()->x = 200;
        Char::me()->y = 240;
        // Templates are looked up by id, so the table must reach past 72, the highest id used;
        // only the four slots filled below are set here.
        Mob::templates.resize(80);
        for (int id : {40, 70, 71, 72}) {
            auto t = std::make_shared<MobTemplate>();
            t->templateId = int8_t(id);
            Mob::templates[size_t(id)] = t;
        }
    }
    // The monster's number is the list size before it is added, so the first gets 0, the next 1.
    // The index bytes in the MOB_SUB bodies rely on this order of calls.
    template <class M>
    std::shared_ptr<M> add(int32_t templateId) {
        auto m = std::make_shared<M>(GameScr::mobs.size(), int16_t(300), int16_t(240), templateId, 100, 100, 0);
        GameScr::mobs.add(m);
        return m;
    }
    // Writes a count byte and then an id and a damage for each target, so two targets take 1 + 2 *
    // 8 = 17 bytes.
    static Body targets(std::initializer_list<std::pair<int, int>> list) {
        Body b;
        b.i8(int(list.size()));
        for (const auto& [id, damage] : list) b.i32(id).i32(damage);
        return b;
    }
};

}  // namespace

TEST_F(BossHandlersTest, BigBossOrdersMoveItAndUnknownTargetsAreDropped) {
    const auto boss = add<BigBoss>(70);
    Body attack;
    attack.i8(1).raw(targets({{101, 30}, {999, 40}}).bytes);
    dispatch(Cmd::BIG_BOSS, attack.bytes);
    // 999 is dropped together with its damage of 40, which keeps targets and damages parallel with
    // one entry each.
    ASSERT_EQ(boss->targets.size(), 1u);
    EXPECT_EQ(boss->targets[0].lock(), Char::me());
    EXPECT_EQ(boss->damages, (std::vector<int32_t>{30}));
    EXPECT_EQ(boss->status, Mob::MOB_ATTACK);

    // Orders 3 and 8 carry a position instead of a target list, and order 9 carries nothing
    // further.
    Body leave;
    leave.i8(3).i16(640).i16(250);
    dispatch(Cmd::BIG_BOSS, leave.bytes);
    EXPECT_EQ(boss->status, Mob::MOB_REST);
    EXPECT_TRUE(boss->isRising);
    EXPECT_EQ(boss->homeX, 640);
    EXPECT_EQ(boss->landY, 250);

    Body land;
    land.i8(8).i16(100).i16(240);
    dispatch(Cmd::BIG_BOSS, land.bytes);
    EXPECT_EQ(boss->status, Mob::MOB_STAND);
    EXPECT_EQ(boss->homeX, 100);

    Body gone;
    gone.i8(9);
    dispatch(Cmd::BIG_BOSS, gone.bytes);
    EXPECT_EQ(boss->x, -1000);
    EXPECT_EQ(boss->landY, -1000);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(BossHandlersTest, MobSubCommandsReachTheirKindsAndABadIndexChangesNothing) {
    // The order of these calls fixes the indices used below: 0 for effect, 1 for leap, 2 for big.
    const auto effect = add<EffectMob>(71);
    const auto leap = add<LeapMob>(72);
    const auto big = add<BigMob>(40);

    Body move;
    move.i8(5).i8(0).i16(400);
    dispatch(Cmd::MOB_SUB, move.bytes);
    EXPECT_EQ(effect->anchorX, 400);
    EXPECT_EQ(effect->status, Mob::MOB_WALK);

    // An order whose targets are all unknown still starts the attack, only with an empty list.
    Body rush;
    rush.i8(0).i8(1).raw(targets({{777, 5}}).bytes);
    dispatch(Cmd::MOB_SUB, rush.bytes);
    EXPECT_EQ(leap->status, Mob::MOB_ATTACK);
    EXPECT_TRUE(leap->targets.empty());  // 777 is not on the map

    Body attack;
    // The facing byte follows the target list, so it is read correctly only if the whole list has
    // been consumed.
    attack.i8(13).i8(2).raw(targets({{101, 9}}).bytes).i8(-1);
    dispatch(Cmd::MOB_SUB, attack.bytes);
    EXPECT_EQ(big->attackKind, 3);
    EXPECT_EQ(big->facing, -1);
    ASSERT_EQ(big->targets.size(), 1u);

    // Index 9 names no monster of the map: nothing changes.
    Body away;
    away.i8(7).i8(9);
    dispatch(Cmd::MOB_SUB, away.bytes);
    EXPECT_EQ(effect->x, 320);
    Body bigAway;
    bigAway.i8(23).i8(9);
    dispatch(Cmd::MOB_SUB, bigAway.bytes);
    Body notBig;
    // Index 0 is valid, so here it is the kind of monster that stops the order; the status stays
    // as the move order left it.
    notBig.i8(23).i8(0);  // the effect-data monster is not a big monster
    dispatch(Cmd::MOB_SUB, notBig.bytes);
    EXPECT_EQ(effect->status, Mob::MOB_WALK);

    // The same order with index 2 takes effect, which shows that the two before it were refused
    // for their index and kind.
    Body hide;
    hide.i8(23).i8(2);
    dispatch(Cmd::MOB_SUB, hide.bytes);
    EXPECT_EQ(big->status, Mob::MOB_GONE);
    Body hideLeap;
    hideLeap.i8(6).i8(1);
    dispatch(Cmd::MOB_SUB, hideLeap.bytes);
    EXPECT_EQ(leap->x, -1000);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(BossHandlersTest, GorunActsGrabsAndReleases) {
    auto gorun = std::make_shared<Gorun>();
    gorun->charId = 55;
    gorun->x = 500;
    gorun->y = 240;
    // A Gorun is kept among the players and found by its charId, not by a monster index.
    GameScr::players.add(gorun);

    Body wave;
    // The position sent, x 200, lies to the left of the Gorun at 500, which agrees with the facing
    // of -1 expected below.
    wave.i32(55).i8(0).i16(200).i16(240).raw(targets({{101, 12}, {404, 1}}).bytes);
    dispatch(Cmd::GORUN_ACTION, wave.bytes);
    EXPECT_EQ(gorun->action, Gorun::ACTION_WAVE);
    EXPECT_EQ(gorun->facing, -1);
    EXPECT_EQ(gorun->targets.size(), 1u);

    Body grab;
    grab.i8(2).i32(55).i32(101);
    dispatch(Cmd::GORUN_GRAB, grab.bytes);
    EXPECT_EQ(gorun->grabbed, Char::me());
    // Hidden by hand, so that the check after the release can pass only if the release itself
    // shows the character again.
    Char::me()->isHidden = true;
    Body release;
    release.i8(0).i32(55);
    dispatch(Cmd::GORUN_GRAB, release.bytes);
    EXPECT_FALSE(Char::me()->isHidden);
    EXPECT_FALSE(gorun->grabbed);

    // An id that names no Gorun changes nothing.
    Body other;
    // Action 3 differs from the wave, so an order wrongly applied to the Gorun with id 55 would
    // show in its action.
    other.i32(56).i8(3).i16(0).i16(0).i8(0);
    dispatch(Cmd::GORUN_ACTION, other.bytes);
    EXPECT_EQ(gorun->action, Gorun::ACTION_WAVE);
    EXPECT_TRUE(errors().empty()) << errorText();
}
