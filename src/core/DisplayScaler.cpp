#include "core/DisplayScaler.h"

#include "core/Main.h"
#include "host/Device.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "ui2/GuiScale.h"

DisplayScaler& DisplayScaler::getInstance() {
    if (instance) return *instance;
    static DisplayScaler beforeStart{NoZoomChoice{}};
    return beforeStart;
}

DisplayScaler::DisplayScaler() { chooseZoom(screenWidth(), screenHeight()); }

void DisplayScaler::chooseZoom(int32_t width, int32_t height) {
    const int64_t a = static_cast<int64_t>(width) * height;
    if (Main::isIPhone) {
        if (a >= 2073600) DrawContext::zoom = 4;
        else if (a >= 691200) DrawContext::zoom = 3;
        else if (a > 153600) DrawContext::zoom = 2;
    } else {
        DrawContext::zoom = a >= 480000 ? 2 : 1;
    }
}

namespace {

int32_t recordedOrDevice(float recorded, bool wantWidth) {
    if (recorded > 0) return static_cast<int32_t>(recorded);
    if (!host::services().device) return 0;
    const host::Vec2 size = host::services().device->screenSizePx();
    return static_cast<int32_t>(wantWidth ? size.x : size.y);
}

int32_t logical(int32_t px) {
    const int32_t z = DrawContext::zoom < 1 ? 1 : DrawContext::zoom;
    return px / z + px % z;
}

}  // namespace

int32_t DisplayScaler::screenWidth() const { return recordedOrDevice(GuiScale::screenWidth, true); }
int32_t DisplayScaler::screenHeight() const { return recordedOrDevice(GuiScale::screenHeight, false); }
int32_t DisplayScaler::logicalWidth() const { return logical(screenWidth()); }
int32_t DisplayScaler::logicalHeight() const { return logical(screenHeight()); }
