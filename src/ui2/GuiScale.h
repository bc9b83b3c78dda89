#pragma once
// The physical screen size recorded once at start-up: the display scaler picks the zoom from it and
// every text label is as wide as the recorded width. A later change of the screen size is not
// followed.
class GuiScale {
public:
    inline static float screenWidth = 0;
    inline static float screenHeight = 0;
    // Logs "Init Scale GUI: Screen.w=… Screen.h=…" and records the screen size in pixels. The
    // application object calls it once, on its first tick, before the scaler and drawing context.
    static void init();
    // Nothing recorded.
    static void resetState() { screenWidth = screenHeight = 0; }
};
