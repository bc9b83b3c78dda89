#pragma once
// The radar card collection in the panel world (--world panel): the card request (127: i8 0) is
// answered by twelve cards (127 0), three of them collected, the second one in use; using a card
// (127: i8 1, i16 id) puts it in use (127 1: i16 id, i8 1). Card records: i16 id, i16 number, i8
// rarity, i8 amount, i8 needed (0 for the fourth card), i8 look (1: a character, i16 head, body,
// leg, clan icon; 0: a monster, i16 template), utf name, utf description, i8 level, i8 in use, u8 n
// options (i32 id, u16 value, i8 level). The card ids are small images of the world's pictures, so
// each slot shows an icon.
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class RadarPart final : public WorldPart {
public:
    const char* name() const override { return "radar"; }
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr int kCards = 12, kCollected = 3;
    static constexpr int16_t kFirstCard = 4201;
    // The cards collected (level above 0) and the one in use from the start.
    static bool collected(int i) { return i == 0 || i == 1 || i == 5; }
    static constexpr int kInUseAtStart = 1;
    // The sixth card shows a character.
    static constexpr int kCharacterCard = 5;
    static Body cards();
};

}  // namespace testserver
