// The welfare model: the request bytes and the id counter with its wrap, the reply read whole then
// applied (a table of broken replies that change nothing), stale and mismatched replies, the claim
// and purchase rules, the sub-tab lists, the reveal after a real claim or purchase holding its own
// items, and the time-out on the monotonic clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "IvraPanelTest.h"
#include "game/InfoMessageList.h"
#include "game/PointerInput.h"
#include "media/DrawContext.h"
#include "media/MediaTestUtil.h"
#include "ui2/IvraSkin.h"
#include "game/InfoMessageBox.h"
#include "host/testing/ManualClock.h"
#include "net/Cmd.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RewardReveal.h"
#include "world/Item.h"

using ivratest::IvraPanelTest;

namespace {

using Panel = PhucLoiPanel;

// Plays the server for PhucLoiPanel: replies are built byte by byte, routed in as panel messages,
// and the panel's state, requests and drawn texts are checked. Opening the panel sends a sync with
// a new id, and only a reply with the pending id and action is read and applied. openSynced
// performs that exchange, and most tests start from it. The later ones tap points computed from
// the panel's own geometry. Packages described here are written at the end of a reply.
struct Pkg {
    int subTab;
    std::string name;
    bool bought;
    int items = 1;
};

// What a reply carries after its head; every row holds `items` items of template 1.
struct Reply {
    int minutes = 0;
    int64_t topUp = 0;
    // Index of the check-in day that can be claimed; -1 means no day.
    int today = -1;
    std::vector<bool> online = std::vector<bool>(6), checkIn = std::vector<bool>(7), topUp6 = std::vector<bool>(6);
    std::vector<int64_t> onlineTargets = {10, 30, 60, 120, 240, 480};
    // Items in each online, check-in and top-up row; packages carry their own number.
    int items = 2;
    int quantity = 5;
    std::vector<std::string> names;
    std::vector<Pkg> packages;
    // Only the count byte written before the online rows. Six rows follow in any case, so another
    // value makes a reply whose count is wrong.
    int onlineCount = 6;
    // Options of each item in the online rows; the other sections are written without any.
    int options = 0;
};

// Writes a count byte, then each item with its template, quantity and option count, followed by a
// pair of ints per option.
void itemsOf(testserver::Body& b, int n, int quantity, int options) {
    b.i8(n);
    for (int i = 0; i < n; ++i) {
        b.i16(1).i32(quantity).i8(0).i8(options);
        for (int o = 0; o < options; ++o) b.i32(0).i32(1);
    }
}

// Writes the head (id, action, result), the totals and today's index, then online rows, check-in
// days, top-up rows, sub-tab names and packages. The panel reads the sections in this order, so a
// change to the layout has to be made here too.
testserver::Body replyOf(int32_t id, int action, int result, const Reply& s) {
    testserver::Body b;
    b.i32(id).i8(action).i8(result).i32(s.minutes).i64(s.topUp).i8(s.today);
    b.i8(s.onlineCount);
    for (int i = 0; i < 6; ++i) {
        b.i64(s.onlineTargets[size_t(i)]).flag(s.online[size_t(i)]);
        itemsOf(b, s.items, s.quantity, s.options);
    }
    b.i8(7);
    for (int i = 0; i < 7; ++i) {
        b.flag(s.checkIn[size_t(i)]);
        itemsOf(b, s.items, s.quantity, 0);
    }
    b.i8(6);
    for (int i = 0; i < 6; ++i) {
        // Top-up targets are 1000, 2000 and so on to 6000, which the claim tests count on.
        b.i64(1000LL * (i + 1)).flag(s.topUp6[size_t(i)]);
        itemsOf(b, s.items, s.quantity, 0);
    }
    b.i8(int(s.names.size()));
    for (const auto& n : s.names) b.utf(n);
    b.i8(int(s.packages.size()));
    for (const Pkg& p : s.packages) {
        b.i8(p.subTab).utf(p.name).utf("10.000 ngọc").flag(p.bought);
        itemsOf(b, p.items, 1, 0);
    }
    return b;
}

class PhucLoiTest : public IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        // Notices are read back from infoBox, so it has to exist before any test asks for the last
        // one.
        if (!GameScr::infoBox) InfoMessageBox::getInstance().init();
        // Makes the game screen current before the panel opens; the closing tests expect to return
        // to it.
        GameScr::getInstance().show();
        GameCanvas::showRewardEffect = true;
    }
    static Panel& panel() { return Panel::getInstance(); }
    static void reply(const testserver::Body& rest) { route(Cmd::Panel::PHUC_LOI, rest); }
    // Opens the panel and answers its sync.
    void openSynced(const Reply& s = {}) {
        panel().show();
        // The id is taken from the panel after show has sent its sync, so the reply matches
        // however many requests came before.
        reply(replyOf(panel().pendingRequestId, Panel::ACTION_SYNC, 0, s));
        ASSERT_TRUE(panel().synced);
    }
    std::vector<int8_t> lastRequest() const {
        const auto sent = sentOf(Cmd::PANEL);
        return sent.empty() ? std::vector<int8_t>{} : sent.back().bytes;
    }
    // exists is asked first, so getInstance is not called when no reveal has been made.
    static bool revealShown() { return RewardReveal::exists() && RewardReveal::getInstance().visible; }
    // The panel handles the press and the release in separate passes of updateKey, so a tap needs
    // both.
    static void tap(int32_t x, int32_t y) {
        gametest::press(x, y);
        panel().updateKey();
        gametest::release(x, y);
        panel().updateKey();
    }
    static void tapTab(Panel::Category c) {
        const auto r = panel().tabRect(int32_t(c));
        tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    // The texts one paint draws.
    static std::vector<std::string> paintedTexts() {
        mediatest::RecordingScope rec;
        DrawContext g;
        panel().paint(g);
        std::vector<std::string> out;
        for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel)) out.push_back(l.text);
        return out;
    }
    static bool painted(const std::string& text) {
        const auto all = paintedTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static std::string lastNotice() {
        // Gives an empty string when there is no notice, so comparing with an expected text simply
        // fails.
        const auto& q = GameScr::infoBox->list->messages;
        return q.size() > 0 && q.last() ? q.last()->text : "";
    }
};

TEST_F(PhucLoiTest, RequestsCarryTheirBytesAndIdsWrapToOne) {
    panel().show();
    // The bytes are 8, the action (0 for sync), and the request id as four bytes, highest first.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{8, 0, 0, 0, 0, 1}));
    reply(replyOf(1, Panel::ACTION_SYNC, 0, {}));

    panel().requestClaim(1, 4);
    // A claim adds the category code and the row index: action 1, id 2, code 1, row 4.
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{8, 1, 0, 0, 0, 2, 1, 4}));
    EXPECT_EQ(panel().rowStateByCode(1, 4), Panel::RewardState::Locked);
    // One at a time: refused while the claim is pending.
    panel().requestPurchase(3);
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), 2u);
    panel().clearPending();

    // Starts at the largest id, sent as 0x7F and three bytes of 0xFF, which read as -1 when
    // signed. The next id must wrap to 1 and not 0, because 0 marks that no request is pending.
    panel().nextRequestId = std::numeric_limits<int32_t>::max();
    panel().requestPurchase(3);
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{8, 2, 0x7F, -1, -1, -1, 3}));
    panel().clearPending();
    panel().requestSync();
    EXPECT_EQ(panel().pendingRequestId, 1);

    // Closed, or off the new interface: nothing leaves.
    panel().close();
    panel().requestSync();
    GameCanvas::isNewInterface = false;
    panel().show();
    // The four are the first sync, the claim, the purchase and the sync after the wrap; the
    // refused and closed calls added none.
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), 4u);
}

TEST_F(PhucLoiTest, AReplyIsAppliedWholeAndOnlyWithThePendingIdAndAction) {
    Reply s;
    s.minutes = 75;
    s.topUp = 2500;
    s.today = 3;
    s.online[0] = true;
    s.names = {"Tân thủ", "Tháng"};
    s.packages = {{0, "Gói Sương", true}, {1, "Gói Trăng", false, 3}};
    openSynced(s);
    EXPECT_EQ(panel().state.onlineMinutes, 75);
    EXPECT_EQ(panel().state.topUpTotal, 2500);
    EXPECT_EQ(panel().todayIndex, 3);
    EXPECT_TRUE(panel().state.onlineClaimed[0]);
    // The third of the default targets, 10, 30, 60.
    EXPECT_EQ(panel().onlineRows[2].target, 60);
    ASSERT_EQ(panel().checkInRows[6].items.size(), 2u);
    EXPECT_EQ(panel().checkInRows[6].items[0]->quantity, 5);
    EXPECT_EQ(panel().checkInRows[6].label, "Chủ nhật");
    EXPECT_EQ(panel().subTabNames, (std::vector<std::string>{"Tân thủ", "Tháng"}));
    ASSERT_EQ(panel().packages.size(), 2u);
    EXPECT_EQ(panel().packages[1].items.size(), 3u);
    EXPECT_EQ(panel().pendingRequestId, 0);

    // A stale id (the last sync's) changes nothing, even with a request pending.
    panel().requestSync();
    // Kept because the pending id drops to 0 once the request ends, and the replies below still
    // need the old number.
    const int32_t id = panel().pendingRequestId;
    Reply other;
    other.minutes = 5;
    reply(replyOf(id - 1, Panel::ACTION_SYNC, 0, other));
    EXPECT_EQ(panel().state.onlineMinutes, 75);
    EXPECT_EQ(panel().pendingRequestId, id);
    // The right id with another action ends the request and reads nothing more.
    reply(replyOf(id, Panel::ACTION_CLAIM, 1, other));
    EXPECT_EQ(panel().state.onlineMinutes, 75);
    EXPECT_EQ(panel().pendingRequestId, 0);
    // With nothing pending, a reply changes nothing.
    reply(replyOf(id, Panel::ACTION_SYNC, 0, other));
    EXPECT_EQ(panel().state.onlineMinutes, 75);
}

TEST_F(PhucLoiTest, ABrokenReplyCommitsNothingAndEndsTheRequest) {
    struct Case {
        const char* what;
        Reply reply;
        // Bytes removed from the end of the reply.
        size_t cut;
        const char* warning;
    };
    Reply rows5;
    rows5.onlineCount = 5;
    Reply options101;
    options101.options = 101;
    // With one package its item is the last thing in the body. An item without options takes 8
    // bytes, so cutting 3 ends the data inside its quantity, after every other section has been
    // read.
    Reply cutLate;
    cutLate.packages = {{0, "Gói Sương", false}};
    const Case cases[] = {
        {"online row count 5", rows5, 0, "PhucLoi response: Số dòng phúc lợi không hợp lệ."},
        {"101 options", options101, 0, "PhucLoi response: Option phần quà không hợp lệ."},
        {"cut in the last package", cutLate, 3, "PhucLoi response: "},
    };
    Reply first;
    first.minutes = 40;
    first.today = 2;
    openSynced(first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening sends a new sync and clears synced, so each case has its own pending request
        // to break.
        panel().close();
        panel().show();
        Reply r = c.reply;
        // These values differ from the first reply's 40 and 2, so a head applied before the
        // failure would show in the checks below.
        r.minutes = 99;
        r.today = 5;
        testserver::Body b = replyOf(panel().pendingRequestId, Panel::ACTION_SYNC, 0, r);
        b.bytes.resize(b.bytes.size() - c.cut);
        reply(b);
        EXPECT_TRUE(warned(c.warning));
        EXPECT_EQ(panel().pendingRequestId, 0);
        EXPECT_FALSE(panel().synced);
        // The values of the first reply outlive closing, reopening and the failed reply; only
        // synced tells that they are not confirmed.
        EXPECT_EQ(panel().state.onlineMinutes, 40);
        EXPECT_EQ(panel().todayIndex, 2);
        EXPECT_TRUE(panel().packages.empty());
    }
}

TEST_F(PhucLoiTest, ClaimRules) {
    Reply s;
    s.minutes = 60;
    s.topUp = 2999;
    s.today = 4;
    s.online[0] = true;
    s.checkIn[4] = false;
    s.checkIn[1] = false;
    openSynced(s);
    struct Case {
        // 0 is the online rows, 1 the check-in days and 2 the top-up rows.
        uint8_t code;
        int32_t index;
        bool claimable;
    };
    // Online and top-up rows need a total that reaches their target and no earlier claim: 60
    // minutes reach the target of 60, while 2999 misses 3000 by one. Check-in goes by the day
    // alone, so day 1 cannot be claimed on day 4 although it is unclaimed.
    const Case cases[] = {
        {0, 0, false},   // claimed
        {0, 1, true},    // 30 of 60
        {0, 2, true},    // 60 at 60
        {0, 3, false},   // 120
        {0, 6, false},   // past the rows
        {0, -1, false},  //
        {1, 4, true},    // today
        {1, 1, false},   // another day, unclaimed
        {2, 1, true},    // 2000
        {2, 2, false},   // 3000 of 2999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.index));
        EXPECT_EQ(panel().isClaimableByCode(c.code, c.index), c.claimable);
    }
    EXPECT_EQ(panel().rowStateByCode(0, 0), Panel::RewardState::Claimed);
    EXPECT_EQ(panel().rowStateByCode(0, 2), Panel::RewardState::Claimable);
    EXPECT_EQ(panel().rowStateByCode(0, 3), Panel::RewardState::Locked);

    // One minute short of the third target, and no current day.
    s.minutes = 59;
    s.today = -1;
    openSynced(s);
    EXPECT_FALSE(panel().isClaimableByCode(0, 2));
    for (int32_t i = 0; i < 7; ++i) EXPECT_FALSE(panel().isClaimableByCode(1, i));
    // Until the reply of an opening, nothing is claimable.
    s.minutes = 600;
    // 600 minutes pass every online target, so the refusal after reopening can only come from the
    // missing reply.
    openSynced(s);
    panel().close();
    panel().show();
    EXPECT_FALSE(panel().isClaimableByCode(0, 2));
}

TEST_F(PhucLoiTest, PackagesListBySubTabAndAreBoughtInOrder) {
    Reply s;
    s.packages = {{1, "A", true}, {0, "B", false}, {1, "C", false}, {1, "D", false}, {5, "E", false}};
    openSynced(s);
    // The results are indexes into the whole package list, not places within the sub-tab; requests
    // and canBuy use the same indexes.
    EXPECT_EQ(panel().packagesOfSubTab(1), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(panel().packagesOfSubTab(0), (std::vector<int32_t>{1}));
    EXPECT_TRUE(panel().packagesOfSubTab(3).empty());
    // D waits for C, the package before it in the same sub-tab. B has A before it in the list, but
    // in another sub-tab, so it waits for nothing.
    EXPECT_EQ(panel().prerequisiteOf(3), 2);
    EXPECT_EQ(panel().prerequisiteOf(0), -1);
    EXPECT_EQ(panel().prerequisiteOf(1), -1);
    // C can be bought because A is bought. D waits for C, A is already bought, E is the first of
    // its own sub-tab, and 5 lies past the end of the list.
    EXPECT_TRUE(panel().canBuy(2));
    EXPECT_FALSE(panel().canBuy(3));
    EXPECT_FALSE(panel().canBuy(0));
    EXPECT_TRUE(panel().canBuy(4));
    EXPECT_FALSE(panel().canBuy(5));

    // No names keep the old ones; two names with the third selected select the first.
    panel().subTab = 2;
    openSynced(s);
    EXPECT_EQ(panel().subTabNames.size(), 3u);
    EXPECT_EQ(panel().subTab, 2);
    s.names = {"X", "Y"};
    openSynced(s);
    EXPECT_EQ(panel().subTab, 0);
}

TEST_F(PhucLoiTest, OnlyARealClaimOrPurchaseIsRevealedAndTheRevealKeepsItsItems) {
    Reply s;
    s.minutes = 100;
    s.online[0] = true;
    s.packages = {{0, "A", false, 2}, {1, "B", false, 2}};
    openSynced(s);

    struct Case {
        const char* what;
        uint8_t action;
        int32_t index;
        int result;
        bool revealed;
    };
    const Case cases[] = {
        {"already claimed at send", Panel::ACTION_CLAIM, 0, 1, false},
        {"purchase refused", Panel::ACTION_PURCHASE, 0, 0, false},
        {"claim granted", Panel::ACTION_CLAIM, 1, 1, true},
        {"purchase granted", Panel::ACTION_PURCHASE, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes what an earlier case revealed, so the check sees only this case's result.
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
        if (c.action == Panel::ACTION_CLAIM) panel().requestClaim(0, c.index);
        else panel().requestPurchase(c.index);
        // The reply shows the row claimed or the package bought, whatever its result.
        if (c.action == Panel::ACTION_CLAIM) s.online[size_t(c.index)] = true;
        else s.packages[size_t(c.index)].bought = true;
        // The refused purchase arrives with its package marked as bought, so a reveal based on
        // that flag instead of the result would fail here.
        reply(replyOf(panel().pendingRequestId, c.action, c.result, s));
        EXPECT_EQ(revealShown(), c.revealed);
    }
    ASSERT_TRUE(revealShown());
    const auto shown = RewardReveal::getInstance().items;
    // The last case bought B, whose two items have quantity 1; items of the reward rows have 5, so
    // this also tells where the revealed items came from.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].item->quantity, 1);
    // The next reply replaces the package's items; the reveal keeps what it shows.
    Reply next = s;
    next.packages = {{0, "A", true, 1}};
    openSynced(next);
    EXPECT_EQ(panel().packages[0].items.size(), 1u);
    EXPECT_EQ(shown[0].item->quantity, 1);
    // The panel builds new Item objects for a reply instead of changing the old ones in place,
    // which is what lets the reveal keep its own.
    EXPECT_NE(shown[0].item, panel().packages[0].items[0]);
}

TEST_F(PhucLoiTest, ARequestIsGivenUpAfterTenSecondsOfTheMonotonicClock) {
    harness.clock().advanceMs(5);
    panel().show();
    const size_t before = GameScr::infoBox->list->messages.size();
    // Moving the wall clock back must have no effect on the time-out.
    harness.clock().setWallMs(0);
    harness.clock().advanceMs(10000);
    panel().update();
    // Exactly 10000 ms is still within the limit; the request is given up one millisecond later.
    EXPECT_NE(panel().pendingRequestId, 0);
    harness.clock().advanceMs(1);
    panel().update();
    EXPECT_EQ(panel().pendingRequestId, 0);
    ASSERT_EQ(GameScr::infoBox->list->messages.size(), before + 1);
    EXPECT_EQ(GameScr::infoBox->list->messages.last()->text, Panel::kTimeoutNotice);
    // The late reply is stale.
    reply(replyOf(1, Panel::ACTION_SYNC, 0, {}));
    EXPECT_FALSE(panel().synced);
}

TEST_F(PhucLoiTest, AmountsGroupWithDots) {
    // The sign stays outside the grouping, so -1000 gives no dot after the minus. The smallest
    // int64_t has no positive counterpart in its type, so a plain negation before formatting would
    // overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}, {-1000, "-1.000"},
        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(Panel::formatAmount(v), text) << v;
}

TEST_F(PhucLoiTest, TheFrameFallsBackToItsSizeAndTabsHangOffItsLeft) {
    IvraSkin::ensureLoaded();
    const auto bg = IvraSkin::panelBackground;
    // Without the background image show uses the built-in frame size. The pointer is static and
    // has to be put back for later tests.
    IvraSkin::panelBackground = nullptr;
    panel().show();
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    EXPECT_EQ(panel().frameX, cx - 175);
    EXPECT_EQ(panel().frameY, cy - 98);
    EXPECT_EQ(panel().contentX, cx - 166);
    EXPECT_EQ(panel().contentY, cy - 69);
    EXPECT_EQ(panel().contentWidth, 352);
    EXPECT_EQ(panel().contentHeight, 141);
    IvraSkin::panelBackground = bg;
    for (int32_t i = 0; i < 4; ++i) {
        const auto r = panel().tabRect(i);
        // All tabs end at the same x, 40 inside the frame, whatever their own left edge is.
        EXPECT_EQ(r.x + r.w, panel().frameX + 40) << i;
    }
    EXPECT_EQ(panel().category, Panel::Category::GoiQua) << "the first opening";
}

TEST_F(PhucLoiTest, RowsShowTheirTitlesAndButtonsByState) {
    panel().show();
    tapTab(Panel::Category::MocNap);
    ASSERT_EQ(panel().category, Panel::Category::MocNap);
    EXPECT_TRUE(painted("Đang tải...")) << "until the reply";
    tapTab(Panel::Category::DiemDanh);
    // Day titles do not depend on the reply, so they are already drawn while the sync is pending.
    EXPECT_TRUE(painted("Thứ 2"));
    Reply s;
    s.minutes = 60;
    s.topUp = 2500;
    s.today = 0;
    s.checkIn[1] = true;
    // Day 0 is today and unclaimed, giving the claim button; day 1 is claimed, giving the other
    // text looked for below.
    reply(replyOf(panel().pendingRequestId, Panel::ACTION_SYNC, 0, s));
    const auto texts = paintedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Đã nhận"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Nhận"), texts.end());
    tapTab(Panel::Category::MocNap);
    // The first target against a total of 2500: the total is drawn in full, not capped at the
    // target.
    EXPECT_TRUE(painted("2.500/1.000"));
    tapTab(Panel::Category::Online);
    EXPECT_TRUE(painted("Online 60/60 phút"));
}

TEST_F(PhucLoiTest, AClaimButtonClaimsOrSaysWhyNot) {
    Reply s;
    // 40 minutes give one row of each kind: row 0 is claimed, row 1 (30) can be claimed, and row 2
    // (60) is not reached.
    s.minutes = 40;
    s.online[0] = true;
    openSynced(s);
    tapTab(Panel::Category::Online);
    // Gives a point inside row i's button, which starts 54 left of the list's right edge and 15
    // below the row's top.
    const auto button = [](int32_t i) {
        return std::pair{panel().listX() + panel().listWidth() - 54 + 25, panel().rowTop(i) + 15 + 10};
    };
    const size_t sent = sentOf(Cmd::PANEL).size();
    auto [x0, y0] = button(0);
    tap(x0, y0);
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), sent) << "claimed: silent";
    auto [x2, y2] = button(2);
    tap(x2, y2);
    EXPECT_EQ(lastNotice(), Panel::kNotYet);
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), sent);
    auto [x1, y1] = button(1);
    tap(x1, y1);
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{8, 1, 0, 0, 0, 2, 0, 1}));
    EXPECT_EQ(panel().rowState(1), Panel::RewardState::Locked) << "while it is pending";
    // While pending, taps in the content are ignored.
    tap(x2, y2);
    // Only the claim was added; row 2 gave a notice before, but now its tap is not even looked at.
    EXPECT_EQ(sentOf(Cmd::PANEL).size(), sent + 1);
}

TEST_F(PhucLoiTest, GiftCardsBuyInOrderAndSubTabsSwitch) {
    Reply s;
    s.packages = {{0, "Gói Sương", false}, {0, "Gói Mưa", false}, {1, "Gói Tuyết", true}};
    openSynced(s);
    ASSERT_EQ(panel().category, Panel::Category::GoiQua);
    const int32_t c = panel().cardWidth();
    // k is the card's place in the sub-tab shown, not the package index, so buy(0) means another
    // package after the sub-tab changes.
    const auto buy = [&](int32_t k) { tap(panel().cardX(k) + c - 53 + 25, panel().cardTop(k) + 26 + 10); };
    buy(1);
    EXPECT_EQ(lastNotice(), "Bạn cần mua Gói Sương trước.");
    buy(0);
    EXPECT_EQ(lastRequest(), (std::vector<int8_t>{8, 2, 0, 0, 0, 2, 0}));
    // Content taps are ignored while a request is pending, so the purchase has to be ended before
    // the sub-tab can be tapped.
    panel().clearPending();
    // The second sub-tab: its one card is bought.
    const int32_t e = panel().listWidth() / 3;
    // The reply has no names, so the three default sub-tabs stay and share the list's width; e + e
    // / 2 is the middle of the second.
    tap(panel().listX() + e + e / 2, panel().contentY + 4 + 10);
    ASSERT_EQ(panel().subTab, 1);
    buy(0);
    EXPECT_EQ(lastNotice(), Panel::kBoughtAlready);
    EXPECT_TRUE(painted("Đã mua"));
    EXPECT_TRUE(painted("Gói Tuyết"));
    EXPECT_TRUE(painted("10.000 ngọc"));
}

TEST_F(PhucLoiTest, StripsScrollByTheirItemCountAndDragsPickTheirTarget) {
    Reply s;
    s.items = 3;
    openSynced(s);
    tapTab(Panel::Category::Online);
    // The strip's range is set up while painting, so a paint has to come before maxX is read.
    paintedTexts();
    EXPECT_EQ(panel().onlineRows[0].itemStrip.maxX, 0) << "three fit";
    // The same geometry with seven items: the strip is set up again.
    s.items = 7;
    // Syncs without reopening, so the item count is the only thing that changes for the strip.
    panel().requestSync();
    reply(replyOf(panel().pendingRequestId, Panel::ACTION_SYNC, 0, s));
    paintedTexts();
    const int32_t w = panel().stripWidthOfRow();
    // Each item takes 36, so seven need 252; the range is what does not fit, and never below 0.
    EXPECT_EQ(panel().onlineRows[0].itemStrip.maxX, std::max(0, 7 * 36 - w));

    // A drag of 6 down from a strip scrolls the list, of 6 right the strip, of 5 neither.
    struct Case {
        // target is the strip's row for a sideways drag, -2 for the list, and -1 while the drag is
        // undecided.
        int dx, dy, target;
        bool dragged;
    };
    const Case cases[] = {{0, 6, -2, true}, {6, 0, 1, true}, {5, 5, -1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
        const int32_t x = panel().contentX + 50, y = panel().contentY + 17 + 54 + 10;
        gametest::press(x, y);
        panel().updateKey();
        EXPECT_EQ(panel().pressTarget, 1);
        // Moves the pointer while it is still held, so the next updateKey sees a drag and not a
        // new press.
        GameCanvas::pointerX = x + k.dx;
        GameCanvas::pointerY = y + k.dy;
        panel().updateKey();
        EXPECT_EQ(panel().dragTarget, k.target);
        EXPECT_EQ(panel().dragged, k.dragged);
        gametest::release(x + k.dx, y + k.dy);
        panel().updateKey();
    }
}

TEST_F(PhucLoiTest, AnItemTapOpensItsPopupWhichTakesTheNextTap) {
    Reply s;
    openSynced(s);
    tapTab(Panel::Category::DiemDanh);
    // Past the 4 of margin and one slot of 36, then 10 further in: a point in the second item,
    // index 1, of the first row.
    const int32_t x = panel().listX() + 4 + 36 + 10, y = panel().rowTop(0) + 13 + 10;
    tap(x, y);
    ASSERT_TRUE(panel().itemPopup.isOpen());
    EXPECT_EQ(panel().selectedRow, 0);
    EXPECT_EQ(panel().selectedRowItem, 1);
    EXPECT_EQ(panel().itemPopup.item, panel().checkInRows[0].items[1]);
    // The next reply replaces the row's items; the popup keeps showing the one tapped.
    const auto shown = panel().itemPopup.item;
    Reply next;
    next.quantity = 9;
    panel().requestSync();
    reply(replyOf(panel().pendingRequestId, Panel::ACTION_SYNC, 0, next));
    ASSERT_TRUE(panel().itemPopup.isOpen());
    EXPECT_EQ(panel().itemPopup.item, shown);
    EXPECT_EQ(panel().itemPopup.item->quantity, 5);
    EXPECT_EQ(panel().checkInRows[0].items[1]->quantity, 9);
    // A tap outside only closes the popup: the tab under it is not chosen.
    const auto r = panel().tabRect(int32_t(Panel::Category::Online));
    // Aimed at another tab on purpose: while the popup is open it takes the tap before the tabs
    // can.
    tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_FALSE(panel().itemPopup.isOpen());
    EXPECT_EQ(panel().category, Panel::Category::DiemDanh);
    // The left key closes the panel and forgets the selection.
    GameCanvas::keysPressed[4] = true;
    panel().updateKey();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(panel().isOpen);
    EXPECT_EQ(panel().selectedRow, -1);
}

TEST_F(PhucLoiTest, OpeningWhileARequestIsPendingDropsItAndSyncsAgain) {
    openSynced();
    panel().requestSync();
    const int32_t id = panel().pendingRequestId;
    panel().show();
    // show gives up the pending request and sends a sync with the next id, so the panel never
    // waits on a request made before it was opened.
    EXPECT_EQ(panel().pendingRequestId, id + 1);
    EXPECT_FALSE(panel().synced);
    reply(replyOf(id, Panel::ACTION_SYNC, 0, {}));
    EXPECT_FALSE(panel().synced) << "the dropped request's reply is stale";
}

TEST_F(PhucLoiTest, OnAScreenNarrowerThanTheFrameTheCloseBoxStaysOnIt) {
    panel().show();
    const int32_t width = GameCanvas::width;
    // The box is worked out from GameCanvas::width at each call, so changing the width is enough
    // and the panel need not be reopened.
    GameCanvas::width = panel().frameX + panel().frameWidth + 100;
    const auto wide = panel().closeRect();
    EXPECT_EQ(wide.x, panel().frameX + panel().frameWidth - 22);
    EXPECT_EQ(wide.y, panel().frameY - 2);
    // The screen now ends 60 before the frame does. The box, 22 wide, moves left until its right
    // edge meets the screen's edge.
    GameCanvas::width = panel().frameX + panel().frameWidth - 60;
    const auto narrow = panel().closeRect();
    EXPECT_EQ(narrow.x + 22, GameCanvas::width);
    tap(narrow.x + 10, narrow.y + 10);
    // Restored only after the tap, because the panel works out the box again while handling it.
    GameCanvas::width = width;
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

}  // namespace
