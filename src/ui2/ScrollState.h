#pragma once
// Scroll state of a list of rows. Completed later with the new interface (its easing and fling);
// for now the least that the server chat popup needs: the offset within 0..maxOffset, moved by keys
// through target and dragged by the pointer.
#include <cstdint>

class ScrollState {
public:
    // The offset aimed at, the offset shown and the largest offset.
    int32_t target = 0;
    int32_t offset = 0;
    int32_t maxOffset = 0;
    bool dragging = false;

    void setUp(int32_t count, int32_t rowHeight, int32_t x, int32_t y, int32_t w, int32_t h, bool flag, int32_t mode);
    // Once per tick: the shown offset follows the target.
    void update();
    // Touch mode: a press inside the rectangle drags the rows.
    void handlePointer();

private:
    int32_t x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    int32_t dragStartY_ = 0, dragStartTarget_ = 0;
};
