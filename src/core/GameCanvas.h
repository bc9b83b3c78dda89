#pragma once
// The canvas that owns the current screen and the dialogs. Completed later with the application
// core; for now only the state and operations that the foundation and the drawing subsystem use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Image;
class ScreenBase;

class GameCanvas {
public:
    // The resource image at "res/x4" + path (".png" removed), scaled from zoom 4 to the current
    // zoom; none on any failure.
    static std::shared_ptr<Image> loadImageX4(std::string_view path);
    // Closes the open dialog. Completed later: there is no dialog yet.
    static void endDialog();

    // ---- used by the drawing subsystem (drawing context, images, stores, sound, skeletal
    // display). Completed later with the application core, which sets the state.
    // The resource image at "res/x" + zoom + path (".png" removed); failing that, the bytes stored
    // under "x" + zoom + the path's last part; none on any failure.
    static std::shared_ptr<Image> loadZoomImage(std::string_view path);
    // The text with every ".png" removed.
    static std::string stripPngExtension(std::string_view path);
    // Logical screen size, read once from the display scaler.
    inline static int32_t width = 0;
    inline static int32_t height = 0;
    // The screen that is updated, keyed and painted.
    inline static std::shared_ptr<ScreenBase> currentScreen;
    // Tick counter, 0 to 10000.
    inline static int32_t gameTick = 0;
    // Coarse clock in ms, refreshed every fifth tick.
    inline static int64_t clockMillis = 0;
    inline static bool lowGraphics = false;
    inline static bool isNewInterface = false;
    inline static bool isPlaySound = true;
    // ---- end of the drawing subsystem's part
};
