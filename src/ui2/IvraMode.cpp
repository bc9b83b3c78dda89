#include "ui2/IvraMode.h"

#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"

void IvraMode::loadSettings() { GameCanvas::isNewInterface = Rms::loadInt("NewInterface") == 1; }

bool IvraMode::isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen) {
    return screen && GameScr::instance && screen == GameScr::instance;
}
