#pragma once
// The canvas that owns the current screen and the dialogs. Completed later with the application
// core; for now only the state and operations that the foundation and the drawing subsystem use.
#include <cstdint>
#include <memory>
#include <string_view>

class Image;

class GameCanvas {
public:
    // The resource image at "res/x4" + path scaled to the zoom. Completed later: gives no image yet.
    static std::shared_ptr<Image> loadImageX4(std::string_view path);
    // Closes the open dialog. Completed later: there is no dialog yet.
    static void endDialog();

    // ---- read by the drawing subsystem (drawing context, images, stores, sound, skeletal display).
    // Completed later with the application core, which sets them.
    // Logical screen size, read once from the display scaler.
    inline static int32_t width = 0;
    inline static int32_t height = 0;
};
