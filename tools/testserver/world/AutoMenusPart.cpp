/*
 * On entry to the "auto" world, the code queues a boss character and then two series of texts as
 * timed sends, and it answers no requests. Both text loops advance one shared time, so the banners
 * follow the last announcement.
 */
#include "testserver/world/AutoMenusPart.h"

#include <iterator>
#include <string>

namespace testserver {
namespace {

constexpr int kCharInfo = 30, kBanner = 93, kModBanner = 98;
constexpr int kBossFight = 5;

Body bossCharacter() {
    Body b;
    b.i32(AutoMenusPart::kBossId).i32(-1).i8(80).flag(false).i8(kBossFight).i8(0).i8(0).i16(30).utf(AutoMenusPart::kBossName);
    b.i64(500000).i64(500000).i16(-1).i16(-1).i16(-1).i16(AutoMenusPart::kBossX).i16(AutoMenusPart::kBossY).flag(false);
    b.i8(0);
    return b;
}

}  // namespace

void AutoMenusPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    s.after(kBossMs, [&s] {
        if (s.send(kCharInfo, bossCharacter())) s.log("> CHAR_INFO boss " + std::to_string(kBossId));
    });
    // The six announcements go out at 500, 700 and so on to 1500 ms; the value then stands at
    // 1700, so the banners go at 1700 and 1900.
    int at = kFirstTextMs;
    for (const char* text : kBossTexts) {
        s.after(at, [&s, text] {
            if (s.send(kBanner, Body().utf(text))) s.log(std::string("> BANNER ") + text);
        });
        at += kTextGapMs;
    }
    for (const char* text : kBanners) {
        s.after(at, [&s, text] {
            if (s.send(kModBanner, Body().utf(text))) s.log(std::string("> MOD_BANNER ") + text);
        });
        at += kTextGapMs;
    }
}

}  // namespace testserver
