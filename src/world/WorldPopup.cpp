#include "world/WorldPopup.h"

#include "core/GameCanvas.h"
#include "media/UiPainter.h"

void WorldPopup::paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t /*style*/,
                            int32_t /*flag*/) {
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintPopupFrame(x, y, w, h, g);
}
