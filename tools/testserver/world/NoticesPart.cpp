/*
 * In its own world, this part queues five delayed batches on the session and does nothing
 * elsewhere. Each batch is a callback that keeps the session by reference and builds its bodies
 * when it fires, so the delays in the header alone set the order on screen. Nothing is stored
 * between batches and no client answer is read; a log line is written only after the send it
 * reports has succeeded.
 */
#include "testserver/world/NoticesPart.h"

#include <iterator>
#include <string>

#include "testserver/world/PlayersPart.h"

namespace testserver {
namespace {

constexpr int kBannerCmd = 93, kBigNoticeCmd = -126, kRowCmd = 65, kIconCmd = -106, kChatCmd = 44, kTaskCmd = 47,
              kAlertCmd = -21, kNoticeCmd = -25, kNewsHighCmd = 94, kChatLineCmd = 92, kServerTextCmd = 24;

// Goals, counts and texts are parallel lists under one length byte, so the two arrays must keep
// the same size. Each goal needs a count of 1, and the single 0 after the counts is a value of its
// own, not a fourth count.
Body firstTask() {
    Body b;
    b.i8(0).i16(0).i8(NoticesPart::kTaskStep).utf("Bước đầu tiên").utf("Làm quen với dân làng.");
    const char* goals[] = {"Đi tới bìa làng", "Nhặt quả mọng", "Gặp trưởng làng"};
    const char* texts[] = {"Đi về phía cổng.", "Quả mọng ở ven đường.", "Trưởng làng đứng gần đây."};
    b.i8(int(std::size(goals)));
    for (const char* g : goals) b.utf(g);
    for (size_t i = 0; i < std::size(goals); ++i) b.i16(1);
    b.i16(0);
    for (const char* t : texts) b.utf(t);
    return b;
}

}  // namespace

void NoticesPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    s.after(kNoticesMs, [&s] {
        s.send(kTaskCmd, firstTask());
        if (s.send(kBannerCmd, Body().utf(kBanner))) s.log("> BANNER");
        for (const Row& r : {kEndlessRow, kBarRow, kShortRow})
            if (s.send(kRowCmd, Body().i8(r.id).utf(r.label).i16(r.seconds)))
                s.log("> TIMED_ROW " + std::to_string(r.id));
        for (const int icon : {kIconA, kIconB})
            if (s.send(kIconCmd, Body().i16(icon).i16(kIconSeconds))) s.log("> BUFF_ICON " + std::to_string(icon));
    });
    s.after(kChatMs, [&s] {
        if (s.send(kChatCmd, Body().i32(PlayersPart::kPlayerId).utf(kChat))) s.log("> CHAT " + std::to_string(PlayersPart::kPlayerId));
    });
    s.after(kTickerMs, [&s] {
        // The sends are chained, so the first one that fails stops the rest and the log line means
        // that all four texts went out in order.
        const bool sent = s.send(kNoticeCmd, Body().utf(kNotice)) && s.send(kNewsHighCmd, Body().utf(kNewsHigh)) &&
                          s.send(kChatLineCmd, Body().utf("").utf(kSystemLine)) &&
                          s.send(kServerTextCmd, Body().i8(4).utf(kServerLine));
        if (sent) s.log("> the ticker's texts");
    });
    s.after(kLuckyMs, [&s] {
        if (s.send(kBigNoticeCmd, Body().i8(0).utf(kBigNotice))) s.log("> BIG_NOTICE");
        if (s.send(kBigNoticeCmd, Body().i8(1).utf(kLuckyDigits).utf(kLuckyText))) s.log("> LUCKY_NUMBER");
    });
    s.after(kAlertMs, [&s] {
        if (s.send(kAlertCmd, Body().utf(kAlert))) s.log("> SERVER_ALERT notices");
    });
}

}  // namespace testserver
