// The panel world's answers to what the player does in the classic panel: moving, wearing, using,
// dropping, buying and selling items (the own record and the bag and chest lists again), the
// trade with the trader, the friend list, the potential, the consignment shop and a clan request.
// Every command taken here is logged with its body in hex ("< NAME hex").
#include <algorithm>
#include <iterator>
#include <string>

#include "testserver/world/PanelPart.h"

namespace testserver {
namespace {

// Each frame goes through answerAction, which either leaves it to other handlers by returning
// false or logs it and passes it to answerTrade or answerItems. Those change the state kept in
// owned_, friends_, bought_ and offered_, and most successful changes end in sendOwned, which
// sends the whole state again instead of a difference. Items are addressed by their index in a
// list, so a slot that loses its item is emptied in place and never erased.
constexpr int kMoveItem = -40, kUseItem = -43, kBuyItem = 6, kSellItem = 7, kTrade = -86, kSubCommand = -30,
              kConsign = -100, kFriend = -80, kCharInfo = -79, kClanChat = -51, kNpcMenu = 22;
constexpr int kOwnInfo = 38, kBag = -36, kChest = -35, kServerAlert = -21;
constexpr int kRaiseOwn = 16, kCharDetail = 63, kCharDetailKind = 64;
constexpr int kFirstKind = 100, kShopFirstKind = 100, kShopTabKinds = 40, kConsignFirstId = 9500;

using Slot = RecordsPart::Slot;

bool empty(const Slot& s) { return s.templateId == -1; }

// Into the first empty slot, else a new one at the end.
void put(std::vector<Slot>& list, Slot s) {
    // Reusing the first gap keeps the indexes of the other items as they are. Equal items are not
    // stacked: a second purchase of the same kind takes a slot of its own.
    const auto free = std::find_if(list.begin(), list.end(), empty);
    if (free != list.end()) *free = std::move(s);
    else list.push_back(std::move(s));
}

// Gives null for a negative index, one past the end and an empty slot alike, so callers need a
// single check. The pointer is good only until the list grows, for instance through put.
Slot* at(std::vector<Slot>& list, int64_t i) {
    return i >= 0 && size_t(i) < list.size() && !empty(list[size_t(i)]) ? &list[size_t(i)] : nullptr;
}

// The listing of a consignment id: its tab, page and row.
struct Listing {
    int tab, page, row;
};

Listing listingOf(int32_t id) {
    // The digits above 9500 are tab, page and row: 9723 gives 223, so tab 2, page 2, row 3.
    const int n = id - kConsignFirstId;
    return {n / 100, n % 100 / 10, n % 10};
}

// The page is left out, so the same row on different pages shows the same kind: 9703 and 9723 are
// both 123.
int listingKind(const Listing& l) { return kFirstKind + l.tab * 10 + l.row; }

}  // namespace

Body PanelPart::traderInfo() {
    Body b;
    b.i32(kTraderId).i32(0).i8(4).flag(false).i8(0).i8(0).i8(0).i16(64).utf(kTraderName);
    b.i64(3000).i64(3000).i16(-1).i16(-1).i16(-1).i16(kTraderX).i16(240).flag(false).i8(0);
    return b;
}

Body PanelPart::consignmentShop() {
    static constexpr const char* kTabs[] = {"Trang\nbị", "Phụ\nkiện", "Hỗ\ntrợ", "Linh\ntinh", "Của\ntôi"};
    Body b;
    b.i8(2).i8(int(std::size(kTabs)));
    // Only page 0 of each tab goes out here, with ids such as 9500 to 9509 and 9600 to 9609. The
    // other pages come from consignmentPage on request.
    for (int t = 0; t < kConsignTabs; ++t) {
        b.utf(kTabs[t]).i8(kConsignRows);
        for (int i = 0; i < kConsignRows; ++i)
            shopItem(b, kFirstKind + t * 10 + i, kConsignFirstId + t * 100 + i, kConsignPrice, -1);
    }
    b.utf(kTabs[kConsignTabs]);
    // The fifth tab has its caption written above but no item count, so ownListings has to write
    // the count as well as the items.
    ownListings(b);
    b.utf("Chợ kí gửi, giá do người bán đặt");
    return b;
}

Body PanelPart::consignmentPage(int tab, int page) const {
    // The ids are gathered first because the count precedes the items and must leave out what was
    // bought. The remaining rows keep their ids, so a page with two rows sold holds eight items
    // with gaps in the numbering.
    std::vector<int32_t> ids;
    for (int i = 0; i < kConsignRows; ++i) {
        const int32_t id = kConsignFirstId + tab * 100 + page * 10 + i;
        if (std::find(bought_.begin(), bought_.end(), id) == bought_.end()) ids.push_back(id);
    }
    Body b;
    b.i8(tab).i8(page).i8(kConsignPages).i8(int(ids.size()));
    for (const int32_t id : ids) shopItem(b, listingKind(listingOf(id)), id, kConsignPrice, -1);
    return b;
}

Body PanelPart::friendList() const {
    Body b;
    b.i8(int(friends_.size()));
    for (const int32_t id : friends_) {
        // The trader shares the row formula with the made-up friends but gets its own name and
        // power, and is always online. Its k is -899, and as k % 2 is then -1, which counts as
        // true, it takes the odd look.
        const bool trader = id == kTraderId;
        // Friends are numbered from 8100: id 8103 gives k = 3, so the name ends in 4, the power is
        // 13, the look is the odd one and the friend is online, as 3 divides by 3.
        const int k = id - 8100;
        b.i32(id).utf(trader ? std::string(kTraderName) : "Bạn " + std::to_string(k + 1)).i16(k % 2 ? 30 : 64);
        b.i16(k % 2 ? 12 : 1).i16(k % 2 ? 13 : 2).utf(trader ? "3 triệu" : std::to_string(10 + k) + " triệu").flag(trader || k % 3 == 0);
    }
    return b;
}

// Call this after the change to owned_ is complete, since it sends what is there at that moment.
// Pass chest as true when the box changed, or the client keeps showing its old content.
void PanelPart::sendOwned(WorldSession& s, bool chest) {
    s.send(kOwnInfo, RecordsPart::ownInfo(s.charId, s.charName, s.charHead, owned_));
    Body bag;
    bag.i8(0);
    RecordsPart::putSlots(bag, owned_.bag);
    s.send(kBag, bag);
    if (chest) {
        Body box;
        box.i8(0);
        RecordsPart::putSlots(box, owned_.box);
        s.send(kChest, box);
    }
    s.log("> OWN_INFO gold " + std::to_string(owned_.gold) + " potential " + std::to_string(owned_.potential) +
          " hp " + std::to_string(owned_.hpFull) + (chest ? " with the chest" : ""));
}

bool PanelPart::answerAction(WorldSession& s, const ClientFrame& f) {
    BodyReader peek(f.body);
    const auto first = peek.sized(1, true);
    // The talk menu's chest and bag replace what the player owns; the menu answers them itself.
    if (f.cmd == kNpcMenu) {
        // The menu request starts with a two-byte template. The first byte was taken above, so
        // this skips the second and the next read is the entry.
        peek.sized(1, true);
        const auto entry = peek.sized(1, true);
        if (entry && *entry == 1) owned_.box = slotList(kChestItems);
        if (entry && *entry == 2) owned_.bag = slotList(kBagItems);
        // False even though owned_ may have changed, so that the menu's own handler still gets the
        // frame and sends the list.
        return false;
    }
    const char* name = nullptr;
    switch (f.cmd) {
        case kMoveItem: name = "MOVE_ITEM"; break;
        case kUseItem: name = "USE_ITEM"; break;
        case kBuyItem: name = "BUY_ITEM"; break;
        case kSellItem: name = "SELL_ITEM"; break;
        case kTrade: name = "TRADE"; break;
        case kConsign: name = "CONSIGN"; break;
        case kFriend: name = "FRIEND"; break;
        case kClanChat:
            // Other kinds of clan chat keep a null name and are left to the other handlers.
            if (first && *first == 2) name = "CLAN_CHAT";
            break;
        case kSubCommand: {
            // The own potential; the trader's record is not sent (its command list stays).
            const auto id = peek.sized(4, true);
            if (first && (*first == kRaiseOwn || ((*first == kCharDetail || *first == kCharDetailKind) && id == kTraderId)))
                name = "SUB_COMMAND";
            break;
        }
        case kCharInfo: {
            // This request begins with the id itself, without a leading kind byte. The peek reader
            // is already one byte in, so a new one is needed.
            BodyReader r(f.body);
            if (r.sized(4, true) == kTraderId) name = "CHAR_INFO_REQUEST";
            break;
        }
        default: break;
    }
    if (!name) return false;
    s.log(std::string("< ") + name + " " + toHex(f.body));
    if (f.cmd == kTrade) return answerTrade(s, f);
    return answerItems(s, f);
}

bool PanelPart::answerItems(WorldSession& s, const ClientFrame& f) {
    BodyReader r(f.body);
    const auto alert = [&s](const std::string& text) {
        if (s.send(kServerAlert, Body().utf(text))) s.log("> SERVER_ALERT " + text);
    };
    switch (f.cmd) {
        case kMoveItem: {
            // Initialisers in one declaration run from left to right, so the fields are read in
            // the order they are sent. A frame that is too short gives an empty value and is
            // dropped, though still counted as answered.
            const auto kind = r.sized(1, true), index = r.sized(1, true);
            if (!kind || !index) return true;
            auto& bag = owned_.bag;
            auto& box = owned_.box;
            auto& worn = owned_.worn;
            switch (*kind) {
                case 0:
                case 1: {
                    // 0 moves from chest to bag and 1 from bag to chest. The two lists always
                    // differ, so put may grow the target without invalidating s0, which points
                    // into the other one.
                    auto& from = *kind == 0 ? box : bag;
                    auto& to = *kind == 0 ? bag : box;
                    Slot* s0 = at(from, *index);
                    if (!s0) return true;
                    put(to, *s0);
                    *s0 = {};
                    sendOwned(s, true);
                    return true;
                }
                case 3:
                case 5: {
                    Slot* w = at(worn, *index);
                    if (!w) return true;
                    // Copied out before the worn slot is emptied. The worn list keeps its length,
                    // because an index in it stands for an item type.
                    put(*kind == 3 ? box : bag, *w);
                    *w = {};
                    sendOwned(s, *kind == 3);
                    return true;
                }
                case 4: {
                    Slot* b = at(bag, *index);
                    if (!b) return true;
                    // The worn slot is the item's type; the types beyond the six slots are not worn.
                    const int type = RecordsPart::kindType(b->templateId);
                    if (type < 0 || size_t(type) >= worn.size()) {
                        alert("Không thể mặc vật phẩm này");
                        return true;
                    }
                    // The item worn before lands in the bag slot the new one came from. If nothing
                    // was worn, that bag slot becomes empty, so the bag never grows here.
                    std::swap(*b, worn[size_t(type)]);
                    sendOwned(s, false);
                    return true;
                }
                default: return true;
            }
        }
        case kUseItem: {
            const auto kind = r.sized(1, true), place = r.sized(1, true), index = r.sized(1, true);
            if (!kind || !place || !index) return true;
            auto& list = *place == 0 ? owned_.worn : *place == 2 ? owned_.box : owned_.bag;
            Slot* slot = at(list, *index);
            if (!slot) return true;
            // Kind 0 only asks and changes nothing, 1 removes the whole slot whatever its
            // quantity, and any other value uses up one piece.
            if (*kind == 0) {
                Body b;
                b.i8(0).i8(int(*place)).i8(int(*index)).utf("Bạn có muốn dùng vật phẩm này?");
                if (s.send(kUseItem, b)) s.log("> USE_ITEM question");
            } else if (*kind == 1) {
                *slot = {};
                sendOwned(s, *place == 2);
            } else {
                // Used once: one less, the slot's quantity alone.
                if (--slot->quantity <= 0) *slot = {};
                Body b;
                // A stack of three answers with 2. The last piece empties the slot and answers
                // with 0.
                b.i8(2).i8(int(*index)).i32(empty(*slot) ? 0 : slot->quantity);
                if (s.send(*place == 2 ? kChest : kBag, b)) s.log("> USED slot " + std::to_string(*index));
            }
            return true;
        }
        case kBuyItem: {
            const auto kind = r.sized(1, true), id = r.sized(2, true);
            if (!kind || !id || *kind != 0) return true;
            // The shop's goods: 500 gold for each place on their tab.
            int price = -1;
            for (int t = 0; t < int(std::size(kShopGoods)); ++t) {
                // Tabs start 40 ids apart and hold fewer goods than that, so at most one tab
                // matches. Id 145 is place 5 on the second tab and costs 3000; id 135 falls in the
                // gap after the first tab's 30 goods, and the price stays -1.
                const int i = int(*id) - kShopFirstKind - t * kShopTabKinds;
                if (i >= 0 && i < kShopGoods[t]) price = 500 * (i + 1);
            }
            if (price < 0) return true;
            if (owned_.gold < price) {
                alert("Bạn không đủ vàng");
                return true;
            }
            owned_.gold -= price;
            put(owned_.bag, {int(*id), {}, 1, false, 0});
            sendOwned(s, false);
            return true;
        }
        case kSellItem: {
            // The index has two bytes here, unlike the single byte when moving or using an item.
            const auto step = r.sized(1, true), place = r.sized(1, true), index = r.sized(2, true);
            if (!step || !place || !index) return true;
            auto& list = *place == 0 ? owned_.worn : owned_.bag;
            Slot* slot = at(list, *index);
            if (!slot) return true;
            // Step 0 sends the question and leaves the item alone; any other step sells. The price
            // is for the slot, not for each piece.
            if (*step == 0) {
                Body b;
                b.i8(int(*place)).i16(int(*index)).utf("Bán vật phẩm này với giá " + std::to_string(kSalePrice) + " vàng?");
                if (s.send(kSellItem, b)) s.log("> SELL_ITEM question");
                return true;
            }
            *slot = {};
            owned_.gold += kSalePrice;
            sendOwned(s, false);
            return true;
        }
        case kSubCommand: {
            const auto sub = r.sized(1, true), stat = r.sized(1, true), amount = r.sized(2, true);
            if (!sub || *sub != kRaiseOwn || !stat || !amount) return true;
            const int64_t cost = *amount * kPointCost;
            if (owned_.potential < cost) {
                alert("Bạn không đủ điểm tiềm năng");
                return true;
            }
            owned_.potential -= cost;
            // Ten points on stat 0 cost 10000 potential and add 200 to the full HP.
            if (*stat == 0) owned_.hpFull += 20 * *amount;
            sendOwned(s, false);
            return true;
        }
        case kConsign: {
            const auto action = r.sized(1, true);
            // Comparing an empty value with a number is simply unequal, so a frame without an
            // action falls through to the return at the test for 3.
            if (action == 4) {
                const auto tab = r.sized(1, true), page = r.sized(1, true);
                if (tab && page && s.send(kConsign, consignmentPage(int(*tab), int(*page))))
                    s.log("> CONSIGN page " + std::to_string(*page));
                return true;
            }
            // The reader is handed over with the action byte already taken, so answerConsignment
            // goes on at the field after it.
            if (action == 0) return answerConsignment(s, r);
            if (action != 3) return true;
            const auto id = r.sized(2, true), currency = r.sized(1, true), price = r.sized(4, true);
            if (!id || !currency || !price) return true;
            const Listing l = listingOf(int32_t(*id));
            // The own listings 9901 and 9902 work out as tab 4, so they are refused here like an
            // item already sold.
            if (l.tab < 0 || l.tab >= kConsignTabs || std::find(bought_.begin(), bought_.end(), *id) != bought_.end()) {
                alert("Vật phẩm đã được bán");
                return true;
            }
            // The price named by the client has to equal the world's own, so a different one is
            // refused even when the gold would suffice.
            if (*currency != 0 || *price != kConsignPrice || owned_.gold < *price) {
                alert("Bạn không đủ vàng");
                return true;
            }
            // Must come before the page is built below, as consignmentPage leaves out the ids in
            // bought_.
            bought_.push_back(int32_t(*id));
            owned_.gold -= *price;
            put(owned_.bag, {listingKind(l), {}, 1, false, 0});
            sendOwned(s, false);
            if (s.send(kConsign, consignmentPage(l.tab, l.page))) s.log("> CONSIGN page " + std::to_string(l.page));
            return true;
        }
        case kFriend: {
            const auto action = r.sized(1, true), id = r.sized(4, true);
            if (action == 1 && id && std::find(friends_.begin(), friends_.end(), *id) == friends_.end())
                friends_.insert(friends_.begin(), int32_t(*id));
            if (action == 2 && id) friends_.erase(std::remove(friends_.begin(), friends_.end(), *id), friends_.end());
            // The list is the answer to every action, so a plain request for it, a repeated add
            // and the removal of an unknown id all end here.
            if (s.send(kFriend, friendList())) s.log("> FRIEND list of " + std::to_string(friends_.size()));
            return true;
        }
        case kClanChat: {
            // Skips the kind byte, which answerAction has already found to be 2.
            r.sized(1, true);
            const auto clan = r.sized(4, true);
            alert("Đã gửi yêu cầu xin vào bang " + std::to_string(clan.value_or(0)));
            return true;
        }
        default: return true;
    }
}

// offered_ holds bag indexes only. The bag and the gold stay untouched until action 7, which is
// why a cancel has nothing to give back.
bool PanelPart::answerTrade(WorldSession& s, const ClientFrame& f) {
    BodyReader r(f.body);
    const auto action = r.sized(1, true);
    if (!action) return true;
    switch (*action) {
        case 0: {
            const auto id = r.sized(4, true);
            if (id && s.send(kTrade, Body().i8(0).i32(*id))) s.log("> TRADE open with " + std::to_string(*id));
            // Drops indexes left over from a trade that was neither finished nor cancelled.
            offered_.clear();
            return true;
        }
        case 2: {
            const auto index = r.sized(1, true);
            if (!index) return true;
            // A negative index adds no item, yet the trader still answers with its offer and lock.
            if (*index >= 0) offered_.push_back(int(*index));
            // The trader puts its offer in and locks.
            Body offer;
            offer.i8(1).i64(kTraderGold);
            RecordsPart::putSlots(offer, {{kTraderOffer, {}, 2, false, 0}});
            s.send(kTrade, offer);
            if (s.send(kTrade, Body().i8(2))) s.log("> TRADE the trader offers and locks");
            return true;
        }
        case 4: {
            const auto index = r.sized(1, true);
            if (index) offered_.erase(std::remove(offered_.begin(), offered_.end(), int(*index)), offered_.end());
            return true;
        }
        case 7: {
            // The slots are looked up again now, so an index offered twice, or one whose slot has
            // been emptied since, is passed over. Clearing them before the put lets the trader's
            // item take a freed slot.
            for (const int i : offered_)
                if (Slot* slot = at(owned_.bag, i)) *slot = {};
            put(owned_.bag, {kTraderOffer, {}, 2, false, 0});
            owned_.gold += kTraderGold;
            // Without this a second action 7 would empty the same slots again, including the one
            // that now holds the trader's item.
            offered_.clear();
            if (s.send(kTrade, Body().i8(7))) s.log("> TRADE done");
            sendOwned(s, false);
            return true;
        }
        case 3:
            offered_.clear();
            s.log("> TRADE cancelled");
            return true;
        default: return true;
    }
}

}  // namespace testserver
