// The own character moving on the movement test map tick by tick: falling and landing (on a tile
// edge, through a ledge after a flight), running into walls and through water, jumping to the
// apex and into a ceiling, pressing the sinking planks, dropping through the gap, the map's edges,
// the position reports and the exit.
#include <string>
#include <vector>

#include "media/SoundFunc.h"
#include "media/TextTable.h"
#include "world/CharFixture.h"

using namespace chartest;

namespace {

class CharMovementTest : public CharTest {
protected:
    void SetUp() override {
        CharTest::SetUp();
        me->hp = me->hpFull = 1000;
    }
    // y after each of n ticks.
    std::vector<int> fallPath(int n) {
        std::vector<int> ys;
        for (int i = 0; i < n; ++i) {
            tick();
            ys.push_back(me->y);
        }
        return ys;
    }
    int ticksUntilStanding(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (me->state == Char::STATE_STAND) return i;
        }
        return -1;
    }
};

TEST_F(CharMovementTest, AFallSpeedsUpByOnePixelEachTickToEightAndLandsOnTheGround) {
    place(*me, column(8), 100, Char::STATE_FALL);
    const std::vector<int> ys = fallPath(10);
    std::vector<int> steps;
    for (size_t i = 0; i < ys.size(); ++i) steps.push_back(ys[i] - (i == 0 ? 100 : ys[i - 1]));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));

    const int cues = GameSettings::getInstance().cueCount;
    ASSERT_GT(ticksUntilStanding(), 0);
    EXPECT_EQ(me->y, kGroundY);
    EXPECT_EQ(me->vy, 0);
    // The landing sound and the report of the new position.
    EXPECT_GT(GameSettings::getInstance().cueCount, cues);
    EXPECT_EQ(GameSettings::getInstance().lastCue, SoundFunc::MOVE);
    EXPECT_EQ(sentOf(Cmd::MOVE), 1);
    EXPECT_EQ(me->lastSentY, kGroundY);
}

TEST_F(CharMovementTest, ACharacterExactlyOnATileEdgeWithGroundStandsThereBeforeTheLandingTest) {
    // Falling fast onto the edge: it stops without moving on.
    place(*me, column(8), kGroundY, Char::STATE_FALL);
    me->vy = 7;
    tick();
    EXPECT_EQ(me->state, Char::STATE_STAND);
    EXPECT_EQ(me->y, kGroundY);

    // Falling slowly onto the edge (speed 2, too slow for the landing test): the next tick stands.
    place(*me, column(8), kGroundY - 3, Char::STATE_FALL);
    tick(2);
    EXPECT_EQ(me->y, kGroundY);
    EXPECT_EQ(me->state, Char::STATE_FALL) << "no landing at speed 2";
    tick();
    EXPECT_EQ(me->state, Char::STATE_STAND);
    EXPECT_EQ(me->y, kGroundY);
}

// The fall from y 150 above the ledge (y 216) passes 210 and 218, never the ledge's edge itself, so
// only the landing rule decides.
TEST_F(CharMovementTest, AfterAFlightBegunOnTheGroundAFallPassesTheLedgeAndLandsNoHigher) {
    struct Case {
        int hoverStartY;
        int landsAt;
    };
    for (const Case c : {Case{kGroundY, kGroundY}, Case{0, kLedgeY}}) {
        place(*me, column(4), 150, Char::STATE_FALL);
        me->hoverStartY = c.hoverStartY;
        std::vector<int> ys;
        for (int i = 0; i < 60 && me->state != Char::STATE_STAND; ++i) {
            tick();
            ys.push_back(me->y);
        }
        EXPECT_EQ(me->state, Char::STATE_STAND) << c.hoverStartY;
        EXPECT_EQ(me->y, c.landsAt) << c.hoverStartY;
        if (c.hoverStartY == kGroundY) {
            EXPECT_EQ(std::count(ys.begin(), ys.end(), kLedgeY), 0) << "the fall never touches the ledge's edge";
        }
    }
}

TEST_F(CharMovementTest, RunningIntoTheWallFacesStopsElevenPixelsFromTheirEdges) {
    struct Case {
        int startX, facing;
        int key;
        int stopsAt;
    };
    // The pillar's left face is column 10 (x 240), its right face column 12 (ends at x 312).
    for (const Case c : {Case{column(8), 1, 24, 240 - 11}, Case{column(14), -1, 23, 312 + 11}}) {
        place(*me, c.startX, kGroundY);
        me->facing = c.facing;
        GameCanvas::keysHeld.fill(false);
        GameCanvas::keysHeld[size_t(c.key)] = true;
        tickWithKeys(30);
        EXPECT_EQ(me->x, c.stopsAt) << c.facing;
        EXPECT_EQ(me->y, kGroundY);
    }
    GameCanvas::keysHeld.fill(false);
}

TEST_F(CharMovementTest, InWaterTheRunCoversHalfTheDistanceRoundedDown) {
    struct Case {
        int x, vx, dx;
    };
    // Water lies over the pool's bed at columns 22 to 26; column 20 is dry.
    for (const Case c : {Case{column(23), 4, 2}, Case{column(24), -3, -2}, Case{column(20), 4, 4}}) {
        place(*me, c.x, kGroundY, Char::STATE_RUN);
        me->vx = c.vx;
        me->facing = c.vx > 0 ? 1 : -1;
        tick();
        EXPECT_EQ(me->x - c.x, c.dx) << c.x << " " << c.vx;
    }
}

TEST_F(CharMovementTest, AJumpRisesTenPixelsLessEachTickAndFliesAtTheApex) {
    place(*me, column(14), kGroundY, Char::STATE_JUMP);
    me->vy = -10;
    std::vector<int> rises;
    int before = me->y;
    for (int i = 0; i < 9; ++i) {
        tick();
        rises.push_back(before - me->y);
        before = me->y;
    }
    EXPECT_EQ(rises, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(me->state, Char::STATE_JUMP);
    // The last pixel of rise is the apex: the flight starts 12 pixels below the top of its tile.
    tick();
    EXPECT_EQ(me->state, Char::STATE_FLY);
    EXPECT_EQ(me->hoverStartY, kGroundY - 55);
    EXPECT_EQ(me->vx, 4);
    EXPECT_EQ(me->y, 9 * 24 + 12);
    EXPECT_EQ(sentOf(Cmd::MOVE), 1) << "the flight reports a position 25 pixels or more away";
}

TEST_F(CharMovementTest, AHeadAgainstTheCeilingEndsTheJumpAndTheFallLandsAgain) {
    place(*me, column(17), kGroundY, Char::STATE_JUMP);
    me->vy = -10;
    GameCanvas::keysHeld[21] = true;
    tick(6);
    EXPECT_EQ(me->state, Char::STATE_FALL) << "the head reached the ceiling block";
    EXPECT_EQ(me->y, 264);
    EXPECT_EQ(me->vy, 1);
    EXPECT_FALSE(GameCanvas::keysHeld[21]) << "the held keys are cleared";
    ASSERT_GT(ticksUntilStanding(), 0);
    EXPECT_EQ(me->y, kGroundY);
}

TEST_F(CharMovementTest, StandingOnASinkingPlankPressesItAndStepppingAsideReleasesIt) {
    const auto pressed = [](int x, int y) { return TileMap::hasType(x, y, TileMap::TILE_PRESSED); };
    place(*me, column(29), kGroundY);
    tick();
    EXPECT_TRUE(pressed(column(29), kGroundY + 1));
    EXPECT_TRUE(pressed(column(29), kGroundY - 2)) << "the tile above it too";
    me->x = column(30);
    tick();
    EXPECT_TRUE(pressed(column(30), kGroundY + 1));
    EXPECT_FALSE(pressed(column(29), kGroundY + 1));
    EXPECT_FALSE(pressed(column(29), kGroundY - 2));
    // Off the planks nothing is pressed.
    me->x = column(20);
    tick();
    EXPECT_FALSE(pressed(column(20), kGroundY + 1));
    // Low graphics presses nothing.
    GameCanvas::lowGraphics = true;
    me->x = column(31);
    tick();
    EXPECT_FALSE(pressed(column(31), kGroundY + 1));
}

TEST_F(CharMovementTest, RunningOverTheGapFallsThroughItOntoTheFloorBelow) {
    place(*me, 812, kGroundY, Char::STATE_RUN);
    me->vx = 4;
    tick();
    EXPECT_EQ(me->state, Char::STATE_FALL) << "no ground at the gap";
    EXPECT_EQ(me->vx, 3);
    EXPECT_EQ(sentOf(Cmd::MOVE), 1) << "the position where it left the ground";
    ASSERT_GT(ticksUntilStanding(), 0);
    EXPECT_EQ(me->y, kGapFloorY);
    EXPECT_GE(me->x, 34 * 24);
    EXPECT_LT(me->x, 36 * 24);
}

TEST_F(CharMovementTest, TheOwnCharacterStaysTenPixelsInsideTheMapsEdges) {
    struct Case {
        int x, expected;
    };
    for (const Case c : {Case{5, 10}, Case{TileMap::pixelWidth - 5, TileMap::pixelWidth - 10}}) {
        place(*me, c.x, 100, Char::STATE_FLY);
        me->vx = 3;
        tick();
        EXPECT_EQ(me->x, c.expected) << c.x;
        EXPECT_EQ(me->vx, 0) << c.x;
    }
}

TEST_F(CharMovementTest, SeventyPixelsFromTheLastReportOnTheGroundOrUpwardsSendAReport) {
    struct Case {
        const char* what;
        int x, y, lastX, lastY;
        int32_t state;
        int reports;
    };
    const Case cases[] = {
        {"70 sideways on the ground", column(8) + 70, kGroundY, column(8), kGroundY, Char::STATE_STAND, 1},
        {"69 sideways", column(8) + 69, kGroundY, column(8), kGroundY, Char::STATE_STAND, 0},
        {"70 upwards in the air", column(8), 100, column(8), 170, Char::STATE_FLY, 1},
        {"falling", column(8), 100, column(8), 170, Char::STATE_FALL, 0},
        {"below the last report", column(8), kGroundY, column(8), kGroundY - 100, Char::STATE_STAND, 0},
    };
    for (const Case& c : cases) {
        sent.sent.clear();
        place(*me, c.x, c.y, c.state);
        me->lastSentX = c.lastX;
        me->lastSentY = c.lastY;
        me->hoverWobbleTicks = 5;  // a fall that hovers a moment, so it does not land meanwhile
        tick();
        EXPECT_EQ(sentOf(Cmd::MOVE), c.reports) << c.what;
    }
}

TEST_F(CharMovementTest, ReportsCarryThePositionAndTheFlagOfTheAirAndFlyingCostsEnergy) {
    place(*me, column(8), 100, Char::STATE_FLY);
    me->lastSentX = 0;
    me->mp = 500;
    const int32_t counter = GameScr::moveCounter;
    RequestSender::getInstance().sendMove();
    ASSERT_EQ(sent.sent.size(), 1u);
    EXPECT_EQ(sent.sent[0].bytes, (std::vector<int8_t>{1, 0, int8_t(column(8)), 0, 100})) << "flying, x, y";
    EXPECT_EQ(me->mp, 490) << "a hundredth of the full energy";
    EXPECT_EQ(GameScr::moveCounter, counter + 1);
    EXPECT_EQ(me->lastSentX, column(8));
    // The same position is not reported again; nor while the map change is under way.
    RequestSender::getInstance().sendMove();
    me->x += 30;
    Char::moveLocked = true;
    RequestSender::getInstance().sendMove();
    Char::moveLocked = false;
    EXPECT_EQ(sent.sent.size(), 1u);
    // On the ground nothing is spent, nor in the air on a mount.
    place(*me, column(8), kGroundY);
    me->lastSentX = 0;
    RequestSender::getInstance().sendMove();
    EXPECT_EQ(sent.sent.back().bytes[0], 0);
    place(*me, column(9), 100, Char::STATE_FLY);
    me->lastSentX = 0;
    me->hasMount = true;
    RequestSender::getInstance().sendMove();
    EXPECT_EQ(sent.sent.back().bytes[0], 1);
    EXPECT_EQ(me->mp, 490);
}

TEST_F(CharMovementTest, EnteringAnExitReportsThePositionAsksForTheMapChangeAndWaits) {
    TextTable::setLanguage(0);
    MapExit::create(300, 0, 400, kGroundY, false, false, "Cổng");
    place(*me, column(14), kGroundY);
    me->lastSentX = column(8);
    tick();
    ASSERT_EQ(sent.sent.size(), 2u);
    EXPECT_EQ(sent.sent[0].cmd, Cmd::MOVE);
    EXPECT_EQ(sent.sent[1].cmd, Cmd::CHANGE_MAP);
    EXPECT_TRUE(Char::moveLocked);
    EXPECT_TRUE(Char::inputLocked);
    EXPECT_TRUE(NoticeBox::showing);
    EXPECT_EQ(NoticeBox::text, "Xin chờ");
    // While the map change is under way nothing more is sent, however far it goes.
    me->x += 40;
    tick(5);
    RequestSender::getInstance().sendMove();
    EXPECT_EQ(sent.sent.size(), 2u);

    // On the home cliff maps the exit asks to leave home instead.
    sent.sent.clear();
    Char::moveLocked = Char::inputLocked = false;
    TileMap::mapId = 40;
    me->lastSentX = column(8);
    tick();
    ASSERT_EQ(sent.sent.size(), 2u);
    EXPECT_EQ(sent.sent[1].cmd, Cmd::LEAVE_HOME);
}

}  // namespace
