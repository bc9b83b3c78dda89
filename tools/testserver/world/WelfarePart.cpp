/*
 * Answers the panel frames for welfare (sub-kind 8) and the wheel (sub-kind 7) from state held in
 * the part. onFrame picks the handler by the first body byte, after start has filled bag_. Both
 * handlers take prizes from the fixed tables here and pass them to grant, which changes bag_ and
 * sends it whole before the handler sends its own reply. The claimed and bought flags and the spin
 * counter live as long as the part object, so earlier requests decide what later ones may get.
 */
#include "testserver/world/WelfarePart.h"

#include <iterator>
#include <string>

namespace testserver {
namespace {

constexpr int kStackable[] = {5, 6, 7, 8, 457};

// Kinds not listed here take a bag slot of their own for each reward, even when the bag already
// holds that kind.
bool stackable(int kind) {
    for (int k : kStackable)
        if (k == kind) return true;
    return false;
}

void putItems(Body& b, const std::vector<WelfarePart::Reward>& items) {
    b.i8(int(items.size()));
    for (const auto& r : items) b.i16(r.kind).i32(r.quantity).flag(false).i8(0);
}

// i32 id from the request's bytes 2..5.
int32_t idOf(const ClientFrame& f) {
    // Reads up to index 5, so callers rely on onFrame's six-byte check. The unsigned casts keep a
    // high top byte from overflowing a signed shift.
    return int32_t(uint32_t(f.body[2]) << 24 | uint32_t(f.body[3]) << 16 | uint32_t(f.body[4]) << 8 | f.body[5]);
}

}  // namespace

std::vector<WelfarePart::Reward> WelfarePart::rowRewards(int code, int index) {
    if (code == 0) return {{5, 2 + index}, {7, 1}};
    if (code == 1) {
        std::vector<Reward> r = {{8, 1 + index}};
        if (index == kToday) r.push_back({15, 1});
        if (index == 6) r.push_back({457, 5});
        return r;
    }
    // Every code other than 0 and 1 ends here; welfare passes only 0 to 2. Index 3 gives 40 of
    // kind 457, one of 6, three of 5 and one of 15.
    std::vector<Reward> r = {{457, 10 * (index + 1)}, {6, 1}, {5, 3}};
    if (index >= 3) r.push_back({15, 1});
    return r;
}

std::vector<WelfarePart::Reward> WelfarePart::packageRewards(int index) {
    switch (index) {
        case 0: return {{5, 10}, {7, 2}, {8, 3}};
        case 1: return {{5, 20}, {6, 1}, {7, 5}, {8, 5}, {457, 2}};
        case 2: return {{457, 30}, {15, 1}};
        case 3: return {{15, 1}, {8, 20}, {7, 10}, {5, 30}, {6, 2}, {457, 50}, {3, 1}};
        default: return {{457, 99}, {15, 1}, {2, 1}};
    }
}

WelfarePart::Reward WelfarePart::prize(int position) {
    static constexpr Reward kPrizes[16] = {{5, 1},  {7, 1},   {8, 2}, {457, 1}, {5, 3}, {15, 1}, {6, 1}, {7, 2},
                                           {8, 5},  {457, 3}, {5, 5}, {3, 1},   {7, 4}, {8, 1},  {6, 2}, {457, 10}};
    // The mask wraps any position into the table: 17 reads entry 1.
    return kPrizes[position & 15];
}

void WelfarePart::start(WorldSession& s) {
    // The bag is fetched once; fetching it again would overwrite what grant has already added.
    if (started_) return;
    started_ = true;
    bag_ = RecordsPart::ownBag(s.world());
}

bool WelfarePart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kPanelCmd || f.body.size() < 6) return false;
    if (f.body[0] == kWelfare) {
        start(s);
        welfare(s, f);
        return true;
    }
    if (f.body[0] == kWheel) {
        start(s);
        wheel(s, f);
        return true;
    }
    return false;
}

// Writes the full panel state whatever the action was, so it must be built after the flags are
// updated for the new claim to show. The literal row counts have to match their loops, or the
// reader loses its place.
Body WelfarePart::welfareReply(int32_t id, int action, int result) const {
    Body b;
    b.i8(kWelfare).i32(id).i8(action).i8(result).i32(kOnlineMinutes).i64(kTopUp).i8(kToday);
    b.i8(6);
    for (int i = 0; i < 6; ++i) {
        b.i64(kOnlineTargets[i]).flag(onlineClaimed_[size_t(i)]);
        putItems(b, rowRewards(0, i));
    }
    b.i8(7);
    for (int i = 0; i < 7; ++i) {
        b.flag(checkInClaimed_[size_t(i)]);
        putItems(b, rowRewards(1, i));
    }
    b.i8(6);
    for (int i = 0; i < 6; ++i) {
        b.i64(kTopUpTargets[i]).flag(topUpClaimed_[size_t(i)]);
        putItems(b, rowRewards(2, i));
    }
    b.i8(int(std::size(kSubTabs)));
    for (const char* n : kSubTabs) b.utf(n);
    b.i8(int(std::size(kPackages)));
    for (size_t i = 0; i < std::size(kPackages); ++i) {
        b.i8(kPackages[i].subTab).utf(kPackages[i].name).utf(kPackages[i].price).flag(bought_[i]);
        putItems(b, packageRewards(int(i)));
    }
    return b;
}

// A stackable kind without a stack yet falls through to the empty-slot search, where templateId -1
// marks a free slot. With no free slot the reward isn't placed, and the bag is still sent.
void WelfarePart::grant(WorldSession& s, const std::vector<Reward>& rewards) {
    for (const Reward& r : rewards) {
        bool placed = false;
        if (stackable(r.kind)) {
            for (auto& slot : bag_) {
                if (slot.templateId != r.kind) continue;
                slot.quantity += r.quantity;
                placed = true;
                break;
            }
        }
        for (auto& slot : bag_) {
            // Tested first, so a reward that joined a stack doesn't take an empty slot too.
            if (placed) break;
            if (slot.templateId != -1) continue;
            slot = {r.kind, {}, r.quantity, false, 0};
            placed = true;
        }
    }
    Body b;
    b.i8(0);
    RecordsPart::putSlots(b, bag_);
    if (s.send(kBagCmd, b)) s.log("> BAG " + std::to_string(bag_.size()));
}

void WelfarePart::welfare(WorldSession& s, const ClientFrame& f) {
    const int action = f.body[1];
    const int32_t id = idOf(f);
    static const char* const kNames[] = {"sync", "claim", "purchase"};
    s.log(std::string("< WELFARE ") + (action <= 2 ? kNames[action] : "other"));
    // Returns before any flag or the bag changes.
    if (s.world() == kMuteWorld) return;
    int result = 0;
    if (action == 1 && f.body.size() >= 8) {
        // The signed cast turns byte 255 into -1, which the range checks refuse.
        const int code = f.body[6], index = int8_t(f.body[7]);
        // The range check comes before both array reads. With 75 minutes online, rows 0 to 2 (10,
        // 30, 60) are reached, and row 0 starts out claimed, so 1 and 2 can be claimed once each.
        const bool online = code == 0 && index >= 0 && index < 6 && kOnlineMinutes >= kOnlineTargets[index] &&
                            !onlineClaimed_[size_t(index)];
        const bool checkIn = code == 1 && index == kToday && !checkInClaimed_[size_t(index)];
        const bool topUp = code == 2 && index >= 0 && index < 6 && kTopUp >= kTopUpTargets[index] &&
                           !topUpClaimed_[size_t(index)];
        if (online || checkIn || topUp) {
            (code == 0 ? onlineClaimed_[size_t(index)]
                       : code == 1 ? checkInClaimed_[size_t(index)] : topUpClaimed_[size_t(index)]) = true;
            grant(s, rowRewards(code, index));
            result = 1;
        }
    } else if (action == 2 && f.body.size() >= 7) {
        const int index = int8_t(f.body[6]);
        if (index >= 0 && index < int(std::size(kPackages)) && !bought_[size_t(index)]) {
            int before = -1;
            for (int i = index - 1; i >= 0 && before < 0; --i)
                if (kPackages[i].subTab == kPackages[index].subTab) before = i;
            // Packages of one sub-tab are bought in order: before is the nearest earlier one in
            // the same tab, or -1. Package 4 needs 3 bought first, while 2 is alone in its tab and
            // needs none.
            if (before < 0 || bought_[size_t(before)]) {
                bought_[size_t(index)] = true;
                grant(s, packageRewards(index));
                result = 1;
            }
        }
    }
    // Refused, too short and unknown requests also get the full state, with result 0.
    if (s.send(kPanelCmd, welfareReply(id, action, result)))
        s.log(std::string("> WELFARE ") + (action <= 2 ? kNames[action] : "other") + " " + std::to_string(result));
}

void WelfarePart::wheel(WorldSession& s, const ClientFrame& f) {
    const int action = f.body[1];
    const int32_t id = idOf(f);
    Body b;
    b.i8(kWheel);
    if (action == 0) {
        s.log("< WHEEL info");
        b.i8(0).i32(id).i8(16);
        for (int p = 0; p < 16; ++p) b.i16(prize(p).kind).i32(prize(p).quantity).flag(false).i8(0);
        if (s.send(kPanelCmd, b)) s.log("> WHEEL info");
        return;
    }
    const int count = f.body.size() >= 7 ? f.body[6] : 0;
    s.log("< WHEEL spin " + std::to_string(count));
    if (count != 1 && count != 20) {
        if (s.send(kPanelCmd, b.i8(2).i32(id))) s.log("> WHEEL refused");
        return;
    }
    const int stop = stopOf(spins_);
    std::vector<Reward> won;
    // The last prize is the one at the stop position; the others come from the following stops.
    // For the first request of twenty, stop is 15, the list opens with position 6, then 13, and
    // ends with 15.
    for (int i = 0; i < count; ++i) won.push_back(prize(i == count - 1 ? stop : stopOf(spins_ + i + 1)));
    // Moves by one per request, even for twenty spins, and before the delay, so a spin sent
    // meanwhile gets the next stop.
    ++spins_;
    b.i8(1).i32(id).i8(16);
    for (int p = 0; p < 16; ++p) b.i16(prize(p).kind).i32(prize(p).quantity).flag(false).i8(0);
    b.i8(count).i8(stop);
    for (const Reward& r : won) b.i16(r.kind).i32(r.quantity).flag(false).i8(0);
    // The body and prizes are copied because the locals are gone when the timer runs; the part and
    // session are not copied and must still exist then.
    s.after(kSpinDelayMs, [this, &s, b, won, stop] {
        grant(s, won);
        if (s.send(kPanelCmd, b)) s.log("> WHEEL spin stop " + std::to_string(stop));
    });
}

}  // namespace testserver
