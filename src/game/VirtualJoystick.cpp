#include "game/VirtualJoystick.h"

#include "core/GameCanvas.h"

VirtualJoystick::VirtualJoystick() {
    const int32_t w = GameCanvas::width, h = GameCanvas::height;
    small = w < 300;
    medium = w >= 300 && w <= 380;
    large = w > 380;
    zoneLeft = 0;
    zoneTop = GameCanvas::halfHeight / 2;
    if (large) {
        zoneRight = GameCanvas::halfWidth / 4 * 3 - 20;
        zoneBottom = h;
    } else {
        zoneRight = GameCanvas::halfWidth;
        zoneBottom = h - 80;
    }
    savedLeft = zoneLeft;
    savedTop = zoneTop;
    savedRight = zoneRight;
    savedBottom = zoneBottom;
}
