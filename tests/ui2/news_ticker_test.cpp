// The news ticker: its queue (priorities, repeats, the limit of ten) as a table of texts queued, the
// bar's motion counted on the update tick for texts of several lengths, the freeze under a dialog
// and the notice box, the greeting and the resets, and where the bar and the text are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "IvraPanelTest.h"
#include "media/MediaTestUtil.h"
#include "ui2/IvraImages.h"
#include "ui2/NewsTicker.h"
#include "world/MapFixture.h"

using ivratest::IvraPanelTest;

namespace {

// Drives the shared NewsTicker by hand through None, Expanding, SlideIn, Pause, SlideOut and
// Collapsing, counting ticks and reading its queue, current text and position. Texts wait in the
// queue and move to current when they are shown. step advances the motion, while update also
// handles the greeting and the switch away from the new interface. As the ticker is a singleton,
// cases that need an empty one clear it first. Drawing is checked from recorded draw calls.
class NewsTickerTest : public IvraPanelTest {
protected:
    static NewsTicker& ticker() { return NewsTicker::getInstance(); }
    // Lists waiting texts from head to tail; the text on the bar is in current and does not appear
    // here.
    static std::vector<std::string> queued() {
        std::vector<std::string> out;
        for (const auto& e : ticker().queue) out.push_back(e.text);
        return out;
    }
    // Steps until the state changes; the number of steps it took.
    static int32_t stepsIn(TickerState s) {
        // The step that leaves the state is counted too, and the result is 0 if the ticker is not
        // in that state. The cap of 1000 ends the loop if the state never changes.
        int32_t n = 0;
        while (ticker().state == s && n < 1000) {
            ticker().step();
            ++n;
        }
        return n;
    }
    // Stops on entering the state, before any step is spent in it, so stepsIn called next counts
    // the full length. A failed ASSERT here returns from this helper only, not from the calling
    // test.
    static void runTo(TickerState s) {
        for (int i = 0; i < 1000 && ticker().state != s; ++i) ticker().step();
        ASSERT_EQ(ticker().state, s);
    }
};

TEST_F(NewsTickerTest, TheQueueKeepsHighTextsAheadDropsRepeatsAndHoldsTen) {
    struct Op {
        const char* text;
        bool high;
    };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        std::vector<std::string> queue;
    };
    std::vector<Op> tenNormal, tenHigh, nineHighOneNormal;
    for (int i = 0; i < 10; ++i) {
        static const char* const n[] = {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"};
        static const char* const h[] = {"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9"};
        tenNormal.push_back({n[i], false});
        tenHigh.push_back({h[i], true});
        // n0 is queued first, but h1 to h9 each pass it, so it stands last when the eleventh text
        // arrives and is still the one dropped.
        nineHighOneNormal.push_back(i == 0 ? Op{"n0", false} : Op{h[i], true});
    }
    // Takes the list by value, so the shared lists of ten stay as they are for the other cases.
    const auto with = [](std::vector<Op> ops, Op last) {
        ops.push_back(last);
        return ops;
    };
    // Priority decides both place and loss. With ten Normal texts, adding x drops n0. With ten
    // High texts there is no Normal to give up, so the head h0 goes, even when the newcomer is
    // Normal.
    const Case cases[] = {
        {"a repeat queues once", {{"Tin A", false}, {"Tin A", false}}, {"Tin A"}},
        {"a repeat after another text queues again", {{"Tin A", false}, {"Tin B", false}, {"Tin A", false}},
         {"Tin A", "Tin B", "Tin A"}},
        {"blanks and empty texts are nothing; the rest is trimmed", {{"   ", false}, {"", true}, {"  Tin C \t", false}},
         {"Tin C"}},
        {"High goes ahead of the Normal ones, behind the earlier High",
         {{"a", false}, {"b", false}, {"c", true}, {"d", true}}, {"c", "d", "a", "b"}},
        {"an 11th drops the oldest Normal", with(tenNormal, {"x", false}),
         {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "x"}},
        {"ten High: a Normal drops the head", with(tenHigh, {"x", false}),
         {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "x"}},
        {"ten High: a High drops the head", with(tenHigh, {"y", true}),
         {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "y"}},
        {"the one Normal among High ones goes first", with(nineHighOneNormal, {"z", true}),
         {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "z"}},
    };
    for (const Case& c : cases) {
        ticker().clear();
        // Nothing steps the ticker here, so no text leaves the queue by being shown and the order
        // seen is purely that of enqueue.
        for (const Op& op : c.ops) ticker().enqueue(op.text, op.high ? TickerPriority::High : TickerPriority::Normal);
        EXPECT_EQ(queued(), c.queue) << c.what;
    }

    // The text shown is not queued again, even with the queue empty; nothing off the new interface.
    ticker().clear();
    ticker().enqueueNormal("Đang chạy");
    // By now the text has moved from the queue to current, so the repeat below can only be caught
    // by comparing with the text on the bar.
    runTo(TickerState::SlideIn);
    ticker().enqueueNormal("Đang chạy");
    EXPECT_TRUE(ticker().queue.empty());
    GameCanvas::isNewInterface = false;
    ticker().enqueueNormal("Khác");
    EXPECT_TRUE(ticker().queue.empty());
}

TEST_F(NewsTickerTest, TheTextSlidesInPausesAndSlidesOutByItsLength) {
    struct Case {
        std::string text;
        // Expected ticks in SlideIn, Pause and SlideOut.
        int32_t in, pause, out;
    };
    // Sliding in covers 190 pixels at 6 a tick, 32 ticks whatever the length. Sliding out takes
    // two ticks more than the letters: 22 for 20, 7 for 5, 42 for 40. The pause grows with length
    // but not in proportion: 30 ticks for 5 letters, 57 for 20, 90 for 40.
    const Case cases[] = {
        {std::string(20, 'a'), 32, 57, 22},
        {"abcde", 32, 30, 7},
        {std::string(40, 'b'), 32, 90, 42},
        // Letters count, not bytes: 26 letters pause 74 ticks.
        {NewsTicker::kGreeting, 32, 74, 28},
    };
    for (const Case& c : cases) {
        ticker().clear();
        ticker().enqueueNormal(c.text);
        // The first step only moves from None to Expanding; the 20 ticks of opening are counted
        // after it.
        ticker().step();
        EXPECT_EQ(ticker().state, TickerState::Expanding) << c.text;
        EXPECT_EQ(stepsIn(TickerState::Expanding), 20) << c.text;
        ASSERT_EQ(ticker().state, TickerState::SlideIn);
        EXPECT_EQ(ticker().speed, 6);
        EXPECT_EQ(ticker().textX, GameCanvas::halfWidth + 95);
        EXPECT_EQ(stepsIn(TickerState::SlideIn), c.in) << c.text;
        // 32 steps of 6 would make 192, two pixels too far, so the last step has to stop exactly
        // at the left position.
        EXPECT_EQ(ticker().textX, GameCanvas::halfWidth - 95);
        EXPECT_EQ(stepsIn(TickerState::Pause), c.pause) << c.text;
        EXPECT_EQ(stepsIn(TickerState::SlideOut), c.out) << c.text;
        EXPECT_EQ(ticker().state, TickerState::Collapsing);
        EXPECT_FALSE(ticker().current);
        EXPECT_EQ(stepsIn(TickerState::Collapsing), 20) << c.text;
        EXPECT_EQ(ticker().state, TickerState::None);
    }

    // With the next text waiting the bar stays open: SlideOut goes straight to SlideIn.
    ticker().clear();
    ticker().enqueueNormal("một");
    ticker().enqueueNormal("hai");
    runTo(TickerState::SlideOut);
    // Finishes SlideOut, whose last step takes the next text and puts textX back at the right-hand
    // start without closing the bar.
    stepsIn(TickerState::SlideOut);
    EXPECT_EQ(ticker().state, TickerState::SlideIn);
    EXPECT_EQ(ticker().current->text, "hai");
    EXPECT_EQ(ticker().textX, GameCanvas::halfWidth + 95);
}

TEST_F(NewsTickerTest, ADialogOrTheNoticeBoxFreezesTheBarWhereItStands) {
    ticker().enqueueNormal("Máy chủ bảo trì lúc 23 giờ");
    runTo(TickerState::SlideIn);
    // Five of the 32 ticks leave the text in mid-slide, 30 pixels from its start.
    for (int i = 0; i < 5; ++i) ticker().step();
    const int32_t x = ticker().textX;
    // Each pass sets one blocker and removes it at the end, so the second pass shows that the
    // notice box freezes the bar without a dialog.
    for (const bool dialog : {true, false}) {
        if (dialog) GameCanvas::currentDialog = std::make_shared<MessageDialog>();
        else NoticeBox::showing = true;
        // Thirty more steps would run past the end of SlideIn if the bar were moving, so both
        // position and state would give it away.
        for (int i = 0; i < 30; ++i) ticker().step();
        EXPECT_EQ(ticker().textX, x) << dialog;
        EXPECT_EQ(ticker().state, TickerState::SlideIn) << dialog;
        mediatest::RecordingScope rec;
        DrawContext g;
        ticker().paint(g);
        EXPECT_TRUE(rec.rec().calls().empty()) << "nothing drawn while frozen; dialog " << dialog;
        GameCanvas::currentDialog.reset();
        NoticeBox::showing = false;
    }
    // A single step moves 6 pixels: the 60 steps spent frozen are not made up afterwards.
    ticker().step();
    EXPECT_EQ(ticker().textX, x - 6) << "it goes on from where it stopped";
}

TEST_F(NewsTickerTest, TheOwnCharacterIsGreetedOnceAndAgainAfterALostConnection) {
    auto me = Char::me();
    // A charId of 0 or an empty name means the character is not known yet, and update must wait
    // for both before greeting.
    me->charId = 0;
    me->name = "Lục Vân";
    ticker().update(me);
    EXPECT_TRUE(ticker().queue.empty()) << "no id yet";
    me->charId = 77;
    me->name.clear();
    ticker().update(me);
    EXPECT_TRUE(ticker().queue.empty()) << "no name yet";

    me->name = "Lục Vân";
    ticker().enqueueNormal("Tin thường");
    ticker().update(me);
    // The greeting passes a Normal text queued before it. Both are still in the queue, so the
    // update that greets does not yet take a text onto the bar.
    EXPECT_EQ(queued(), (std::vector<std::string>{NewsTicker::kGreeting, "Tin thường"})) << "High, first";
    // The greeting takes 20 + 32 + 74 + 28 = 154 ticks from opening to the end of its slide; 300
    // leave room for the second text and the closing.
    for (int i = 0; i < 300; ++i) ticker().update(me);
    EXPECT_EQ(ticker().state, TickerState::None);
    EXPECT_TRUE(ticker().queue.empty()) << "greeted once";

    // Forgets that the character was greeted, which clearing the queue by leaving the interface
    // does not do.
    NewsTicker::resetSession();
    ticker().update(me);
    EXPECT_EQ(queued(), (std::vector<std::string>{NewsTicker::kGreeting})) << "greeted again";

    // Leaving the new interface empties it; the same character is not greeted again for that.
    GameCanvas::isNewInterface = false;
    ticker().update(me);
    EXPECT_TRUE(ticker().queue.empty());
    EXPECT_EQ(ticker().state, TickerState::None);
    GameCanvas::isNewInterface = true;
    ticker().update(me);
    EXPECT_TRUE(ticker().queue.empty());
}

TEST_F(NewsTickerTest, TheBarGrowsFromTheCentreAndTheTextIsClippedToIt) {
    IvraImages::resetState();
    // The image is static and could be left from an earlier test; dropping it makes the check
    // below prove that paint loads it.
    NewsTicker::barImage.reset();
    ticker().enqueueNormal("Sự kiện Trăng Rằm");
    ticker().step();
    // Ten of the 20 opening ticks give half of the full width: 105 of 210.
    for (int i = 0; i < 10; ++i) ticker().step();
    ASSERT_EQ(ticker().state, TickerState::Expanding);
    {
        mediatest::RecordingScope rec;
        DrawContext g;
        ticker().paint(g);
        ASSERT_TRUE(NewsTicker::barImage) << "13.png";
        const auto all = maptest::blits(rec.rec());
        ASSERT_FALSE(all.empty());
        // The bar may be drawn in several pieces, so the box around them all is measured. The
        // starting values lie far outside the screen, so the first piece replaces them.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        for (const auto& b : all) {
            left = std::min(left, b.x), right = std::max(right, b.x + b.w);
            top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.h);
        }
        // Half open: 105 wide, centred, 57 above the bottom, 15 high.
        EXPECT_EQ(left, 240 - 52);
        EXPECT_EQ(right - left, 105);
        EXPECT_EQ(top, 320 - 57);
        EXPECT_EQ(bottom - top, 15);
        EXPECT_TRUE(rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel).empty()) << "no text while it opens";
    }
    runTo(TickerState::SlideIn);
    for (int i = 0; i < 10; ++i) ticker().step();
    mediatest::RecordingScope rec;
    DrawContext g;
    ticker().paint(g);
    const auto labels = rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel);
    ASSERT_FALSE(labels.empty());
    for (const auto& l : labels) {
        EXPECT_EQ(l.text, "Sự kiện Trăng Rằm");
        ASSERT_FALSE(l.clipChain.empty());
        const auto& clip = l.clipChain.back();
        // The clip is the fully open bar: 210 wide from 240 - 105 = 135, with its top at 320 - 57
        // = 263.
        EXPECT_EQ((std::vector<int>{clip.x, clip.y, clip.w, clip.h}), (std::vector<int>{135, 263, 210, 15}));
    }
    // The text itself last, after its shadow (a label's place is within its clip).
    EXPECT_EQ(int(labels.back().dst.x) + labels.back().clipChain.back().x, ticker().textX);
    // Off the game world (the game screen paints nothing) the ticker draws nothing either.
    GameScr::paintEnabled = false;
    // Drops the calls of the paint above, so only the next one is counted.
    rec.rec().clear();
    ticker().paint(g);
    EXPECT_TRUE(rec.rec().calls().empty());
}

}  // namespace
