#pragma once
// The display scaler that chooses the zoom factor. Completed later with the application core; for
// now only the screen size in device pixels that the drawing context reads.
#include <cstdint>

class DisplayScaler {
public:
    static DisplayScaler& getInstance();

    // The screen size in device pixels. Completed later: read from the size the GUI scaler
    // records at start; for now the device's drawable size.
    int32_t screenWidth() const;
    int32_t screenHeight() const;
};
