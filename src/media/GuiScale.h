#pragma once
// The new interface's scale. Completed later with the new interface; for now the screen size it
// records at start, which the display scaler and the text labels read.
#include <cstdint>

class GuiScale {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static float screenWidth = 0;
    inline static float screenHeight = 0;
    // Logs "Init Scale GUI: Screen.w=… Screen.h=…" and records the screen size in pixels.
    static void init();
    // The recorded size truncated; the device's drawable size before one was recorded.
    static int32_t screenWidthPx();
    static int32_t screenHeightPx();
};
