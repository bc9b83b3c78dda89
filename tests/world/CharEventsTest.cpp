// What the server's character events do to a character (hits and their numbers, revival, fusion,
// the ends of the statuses, the progress bar, bubbles, a task step), the exit area test, and the
// flying mount and the own monster.
#include <memory>
#include <string>
#include <vector>

#include "core/ChatPopup.h"
#include "game/InfoMessageList.h"
#include "media/FontStyle.h"
#include "world/CharFixture.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

using namespace chartest;

namespace {

// Fixture that starts each test with the own character at 1000 of 1000 HP, standing on the ground
// of column 3. The tests call one event directly on a character, then read its fields, the static
// lists of GameScr and EffectList, or the requests collected in sent. Those lists outlive a single
// call, so a loop that counts their entries per case clears them first.
class CharEventsTest : public CharTest {
protected:
    void SetUp() override {
        CharTest::SetUp();
        me->hp = me->hpFull = 1000;
        place(*me, column(3), kGroundY);
    }
    // The floating texts in use, with their font kinds.
    static std::vector<std::pair<std::string, int32_t>> flyTexts() {
        // Slots are read in index order, and a state of -1 marks a free one, so text left behind
        // in a free slot does not show up here.
        std::vector<std::pair<std::string, int32_t>> out;
        for (int i = 0; i < GameScr::kFlyTextSlots; ++i)
            if (GameScr::flyTextState[size_t(i)] != -1)
                out.emplace_back(GameScr::flyTextList[size_t(i)], GameScr::flyTextColor[size_t(i)]);
        return out;
    }
    // Replaces the whole worn list, so the character wears nothing but this one item of type 23.
    static void wearMount(Char& c) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(int16_t(733), int8_t(23), int8_t(0), "Mây bay", "", int8_t(1), 0,
                                                         int16_t(0), int16_t(-1), false);
        c.worn = {item};
    }
};

TEST_F(CharEventsTest, AHitTakesItsLossAndShowsItsNumberOrAMissByTheCharactersRules) {
    using T = std::vector<std::pair<std::string, int32_t>>;
    // One hit and what it has to leave behind. texts is the complete list of floating texts, so an
    // empty one demands that nothing at all is shown.
    struct Case {
        const char* what;
        bool own;
        int8_t pkMode;
        int32_t hitShowMode;
        bool forceShow;
        int64_t hpLoss;
        bool critical;
        T texts;
        int recoil;
    };
    // Recoil follows the loss alone: 6 for a loss above 0, even with its number hidden, and 0 for
    // a miss. Fight mode 4 and a hitShowMode of -100 each suppress the text, and forceShow
    // overrides both at once in the last case. A loss of 1234 is written with a dot between the
    // thousands.
    const Case cases[] = {
        {"a hit", false, 0, 0, false, 1234, false, {{"-1.234", GameScr::FLY_TEXT_HIT}}, 6},
        {"a critical hit", false, 0, 0, false, 50, true, {{"-50", GameScr::FLY_TEXT_CRITICAL}}, 6},
        {"the own miss", true, 0, 0, false, 0, false, {{"Hụt", GameScr::FLY_TEXT_OWN_MISS}}, 0},
        {"another's miss", false, 0, 0, false, 0, false, {{"Hụt", GameScr::FLY_TEXT_OTHER_MISS}}, 0},
        {"a miss in fight mode 4", false, 4, 0, false, 0, false, {}, 0},
        {"a hit in fight mode 4", false, 4, 0, false, 500, false, {}, 6},
        {"numbers hidden", false, 0, -100, false, 500, false, {}, 6},
        {"forced in fight mode 4", false, 4, -100, true, 500, false, {{"-500", GameScr::FLY_TEXT_HIT}}, 6},
    };
    for (const Case& c : cases) {
        GameScr::players.clear();
        PopupBase::worldPopups.clear();
        // Frees every slot, so that the texts of the previous case are not counted in this one.
        GameScr::flyTextState.fill(-1);
        auto target = c.own ? me : addOther(7000, column(8), kGroundY);
        target->hp = target->hpFull = 2000;
        // Cleared so that a 6 found afterwards can only come from this hit.
        target->recoilTicks = 0;
        target->pkMode = c.pkMode;
        target->hitShowMode = c.hitShowMode;
        target->takeHit(c.hpLoss, 0, c.critical, c.forceShow);
        EXPECT_EQ(flyTexts(), c.texts) << c.what;
        EXPECT_EQ(target->recoilTicks, c.recoil) << c.what;
        // 2000 HP is more than any loss in the table, so the plain difference holds: 2000 - 1234 =
        // 766. The stop at 0 is tried separately below.
        EXPECT_EQ(target->hp, 2000 - c.hpLoss) << c.what;
        EXPECT_EQ(mapEffects(80), 1) << c.what << ": the hit's effect plays in every case";
    }
    // No value goes below 0.
    auto o = addOther(7001, column(8), kGroundY);
    // A drain of 40 on 10 MP would give -30; the result has to be 0 instead.
    o->mp = 10;
    o->takeHit(5000, 40, false, false);
    EXPECT_EQ(o->hp, 0);
    EXPECT_EQ(o->mp, 0);
}

// takeHit uses up the lethalHit flag: the number appears as for any other hit, the flag is cleared
// and the state changes to dying within the same call.
TEST_F(CharEventsTest, ALethalHitShowsItsNumberThenStartsTheDeathTowardTheGroundPoint) {
    auto o = addOther(7000, column(8), 200);
    o->lethalHit = true;
    o->shadowX = column(8);
    // The height the death heads for is taken from groundY, not from the character's own y of 200.
    // It ends up in stateCounterC, as shadowX does in stateCounterB.
    o->groundY = kGroundY;
    o->takeHit(300, 0, false, false);
    EXPECT_FALSE(o->lethalHit);
    EXPECT_EQ(flyTexts().size(), 1u);
    EXPECT_EQ(o->state, Char::STATE_DYING);
    EXPECT_EQ(o->stateCounterB, column(8));
    EXPECT_EQ(o->stateCounterC, kGroundY);
    // The own character with a lethal hit still in flight does not die yet.
    me->lethalHit = true;
    me->startDie(10, 10);
    EXPECT_NE(me->state, Char::STATE_DYING);
}

TEST_F(CharEventsTest, FusionGlowsUnlessItsKindIs1AndSomeKindsStartAnEffectOrARequest) {
    struct Case {
        bool own;
        int32_t kind;
        bool glowing;
        int effect;  // point effect started, 0 none
        bool request;
    };
    // Kinds 4 and 5 start point effect 34, kind 6 starts 38, and kinds 1 and 2 start none. The one
    // case with the own character, kind 4, is also the one that expects a request and locked
    // input.
    const Case cases[] = {
        {false, 1, false, 0, false}, {false, 2, true, 0, false}, {true, 4, true, 34, true},
        {false, 5, true, 34, false}, {false, 6, true, 38, false},
    };
    for (const Case& c : cases) {
        GameScr::players.clear();
        EffectList::effects.clear();
        sent.sent.clear();
        // The flag is static: the own character's case sets it, and the cases of other characters
        // that follow expect it to be false.
        Char::inputLocked = false;
        auto who = c.own ? me : addOther(7000, column(8), kGroundY);
        // Any value but 0 would do; it lets the check below prove that the start resets the
        // counter.
        who->fusionTicks = 9;
        who->startFusion(c.kind);
        EXPECT_TRUE(who->isFusing) << c.kind;
        EXPECT_EQ(who->fusionTicks, 0) << c.kind;
        EXPECT_EQ(who->glowing, c.glowing) << c.kind;
        EXPECT_EQ(EffectList::effects.size(), c.effect ? 1 : 0) << c.kind;
        if (c.effect) {
            EXPECT_EQ(EffectList::effects.get(0)->id, c.effect) << c.kind;
            EXPECT_EQ(EffectList::effects.get(0)->y, kGroundY + 12) << c.kind;
        }
        EXPECT_EQ(sentOf(Cmd::FUSION), c.request ? 1 : 0) << c.kind;
        if (c.request) {
            // The effect may also ask for its data: look at the fusion request itself.
            const auto fusion = std::find_if(sent.sent.rbegin(), sent.sent.rend(),
                                             [](const test::Sent& s) { return s.cmd == Cmd::FUSION; });
            ASSERT_NE(fusion, sent.sent.rend());
            // The body is a single byte holding the kind, here 4.
            EXPECT_EQ(fusion->bytes, (std::vector<int8_t>{int8_t(c.kind)}));
        }
        EXPECT_EQ(Char::inputLocked, c.own) << c.kind;
    }
    me->endFusion();
    EXPECT_FALSE(me->isFusing);
    EXPECT_FALSE(Char::inputLocked);
    // A glowing character shows effect 114 every 25 ticks.
    GameScr::players.clear();
    tick(50);
    EXPECT_EQ(startedMapEffects(114), 2);
}

TEST_F(CharEventsTest, ReviveRestoresAndTheStatusEndsClearTheirFlags) {
    auto o = addOther(7000, column(8), kGroundY);
    o->hp = 0;
    o->mp = 0;
    // The two full values differ, so filling HP from the MP limit or the reverse would be noticed.
    o->hpFull = 900;
    o->mpFull = 400;
    o->state = Char::STATE_DEAD;
    // A leftover count from the dead state, which has to return to 0 together with the change to
    // standing.
    o->stateCounterA = 12;
    o->revive();
    EXPECT_EQ(o->hp, 900);
    EXPECT_EQ(o->mp, 400);
    EXPECT_EQ(o->state, Char::STATE_STAND);
    EXPECT_EQ(o->stateCounterA, 0);
    EXPECT_EQ(mapEffects(109), 1);
    EXPECT_TRUE(GameScr::taskDisplay);

    o->hasShield = true;
    // The effect is held by its own pointer beside the flag, so endShield has to let go of both.
    o->shieldEffect = std::make_shared<Effect>(33, 0, 0, 3, 3, 1);
    o->isStunned = o->isHypnotized = o->flashPending = true;
    o->endShield();
    o->endStun();
    o->endHypnosis();
    o->clearFlash();
    EXPECT_FALSE(o->hasShield);
    EXPECT_FALSE(o->shieldEffect);
    EXPECT_FALSE(o->isStunned);
    EXPECT_FALSE(o->isHypnotized);
    EXPECT_FALSE(o->flashPending);
    // A stunned character shows effect 113 every fifth tick and does not move.
    o->isStunned = true;
    // The server asks for a move of one column while the stun is on. After ten ticks x is still at
    // column 8, and one effect per five ticks gives 2.
    o->moveToServerPos(column(9), kGroundY, 0);
    tick(10);
    EXPECT_EQ(startedMapEffects(113), 2);
    EXPECT_EQ(o->x, column(8));
}

TEST_F(CharEventsTest, TheProgressBarCountsDownItsSecondsAndBubblesQueueUp) {
    // The last argument is the count. A tick is 20 ms, so 50 ticks make one second and take one
    // off: 2, 1, 0, and then it stays at 0.
    me->setProgress("Đang đào", 3, 10, 2);
    EXPECT_EQ(me->progressTicks, 2);
    EXPECT_EQ(me->progressLabel, "Đang đào");
    tick(50);
    EXPECT_EQ(me->progressTicks, 1);
    tick(50);
    EXPECT_EQ(me->progressTicks, 0);
    tick(50);
    EXPECT_EQ(me->progressTicks, 0);
    me->setProgress("x", 0, 0, -5);
    EXPECT_EQ(me->progressTicks, 0) << "a negative count stops at once";

    auto o = addOther(7000, column(8), kGroundY);
    o->addBubble("Xin chào");
    o->addBubble("Đi thôi");
    ASSERT_TRUE(o->bubbles);
    // The first bubble may already have moved from the waiting list to current, so finding one in
    // either place is enough.
    EXPECT_TRUE(o->bubbles->current || o->bubbles->messages.size() > 0);
}

TEST_F(CharEventsTest, ATaskStepShowsItsTextSetsTheTaskModeAndTheFlightCost) {
    FontStyle::loadStyles();
    GameScr::getInstance();
    GameCanvas::currentScreen = GameScr::instance;
    me->task = std::make_shared<TaskRecord>();
    me->task->taskId = 0;
    // With two step texts the last valid index is 1, so 7 has to be pulled back before the text is
    // looked up. The task mode is judged by the clamped index too.
    me->task->stepIndex = 7;
    me->task->stepTexts = {"Đi gặp trưởng làng", "#Chào bạn#"};
    me->applyTaskStep(true);
    EXPECT_EQ(me->task->stepIndex, 1) << "clamped to the last step";
    ASSERT_TRUE(Char::npcChatPopup) << "a text starting with # is said by a speaker";
    ASSERT_TRUE(Char::npcChatPopup->speaker);
    EXPECT_EQ(Char::npcChatPopup->speaker->charId, 5);
    // The popup may break its text over several lines, so they are joined before the comparison.
    // Both # marks are gone from what is said.
    std::string said;
    for (const auto& line : Char::npcChatPopup->lines) said += line;
    EXPECT_EQ(said, "Chào bạn");
    EXPECT_FALSE(me->flightCostsKi);
    EXPECT_FALSE(GameScr::taskDisplay) << "the first task hides its side box";
    EXPECT_EQ(GameScr::taskMode, -1) << "the step index after clamping is 1: at most 3";
    struct Case {
        int16_t taskId;
        int32_t step;
        int32_t taskMode;
        bool flightCostsKi;
    };
    // Within task 0 step 4 gives task mode 1 and step 2 gives -1. Task 3 is there for the flight
    // cost, and its task mode is not checked.
    for (const Case c : {Case{0, 4, 1, false}, Case{0, 2, -1, false}, Case{3, 0, -1, true}}) {
        // Starts from the opposite of the expected value, so a call that left the mode untouched
        // would fail for task 0.
        GameScr::taskMode = c.taskMode == 1 ? -1 : 1;
        me->task->taskId = c.taskId;
        me->task->stepIndex = c.step;
        // Five texts keep index 4 valid; with fewer the clamp would change the step under test.
        me->task->stepTexts = {"a", "b", "c", "d", "e"};
        me->applyTaskStep(false);
        if (c.taskId == 0) {
            EXPECT_EQ(GameScr::taskMode, c.taskMode) << c.step;
        }
        EXPECT_EQ(me->flightCostsKi, c.flightCostsKi) << c.taskId;
    }
}

TEST_F(CharEventsTest, TheExitAreaTestFollowsTheMapAndTheExitsFlags) {
    struct Case {
        const char* what;
        int32_t map;
        bool active;
        int x, y;
        int8_t pkMode;
        bool inTransport;
        bool onExit;
    };
    // 48 pixels above the lower edge of the map. The case that uses it has x 600, far from the
    // exit at 100 to 200, so only the height can make it count.
    const int low = TileMap::pixelHeight - 48;
    // The point (150, 290) is inside the exit's span in x but below its box in y. On map 45 it
    // counts in peace and not with pkMode 3, while map 47 accepts it with pkMode 3 as well.
    const Case cases[] = {
        {"inside a plain exit", 8, false, 150, 150, 0, false, true},
        {"on its corner", 8, false, 100, 100, 0, false, true},
        {"inside an exit that takes through by request", 8, true, 150, 150, 0, false, false},
        {"beside it", 8, false, 250, 150, 0, false, false},
        {"carried by a ship", 8, false, 150, 150, 0, true, false},
        {"low on a sky map", 45, true, 600, low, 3, false, true},
        {"over an exit of a sky map, peaceful", 45, true, 150, 290, 0, false, true},
        {"over an exit of a sky map, in fight mode", 45, true, 150, 290, 3, false, false},
        {"over an exit of map 47 in fight mode", 47, true, 150, 290, 3, false, true},
    };
    for (const Case& c : cases) {
        TileMap::waypoints.clear();
        TileMap::waypoints.add(std::make_shared<MapExit>(100, 100, 200, 200, c.active, false));
        TileMap::mapId = c.map;
        place(*me, c.x, c.y);
        me->pkMode = c.pkMode;
        me->inTransport = c.inTransport;
        EXPECT_EQ(me->isOnExit(), c.onExit) << c.what;
    }
    me->inTransport = false;
    for (const int32_t m : {1, 10, 17, 22, 27, 32, 38, 43, 48, 72}) {
        TileMap::mapId = m;
        EXPECT_TRUE(Char::isPeacefulMap()) << m;
    }
    // Map 47 is not peaceful, although its exit above lets a character in fight mode through.
    for (const int32_t m : {0, 2, 8, 47, 51}) {
        TileMap::mapId = m;
        EXPECT_FALSE(Char::isPeacefulMap()) << m;
    }
}

TEST_F(CharEventsTest, TheMountIsCalled70PixelsAwayAndMoreThan30AboveTheGroundButNotInAnArena) {
    wearMount(*me);
    struct Case {
        int32_t map;
        int away, height;
        bool called;
    };
    // Each refused case differs from the calling one, map 8 with 70 and 31, in a single value: one
    // pixel less in x, one pixel less in height, or the map.
    for (const Case c : {Case{8, 69, 31, false}, Case{8, 70, 31, true}, Case{8, 70, 30, false}, Case{51, 70, 31, false}}) {
        TileMap::mapId = c.map;
        // All three phases are switched off, so a mount called in one case does not pass for one
        // called in the next.
        me->mountArriving = me->mountLeaving = me->mountRiding = false;
        me->distSinceGround = 0;
        me->x = 400;
        me->groundY = kGroundY;
        me->y = kGroundY - c.height;
        me->lastGroundX = 400 - c.away;
        me->checkMountCall();
        EXPECT_EQ(me->hasMount, c.map != 51) << c.map;
        EXPECT_EQ(me->mountArriving, c.called) << c.away << " " << c.height << " map " << c.map;
    }
    // The map number is static and the loop ends on 51, so it is put back.
    TileMap::mapId = 8;
}

TEST_F(CharEventsTest, TheMountRunsInThirtyPixelsATickPicksUpItsRiderAndLeavesNearTheGround) {
    GameScr::cameraX = 0;
    me->x = 400;
    me->y = 150;
    me->groundY = kGroundY;
    me->facing = 1;
    // checkMountCall is passed over here, so the arriving phase has to be switched on by hand.
    // updateMount then goes from arriving to riding to leaving by these flags.
    me->callMount(me->charId, 1, me->race);
    me->mountArriving = true;
    EXPECT_EQ(me->mountX, -100) << "from 100 pixels left of the camera";
    std::vector<int> xs;
    // From -100 it takes 16 steps of 30 to reach 380; the 17th update finds the rider 20 pixels
    // away and puts the mount at 400. The limit of 30 ends the loop if no pick-up happens.
    for (int i = 0; i < 30 && !me->mountRiding; ++i) {
        me->updateMount();
        xs.push_back(me->mountX);
    }
    ASSERT_TRUE(me->mountRiding);
    EXPECT_EQ(xs.front(), -70);
    // The last difference is left out because it is the pick-up itself, 20 pixels instead of 30.
    for (size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 30);
    EXPECT_EQ(xs[xs.size() - 2], 380) << "within 30 pixels of the rider";
    EXPECT_EQ(me->mountX, 400);

    // Down to 23 pixels above the ground: the rider gets off and the mount runs off to the right.
    me->y = kGroundY - 23;
    me->updateMount();
    EXPECT_TRUE(me->mountLeaving);
    EXPECT_FALSE(me->mountRiding);
    EXPECT_EQ(me->distSinceGround, 0);
    int ticks = 0;
    // The limit of 100 keeps a mount that never gets away from hanging the test. It counts as gone
    // once it is at least 50 pixels beyond the right edge of the view.
    while (me->mountLeaving && ticks < 100) {
        me->updateMount();
        ++ticks;
    }
    EXPECT_FALSE(me->mountLeaving);
    EXPECT_GE(me->mountX, GameScr::cameraX + GameCanvas::width + 50);

    // Called facing left it comes from beyond the right edge.
    me->callMount(me->charId, -1, me->race);
    EXPECT_EQ(me->mountX, GameScr::cameraX + GameCanvas::width + 50);
    EXPECT_EQ(me->mountTransform, 0);
}

TEST_F(CharEventsTest, TheOwnMonsterWaitsThenClosesAQuarterOfTheWayBehindTheCharacter) {
    me->x = 400;
    me->y = kGroundY;
    me->facing = 1;
    me->ownMob = std::make_shared<Mob>();
    // Its home is 30 pixels behind the character, at 370, and it starts 80 short of that at 290.
    // One update covers a quarter, 20, and leaves 60; the next covers 15 and leaves 45.
    me->ownMob->x = 400 - 30 - 80;
    // This is already the home height, so only x has a distance to close.
    me->ownMob->y = kGroundY - 60;
    me->ownMobTicks = 0;
    me->updateOwnMob();
    EXPECT_EQ(me->ownMob->x, 400 - 30 - 60);
    me->updateOwnMob();
    EXPECT_EQ(me->ownMob->x, 400 - 30 - 45);
    EXPECT_EQ(me->ownMob->homeX, 370);
    EXPECT_EQ(me->ownMob->homeY, kGroundY - 60);
    EXPECT_EQ(me->ownMob->facing, 1);

    // Shown anew it stays put for 29 ticks.
    me->ownMob->x = 290;
    // The first 29 updates only count down. The 30th moves it by a quarter of 80 again, from 290
    // to 310.
    me->ownMobTicks = 30;
    for (int i = 0; i < 29; ++i) me->updateOwnMob();
    EXPECT_EQ(me->ownMob->x, 290);
    me->updateOwnMob();
    EXPECT_EQ(me->ownMob->x, 310);
}

}  // namespace
