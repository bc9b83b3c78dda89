// The row buttons' actions: bid, buy out and cancel, each checked against the last snapshot, asked
// as a question and sent as one tracked request on "Xác nhận".
#include <limits>

#include "base/DataWriter.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "ui2/AuctionPanel.h"
#include "world/Item.h"

// Start 5, current 8, step 2, buy-out 20 in mode 1, neither leading nor cancellable, gives
// "5/8/2/20/1/0/0". The clocks are left out because they change all the time and would withdraw
// each question at the next snapshot.
std::string AuctionPanel::figuresOf(const AuctionListing& l) {
    return std::to_string(l.startPrice) + "/" + std::to_string(l.currentPrice) + "/" + std::to_string(l.bidStep) +
           "/" + std::to_string(l.buyoutPrice) + "/" + std::to_string(l.buyoutMode) + (l.isLeading ? "/1" : "/0") +
           (l.canCancel ? "/1" : "/0");
}

void AuctionPanel::askConfirm(const std::string& text, std::function<void()> action, const AuctionListing* about) {
    if (isPending() || !dataReady) {
        showAuctionNotice("Đang chờ dữ liệu đấu giá.");
        return;
    }
    confirmAction = std::move(action);
    // Without a listing the id is -1, and rematchListing() then leaves the question open whatever
    // the snapshot brings.
    confirmListingId = about ? about->listingId : -1;
    confirmFigures = about ? figuresOf(*about) : std::string();
    GameCanvas::showDialog(text, std::make_shared<Command>("Xác nhận", this, PERFORM_CONFIRM),
                           std::make_shared<Command>("Hủy", this, PERFORM_CANCEL));
}

void AuctionPanel::tryBid(const AuctionListing& listing, AuctionListingState state) {
    if (isPending()) return;
    if (state == AuctionListingState::Waiting) {
        showAuctionNotice("Phiên đấu giá chưa bắt đầu.");
        return;
    }
    if (state != AuctionListingState::Bidding) {
        showAuctionNotice("Phiên đấu giá đã kết thúc.");
        return;
    }
    // The first bid is the start price itself. After that it is current plus step: 8 with step 2
    // asks for 10.
    int64_t amount = listing.startPrice;
    // The next step can pass what a gold-bar amount may be: refused, never wrapped.
    if (listing.currentPrice > 0 && __builtin_add_overflow(listing.currentPrice, listing.bidStep, &amount)) {
        showAuctionNotice("Giá vượt giới hạn thỏi vàng.");
        return;
    }
    // A bid that would reach the buy-out price becomes a buy-out: at 18 with step 2 and buy-out
    // 20, the player is asked to buy for 20.
    if (listing.hasBuyout() && amount >= listing.buyoutPrice) {
        tryBuyout(listing);
        return;
    }
    confirmBid(listing, amount, false);
}

void AuctionPanel::tryBuyout(const AuctionListing& listing) {
    if (isPending()) return;
    confirmBid(listing, listing.buyoutPrice, true);
}

void AuctionPanel::confirmBid(const AuctionListing& listing, int64_t amount, bool isBuyout) {
    // A leading player's earlier bid counts towards the new one. Leading with 8 and raising to 10
    // needs 2 more usable bars, not 10.
    const int64_t held = listing.isLeading ? listing.currentPrice : 0;
    int64_t extra = 0;
    // The amount travels as 64 bits but must fit a positive 32-bit quantity. The checks run left
    // to right, so extra is set whenever the code goes on.
    if (amount < 1 || amount > std::numeric_limits<int32_t>::max() || __builtin_sub_overflow(amount, held, &extra)) {
        showAuctionNotice("Giá vượt giới hạn thỏi vàng.");
        return;
    }
    if (usableGold < extra) {
        showAuctionNotice("Không đủ thỏi vàng hợp lệ trong hành trang để trả giá.");
        return;
    }
    const std::string text = std::string(isBuyout ? "Mua đứt " : "Trả giá ") + listing.itemName + " x" +
                             std::to_string(listing.item ? listing.item->quantity : 0) + "\nPhiên #" +
                             std::to_string(listing.listingId) + ": " + priceText(amount) +
                             " thỏi vàng.\nKý quỹ thêm: " + priceText(extra) +
                             " thỏi vàng.\nNếu bị vượt giá, thỏi vàng hoàn qua Thư; hàng thắng nhận qua Thư.";
    // The action keeps plain values, not the listing, because a snapshot may replace the listings
    // while the question is open. startAuctionRequest() checks the pending state, the snapshot and
    // the connection again on confirmation.
    const int32_t id = listing.listingId;
    askConfirm(
        text,
        [this, id, amount, held] {
            startAuctionRequest(ACTION_BID, [id, amount, held](DataWriter& w) {
                w.writeInt(id);
                w.writeLong(amount);
                w.writeLong(held);
            });
        },
        &listing);
}

void AuctionPanel::askCancel(const AuctionListing& listing) {
    // Refused without a notice, unlike a bid at the wrong time.
    if (!listing.canCancel || isPending()) return;
    const std::string text = "Hủy phiên #" + std::to_string(listing.listingId) + " - " + listing.itemName +
                             "?\nVật phẩm trả qua Thư. Phí đăng " + priceText(listing.listingFee) +
                             " thỏi vàng không hoàn lại.";
    const int32_t id = listing.listingId;
    askConfirm(
        text, [this, id] { startAuctionRequest(ACTION_CANCEL, [id](DataWriter& w) { w.writeInt(id); }); }, &listing);
}
