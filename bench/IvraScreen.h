#pragma once
// The new interface's screen of a benchmark, set as a touch run of the client sets it: a window of
// w x h pixels at a zoom, the canvas's logical size and centre, the styles, and empty texture and
// image caches.
#include <cstdint>

#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "ui2/IvraImages.h"

namespace benchivra {

inline void setUpScreen(int32_t w, int32_t h, int32_t zoom) {
    DrawContext::zoom = zoom;
    DrawContext::textureCache.clear();
    GuiScale::screenWidth = w;
    GuiScale::screenHeight = h;
    GameCanvas::width = w / zoom;
    GameCanvas::height = h / zoom;
    GameCanvas::halfWidth = GameCanvas::width / 2;
    GameCanvas::halfHeight = GameCanvas::height / 2;
    GameCanvas::isNewInterface = GameCanvas::isTouch = GameCanvas::isWidthAtLeast240 = true;
    FontStyle::loadStyles();
    FontStyle::resetIvraFonts();
    IvraImages::resetState();
}

}  // namespace benchivra
