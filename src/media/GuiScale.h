#pragma once
// The new interface's scale: the physical screen size recorded once at start, which the display
// scaler picks the zoom from and the text labels take as their width. A later resize is not followed.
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
