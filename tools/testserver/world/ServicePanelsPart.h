#pragma once
// The new interface's service panels, in every world: the rank board's request (-48 9, action 0)
// is answered with three rankings, the second of them empty, the own character ranked second in
// the first; the seed timer's request (-48 11, 0) with the server's time now and the end of the
// seed two and a half hours later. Each request is logged ("< RANK_BOARD", "< SEED_TIMER").
//
// Field orders (the client reads them in the same order), after -48 and its sub-kind:
// 9:  i8 action 0, u8 tabs; per tab i32 id, utf title, utf value caption, i16 rows; per row i32
//     rank, utf name, i64 value, i64 time (ms since 1970, 0 for none).
// 11: u8 status 0, i64 start (ms), i64 end (ms).
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class ServicePanelsPart final : public WorldPart {
public:
    const char* name() const override { return "service-panels"; }
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr int kPanelCmd = -48, kRankBoard = 9, kSeedTimer = 11;
    struct Tab {
        const char* title;
        const char* caption;
        int rows;
    };
    static constexpr Tab kTabs[] = {{"Sức mạnh", "Sức mạnh", 12}, {"Nạp thẻ", "Điểm", 0}, {"Giàu có", "Vàng", 3}};
    // The rows' names; the first tab's second row is the own character's.
    static constexpr const char* kNames[] = {"Kiếm Sĩ Gió", "Cô Bé Lửa", "Ông Lão Núi", "Thanh Mộc", "Lôi Vũ",
                                             "Hạc Trắng",   "Mây Tím",   "Sóng Bạc",    "Đá Xanh",   "Gió Nam",
                                             "Trăng Non",   "Sao Mai"};
    static constexpr int64_t kFirstValue = 98765432, kFirstTime = 1700000000000;
    static constexpr int64_t kSeedMs = 9000000;

    static Body rankReply(const WorldSession& s);
};

}  // namespace testserver
