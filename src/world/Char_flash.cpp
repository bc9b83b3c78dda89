// The character's part of the game screen's white flash and of the rows of clan members standing
// off screen.
#include <algorithm>

#include "media/DrawContext.h"
#include "world/Char.h"

namespace {

constexpr int32_t kGaugeWidth = 10;

}  // namespace

void Char::endWhiteFlash() {
    whiteFlash = false;
    whiteFlashTicks = 0;
}

void Char::paintHeadWithHp(DrawContext& g, int32_t x, int32_t y) {
    paintHeadSmall(g, x, y);
    g.setColor(0x400000);
    g.fillRect(x - kGaugeWidth / 2, y + 1, kGaugeWidth, 2);
    if (hpFull <= 0) return;
    // A ratio, not a product: hit points may use all 64 bits.
    const double ratio = std::clamp(double(hp) / double(hpFull), 0.0, 1.0);
    const auto w = int32_t(ratio * kGaugeWidth);
    if (w <= 0) return;
    g.setColor(0xFF2A1A);
    g.fillRect(x - kGaugeWidth / 2, y + 1, w, 2);
}
