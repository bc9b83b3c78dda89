#include "media/FlashText.h"

#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"

void FlashText::reset() {
    returning = false;
    scrollX = 0;
    pauseTicks = 0;
}

void FlashText::paint(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t w, int32_t h,
                      FontStyle& font) {
    const int32_t width = font.getWidth(text);
    if (width != textWidth || text != currentText) {
        currentText = std::string(text);
        reset();
        textWidth = width;
    }
    g.setClip(x, y, w, h);
    if (w < textWidth) font.drawString(g, text, x - scrollX, y, FontStyle::LEFT);
    else font.drawString(g, text, x + w / 2, y, FontStyle::CENTER);
    CanvasBase::resetDrawContext(g);
    if (w >= textWidth) return;

    if (returning) {
        // The remaining distance halves each tick, so the text speeds up on its way back.
        if (scrollX < 0) scrollX += (w + scrollX) >> 1;
        if (scrollX > 0) scrollX = 0;
        if (scrollX == 0 && ++pauseTicks == 50) {
            returning = false;
            pauseTicks = 0;
        }
    } else if (++pauseTicks >= 51) {
        ++scrollX;
        if (scrollX >= textWidth) {
            // Gone to the left: it comes back 30 pixels inside the right edge.
            scrollX = 30 - w;
            pauseTicks = 0;
            returning = true;
        }
    }
}

void FlashText::resetState() {
    scrollX = 0;
    pauseTicks = 0;
    textWidth = 0;
    returning = false;
    currentText = {};
}
