// End to end against the test server's boss map: the big boss leaves the screen, lands and later
// glides to a new home; the big monster gets its data and frame table from the server and walks
// to its anchor; the Gorun grabs the own character and lets it go. The special skills' effects are
// released on the map's monsters through the game screen's creators: a beam at full length, a
// volley in flight and a whirlwind that holds and frees its targets. Headless screenshots at zoom 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "auto/AutoPlay.h"
#include "base/SystemUtil.h"
#include "net/RequestSender.h"
#include "support/WorldRoad.h"
#include "testserver/world/BossPart.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/EffectData.h"
#include "world/EffectImage.h"
#include "world/EffectMob.h"
#include "world/FlyingProjectile.h"
#include "world/Gorun.h"
#include "world/LeapMob.h"
#include "world/Mob.h"
#include "world/ParticleSystem.h"
#include "world/SkillEffect.h"

using testserver::BossPart;
using testsupport::TestServerProcess;

namespace {

class BossEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        SkillEffectList::resetState();
        SkillEffect::resetState();
        BigBoss::resetState();
        EffectMob::resetState();
        LeapMob::resetState();
        Gorun::resetState();
        RequestSender::clientInfoSource = [] {
            RequestSender::ClientInfo info;
            info.zoom = kZoom;
            return info;
        };
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        SkillEffectList::resetState();
        SkillEffect::resetState();
        BigBoss::resetState();
        EffectMob::resetState();
        LeapMob::resetState();
        Gorun::resetState();
    }
    static constexpr int8_t kZoom = 2;
    static std::shared_ptr<FlyingProjectile> point(int32_t x, int32_t y) {
        auto p = std::make_shared<FlyingProjectile>();
        p->x = x;
        p->y = y;
        return p;
    }
    static std::shared_ptr<FlyingProjectile> mobRecord(int32_t id) {
        auto p = std::make_shared<FlyingProjectile>();
        p->isChar = 0;
        p->targetId = id;
        return p;
    }
};

}  // namespace

TEST_F(BossEndToEnd, TheBossesPlayTheirOrdersAndTheSpecialSkillsTakeTheirTargets) {
    TestServerProcess server({"--world", "boss"});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    // The boss's attacks are watched standing still: the automatic pick-up is switched off.
    AutoPlay::autoPickup = false;
    ASSERT_TRUE(road.enterWorld(run, "lukhach29", "matkhau29"));
    ASSERT_EQ(DrawContext::zoom, kZoom);
    const auto me = Char::me();

    ASSERT_EQ(GameScr::mobs.size(), int32_t(BossPart::monsters().size()));
    const auto boss = std::dynamic_pointer_cast<BigBoss>(GameScr::mobs.get(BossPart::kBossIndex));
    const auto rusher = std::dynamic_pointer_cast<EffectMob>(GameScr::mobs.get(BossPart::kRusherIndex));
    const auto leaper = std::dynamic_pointer_cast<LeapMob>(GameScr::mobs.get(BossPart::kLeaperIndex));
    const auto big = std::dynamic_pointer_cast<BigMob>(GameScr::mobs.get(BossPart::kBigIndex));
    ASSERT_TRUE(boss && rusher && leaper && big) << bool(boss) << bool(rusher) << bool(leaper) << bool(big);
    ASSERT_TRUE(BigBoss::data && BigBoss::data->image) << "effect data 100 from the resources";
    EXPECT_GT(boss->width, 0);

    // The leave order: up off the map, then down at the landing point.
    ASSERT_TRUE(run.runUntil([&] { return boss->y < 0; })) << "the boss did not leave";
    ASSERT_TRUE(run.runUntil([&] { return boss->status == Mob::MOB_STAND && boss->y == BossPart::kGroundY; }));
    EXPECT_EQ(boss->x, BossPart::kLandX);

    // The big monster's data and frame table come from the server; it walks to its anchor.
    ASSERT_TRUE(run.runUntil([&] { return big->frameTable != nullptr; })) << "no frame table";
    EXPECT_EQ(big->frameTable->size(), BossPart::bigFrameTable().size());
    // An attack order may come before it arrives; it then eases the last pixels in quarters.
    ASSERT_TRUE(run.runUntil([&] { return big->anchorX == BossPart::kBigAnchorX && std::abs(big->x - BossPart::kBigAnchorX) < 4; }))
        << "big x " << big->x;

    // The Gorun grabs the own character, carries it hidden, and the server lets it go.
    std::shared_ptr<Gorun> gorun;
    ASSERT_TRUE(run.runUntil([&] {
        gorun = std::dynamic_pointer_cast<Gorun>(GameScr::findPlayer(BossPart::kGorunId));
        return gorun != nullptr;
    }));
    ASSERT_TRUE(run.runUntil([&] { return gorun->grabbed == me; })) << "no grab";
    ASSERT_TRUE(run.runUntil([&] { return me->isHidden; })) << "the victim was not carried";
    ASSERT_TRUE(run.runUntil([&] { return !gorun->grabbed && !me->isHidden; })) << "no release";

    // The glide to the new home, then the big boss with its double HP bar.
    ASSERT_TRUE(run.runUntil([&] { return boss->homeX == BossPart::kHomeX && std::abs(boss->x - BossPart::kHomeX) < 4; }))
        << "boss x " << boss->x;
    // quarter steps toward zero leave the last pixels open
    // The view on the bosses: the own character beside the big boss, the camera on it.
    me->x = BossPart::kHomeX + 150;
    me->y = BossPart::kGroundY;
    GameScr::loadCamera(-1, -1);
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("boss-zoom2-bigboss").empty());

    // A beam at full length, drawn with the named images the server has for class 24.
    ASSERT_TRUE(run.runUntil([] { return SystemUtil::animatedImage("Skills_24_1_2") != nullptr; }));
    const auto beam = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, me, point(me->x - 220, me->y), 1, 30000, 0, 0);
    ASSERT_TRUE(run.runUntil([&] { return beam->beamLength == beam->reach; }));
    run.frames(1);
    EXPECT_FALSE(run.h.savePng("boss-zoom2-beam").empty());
    EXPECT_TRUE(beam->images[0]->id == -1) << "the server has the named images of class 24";
    SkillEffectList::clearAll();

    // A volley in flight over the beasts.
    const auto volley = GameScr::addSkillEffect(SkillEffect::KIND_VOLLEY, 0, 1, me, point(me->x - 300, me->y - 20), 1,
                                                1500, 20, 0);
    ASSERT_TRUE(run.runUntil([&] {
        int flying = 0;
        for (int i = 0; i < volley->pieces.size(); ++i) {
            const auto s = volley->pieces.get(i);
            flying += s->launched && !s->arrived;
        }
        return flying >= 3;
    })) << "ended " << volley->ended << " pieces " << volley->pieces.size() << " x " << volley->x << " to "
        << rusher->x << " clock " << GameCanvas::clockMillis - volley->startTime;
    EXPECT_TRUE(volley->usedFallback) << "class 25 is drawn with the fallback images";
    EXPECT_FALSE(run.h.savePng("boss-zoom2-volley").empty());
    ASSERT_TRUE(run.runUntil([&] { return volley->ended; }));

    // A whirlwind holds the two beasts on its circle, hides them, and frees them.
    const auto whirl = GameScr::addSkillEffect(SkillEffect::KIND_WHIRLWIND, 0, 1, me->x + 60, me->y, 1, 0, 3000,
                                               {mobRecord(rusher->mobId), mobRecord(leaper->mobId)}, 0);
    ASSERT_TRUE(run.runUntil([&] { return rusher->isDisplaced && leaper->isDisplaced; })) << "not held";
    run.frames(20);
    EXPECT_FALSE(run.h.savePng("boss-zoom2-whirlwind").empty());
    ASSERT_TRUE(run.runUntil([&] { return rusher->isHidden; }));
    ASSERT_TRUE(run.runUntil([&] { return whirl->ended; }));
    EXPECT_FALSE(rusher->isDisplaced);
    EXPECT_FALSE(rusher->isHidden);
    EXPECT_FALSE(leaper->isHidden);
}
