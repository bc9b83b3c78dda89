// End to end against the test server process (its "auction" world): in the new interface the player
// opens the auction from the launcher, finds the clan listing not started, bids on another player's
// world listing (the server leaves the first request unanswered, so it is the re-send 15 s later
// that gets the result), buys another out, posts a stack of the bag and cancels it, and finds the
// won items and the returned stack in the mailbox after the sessions end. Desktop and phone, with
// headless screenshots of both markets, an item's detail and the post form.
#include <gtest/gtest.h>

#include <string>

#include "IvraEndToEnd.h"
#include "core/DialogBase.h"
#include "core/Menu.h"
#include "testserver/world/AuctionPart.h"
#include "ui2/AuctionPanel.h"
#include "ui2/MailPanel.h"
#include "world/Item.h"

using starttest::ClientRun;
using testserver::AuctionPart;
using testsupport::TestServerProcess;

namespace {

class AuctionEndToEnd : public gametest::IvraEndToEnd {
protected:
    static constexpr const char* kAccount = "daugia52";
    static constexpr const char* kPassword = "matkhau52";

    static AuctionPanel& auction() { return AuctionPanel::getInstance(); }
    static bool auctionShown() { return AuctionPanel::instance && GameCanvas::currentScreen == AuctionPanel::instance; }

    // The row of the listing in the filtered list, or -1.
    static int32_t rowOf(int32_t listingId) {
        const auto rows = auction().filterListings(auction().currentTab);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->listingId == listingId) return int32_t(i);
        return -1;
    }
    static int32_t rowTop(int32_t row) {
        const AuctionPanel& p = auction();
        return p.contentY + 64 + 41 * row - p.scroll.offsetY - 38;
    }
    static IntRect button(int32_t listingId, bool second) {
        AuctionPanel& p = auction();
        const int32_t row = rowOf(listingId);
        const AuctionListing& l = *p.filterListings(p.currentTab)[size_t(row)];
        const IntRect v = p.viewport();
        const ActionButtonLayout b = p.buttonLayout(l, l.state(), rowTop(row), 38, v.x + v.w - 46, 44);
        return IntRect(b.buttonX, second ? b.button2Y : b.button1Y, 40, 16);
    }
    // The dialog's text once it shows, then a tap on its left command (a question's "Xác nhận")
    // or its only one.
    static std::string answer(ClientRun& run, bool left) {
        if (!run.runUntil([] { return GameCanvas::currentDialog != nullptr && !auction().isPending(); }))
            return "<no dialog>";
        run.frames(1);
        const std::string text = starttest::dialogText();
        const auto dialog = GameCanvas::currentDialog;
        const auto command = left ? dialog->cmdLeft : dialog->cmdCenter;
        if (!command) return "<no command>";
        run.tap(*command);
        run.frames(2);
        return text;
    }

    void play(ClientRun& run, TestServerProcess& server, const std::string& shot) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(0, 3));
        ASSERT_TRUE(auctionShown());
        ASSERT_TRUE(server.waitForLog("< AUCTION 0 data"));
        ASSERT_TRUE(run.runUntil([] { return auction().dataReady; }));
        AuctionPanel& p = auction();
        run.frames(2);

        // The clan market: one listing, not started; its "Chờ" says so.
        ASSERT_EQ(p.currentTab, AuctionTab::BangHoi);
        ASSERT_EQ(rowOf(AuctionPart::kWaitingListing), 0);
        EXPECT_FALSE(run.h.savePng(shot + "-clan").empty());
        tap(run, button(AuctionPart::kWaitingListing, false));
        EXPECT_EQ(answer(run, false), "Phiên đấu giá chưa bắt đầu.");

        // The world market: an item's detail, closed by a tap beside it.
        tap(run, p.tabRect(1));
        ASSERT_EQ(p.currentTab, AuctionTab::TheGioi);
        ASSERT_EQ(rowOf(AuctionPart::kOpenListing), 0);
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-world").empty());
        const IntRect v = p.viewport();
        tapAt(run, v.x + 20, rowTop(0) + 19);
        ASSERT_TRUE(p.detailPopup.isOpen());
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-detail").empty());
        tapAt(run, p.panelX + 20, p.panelY + p.panelH - 20);
        EXPECT_FALSE(p.detailPopup.isOpen());

        // A bid at the start price; the first request is left unanswered, its re-send is answered.
        tap(run, button(AuctionPart::kOpenListing, false));
        EXPECT_TRUE(answer(run, true).starts_with("Trả giá "));
        ASSERT_TRUE(p.isPending());
        const int32_t id = p.request.pendingId();
        ASSERT_TRUE(server.waitForLog("> AUCTION request " + std::to_string(id) + " left unanswered once"));
        run.h.clock().advanceMs(TrackedRequest::kResendMs);
        run.frames(2);
        EXPECT_EQ(answer(run, false), "Đã trả giá 20 thỏi vàng cho phiên #301.");
        ASSERT_TRUE(server.waitForLog("> AUCTION 301 won, the item by mail"));

        // A buy-out of the listing with bids.
        ASSERT_TRUE(run.runUntil([] { return rowOf(AuctionPart::kBuyoutListing) >= 0; }));
        tap(run, button(AuctionPart::kBuyoutListing, true));
        EXPECT_TRUE(answer(run, true).starts_with("Mua đứt "));
        EXPECT_EQ(answer(run, false), "Đã mua đứt phiên #302. Vật phẩm gửi qua Thư.");

        // A post of one dew drop from the bag's first place, with the form's figures.
        tap(run, IntRect(p.panelX + p.panelW - 137, p.barY(), 60, 18));
        ASSERT_TRUE(p.postFormOpen);
        tap(run, IntRect(p.panelX + p.panelW - 92, p.contentY + 1, 75, 18));
        ASSERT_TRUE(run.runUntil([] { return bool(GameCanvas::menu->showing); }));
        Menu& menu = *GameCanvas::menu;
        run.runUntil([&menu] { return !menu.isSliding(); });
        tapAt(run, menu.leftX + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
        ASSERT_TRUE(run.runUntil([&p] { return p.selectedBagIndex == 0; })) << "the first place chosen";
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-post").empty());
        tap(run, IntRect(p.panelX + p.panelW - 80, p.barY(), 65, 18));
        EXPECT_TRUE(answer(run, true).starts_with("Đăng 1 x "));
        EXPECT_EQ(answer(run, false), "Đã đăng bán phiên #401.");
        EXPECT_FALSE(p.postFormOpen);
        EXPECT_TRUE(p.mineView);
        ASSERT_TRUE(run.runUntil([] { return rowOf(401) == 0 && Char::me()->bag[0]->quantity == 4; }));

        // Cancelled again: the stack comes back by mail.
        tap(run, button(401, false));
        EXPECT_TRUE(answer(run, true).starts_with("Hủy phiên #401"));
        EXPECT_EQ(answer(run, false), "Đã hủy phiên #401. Vật phẩm trả qua Thư.");

        // The mailbox holds both won items and the returned stack.
        tap(run, p.closeArea());
        ASSERT_FALSE(auctionShown());
        tap(run, menuButton());
        tap(run, IvraHud::cellRect(1, 3));
        ASSERT_TRUE(run.runUntil([] { return MailPanel::instance && MailPanel::getInstance().loaded; }));
        int won = 0, returned = 0;
        for (const auto& m : MailPanel::getInstance().received) {
            won += m.subject == AuctionPart::kWonSubject;
            returned += m.subject == AuctionPart::kReturnSubject;
        }
        EXPECT_EQ(won, 2);
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(TrackedRequest::loadCounter("IvraAuctionRequest"), int32_t(uint32_t(id) + 3))
            << "bid, buy-out, post and cancel: the last id is stored whole";
    }
};

TEST_F(AuctionEndToEnd, OnDesktopThePlayerBidsBuysOutPostsAndCancels) {
    TestServerProcess server({"--world", AuctionPart::kWorld}, {{kAccount, kPassword, {"Hạc Vũ"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    play(run, server, "auction-desktop");
}

TEST_F(AuctionEndToEnd, InPhoneModeTheSame) {
    TestServerProcess server({"--world", AuctionPart::kWorld}, {{kAccount, kPassword, {"Hạc Vũ"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 2340, .height = 1080, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    play(run, server, "auction-phone");
}

}  // namespace
