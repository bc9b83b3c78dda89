#pragma once
// The game screen. Completed later with the game screen; for now the versions of the stored data
// sets and the ones the server announces, which the dispatcher compares at login.
#include <cstdint>

class GameScr {
public:
    inline static int8_t dataVersion = 0;
    inline static int8_t mapVersion = 0;
    inline static int8_t skillVersion = 0;
    inline static int8_t itemVersion = 0;
    inline static int8_t serverDataVersion = 0;
    inline static int8_t serverMapVersion = 0;
    inline static int8_t serverSkillVersion = 0;
    inline static int8_t serverItemVersion = 0;
};
