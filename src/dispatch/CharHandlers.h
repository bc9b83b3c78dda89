#pragma once
// The characters' messages: another character enters or changes its look (CHAR_INFO 30; the clan
// id -100 makes a Gorun), moves (CHAR_MOVE 15), dies (CHAR_DIE 20), is hit (CHAR_HIT 23), hides
// (CHAR_HIDE 25), leaves (CHAR_REMOVE 35), changes form (CHAR_FORM 48) or takes an event (CHAR_EVENT
// 46); the own character's reset point (OWN_RESET_POINT 16); and the timed effects over characters
// (BANNER_ENTRY 68). A message for an id that is not on the map changes nothing; the own id reaches
// the own character where the message may concern it (die, hit, hide, form, event).
//
// Field orders, each after the command byte:
//   CHAR_INFO       i32 charId, i32 clanId, i8 level, bool invisible, i8 pkMode, i8 class index (-1 none),
//                   i8 race, i16 head, utf name, i64 hp, i64 hpFull, i16 body, i16 leg (-1: the race's
//                   default), i16 clanIcon, i16 x, i16 y, bool regenerating, i8 n timed effects x
//                   (i8 template index, i32 start, i32 duration ms, i16 param), then, when bytes remain,
//                   the look: i16 mount number (-1 none), i16 auraId, i8 setEffectId, i16 decorationId
//   CHAR_MOVE       i32 charId, i16 x, i16 y, i8 mode (1 places at once)
//   OWN_RESET_POINT i16 x, i16 y
//   CHAR_DIE        i32 charId, i16 x, i16 y, i8 when (0 at once, 1 in the character's next update)
//   CHAR_HIT        i32 charId, i64 hpLoss, i32 mpLoss, bool critical, bool forceShow
//   CHAR_HIDE       i32 charId, bool hidden
//   CHAR_REMOVE     i32 charId
//   CHAR_EVENT      i32 charId, i8 event, then by event: 0 teleport (i16 x, i16 y, i8 kind), 1 revive,
//                   2 fusion start (i8 kind), 3 fusion end, 4 shield end, 5 stun end, 6 hypnosis end,
//                   7 flash cleared, 8 progress bar (utf label, i16 value, i16 max, i16 seconds),
//                   9 bubble (utf text), 10 task step (bool showText; the own character only)
//   CHAR_FORM       i32 charId, i8 form (-1 clears)
//   BANNER_ENTRY    i32 charId, utf value ("effect id,seconds")
#include <cstdint>

class DispatchTable;

class CharHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);

    // The event numbers of CHAR_EVENT.
    static constexpr int8_t EVENT_TELEPORT = 0, EVENT_REVIVE = 1, EVENT_FUSION_START = 2, EVENT_FUSION_END = 3,
                            EVENT_SHIELD_END = 4, EVENT_STUN_END = 5, EVENT_HYPNOSIS_END = 6,
                            EVENT_FLASH_CLEARED = 7, EVENT_PROGRESS = 8, EVENT_BUBBLE = 9, EVENT_TASK_STEP = 10;
    // Other characters kept at most: an entering character beyond it is refused.
    static constexpr int32_t kMaxPlayers = 512;
    // Entries of the timed-effect table kept at most: a new key beyond it is refused.
    static constexpr int32_t kMaxBannerEntries = 1024;
};
