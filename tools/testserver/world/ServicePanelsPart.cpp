/*
 * Answers two panel requests that share one command and differ in the first body byte: rankings
 * computed from constant tables, and a timer computed from the system clock. The world's name is
 * not consulted.
 */
#include "testserver/world/ServicePanelsPart.h"

#include <chrono>
#include <iterator>
#include <string>

namespace testserver {

Body ServicePanelsPart::rankReply(const WorldSession& s) {
    Body b;
    b.i8(kRankBoard).i8(0).i8(int(std::size(kTabs)));
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        const Tab& t = kTabs[i];
        b.i32(int64_t(i) + 1).utf(t.title).utf(t.caption).i16(t.rows);
        for (int r = 0; r < t.rows; ++r) {
            // Without a character name in the session, this row falls back to kNames[1].
            const bool own = i == 0 && r == 1 && !s.charName.empty();
            b.i32(r + 1).utf(own ? s.charName.c_str() : kNames[r % std::size(kNames)]);
            // The value is kFirstValue divided by the rank, so rank 2 gets 49382716. Rows with
            // index 3, 7 and 11 carry time 0; the others advance one hour per row.
            b.i64(kFirstValue / (r + 1)).i64(r % 4 == 3 ? 0 : kFirstTime + int64_t(r) * 3600000);
        }
    }
    return b;
}

bool ServicePanelsPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kPanelCmd || f.body.size() != 2 || f.body[1] != 0) return false;
    if (f.body[0] == kRankBoard) {
        s.log("< RANK_BOARD");
        if (s.send(kPanelCmd, rankReply(s))) s.log("> RANK_BOARD of 3 tabs");
        return true;
    }
    if (f.body[0] == kSeedTimer) {
        s.log("< SEED_TIMER");
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        if (s.send(kPanelCmd, Body().i8(kSeedTimer).i8(0).i64(now).i64(now + kSeedMs))) s.log("> SEED_TIMER");
        return true;
    }
    return false;
}

}  // namespace testserver
