// The new interface's lucky wheel: the request bytes and the id counter with its wrap, the replies
// (info, spin, refused, stale, broken ones that change nothing), the highlight's path and its
// slowing as a table, the result box and its limit, the reveal, the close rules while busy, the
// time-out on the monotonic clock, and taps on cells and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "IvraPanelTest.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "game/PointerInput.h"
#include "host/testing/ManualClock.h"
#include "media/DrawContext.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "ui2/IvraSkin.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/RewardReveal.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

using ivratest::IvraPanelTest;

namespace {

using Wheel = LuckyWheelPanel;

// The template SetUp registers. Rewards of kind 777 have no entry there, so they show the fallback
// name.
constexpr int16_t kGem = 901;

// Writes one item: 2 + 4 + 1 + 1 = 8 bytes, plus 8 for each option. The option count is a single
// byte, so the refused count of 101 still fits in it.
void wheelItem(testserver::Body& b, int kind, int quantity, int options = 0) {
    b.i16(kind).i32(quantity).i8(0).i8(options);
    for (int o = 0; o < options; ++o) b.i32(0).i32(1);
}

// Appends to its own copy of b. The quantity is the wheel position plus one, so a test can tell
// from a cell's quantity which position filled it: position 15 holds 16.
testserver::Body cellsOf(testserver::Body b, int count = 16) {
    b.i8(count);
    for (int i = 0; i < count; ++i) wheelItem(b, kGem, i + 1);
    return b;
}

testserver::Body infoReply(int32_t id) { return cellsOf(testserver::Body().i8(0).i32(id)); }

// Action 1, the id, the 16 cells, then the reward count, the stop position and the rewards. The
// first reward is one gem, the second 1500 of the unknown kind 777, the rest one each of 777. The
// count is written as given, so a test can make it disagree with what was asked.
testserver::Body spinReply(int32_t id, int rewards, int stop, int options = 0) {
    testserver::Body b = cellsOf(testserver::Body().i8(1).i32(id));
    b.i8(rewards).i8(stop);
    for (int i = 0; i < rewards; ++i) wheelItem(b, i == 0 ? kGem : 777, i == 1 ? 1500 : 1, options);
    return b;
}

class LuckyWheelTest : public IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        // The notices are read back from this box's list, so it has to exist before a test runs.
        if (!GameScr::infoBox) InfoMessageBox::getInstance().init();
        // Closing the wheel is expected to lead back to this screen.
        GameScr::getInstance().show();
        GameCanvas::showRewardEffect = true;
        ItemTemplateTable::addTemplate(
            std::make_shared<ItemTemplate>(kGem, 12, 3, "Ngọc Gió", "Viên ngọc thổi gió", 1, 0, 3305, -1, true));
    }
    static Wheel& wheel() { return Wheel::getInstance(); }
    static void reply(const testserver::Body& rest) { route(Cmd::Panel::LUCKY_WHEEL, rest); }
    std::vector<int8_t> lastRequest() const {
        const auto sent = sentOf(Cmd::PANEL);
        // An empty result makes the byte comparison fail cleanly, where back() on an empty list
        // would be undefined.
        return sent.empty() ? std::vector<int8_t>{} : sent.back().bytes;
    }
    // Opens the wheel and answers its info request.
    void openWithPrizes() {
        wheel().show();
        // The reply has to carry the id of the request just sent, or it would count as stale and
        // the wheel would stay pending.
        reply(infoReply(wheel().pendingId));
        // A fatal check in a helper leaves the helper, not the test that called it.
        ASSERT_FALSE(wheel().pending);
    }
    static void runSpin() {
        // The longest spin, to position 15, takes 335 updates. The cap of 1000 turns a wheel that
        // does not stop into a failed check instead of a hang.
        for (int i = 0; i < 1000 && wheel().spinning; ++i) wheel().update();
    }
    // Counts messages whose whole text equals the given one, passing over null entries.
    static size_t notices(const std::string& text) {
        size_t n = 0;
        const auto& list = GameScr::infoBox->list->messages;
        for (int32_t i = 0; i < list.size(); ++i)
            if (list.get(i) && list.get(i)->text == text) ++n;
        return n;
    }
    // Press and release each get their own updateKey(), so the panel sees the two halves of a tap
    // in separate passes, as it would over two frames.
    static void tap(int32_t x, int32_t y) {
        gametest::press(x, y);
        wheel().updateKey();
        gametest::release(x, y);
        wheel().updateKey();
    }
    // exists() is asked first, so getInstance() is not called while there is no reveal.
    static bool revealShown() { return RewardReveal::exists() && RewardReveal::getInstance().visible; }
};

TEST_F(LuckyWheelTest, RequestsCarryTheirBytesAndIdsWrapToOne) {
    wheel().show();
    EXPECT_EQ(GameCanvas::currentScreen, Wheel::instance);
    // Sub-kind 7, action 0 for info, then the id 1 as four bytes, highest first.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{7, 0, 0, 0, 0, 1}));
    // One at a time.
    wheel().requestSpin(1);
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), 1u);
    reply(infoReply(1));

    wheel().requestSpin(20);
    // Action 1 is a spin: the id 2, then the count. The refused requestSpin(1) above used up no
    // id.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{7, 1, 0, 0, 0, 2, 20}));
    // Without this the open request would block every call below, and the loop would say nothing
    // about the counts.
    wheel().clearPending();
    for (int count : {0, 2, 19, 21}) wheel().requestSpin(count);
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), 2u) << "only 1 or 20";

    wheel().nextRequestId = std::numeric_limits<int32_t>::max();
    wheel().requestSpin(1);
    // The largest id is 7F FF FF FF. The last three bytes read as -1 in signed form.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{7, 1, 0x7F, -1, -1, -1, 1}));
    wheel().clearPending();
    wheel().requestInfo();
    // The id after the largest is 1, neither 0 nor a negative number.
    EXPECT_EQ(wheel().pendingId, 1);
    wheel().clearPending();

    // Hidden, or off the new interface: nothing leaves.
    wheel().hide();
    wheel().requestSpin(1);
    GameCanvas::isNewInterface = false;
    wheel().show();
    // The four are the first info, the spin of 20, the spin with the largest id and the info after
    // the wrap.
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), 4u);
}

TEST_F(LuckyWheelTest, TheHighlightSlowsByATableAndStopsOnThePrize) {
    const int32_t delays[] = {3, 3, 3, 3, 4, 4, 5, 6, 8, 9, 11, 14, 17, 20, 24, 29, 34};
    // r is the number of steps still to go: r = 17 reads entry 0 (3 ticks) and r = 1, the last
    // step, reads entry 16 (34 ticks).
    for (int32_t r = 17; r >= 1; --r) EXPECT_EQ(Wheel::delayFor(r), delays[17 - r]) << r;
    EXPECT_EQ(Wheel::delayFor(18), 3);
    EXPECT_EQ(Wheel::delayFor(60), 3);

    struct Case {
        int stop, steps, ticks, cell;
    };
    // Steps are three rounds of the 16 border cells plus the stop position: 48 + 15 = 63. For 48
    // steps, the first 31 take 3 ticks each, 93 in all, and the last 17 take the table's sum of
    // 197, which gives 290. Each further position adds one 3-tick step, so position 8 needs 290 +
    // 24 = 314. Cells are numbered by rows of five, so position 8 is the far corner, 24, and
    // position 15 is cell 5, just below the start.
    const Case cases[] = {{0, 48, 290, 0}, {1, 49, 293, 1}, {15, 63, 335, 5}, {8, 56, 314, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        openWithPrizes();
        wheel().requestSpin(1);
        reply(spinReply(wheel().pendingId, 1, c.stop));
        ASSERT_TRUE(wheel().spinning);
        EXPECT_EQ(wheel().totalSteps, c.steps);
        EXPECT_EQ(wheel().highlightedCell, 0);
        int ticks = 0;
        std::vector<int32_t> visited;
        while (wheel().spinning && ticks < 1000) {
            wheel().update();
            ++ticks;
            // Adds a cell only when the highlight has moved, so the ticks spent waiting on one
            // cell leave a single entry.
            if (visited.empty() || visited.back() != wheel().highlightedCell) visited.push_back(wheel().highlightedCell);
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(wheel().highlightedCell, c.cell);
        EXPECT_EQ(wheel().targetCell, c.cell);
        // The border clockwise, one cell a step.
        ASSERT_GE(visited.size(), 16u);
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(visited[i], Wheel::path[i]) << i;
        EXPECT_EQ(wheel().cells[Wheel::kCentre], wheel().cells[size_t(c.cell)]) << "the centre shows the prize";
        // Reveal and wheel are both closed so the next case opens afresh, with the highlight back
        // on cell 0.
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
        wheel().close();
    }
}

TEST_F(LuckyWheelTest, ASpinFillsTheResultBoxAndTheRevealWhichKeepItsItems) {
    openWithPrizes();
    wheel().requestSpin(1);
    reply(spinReply(wheel().pendingId, 1, 3));
    runSpin();
    // A single spin adds just its reward line. The heading checked below belongs to a spin of 20.
    ASSERT_EQ(wheel().resultRows.size(), 1u);
    EXPECT_EQ(wheel().resultRows[0].text, "Bạn vừa nhận được 1 Ngọc Gió");
    ASSERT_TRUE(revealShown());
    EXPECT_EQ(RewardReveal::getInstance().items.size(), 1u);
    EXPECT_EQ(RewardReveal::getInstance().items[0].text, "Ngọc Gió");
    RewardReveal::getInstance().close();

    wheel().requestSpin(20);
    reply(spinReply(wheel().pendingId, 20, 0));
    runSpin();
    // One line from the first spin, one heading and 20 rewards. Row 2 is therefore the gem and row
    // 3 the second reward.
    ASSERT_EQ(wheel().resultRows.size(), 22u);
    EXPECT_EQ(wheel().resultRows[1].text, "=== Kết quả quay 20 lần ===");
    EXPECT_EQ(wheel().resultRows[3].text, "Bạn vừa nhận được 1,500 Vật phẩm") << "a template the table lacks";
    EXPECT_GT(wheel().resultScroll.maxY, 0);
    EXPECT_EQ(wheel().resultScroll.targetY, wheel().resultScroll.maxY) << "scrolled to its end";
    ASSERT_TRUE(revealShown());
    // A copy of the list, taken before the reveal is closed, so its entries can still be checked
    // after the wheel has moved on.
    const auto shown = RewardReveal::getInstance().items;
    ASSERT_EQ(shown.size(), 20u);
    RewardReveal::getInstance().close();

    // The next info replaces the cells; what the reveal was given stays as it was.
    reply(infoReply(wheel().pendingId));
    EXPECT_EQ(shown[1].item->quantity, 1500);

    // At most 100 lines, the oldest dropped first.
    for (int i = 0; i < 4; ++i) {
        wheel().requestSpin(20);
        reply(spinReply(wheel().pendingId, 20, 0));
        runSpin();
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
    }
    // Each of the four spins adds 21 lines: 22 + 84 = 106, so the six oldest are gone.
    EXPECT_EQ(wheel().resultRows.size(), 100u);
    EXPECT_EQ(wheel().resultRows.back().text, "Bạn vừa nhận được 1 Vật phẩm");
}

TEST_F(LuckyWheelTest, RefusedStaleAndBrokenRepliesShowNothing) {
    openWithPrizes();
    // Kept to show that a bad reply leaves the cells as they were, even when it fails after all of
    // them have been read.
    const auto before = wheel().cells;
    struct Case {
        const char* what;
        int count;
        // A function of the id, because the id is known only once the case has sent its request.
        testserver::Body (*body)(int32_t id);
        bool endsRequest;
        const char* warning;
    };
    // The reward count must equal the count asked for, stop positions run from 0 to 15, and there
    // must be 16 cells. A current id ends the request even when the reply is bad, while a stale
    // one leaves it open for the real answer.
    const Case cases[] = {
        {"twenty asked, one given", 20, [](int32_t id) { return spinReply(id, 1, 2); }, true,
         "VongQuay response: Số phần thưởng vòng quay không hợp lệ."},
        {"stop 16", 1, [](int32_t id) { return spinReply(id, 1, 16); }, true,
         "VongQuay response: Ô dừng vòng quay không hợp lệ."},
        {"15 cells", 1, [](int32_t id) { return cellsOf(testserver::Body().i8(1).i32(id), 15); }, true,
         "VongQuay response: Số ô vòng quay không hợp lệ."},
        {"101 options", 1, [](int32_t id) { return spinReply(id, 1, 2, 101); }, true,
         "VongQuay response: Số option vòng quay không hợp lệ."},
        {"cut short", 1,
         [](int32_t id) {
             auto b = spinReply(id, 1, 2);
             // The last reward is 8 bytes long, so the cut takes its final two. The cells before
             // it are whole, and still none of them may be taken over.
             b.bytes.resize(b.bytes.size() - 2);
             return b;
         },
         true, "VongQuay response: "},
        {"refused", 1, [](int32_t id) { return testserver::Body().i8(2).i32(id); }, true, nullptr},
        {"action 9", 1, [](int32_t id) { return testserver::Body().i8(9).i32(id); }, true, nullptr},
        {"info for a spin", 1, [](int32_t id) { return infoReply(id); }, true, nullptr},
        {"stale id", 1, [](int32_t id) { return spinReply(id - 1, 1, 2); }, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A request that is still pending would make requestSpin() do nothing.
        wheel().clearPending();
        wheel().requestSpin(c.count);
        ASSERT_TRUE(wheel().pending);
        reply(c.body(wheel().pendingId));
        EXPECT_EQ(wheel().pending, !c.endsRequest);
        EXPECT_FALSE(wheel().spinning);
        EXPECT_FALSE(revealShown());
        EXPECT_TRUE(wheel().resultRows.empty());
        if (c.warning) EXPECT_TRUE(warned(c.warning));
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(wheel().cells[i], before[i]) << i;
    }
    // A reply while the panel is closed is ignored.
    wheel().clearPending();
    wheel().requestSpin(1);
    const int32_t id = wheel().pendingId;
    // Clears just the flag and leaves the request and its id alone, so the reply matches and is
    // ignored purely because the panel is closed.
    wheel().visible = false;
    reply(spinReply(id, 1, 2));
    EXPECT_FALSE(wheel().spinning);
}

TEST_F(LuckyWheelTest, WhileBusyThePlayerCannotCloseItAndTheTimeOutRunsOnTheMonotonicClock) {
    // Moves the clock on before the request is made. A wait measured from the earlier time would
    // end 5 ms too soon and fail the check at exactly 10 s.
    harness.clock().advanceMs(5);
    openWithPrizes();
    wheel().requestSpin(1);
    // Notices stay in the list, so the check below compares with this count instead of expecting a
    // fixed number.
    const size_t busyBefore = notices(Wheel::kBusyNotice);
    // The key that closes the wheel when it is idle, as the end of this test shows.
    GameCanvas::keysPressed[4] = true;
    wheel().updateKey();
    // The close button, and a tap outside the frame.
    tap(wheel().closeX() + wheel().closeW() / 2, wheel().closeY() + wheel().closeH() / 2);
    EXPECT_EQ(GameCanvas::currentScreen, Wheel::instance);
    EXPECT_GT(notices(Wheel::kBusyNotice), busyBefore);
    EXPECT_EQ(GameScr::infoBox->list->messages.last()->text, Wheel::kBusyNotice);
    tap(2, 2);
    EXPECT_EQ(GameCanvas::currentScreen, Wheel::instance);

    // A wall-clock jump does nothing; 10 s of the monotonic clock give up.
    harness.clock().setWallMs(0);
    harness.clock().advanceMs(10000);
    wheel().update();
    // Exactly 10000 ms is still within the limit. The request is given up at 10001.
    EXPECT_TRUE(wheel().pending);
    harness.clock().advanceMs(1);
    wheel().update();
    EXPECT_FALSE(wheel().pending);
    EXPECT_EQ(GameScr::infoBox->list->messages.last()->text, Wheel::kTimeoutNotice);
    // The late reply is stale.
    reply(spinReply(2, 1, 4));
    // The info request had id 1 and the spin that timed out id 2, so this reply carries the right
    // id but no longer has a request to answer.
    EXPECT_FALSE(wheel().spinning);

    // While spinning, still no close; once done, the key closes it.
    wheel().requestSpin(1);
    // The reply ends the request, so from here it is the running spin, not a pending reply, that
    // keeps the wheel open.
    reply(spinReply(wheel().pendingId, 1, 4));
    ASSERT_TRUE(wheel().spinning);
    GameCanvas::keysPressed[4] = true;
    wheel().updateKey();
    EXPECT_EQ(GameCanvas::currentScreen, Wheel::instance);
    runSpin();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
    GameCanvas::keysPressed[4] = true;
    wheel().updateKey();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(wheel().visible);
    EXPECT_TRUE(wheel().resultRows.empty()) << "closing forgets the results";
}

TEST_F(LuckyWheelTest, TapsSelectCellsOpenPrizesAndSpin) {
    wheel().show();
    // Waiting on the prizes: a tap in the frame does nothing.
    tap(wheel().cellX(4) + 10, wheel().cellY(4) + 10);
    // -1 means that no cell is selected.
    EXPECT_EQ(wheel().selectedCell, -1);
    reply(infoReply(wheel().pendingId));
    // The empty centre is selected without a popup; an inner cell is neither drawn nor tapped.
    tap(wheel().cellX(Wheel::kCentre) + 10, wheel().cellY(Wheel::kCentre) + 10);
    EXPECT_EQ(wheel().selectedCell, Wheel::kCentre);
    EXPECT_FALSE(wheel().detailPopup.isOpen());
    tap(wheel().cellX(6) + 10, wheel().cellY(6) + 10);
    // Still the centre: a tap on an inner cell neither selects it nor clears the earlier
    // selection.
    EXPECT_EQ(wheel().selectedCell, Wheel::kCentre);
    tap(wheel().cellX(5) + 10, wheel().cellY(5) + 10);
    EXPECT_EQ(wheel().selectedCell, 5);
    ASSERT_TRUE(wheel().detailPopup.isOpen());
    EXPECT_EQ(wheel().detailPopup.item, wheel().cells[5]);
    // Cell 5 comes last on the clockwise path, at position 15, and cellsOf() gave that position 15
    // + 1.
    EXPECT_EQ(wheel().cells[5]->quantity, 16) << "wheel position 15";
    // A tap outside the popup closes it and goes on to the button under it.
    tap(wheel().button1X + 5, wheel().buttonY + 5);
    EXPECT_FALSE(wheel().detailPopup.isOpen());
    EXPECT_EQ(wheel().selectedCell, -1);
    // One tap did both: it closed the popup and sent a spin of 1. Its id is 2, as the info request
    // took 1.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{7, 1, 0, 0, 0, 2, 1}));
    // The spin just sent is unanswered and would block the one for 20.
    wheel().clearPending();
    tap(wheel().button20X + 5, wheel().buttonY + 5);
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{7, 1, 0, 0, 0, 3, 20}));
    wheel().clearPending();
    // Outside the frame, idle: closed.
    tap(2, 2);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

TEST_F(LuckyWheelTest, TheLayoutFollowsTheCentreAndItsFallbackFrame) {
    // Loaded first, so there is a background to save before it is taken away.
    IvraSkin::ensureLoaded();
    const auto bg = IvraSkin::panelBackground;
    // With no background image the wheel falls back to a fixed frame of 370 x 227, which makes the
    // numbers below independent of the artwork.
    IvraSkin::panelBackground = nullptr;
    wheel().show();
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    EXPECT_EQ(wheel().frameW, 370);
    EXPECT_EQ(wheel().frameH, 227);
    // Half of the fallback frame, rounded down: 370 / 2 = 185 and 227 / 2 = 113.
    const int32_t left = cx - 185, top = cy - 113;
    EXPECT_EQ(wheel().frameX, left + 10);
    EXPECT_EQ(wheel().frameY, top - 8);
    EXPECT_EQ(wheel().gridX, left + 170);
    EXPECT_EQ(wheel().gridY, top + 32);
    EXPECT_EQ(wheel().columnW, 102);
    EXPECT_EQ(wheel().buttonW, 42);
    EXPECT_EQ(wheel().button20X, left + 116);
    EXPECT_EQ(wheel().buttonY, top + 194);
    // The skin is shared static state, so it is put back for the paint below and for later tests.
    // The checks in between are not fatal, so a failed one still gets here.
    IvraSkin::panelBackground = bg;
    // The drawn cells: the border and the centre, at their grid places.
    reply(infoReply(wheel().pendingId));
    // Has to be in place before paint(), since it records the draw calls made while it exists.
    mediatest::RecordingScope rec;
    DrawContext g;
    wheel().paint(g);
    const auto labels = rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel);
    const auto has = [&](const std::string& t) {
        return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.text == t; });
    };
    EXPECT_TRUE(has("Vòng quay"));
    EXPECT_TRUE(has("Quay 1 lần"));
    EXPECT_TRUE(has("Quay 20 lần"));
    // The price line covers both buttons: 100 for one spin and 20 x 100 = 2000 for twenty.
    EXPECT_TRUE(has("Quay 1 lần (100 Ngọc)  -  Quay 20 lần (2000 Ngọc)"));
}

TEST_F(LuckyWheelTest, OnAScreenNarrowerThanTheFrameTheCloseButtonStaysOnIt) {
    wheel().show();
    reply(infoReply(wheel().pendingId));
    const int32_t width = GameCanvas::width;
    // Narrowed after show(), so the frame keeps its place and sticks out 60 pixels past the right
    // edge. closeX() has to follow the current width, not the frame.
    GameCanvas::width = wheel().frameX + wheel().frameW - 60;
    EXPECT_LE(wheel().closeX() + wheel().closeW(), GameCanvas::width);
    EXPECT_GE(wheel().closeY(), 0);
    // Moved inwards, the button lies over a cell of the grid, and the tap must close the wheel,
    // not select that cell.
    tap(wheel().closeX() + wheel().closeW() / 2, wheel().closeY() + wheel().closeH() / 2);
    // Restored before the last check, as the width is static and shared with other tests.
    GameCanvas::width = width;
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance) << "before the grid's cell under it";
}

}  // namespace
