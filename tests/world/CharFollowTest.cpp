// Other characters follow the server's positions: near points become way points of a movement
// kind that the character walks, jumps, falls or flies to while it waits; far points place it at
// once with a ghost; the own character's move target takes it there on the ground or in the air.
#include <any>
#include <vector>

#include "core/ActionHandler.h"
#include "core/Command.h"

#include "world/CharFixture.h"

using namespace chartest;

namespace {

// Adds nothing to the fixture, but gives these tests their own suite name. The expected numbers
// rest on the map it loads: column(8) is x 204, column(14) is x 348, the ground is y 288, the
// ledge is y 216, and y grows downwards.
class CharFollowTest : public CharTest {};

TEST_F(CharFollowTest, AServerPositionBecomesAWayPointOfItsKindOrPlacesTheCharacterWhenFar) {
    struct Case {
        const char* what;
        int dx, dy, mode;
        bool placed;
        int kind, direction;
    };
    // Offsets are from the character's current position. The pairs around the limit fix it: 100
    // sideways is still queued, 101 is placed at once. Mode 1 places even at 5 pixels. For queued
    // points the kind follows the vertical offset first: up gives 3 although x changes too, down
    // gives 4, level gives 2, and no offset gives 1.
    const Case cases[] = {
        {"101 sideways", 101, 0, 0, true, 0, 0},
        {"301 down", 0, 301, 0, true, 0, 0},
        {"mode 1", 5, 0, 1, true, 0, 0},
        {"100 sideways", 100, 0, 0, false, 2, 1},
        {"up and left", -30, -40, 0, false, 3, -1},
        {"straight down", 0, 50, 0, false, 4, 0},
        {"the same point", 0, 0, 0, false, 1, 0},
    };
    for (const Case& c : cases) {
        auto o = addOther(7000, column(8), kGroundY);
        // A state other than idle, so the checks can tell that the call switches to idle and, for
        // a queued point, keeps the old state in savedState.
        o->state = Char::STATE_RUN;
        o->moveToServerPos(o->x + c.dx, o->y + c.dy, c.mode);
        EXPECT_EQ(o->state, Char::STATE_IDLE) << c.what;
        if (c.placed) {
            EXPECT_EQ(o->x, column(8) + c.dx) << c.what;
            EXPECT_EQ(o->y, kGroundY + c.dy) << c.what;
            EXPECT_EQ(o->frame, 25) << c.what;
            EXPECT_EQ(o->ghostTicks, 10) << c.what;
            EXPECT_EQ(o->ghostX, column(8)) << c.what;
            EXPECT_TRUE(o->waypoints.empty()) << c.what;
        } else {
            // Queuing only stores the point; the character moves in later ticks.
            EXPECT_EQ(o->x, column(8)) << c.what << ": not moved yet";
            ASSERT_EQ(o->waypoints.size(), 1u) << c.what;
            EXPECT_EQ(o->waypoints[0].kind, c.kind) << c.what;
            EXPECT_EQ(o->waypoints[0].w, c.direction) << c.what;
            EXPECT_EQ(o->savedState, Char::STATE_RUN) << c.what;
        }
        // The next case adds a character with the same id, so the old one has to go first.
        GameScr::players.clear();
    }
}

TEST_F(CharFollowTest, APlacedCharactersGhostFadesOverTenTicks) {
    auto o = addOther(7000, column(8), kGroundY);
    // 150 sideways is beyond the limit of 100, so the character is placed now and the ghost count
    // starts at 10; nine ticks leave 1.
    o->moveToServerPos(o->x + 150, kGroundY, 0);
    tick(9);
    EXPECT_EQ(o->ghostTicks, 1);
    tick();
    EXPECT_EQ(o->ghostTicks, 0);
    EXPECT_EQ(o->x, column(8) + 150);
}

TEST_F(CharFollowTest, AWayPointOnTheSamePointPlacesTheCharacterWithoutMovement) {
    auto o = addOther(7000, column(8), kGroundY);
    o->state = Char::STATE_STAND;
    o->moveToServerPos(column(8), kGroundY, 0);
    ASSERT_EQ(o->waypoints.size(), 1u);
    EXPECT_EQ(o->waypoints[0].kind, 1);
    tick();
    EXPECT_TRUE(o->waypoints.empty());
    EXPECT_FALSE(o->moveTarget);
    EXPECT_EQ(o->x, column(8));
    EXPECT_EQ(o->y, kGroundY);
    EXPECT_EQ(o->vx, 0);
    EXPECT_EQ(o->vy, 0);
}

TEST_F(CharFollowTest, ThreePositionsTwentyPixelsApartAreRunOneAfterAnotherAtTheCharactersSpeed) {
    auto o = addOther(7000, 100, kGroundY);
    for (const int x : {120, 140, 160}) o->moveToServerPos(x, kGroundY, 0);
    ASSERT_EQ(o->waypoints.size(), 3u);
    std::vector<int> targets;
    bool onlyRunsAndWaits = true, ranAtFour = false;
    for (int i = 0; i < 60; ++i) {
        tick();
        // A target stays set for several ticks, so it is recorded only when its x differs from the
        // last one. The list then shows the order in which the points were taken.
        if (o->moveTarget && (targets.empty() || targets.back() != o->moveTarget->x)) targets.push_back(o->moveTarget->x);
        if (o->state == Char::STATE_RUN && o->vx == 4) ranAtFour = true;
        if (o->state != Char::STATE_RUN && o->state != Char::STATE_IDLE && o->state != Char::STATE_STAND)
            onlyRunsAndWaits = false;
    }
    EXPECT_EQ(targets, (std::vector<int>{120, 140, 160}));
    EXPECT_TRUE(ranAtFour);
    EXPECT_TRUE(onlyRunsAndWaits);
    EXPECT_EQ(o->x, 160);
    EXPECT_EQ(o->y, kGroundY);
    EXPECT_TRUE(o->waypoints.empty());
}

TEST_F(CharFollowTest, WithoutGroundBelowItAFollowingCharacterFliesATenthOfTheWayPerTick) {
    auto o = addOther(7000, column(14), 150);
    o->moveToServerPos(column(14) + 50, 150, 0);
    tick();
    EXPECT_EQ(o->state, Char::STATE_FLY);
    // A tenth of the 50 pixels. The same tick takes the point, starts the flight and already moves
    // 5.
    EXPECT_EQ(o->vx, 5);
    EXPECT_EQ(o->vy, 0);
    EXPECT_EQ(o->x, column(14) + 5);
}

TEST_F(CharFollowTest, AFollowingCharacterFallsToALowerWayPointAndWaitsThere) {
    // From beside the ledge down to the ground.
    auto o = addOther(7000, column(7), kLedgeY);
    o->moveToServerPos(column(9), kGroundY, 0);
    // The point is 72 pixels lower, so the kind is 4 even though it also lies 48 to the right.
    ASSERT_EQ(o->waypoints[0].kind, 4);
    tick();
    EXPECT_EQ(o->state, Char::STATE_FALL);
    // The sideways distance is spread over the fall: 48 / 9 is 5 in whole pixels.
    EXPECT_EQ(o->vx, 48 / 9);
    for (int i = 0; i < 60 && (o->moveTarget || o->state == Char::STATE_FALL); ++i) tick();
    EXPECT_EQ(o->x, column(9));
    EXPECT_EQ(o->y, kGroundY);
    EXPECT_FALSE(o->moveTarget);
}

TEST_F(CharFollowTest, AnotherCharacterInMonkeyFormFliesTwiceAsFast) {
    auto o = addOther(7000, column(14), 150);
    o->state = Char::STATE_FLY;
    o->formType = 1;
    o->vx = 1;
    tick();
    // The speed goes from 1 to 4 within the tick, yet the position advances by 8, twice that
    // speed.
    EXPECT_EQ(o->vx, 4);
    EXPECT_EQ(o->x, column(14) + 8);
}

TEST_F(CharFollowTest, AWaitingCharacterWithoutGroundFalls) {
    auto o = addOther(7000, column(14), 150);
    tick();
    EXPECT_EQ(o->state, Char::STATE_FALL);
    EXPECT_EQ(o->frame, 7);
}

TEST_F(CharFollowTest, AFloodOfPositionsKeepsABoundedQueue) {
    auto o = addOther(7000, column(8), kGroundY);
    // No tick runs in between, so nothing drains the queue, and offsets of 0 to 49 stay below the
    // distance that would place the character and bypass it.
    for (int i = 0; i < 10000; ++i) o->moveToServerPos(column(8) + (i % 50), kGroundY, 0);
    EXPECT_LE(o->waypoints.size(), 64u);
    EXPECT_EQ(o->waypoints.back().x, column(8) + 9999 % 50) << "the newest is kept";
}

TEST_F(CharFollowTest, TheOwnMoveTargetIsReachedAtOnceWhenNearAndWalkedOrFlownWhenFar) {
    // 8 lower and 5 aside: reached at once, halfway in x.
    place(*me, column(8), kGroundY - 8, Char::STATE_FALL);
    me->moveTarget = IntRect(column(8) + 5, kGroundY);
    // Keeps the fall hovering, so the arrival comes from the move target and not from an ordinary
    // landing.
    me->hoverWobbleTicks = 3;
    tick();
    EXPECT_FALSE(me->moveTarget);
    // Half of the 5 pixels, rounded down, is 2, while y takes the target's full value.
    EXPECT_EQ(me->x, column(8) + 2);
    EXPECT_EQ(me->y, kGroundY);
    EXPECT_EQ(me->state, Char::STATE_STAND);

    // On the ground, far: it runs at its speed toward the target.
    place(*me, column(3), kGroundY);
    me->moveTarget = IntRect(column(8), kGroundY);
    tick();
    EXPECT_EQ(me->state, Char::STATE_RUN);
    EXPECT_EQ(me->facing, 1);
    for (int i = 0; i < 60 && me->moveTarget; ++i) tick();
    EXPECT_FALSE(me->moveTarget);
    // Arrival counts within a tolerance, so the exact x is not fixed.
    EXPECT_NEAR(me->x, column(8), 16);

    // A target high up: it flies there and hovers 12 pixels below the top of the target's tile.
    place(*me, column(14), kGroundY);
    me->moveTarget = IntRect(column(14) + 5, 150);
    for (int i = 0; i < 200 && me->moveTarget; ++i) tick();
    EXPECT_FALSE(me->moveTarget);
    EXPECT_NEAR(me->x, column(14) + 5, 16);
    // The target's y 150 lies in tile row 6, whose top is 144, so the hover height is 156 and not
    // 150.
    EXPECT_EQ(me->y, 6 * 24 + 12);
    EXPECT_EQ(me->state, Char::STATE_FLY);
}

TEST_F(CharFollowTest, RunningIntoAWallOnTheWayToATargetBehindItRisesOverIt) {
    // The pillar's left face stands between the character and the target.
    place(*me, 229, kGroundY);
    me->moveTarget = IntRect(column(14), kGroundY);
    // Called directly instead of through a tick, so the chosen speeds are seen before the movement
    // step can change them. At x 229 the character already stands 11 pixels from the pillar's face
    // at 240, where a run stops.
    me->updateMoveTarget();
    EXPECT_EQ(me->state, Char::STATE_FLY);
    EXPECT_EQ(me->vy, -5);
    EXPECT_EQ(me->facing, 1);
    // The forward speed is kept during the rise, which carries it over the pillar once it is high
    // enough.
    EXPECT_EQ(me->vx, me->speed);
}

TEST_F(CharFollowTest, TheArrivalCommandRunsOnceWhenTheTargetIsReached) {
    struct Count : ActionHandler {
        int n = 0;
        void onAction(int32_t, const std::any&) override { ++n; }
    } count;
    place(*me, column(3), kGroundY);
    me->moveTarget = IntRect(column(6), kGroundY);
    // The command is given the address of a local handler, so it has to run or be dropped before
    // this test returns.
    me->pendingCommand = std::make_shared<Command>("", &count, 1);
    // Runs all 60 ticks instead of stopping at arrival, so a second call of the command would show
    // in the count.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(count.n, 1);
    EXPECT_FALSE(me->pendingCommand);
}

}  // namespace
