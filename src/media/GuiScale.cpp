/*
 * Records the drawable size once and answers size queries from that record, turning to the device
 * only while nothing positive is recorded.
 */
#include "media/GuiScale.h"

#include <string>

#include "host/Device.h"
#include "host/Log.h"
#include "host/Services.h"

void GuiScale::init() {
    const host::Vec2 size = host::device().screenSizePx();
    screenWidth = size.x;
    screenHeight = size.y;
    host::Log::info("Init Scale GUI: Screen.w=" + std::to_string(static_cast<int>(size.x)) +
                    " Screen.h=" + std::to_string(static_cast<int>(size.y)));
}

namespace {

// Each side is judged alone. A recorded 1080.7 gives 1080; with neither a record nor a device the
// answer is 0, so a caller must not divide by it unchecked.
int32_t recordedOrDevice(float recorded, bool wantWidth) {
    if (recorded > 0) return static_cast<int32_t>(recorded);
    if (!host::services().device) return 0;
    const host::Vec2 size = host::services().device->screenSizePx();
    return static_cast<int32_t>(wantWidth ? size.x : size.y);
}

}  // namespace

int32_t GuiScale::screenWidthPx() { return recordedOrDevice(screenWidth, true); }
int32_t GuiScale::screenHeightPx() { return recordedOrDevice(screenHeight, false); }

void GuiScale::resetState() {
    screenWidth = 0;
    screenHeight = 0;
}
