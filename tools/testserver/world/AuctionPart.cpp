/*
 * Plays an auction house for the client: it sends snapshots of the listings and carries out
 * posting, cancelling and bidding. State is kept per account name for the life of the process, so
 * it outlasts a connection, and one mutex guards it all. onFrame decodes the request, runs bid,
 * cancel or post under the lock, stores the answer under the request id and sends it after
 * unlocking. Items leave and enter the player's bag through MailPart, and a bid's end is reached
 * by a session timer that calls settle.
 */
#include "testserver/world/AuctionPart.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testserver/world/MailPart.h"
#include "testserver/world/PlayersPart.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {
namespace {

constexpr int kPanel = -48, kBag = -36, kAuction = 10;
constexpr int kData = 0, kPost = 12, kCancel = 13, kBid = 14;
constexpr int kGoldBar = 457;

// Steady time has no fixed calendar origin, so these values only make sense compared with each
// other; the client is sent differences.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Times are nowMs() values, and removeAt means something only once settled is set. A current of 0
// means that nobody has bid yet. leading says that this account holds the highest bid, whose full
// price is then in deposit; mine marks a listing the account posted itself.
struct Listing {
    int32_t id = 0;
    RecordsPart::Slot item;
    int64_t start = 0, step = 0, buyout = 0, current = 0;
    int64_t startAt = 0, endAt = 0, removeAt = 0;
    int buyoutMode = 1, market = 2;
    bool settled = false, leading = false, joined = false, mine = false, cancellable = false;
    std::string seller;
    int64_t fee = 0, deposit = 0;
};

struct Account {
    int64_t gold = AuctionPart::kStartGold;
    std::vector<Listing> listings;
    int32_t nextId = 401;
    bool droppedOne = false;
    // Answers by request id, refusals included, so that a repeated request is replayed and not
    // carried out twice.
    std::map<int64_t, Body> answered;
};

// Guards accounts and every reference taken from it. The helpers below expect the caller to hold
// it and must not lock it themselves, as std::mutex is not recursive.
std::mutex accountsMutex;
std::map<std::string, Account> accounts;

// The first use of a name seeds its listings; later calls return the same account, so a seeded
// listing that was settled and removed does not come back. The reference stays valid when other
// accounts are added, because std::map does not move its elements.
Account& accountOf(const std::string& name) {
    auto [it, made] = accounts.try_emplace(name);
    if (made) {
        const int64_t now = nowMs(), hour = 3600000;
        auto& l = it->second.listings;
        l.push_back({.id = AuctionPart::kOpenListing, .item = {AuctionPart::kOpenKind, {{0, 20}}, 1, false, 0},
                     .start = AuctionPart::kOpenStart, .step = 5, .startAt = now, .endAt = now + 2 * hour,
                     .buyoutMode = 0, .market = 2, .seller = PlayersPart::kPlayerName});
        l.push_back({.id = AuctionPart::kBuyoutListing, .item = {AuctionPart::kBuyoutKind, {}, 1, false, 0},
                     .start = 10, .step = 2, .buyout = AuctionPart::kBuyoutPrice, .current = 16, .startAt = now,
                     .endAt = now + hour, .market = 2, .seller = "Mộc Lan"});
        // Starts an hour from now, so until then a bid on it is refused as too early.
        l.push_back({.id = AuctionPart::kWaitingListing, .item = {5, {}, 3, false, 0}, .start = 30, .step = 3,
                     .startAt = now + hour, .endAt = now + 3 * hour, .market = 1, .seller = PlayersPart::kPlayerName});
        l.push_back({.id = AuctionPart::kEventListing, .item = {7, {{0, 5}}, 2, false, 0}, .start = 50, .step = 5,
                     .buyout = 200, .startAt = now, .endAt = now + hour, .market = 3, .seller = "Trưởng làng"});
    }
    return it->second;
}

// The second byte tells the two kinds of auction frame apart: 1 is a result, 2 a snapshot. Action
// and request id are echoed so that the client can match the answer.
Body result(int64_t requestId, int action, bool ok, const std::string& text) {
    return Body().i8(kAuction).i8(1).i32(requestId).i8(action).flag(ok).i32(0).utf(text);
}

Body snapshot(Account& a, const std::vector<RecordsPart::Slot>& bag) {
    const int64_t now = nowMs();
    // Settled listings are dropped here once their display time is over, so building a snapshot
    // changes the account and invalidates iterators into its listings.
    std::erase_if(a.listings, [now](const Listing& l) { return l.settled && now >= l.removeAt; });
    Body b;
    b.i8(kAuction).i8(2).i16(kGoldBar).i64(a.gold).i8(AuctionPart::kListingFeePercent);
    b.i8(AuctionPart::kSaleFeePercent).i32(AuctionPart::kMinMinutes).i32(AuctionPart::kMaxMinutes);
    b.i8(AuctionPart::kLimit);
    // The count goes ahead of the entries, so the occupied slots are counted first. With slots 0
    // and 2 filled and 1 empty, it is 2 and the entries carry the indexes 0 and 2.
    int rules = 0;
    for (const auto& slot : bag) rules += slot.templateId != -1;
    b.i16(rules);
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i].templateId != -1) b.i8(int(i)).utf(bag[i].locked ? "Vật phẩm đã khoá" : "");
    b.i8(int(a.listings.size()));
    for (const Listing& l : a.listings) {
        b.i32(l.id).i16(l.item.templateId).i32(l.item.quantity).flag(l.item.locked).i8(int(l.item.options.size()));
        for (const auto& o : l.item.options) b.i32(o[0]).i32(o[1]);
        b.i64(l.start).i64(l.step).i64(l.buyout).i64(l.current);
        // Times are sent as milliseconds from now. A start in an hour gives about 3600000 and a
        // past start a negative number, while the time to the end stops at 0.
        b.i64(l.startAt - now).i64(l.settled ? 0 : std::max<int64_t>(0, l.endAt - now));
        b.i8(l.buyoutMode).i8(l.market).flag(l.settled).utf("").flag(l.leading).flag(l.joined).utf(l.seller);
        b.flag(l.mine).flag(l.cancellable && !l.settled).i64(l.fee).i8(0).flag(false);
        b.i64(l.settled ? std::max<int64_t>(0, l.removeAt - now) : 0);
    }
    return b;
}

void mailTo(const WorldSession& s, const std::string& subject, const std::string& content,
            std::vector<RecordsPart::Slot> items) {
    MailPart::Mail m;
    m.subject = subject;
    m.summary = subject;
    m.sender = "Nhà đấu giá";
    m.content = content;
    m.items = std::move(items);
    MailPart::deliver(s.account, s.world(), std::move(m));
}

// Settles the listing: the leader's item by mail, a lost deposit back by mail.
void settle(WorldSession& s, Listing& l) {
    l.settled = true;
    l.removeAt = nowMs() + AuctionPart::kRemovalMs;
    const std::string id = std::to_string(l.id);
    if (l.leading) {
        mailTo(s, AuctionPart::kWonSubject, "Phiên #" + id + " kết thúc, bạn thắng.", {l.item});
        s.log("> AUCTION " + id + " won, the item by mail");
    } else if (l.joined && l.deposit > 0) {
        mailTo(s, "Hoàn thỏi vàng", "Phiên #" + id + " kết thúc, bạn bị vượt giá.",
               {{kGoldBar, {}, int(l.deposit), false, 0}});
        s.log("> AUCTION " + id + " lost, the deposit by mail");
    }
}

// The text is shown for success and refusal alike; bag is filled only when a posting changed the
// bag and the client needs the new one.
struct Outcome {
    bool ok = false;
    std::string text;
    std::optional<Body> bag;
};

// Checks everything before changing anything, so a refused bid leaves gold and listing as they
// were.
Outcome bid(WorldSession& s, Account& a, BodyReader& r) {
    // The declarators are evaluated from left to right, so the reads follow the wire order;
    // reordering them would mix up the fields.
    const auto id = r.sized(4, true), amount = r.sized(8, true), held = r.sized(8, true);
    if (!id || !amount || !held) return {false, "Yêu cầu không đọc được.", {}};
    const auto it = std::find_if(a.listings.begin(), a.listings.end(), [&](const Listing& l) { return l.id == *id; });
    const int64_t now = nowMs();
    // The account's own listings are answered as if they did not exist.
    if (it == a.listings.end() || it->mine) return {false, "Không tìm thấy phiên đấu giá.", {}};
    if (it->settled || now >= it->endAt) return {false, "Phiên đấu giá đã kết thúc.", {}};
    if (now < it->startAt) return {false, "Phiên đấu giá chưa bắt đầu.", {}};
    // An amount at or above the buyout price ends the auction at once and is charged only that
    // price: 250 offered for a buyout of 200 costs 200. It also skips the minimum below.
    const bool buyout = it->buyoutMode == 1 && it->buyout > 0 && *amount >= it->buyout;
    // With a start of 50 and a step of 5, the first bid must be at least 50; once 50 is bid, the
    // next must reach 55.
    const int64_t least = it->current > 0 ? it->current + it->step : it->start;
    if (!buyout && *amount < least) return {false, "Giá trả thấp hơn giá tối thiểu.", {}};
    const int64_t mine = it->leading ? it->current : 0;
    // The client states what it believes it already has in this listing; a different figure means
    // that it worked from an old snapshot.
    if (*held != mine) return {false, "Dữ liệu phiên đã thay đổi, hãy làm mới.", {}};
    const int64_t price = buyout ? it->buyout : *amount;
    if (a.gold < price - mine) return {false, "Không đủ thỏi vàng.", {}};
    // Only the difference is paid when raising an own leading bid: going from 50 to 60 takes 10.
    a.gold -= price - mine;
    it->current = price;
    it->leading = it->joined = true;
    it->deposit = price;
    if (buyout) {
        settle(s, *it);
        return {true, "Đã mua đứt phiên #" + std::to_string(it->id) + ". Vật phẩm gửi qua Thư.", {}};
    }
    // The session closes shortly after a bid, so that a test sees its end.
    it->endAt = now + AuctionPart::kSessionEndMs;
    const int32_t listingId = it->id;
    // Captures the id and not the iterator, because the vector may grow or shrink before the timer
    // fires. The callback takes the lock itself, which works because timers run from the
    // connection's loop and not inside onFrame. Each accepted bid adds a timer, and the settled
    // check keeps the item from being mailed twice.
    s.after(AuctionPart::kSessionEndMs + 100, [&s, listingId] {
        std::lock_guard lock(accountsMutex);
        for (Listing& l : accountOf(s.account).listings)
            if (l.id == listingId && !l.settled) settle(s, l);
    });
    return {true, "Đã trả giá " + std::to_string(price) + " thỏi vàng cho phiên #" + std::to_string(listingId) + ".", {}};
}

Outcome cancel(WorldSession& s, Account& a, BodyReader& r) {
    const auto id = r.sized(4, true);
    if (!id) return {false, "Yêu cầu không đọc được.", {}};
    const auto it = std::find_if(a.listings.begin(), a.listings.end(), [&](const Listing& l) { return l.id == *id; });
    if (it == a.listings.end() || !it->mine || !it->cancellable || it->settled)
        return {false, "Không hủy được phiên này.", {}};
    // The item is mailed before the erase, which destroys the listing; the reply below therefore
    // uses the id from the request. The posting fee is not given back.
    mailTo(s, AuctionPart::kReturnSubject, "Phiên #" + std::to_string(it->id) + " đã hủy.", {it->item});
    a.listings.erase(it);
    return {true, "Đã hủy phiên #" + std::to_string(*id) + ". Vật phẩm trả qua Thư.", {}};
}

// Moves items from the bag into a new listing. Fields are read completely before they are judged,
// and gold and listings change only after the bag has accepted the change.
Outcome post(WorldSession& s, Account& a, BodyReader& r) {
    const auto slot = r.sized(1, false), quantity = r.sized(4, true), start = r.sized(8, true),
               step = r.sized(8, true), buyout = r.sized(8, true), market = r.sized(1, false),
               minutes = r.sized(4, true), kind = r.sized(2, true), stack = r.sized(4, true), n = r.sized(1, false);
    if (!slot || !quantity || !start || !step || !buyout || !market || !minutes || !kind || !stack || !n)
        return {false, "Yêu cầu không đọc được.", {}};
    std::vector<std::array<int, 2>> options;
    // The count is one unsigned byte, so at most 255 pairs are read, and a body that ends early
    // refuses the request.
    for (int64_t i = 0; i < *n; ++i) {
        const auto id = r.sized(4, true), param = r.sized(4, true);
        if (!id || !param) return {false, "Yêu cầu không đọc được.", {}};
        options.push_back({int(*id), int(*param)});
    }
    const auto listingFee = r.sized(1, false), saleFee = r.sized(1, false);
    if (!listingFee || !saleFee) return {false, "Yêu cầu không đọc được.", {}};
    // The client sends the fee rates it showed the player; a mismatch is refused so that nobody is
    // charged a rate they did not see.
    if (*listingFee != AuctionPart::kListingFeePercent || *saleFee != AuctionPart::kSaleFeePercent)
        return {false, "Phí đã thay đổi, hãy làm mới.", {}};
    if (*market == 1) return {false, "Bạn chưa có bang hội.", {}};
    // A buyout of 0 means none; any other must not be below the start price.
    if (*market != 2 || *quantity < 1 || *start < 1 || *step < 1 || (*buyout != 0 && *buyout < *start) ||
        *minutes < AuctionPart::kMinMinutes || *minutes > AuctionPart::kMaxMinutes)
        return {false, "Số lượng, giá hoặc thời hạn không hợp lệ.", {}};
    // Adding 99 rounds up: at a rate of 2 percent, a start of 101 gives 202 hundredths and a fee
    // of 3. The fee is at least 1.
    const int64_t fee = std::max<int64_t>(1, (*start * AuctionPart::kListingFeePercent + 99) / 100);
    if (a.gold < fee) return {false, "Không đủ thỏi vàng để trả phí đăng.", {}};
    // Only listings posted by the account count towards the limit, not the seeded ones.
    if (std::count_if(a.listings.begin(), a.listings.end(), [](const Listing& l) { return l.mine; }) >=
        AuctionPart::kLimit)
        return {false, "Đã đạt số phiên tối đa.", {}};
    RecordsPart::Slot taken;
    // The callback returns true to keep its change and false to refuse it. All its tests come
    // before the first write, so a refusal leaves the slot whole.
    const std::optional<Body> bag = MailPart::changeBag(s.account, s.world(), [&](std::vector<RecordsPart::Slot>& b) {
        if (size_t(*slot) >= b.size()) return false;
        RecordsPart::Slot& place = b[size_t(*slot)];
        // The slot must still hold exactly what the client saw: same kind, stack size and options
        // in the same order.
        if (place.templateId != *kind || place.quantity != *stack || place.options != options || place.locked ||
            *quantity > place.quantity)
            return false;
        // Copied before the stack shrinks: posting 4 of 10 lists 4 and leaves 6, while posting all
        // 10 resets the slot to an empty one.
        taken = place;
        taken.quantity = int(*quantity);
        place.quantity -= int(*quantity);
        if (place.quantity == 0) place = RecordsPart::Slot{};
        return true;
    });
    if (!bag) return {false, "Hành trang đã thay đổi, hãy chọn lại.", {}};
    a.gold -= fee;
    const int64_t now = nowMs();
    // Minutes become milliseconds, so 60 minutes end 3600000 after now. The id is raised here,
    // which is why the reply names nextId - 1.
    a.listings.push_back({.id = a.nextId++, .item = taken, .start = *start, .step = *step, .buyout = *buyout,
                          .startAt = now, .endAt = now + *minutes * 60000, .buyoutMode = *buyout > 0 ? 1 : 0,
                          .market = 2, .mine = true, .cancellable = true,
                          .seller = s.charName.empty() ? "Bạn" : s.charName, .fee = fee});
    return {true, "Đã đăng bán phiên #" + std::to_string(a.nextId - 1) + ".", bag};
}

}  // namespace

bool AuctionPart::onFrame(WorldSession& s, const ClientFrame& f) {
    // Panel frames whose first byte is not the auction's are left to the other parts.
    if (f.cmd != kPanel || f.body.empty() || f.body[0] != kAuction) return false;
    BodyReader r(f.body);
    r.sized(1, false);
    const auto action = r.sized(1, false);
    if (!action) {
        s.log("< AUCTION without its action");
        return true;
    }
    // Released before each send, so that a slow client does not hold up the other connections.
    std::unique_lock lock(accountsMutex);
    Account& a = accountOf(s.account);
    if (*action == kData) {
        s.log("< AUCTION 0 data");
        Body bag;
        // Used only to read the bag: the callback builds the snapshot and returns false, so the
        // bag stays unchanged.
        MailPart::changeBag(s.account, s.world(), [&](std::vector<RecordsPart::Slot>& b) {
            bag = snapshot(a, b);
            return false;
        });
        lock.unlock();
        if (s.send(kPanel, bag)) s.log("> AUCTION snapshot");
        return true;
    }
    const auto requestId = r.sized(4, true);
    if (!requestId || (*action != kPost && *action != kCancel && *action != kBid)) {
        s.log("< AUCTION " + std::to_string(*action) + " not understood");
        return true;
    }
    s.log("< AUCTION " + std::to_string(*action) + " request " + std::to_string(*requestId));
    // Looked up before anything is carried out, so a client that repeats a bid after a lost answer
    // does not pay again.
    if (const auto it = a.answered.find(*requestId); it != a.answered.end()) {
        // A copy, because the stored body must not be read once the lock is gone.
        const Body again = it->second;
        lock.unlock();
        if (s.send(kPanel, again)) s.log("> AUCTION result again for request " + std::to_string(*requestId));
        return true;
    }
    // In the auction world, the first new request of an account is dropped before it is carried
    // out or stored. Its repetition under the same id then runs normally, which lets a test see
    // the client's retry. The flag belongs to the account, so reconnecting does not bring the drop
    // back.
    if (!a.droppedOne && s.world() == kWorld) {
        a.droppedOne = true;
        s.log("> AUCTION request " + std::to_string(*requestId) + " left unanswered once");
        return true;
    }
    const Outcome out = *action == kBid ? bid(s, a, r) : *action == kCancel ? cancel(s, a, r) : post(s, a, r);
    const Body answer = result(*requestId, int(*action), out.ok, out.text);
    a.answered[*requestId] = answer;
    lock.unlock();
    // The changed bag goes out ahead of the result, so the client has the new slots when it learns
    // that the posting succeeded.
    if (out.bag && s.send(kBag, *out.bag)) s.log("> BAG after the auction");
    if (s.send(kPanel, answer))
        s.log("> AUCTION result " + std::string(out.ok ? "ok" : "refused") + " for request " +
              std::to_string(*requestId) + ": " + out.text);
    return true;
}

}  // namespace testserver
