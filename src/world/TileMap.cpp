#include "world/TileMap.h"

#include "core/GameCanvas.h"
#include "world/BgItem.h"

void TileMap::loadShadowAndLight() { shadowImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbong.png"); }

std::shared_ptr<BgItem> TileMap::findSceneryTemplate(int32_t id) {
    for (const auto& t : sceneryTemplates)
        if (t && t->templateId == id) return t;
    return nullptr;
}

void TileMap::resetState() {
    bgVariant = 0;
    lastBgVariant = -1;
    bgTypeId = 0;
    loadedMaps = {};
    mapId = 0;
    shadowImage = {};
    sceneryTemplates = {};
    zoneId = 0;
    mapName = {};
    width = 0;
    waypoints = {};
}
