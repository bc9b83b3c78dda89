#pragma once
// The canvas that owns the current screen and the dialogs. Completed later with the application
// core; for now only the state and operations that the foundation and the drawing subsystem use.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Menu.h"

class DialogBase;
class DrawContext;
class Image;
class InputDialog;
class ScreenBase;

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

    // ---- read by the font styles, the text table, the classic painters and the text input.
    // Completed later with the application core, which sets them.
    inline static int32_t halfWidth = 0;
    inline static int32_t halfHeight = 0;
    inline static bool isTouch = false;
    inline static bool isNewInterface = false;
    // The text table has been filled for a language.
    inline static bool textsLoaded = false;
    inline static std::shared_ptr<ScreenBase> currentScreen;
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
