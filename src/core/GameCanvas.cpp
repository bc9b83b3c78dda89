#include "core/GameCanvas.h"

#include "media/DrawContext.h"
#include "media/Image.h"

std::shared_ptr<Image> GameCanvas::loadImageX4(std::string_view /*path*/) { return nullptr; }

void GameCanvas::endDialog() {}

bool GameCanvas::isPointerIn(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!pointerDown && !releasePending) return false;
    return pointerX >= x && pointerX <= x + w && pointerY >= y && pointerY <= y + h;
}

void GameCanvas::resetDrawContext(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, width, height);
}
