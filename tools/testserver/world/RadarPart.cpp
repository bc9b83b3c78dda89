/*
 * Answers the radar frames of the panel world from fixed tables. onFrame() passes over other
 * worlds and commands, then sends the full list from cards() or confirms a chosen card by its id.
 * The choice isn't stored, so a later list again marks the starting card as in use.
 */
#include "testserver/world/RadarPart.h"

#include <algorithm>
#include <string>

namespace testserver {
namespace {

constexpr int kRadar = 127;
constexpr const char* kWorld = "panel";
constexpr const char* kNames[RadarPart::kCards] = {"Sói Xám",  "Quạ Đêm",  "Rắn Lửa",  "Gấu Núi",
                                                   "Cáo Tuyết", "Nhím Gai", "Ếch Vàng", "Dơi Đỏ",
                                                   "Rùa Đá",   "Cú Mèo",   "Hổ Vằn",   "Báo Đen"};

}  // namespace

Body RadarPart::cards() {
    Body b;
    b.i8(0).i16(kCards);
    for (int i = 0; i < kCards; ++i) {
        // Uncollected cards stay at level 0; the collected indexes 0, 1 and 5 get levels 1, 2 and
        // 3.
        const int level = collected(i) ? 1 + i % 3 : 0;
        b.i16(int16_t(kFirstCard + i)).i16(int16_t(i + 1)).i8(i % 7).i8(i % 4).i8(i == 3 ? 0 : 5);
        if (i == kCharacterCard) b.i8(1).i16(64).i16(1).i16(2).i16(-1);
        else b.i8(0).i16(int16_t(i % 3));
        b.utf(kNames[i]).utf("Thẻ " + std::string(kNames[i]) + ": sưu tầm đủ để mở sức mạnh của nó.");
        b.i8(level).i8(i == kInUseAtStart ? 1 : 0);
        // Two options for each card: index 4 gets option 0 with value 14 at level 0 and option 1
        // with value 24 at level 1.
        b.i8(2);
        b.i32(0).i16(int16_t(10 + i)).i8(0);
        b.i32(1).i16(int16_t(20 + i)).i8(1);
    }
    return b;
}

bool RadarPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld || f.cmd != kRadar) return false;
    s.log("< RADAR " + toHex(f.body));
    BodyReader r(f.body);
    const auto action = r.sized(1, true);
    if (action && *action == 0) {
        if (s.send(kRadar, cards())) s.log("> RADAR cards " + std::to_string(kCards));
    } else if (action && *action == 1) {
        const auto id = r.sized(2, true);
        // A frame without a readable id still counts as handled; it just gets no reply.
        if (!id) return true;
        if (s.send(kRadar, Body().i8(1).i16(int16_t(*id)).i8(1))) s.log("> RADAR in use " + std::to_string(*id));
    }
    return true;
}

}  // namespace testserver
