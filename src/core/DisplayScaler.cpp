/*
 * Picks the drawing zoom from the screen's pixel area and converts screen sizes to logical ones.
 * Building the regular instance sets the zoom; until then getInstance() returns a fallback built
 * by a different constructor.
 */
#include "core/DisplayScaler.h"

#include "core/Main.h"
#include "media/DrawContext.h"
#include "media/GuiScale.h"

DisplayScaler& DisplayScaler::getInstance() {
    if (instance) return *instance;
    static DisplayScaler beforeStart{NoZoomChoice{}};
    return beforeStart;
}

DisplayScaler::DisplayScaler() { chooseZoom(screenWidth(), screenHeight()); }

void DisplayScaler::chooseZoom(int32_t width, int32_t height) {
    // Widened before multiplying, so a large screen cannot overflow 32 bits.
    const int64_t a = static_cast<int64_t>(width) * height;
    if (Main::isIPhone) {
        // An area of 153600 or less, such as 480 by 320, leaves the zoom as it was.
        if (a >= 2073600) DrawContext::zoom = 4;
        else if (a >= 691200) DrawContext::zoom = 3;
        else if (a > 153600) DrawContext::zoom = 2;
    } else {
        DrawContext::zoom = a >= 480000 ? 2 : 1;
    }
}

namespace {

int32_t logical(int32_t px) {
    const int32_t z = DrawContext::zoom < 1 ? 1 : DrawContext::zoom;
    // The remainder is added whole: 1081 at zoom 2 gives 540 + 1 = 541.
    return px / z + px % z;
}

}  // namespace

int32_t DisplayScaler::screenWidth() const { return GuiScale::screenWidthPx(); }
int32_t DisplayScaler::screenHeight() const { return GuiScale::screenHeightPx(); }
int32_t DisplayScaler::logicalWidth() const { return logical(screenWidth()); }
int32_t DisplayScaler::logicalHeight() const { return logical(screenHeight()); }

void DisplayScaler::resetState() {
    instance = {};
}
