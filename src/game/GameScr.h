#pragma once
// The in-game screen. Completed later with the game screen; for now the instance that the image
// stores compare the canvas's current screen with, and the versions of the stored data sets and
// the ones the server announces, which the dispatcher compares at login.
#include <cstdint>
#include <memory>

#include "core/ScreenBase.h"

class GameScr : public ScreenBase {
public:
    // Absent before the first game screen exists.
    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();

    inline static int8_t dataVersion = 0;
    inline static int8_t mapVersion = 0;
    inline static int8_t skillVersion = 0;
    inline static int8_t itemVersion = 0;
    inline static int8_t serverDataVersion = 0;
    inline static int8_t serverMapVersion = 0;
    inline static int8_t serverSkillVersion = 0;
    inline static int8_t serverItemVersion = 0;
};
