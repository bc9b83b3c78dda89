#pragma once
// The canvas's pointer entry points, as they set its state, for tests that drive a screen's
// pointer handling without frames.
#include <cstdint>
#include <cstdlib>

#include "core/GameCanvas.h"

namespace gametest {

inline void press(int32_t x, int32_t y) {
    GameCanvas::pressPending = GameCanvas::pointerDown = GameCanvas::pressValid = true;
    GameCanvas::releasePending = GameCanvas::dragging = false;
    GameCanvas::pointerX = GameCanvas::pressX = GameCanvas::dragOriginX = x;
    GameCanvas::pointerY = GameCanvas::pressY = GameCanvas::dragOriginY = y;
}
inline void dragTo(int32_t x, int32_t y) {
    if (std::abs(x - GameCanvas::dragOriginX) > 9 || std::abs(y - GameCanvas::dragOriginY) > 9) {
        GameCanvas::dragging = true;
        GameCanvas::pressValid = false;
    }
    GameCanvas::pointerX = x;
    GameCanvas::pointerY = y;
}
inline void release(int32_t x, int32_t y) {
    GameCanvas::releasePending = true;
    GameCanvas::pointerDown = GameCanvas::dragging = false;
    GameCanvas::pointerX = x;
    GameCanvas::pointerY = y;
}

}  // namespace gametest
