#pragma once
// The messages of the weather, the ships, the scenery images, the battlefield, the captcha and
// the radar cards. Every count is bounded before it sizes anything; server texts are NFC; a
// message naming a character or card that is not known changes nothing.
//
// Layouts:
// - WATER_OVERLAY -8: i16 small-image id.
// - SHIP -5: i8 0 arrives / 1 leaves, i32 charId, i8 kind (1 the character's race ship, 2 none,
//   3 and above the special craft, else that kind).
// - SHIP_JOURNEY -105: i16 totalSeconds, i8 vehicle (0 ship, 1 submarine).
// - SCENERY_IMAGE -32: i16 image id - 888, bytes32 image.
// - BATTLEFIELD -3: i8 sub; 0: i16 mapId, utf left name, utf right name, i32 total, i16 seconds,
//   i8 markKind; 1: i32 left, i32 right scores; 2: i8 result; 4: i8 left, i8 right marks;
//   5: i16 seconds.
// - CAPTCHA -2: i8 sub; 0: u16 n, n picture bytes, utf pad letters, utf answer buffer; 1 the
//   creature darts onto the character; 2 the captcha is solved.
// - RADAR 127 (second stage): i8 sub; 0: i16 n cards (i16 id, i16 value, i8 rarity, i8 progress,
//   i8 needed, i8 look (1: i16 head, body, leg, clan icon; else i16 monster template), utf name,
//   utf description, i8 level, i8 inUse, i8 n options (i32 id, -1 empty; u16 param; i8 level));
//   1: i16 id, i8 inUse; 2: i16 id, i8 level; 3: i16 id, i8 progress, i8 needed;
//   4: i32 charId, i16 auraId, i8 setEffectId.
#include <cstdint>

class DispatchTable;
class Message;

class SceneryHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);

    static void waterOverlay(Message& m);
    static void ship(Message& m);
    static void journey(Message& m);
    static void sceneryImage(Message& m);
    static void battlefield(Message& m);
    static void captcha(Message& m);
    static void radar(Message& m);

    // The kind of the banner effect the last battlefield result made (1 won, 2 lost, 0 drawn;
    // -1 none yet).
    inline static int32_t lastResultBanner = -1;
    static void resetState() { lastResultBanner = -1; }
    // The pad letters a captcha may carry.
    static constexpr int32_t kMaxPadLetters = 10;
};
