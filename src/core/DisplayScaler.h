#pragma once
// Chooses the zoom factor of all drawing from the screen's pixel count, once, when the application
// object makes it, and gives the canvas its size in logical units.
#include <cstdint>
#include <memory>

class DisplayScaler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static std::unique_ptr<DisplayScaler> instance;
    // The one the application object made; before it exists, a scaler that reads the sizes but
    // has chosen no zoom.
    static DisplayScaler& getInstance();

    DisplayScaler();
    // Sets the drawing context's zoom from width x height pixels.
    static void chooseZoom(int32_t width, int32_t height);
    // The screen size in pixels the GUI scaler recorded at start, truncated (the device's drawable
    // size before it recorded one).
    int32_t screenWidth() const;
    int32_t screenHeight() const;
    // w / zoom + w mod zoom.
    int32_t logicalWidth() const;
    int32_t logicalHeight() const;

private:
    struct NoZoomChoice {};
    explicit DisplayScaler(NoZoomChoice) {}
};
