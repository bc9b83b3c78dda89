// The lucky wheel: a round from open to the next-round request, what each pick costs (tickets, gold
// bars, then gold or gems in 64 bits), keys that name balls that do not exist, low graphics, the
// automation's switch, and the automatic spinner running its steps on the main thread.
#include <gtest/gtest.h>

#include <algorithm>

#include "WidgetFixture.h"
#include "core/LuckyWheelScr.h"
#include "dispatch/Controller.h"
#include "game/InfoMessageList.h"
#include "host/testing/ManualClock.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ScriptedChar.h"

using testserver::Body;
using widgettest::WidgetTest;

namespace {

class LuckyWheelTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // These switches, the effect list and the notices are static or shared and outlive a test.
        // Without the reset the outcome would depend on which test ran before.
        LuckyWheelScr::autoOn = LuckyWheelScr::autoStopRequested = false;
        GameCanvas::lowGraphics = false;
        EffectList::effects.clear();
        GameScr::infoBox->clear();
        auto me = Char::me();
        // A place away from where a round puts the character, so that a move to it can be seen.
        me->x = 300;
        me->y = 250;
        me->bag.clear();
    }
    LuckyWheelScr& wheel() { return LuckyWheelScr::getInstance(); }
    // Appends a stack to the bag, with a template that carries nothing but its id. That id is what
    // makes the stack a ticket or a gold bar.
    static void giveItem(int16_t templateId, int32_t quantity) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>();
        item->template_->templateId = templateId;
        item->quantity = quantity;
        Char::me()->bag.push_back(item);
    }
    // Opens a round and ends its circling phase.
    void openAndStop(int balls, int8_t kind = 0, int32_t price = 1000) {
        std::vector<int16_t> icons;
        for (int i = 0; i < balls; ++i) icons.push_back(int16_t(10 + i));
        // Set before the round opens and then moved to the round's own shuffleUntil. The test thus
        // needs no knowledge of how long the circling lasts, and the one update at that moment
        // ends it.
        GameCanvas::clockMillis = 100000;
        wheel().openRound(icons, kind, price, 1234);
        GameCanvas::clockMillis = wheel().shuffleUntil;
        wheel().update();
    }
    // Updates until the ball has landed (or gives up).
    bool land(int index) {
        // Looks before it updates, so a ball already down costs no tick. All balls move on with
        // each update, not just this one. After 200 updates it gives up, and the caller's
        // assertion fails.
        for (int i = 0; i < 200; ++i) {
            if (wheel().balls[size_t(index)]->landed) return true;
            wheel().update();
        }
        return false;
    }
    // The newest notice, or an empty string when there is none, so a comparison fails instead of
    // reading past the list.
    std::string lastNotice() const {
        const auto& m = GameScr::infoBox->list->messages;
        return m.size() > 0 ? m.get(m.size() - 1)->text : "";
    }
};

}  // namespace

TEST_F(LuckyWheelTest, ARoundWithoutIconsIsIgnored) {
    wheel().openRound({}, 0, 1000, 1);
    EXPECT_NE(GameCanvas::currentScreen.get(), &wheel());
    EXPECT_TRUE(wheel().balls.empty());
}

TEST_F(LuckyWheelTest, ARoundCirclesThenDropsPicksChargesRevealsAndAsksForTheNext) {
    GameCanvas::clockMillis = 100000;
    wheel().openRound({10, 11, 12}, 1, 500, 1234);
    auto me = Char::me();
    EXPECT_EQ(GameCanvas::currentScreen.get(), &wheel());
    EXPECT_TRUE(GameScr::getInstance().luckyWheelOpen);
    EXPECT_TRUE(GameScr::isLoadingMap) << "no ready request when the game screen comes back";
    EXPECT_EQ(wheel().dropY, 240);
    EXPECT_EQ(me->x, 470);
    EXPECT_EQ(me->y, 408);
    EXPECT_EQ(me->facing, -1);
    EXPECT_EQ(me->state, Char::STATE_STAND);
    EXPECT_EQ(GameSettings::getInstance().lastCue, 22);
    ASSERT_EQ(wheel().balls.size(), 3u);
    // Ball 1 starts at ring point 25. On a ring of 175 points a spacing of 25 has room for seven
    // balls, as many as there are digit slots.
    EXPECT_EQ(wheel().balls[1]->ringIndex, 25);

    // Each ball is a token with a character of its own that no server character can be.
    for (const auto& b : wheel().balls) {
        ASSERT_TRUE(b->innerChar);
        EXPECT_LT(b->innerChar->charId, -800);
        EXPECT_GE(b->speedX, 2);
        EXPECT_LE(b->speedX, 4);
    }

    // Circling: two ring points per update; a pick now keeps its target for later.
    wheel().update();
    EXPECT_EQ(wheel().balls[1]->ringIndex, 27);
    EXPECT_EQ(wheel().balls[1]->posX, wheel().ringX[27]);
    EXPECT_EQ(wheel().balls[1]->innerChar->x, wheel().ringX[27]);
    EXPECT_EQ(wheel().balls[1]->innerChar->y, wheel().ringY[27]);
    // Enough for one pick at the round's price of 500.
    me->gems = 600;
    wheel().pick(0);
    // The target is drawn at random close to dropY: from 3 above 240 to 2 below it. It is kept
    // here because the ball must land on exactly this value later.
    const int32_t target = wheel().balls[0]->targetY;
    EXPECT_GE(target, 237);
    EXPECT_LE(target, 242);
    EXPECT_EQ(wheel().state, 0);

    // The end of circling lets the ball picked earlier fall. No second pick is needed.
    GameCanvas::clockMillis = wheel().shuffleUntil;
    ASSERT_TRUE(land(0));
    EXPECT_EQ(wheel().state, 1);
    EXPECT_EQ(wheel().balls[0]->posY, target);
    EXPECT_EQ(wheel().balls[0]->innerChar->y, target) << "the character goes where the token goes";
    ASSERT_EQ(EffectList::effects.size(), 1);
    EXPECT_EQ(EffectList::effects.get(0)->id, 19);
    EXPECT_EQ(GameSettings::getInstance().lastCue, 1);

    // The draw: the prize request waits for the 21-tick pose and for the drawn 2 to 3 seconds.
    wheel().pressDraw();
    EXPECT_EQ(wheel().state, 2);
    EXPECT_GE(wheel().drawUntil - GameCanvas::clockMillis, 2000);
    EXPECT_LT(wheel().drawUntil - GameCanvas::clockMillis, 3000);
    // The clock stands still during these 30 updates. The pose gets to its last frame, 20, but the
    // wait is measured in time, so the request must not go out yet.
    for (int i = 0; i < 30; ++i) wheel().update();
    EXPECT_TRUE(wheel().beamVisible);
    EXPECT_EQ(me->frame, 20);
    EXPECT_TRUE(sentOf(-127).empty()) << "too early";
    GameCanvas::clockMillis = wheel().drawUntil + 1;
    wheel().update();
    // One update more than the request needs, to show that it is not sent again on each tick.
    wheel().update();
    const auto asked = sentOf(-127);
    ASSERT_EQ(asked.size(), 1u) << "once per round";
    // A 2 followed by the number of balls picked, here one.
    EXPECT_EQ(asked[0].bytes, (std::vector<int8_t>{2, 1}));

    wheel().showPrizes({77});
    EXPECT_EQ(wheel().state, 3);
    // The state changes on the beam's count and not on the clock: six updates leave it at 3, the
    // seventh gives 4 and the eighth 5.
    for (int i = 0; i < 6; ++i) wheel().update();  // beam steps 6 to 11
    EXPECT_EQ(wheel().state, 3);
    wheel().update();
    EXPECT_EQ(wheel().state, 4);
    wheel().update();
    EXPECT_EQ(wheel().state, 5);
    EXPECT_FALSE(wheel().beamVisible);
    // The single prize goes to the picked ball. Ball 1 was not picked, so it keeps its cover.
    EXPECT_EQ(wheel().balls[0]->icon, 77);
    EXPECT_TRUE(wheel().balls[0]->revealed);
    EXPECT_FALSE(wheel().balls[1]->revealed);

    // The panel slides down; only then does the draw button ask for the next round.
    wheel().pressDraw();
    // The count is still one: a press while the panel slides sends nothing.
    EXPECT_EQ(sentOf(-127).size(), 1u);
    for (int i = 0; i < 60; ++i) wheel().update();
    EXPECT_EQ(wheel().panelY, GameCanvas::height / 2 / 3);
    EXPECT_TRUE(std::none_of(wheel().balls.begin(), wheel().balls.end(), [](const auto& b) { return b->visible; }))
        << "every ball reached the character";
    wheel().pressDraw();
    ASSERT_EQ(sentOf(-127).size(), 2u);
    // A single 1 asks for a new round, in contrast to the 2 and count that ask for prizes.
    EXPECT_EQ(sentOf(-127)[1].bytes, (std::vector<int8_t>{1}));
    EXPECT_TRUE(h.frame(1));
}

TEST_F(LuckyWheelTest, TicketsAndGoldBarsPayFirstThenEachPickNeedsThePriceOnTopOfWhatIsCommitted) {
    // The id equals the ticket template that openAndStop passes. With one ticket, one gold bar and
    // no gold, the first two picks can succeed through the items alone.
    giveItem(1234, 1);
    giveItem(LuckyWheelScr::kGoldBarTemplate, 1);
    openAndStop(5, 0, 1000);
    auto me = Char::me();
    me->gold = 0;
    wheel().pick(0);
    ASSERT_TRUE(land(0));
    wheel().pick(1);
    ASSERT_TRUE(land(1));
    EXPECT_EQ(wheel().ticketPicks(), 1);
    EXPECT_EQ(wheel().goldBarPicks(), 1);
    // The third pick is paid.
    me->gold = 999;
    // One short of the price of 1000. The ball keeps -999, the target of a ball that has not been
    // picked.
    wheel().pick(2);
    EXPECT_EQ(wheel().balls[2]->targetY, -999);
    EXPECT_EQ(lastNotice(), "Bạn không đủ vàng");
    me->gold = 1000;
    wheel().pick(2);
    EXPECT_NE(wheel().balls[2]->targetY, -999);
    // While it falls it does not count yet.
    wheel().update();
    EXPECT_EQ(wheel().committedCost, 0);
    me->gold = 1000;
    // Ball 2 is still falling and the committed cost is 0, so 1000 gold is enough for this pick as
    // well.
    wheel().pick(3);
    EXPECT_NE(wheel().balls[3]->targetY, -999);
    ASSERT_TRUE(land(2));
    ASSERT_TRUE(land(3));
    // The costs are counted in update, so one more is run after the last landing. Four balls are
    // down, less one ticket and one gold bar: two paid picks, or 2000.
    wheel().update();
    EXPECT_EQ(wheel().paidPicks(), 2);
    EXPECT_EQ(wheel().committedCost, 2000);
    // The fifth pick needs 2000 committed plus 1000 for itself. 2999 is refused and exactly 3000
    // is accepted.
    me->gold = 2999;
    wheel().pick(4);
    EXPECT_EQ(wheel().balls[4]->targetY, -999);
    me->gold = 3000;
    wheel().pick(4);
    EXPECT_NE(wheel().balls[4]->targetY, -999);
}

TEST_F(LuckyWheelTest, PricesThatOverflowThirtyTwoBitsAreCheckedInSixtyFourAndGemsCountBothKinds) {
    // The price alone still fits into 32 bits, whose largest value is 2,147,483,647. Two of them
    // do not.
    openAndStop(3, 1, 2000000000);
    auto me = Char::me();
    me->gems = 2000000000;
    wheel().pick(0);
    ASSERT_TRUE(land(0));
    wheel().update();
    ASSERT_EQ(wheel().committedCost, 2000000000);
    // The next pick needs 4,000,000,000 in gems: more than any 32-bit sum could say.
    me->gems = 2000000000;
    // Brings the total to exactly 2,147,483,647, the largest 32-bit value. In 32 bits the needed
    // 4,000,000,000 would wrap to -294,967,296, and this total would wrongly seem enough.
    me->rubies = 147483647;
    wheel().pick(1);
    EXPECT_EQ(wheel().balls[1]->targetY, -999);
    EXPECT_EQ(lastNotice(), "Bạn không đủ ngọc");
    EXPECT_EQ(me->gemTotal(), 2147483647);
    // Both kinds together reach it, although their sum overflows 32 bits.
    me->rubies = 2000000000;
    EXPECT_EQ(me->gemTotal(), 4000000000);
    // The total now equals the need, and equal is enough.
    wheel().pick(1);
    EXPECT_NE(wheel().balls[1]->targetY, -999);
}

TEST_F(LuckyWheelTest, DigitKeysPickOnlyBallsThatExist) {
    openAndStop(3);
    Char::me()->gold = 1000000;
    // Slots 1 to 7 are all down but there are three balls, so slots 4 to 7 name none. One
    // updateKey handles all the slots: each of the three balls gets its target.
    for (size_t slot = 1; slot <= 7; ++slot) GameCanvas::keysPressed[slot] = true;
    wheel().updateKey();
    for (const auto& b : wheel().balls) EXPECT_NE(b->targetY, -999);
    EXPECT_EQ(wheel().balls.size(), 3u);
    // An index below and one far above the list. Nothing is compared afterwards; the calls just
    // have to return without touching a ball that is not there.
    wheel().pick(-1);
    wheel().pick(500);
}

TEST_F(LuckyWheelTest, WithLowGraphicsTheRingIsTheOriginAndBallsCanStillBePicked) {
    // Must be set before the round opens, because opening lays out the ring and places the balls.
    GameCanvas::lowGraphics = true;
    openAndStop(4);
    // The bitwise or is 0 exactly when both coordinates are 0.
    for (size_t i = 0; i < 175; ++i) ASSERT_EQ(wheel().ringX[i] | wheel().ringY[i], 0);
    for (const auto& b : wheel().balls) {
        EXPECT_EQ(b->posX, 0);
        EXPECT_EQ(b->posY, 0);
    }
    Char::me()->gold = 1000000;
    // Slot numbers start at 1 and ball indexes at 0, so slot 1 picks ball 0.
    GameCanvas::keysPressed[1] = true;
    wheel().updateKey();
    EXPECT_NE(wheel().balls[0]->targetY, -999);
}

TEST_F(LuckyWheelTest, TheAutomationsSwitchHidesTheAutoButtonAndClosingTurnsItOff) {
    openAndStop(3);
    ModSettings::autoLuckyWheel = true;
    // Button 2 is the automatic one and button 1 closes the wheel. While the automation's switch
    // is on, button 2 has no effect.
    wheel().pressButton(2);
    EXPECT_FALSE(LuckyWheelScr::autoOn) << "the automatic button is the automation's";
    wheel().pressButton(1);
    EXPECT_FALSE(ModSettings::autoLuckyWheel);
    EXPECT_EQ(lastNotice(), "Đã tắt Auto VQMM (0)");
    EXPECT_FALSE(GameScr::getInstance().luckyWheelOpen);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

TEST_F(LuckyWheelTest, TheAutomaticSpinnerPicksExistingBallsDrawsAndStopsWhenSwitchedOff) {
    Char::me()->gold = 1000000;
    // The fields in order: 0 for a new round, the number of icons, the icons, the currency kind,
    // the price of 100 and the ticket template. The count must match the icons that follow, or the
    // later fields are read from the wrong place.
    dispatch(-127, Body().i8(0).i8(3).i16(10).i16(11).i16(12).i8(0).i32(100).i16(1234).bytes);
    ASSERT_EQ(GameCanvas::currentScreen.get(), &wheel());
    ASSERT_EQ(wheel().balls.size(), 3u);
    h.frames(60);  // the circling ends
    wheel().pressButton(2);
    ASSERT_TRUE(LuckyWheelScr::autoOn);
    EXPECT_EQ(wheel().pressedButton, 2);
    // Seven picks 0.3 s apart (balls 3 to 6 do not exist), 0.8 s, then the draw.
    h.frames(90);
    for (const auto& b : wheel().balls) EXPECT_TRUE(b->landed);
    EXPECT_GE(wheel().state, 2) << "the spinner pressed the draw button";
    // Time for the pose and for the random wait of 2 to 3 seconds before the prizes are asked for.
    h.frames(120);
    ASSERT_GE(sentOf(-127).size(), 1u);
    // Three balls picked: the picks aimed at balls 3 to 6 are not counted.
    EXPECT_EQ(sentOf(-127)[0].bytes, (std::vector<int8_t>{2, 3}));
    dispatch(-127, Body().i8(1).i8(3).i16(40).i16(41).i16(42).bytes);
    EXPECT_EQ(wheel().state, 3);
    // The second press just asks the spinner to stop. It may be in the middle of a wait, so the
    // frames below give it time to notice the request and clear it.
    wheel().pressButton(2);
    EXPECT_FALSE(LuckyWheelScr::autoOn);
    h.frames(200);
    EXPECT_FALSE(LuckyWheelScr::autoStopRequested) << "the spinner ended and cleared its request";
    // Counted after the spinner has ended, so requests it sent before do not matter. Another 200
    // frames must add none.
    const size_t requests = sentOf(-127).size();
    h.frames(200);
    EXPECT_EQ(sentOf(-127).size(), requests) << "nothing more after it ended";
}

TEST_F(LuckyWheelTest, ARoundAndItsPrizesArriveFromTheServer) {
    // Values that differ from each other, so that two fields read in the wrong order would show up
    // in the checks below.
    dispatch(-127, Body().i8(0).i8(2).i16(5).i16(6).i8(1).i32(250).i16(99).bytes);
    ASSERT_EQ(GameCanvas::currentScreen.get(), &wheel());
    EXPECT_EQ(wheel().price, 250);
    EXPECT_EQ(wheel().currencyKind, 1);
    EXPECT_EQ(wheel().ticketTemplate, 99);
    EXPECT_EQ(wheel().balls[1]->icon, 6);
    // Here 1 means prizes, followed by their number and icons. They are taken although no ball was
    // picked, and the state goes to 3.
    dispatch(-127, Body().i8(1).i8(1).i16(300).bytes);
    EXPECT_EQ(wheel().state, 3);
    EXPECT_EQ(wheel().prizes, (std::vector<int16_t>{300}));
}
