// The figure bag's hit test.
#include "panel/TabPanel.h"
#include "world/Char.h"

namespace {

// The figure's slots are 34 pixels wide (30 for the three between the columns), the grid's cells
// 34 with a one-pixel gap, and each answers over its whole row.
constexpr int32_t kGridWidth = 174, kCell = 35, kCellWidth = 34;

// The grid column under gx, -1 on a gap or beside the grid.
int32_t gridColumn(int32_t gx) {
    if (gx < 0 || gx > kGridWidth) return -1;
    const int32_t c = gx / kCell;
    return c < 5 && gx - c * kCell < kCellWidth ? c : -1;
}

}  // namespace

int32_t TabPanel::gridSlotAt(int32_t x, int32_t y) const {
    if (!isFigureBag() || rowHeight <= 0) return -1;
    const auto me = Char::me();
    const int32_t worn = int32_t(me->worn.size()), bag = int32_t(me->bag.size());
    const int32_t rx = x - listX, ry = y + scrollY - listY, r = rowHeight;
    const bool leftColumn = rx >= 4 && rx <= 37, rightColumn = rx >= listW - 38 && rx < listW - 4;
    if (ry >= 0 && ry < 5 * r) {
        if (leftColumn && ry / r < worn) return ry / r;
        if (rightColumn && ry / r + 5 < worn) return ry / r + 5;
    }
    if (ry >= 5 * r && ry < 6 * r) {
        if (leftColumn && worn > 10) return 10;
        if (rightColumn && worn > 14) return 14;
        const int32_t spare = listW - kGridWidth;
        const int32_t step = spare > 3 ? 30 + spare / 2 : 32;
        for (int32_t k = 0; k < 3; ++k)
            if (rx >= 42 + k * step && rx < 72 + k * step && 11 + k < worn) return 11 + k;
    }
    const int32_t gx = rx - (listW - kGridWidth) / 2;
    const int32_t c = gridColumn(gx);
    const int32_t extraRows = worn >= 16 ? (worn - 11) / 5 : 0;
    const int32_t below = ry - 6 * r;
    if (below >= 0 && below < extraRows * r && c >= 0) {
        const int32_t s = 15 + 5 * (below / r) + c;
        if (s < worn) return s;
    }
    const int32_t b = ry - (6 + extraRows) * r - 10;
    if (b < 0 || gx < 0 || c < 0) return -1;
    const int32_t k = 5 * (b / r) + c;
    return k < bag ? worn + k : -1;
}
