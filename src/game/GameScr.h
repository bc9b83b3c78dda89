#pragma once
// The in-game screen. Completed later with the game screen; for now only the instance that the
// image stores compare the canvas's current screen with.
#include <memory>

#include "core/ScreenBase.h"

class GameScr : public ScreenBase {
public:
    // Absent before the first game screen exists.
    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();
};
