// The radar card screen filled by the world's card list: it shows itself, pages five cards at a
// time, moves the selection across pages, switches to the cards in use, fills its two bars (an
// amount needed of 0 or less leaves the level bar empty) and sends the use of the selected card.
#include <gtest/gtest.h>

#include <string>

#include "core/Main.h"
#include "game/GameFixture.h"
#include "media/Image.h"
#include "net/Cmd.h"
#include "start/RadarScreen.h"
#include "testserver/world/RadarPart.h"
#include "world/RadarCard.h"

using gametest::dispatch;
using testserver::Body;
using testserver::RadarPart;

namespace {

// The command number shared by both directions: tests dispatch it as a server message and look for
// it among the sent ones.
constexpr int kRadar = 127;

// Runs the radar screen inside a started game. The screen is a single instance with static lists,
// so they are cleared after the base SetUp and again before the base TearDown, while the game
// still exists.
class Radar : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RadarScreen::resetState();
    }
    void TearDown() override {
        RadarScreen::resetState();
        GameTest::TearDown();
    }
    static RadarScreen& screen() { return RadarScreen::getInstance(); }
    // Delivers the test server's card list through the normal message path, so nothing on the
    // screen is filled in by hand.
    static void cards() { dispatch(kRadar, RadarPart::cards()); }
};

}  // namespace

TEST_F(Radar, TwelveCardsMakeThreePagesAndTheListShowsTheScreen) {
    cards();
    auto& s = screen();
    EXPECT_EQ(GameCanvas::currentScreen.get(), &s);
    EXPECT_EQ(RadarScreen::allCards.size(), 12);
    EXPECT_EQ(RadarScreen::collected, 3);
    // 12 cards at 5 a page need 3 pages, the last one partly empty. Pages count from 1, slots from
    // 0, so slot 2 is the middle one.
    EXPECT_EQ(s.pageCount, 3);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.selectedSlot, 2);
    EXPECT_EQ(RadarScreen::pageSlots, (std::array<int32_t, 5>{4201, 4202, 4203, 4204, 4205}));
    s.turnPage(true);
    s.turnPage(true);
    // Two pages show ten cards, leaving 4211 and 4212; -1 marks a slot without a card.
    EXPECT_EQ(RadarScreen::pageSlots, (std::array<int32_t, 5>{4211, 4212, -1, -1, -1})) << "the last page's two cards";
    s.turnPage(true);
    EXPECT_EQ(s.page, 3) << "no page past the last";
}

TEST_F(Radar, TheSelectionMovesAcrossPagesAndStopsAtTheEnds) {
    cards();
    auto& s = screen();
    struct Case {
        int32_t page, slot;
        bool previous;
        int32_t wantPage, wantSlot;
    };
    // In order: stop at the last slot, step back to the end of page 1, step on to the start of
    // page 2, stop at the first slot, and a plain step. Slot 4 of page 3 is empty, so the end is
    // set by the slots and not by the last card.
    const Case cases[] = {
        {3, 4, false, 3, 4}, {2, 0, true, 1, 4}, {1, 4, false, 2, 0}, {1, 0, true, 1, 0}, {2, 2, false, 2, 3},
    };
    for (const Case& c : cases) {
        s.page = c.page;
        s.selectedSlot = c.slot;
        s.moveSelection(c.previous);
        EXPECT_EQ(s.page, c.wantPage) << c.page << "/" << c.slot;
        EXPECT_EQ(s.selectedSlot, c.wantSlot) << c.page << "/" << c.slot;
    }
}

TEST_F(Radar, ThreeOfTwelveCollectedFillAQuarterOfTheBar) {
    cards();
    auto& s = screen();
    ASSERT_TRUE(s.collectionFill) << "the bar's picture";
    // update() looks up the selected card and works out the bars, so it has to run before either
    // is read.
    s.update();
    ASSERT_TRUE(s.selectedCard);
    EXPECT_EQ(s.collectionBar, s.collectionFill->getWidth() / 4);
}

TEST_F(Radar, TheLevelBarFollowsTheAmountAndStaysEmptyWithoutAnAmountNeeded) {
    cards();
    auto& s = screen();
    ASSERT_TRUE(s.levelFill);
    const int32_t h = s.levelFill->getHeight();
    struct Case {
        int8_t amount, needed;
        int32_t bar;
    };
    // The amount is turned into a percentage first: 2 of 5 is 40, so the bar is h * 40 / 100. An
    // amount above the need stops at the full height, a negative one at 0, and a need of 0 or less
    // must not be divided by.
    const Case cases[] = {{2, 5, h * 40 / 100}, {5, 5, h}, {0, 5, 0}, {3, 0, 0}, {3, -2, 0}, {9, 5, h}, {-3, 5, 0}};
    // Slot 2 is the one selected after the list arrives, so the messages change the card whose bar
    // is being read.
    const auto card = RadarCard::findCard(&RadarScreen::allCards, RadarScreen::pageSlots[2]);
    ASSERT_TRUE(card);
    for (const Case& c : cases) {
        // Kind 3 carries the card's id in two bytes, then the amount and the amount needed as
        // signed bytes.
        dispatch(kRadar, Body().i8(3).i16(int16_t(card->cardId)).i8(c.amount).i8(c.needed));
        s.update();
        EXPECT_EQ(s.levelBar, c.bar) << int(c.amount) << " of " << int(c.needed);
    }
}

TEST_F(Radar, TheListOfCardsInUseHasItsOwnPagesAndTheUseButtonSendsTheSelectedCard) {
    cards();
    auto& s = screen();
    EXPECT_EQ(RadarScreen::cardsInUse.size(), 1);
    // Button 0 switches between all cards and those in use; 1 uses the selected card and 2 closes
    // the screen.
    s.pressButton(0);
    EXPECT_FALSE(RadarScreen::showingAll);
    EXPECT_EQ(s.pageCount, 1);
    EXPECT_EQ(s.selectedSlot, 0);
    s.update();
    ASSERT_TRUE(s.selectedCard);
    s.pressButton(1);
    const auto sent = sentOf(kRadar);
    ASSERT_EQ(sent.size(), 1u);
    // A 1, then the id with its high byte first: 4202 is 16 * 256 + 106, so the bytes are 16 and
    // 106.
    EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{1, int8_t(4202 >> 8), int8_t(4202 & 0xFF)}));
    // An empty slot: nothing is selected and nothing is sent.
    s.moveSelection(false);
    // The move changes only the slot; selectedCard follows in update(), which finds nothing in
    // slot 1 as one card is in use.
    s.update();
    EXPECT_FALSE(s.selectedCard);
    s.pressButton(1);
    EXPECT_EQ(sentOf(kRadar).size(), 1u);
    // The server puts another card in use: the list grows.
    dispatch(kRadar, Body().i8(1).i16(4205).i8(1));
    EXPECT_EQ(RadarScreen::cardsInUse.size(), 2);
    s.pressButton(2);
    EXPECT_NE(GameCanvas::currentScreen.get(), &s) << "the close button returns to the game";
}

TEST_F(Radar, TheKeysMoveScrollUseSwitchAndCloseOnPhoneAndDesktop) {
    // One key press with the slot, list, message and closing expected after it. Phone and desktop
    // use different numbers; key 4 moves left on a phone and does nothing on a desktop, yet is
    // cleared there too.
    struct Case {
        bool pc;
        int key;
        int32_t slot;
        bool all, sent, closed;
    };
    // From slot 2 of page 1 of all cards: left, right, fire (use), left soft (switch), right soft.
    const Case cases[] = {
        {false, 4, 1, true, false, false}, {false, 6, 3, true, false, false}, {false, 5, 2, true, true, false},
        {false, 12, 0, false, false, false}, {false, 13, 2, true, false, true}, {true, 23, 1, true, false, false},
        {true, 24, 3, true, false, false},  {true, 25, 2, true, true, false},  {true, 4, 2, true, false, false},
    };
    const bool wasPc = Main::isPC;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pc) + " key " + std::to_string(c.key));
        Main::isPC = c.pc;
        // Sending the list again puts the screen back to page 1, slot 2 and all cards, and reopens
        // it after a case that closed it.
        cards();
        auto& s = screen();
        s.update();
        // Sent messages pile up over the cases, so only the difference counts.
        const size_t before = sentOf(kRadar).size();
        GameCanvas::keysPressed[size_t(c.key)] = true;
        s.updateKey();
        EXPECT_EQ(s.selectedSlot, c.slot);
        EXPECT_EQ(RadarScreen::showingAll, c.all);
        EXPECT_EQ(sentOf(kRadar).size(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(GameCanvas::currentScreen.get() != &s, c.closed);
        EXPECT_FALSE(GameCanvas::keysPressed[size_t(c.key)]) << "every key is cleared";
    }
    Main::isPC = wasPc;
}

TEST_F(Radar, TheCollectionBarIsEmptyWithoutCards) {
    cards();
    auto& s = screen();
    // The selected card now comes from the list in use, so it can outlive the full list that is
    // cleared below.
    s.pressButton(0);
    s.update();
    ASSERT_TRUE(s.selectedCard) << "the card in use";
    // The full list gone while the card in use is still shown: no count to divide by.
    RadarScreen::allCards.clear();
    s.update();
    // With no cards the share would be a division by zero, so the bar must fall back to 0.
    EXPECT_EQ(s.collectionBar, 0);
}
