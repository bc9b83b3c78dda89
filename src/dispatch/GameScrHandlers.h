#pragma once
// The game screen's messages and stored tables: the zone list (ZONE_LIST 29, read by the game
// screen), the skill bars' layouts and the current skill (second stage, SKILL_LAYOUT -113 by
// sub-command), and the readers of data set 0 (the body parts, hit animations, arrows, darts and
// skill animations of the game screen).
//
// SKILL_LAYOUT: i8 sub, then the bytes to the end of the message. Sub 44 the on-screen bar (the
// same form as the client's own layout request, so an echo of it is a layout), 45 the key bar:
// one byte per slot, the template id of its skill (255 empty); at most ten are read, missing ones
// are empty slots, more are ignored; no bytes at all means the server keeps no layout, and the
// client fills the default and sends it back. Sub 46 the current skill: the first byte is its
// template id; no bytes means the first own skill. The skill choice (34) follows.
#include <cstdint>

class DispatchTable;

class GameScrHandlers {
public:
    static constexpr int8_t kScreenBar = 44;
    static constexpr int8_t kKeyBar = 45;
    static constexpr int8_t kCurrentSkill = 46;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // The five readers of data set 0, registered by name (again at every start). The skill
    // animations' table is as long as the skill table, so they are read again after the skill and
    // the item sets; while the skill table is empty they wait for it.
    static void registerSetReaders();
};
