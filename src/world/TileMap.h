#pragma once
// The tile map. Completed later with the map; for now the state the canvas resets, the shared
// images loaded at start, and the current map's identity and exits.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"

class MapExit;

class TileMap {
public:
    inline static int8_t bgVariant = 0;
    inline static int8_t lastBgVariant = -1;
    // Maps loaded in this session (their ids).
    inline static ObjectList<int32_t> loadedMaps;

    // The shadow and light images, loaded once at start. Completed later.
    static void loadShadowAndLight() {}

    // ---- the current map (completed later with the map) ----
    inline static int32_t mapId = 0;
    inline static int32_t zoneId = 0;
    inline static std::string mapName;
    // Width in tiles of 24 pixels.
    inline static int32_t width = 0;
    // The map's exits in map order.
    inline static ObjectList<std::shared_ptr<MapExit>> waypoints;

    // Map 21, 22, 23, 39, 40 or 41.
    static bool isHomeArea() { return mapId == 21 || mapId == 22 || mapId == 23 || isHomeCliffMap(); }
    // Map 39, 40 or 41.
    static bool isHomeCliffMap() { return mapId == 39 || mapId == 40 || mapId == 41; }
    // Map 45, 46 or 48.
    static bool isSkyMap() { return mapId == 45 || mapId == 46 || mapId == 48; }
};
