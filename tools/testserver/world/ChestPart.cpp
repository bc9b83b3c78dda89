/*
 * Plays a scripted chest, bag and upgrade session from two in-memory slot lists. onFrame turns
 * away frames of other worlds and unlisted commands, decodes the body and either replies at once
 * or hands over to move or combine. Those two change bag_ and chest_ first and then send the new
 * state, as whole contents or as one place's quantity. The lists and the combine counter live in
 * the part object, so each request builds on what earlier ones left.
 */
#include "testserver/world/ChestPart.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace testserver {
namespace {

constexpr int kOpenNpc = 33, kNpcMenu = 22, kNpcTalk = 61, kChest = -35, kBag = -36, kMoveItem = -40,
              kSubCommand = -30, kCombine = -81;
constexpr int kSort = 19, kUpgradeOption = 72;

// Doubles as the filter of onFrame: a command without a name here gives null and never reaches the
// switch, so a new case there needs an entry here too.
const char* nameOf(int cmd) {
    switch (cmd) {
        case kOpenNpc: return "OPEN_NPC";
        case kNpcMenu: return "NPC_MENU";
        case kMoveItem: return "MOVE_ITEM";
        case kSubCommand: return "SUB_COMMAND";
        case kCombine: return "COMBINE";
        default: return nullptr;
    }
}

// Both tables share N, so kinds and counts must have the same length, and N must not exceed
// places. Places beyond the tables stay default empty: the bag's 13 entries leave places 13 to 23
// empty.
template <size_t N>
ChestPart::Slots slotsOf(int places, const int (&kinds)[N], const int (&counts)[N]) {
    ChestPart::Slots slots(static_cast<size_t>(places));
    for (size_t i = 0; i < N; ++i) slots[i] = {kinds[i], kinds[i] < 0 ? 0 : counts[i], 0};
    return slots;
}

Body slotUpdate(int place, int quantity) { return Body().i8(2).i8(place).i32(quantity); }

}  // namespace

ChestPart::Slots ChestPart::startBag() { return slotsOf(kBagSlots, kBagKinds, kBagCounts); }

ChestPart::Slots ChestPart::startChest() { return slotsOf(kChestSlots, kChestKinds, kChestCounts); }

Body ChestPart::contents(const Slots& slots) {
    Body b;
    b.i8(0).i8(int(slots.size()));
    for (const Slot& s : slots) {
        // An empty place is the i16 -1 and nothing more; a further byte would shift the reading of
        // the places after it.
        b.i16(s.quantity > 0 ? s.kind : -1);
        if (s.quantity <= 0) continue;
        // A raised level is written twice, as an option and in the slot's last byte; level 0 has
        // no option.
        if (s.upgrade > 0) b.i8(1).i32(kUpgradeOption).i32(s.upgrade);
        else b.i8(0);
        b.i32(s.quantity).flag(false).i8(s.upgrade);
    }
    return b;
}

void ChestPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    // The callback runs later and holds this and s by address, so both must still exist then. bag_
    // is read when it runs, so changes made in the meantime are included.
    s.after(300, [this, &s] {
        if (s.send(kBag, contents(bag_))) s.log("> BAG " + std::to_string(bag_.size()));
    });
}

void ChestPart::move(WorldSession& s, bool intoChest, int place) {
    Slots& from = intoChest ? bag_ : chest_;
    Slots& to = intoChest ? chest_ : bag_;
    const int fromCmd = intoChest ? kBag : kChest, toCmd = intoChest ? kChest : kBag;
    if (place < 0 || size_t(place) >= from.size() || from[size_t(place)].quantity <= 0) return;
    Slot& source = from[size_t(place)];
    // Pieces stack only when kind and upgrade level both match. Bag place 1 (kind 7, 3 pieces)
    // joins chest place 0, which goes from 2 to 3 while the bag place drops to 2; bag place 0
    // (kind 0) finds no stack and takes chest place 4.
    const auto same = std::find_if(to.begin(), to.end(), [&](const Slot& t) {
        return t.quantity > 0 && t.kind == source.kind && t.upgrade == source.upgrade;
    });
    const auto empty = std::find_if(to.begin(), to.end(), [](const Slot& t) { return t.quantity <= 0; });
    // Nothing has changed up to here, so a full target leaves both containers as they were.
    if (same == to.end() && empty == to.end()) return;
    if (same != to.end()) {
        ++same->quantity;
        const int at = int(same - to.begin());
        if (s.send(toCmd, slotUpdate(at, same->quantity))) s.log("> " + std::string(intoChest ? "CHEST" : "BAG") + " place " + std::to_string(at));
    } else {
        *empty = {source.kind, 1, source.upgrade};
        if (s.send(toCmd, contents(to))) s.log("> " + std::string(intoChest ? "CHEST" : "BAG") + " contents");
    }
    // Must follow the copy into the target, which still reads source. Resetting an emptied place
    // clears its kind and level too, and the update below then carries quantity 0.
    --source.quantity;
    if (source.quantity <= 0) source = {};
    if (s.send(fromCmd, slotUpdate(place, source.quantity)))
        s.log("> " + std::string(intoChest ? "BAG" : "CHEST") + " place " + std::to_string(place));
}

void ChestPart::combine(WorldSession& s, const std::vector<int>& places) {
    // The counter rises with every request, whatever places it lists, so only the first can
    // succeed.
    const bool success = combines_++ == 0;
    // Whole stacks are used up, not single pieces. Because this runs before the level is raised, a
    // main place listed again as a material is empty by then and gains nothing.
    for (size_t i = 1; i < places.size(); ++i)
        if (size_t(places[i]) < bag_.size()) bag_[size_t(places[i])] = {};
    if (success && !places.empty() && size_t(places[0]) < bag_.size() && bag_[size_t(places[0])].quantity > 0)
        ++bag_[size_t(places[0])].upgrade;
    const Body result = success ? Body().i8(4).i16(kResultIcon) : Body().i8(3);
    if (s.send(kCombine, result)) s.log(success ? "> COMBINE success" : "> COMBINE failure");
    if (s.send(kBag, contents(bag_))) s.log("> BAG after the combine");
}

bool ChestPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    const char* name = nameOf(f.cmd);
    if (!name) return false;
    s.log(std::string("< ") + name + " " + toHex(f.body));
    BodyReader r(f.body);
    switch (f.cmd) {
        case kOpenNpc: {
            const auto id = r.sized(2, true);
            if (!id || *id != kNpcTemplate) return false;
            Body b;
            b.i16(kNpcTemplate).utf(kSpeech).i8(int(std::size(kEntries)));
            for (const char* e : kEntries) b.utf(e);
            if (s.send(kNpcTalk, b)) s.log("> NPC_TALK");
            return true;
        }
        case kNpcMenu: {
            const auto npc = r.sized(2, true);
            const auto entry = r.sized(1, true);
            if (!npc || *npc != kNpcTemplate || !entry) return false;
            if (*entry == 0) {
                if (s.send(kChest, contents(chest_))) s.log("> CHEST contents");
                if (s.send(kChest, Body().i8(1).flag(false))) s.log("> CHEST open");
            } else if (*entry == 1) {
                if (s.send(kCombine, Body().i8(0).utf(kInfo).utf(kTip))) s.log("> COMBINE open");
                if (s.send(kCombine, Body().i8(1).i8(1).i8(kPreselected))) s.log("> COMBINE selection");
            }
            return true;
        }
        case kMoveItem: {
            const auto direction = r.sized(1, true);
            const auto place = r.sized(1, false);
            if (direction && place && (*direction == 0 || *direction == 1)) move(s, *direction == 1, int(*place));
            return true;
        }
        case kSubCommand: {
            const auto sub = r.sized(1, true);
            const auto container = r.sized(1, true);
            if (!sub || *sub != kSort) return false;
            if (!container || (*container != 0 && *container != 1)) return true;
            Slots& slots = *container == 0 ? chest_ : bag_;
            // Filled places come first, then lower kinds; two empty places compare as equal, which
            // keeps the ordering valid. Being stable, the sort keeps stacks of one kind but
            // different levels in their previous order, and it merges none.
            std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
                const bool fa = a.quantity > 0, fb = b.quantity > 0;
                return fa != fb ? fa : fa && a.kind < b.kind;
            });
            const int cmd = *container == 0 ? kChest : kBag;
            if (s.send(cmd, contents(slots))) s.log(*container == 0 ? "> CHEST sorted" : "> BAG sorted");
            return true;
        }
        case kCombine: {
            const auto action = r.sized(1, true);
            const auto n = r.sized(1, false);
            if (!action || *action != 1 || !n) return true;
            std::vector<int> places;
            // A count larger than the bytes that follow just yields fewer places.
            for (int64_t i = 0; i < *n; ++i)
                if (const auto place = r.sized(1, false)) places.push_back(int(*place));
            combine(s, places);
            return true;
        }
        default: return false;
    }
}

}  // namespace testserver
