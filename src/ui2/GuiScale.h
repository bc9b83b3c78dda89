#pragma once
// The new interface's scale. Completed later with the new interface; for now the screen size it
// records at start, which the display scaler reads.
class GuiScale {
public:
    inline static float screenWidth = 0;
    inline static float screenHeight = 0;
    // Logs "Init Scale GUI: Screen.w=… Screen.h=…" and records the screen size in pixels.
    static void init();
};
