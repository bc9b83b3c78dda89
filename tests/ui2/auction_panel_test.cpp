// The auction: the bytes of every request and of a re-send on the injected clock, the 10-second
// refresh, the snapshot reader's refusals, the price and fee rules, results, the list's buttons and
// the refresh that replaces the listings under an open popup or question, and the post form's checks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "AuctionFixture.h"
#include "base/DataReader.h"
#include "base/Rms.h"
#include "core/Menu.h"
#include "world/Char.h"
#include "world/Item.h"

using auctiontest::result;
using auctiontest::Snapshot;
using auctiontest::snapshot;
using auctiontest::TestListing;
using mailtest::be32;

namespace {

// Lets expected bytes be written as plain numbers; values above 127 wrap to the signed byte with
// the same bits, 200 to -56.
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (const int v : values) out.push_back(int8_t(v));
    return out;
}

// Eight bytes, the high half first. The halves are cut from the unsigned value, so a negative
// number keeps its bits. The value 10 gives seven zero bytes and then 10.
std::vector<int8_t> be64(int64_t v) {
    std::vector<int8_t> out = be32(int32_t(uint64_t(v) >> 32));
    const std::vector<int8_t> low = be32(int32_t(uint64_t(v) & 0xFFFFFFFFu));
    out.insert(out.end(), low.begin(), low.end());
    return out;
}

std::vector<int8_t> cat(std::initializer_list<std::vector<int8_t>> parts) {
    std::vector<int8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Counts lines, not occurrences: a line holding the part twice adds one.
size_t linesWith(const LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

// The dialog's text without the blanks and breaks its wrapping adds.
std::string flat(std::string s) {
    // Only spaces and line breaks go. A text compared with the result must be flattened too or be
    // written without blanks.
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
    return s;
}

class AuctionPanelTest : public auctiontest::AuctionTest {
protected:
    std::vector<std::vector<int8_t>> sent() const { return mailSent(); }
    std::string dialogFlat() const { return flat(dialogText()); }
    // Reads back the last request id that was stored, under the name the first test writes to.
    static int32_t storedCounter() { return TrackedRequest::loadCounter("IvraAuctionRequest"); }
};

// One session from opening to a finished post. Each request must be ended by its result before the
// next, because the panel refuses a second one while the first is pending.
TEST_F(AuctionPanelTest, EveryRequestHasItsBytesTheRefreshAndTheResendFollowTheClock) {
    // Written before the panel sends anything, so the first tracked request gets the id 1001.
    ASSERT_TRUE(Rms::saveBytes("IvraAuctionRequest", be32(1000)));
    connect();
    AuctionPanel& p = panel();
    p.currentTab = AuctionTab::TheGioi;
    p.openPanel();
    ASSERT_EQ(GameCanvas::currentScreen, AuctionPanel::instance);
    // The requests here begin with 10, and the next byte is the action: 0 for the data, 12 a post,
    // 13 a cancel, 14 a bid. The request for data carries no id.
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{bytes({10, 0})}) << "opening asks for the data";
    reply(snapshot({.listings = {{.id = 7}, {.id = 8, .mine = true, .cancellable = true}}}));
    rec.sent.clear();

    // A bid through the row's button and the question's "Xác nhận".
    tapButton(p, 0);
    EXPECT_EQ(dialogFlat(), flat("Trả giá Vật phẩm 20 x1\nPhiên #7: 10 thỏi vàng.\nKý quỹ thêm: 10 thỏi vàng.\n"
                                 "Nếu bị vượt giá, thỏi vàng hoàn qua Thư; hàng thắng nhận qua Thư."));
    // Stands for a press on the question's confirm button; up to here nothing has been sent.
    p.onAction(AuctionPanel::PERFORM_CONFIRM, {});
    EXPECT_EQ(dialogText(), "Đang gửi yêu cầu đấu giá, vui lòng chờ kết quả...");
    // After the action come the request id, the listing id and the price of 10 as eight bytes.
    const std::vector<int8_t> bid = cat({bytes({10, 14}), be32(1001), be32(7), be64(10), be64(0)});
    ASSERT_EQ(sent(), std::vector<std::vector<int8_t>>{bid});
    // The id is stored at the send, before any result has come.
    EXPECT_EQ(storedCounter(), 1001) << "stored with all its bits";

    // The refresh every 10 s and the re-send 15 s after the send, byte for byte.
    rec.sent.clear();
    // The bid went out at 0 ms. At 9999 nothing is due, at 10000 the refresh is, and 5000 later
    // the bid itself goes out again.
    h.clock().advanceMs(9999);
    p.update();
    EXPECT_TRUE(sent().empty());
    h.clock().advanceMs(1);
    p.update();
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{bytes({10, 0})});
    rec.sent.clear();
    h.clock().advanceMs(5000);
    p.update();
    // The repeat carries the same id 1001, so it is the same request and not a second bid.
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{bid});

    // Its result ends it once; the same result again is dropped without a second refresh.
    rec.sent.clear();
    reply(result(1001, 14, true, "Đã trả giá."));
    EXPECT_FALSE(p.isPending());
    EXPECT_EQ(dialogText(), "Đã trả giá.");
    GameCanvas::endDialog();
    reply(result(1001, 14, true, "Đã trả giá."));
    EXPECT_FALSE(GameCanvas::currentDialog);
    // Both results together caused one refresh, the one after the first.
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{bytes({10, 0})});

    // A cancel of the own listing.
    rec.sent.clear();
    tapButton(p, 1);
    EXPECT_EQ(dialogFlat(), flat("Hủy phiên #8 - Vật phẩm 20?\nVật phẩm trả qua Thư. Phí đăng 1 thỏi vàng không hoàn lại."));
    p.onAction(AuctionPanel::PERFORM_CONFIRM, {});
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{cat({bytes({10, 13}), be32(1002), be32(8)})});
    // Without this result the cancel would stay pending and the post below would be refused.
    reply(result(1002, 13, true, ""));

    // A post of one flask from bag place 0 with the form's starting figures.
    rec.sent.clear();
    p.openPostForm();
    p.openPickList();
    ASSERT_TRUE(GameCanvas::menu->showing);
    // The menu is closed and the pick passed to onAction() directly, so the test does not depend
    // on where the menu draws its lines.
    GameCanvas::menu->closeNow();
    p.onAction(AuctionPanel::PERFORM_PICK, int32_t(0));
    ASSERT_EQ(p.selectedBagIndex, 0);
    p.submitPost();
    EXPECT_EQ(dialogFlat(), flat("Đăng 1 x Bình Nước Suối tại Thế giới?\nGiá đầu 10; bước 1; mua đứt tắt thỏi vàng.\n"
                                 "Thời hạn 60 phút. Phí đăng 1 thỏi vàng không hoàn; phí bán 10% (làm tròn lên)."));
    p.onAction(AuctionPanel::PERFORM_CONFIRM, {});
    // After the id come the bag place 0, the quantity 1, the start price 10, the step 1 and the
    // buy-out 0; the 60 further on is the duration in minutes.
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{cat({bytes({10, 12}), be32(1003), bytes({0}), be32(1), be64(10),
                                                            be64(1), be64(0), bytes({2}), be32(60), bytes({0, 11}),
                                                            be32(3), bytes({0, 5, 10})})});
    reply(result(1003, 12, true, ""));
    EXPECT_FALSE(p.postFormOpen) << "a post that went through shows the own listings";
    EXPECT_TRUE(p.mineView);
    // Three tracked requests took three ids; the refreshes and the repeated bid took none.
    EXPECT_EQ(storedCounter(), 1003);
}

// Every broken body carries gold 7 while the panel holds 50, so a snapshot applied only in part
// would be noticed.
TEST_F(AuctionPanelTest, AFailedSnapshotKeepsThePreviousOneAndTheLargestThatHoldsIsRead) {
    AuctionPanel& p = opened({.gold = 50, .listings = {{.id = 1}}});
    // The bag places run from 0 to 255 and then start again: 256 rules are all different, and the
    // 257th repeats place 0.
    const auto rules = [](int n) {
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(i % 256, "");
        return out;
    };
    testserver::ByteVec cut = snapshot({.gold = 7, .listings = {{.id = 2}}}).bytes;
    // With only the last byte missing, the reader fails after nearly everything has been read,
    // when a careless one would already have stored the gold.
    cut.pop_back();
    struct Case {
        const char* what;
        testserver::ByteVec body;
    };
    const Case broken[] = {
        {"cut short", cut},
        {"wrong currency", snapshot({.currency = 456, .gold = 7}).bytes},
        {"257 rules", snapshot({.gold = 7, .rules = rules(257)}).bytes},
        {"a bag place twice", snapshot({.gold = 7, .rules = {{3, ""}, {3, "x"}}}).bytes},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of 1 below is this case's own line.
        LogCapture log;
        reply(testserver::Body().raw(c.body));
        EXPECT_EQ(p.usableGold, 50);
        ASSERT_EQ(p.listings.size(), 1u);
        EXPECT_EQ(p.listings[0].listingId, 1);
        EXPECT_EQ(linesWith(log, "Read auction: "), 1u);
    }
    reply(snapshot({.gold = 9, .rules = rules(256), .listings = {}}));
    EXPECT_EQ(p.usableGold, 9) << "256 rules hold";
    EXPECT_TRUE(p.listings.empty()) << "a snapshot of no listings empties the list";

    // Market codes outside 1 to 3 are the world; a settled listing leaves after its delay unless
    // its goods are still to come by mail; a negative start is not waiting.
    reply(snapshot({.listings = {{.id = 1, .market = 0},
                                 {.id = 2, .market = 4},
                                 {.id = 3, .market = 1},
                                 {.id = 4, .msToStart = -5000, .msToEnd = 0, .settled = true},
                                 {.id = 5, .msToEnd = 0, .settled = true, .awaitingMail = true}}}));
    ASSERT_EQ(p.listings.size(), 5u);
    EXPECT_EQ(p.listings[0].market, AuctionTab::TheGioi);
    EXPECT_EQ(p.listings[1].market, AuctionTab::TheGioi);
    EXPECT_EQ(p.listings[2].market, AuctionTab::BangHoi);
    EXPECT_EQ(p.listings[3].state(), AuctionListingState::Ended);
    EXPECT_DOUBLE_EQ(p.listings[3].removeCountdown, 0.01);
    // 20 ms pass the 0.01 s left to listing 4.
    h.clock().advanceMs(20);
    // Called directly, without update(), so only the listing clocks are exercised here.
    p.tickListingClocks();
    ASSERT_EQ(p.listings.size(), 4u);
    // Removing listing 4 moves listing 5 from index 4 to index 3.
    EXPECT_EQ(p.listings[3].listingId, 5) << "the one awaiting mail stays";
}

TEST_F(AuctionPanelTest, TheBidAmountTheDepositAndTheirRefusals) {
    AuctionPanel& p = opened({.listings = {{.id = 1}}});
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* what;
        TestListing l;
        int64_t gold;
        std::string text;  // the question, or the notice
    };
    // Written without blanks because it is compared with dialogFlat().
    const std::string tail = "thỏivàng.Nếubịvượtgiá,thỏivànghoànquaThư;hàngthắngnhậnquaThư.";
    // The price is the start price without a bid, otherwise the current price plus the step, and
    // never more than the buy-out: 20 + 5 is 25, but with a buy-out of 24 it becomes a purchase
    // for 24. A leader has already deposited the current price and adds only the step, 5. A price
    // of 2147483648 is refused for its size even with no gold, so that check comes before the
    // balance.
    const Case cases[] = {
        {"no bid: the start price", {.start = 10}, 10, "TrảgiáVậtphẩm20x1Phiên#1:10thỏivàng.Kýquỹthêm:10" + tail},
        {"a bid: one step more", {.step = 5, .current = 20}, 25, "TrảgiáVậtphẩm20x1Phiên#1:25thỏivàng.Kýquỹthêm:25" + tail},
        {"the leader deposits the step", {.step = 5, .current = 20, .leading = true}, 5,
         "TrảgiáVậtphẩm20x1Phiên#1:25thỏivàng.Kýquỹthêm:5" + tail},
        {"one bar short", {.step = 5, .current = 20, .leading = true}, 4,
         "Khôngđủthỏivànghợplệtronghànhtrangđểtrảgiá."},
        {"the step reaches the buy-out", {.step = 5, .buyout = 24, .current = 20}, 100,
         "MuađứtVậtphẩm20x1Phiên#1:24thỏivàng.Kýquỹthêm:24" + tail},
        {"a buy-out price of 0 is none", {.step = 5, .buyout = 0, .current = 20}, 100,
         "TrảgiáVậtphẩm20x1Phiên#1:25thỏivàng.Kýquỹthêm:25" + tail},
        {"2^31 before the balance", {.step = 1, .current = 2147483647}, 0, "Giávượtgiớihạnthỏivàng."},
        {"the step overflows", {.step = 5, .current = kMax - 1}, kMax, "Giávượtgiớihạnthỏivàng."},
        {"not started", {.msToStart = 5000}, 100, "Phiênđấugiáchưabắtđầu."},
        {"ended", {.msToEnd = 0}, 100, "Phiênđấugiáđãkếtthúc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestListing l = c.l;
        // The expected texts name listing #1, whatever the case itself sets.
        l.id = 1;
        reply(snapshot({.gold = c.gold, .listings = {l}}));
        tapButton(p, 0);
        EXPECT_EQ(dialogFlat(), c.text);
        GameCanvas::endDialog();
        // The next snapshot changes the listing; a question still waiting would be closed by it
        // with a notice of its own.
        p.confirmAction = nullptr;
    }
    // A question alone sends nothing, and none of them was confirmed.
    EXPECT_TRUE(sent().empty());

    // A buy-out button of its own: the buy-out price.
    reply(snapshot({.gold = 100, .listings = {{.id = 1, .step = 5, .buyout = 60, .current = 20}}}));
    // The third argument picks the row's buy-out button. The ordinary one would ask for 20 + 5.
    tapButton(p, 0, true);
    EXPECT_EQ(dialogFlat(), "MuađứtVậtphẩm20x1Phiên#1:60thỏivàng.Kýquỹthêm:60" + tail);
}

TEST_F(AuctionPanelTest, PricesTimesAndFees) {
    struct Price {
        int64_t v;
        const char* text;
    };
    // The smallest 64-bit number has no positive counterpart in its own type, so its text can't be
    // made by simply negating it.
    for (const Price& c : {Price{0, "0"}, Price{999, "999"}, Price{1234567, "1.234.567"}, Price{-1000, "-1.000"},
                           Price{std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"}})
        EXPECT_EQ(AuctionPanel::priceText(c.v), c.text);
    struct Time {
        double s;
        const char* text;
    };
    // Times are cut down, not rounded: 150 s is 2', and the 59 s left over in 3659 s are dropped.
    // A negative time counts as 0.
    for (const Time& c : {Time{0.7, "0s"}, Time{-3, "0s"}, Time{45, "45s"}, Time{150, "2'"}, Time{3600, "1h"},
                          Time{3659, "1h"}, Time{3700, "1h1'"}})
        EXPECT_EQ(AuctionPanel::timeText(c.s), c.text) << c.s;
    struct Fee {
        int64_t start;
        int32_t percent;
        int64_t fee;
    };
    // The fee is rounded up: 5% of 101 is 5.05 and costs 6, 5% of 10 is 0.5 and costs 1. Even at
    // 0% it is at least 1.
    for (const Fee& c : {Fee{10, 5, 1}, Fee{100, 5, 5}, Fee{101, 5, 6}, Fee{1, 0, 1}})
        EXPECT_EQ(AuctionPanel::listingFeeFor(c.start, c.percent), c.fee) << c.start;
    // A start price this large would overflow in the multiplication, so there is no fee to give.
    EXPECT_FALSE(AuctionPanel::listingFeeFor(std::numeric_limits<int64_t>::max(), 5));
}

// The popup is opened on listing 1 and the question on listing 2, so each is seen to follow its
// own listing when a snapshot replaces the vector both came from.
TEST_F(AuctionPanelTest, ARefreshClosesThePopupAndTheQuestionOfAReplacedListing) {
    AuctionPanel& p = opened({.listings = {{.id = 1}, {.id = 2}}});
    const IntRect v = p.viewport();
    // Ten pixels into the row and at its left end, away from the buttons, where a tap opens the
    // details.
    tapAt(p, v.x + 10, p.contentY + 64 - 38 + 10);
    ASSERT_TRUE(p.detailPopup.isOpen());
    EXPECT_EQ(p.detailListingId, 1);
    p.tryBid(p.listings[1], AuctionListingState::Bidding);
    ASSERT_TRUE(p.confirmAction);

    // The same figures: both stay.
    reply(snapshot({.listings = {{.id = 1}, {.id = 2}}}));
    // The listings are new objects after the reply; popup and question survive because the ids and
    // figures still match.
    EXPECT_TRUE(p.detailPopup.isOpen());
    EXPECT_TRUE(p.confirmAction);
    // Listing 2 outbid and listing 1 gone: neither is acted on.
    reply(snapshot({.listings = {{.id = 2, .current = 30}}}));
    EXPECT_FALSE(p.detailPopup.isOpen());
    EXPECT_FALSE(p.confirmAction);
    EXPECT_EQ(dialogText(), "Phiên đấu giá đã thay đổi, hãy xem lại.");
    // A late confirm finds no action left and sends nothing.
    p.onAction(AuctionPanel::PERFORM_CONFIRM, {});
    EXPECT_TRUE(sent().empty());
}

TEST_F(AuctionPanelTest, RefusalsWhilePendingBeforeDataAndWithoutAConnection) {
    AuctionPanel& p = panel();
    p.currentTab = AuctionTab::TheGioi;
    GameCanvas::isNewInterface = true;
    p.openPanel();
    // No snapshot has come yet, and no connection exists either: the missing data is reported
    // first.
    p.startAuctionRequest(AuctionPanel::ACTION_CANCEL, [](DataWriter& w) { w.writeInt(1); });
    EXPECT_EQ(dialogText(), "Đang chờ kết quả hoặc dữ liệu đấu giá.");
    reply(snapshot({.listings = {{.id = 1}}}));
    // With the data there, the missing connection is the next refusal, and no request is left
    // pending by it.
    p.startAuctionRequest(AuctionPanel::ACTION_CANCEL, [](DataWriter& w) { w.writeInt(1); });
    EXPECT_EQ(dialogText(), "Mất kết nối máy chủ. Hãy đăng nhập lại.");
    EXPECT_FALSE(p.isPending());

    connect();
    // Everything sent so far is dropped, so the count of 2 at the end covers this request alone.
    rec.sent.clear();
    p.startAuctionRequest(AuctionPanel::ACTION_CANCEL, [](DataWriter& w) { w.writeInt(1); });
    ASSERT_TRUE(p.isPending());
    // Kept to build results that miss by the id only or by the action only.
    const int32_t id = p.request.pendingId();
    // While pending: the buttons do nothing, a question is refused, an old server keeps it pending.
    GameCanvas::endDialog();
    tapButton(p, 0);
    EXPECT_FALSE(GameCanvas::currentDialog);
    p.askCancel(p.listings[0]);
    p.askConfirm("?", [] {});
    EXPECT_EQ(dialogText(), "Đang chờ dữ liệu đấu giá.");
    reply(testserver::Body().i8(0));
    EXPECT_TRUE(p.isPending());
    // This answer also withdraws the data, so new requests would be refused until a snapshot
    // arrives.
    EXPECT_FALSE(p.dataReady);
    reply(result(id + 1, 13, true, "x"));
    reply(result(id, 14, true, "x"));
    EXPECT_TRUE(p.isPending()) << "another id or action does not end it";
    // A refusal from the server ends the request just as a success does, and also asks for new
    // data.
    reply(result(id, 13, false, ""));
    EXPECT_FALSE(p.isPending());
    EXPECT_EQ(sent().size(), 2u) << "the request and one refresh";
}

TEST_F(AuctionPanelTest, TheListFiltersByTabOwnListingsAndJoinedAndShowsTheRowButtons) {
    AuctionPanel& p = opened({.listings = {{.id = 1, .market = 1},
                                           {.id = 2, .joined = true},
                                           {.id = 3, .market = 3, .mine = true},
                                           {.id = 4, .mine = true, .cancellable = true}}});
    // Depends on the panel's state at the moment of the call: the current tab, the view of own
    // listings and the joined filter.
    const auto ids = [&] {
        std::vector<int32_t> out;
        for (const AuctionListing* l : p.filterListings(p.currentTab)) out.push_back(l->listingId);
        return out;
    };
    // Listings 2 and 4 name no market and so belong to the world tab, which is the one open.
    EXPECT_EQ(ids(), (std::vector<int32_t>{2, 4}));
    tapAt(p, p.tabRect(0).x + 5, p.tabRect(0).y + 5);
    EXPECT_EQ(p.currentTab, AuctionTab::BangHoi);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1}));
    tapAt(p, p.panelX + p.panelW - 207 + 30, p.barY() + 9);
    EXPECT_TRUE(p.mineView);
    EXPECT_EQ(ids(), (std::vector<int32_t>{3, 4})) << "the own listings of every market";
    // Tapping a tab leaves the view of own listings.
    tapAt(p, p.tabRect(1).x + 5, p.tabRect(1).y + 5);
    EXPECT_FALSE(p.mineView);
    tapAt(p, p.panelX + 60, p.panelY + p.panelH - 34);
    EXPECT_TRUE(p.joinedFilter);
    // Listing 4 is in this market too but was not joined.
    EXPECT_EQ(ids(), (std::vector<int32_t>{2}));

    // An own listing that cannot be cancelled asks nothing; "Đăng bán" opens the form from the
    // event tab on the world market.
    p.joinedFilter = false;
    p.mineView = true;
    // The two flags above were set directly, not by a tap, so the scroll range has to be marked as
    // out of date by hand.
    p.invalidateScroll();
    // Row 0 of the own listings is listing 3, which is not cancellable.
    tapButton(p, 0);
    EXPECT_FALSE(GameCanvas::currentDialog);
    p.currentTab = AuctionTab::SuKien;
    tapAt(p, p.panelX + p.panelW - 137 + 30, p.barY() + 9);
    EXPECT_TRUE(p.postFormOpen);
    EXPECT_EQ(p.currentTab, AuctionTab::TheGioi);
    // The back key steps back: the form, then the panel.
    GameCanvas::keysPressed[Main::isPC ? 25 : 5] = true;
    p.updateKey();
    EXPECT_FALSE(p.postFormOpen);
    EXPECT_TRUE(p.shown);
    // The panel itself is closed by key 4, while the form was left by key 25 on a PC and 5
    // elsewhere.
    GameCanvas::keysPressed[4] = true;
    p.updateKey();
    EXPECT_FALSE(p.shown);
}

TEST_F(AuctionPanelTest, APressMovedMoreThanFourPixelsIsNoTap) {
    Snapshot s;
    // Enough rows to make the list scroll, so that a longer move counts as a drag.
    for (int i = 0; i < 12; ++i) s.listings.push_back({.id = 100 + i});
    AuctionPanel& p = opened(s);
    const IntRect v = p.viewport();
    const int32_t top = p.contentY + 64 - 38;
    const ActionButtonLayout b = p.buttonLayout(p.listings[0], AuctionListingState::Bidding, top, 38, v.x + v.w - 46, 44);
    // updateKey() runs after each of the three steps, so the panel sees the press, the move and
    // the release one by one. The press starts on row 0's button, and only dy differs between the
    // two tries.
    const auto pressMoveRelease = [&](int32_t dy) {
        const int32_t x = b.buttonX + 20, y = b.button1Y + 4;
        gametest::press(x, y);
        p.updateKey();
        gametest::dragTo(x, y + dy);
        p.updateKey();
        gametest::release(x, y + dy);
        p.updateKey();
    };
    pressMoveRelease(5);
    EXPECT_FALSE(GameCanvas::currentDialog) << "5 pixels: a drag";
    // The drag may have moved the list; both values go back to 0 so that the same point lies on
    // the same button again.
    p.scroll.offsetY = p.scroll.targetY = 0;
    pressMoveRelease(4);
    ASSERT_TRUE(GameCanvas::currentDialog) << "4 pixels: still a tap";
    EXPECT_NE(dialogText().find("#100"), std::string::npos);
}

TEST_F(AuctionPanelTest, ThePostFormChecksTheItemTheFiguresAndTheFee) {
    const auto goldBar = kittest::sampleKind(457, "Thỏi Vàng", 7, 12);
    // Put into the bag before the panel opens, so that the snapshot's rule for place 2 meets an
    // item there.
    Char::me()->bag[2] = kittest::sampleItem(goldBar, 20);
    // An empty reason allows a place to be posted; place 1 is blocked by its text.
    AuctionPanel& p = opened({.gold = 20, .rules = {{0, ""}, {1, "Vật phẩm đang mặc"}, {2, ""}}, .listings = {}});
    p.openPostForm();
    // Picks an item as a player would: the list is opened first, then closed, and the place is
    // handed to onAction().
    const auto choose = [&](int32_t slot) {
        p.openPickList();
        GameCanvas::menu->closeNow();
        p.onAction(AuctionPanel::PERFORM_PICK, slot);
    };
    struct Case {
        const char* what;
        int32_t slot;
        std::array<const char*, 5> inputs;
        std::string notice;
    };
    // Each case breaks one rule. The stack in place 0 holds 3, so 4 is one too many; a buy-out of
    // 9 is below the start price of 10; 29 minutes are under the shortest duration. In the last
    // case all 20 bars are posted, which leaves none for the fee of 1. The first two name the
    // input that can't be read, the next four share one notice.
    const Case cases[] = {
        {"above 2^31 - 1", 0, {"1", "2147483648", "1", "0", "60"}, "Kiểm tra lại Giá đầu (thỏi vàng)."},
        {"no number", 0, {"1", "10", "x", "0", "60"}, "Kiểm tra lại Bước giá."},
        {"one more than the stack", 0, {"4", "10", "1", "0", "60"}, "Số lượng, giá hoặc thời hạn không hợp lệ."},
        {"a buy-out below the start", 0, {"3", "10", "1", "9", "60"}, "Số lượng, giá hoặc thời hạn không hợp lệ."},
        {"too short", 0, {"3", "10", "1", "0", "29"}, "Số lượng, giá hoặc thời hạn không hợp lệ."},
        {"all the gold bars leave nothing for the fee", 2, {"20", "10", "1", "0", "60"},
         "Cần 1 thỏi vàng hợp lệ để trả phí đăng bán. Phí không hoàn lại."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.slot);
        for (size_t i = 0; i < 5; ++i) p.postInputs[i].setText(c.inputs[i]);
        p.submitPost();
        EXPECT_EQ(dialogText(), c.notice);
        GameCanvas::endDialog();
    }
    // The whole stack with a buy-out is asked.
    choose(0);
    // The buy-out equals the start price here, which is allowed; only a lower one is refused.
    for (size_t i = 0; i < 5; ++i) p.postInputs[i].setText(std::array{"3", "10", "1", "10", "60"}[i]);
    p.submitPost();
    EXPECT_NE(dialogText().find("mua đứt 10"), std::string::npos);
    // A stack that changed before "Xác nhận" is not posted.
    Char::me()->bag[0]->quantity = 2;
    // The item is compared again at the confirm, so a stack that went from 3 to 2 under the open
    // question stops the post.
    p.onAction(AuctionPanel::PERFORM_CONFIRM, {});
    EXPECT_EQ(dialogText(), "Vật phẩm đã thay đổi, hãy chọn lại.");
    EXPECT_TRUE(sent().empty());
    GameCanvas::endDialog();
    // The changed stack leaves the pick list and asks for new data; the place with a reason is
    // never offered.
    p.openPickList();
    EXPECT_TRUE(GameCanvas::menu->showing) << "the gold bars are still offered";
    GameCanvas::menu->closeNow();
    // Place 0 has changed and place 1 has a reason against it, which leaves the gold bars in place
    // 2.
    EXPECT_EQ(p.offeredSignatures.size(), 1u);
    EXPECT_TRUE(p.offeredSignatures.contains(2));
    // Opening the list sent one request for data, on account of the changed stack.
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{bytes({10, 0})});
    // Picks a place that the list did not offer: the pick is checked on its own and answers with
    // the rule's reason.
    p.onAction(AuctionPanel::PERFORM_PICK, int32_t(1));
    EXPECT_EQ(dialogText(), "Vật phẩm đang mặc");
}

}  // namespace
