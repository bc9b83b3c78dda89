#pragma once
// The new interface's chest and upgrade world (--world chest): a keeper beside the own character on
// the meadow, the character's own chest and bag, and the upgrade. Every request is logged with its
// body in hex ("< NAME hex").
//
// After the entry the bag (-36 0) of kBagSlots places. Talk menu (request 22: i16 template, i8
// entry, i8 option), by entry: 0 "Rương đồ" the chest (-35 0, then -35 1 ending with the byte 0,
// which the new interface opens as its own chest panel), 1 "Nâng cấp" the upgrade (-81 0, then
// the server's selection -81 1 of bag place kPreselected), 2 "Đóng" nothing.
// -40 (i8 direction, i8 place) moves one piece: 1 from the bag into the chest, 0 back. It joins a
// stack of its kind in the other container (that place's new quantity, -35 2 / -36 2) or takes
// the first empty place (the whole container, -35 0 / -36 0); the place it left gets its new
// quantity (2, 0 when it emptied).
// -30 (i8 19, i8 container 0 chest / 1 bag) sorts it (by kind, empty places last) and sends it
// whole (-35 0 / -36 0).
// -81 (i8 1, u8 n, n x u8 place) combines: the first request of a connection succeeds (-81 4 with
// the icon kResultIcon), every later one fails (-81 3); both use up the materials
// (every place but the first) and then send the bag (-36 0); a success raises the main item's
// upgrade level (option 72) by one.
//
// Field orders (the client reads them in the same order):
// slot: i16 template (-1 empty), u8 n (i32 option, i32 parameter), i32 quantity, bool locked,
//   i8 upgrade. -35: i8 0, u8 n slots | i8 1, bool usable | i8 2, i8 place, i32 quantity.
// -36: i8 0, u8 n slots | i8 2, i8 place, i32 quantity.
// -81: i8 0, utf text, utf tip | i8 1, u8 n, n x u8 place | i8 3 | i8 4, i16 icon.
#include <cstdint>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class ChestPart final : public WorldPart {
public:
    const char* name() const override { return "chest"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kWorld = "chest";
    // The keeper stands on the meadow's grass, right of the start point.
    static constexpr int kNpcTemplate = 9, kNpcX = 580, kNpcY = 240;
    static constexpr const char* kSpeech = "Cần cất đồ hay nâng cấp nào?";
    static constexpr const char* kEntries[] = {"Rương đồ", "Nâng cấp", "Đóng"};
    static constexpr const char* kInfo = "Đặt trang bị vào ô chính, thêm đá nâng cấp\nrồi bấm Nâng Cấp";
    static constexpr const char* kTip = "Mỗi loại đá chỉ chọn một lần";
    static constexpr int kBagSlots = 24, kChestSlots = 36;
    // The bag's item kinds by place (-1 empty), its quantities, and the chest's.
    static constexpr int kBagKinds[] = {0, 7, 2, 3, 4, 5, 6, 8, 9, 12, 15, -1, 457};
    static constexpr int kBagCounts[] = {1, 3, 1, 1, 1, 4, 2, 6, 1, 1, 1, 0, 9};
    static constexpr int kChestKinds[] = {7, 10, 11, 13, -1, 1, 5};
    static constexpr int kChestCounts[] = {2, 1, 1, 1, 0, 1, 3};
    // The bag place the server selects when the upgrade opens.
    static constexpr int kPreselected = 0;
    // The small image a success shows: the shining gem of the world's item table (kind 15).
    static constexpr int kResultIcon = 3309;

    struct Slot {
        int kind = -1;
        int quantity = 0;
        int upgrade = 0;
    };
    using Slots = std::vector<Slot>;

    static Slots startBag();
    static Slots startChest();
    // Container contents: i8 0, u8 n slots.
    static Body contents(const Slots& slots);

private:
    Slots bag_ = startBag(), chest_ = startChest();
    int combines_ = 0;

    void move(WorldSession& s, bool intoChest, int place);
    void combine(WorldSession& s, const std::vector<int>& places);
};

}  // namespace testserver
