#pragma once
// Chooses the zoom factor of all drawing from the screen's pixel count, once, and gives the
// canvas its size in logical units.
#include <cstdint>
#include <memory>

class DisplayScaler {
public:
    inline static std::unique_ptr<DisplayScaler> instance;

    DisplayScaler();
    // Sets the drawing context's zoom from width x height pixels.
    static void chooseZoom(int32_t width, int32_t height);
    // The screen size the GUI scaler recorded, truncated.
    static int32_t screenWidth();
    static int32_t screenHeight();
    // w / zoom + w mod zoom.
    static int32_t logicalWidth();
    static int32_t logicalHeight();
};
