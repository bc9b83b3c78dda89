#pragma once
// The boss notices and banners of the world "auto" (--world auto), sent after the map: a boss stands
// on the meadow as a character with a negative id, then six boss announcements come (93), the
// fifth naming the meadow with its boss present and the sixth the meadow with a boss that is not
// there, then two automation banners (98). The zone list (29) and a zone change (21, answered with
// the meadow in the new zone) are the zones' and the actions' parts, in every world.
//
// Field orders (the client reads them in the same order):
// 30: i32 charId, i32 clanId, i8 level, bool invisible, i8 pkMode, i8 class, i8 race, i16 head,
//     utf name, i64 hp, i64 hpFull, i16 body, i16 leg, i16 clanIcon, i16 x, i16 y, bool regen, i8 0
// 93, 98: utf text
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class AutoMenusPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "auto";
    const char* name() const override { return "auto-menus"; }
    void enter(WorldSession& s) override;

    static constexpr int32_t kBossId = -250;
    static constexpr const char* kBossName = "Hắc Giáp Vương";
    static constexpr int kBossX = 700, kBossY = 240;
    static constexpr const char* kBossTexts[] = {
        "BOSS Thạch Quy vừa xuất hiện tại Bờ Suối Bạc khu vực 1",
        "BOSS Lôi Điểu vừa xuất hiện tại Đồi Gió Nam khu vực 3",
        "BOSS Hỏa Lang vừa xuất hiện tại Rừng Tre Xanh khu vực 0",
        "BOSS Băng Xà vừa xuất hiện tại Thung Lũng Đá khu vực 2",
        "BOSS Hắc Giáp Vương vừa xuất hiện tại Đồng Cỏ Sương khu vực 0",
        "BOSS Thiết Ưng vừa xuất hiện tại Đồng Cỏ Sương khu vực 4",
    };
    static constexpr const char* kBanners[] = {"Chào mừng đến máy chủ thử nghiệm", "Bảo trì lúc 23 giờ tối nay"};
    // After the map: the boss, then the announcements 200 ms apart, then the banners.
    static constexpr int kBossMs = 300, kFirstTextMs = 500, kTextGapMs = 200;
};

}  // namespace testserver
