/*
 * Reads the device's screen size in pixels once, keeps it in two static floats and logs it as
 * whole numbers.
 */
#include "ui2/GuiScale.h"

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
