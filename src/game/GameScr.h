#pragma once
// The in-game screen. Completed later with the game screen; for now only the instance that the
// image stores compare the canvas's current screen with, the camera and the floating-text slots
// that the system utility paints, and the two soft-key button images that the classic soft-key bar
// draws (absent until the game screen loads them).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ScreenBase.h"

class Image;

class GameScr : public ScreenBase {
public:
    // Absent before the first game screen exists.
    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();

    // Camera position and view size in map pixels.
    inline static int32_t cameraX = 0, cameraY = 0;
    inline static int32_t viewWidth = 0, viewHeight = 0;
    // Five floating-text slots: text, map position, state (-1 = free) and style kind 0 to 10.
    static constexpr int kFlyTextSlots = 5;
    inline static std::array<std::string, kFlyTextSlots> flyTextList{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextX{}, flyTextY{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextState{-1, -1, -1, -1, -1};
    inline static std::array<int32_t, kFlyTextSlots> flyTextColor{};

    // The normal and the focused button of the classic soft-key bar.
    inline static std::shared_ptr<Image> softKeyImage;
    inline static std::shared_ptr<Image> softKeyFocusImage;
};
