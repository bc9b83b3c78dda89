#pragma once
// The in-game screen. Completed later with the game screen; for now only the instance that the
// image stores compare the canvas's current screen with, and the two soft-key button images that
// the classic soft-key bar draws (absent until the game screen loads them).
#include <memory>

#include "core/ScreenBase.h"

class Image;

class GameScr : public ScreenBase {
public:
    // Absent before the first game screen exists.
    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();

    // The normal and the focused button of the classic soft-key bar.
    inline static std::shared_ptr<Image> softKeyImage;
    inline static std::shared_ptr<Image> softKeyFocusImage;
};
