#include "ui2/LoadingScr.h"

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"

LoadingScr::LoadingScr() {
    instance = this;
    GameCanvas::isPlaySound = Rms::loadInt("isPlaySound") != 0;
}

LoadingScr::~LoadingScr() {
    if (instance == this) instance = nullptr;
}

void LoadingScr::loadStartImages() { ModSettings::getInstance().loadAutomationImages(); }

void LoadingScr::paint(DrawContext& g) {
    GameCanvas::resetDrawContext(g);
    g.setColor(0x0B1426);
    g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
    if (ModSettings::logoImage)
        g.drawImage(ModSettings::logoImage, GameCanvas::halfWidth, GameCanvas::halfHeight - 30,
                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    GameCanvas::drawSpinner(GameCanvas::halfWidth, GameCanvas::halfHeight + 24, g);
}
