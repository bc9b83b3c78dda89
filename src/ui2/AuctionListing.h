#pragma once
// One listing of the auction's last snapshot, with the market it belongs to and the state its clocks
// give it. The server owns listings; the client only counts their clocks down between snapshots.
#include <cstdint>
#include <memory>
#include <string>

class Item;

// The market of a listing, in tab order.
enum class AuctionTab : int32_t { BangHoi = 0, TheGioi = 1, SuKien = 2 };

enum class AuctionListingState : int32_t { Waiting = 0, Bidding = 1, Ended = 2 };

struct AuctionListing {
    int32_t listingId = 0;
    std::shared_ptr<Item> item;
    // The template's name; "Vật phẩm" when the template is unknown.
    std::string itemName;
    int64_t startPrice = 0, bidStep = 0;
    // 0 or less: none.
    int64_t buyoutPrice = 0;
    // 0 or less: no bid yet.
    int64_t currentPrice = 0;
    double secondsToStart = 0, secondsToEnd = 0;
    AuctionTab market = AuctionTab::TheGioi;
    bool hasBids = false, isLeading = false, hasJoined = false, isWon = false, isSettled = false;
    // 1: buy-out allowed.
    int32_t buyoutMode = 0;
    // The server's market: 1 clan, 2 world, 3 event.
    int32_t marketCode = 0;
    bool isRemoving = false;
    double removeCountdown = 0;
    std::string sellerName;
    bool isMine = false, canCancel = false, awaitingMail = false;
    int64_t listingFee = 0;

    AuctionListingState state() const {
        if (secondsToStart > 0) return AuctionListingState::Waiting;
        return secondsToEnd > 0 ? AuctionListingState::Bidding : AuctionListingState::Ended;
    }
    bool hasBuyout() const { return buyoutMode == 1 && buyoutPrice > 0; }
};
