// Ship effects (descent, landing, boarding, ascent, the special craft, painting) and the journey
// screen (progress, streaks, the paid speed-up and its request).
#include <gtest/gtest.h>

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/MessageDialog.h"
#include "dispatch/Controller.h"
#include "media/MediaTestUtil.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "support/SentRecorder.h"
#include "world/BodyPart.h"
#include "world/MapFixture.h"
#include "world/ShipEffect.h"
#include "world/ShipTransportScr.h"
#include "world/WorldPopup.h"

using maptest::blits;
using maptest::MapTest;

namespace {

// Drives ship effects tick by tick over a small map with one ground row and checks the ship, the
// carried character and the list of ships. A test adds a ship through the helper, advances it with
// ticks, and follows it from descent over the parked phase to ascent and removal. Players, the
// held message flag and the movement lock are static and change as ships pass, so they are reset
// before and after. The journey screen's tests build on this fixture and drive that screen through
// its own update.
class ShipTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // 20 columns, ground on row 10 (y 240 to 263).
        std::vector<int32_t> tiles(20 * 14, 0);
        grid(20, 14, tiles);
        // The grid is stored row by row: row 10, column c is index 10 * 20 + c. A ship at x 100 is
        // over column 4, index 204, and finds its ground there.
        for (int c = 0; c < 20; ++c) TileMap::types[size_t(10 * 20 + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = 480;
        TileMap::pixelHeight = 14 * 24;
        GameScr::players.clear();
        Controller::holdMessages = false;
        Char::moveLocked = false;
    }
    // Ships that are still in the list would be updated by the next test's ticks, and a held
    // message flag or a movement lock would carry over, so all of it is put back.
    void TearDown() override {
        ShipEffect::resetState();
        ShipTransportScr::resetState();
        GameScr::players.clear();
        Controller::holdMessages = false;
        Char::moveLocked = false;
        MapTest::TearDown();
    }
    // An arriving value of 1 makes an arrival and 0 a departure; own says whether the player's own
    // character is aboard. The constructor takes the kind last, unlike this helper. The ship is
    // also put in the list, because ticks updates the list and not the returned object.
    static std::shared_ptr<ShipEffect> ship(int32_t kind, int32_t arriving, bool own, int32_t x = 100) {
        auto s = std::make_shared<ShipEffect>(x, 0, 0, 1, arriving, own, kind);
        ShipEffect::addShip(s);
        return s;
    }
    // The canvas tick is raised before the update, so the ships see a new tick number on every
    // pass.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            ShipEffect::updateAll();
        }
    }
};

}  // namespace

TEST_F(ShipTest, ARaceShipFindsTheGroundAndComesDownAnEighthOfTheWayPerTick) {
    const auto s = ship(0, 1, false);
    EXPECT_EQ(s->groundY, 240) << "the first ground cell below, rounded to its top";
    EXPECT_EQ(s->shipY, 5);
    s->shipY = 40;
    ticks(1);
    // The distance is 240 - 40 = 200, and an eighth of it is 25, so the ship moves from 40 to 65.
    // The step shrinks with the distance, which slows the ship down near the ground.
    EXPECT_EQ(s->shipY, 65) << "200 pixels above the ground: 25 in the first tick";
    // Ground not found within 100 steps: start y + 1200.
    TileMap::types.assign(TileMap::types.size(), 0);
    EXPECT_EQ(ShipEffect(50, 0, 0, 1, 1, false, 1).groundY, 1200);
}

TEST_F(ShipTest, AnArrivingShipBringsTheOwnCharacterDownAndLetsItOut) {
    const auto me = Char::me();
    // The character starts aboard. The test needs this so that the later false can only come from
    // the landing.
    me->inTransport = true;
    const auto s = ship(1, 1, true);
    ticks(1);
    EXPECT_EQ(me->x, 100);
    // The character hangs 30 pixels above the ship's own position and is moved along with it.
    EXPECT_EQ(me->y, s->shipY - 30);
    EXPECT_EQ(me->state, 4);
    EXPECT_TRUE(s->showPilot);
    int landedAt = -1;
    // Stops at the tick of the landing; the bound of 200 turns a ship that does not land into a
    // failed assertion instead of an endless loop.
    for (int t = 0; t < 200 && landedAt < 0; ++t) {
        ticks(1);
        if (s->landed) landedAt = t;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_FALSE(me->inTransport) << "let out as it lands";
    // The ship comes to rest on a cell border, as rows are 24 pixels high.
    EXPECT_EQ(s->shipY % 24, 0);
    // The landing tick counts as the first one on the ground, so ten more make the eleven after
    // which the ship leaves.
    ticks(10);
    EXPECT_TRUE(s->ascending) << "after 11 landed ticks";
    for (int t = 0; t < 400 && ShipEffect::ships.size() > 0; ++t) ticks(1);
    EXPECT_EQ(ShipEffect::ships.size(), 0) << "a race ship leaves the list above the map";
    EXPECT_FALSE(Char::moveLocked) << "an arrival locks nothing";
}

TEST_F(ShipTest, ADepartingShipTakesTheCharacterInAfterTwelveTicksAndRisesFromTheThirtyFirst) {
    auto other = std::make_shared<Char>();
    other->charId = 77;
    other->x = 100;
    other->y = 240;
    GameScr::players.add(other);
    const auto s = ship(0, 0, false);
    // The ship finds its passenger by character id, so this must match the player added above.
    s->charId = 77;
    while (!s->ascending) ticks(1);
    // The height at which the boarding phase begins, kept to tell parked from rising.
    const int32_t landedY = s->shipY;
    for (int p = 0; p < 12; ++p) {
        ticks(1);
        EXPECT_FALSE(other->inTransport) << "visible, jumping, tick " << p;
        // The upward speed must be present after every one of the twelve ticks, not just at the
        // start of the jump.
        EXPECT_EQ(other->vy, -3);
    }
    ticks(1);
    EXPECT_TRUE(other->inTransport) << "inside from the 13th tick";
    EXPECT_EQ(other->x, s->shipX);
    // Twelve ticks of jumping, one for getting in and these 17 make 30, so the next single tick is
    // the 31st and the first that may move the ship.
    ticks(17);
    EXPECT_EQ(s->shipY, landedY) << "still parked for 30 ticks";
    ticks(1);
    EXPECT_LT(s->shipY, landedY) << "rising at the 31st";
    for (int t = 0; t < 400 && ShipEffect::ships.size() > 0; ++t) ticks(1);
    EXPECT_EQ(GameScr::players.size(), 0) << "the departed character leaves the map";
}

TEST_F(ShipTest, TheOwnDepartureReleasesTheHeldMessagesAboveTheMap) {
    Controller::holdMessages = true;
    const auto s = ship(2, 0, true);
    for (int t = 0; t < 600 && ShipEffect::ships.size() > 0; ++t) {
        ticks(1);
        // While the ship is at -79 or lower on the screen the messages must still be held. The
        // check runs after every tick, so an early release is caught at the tick where it happens.
        if (s->shipY >= -79) {
            EXPECT_TRUE(Controller::holdMessages.load());
        }
    }
    EXPECT_FALSE(Controller::holdMessages.load());
    // The lock and the transport state outlast the ship: the list is empty by now and the
    // character is still on its way.
    EXPECT_TRUE(Char::moveLocked);
    EXPECT_TRUE(Char::me()->inTransport);
}

TEST_F(ShipTest, TheSpecialCraftShakesOnceAndParksAboveTheMapBeforeItGoes) {
    const auto s = ship(5, 1, false);
    EXPECT_TRUE(s->isSpecialCraft()) << "every kind from 3 up";
    // The special craft settles 4 pixels below the top of the ground row at 240, unlike the race
    // ship.
    EXPECT_EQ(s->groundY, 244);
    int shakes = 0;
    while (!s->ascending) {
        // Reset before every tick, so a value of 10 afterwards means that this very tick started a
        // shake. Without the reset one shake could be counted on several ticks or a second one be
        // missed.
        GameScr::shakeFrames = 0;
        ticks(1);
        if (GameScr::shakeFrames == 10) ++shakes;
    }
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(s->impactDone);
    while (s->shipY > -80) ticks(1);
    EXPECT_EQ(s->shipY, -80);
    // After 80 ticks at its parking height the craft is still listed, and two more remove it. A
    // race ship leaves the list without such a wait.
    ticks(80);
    EXPECT_EQ(ShipEffect::ships.size(), 1) << "parked with its hole";
    ticks(2);
    EXPECT_EQ(ShipEffect::ships.size(), 0);
}

TEST_F(ShipTest, ANegativeKindAndAPilotOutsideThePartTableDrawNothing) {
    mediatest::RecordingScope rec;
    DrawContext g;
    GameScr::partTable.clear();
    const auto bad = ship(-3, 1, false);
    bad->shipY = 100;
    bad->paint(g);
    bad->paintHole(g);
    // Besides the two direct paint calls, the ship also has to get through 30 updates with its
    // negative kind.
    ticks(30);
    EXPECT_TRUE(blits(rec.rec()).empty());
    const auto race = ship(0, 1, false);
    // The part table is empty, so this id has no entry. The ship must still be painted, which
    // leaves one draw call.
    race->headPartId = 9999;
    race->showPilot = true;
    race->shipY = 200;
    rec.rec().clear();
    race->paint(g);
    EXPECT_EQ(blits(rec.rec()).size(), 1u) << "the ship without its pilot";
    // Outside the camera's columns nothing is drawn.
    rec.rec().clear();
    // Moves the view's left edge to 200, beyond the ship at x 100.
    GameScr::cameraX = 200;
    race->paint(g);
    EXPECT_TRUE(blits(rec.rec()).empty());
}

// ---------------------------------------------------------------- the journey screen

class JourneyTest : public ShipTest {
protected:
    // Texts must be loaded before a journey starts, because the speed-up command's caption is
    // compared with one. The dialog is made only if none exists yet.
    void SetUp() override {
        ShipTest::SetUp();
        TextTable::loadTexts();
        if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
    }
    // The dialog is closed while the message dialog still exists; the canvas pointers are dropped
    // after that, and the base teardown resets the journey screen last.
    void TearDown() override {
        GameCanvas::endDialog();
        GameCanvas::currentScreen.reset();
        GameCanvas::messageDialog.reset();
        TextTable::resetState();
        ShipTest::TearDown();
    }
    // The screen is a single shared object, so its state lasts until ShipTest's TearDown resets
    // it.
    ShipTransportScr& screen() { return ShipTransportScr::instance(); }
};

TEST_F(JourneyTest, SixtySecondsOnA480PixelCanvasMoveTheShipFourPixelsPerSecond) {
    Char::me()->gems = 0;
    screen().start(60, 0);
    EXPECT_FALSE(screen().cmdCenter) << "no gem, no speed-up";
    for (int s = 0; s <= 5; ++s) {
        screen().elapsedSeconds = int16_t(s);
        // Sets the second mark to now, so the following update does not count a further second by
        // itself and the progress depends on elapsedSeconds alone.
        screen().secondMark = SystemUtil::currentTimeMillis();
        screen().update();
        // The track is half the canvas, 240 pixels, and 240 / 60 gives 4 pixels per second; after
        // 5 seconds the ship is at 20.
        EXPECT_EQ(screen().progressX, 4 * s);
    }
    for (int i = 0; i < 40; ++i) screen().update();
    EXPECT_EQ(screen().easeX, 233) << "settles a few pixels short of half the width";
    EXPECT_LE(screen().streakSpeed, 25);
}

TEST_F(JourneyTest, AJourneyOfNoLengthStandsAtItsEndAndItsSpeedUpStillSendsOneRequest) {
    test::SentRecorder rec;
    Char::me()->gems = 3;
    // A length of 0 would be the divisor of the progress, so the end value of 240 has to be chosen
    // without dividing.
    screen().start(0, 0);
    ASSERT_TRUE(screen().cmdCenter);
    EXPECT_EQ(screen().cmdCenter->caption, "Tăng tốc");
    screen().update();
    EXPECT_EQ(screen().progressX, 240) << "the end value, no division by zero";
    // The question's "Có" (the dialog itself is the canvas's).
    screen().onAction(ShipTransportScr::ACTION_YES, {});
    EXPECT_TRUE(screen().speedingUp);
    EXPECT_FALSE(screen().cmdCenter);
    // Runs far past the arrival to show that the request is not repeated on later updates.
    for (int i = 0; i < 60; ++i) screen().update();
    int requests = 0;
    for (const auto& m : rec.sent) requests += m.cmd == -105;
    EXPECT_EQ(requests, 1);
    EXPECT_LE(screen().streakSpeed, 80);
}

TEST_F(JourneyTest, TheSubmarineOffersNoSpeedUpAndArrivesByItself) {
    test::SentRecorder rec;
    // Gems are available, so the missing command below is due to the kind of journey and not to an
    // empty purse.
    Char::me()->gems = 3;
    screen().start(60, 1);
    EXPECT_FALSE(screen().cmdCenter);
    // Set after start, so it must be an update that releases the messages.
    Controller::holdMessages = true;
    // This is 120 + 15 = 135 updates. The test sets no elapsed seconds here, and the loop takes
    // far less than the 60 seconds asked for, so the arrival comes from the updates themselves.
    for (int i = 0; i < 480 / 4 + 15; ++i) screen().update();
    EXPECT_FALSE(Controller::holdMessages.load()) << "messages flow during the journey";
    int requests = 0;
    for (const auto& m : rec.sent) requests += m.cmd == -105;
    EXPECT_EQ(requests, 1);
}
