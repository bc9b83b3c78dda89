#pragma once
// The notices of the world "notices" (--world notices), sent after the map: a boss banner that
// darkens the map, timed rows (one endless, the progress bar, one that runs out), two buff icons,
// the first task whose step points the guide hand at the village NPC, a chat line of the scripted
// player, the server's texts for the news ticker (-25, 94, a chat line without a sender 92 and the
// server line 24 sub 4, in that order), then the big notice and the lucky number, and at last a
// server alert. The map of this world has that NPC beside the own character.
//
// Field orders (the client reads them in the same order):
// 93:   utf text
// -126: i8 0, utf text | i8 1, utf digits, utf text
// 65:   i8 id, utf label, i16 seconds
// -106: i16 icon id, i16 seconds
// 44:   i32 charId, utf text
// 47:   i8 0, i16 taskId, i8 step, utf title, utf text, u8 n, n goals, n i16 counts, i16 count, n texts
// -21:  utf text
// -25, 94: utf text
// 92:   utf sender name ("" for a system line), utf text
// 24:   i8 4, utf text
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class NoticesPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "notices";
    const char* name() const override { return "notices"; }
    void enter(WorldSession& s) override;

    static constexpr const char* kBanner = "!Boss Hắc Long vừa xuất hiện tại Đèo Mây Tím khu vực 2";
    static constexpr const char* kBigNotice = "Sự kiện Trăng Rằm bắt đầu lúc 20 giờ tối nay";
    static constexpr const char* kLuckyDigits = "372";
    static constexpr const char* kLuckyText = "Con số may mắn hôm nay là 372";
    struct Row {
        int id;
        const char* label;
        int seconds;
    };
    static constexpr Row kEndlessRow{3, "Nhân đôi kinh nghiệm", -1};
    static constexpr Row kBarRow{14, "Tiến độ", 6};
    static constexpr Row kShortRow{5, "Khiên thần", 3};
    static constexpr int kIconA = 4387, kIconB = 4388, kIconSeconds = 125;
    static constexpr const char* kChat = "Chào bạn, đi săn sói không?";
    static constexpr const char* kAlert = "Máy chủ sẽ bảo trì lúc 23 giờ";
    // The ticker's texts, sent in this order: the High one (94) second.
    static constexpr const char* kNotice = "Chợ phiên mở cửa ở làng Mây Tím";
    static constexpr const char* kNewsHigh = "Boss Hắc Long vừa xuất hiện";
    static constexpr const char* kSystemLine = "Nhân đôi kinh nghiệm đến 22 giờ";
    static constexpr const char* kServerLine = "Nạp thẻ hôm nay được tặng thêm ngọc";
    // The task NPC of the first task's step 2 (template and place on the meadow).
    static constexpr int kTaskStep = 2, kNpcTemplate = 0, kNpcX = 640, kNpcY = 240;
    // When the notices go out after the entry (the scripted player enters at 400 ms): the big
    // notice and the lucky number, whose boxes cover the rows and icons, later, and the alert,
    // which covers the screen, last.
    static constexpr int kNoticesMs = 300, kChatMs = 900, kTickerMs = 1200, kLuckyMs = 3000, kAlertMs = 8000;
};

}  // namespace testserver
