#include "world/WorldPopup.h"

WorldPopup::WorldPopup(std::string text, int32_t anchorX, int32_t anchorY) : x(anchorX), y(anchorY) {
    lines.push_back(std::move(text));
}

void WorldPopup::update() {
    if (!taskBound || shown) return;
    if (++taskTicks > 10) shown = true;
}
