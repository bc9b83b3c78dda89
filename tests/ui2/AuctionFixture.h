#pragma once
// The auction's tests: the mail tests' client (new interface on, invented item kinds, the own bag, a
// game session connected to a listener that never answers) with auction snapshots and results built
// with the test server's own writer and routed as command -48 sub-kind 10.
#include <cstdint>
#include <string>
#include <vector>

#include "MailFixture.h"
#include "game/PointerInput.h"
#include "ui2/AuctionPanel.h"

namespace auctiontest {

using testserver::Body;

// One listing of a test snapshot: kind 20, one piece, bidding for ten minutes, another player's.
struct TestListing {
    int32_t id = 1;
    int64_t start = 10, step = 2, buyout = 0, current = 0;
    int64_t msToStart = 0, msToEnd = 600000;
    int buyoutMode = 1, market = 2;
    bool settled = false, leading = false, joined = false;
    std::string seller = "Mộc Lan";
    bool mine = false, cancellable = false;
    int64_t fee = 1;
    bool awaitingMail = false;
    int64_t msToRemoval = 0;
    int kind = 20, quantity = 1;
};

struct Snapshot {
    int currency = 457;
    int64_t gold = 100;
    int listingFee = 5, saleFee = 10;
    int minMinutes = 30, maxMinutes = 1440, limit = 5;
    // Bag place and reason; an empty reason allows the place.
    std::vector<std::pair<int, std::string>> rules = {{0, ""}, {1, ""}};
    std::vector<TestListing> listings;
};

inline Body snapshot(const Snapshot& s) {
    Body b;
    b.i8(2).i16(s.currency).i64(s.gold).i8(s.listingFee).i8(s.saleFee).i32(s.minMinutes).i32(s.maxMinutes).i8(s.limit);
    b.i16(int(s.rules.size()));
    for (const auto& [slot, reason] : s.rules) b.i8(slot).utf(reason);
    b.i8(int(s.listings.size()));
    for (const TestListing& l : s.listings) {
        b.i32(l.id).i16(l.kind).i32(l.quantity).flag(false).i8(0);
        b.i64(l.start).i64(l.step).i64(l.buyout).i64(l.current).i64(l.msToStart).i64(l.msToEnd);
        b.i8(l.buyoutMode).i8(l.market).flag(l.settled).utf("ghi chú").flag(l.leading).flag(l.joined).utf(l.seller);
        b.flag(l.mine).flag(l.cancellable).i64(l.fee).i8(0).flag(l.awaitingMail).i64(l.msToRemoval);
    }
    return b;
}

inline Body result(int32_t id, int action, bool ok, const std::string& text) {
    return Body().i8(1).i32(id).i8(action).flag(ok).i32(0).utf(text);
}

class AuctionTest : public mailtest::MailTest {
protected:
    AuctionPanel& panel() { return AuctionPanel::getInstance(); }
    static void reply(const Body& b) {
        Body whole;
        whole.i8(Cmd::Panel::AUCTION).raw(b.bytes);
        Message m(Cmd::PANEL, std::vector<int8_t>(whole.bytes.begin(), whole.bytes.end()));
        IvraRouter::onMessage(m);
    }
    // Connected, the panel open on the world market with the snapshot, nothing recorded.
    AuctionPanel& opened(const Snapshot& s) {
        connect();
        AuctionPanel& p = panel();
        p.currentTab = AuctionTab::TheGioi;
        p.openPanel();
        reply(snapshot(s));
        EXPECT_TRUE(p.dataReady);
        rec.sent.clear();
        return p;
    }
    static void tapAt(AuctionPanel& p, int32_t x, int32_t y) {
        gametest::press(x, y);
        p.updateKey();
        gametest::release(x, y);
        p.updateKey();
    }
    // The first (or second) button of the row in the filtered list.
    static void tapButton(AuctionPanel& p, int32_t row, bool second = false) {
        const IntRect v = p.viewport();
        const int32_t top = p.contentY + 64 + 41 * row - p.scroll.offsetY - 38;
        const auto rows = p.filterListings(p.currentTab);
        const ActionButtonLayout b = p.buttonLayout(*rows[size_t(row)], rows[size_t(row)]->state(), top, 38,
                                                    v.x + v.w - 46, 44);
        tapAt(p, b.buttonX + 20, (second ? b.button2Y : b.button1Y) + 8);
    }
};

}  // namespace auctiontest
