// The characters' messages, built with the test server's own writer: entering and changing the
// look, moving, dying, hits, hiding, leaving, events, form, the own reset point and the timed
// effects over characters; broken messages fail their guard and change nothing.
#include <memory>
#include <string>
#include <vector>

#include "base/LogCapture.h"
#include "dispatch/CharHandlers.h"
#include "game/InfoMessageList.h"
#include "testserver/world/PlayersPart.h"
#include "world/CharFixture.h"
#include "world/Gorun.h"
#include "world/TaskRecord.h"

using namespace chartest;
using testserver::Body;
using testserver::PlayersPart;

namespace {

// Wraps a body as a Message and hands it to the Controller, the entry point that leads to the
// character handlers. The tests check fields straight after a send, except where an effect waits
// for a tick. A broken message does not throw into the test: its failure is found in the captured
// log, while the fields show that nothing was changed. Most tests first send a look for id 7000 so
// that later messages have a character to act on, while id 42 addresses the own character.
void send(int cmd, const Body& b) {
    Message m(static_cast<int8_t>(cmd), std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
    Controller::getInstance().onMessage(m);
}

// A character-info message for id at (x, y) with the hit points and clan.
Body look(int32_t id, int x, int y, int64_t hp, int32_t clanId = 0) {
    // The fixed values differ so that the tests can tell the fields apart: pk mode 3, race 2, body
    // 77, clan icon 5, and -1 for the leg to ask for the race's default.
    Body b;
    b.i32(id).i32(clanId).i8(6).flag(true).i8(3).i8(-1).i8(2).i16(31).utf("Mộc Thanh");
    b.i64(hp).i64(4000).i16(77).i16(-1).i16(5).i16(x).i16(y).flag(true);
    // The count of timed effects must stay the last byte, because a later test overwrites it
    // through bytes.back().
    b.i8(0);
    return b;
}

// Gives the own character id 42 and full hit points of 1000, on which the hit test bases its sums.
// The log is a member, so it starts capturing before SetUp and keeps its lines until the test
// ends.
class CharHandlersTest : public CharTest {
protected:
    void SetUp() override {
        CharTest::SetUp();
        me->charId = 42;
        me->hp = me->hpFull = 1000;
    }
    // Searches the other characters only and gives null when the id is absent, which the tests use
    // to prove that someone left or never joined. The pointer returned shares the record, so
    // comparing two results compares identity.
    static std::shared_ptr<Char> player(int32_t id) {
        for (const auto& c : GameScr::players)
            if (c->charId == id) return c;
        return nullptr;
    }
    // The space before the name and the word after it keep one command's name from matching inside
    // a longer one. Lines are not cleared between sends, so true means that the command failed at
    // some point in this test.
    bool failed(const std::string& name) const {
        for (const auto& l : log.lines())
            if (l.level == host::LogLevel::Error && l.text.find(" " + name + " failed") != std::string::npos) return true;
        return false;
    }
    LogCapture log;
};

TEST_F(CharHandlersTest, AnEnteringCharacterJoinsTheMapWithItsLookAndALaterLookChangesTheSameRecord) {
    send(Cmd::CHAR_INFO, PlayersPart::enterMessage());
    ASSERT_EQ(GameScr::players.size(), 1);
    const auto c = player(PlayersPart::kPlayerId);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, PlayersPart::kPlayerName);
    EXPECT_EQ(c->x, PlayersPart::kEnterX);
    EXPECT_EQ(c->y, PlayersPart::kGroundY);
    EXPECT_EQ(c->groundY, PlayersPart::kGroundY);
    EXPECT_EQ(c->hp, PlayersPart::kHpFull);
    EXPECT_EQ(c->shownHp, PlayersPart::kHpFull);
    EXPECT_EQ(c->race, 1);
    EXPECT_EQ(c->bodyId, Char::DEFAULT_BODY[1]) << "-1 takes the race's default";
    EXPECT_EQ(c->legId, Char::DEFAULT_LEG[1]);
    EXPECT_EQ(c->powerLevel, 4);
    EXPECT_TRUE(c->infoLoaded);
    EXPECT_EQ(c->state, Char::STATE_IDLE);
    EXPECT_FALSE(c->noShadow);
    EXPECT_FALSE(std::dynamic_pointer_cast<Gorun>(c));

    // The same id again: the same record with the new look; without hit points it lies dead.
    send(Cmd::CHAR_INFO, look(PlayersPart::kPlayerId, 400, 120, 0));
    ASSERT_EQ(GameScr::players.size(), 1);
    // Compares pointers, so a replaced record with equal contents would not pass.
    EXPECT_EQ(player(PlayersPart::kPlayerId), c);
    EXPECT_EQ(c->name, "Mộc Thanh");
    EXPECT_EQ(c->race, 2);
    EXPECT_EQ(c->bodyId, 77);
    // The leg was sent as -1 and falls back to the default of the new race 2, not of the earlier
    // race 1; the body was sent as 77 and is taken as it is.
    EXPECT_EQ(c->legId, Char::DEFAULT_LEG[2]);
    EXPECT_EQ(c->clanIconId, 5);
    EXPECT_EQ(c->pkMode, 3);
    EXPECT_TRUE(c->isInvisible);
    EXPECT_TRUE(c->isRegenerating);
    EXPECT_EQ(c->state, Char::STATE_DEAD);

    // Clan -100 marks the boss that the server presents as a character. A character that stood
    // near the map's bottom when its look arrives rises in from there.
    send(Cmd::CHAR_INFO, look(9001, 300, TileMap::pixelHeight - 50, 4000, -100));
    const auto boss = player(9001);
    ASSERT_TRUE(boss);
    EXPECT_TRUE(std::dynamic_pointer_cast<Gorun>(boss));
    EXPECT_FALSE(boss->noShadow) << "a new record stood nowhere yet";
    send(Cmd::CHAR_INFO, look(9001, 300, TileMap::pixelHeight - 50, 4000, -100));
    EXPECT_TRUE(boss->noShadow);
    // The own id is not another character.
    send(Cmd::CHAR_INFO, look(42, 300, 100, 4000));
    // The two are the player who entered first and 9001; a record made for id 42 would be the
    // third.
    EXPECT_EQ(GameScr::players.size(), 2);
    EXPECT_FALSE(failed("CHAR_INFO"));
}

TEST_F(CharHandlersTest, TheLooksTimedEffectsAreReadAndAnUnknownKindIsSkipped) {
    // The table has one entry, so kind 0 is known and kind 7 in the message lies past its end.
    CharEffect::templates = {std::make_shared<CharEffectTemplate>(CharEffectTemplate{0, 13, 0, "Độc"})};
    Body b;
    b.i32(7000).i32(0).i8(0).flag(false).i8(0).i8(0).i8(0).i16(1).utf("Ba").i64(100).i64(100).i16(-1).i16(-1);
    b.i16(-1).i16(100).i16(kGroundY).flag(false);
    // Two effects follow, each made of a kind, two 32-bit numbers and a 16-bit one. The unknown
    // kind must still have its fields read, so that the message is consumed to its end.
    b.i8(2).i8(0).i32(0).i32(30000).i16(9).i8(7).i32(0).i32(30000).i16(9);
    send(Cmd::CHAR_INFO, b);
    const auto c = player(7000);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->timedEffects.size(), 1);
    EXPECT_EQ(c->timedEffects.get(0)->effectTemplate->type, 13);
    // The 30000 sent is kept as 30, a division by 1000.
    EXPECT_EQ(c->timedEffects.get(0)->duration, 30);
}

TEST_F(CharHandlersTest, MovesDeathsHitsHidingAndLeavingReachTheirCharacter) {
    send(Cmd::CHAR_INFO, look(7000, column(8), kGroundY, 4000));
    const auto c = player(7000);
    ASSERT_TRUE(c);

    // Mode 0 queues a waypoint, whereas mode 1 below sets the position at once.
    send(Cmd::CHAR_MOVE, Body().i32(7000).i16(column(8) + 30).i16(kGroundY).i8(0));
    ASSERT_EQ(c->waypoints.size(), 1u);
    EXPECT_EQ(c->waypoints[0].kind, 2);
    send(Cmd::CHAR_MOVE, Body().i32(7000).i16(column(20)).i16(kGroundY).i8(1));
    EXPECT_EQ(c->x, column(20)) << "mode 1 places it";
    send(Cmd::CHAR_MOVE, Body().i32(5555).i16(1).i16(1).i8(0));  // nobody by that id

    send(Cmd::CHAR_HIT, Body().i32(7000).i64(1500).i32(0).flag(true).flag(false));
    // The hit is subtracted from the 4000 the look gave: 4000 - 1500 = 2500.
    EXPECT_EQ(c->hp, 2500);
    EXPECT_TRUE(c->isHitFlashing);
    EXPECT_EQ(c->recoilTicks, 6);
    // Cleared by hand, since the flash of the first hit would otherwise hide whether the hit of
    // zero damage sets it.
    c->isHitFlashing = false;
    send(Cmd::CHAR_HIT, Body().i32(7000).i64(0).i32(0).flag(false).flag(false));
    EXPECT_FALSE(c->isHitFlashing) << "a miss lands no blow";
    // The first number is taken from the hit points and the second from mp, leaving 965 and 995.
    send(Cmd::CHAR_HIT, Body().i32(42).i64(35).i32(5).flag(false).flag(false));
    EXPECT_EQ(me->hp, me->hpFull - 35) << "the own id is the own character";
    EXPECT_EQ(me->mp, 1000 - 5);

    send(Cmd::CHAR_HIDE, Body().i32(7000).flag(true));
    EXPECT_TRUE(c->skipPaint);
    EXPECT_EQ(pointEffects(107), 1);
    send(Cmd::CHAR_HIDE, Body().i32(7000).flag(false));
    EXPECT_FALSE(c->skipPaint);

    send(Cmd::CHAR_DIE, Body().i32(7000).i16(column(21)).i16(kGroundY).i8(1));
    EXPECT_EQ(c->pendingDeathX, column(21)) << "kind 1 waits for the next update";
    EXPECT_NE(c->state, Char::STATE_DYING);
    tick();
    EXPECT_EQ(c->state, Char::STATE_DYING);
    // Kind 0 takes effect without a tick, and the x of the death is kept in stateCounterB.
    send(Cmd::CHAR_DIE, Body().i32(42).i16(column(5)).i16(kGroundY).i8(0));
    EXPECT_EQ(me->state, Char::STATE_DYING);
    EXPECT_EQ(me->stateCounterB, column(5));

    send(Cmd::CHAR_REMOVE, Body().i32(7000));
    EXPECT_FALSE(player(7000));
    // Removing an id that has already left must be harmless.
    send(Cmd::CHAR_REMOVE, Body().i32(7000));
    EXPECT_EQ(GameScr::players.size(), 0);
}

TEST_F(CharHandlersTest, EachCharacterEventCallsItsOperation) {
    send(Cmd::CHAR_INFO, look(7000, column(8), kGroundY, 4000));
    const auto c = player(7000);
    ASSERT_TRUE(c);
    // Returns the common start of an event, id and event byte, by value, so that each send can
    // chain the fields its event needs.
    const auto event = [](int32_t id, int8_t e) { return Body().i32(id).i8(e); };
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_TELEPORT).i16(column(30)).i16(kGroundY).i8(0));
    EXPECT_TRUE(c->isOffstage);
    EXPECT_EQ(c->teleportX, column(30));
    // Set to 0 first, so the 4000 seen below can come only from the revival, which fills up to the
    // maximum sent in the look.
    c->hp = 0;
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_REVIVE));
    EXPECT_EQ(c->hp, 4000);
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_FUSION_START).i8(2));
    EXPECT_TRUE(c->isFusing);
    EXPECT_TRUE(c->glowing);
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_FUSION_END));
    EXPECT_FALSE(c->isFusing);
    // All four flags are raised together and each event has to lower its own; the combined check
    // fails if a single one remains.
    c->hasShield = c->isStunned = c->isHypnotized = c->flashPending = true;
    for (const int8_t e : {CharHandlers::EVENT_SHIELD_END, CharHandlers::EVENT_STUN_END, CharHandlers::EVENT_HYPNOSIS_END,
                           CharHandlers::EVENT_FLASH_CLEARED})
        send(Cmd::CHAR_EVENT, event(7000, e));
    EXPECT_FALSE(c->hasShield || c->isStunned || c->isHypnotized || c->flashPending);
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_PROGRESS).utf("Đang sửa").i16(2).i16(8).i16(3));
    EXPECT_EQ(c->progressLabel, "Đang sửa");
    EXPECT_EQ(c->progressMax, 8);
    EXPECT_EQ(c->progressTicks, 3);
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_BUBBLE).utf("Chào"));
    ASSERT_TRUE(c->bubbles);
    // A task step concerns only the own character.
    me->task = std::make_shared<TaskRecord>();
    me->task->taskId = 5;
    // Starts as false, so that the event for 7000 is seen to leave it alone and the one for 42 to
    // set it.
    me->flightCostsKi = false;
    send(Cmd::CHAR_EVENT, event(7000, CharHandlers::EVENT_TASK_STEP).flag(true));
    EXPECT_FALSE(me->flightCostsKi);
    send(Cmd::CHAR_EVENT, event(42, CharHandlers::EVENT_TASK_STEP).flag(false));
    EXPECT_TRUE(me->flightCostsKi);
    EXPECT_TRUE(GameScr::taskDisplay);
    // An unknown event is logged and changes nothing.
    send(Cmd::CHAR_EVENT, event(7000, 99));
    EXPECT_FALSE(failed("CHAR_EVENT"));
}

TEST_F(CharHandlersTest, TheFormMessageSetsAndClearsTheMonkeyForm) {
    send(Cmd::CHAR_INFO, look(7000, column(8), kGroundY, 4000));
    const auto c = player(7000);
    send(Cmd::CHAR_FORM, Body().i32(7000).i8(1));
    EXPECT_EQ(c->formType, 1);
    EXPECT_TRUE(c->isTransformed);
    // Clearing is sent as -1 but stored as form 0.
    send(Cmd::CHAR_FORM, Body().i32(7000).i8(-1));
    EXPECT_EQ(c->formType, 0);
    EXPECT_FALSE(c->isTransformed);
    send(Cmd::CHAR_FORM, Body().i32(42).i8(1));
    EXPECT_EQ(me->formType, 1);
}

TEST_F(CharHandlersTest, TheResetPointPlacesOrFliesTheOwnCharacter) {
    place(*me, column(3), kGroundY);
    // Both locks are raised so that the reset is seen to release them.
    Char::moveLocked = Char::inputLocked = true;
    send(Cmd::OWN_RESET_POINT, Body().i16(column(6)).i16(kGroundY));
    EXPECT_EQ(me->x, column(6));
    EXPECT_FALSE(Char::moveLocked);
    EXPECT_FALSE(Char::inputLocked);
    // The first point was on the ground and placed the character at once; this one is 48 above it,
    // and the character enters the respawn state instead.
    send(Cmd::OWN_RESET_POINT, Body().i16(column(9)).i16(kGroundY - 48));
    EXPECT_EQ(me->state, Char::STATE_RESPAWN);
    EXPECT_EQ(me->lastSentY, kGroundY - 48);
}

TEST_F(CharHandlersTest, BannerEntriesFillTheTableByCharacterIdUpToItsBound) {
    send(Cmd::BANNER_ENTRY, Body().i32(7000).utf("114,30"));
    EXPECT_EQ(GameCanvas::bannerTable.get("7000"), "114,30");
    send(Cmd::BANNER_ENTRY, Body().i32(7000).utf("33,5"));
    EXPECT_EQ(GameCanvas::bannerTable.get("7000"), "33,5") << "a new entry replaces the old";
    // The loop ends on the table's count, not on id, because 7000 already holds one place; id only
    // makes the keys distinct.
    for (int32_t id = 0; GameCanvas::bannerTable.count() < CharHandlers::kMaxBannerEntries; ++id)
        GameCanvas::bannerTable.put("x" + std::to_string(id), "1,1");
    send(Cmd::BANNER_ENTRY, Body().i32(7001).utf("114,30"));
    EXPECT_FALSE(GameCanvas::bannerTable.containsKey("7001")) << "the full table takes no new key";
    send(Cmd::BANNER_ENTRY, Body().i32(7000).utf("1,2"));
    EXPECT_EQ(GameCanvas::bannerTable.get("7000"), "1,2") << "a known key is still replaced";
}

TEST_F(CharHandlersTest, BrokenMessagesFailTheirGuardAndChangeNothing) {
    send(Cmd::CHAR_INFO, look(7000, column(8), kGroundY, 4000));
    const auto c = player(7000);
    struct Case {
        int cmd;
        const char* name;
        Body body;
    };
    // Takes the body by value and drops its last n bytes, leaving the caller's copy whole; n must
    // not exceed the size.
    const auto cut = [](Body b, size_t n) {
        b.bytes.resize(b.bytes.size() - n);
        return b;
    };
    // Each body ends before its last field. For the look, cutting 1 byte removes only the count of
    // timed effects, while cutting 12 removes everything from the body id on: five 16-bit values,
    // a flag and the count.
    const std::vector<Case> cases = {
        {Cmd::CHAR_INFO, "CHAR_INFO", cut(look(7100, 1, 1, 1), 1)},
        {Cmd::CHAR_INFO, "CHAR_INFO", cut(look(7100, 1, 1, 1), 12)},
        {Cmd::CHAR_MOVE, "CHAR_MOVE", Body().i32(7000).i16(1).i16(1)},
        {Cmd::CHAR_HIT, "CHAR_HIT", Body().i32(7000).i64(100).i32(0).flag(false)},
        {Cmd::CHAR_DIE, "CHAR_DIE", Body().i32(7000).i16(1)},
        {Cmd::CHAR_EVENT, "CHAR_EVENT", Body().i32(7000).i8(CharHandlers::EVENT_TELEPORT).i16(5).i16(5)},
        {Cmd::CHAR_EVENT, "CHAR_EVENT", Body().i32(7000).i8(CharHandlers::EVENT_PROGRESS).utf("x").i16(1)},
        {Cmd::OWN_RESET_POINT, "OWN_RESET_POINT", Body().i16(1)},
        {Cmd::BANNER_ENTRY, "BANNER_ENTRY", Body().i32(7000)},
    };
    for (const Case& k : cases) {
        send(k.cmd, k.body);
        EXPECT_TRUE(failed(k.name)) << k.name;
    }
    // The one player is 7000. The cut looks for 7100 still hold a readable id, so a handler that
    // added the record before reading the rest would leave a second one here.
    EXPECT_EQ(GameScr::players.size(), 1) << "no half-read character joined";
    EXPECT_EQ(c->hp, 4000);
    EXPECT_TRUE(c->waypoints.empty());
    EXPECT_FALSE(c->isOffstage);
    EXPECT_EQ(c->progressMax, 0);
    EXPECT_EQ(c->state, Char::STATE_IDLE);
    // A count of timed effects beyond the message is refused before it sizes anything.
    Body many = look(7200, 1, 1, 1);
    // Replaces the count of 0 by 120 although no effect data follows.
    many.bytes.back() = 120;
    send(Cmd::CHAR_INFO, many);
    EXPECT_FALSE(player(7200));
}

TEST_F(CharHandlersTest, TheMapHoldsABoundedNumberOfOtherCharacters) {
    // Sends five more ids than the bound allows, so the last five are refused.
    for (int32_t id = 1; id <= CharHandlers::kMaxPlayers + 5; ++id) send(Cmd::CHAR_INFO, look(10000 + id, 100, 100, 10));
    EXPECT_EQ(GameScr::players.size(), CharHandlers::kMaxPlayers);
    // A known character still changes its look.
    send(Cmd::CHAR_INFO, look(10001, 200, 100, 10));
    // 10001 was the first to join and is therefore in the full list; its x moves from 100 to 200.
    EXPECT_EQ(player(10001)->x, 200);
}

}  // namespace
