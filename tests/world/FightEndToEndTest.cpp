// End to end against the test server process: the world's meadow holds four kinds of monsters and
// two items; the client asks for the data of the kind only the server has and uses it; the thorn
// thrower darts the own character, which takes the hit; the thrower loses HP, dies, drops an item
// that rises, falls and flies to the own character, and comes back. A headless screenshot at
// zoom 2 shows the monsters with their shadows, the focused HP bar, the sparkle item with its aura
// and the dart in flight.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <memory>
#include <vector>

#include "net/RequestSender.h"
#include "support/WorldRoad.h"
#include "testserver/Wire.h"
#include "testserver/world/FightPart.h"
#include "world/EffectData.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/ParticleSystem.h"
#include "world/PopupBase.h"
#include "world/Projectile.h"

using testserver::FightPart;
using testsupport::TestServerProcess;

namespace {

// The dart kinds of the world's "AM_dart" entry, read with the test server's own reader: the
// client's reader of the stored dart table comes with the game screen's stored tables.
std::vector<std::shared_ptr<DartTemplate>> worldDarts() {
    const testserver::ByteVec bytes = FightPart::dartTable();
    testserver::BodyReader r(bytes);
    const auto s = [&] { return int16_t(r.sized(2, true).value_or(0)); };
    const auto array = [&] {
        std::vector<int16_t> out(size_t(std::max<int16_t>(0, s())));
        for (auto& v : out) v = s();
        return out;
    };
    std::vector<std::shared_ptr<DartTemplate>> out;
    for (int n = s(); n > 0; --n) {
        auto d = std::make_shared<DartTemplate>();
        d->id = s();
        d->trailLength = s();
        d->speed = int32_t(s()) << 8;
        d->sparkChance = s();
        d->trailImages = array();
        d->trailImagesBack = array();
        d->sparkImagesEven = array();
        d->sparkImagesOdd = array();
        for (auto* frames : {&d->headFrames, &d->headFramesUnder}) {
            for (int f = s(); f > 0; --f) frames->push_back(array());
        }
        out.push_back(std::move(d));
    }
    return out;
}

class FightEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        // The client information names the drawing zoom, so the server draws its images for it.
        // The start scene sends it before the main scene has chosen the zoom of the harness's
        // 1024 x 600 screen (2; checked below), and the canvas does not fill it in yet.
        RequestSender::clientInfoSource = [] {
            RequestSender::ClientInfo info;
            info.zoom = kZoom;
            return info;
        };
    }
    static constexpr int8_t kZoom = 2;
    static std::shared_ptr<Mob> mob(int index) { return GameScr::findMob(index); }
    static std::shared_ptr<Projectile> dartInFlight() {
        for (const auto& p : PopupBase::worldPopups)
            if (auto d = std::dynamic_pointer_cast<Projectile>(p)) return d;
        return nullptr;
    }
};

}  // namespace

TEST_F(FightEndToEnd, TheThrowerDartsTheOwnCharacterDiesDropsAnItemThatIsPickedUpAndComesBack) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    if (GameScr::dartTemplates.empty()) GameScr::dartTemplates = worldDarts();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach26", "matkhau26"));
    ASSERT_EQ(DrawContext::zoom, kZoom);
    const auto me = Char::me();
    const int64_t hpBefore = me->hp;

    // The monsters of the map with their kinds, and the items on it.
    ASSERT_EQ(GameScr::mobs.size(), int32_t(FightPart::monsters().size()));
    ASSERT_EQ(Mob::templates.size(), size_t(FightPart::kKinds));
    EXPECT_EQ(mob(FightPart::kThrowerIndex)->getTemplate()->name, "Nấm Gai Đỏ");
    EXPECT_EQ(mob(FightPart::kWalkerIndex)->width, 32) << "the kind's data from the resources";
    ASSERT_EQ(GameScr::groundItems.size(), 2);
    EXPECT_EQ(GameScr::groundItems.get(0)->type(), GroundItem::TYPE_SPARKLE);

    // The data of the server's kind arrives and is used: its sheet, its size, its frame table.
    const auto jelly = mob(FightPart::kJellyIndex);
    ASSERT_TRUE(run.runUntil([&] { return jelly->width > 0; })) << "no monster data from the server";
    const auto jellyKind = Mob::templates[FightPart::kJelly];
    ASSERT_TRUE(jellyKind->data && jellyKind->data->image);
    EXPECT_EQ(jellyKind->data->image->texture->width(), 4 * 28 * DrawContext::zoom) << "drawn for the client's zoom";
    EXPECT_EQ(jelly->height, 30);
    run.frames(1);
    EXPECT_EQ(jelly->standFrames, (std::vector<int32_t>{0, 0, 1, 1})) << "the kind's frame table";

    // The thrower darts the own character; the frame with the dart in flight is kept.
    me->focusMob = mob(FightPart::kWalkerIndex);
    ASSERT_TRUE(run.runUntil([] {
        const auto d = dartInFlight();
        return d && d->x < 720;
    })) << "no dart half way to the own character";
    const auto dart = dartInFlight();
    EXPECT_EQ(dart->dart->id, FightPart::kThornDart);
    EXPECT_EQ(dart->target, me);
    EXPECT_GT(dart->x, me->x) << "on its way from the thrower to the own character";
    EXPECT_FALSE(dart->trail.empty());
    EXPECT_EQ(mob(FightPart::kThrowerIndex)->facing, -1) << "the thrower turned to its target";
    EXPECT_FALSE(run.h.savePng("fight-zoom2-dart").empty());
    ASSERT_TRUE(run.runUntil([&] { return me->hp == hpBefore - FightPart::kDartDamage; }))
        << "the own character takes the dart's hit (hp " << me->hp << ")";
    EXPECT_FALSE(dartInFlight());

    // The thrower loses HP, dies, and its body is gone.
    const auto thrower = mob(FightPart::kThrowerIndex);
    // Flying texts rise and free their slots: note every text that flew meanwhile.
    std::set<std::string> flown;
    const auto note = [&] {
        for (size_t i = 0; i < GameScr::flyTextList.size(); ++i)
            if (GameScr::flyTextState[i] != -1) flown.insert(GameScr::flyTextList[i]);
    };
    ASSERT_TRUE(run.runUntil([&] {
        note();
        return thrower->hp == FightPart::kThrowerHpAfterHit;
    }));
    EXPECT_EQ(thrower->hpPercent, 30);
    ASSERT_TRUE(run.runUntil([&] {
        note();
        return thrower->status == Mob::MOB_DYING;
    }));
    note();
    EXPECT_TRUE(flown.count("-120")) << "the own character's hit";
    EXPECT_TRUE(flown.count("-300")) << "the death's text over the thrower";

    // Its drop rises, falls to the cliff, then flies to the own character and is gone.
    std::shared_ptr<GroundItem> drop;
    ASSERT_TRUE(run.runUntil([&] {
        for (const auto& g : GameScr::groundItems)
            if (g->itemMapId == FightPart::kDropItemId) drop = g;
        return drop != nullptr;
    }));
    ASSERT_TRUE(run.runUntil([&] { return drop->state == 1 && drop->y == 96; })) << "it lands on the cliff";
    ASSERT_TRUE(run.runUntil([&] { return drop->state == 2; })) << "picked up";
    EXPECT_EQ(drop->targetX, me->x);
    EXPECT_EQ(drop->targetY, me->y - 10);
    ASSERT_TRUE(run.runUntil([&] { return GameScr::groundItems.size() == 2 && drop->x == me->x; }))
        << "it flew to the own character and left the map";

    // The thrower comes back home with its new HP.
    ASSERT_TRUE(run.runUntil([&] { return thrower->status == Mob::MOB_WALK; })) << "no respawn";
    EXPECT_EQ(thrower->hp, FightPart::kRespawnHp);
    EXPECT_EQ(thrower->x, 856);
    EXPECT_EQ(thrower->y, 96);
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("fight-zoom2-after").empty());
}
