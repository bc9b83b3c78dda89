// End to end against the test server process: on the meadow map another player enters, walks,
// jumps far, is hit, dies, is revived, teleports and leaves, and the own character is hit once;
// then the own character is sent to the exit at the map's right edge, takes it and arrives on the
// movement test map, where the server's reset point gives it back its input.
#include <gtest/gtest.h>

#include "core/NoticeBox.h"
#include "host/testing/RecordingAudio.h"
#include "support/WorldRoad.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/PlayersPart.h"
#include "world/ParticleSystem.h"

using testserver::MapPart;
using testserver::PlayersPart;
using testsupport::TestServerProcess;

namespace {

class CharEndToEnd : public worldroad::WorldEndToEnd {
protected:
    static std::shared_ptr<Char> scripted() {
        for (const auto& c : GameScr::players)
            if (c && c->charId == PlayersPart::kPlayerId) return c;
        return nullptr;
    }
};

// What the test saw of the scripted player, frame by frame.
struct Seen {
    bool entered = false, walked = false, jumped = false, hit = false, died = false, revived = false,
         teleported = false, left = false;
};

TEST_F(CharEndToEnd, AnotherPlayerComesAndGoesAndTheOwnCharacterTakesTheExitToTheNextMap) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach25", "matkhau25"));
    ASSERT_EQ(TileMap::mapId, MapPart::kMapId);
    const auto me = Char::me();
    const int64_t ownHp = me->hp;
    ASSERT_GT(ownHp, PlayersPart::kOwnHitLoss);

    Seen seen;
    const auto watch = [&] {
        const auto c = scripted();
        if (!c) {
            seen.left = seen.entered;
            return seen.left;
        }
        seen.entered = true;
        if (c->state == Char::STATE_RUN && c->vx > 0) seen.walked = true;
        if (c->ghostTicks > 0 && c->x == PlayersPart::kJumpX) seen.jumped = true;
        if (c->hp == PlayersPart::kHpFull - PlayersPart::kHitLoss) seen.hit = true;
        if (c->state == Char::STATE_DYING || c->state == Char::STATE_DEAD) seen.died = true;
        if (seen.died && c->hp == PlayersPart::kHpFull && c->state != Char::STATE_DEAD) seen.revived = true;
        if (seen.revived && c->x == PlayersPart::kTeleportX && !c->isOffstage) seen.teleported = true;
        return false;
    };
    ASSERT_TRUE(run.runUntil(watch, 30000)) << "the scripted player did not leave";
    EXPECT_TRUE(seen.walked) << "the near positions are walked";
    EXPECT_TRUE(seen.jumped) << "the far position is jumped to, with a ghost";
    EXPECT_TRUE(seen.hit);
    EXPECT_TRUE(seen.died);
    EXPECT_TRUE(seen.revived);
    EXPECT_TRUE(seen.teleported);
    // The fight's thrower may have darted it too by now.
    const int64_t lost = ownHp - me->hp;
    EXPECT_TRUE(lost == PlayersPart::kOwnHitLoss || lost == PlayersPart::kOwnHitLoss + testserver::FightPart::kDartDamage)
        << "the own character was hit once by the player; lost " << lost;

    // Sent to the exit at the right edge (over the pool and the cliff), it takes it on the way; its
    // first steps on the grass are heard.
    run.h.audio().clear();
    GameScr::getInstance().moveToPoint(62 * 24 + 23, 120);
    const auto arrived = [] { return TileMap::mapId == MapPart::kNextMapId && !TileMap::tiles.empty() && !Char::moveLocked; };
    ASSERT_TRUE(run.runUntil(arrived, 30000)) << "no next map; own at " << me->x << "," << me->y << " state " << me->state;
    EXPECT_FALSE(run.h.audio().callsOf(host::testing::AudioCall::Op::PlayOnce).empty()) << "footsteps";
    EXPECT_EQ(TileMap::width, 40);
    EXPECT_EQ(TileMap::tileSetId, MapPart::kNextTileSet);
    EXPECT_TRUE(TileMap::hasType(MapPart::kNextStartX, MapPart::kNextStartY, TileMap::TILE_GROUND));
    EXPECT_FALSE(Char::inputLocked);
    EXPECT_FALSE(NoticeBox::showing) << "the reset point closes the waiting notice";
    run.frames(5);
    EXPECT_EQ(me->x, MapPart::kNextStartX);
    EXPECT_EQ(me->y, MapPart::kNextStartY);
    EXPECT_EQ(me->state, Char::STATE_STAND);
    run.h.savePng("movement-map-arrival");
}

}  // namespace
