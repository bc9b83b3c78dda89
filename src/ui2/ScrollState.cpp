/*
 * Turns pointer input into scrolling and item choices for a list or grid. Each axis has a target
 * and a shown offset: dragging moves both, a fling moves the target, and easing brings the shown
 * offset after it. configure() sets the geometry and range first; then handlePointer() reads the
 * input and updateMotion() advances the movement, both counting in calls rather than time.
 */
#include "ui2/ScrollState.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"

namespace {

// An upper bound below lo counts as lo, so the clamp's bounds stay ordered.
int32_t clamp64(int64_t v, int32_t lo, int32_t hi) { return int32_t(std::clamp<int64_t>(v, lo, std::max(lo, hi))); }

int32_t limit(int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, INT32_MAX)); }

// One easing step: a quarter of the distance, sixteenths carried in fraction.
void ease(int32_t target, int32_t& offset, int32_t& step, int32_t& fraction) {
    // In sixteenths of a pixel, four times the distance is a quarter of it. From 0 to 10: s = 40
    // moves 2 and carries 8; then 32 + 8 = 40 moves 2 more. Without the carry, distances under 4
    // would never close.
    const int64_t s = (int64_t(target) - offset) * 4;
    step = int32_t(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
    const int64_t t = int64_t(fraction) + s;
    fraction = int32_t(t & 15);
    offset = int32_t(std::clamp<int64_t>(int64_t(offset) + (t >> 4), INT32_MIN, INT32_MAX));
}

}  // namespace

// Only the scrolled axis gets a new range, and the offsets stay as they were, so a caller that
// shrinks the list must bring them back into range.
void ScrollState::configure(int32_t count, int32_t size, int32_t x, int32_t y, int32_t w, int32_t h, bool isVertical,
                            int32_t perRow) {
    itemCount = count;
    itemSize = size;
    viewX = x;
    viewY = y;
    viewWidth = w;
    viewHeight = h;
    vertical = isVertical;
    columns = perRow;
    GameUtil::debugLog("nItem= " + std::to_string(count) + " ITEMSIZE= " + std::to_string(size) +
                       " heghit= " + std::to_string(h));
    if (vertical) {
        const int64_t per = std::max(1, perRow);
        // Rounds up: 10 items at 4 per row make 3 rows.
        const int64_t rows = (std::max<int64_t>(0, count) + per - 1) / per;
        maxY = limit(int64_t(size) * rows - h);
    } else {
        // The length comes from perRow, not from count.
        maxX = limit(int64_t(size) * perRow - w);
    }
}

bool ScrollState::pointerInView() const {
    const int64_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
    return viewX <= px && px <= int64_t(viewX) + viewWidth && viewY <= py && py <= int64_t(viewY) + viewHeight;
}

// base is the scroll position to test with. In a vertical grid with size 20 and 4 columns, base 30
// and a pointer 15 down and 25 across give row 2, column 1, index 9.
int32_t ScrollState::indexAt(int32_t base) const {
    if (itemSize <= 0) return -1;
    int64_t index = 0;
    if (vertical) {
        const int64_t along = int64_t(base) + GameCanvas::pointerY - viewY;
        // Tested before dividing, since division rounds toward zero and would put a point just
        // before the list in item 0.
        if (along < 0) return -1;
        const int64_t row = along / itemSize;
        if (columns <= 1) {
            index = row;
        } else {
            const int64_t across = int64_t(targetX) + GameCanvas::pointerX - viewX;
            if (across < 0 || across / itemSize >= columns) return -1;
            index = across / itemSize + row * columns;
        }
    } else {
        const int64_t along = int64_t(base) + GameCanvas::pointerX - viewX;
        if (along < 0) return -1;
        index = along / itemSize;
    }
    return index < itemCount ? int32_t(index) : -1;
}

ScrollHit ScrollState::handlePointer() {
    const int32_t p = vertical ? GameCanvas::pointerY : GameCanvas::pointerX;
    int32_t& target = vertical ? targetY : targetX;
    int32_t& offset = vertical ? offsetY : offsetX;
    const int32_t most = vertical ? maxY : maxX;
    bool isSelect = false;
    if (GameCanvas::pointerDown) {
        if (!dragging) {
            if (pointerInView()) {
                history = {p, p, p};
                dragging = true;
                pressPos = p;
                selected = -1;
                // A press that stops a fling counts only as a stop: it can neither choose an item
                // nor start another fling.
                pressStoppedFling = fling != 0;
                fling = 0;
            }
        } else {
            ++holdFrames;
            // A still press held for more than 5 frames chooses its item before release. The
            // changed pressPos keeps this from repeating.
            if (holdFrames > 5 && pressPos == p && !pressStoppedFling) {
                selected = indexAt(target);
                pressPos = -1000;
            }
            if (p != history[0] && selected != -1) selected = -1;
            const int32_t previous = history[0];
            history = {p, history[0], history[1]};
            const int64_t d = int64_t(p) - previous;
            // Beyond an end the shown offset follows at half speed, while the target stays in
            // range, ready to pull it back.
            const bool banded = offset < 0 || offset > most;
            offset = int32_t(std::clamp<int64_t>(offset - (banded ? d / 2 : d), INT32_MIN, INT32_MAX));
            target = clamp64(int64_t(target) - d, 0, most);
        }
    }
    if (GameCanvas::releasePending && dragging) {
        GameCanvas::releasePending = false;
        // A tap: at most 19 pixels from both the last position and the press. isSelect is then set
        // even when selected is -1, so callers must check the index.
        if (std::llabs(int64_t(p) - history[0]) <= 19 && std::llabs(int64_t(p) - pressPos) <= 19 &&
            !pressStoppedFling) {
            fling = 0;
            pressPos = -1000;
            // Stopped where it is shown, but never left beyond its ends.
            target = clamp64(offset, 0, most);
            selected = indexAt(offset);
            isSelect = true;
        } else if (selected == -1) {
            if (!pressStoppedFling) {
                if (offset < 0) {
                    target = 0;
                } else if (offset > most) {
                    target = most;
                } else {
                    // Movement against the oldest of three kept positions; 11 pixels or more start
                    // a fling in the opposite scroll direction.
                    const int64_t m = int64_t(p) - history[2];
                    fling = m >= 11 ? -1000 : (m <= -11 ? 1000 : 0);
                }
            }
        } else {
            isSelect = holdFrames > 5;
        }
        holdFrames = 0;
        dragging = false;
    }
    return ScrollHit{dragging, selected, isSelect};
}

void ScrollState::updateMotion() {
    if (fling != 0 && !dragging) {
        int32_t& target = vertical ? targetY : targetX;
        int32_t& offset = vertical ? offsetY : offsetX;
        const int32_t most = vertical ? maxY : maxX;
        // A fling of 1000 moves 10 pixels, then 9, losing a tenth each call until it falls to 111
        // or less and ends.
        const int64_t next = int64_t(target) + fling / 100;
        if (next < 0) {
            target = 0;
        } else if (next > most) {
            target = most;
        } else {
            target = int32_t(next);
            offset = target;
        }
        const int64_t nine = int64_t(fling) * 9;
        fling = (nine >= -999 && nine <= 999) ? 0 : int32_t(nine / 10);
    }
    if (targetX != offsetX && !dragging) ease(targetX, offsetX, stepX, fractionX);
    if (targetY != offsetY && !dragging) ease(targetY, offsetY, stepY, fractionY);
}

void ScrollState::centerOn(int32_t position) {
    const int32_t view = vertical ? viewHeight : viewWidth;
    // position is the item's leading edge: at 200, with size 20 and a view of 100, the target is
    // 160.
    const int64_t wanted = int64_t(position) - (int64_t(view) - itemSize) / 2;
    if (vertical) targetY = clamp64(wanted, 0, maxY);
    else targetX = clamp64(wanted, 0, maxX);
}

// Leaves view size and range at zero, so configure() must run before the next use.
void ScrollState::reset() {
    targetX = targetY = offsetX = offsetY = 0;
    stepX = stepY = fractionX = fractionY = 0;
    viewWidth = viewHeight = 0;
    maxX = maxY = 0;
}

ScrollState& ScrollState::shared() {
    static ScrollState instance;
    return instance;
}

// Assigns a fresh value in place, so references from shared() stay valid.
void ScrollState::resetState() { shared() = ScrollState{}; }
