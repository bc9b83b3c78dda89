// End to end against the test server process: the own character fights the meadow's hare to its
// death. Each strike plays the world's strike animation, builds its hit marks and sends the attack
// on the monster, which the server reads back and answers with the monster's new HP; at 0 the hare
// dies and drops an item. The first attack brings the duellist in: it attacks the hare and then
// the own character, ends its skill and starts and releases a special skill. Headless screenshots
// show a strike with its effect slots, and an arrow, a homing dart with its trail and hit marks.
#include <gtest/gtest.h>

#include <memory>

#include "media/ImageLoader.h"
#include "media/ImageLoader.h"
#include "net/RequestSender.h"
#include "support/WorldRoad.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/TablesPart.h"
#include "world/FlyingProjectile.h"
#include "world/Arrow.h"
#include "world/GroundItem.h"
#include "world/HitTarget.h"
#include "world/HomingProjectile.h"
#include "world/Mob.h"
#include "world/ParticleSystem.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"

using testserver::FightPart;
using testsupport::TestServerProcess;

namespace {

class CombatEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        RequestSender::clientInfoSource = [] {
            RequestSender::ClientInfo info;
            info.zoom = kZoom;
            return info;
        };
    }
    static constexpr int8_t kZoom = 2;
    // The fight's small images, loaded before they are first drawn (each frame of a hit shows one
    // paint, and a small image is drawn from the paint after it was asked for).
    static void preloadFightImages() {
        for (int id = FightPart::kFirstImage; id < FightPart::kSmallImages; ++id) ImageLoader::loadSmallImage(id);
    }
    // The own character strikes its focus once: the skill's cooldown is over and KI is left.
    static void strike(Char& me, int32_t animation) {
        if (me.currentSkill) {
            me.currentSkill->lastUseTime = 0;
            me.currentSkill->cooldownMs = 0;
        }
        me.mp = me.mpFull = 5000;
        me.useSkill(GameScr::skillAnimations.at(size_t(animation)), false);
    }
};

}  // namespace

TEST_F(CombatEndToEnd, TheOwnCharacterFightsTheHareToItsDeath) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach28", "matkhau28"));
    ASSERT_EQ(GameScr::skillAnimations.size(), size_t(testserver::TablesPart::skillAnimations()));
    const auto me = Char::me();
    const auto hare = GameScr::findMob(FightPart::kWalkerIndex);
    ASSERT_TRUE(hare);
    ASSERT_TRUE(run.runUntil([&] { return hare->width > 0; })) << "the hare's data";
    preloadFightImages();

    // The own character stands beside the hare and strikes it.
    const auto standBeside = [&] {
        me->x = hare->x - 30;
        me->y = hare->y;
        me->state = Char::STATE_STAND;
        me->facing = 1;
        me->focusMob = hare;
        Char::focusManual = true;
    };
    standBeside();
    strike(*me, FightPart::kStrikeAnimation);
    ASSERT_TRUE(me->skillAnim);
    ASSERT_TRUE(run.runUntil([&] {
        const auto* frames = me->currentSkillFrames();
        return frames && size_t(me->skillFrameIndex) + 1 < frames->size() && me->fxSlot1 && me->fxSlot1Index > 0;
    })) << "no skill frame with its slots";
    EXPECT_FALSE(run.h.savePng("combat-strike-slots").empty());
    ASSERT_TRUE(run.runUntil([&] { return !me->hitTargets.empty() && me->hitTargets[0]; })) << "no hit marks";
    ASSERT_TRUE(server.waitForLog("< attack on monsters 0 facing 1")) << "the server read the attack";
    ASSERT_TRUE(run.runUntil([&] { return hare->hp == FightPart::kHareHp - FightPart::kAttackDamage; })) << "hp " << hare->hp;
    ASSERT_TRUE(run.runUntil([&] { return !me->skillAnim; }));

    // The duellist comes and fights: it attacks the hare, then the own character.
    std::shared_ptr<Char> duellist;
    ASSERT_TRUE(run.runUntil([&] { return (duellist = GameScr::findPlayer(FightPart::kDuellistId)) != nullptr; }));
    ASSERT_TRUE(run.runUntil([&] { return duellist->skillAnim != nullptr; })) << "no attack of the duellist";
    EXPECT_EQ(duellist->focusMob, hare);
    ASSERT_TRUE(run.runUntil([&] { return duellist->focusChar == me; })) << "no attack on the own character";
    ASSERT_TRUE(run.runUntil([&] { return duellist->inSpecialSkill; })) << "no special skill";
    ASSERT_TRUE(run.runUntil([&] { return duellist->specialPhase == 1; })) << "no release";
    ASSERT_EQ(duellist->specialTargets.size(), 2u);
    EXPECT_EQ(duellist->specialTargets[1]->targetId, me->charId);
    EXPECT_EQ(duellist->specialProjectile->x, FightPart::kSpecialX);

    // The fifth strike kills the hare, which drops an item.
    for (int64_t left = FightPart::kHareHp - 2 * FightPart::kAttackDamage; left >= 0; left -= FightPart::kAttackDamage) {
        ASSERT_TRUE(run.runUntil([&] { return !me->skillAnim; }));
        standBeside();
        strike(*me, FightPart::kStrikeAnimation);
        ASSERT_TRUE(run.runUntil([&] { return hare->hp == left; })) << "hp " << hare->hp;
    }
    ASSERT_TRUE(run.runUntil([&] { return hare->status == Mob::MOB_DYING || hare->status == Mob::MOB_GONE; }));
    ASSERT_TRUE(run.runUntil([&] {
        for (const auto& g : GameScr::groundItems)
            if (g && g->itemMapId == FightPart::kAttackDropItemId) return true;
        return false;
    })) << "no drop";
    EXPECT_EQ(server.logLine("< attack on monsters 0 facing 1").empty(), false);
}

TEST_F(CombatEndToEnd, AnArrowAndAHomingDartFlyAtTheJelly) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach29", "matkhau29"));
    const auto me = Char::me();
    const auto jelly = GameScr::findMob(FightPart::kJellyIndex);
    ASSERT_TRUE(jelly);
    ASSERT_TRUE(run.runUntil([&] { return jelly->width > 0; }));
    ASSERT_TRUE(GameScr::arrowByNumber(FightPart::kArrowNumber));
    ASSERT_TRUE(GameScr::dartById(FightPart::kHomingDart));
    preloadFightImages();

    // Two other characters of the map: one strikes the jelly, one shoots the arrow; then the own
    // character fires the dart.
    const auto other = [&](int32_t id, int dx) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->x = jelly->x + dx;
        c->y = jelly->y;
        c->hp = c->hpFull = 1000;
        c->state = Char::STATE_STAND;
        c->facing = dx < 0 ? 1 : -1;
        GameScr::players.add(c);
        c->attackMobs = {jelly};
        c->focusMob = jelly;
        return c;
    };
    const auto striker = other(9002, 40);
    striker->useSkill(GameScr::skillAnimations.at(size_t(FightPart::kStrikeAnimation)), false);
    run.frames(1);
    const auto archer = other(9001, 130);
    archer->useSkill(GameScr::skillAnimations.at(size_t(FightPart::kArrowAnimation)), false);
    run.frames(1);
    me->x = jelly->x - 150;
    me->y = jelly->y;
    me->state = Char::STATE_STAND;
    me->facing = 1;
    me->focusMob = jelly;
    Char::focusManual = true;
    strike(*me, FightPart::kDartAnimation);

    // The frame with the dart, the arrow and the striker's hit mark at once.
    const auto all = [&] {
        bool hitMark = false;
        for (const auto& t : striker->hitTargets) hitMark = hitMark || (t && t->currentImageId() >= 0);
        return me->homingProjectile && me->homingProjectile->trail.size() >= 2 && archer->arrow && hitMark;
    };
    int held = 0;
    for (int i = 0; i < 60 && held < 1; ++i) {
        run.frames(1);
        held = all() ? held + 1 : 0;
    }
    ASSERT_EQ(held, 1) << "dart " << bool(me->homingProjectile) << " arrow " << bool(archer->arrow) << " hits "
                       << striker->hitTargets.size();
    EXPECT_FALSE(run.h.savePng("combat-arrow-dart-and-hits").empty());
    ASSERT_TRUE(run.runUntil([&] { return !me->homingProjectile; })) << "the dart arrives";
    EXPECT_FALSE(me->hitTargets.empty());
    ASSERT_TRUE(server.waitForLog("< attack on monsters 3 facing 1"));
    ASSERT_TRUE(run.runUntil([&] { return jelly->hp == 1200 - FightPart::kAttackDamage; })) << "hp " << jelly->hp;
    ASSERT_TRUE(run.runUntil([&] { return !archer->arrow; }));
}

