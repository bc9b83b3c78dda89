#pragma once
// The scroll position and pointer interaction of one list or grid: drag scrolling with a rubber
// band at the ends, a fling of fixed start speed that slows by a tenth per frame, the shown offset
// easing a quarter of the way to its target per frame (sixteenths carried, so it arrives exactly),
// and the choice of an item by a tap or by holding the pointer still for six frames. A list is
// vertical (rows of `columns` items, scrolling along y) or horizontal (one row along x).
//
// Per update its owner calls handlePointer while the list takes input, acts on the ScrollHit, then
// updateMotion; configure whenever the item count or the rectangle changes; painting translates by
// the negative shown offset and clips to the view. Integer arithmetic only. Main thread only.
#include <array>
#include <cstdint>

#include "ui2/ScrollHit.h"

class ScrollState {
public:
    // Offset the list eases toward; within 0..max after every drag step.
    int32_t targetX = 0, targetY = 0;
    // Offset shown; may leave 0..max while dragged (the rubber band).
    int32_t offsetX = 0, offsetY = 0;
    // Last easing step times 4, and the sixteenths carried over.
    int32_t stepX = 0, stepY = 0;
    int32_t fractionX = 0, fractionY = 0;
    // Where the pointer grabs the list.
    int32_t viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    // Largest offsets, never below 0.
    int32_t maxX = 0, maxY = 0;
    // Frames counted since the press while dragged.
    int32_t holdFrames = 0;
    // Pointer coordinate along the list at the press; -1000 once used.
    int32_t pressPos = 0;
    // The last three pointer coordinates along the list, newest first.
    std::array<int32_t, 3> history{0, 0, 0};
    bool dragging = false;
    bool pressStoppedFling = false;
    // Hundredths of a pixel per frame; positive scrolls toward larger offsets.
    int32_t fling = 0;
    // Index chosen by the pointer, -1 for none.
    int32_t selected = 0;
    int32_t itemSize = 0;
    int32_t itemCount = 0;
    int32_t columns = 0;
    bool vertical = true;

    // Stores the eight values and computes the limits: vertical, max = size x rows - view height
    // (rows = count / columns rounded up, a columns below 1 read as 1); horizontal, max = size x
    // columns - view width; never below 0. The offsets are left alone.
    void configure(int32_t count, int32_t size, int32_t x, int32_t y, int32_t w, int32_t h, bool isVertical,
                   int32_t perRow);
    // This frame's pointer test (the canvas's pointer flags; a release that ends a drag is taken).
    ScrollHit handlePointer();
    // The per-frame fling and easing step.
    void updateMotion();
    // The target that puts an item starting at position (content coordinates) in the middle of
    // the view, within 0..max; the shown offset eases there.
    void centerOn(int32_t position);
    // Targets, offsets, steps, fractions, the view size and both maxima to 0.
    void reset();
    // The item under the pointer with the list moved by base (along the list), or -1 when that is
    // outside the list, its columns or its items.
    int32_t indexAt(int32_t base) const;
    // One shared instance, made on first use.
    static ScrollState& shared();
    // The shared instance as new.
    static void resetState();

private:
    bool pointerInView() const;
};
