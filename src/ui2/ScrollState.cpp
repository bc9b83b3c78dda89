#include "ui2/ScrollState.h"

#include <algorithm>

#include "core/GameCanvas.h"

void ScrollState::setUp(int32_t count, int32_t rowHeight, int32_t x, int32_t y, int32_t w, int32_t h, bool /*flag*/,
                        int32_t /*mode*/) {
    x_ = x;
    y_ = y;
    w_ = w;
    h_ = h;
    const int64_t total = int64_t(std::max(0, count)) * rowHeight;
    maxOffset = int32_t(std::clamp<int64_t>(total - h, 0, INT32_MAX));
    target = offset = 0;
    dragging = false;
}

void ScrollState::update() {
    target = std::clamp(target, 0, maxOffset);
    offset = target;
}

void ScrollState::handlePointer() {
    if (!GameCanvas::pointerDown) {
        dragging = false;
        return;
    }
    if (!dragging) {
        if (!GameCanvas::isPointerIn(x_, y_, w_, h_)) return;
        dragging = true;
        dragStartY_ = GameCanvas::pointerY;
        dragStartTarget_ = target;
        return;
    }
    target = int32_t(std::clamp<int64_t>(int64_t(dragStartTarget_) + dragStartY_ - GameCanvas::pointerY, 0, maxOffset));
}
