#pragma once
// The auction of the new interface (command -48, sub-kind 10), in the world "auction". Each account
// keeps, for the life of the server process, its usable gold bars and the listings it sees: the
// scripted players' listings in the clan, world and event markets (one not started yet, one with
// bids and a buy-out) and its own. A bid makes the listing's session end 1.5 s later; a session
// that ends with the player leading, and a buy-out, send the item by mail (MailPart), as a cancel
// sends the own item back; a session the player lost refunds the deposit by mail as gold bars.
// The first tracked request of each account is not answered, so that its re-send is seen.
//
// Requests (client to server), each logged "< AUCTION <action> ...":
//   u8 10, u8 action; 0 the snapshot; tracked actions: i32 request id, then 12 post (u8 bag place,
//   i32 quantity, i64 start, i64 step, i64 buy-out, u8 market 1 clan 2 world, i32 minutes, i16
//   template, i32 stack quantity, u8 n, n x (i32 option, i32 parameter), u8 listing fee %, u8 sale
//   fee %); 13 cancel (i32 listing id); 14 bid (i32 listing id, i64 amount, i64 own bid held). A
//   request id answered before gets the same result again and changes nothing.
//
// Field orders (the client reads them in the same order):
// result: u8 10, u8 1, i32 request id, u8 action, bool success, i32 0, utf text.
// snapshot: u8 10, u8 2, i16 457, i64 usable gold bars, u8 listing fee %, u8 sale fee %, i32
//   shortest minutes, i32 longest minutes, u8 listing limit, u16 n rules, n x (u8 bag place, utf
//   reason, "" when it may be offered), u8 n listings; listing: i32 id, i16 template, i32 quantity,
//   bool locked, u8 n, n x (i32 option, i32 parameter), i64 start, i64 step, i64 buy-out, i64
//   current, i64 ms to start, i64 ms to end, i8 buy-out mode, i8 market (1 clan, 2 world, 3
//   event), bool settled, utf note, bool leading, bool joined, utf seller, bool mine, bool
//   cancellable, i64 listing fee paid, u8 0, bool awaiting mail, i64 ms to removal.
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class AuctionPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "auction";
    static constexpr int kListingFeePercent = 5, kSaleFeePercent = 10, kMinMinutes = 30, kMaxMinutes = 1440,
                         kLimit = 5;
    static constexpr int64_t kStartGold = 500;
    // The scripted listings: a world listing without bids, a world listing with bids and a buy-out,
    // a clan listing that has not started, an event listing.
    static constexpr int32_t kOpenListing = 301, kBuyoutListing = 302, kWaitingListing = 303, kEventListing = 304;
    static constexpr int kOpenKind = 15, kBuyoutKind = 6;
    static constexpr int64_t kOpenStart = 20, kBuyoutPrice = 40;
    static constexpr int kSessionEndMs = 1500, kRemovalMs = 4000;
    static constexpr const char* kWonSubject = "Thắng đấu giá";
    static constexpr const char* kReturnSubject = "Trả vật phẩm đấu giá";

    const char* name() const override { return "auction"; }
    bool onFrame(WorldSession& s, const ClientFrame& f) override;
};

}  // namespace testserver
