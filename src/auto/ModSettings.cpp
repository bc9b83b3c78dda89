#include "auto/ModSettings.h"

#include "core/GameCanvas.h"
#include "host/Log.h"
#include "host/Loop.h"
#include "host/Services.h"

void ModSettings::debugLog(std::string_view text) {
    if (debugMode) host::Log::info(text);
}

ModSettings& ModSettings::getInstance() {
    static ModSettings settings;
    return settings;
}

void ModSettings::startUp() {
    host::Loop& loop = host::loop();
    loop.setTimeScale(1.5f);
    loop.setTargetFrameRate(30);
    loop.setVSyncCount(0);
    loop.setAntiAliasing(0);
    loop.setShadows(false);
    loop.setAnisotropic(false);
}

void ModSettings::loadAutomationImages() { logoImage = GameCanvas::loadImageX4("/logo/logo.png"); }
