#pragma once
// The in-game screen. Completed later with the game screen; for now only the two soft-key button
// images that the classic soft-key bar draws (absent until the game screen loads them).
#include <memory>

class Image;

class GameScr {
public:
    // The normal and the focused button of the classic soft-key bar.
    inline static std::shared_ptr<Image> softKeyImage;
    inline static std::shared_ptr<Image> softKeyFocusImage;
};
