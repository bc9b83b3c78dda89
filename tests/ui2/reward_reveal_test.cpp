// The reward reveal: its states with the skeleton present (the opening plays first) and missing
// (the rewards come at once), the order and pace of the slots, a row that scrolls past eight, the
// closing ways (OK area, close button, keys) in every state, taps on slots and the detail popup,
// the list it keeps for itself, and what is drawn in each state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SampleItems.h"
#include "IvraPanelTest.h"
#include "game/PointerInput.h"
#include "media/MediaTestUtil.h"
#include "media/OsselUi.h"
#include "ui2/IvraSkin.h"
#include "ui2/RewardReveal.h"
#include "world/MapFixture.h"

using ivratest::IvraPanelTest;

namespace {

// Drives the one shared reveal object by hand: a test calls show(), then each update() is one tick
// and each handleInput() one look at the pointer and keys, with no frame loop in between. The
// skeleton name passed to show() picks the path: "reward" starts in the opening, while "khong-co"
// goes straight to the rewards. Since the reveal, the skeleton display and the GameCanvas flags
// outlive a single test, the fixture sets them up again each time, and a test that switches a flag
// off must mind the calls that come after it.
class RewardRevealTest : public IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        // show() refuses to start while this flag is off, so it has to be on before a test shows
        // anything.
        GameCanvas::showRewardEffect = true;
        OsselUi::instance.reset();
        kittest::sampleOptionKinds();
        kind = kittest::sampleKind(901, "Ngọc Rồng Lửa", 3);
    }
    void TearDown() override {
        // The display is released while its pointer is still held, then dropped, and the base
        // fixture is torn down last. The check is needed because there may be no instance to call.
        if (OsselUi::instance) OsselUi::instance->release();
        OsselUi::instance.reset();
        IvraPanelTest::TearDown();
    }
    // Item i has quantity i + 1, so entries of the same kind can still be told apart: the first is
    // the one with quantity 1.
    std::vector<RevealItem> rewards(int n) const {
        std::vector<RevealItem> out;
        for (int i = 0; i < n; ++i) out.push_back({kittest::sampleItem(kind, i + 1), 0, nullptr, "Ngọc Rồng Lửa"});
        return out;
    }
    static RewardReveal& reveal() { return RewardReveal::getInstance(); }
    // Scans all slots after each tick and notes an index the first time it is seen revealed, so
    // the result is the order in time. Two slots revealed in the same tick would be listed in slot
    // order.
    static std::vector<int32_t> revealedInOrder(int32_t ticks) {
        std::vector<int32_t> order;
        for (int32_t t = 0; t < ticks; ++t) {
            reveal().update();
            for (const auto& s : reveal().slots)
                if (s.revealed && std::find(order.begin(), order.end(), s.index) == order.end()) order.push_back(s.index);
        }
        return order;
    }
    // The input is handled once after the press and once after the release, as in two successive
    // ticks, because a tap is complete only with the release.
    static void tap(int32_t x, int32_t y) {
        gametest::press(x, y);
        reveal().handleInput();
        gametest::release(x, y);
        reveal().handleInput();
    }
    std::shared_ptr<ItemTemplate> kind;
};

TEST_F(RewardRevealTest, WithoutTheSkeletonTheRewardsComeAtOnceOneEveryTenTicks) {
    // The order starts at slot 3, or at the last slot when there are fewer than four, runs down to
    // 0 and then continues upwards. Six rewards give 3, 2, 1, 0, then 4, 5.
    const std::pair<int, std::vector<int32_t>> orders[] = {
        {0, {}}, {1, {0}}, {2, {1, 0}}, {3, {2, 1, 0}}, {4, {3, 2, 1, 0}}, {6, {3, 2, 1, 0, 4, 5}}};
    for (const auto& [n, order] : orders) EXPECT_EQ(RewardReveal::buildRevealOrder(n), order) << n;

    reveal().show(rewards(5), "khong-co", nullptr);
    ASSERT_TRUE(reveal().visible);
    EXPECT_EQ(reveal().state, RevealState::RevealItems) << "no opening to wait for";
    reveal().update();
    EXPECT_TRUE(reveal().slots[3].revealed) << "the first on the first tick";
    // These are ticks 2 to 10, in which nothing new may appear; the update after the check is tick
    // 11.
    for (int i = 0; i < 9; ++i) reveal().update();
    EXPECT_FALSE(reveal().slots[2].revealed);
    reveal().update();
    EXPECT_TRUE(reveal().slots[2].revealed) << "the next ten ticks later";
    reveal().show(rewards(5), "khong-co", nullptr);
    // Five rewards come at ticks 1, 11, 21, 31 and 41, so 41 is the smallest count that shows them
    // all. Done is reached in the same tick as the last reward.
    EXPECT_EQ(revealedInOrder(41), (std::vector<int32_t>{3, 2, 1, 0, 4}));
    EXPECT_EQ(reveal().state, RevealState::Done);

    reveal().show(rewards(1), "khong-co", nullptr);
    reveal().update();
    EXPECT_EQ(reveal().state, RevealState::Done);
    EXPECT_TRUE(reveal().slots[0].revealed);
}

TEST_F(RewardRevealTest, WithTheSkeletonTheOpeningPlaysFirstAtMost46Ticks) {
    reveal().show(rewards(3), "reward", nullptr);
    ASSERT_EQ(reveal().state, RevealState::WaitAppear) << "the generated \"reward\" skeleton plays";
    ASSERT_TRUE(OsselUi::hasInstance());
    EXPECT_TRUE(OsselUi::getInstance().isShow);
    for (int i = 0; i < 45; ++i) reveal().update();
    EXPECT_EQ(reveal().state, RevealState::WaitAppear);
    EXPECT_FALSE(reveal().slots[2].revealed);
    // The 46th tick ends the wait even though nothing has called onAppearFinished().
    reveal().update();
    EXPECT_EQ(reveal().state, RevealState::RevealItems);
    // The end of "appear" starts the rewards at once; in a later state it changes nothing.
    reveal().show(rewards(3), "reward", nullptr);
    ASSERT_EQ(reveal().state, RevealState::WaitAppear);
    reveal().onAppearFinished();
    EXPECT_EQ(reveal().state, RevealState::RevealItems);
    // This tick reveals one slot, so revealIndex is 1. Had the second call started the rewards
    // over, the index would be back at 0.
    reveal().update();
    reveal().onAppearFinished();
    EXPECT_EQ(reveal().revealIndex, 1);
    // Closing stops the display.
    reveal().close();
    EXPECT_FALSE(OsselUi::getInstance().isShow);
}

TEST_F(RewardRevealTest, AShowThatCannotStartChangesNothingAndANewOneClosesTheOldFirst) {
    int closedA = 0, closedB = 0;
    reveal().show(rewards(2), "khong-co", [&] { ++closedA; });
    ASSERT_TRUE(reveal().visible);
    // Both refusals, an empty list and the effect switched off, come while the first reveal is
    // open. Neither may close it, and neither may run its own callback, which is why closedB is
    // still 0 further down.
    reveal().show({}, "khong-co", [&] { ++closedB; });
    GameCanvas::showRewardEffect = false;
    reveal().show(rewards(4), "khong-co", [&] { ++closedB; });
    GameCanvas::showRewardEffect = true;
    EXPECT_EQ(reveal().items.size(), 2u) << "the reveal shown stays";
    EXPECT_EQ(closedA, 0);

    std::vector<int> events;
    reveal().show(rewards(4), "khong-co", [&] { events.push_back(2); });
    EXPECT_EQ(closedA, 1) << "the old one's callback ran first";
    EXPECT_EQ(reveal().items.size(), 4u);
    reveal().close();
    // The second close finds nothing open and must not run the callback again.
    reveal().close();
    EXPECT_EQ(events, (std::vector<int>{2})) << "once";
    EXPECT_EQ(closedB, 0);

    // The reveal keeps its own list: the panel's list emptied and its items dropped change nothing.
    std::vector<RevealItem> granted = rewards(3);
    // A weak pointer watches the item without keeping it alive, so once the list is cleared it
    // stays valid only if the reveal shares ownership.
    const std::weak_ptr<Item> first = granted[0].item;
    reveal().show(granted, "khong-co", nullptr);
    granted.clear();
    ASSERT_FALSE(first.expired());
    ASSERT_EQ(reveal().items.size(), 3u);
    EXPECT_EQ(reveal().items[0].item->quantity, 1);

    // Off the new interface it closes on its next tick.
    GameCanvas::isNewInterface = false;
    reveal().update();
    EXPECT_FALSE(reveal().visible);
    EXPECT_FALSE(reveal().handleInput());
}

TEST_F(RewardRevealTest, PastEightSlotsTheRowScrollsToTheNewestAndTapsFollowIt) {
    // Slots are 38 pixels apart and the width leaves out the last gap of 4: 3 * 38 - 4 = 110 and 8
    // * 38 - 4 = 300. From eight slots on the width stays at 300. The row is centred on x 240.
    for (const auto& [n, width] : {std::pair{3, 110}, {8, 300}, {9, 300}}) {
        reveal().show(rewards(n), "khong-co", nullptr);
        EXPECT_EQ(reveal().listWidth, width) << n;
        EXPECT_EQ(reveal().listX, 240 - width / 2) << n;
        EXPECT_EQ(reveal().listY, 160 - 27) << n;
    }
    RewardReveal& r = reveal();
    // Nine rewards need 1 + 8 * 10 = 81 ticks; the remaining ones leave the scroll time to reach
    // its end at 342 - 300 = 42.
    for (int i = 0; i < 200; ++i) r.update();
    ASSERT_EQ(r.state, RevealState::Done);
    EXPECT_EQ(r.scroll.maxX, 9 * 38 - 300);
    EXPECT_EQ(r.scroll.offsetX, r.scroll.maxX) << "the last slot revealed is scrolled into view";
    const auto& last = r.slots[8];
    // slotX is the place in the unscrolled row and shownX() takes the scroll offset off it, so
    // taps have to aim at shownX().
    EXPECT_EQ(r.shownX(last), last.slotX - r.scroll.maxX);
    tap(r.shownX(last) + 5, last.slotY + 5);
    EXPECT_EQ(r.selectedIndex, 8);
    EXPECT_TRUE(r.detailPopup.isOpen());
    EXPECT_EQ(r.detailPopup.item, r.items[8].item);
    // A tap on another slot while the popup is open only closes the popup.
    tap(r.shownX(r.slots[7]) + 5, last.slotY + 5);
    EXPECT_FALSE(r.detailPopup.isOpen());
    EXPECT_EQ(r.selectedIndex, -1);
    // The same tap again, now with no popup to close, reaches the slot.
    tap(r.shownX(r.slots[7]) + 5, last.slotY + 5);
    EXPECT_EQ(r.selectedIndex, 7);
}

TEST_F(RewardRevealTest, TheOkAreaTheCloseButtonAndTheKeysCloseItInEveryState) {
    struct Way {
        const char* what;
        std::function<void()> act;
    };
    // Each action reads its positions when it runs, after show() has laid out the row. The OK area
    // has to answer during the opening too, when its label is not drawn yet.
    const Way ways[] = {
        {"the OK area", [] { tap(240, reveal().listY + 60); }},
        {"the close button", [] {
             const IntRect c = RewardReveal::closeButtonRect();
             tap(c.x + c.w / 2, c.y + c.h / 2);
         }},
        {"the confirm key", [] {
             GameCanvas::keysPressed[5] = true;
             reveal().handleInput();
             EXPECT_FALSE(GameCanvas::keysPressed[5]) << "consumed";
         }},
        {"key 4", [] {
             GameCanvas::keysPressed[4] = true;
             reveal().handleInput();
         }},
    };
    for (const Way& w : ways) {
        // With 0 ticks the opening is still playing. 200 ticks go past the end: at most 46 for the
        // opening and 31 for four rewards.
        for (const int ticks : {0, 3, 200}) {
            reveal().show(rewards(4), "reward", nullptr);
            for (int i = 0; i < ticks; ++i) reveal().update();
            // Kept for the failure message, since closing sets the state to Hidden.
            const RevealState state = reveal().state;
            w.act();
            EXPECT_FALSE(reveal().visible) << w.what << " in state " << int(state);
            EXPECT_EQ(reveal().state, RevealState::Hidden);
            EXPECT_TRUE(reveal().items.empty());
        }
    }
    // A tap on an empty place is taken and only clears the pointer.
    reveal().show(rewards(2), "khong-co", nullptr);
    gametest::press(10, 300);
    EXPECT_TRUE(reveal().handleInput());
    gametest::release(10, 300);
    EXPECT_TRUE(reveal().handleInput());
    EXPECT_TRUE(reveal().visible);
    EXPECT_FALSE(GameCanvas::releasePending);
    // On a screen smaller than the panel frame the close button stays on it.
    gametest::setCanvas(428, 240);
    const IntRect c = RewardReveal::closeButtonRect();
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.w, 428);
}

TEST_F(RewardRevealTest, TheTitleSlotsAndButtonShowOnceTheRewardsCome) {
    IvraSkin::ensureLoaded();
    std::vector<RevealItem> list = rewards(1);
    // An entry without an item: an amount with its own picture. The skin must be loaded by now, as
    // the picture is handed over here.
    list.push_back({nullptr, 150000, IvraSkin::checkOn, ""});
    reveal().show(list, "reward", nullptr);
    const auto labels = [] {
        mediatest::RecordingScope rec;
        DrawContext g;
        reveal().paint(g);
        std::vector<std::string> out;
        // Successive draws of the same text count as one, so a text drawn together with its shadow
        // is listed once.
        for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel))
            if (out.empty() || out.back() != l.text) out.push_back(l.text);
        return out;
    };
    EXPECT_TRUE(labels().empty()) << "only the close button while the opening plays";
    {
        mediatest::RecordingScope rec;
        DrawContext g;
        reveal().paint(g);
        const IntRect c = RewardReveal::closeButtonRect();
        ASSERT_TRUE(IvraSkin::closeButton);
        const auto drawn = maptest::blitsOf(maptest::blits(rec.rec()), maptest::textureOf(IvraSkin::closeButton));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x + drawn[0].w, c.x + c.w) << "its top-right corner at the rectangle's";
        EXPECT_EQ(drawn[0].y, c.y);
    }
    // Ends the opening without waiting for its ticks; the update that follows reveals slot 1, the
    // first in the order for two.
    reveal().onAppearFinished();
    reveal().update();
    // Two entries: the second first; the first, an item of one, has no amount drawn.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Bạn vừa nhận được", "150K"}));
    EXPECT_FALSE(reveal().slots[0].revealed);
    // The tenth of these ticks reveals slot 0 and finishes the reveal. Its single item adds no
    // label, so the button's text is the only new one.
    for (int i = 0; i < 10; ++i) reveal().update();
    EXPECT_EQ(reveal().state, RevealState::Done);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Bạn vừa nhận được", "150K", "Đồng ý"}));
    // A tap on the amount shows its text: grouped with ",", then its kind.
    tap(reveal().slots[1].slotX + 5, reveal().slots[1].slotY + 5);
    ASSERT_TRUE(reveal().detailPopup.isOpen());
    EXPECT_EQ(reveal().detailPopup.text, std::optional<std::string>("150,000 Tiền tệ"));
}

}  // namespace
