#pragma once
// The canvas that owns the current screen and the dialogs. Completed later with the application
// core; for now only the state and operations that the foundation and the drawing subsystem use.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Menu.h"

class DialogBase;
class DrawContext;
class Image;
class InputDialog;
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

    // ---- read by the font styles, the text table, the classic painters and the text input.
    // Completed later with the application core, which sets them.
    inline static int32_t halfWidth = 0;
    inline static int32_t halfHeight = 0;
    inline static bool isTouch = false;
    // The text table has been filled for a language.
    inline static bool textsLoaded = false;
    // The open dialog, at most one.
    inline static std::shared_ptr<DialogBase> currentDialog;
    inline static std::shared_ptr<InputDialog> inputDialog;
    inline static std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    // Drawn at the right end of a non-empty text field in touch mode.
    inline static std::shared_ptr<Image> clearTextIcon;
    // Frame pieces of the classic painter.
    inline static std::array<std::shared_ptr<Image>, 3> frameImages;
    // Pointer state: down, still a tap (not a drag), a release nobody has consumed, the position.
    inline static bool pointerDown = false;
    inline static bool pressValid = false;
    inline static bool releasePending = false;
    inline static int32_t pointerX = 0;
    inline static int32_t pointerY = 0;

    // False unless pointerDown or releasePending; then whether the pointer lies in the rectangle,
    // edges included.
    static bool isPointerIn(int32_t x, int32_t y, int32_t w, int32_t h);
    // Undoes the translation (leaving the keyboard lift) and clips to the whole canvas.
    static void resetDrawContext(DrawContext& g);
};
