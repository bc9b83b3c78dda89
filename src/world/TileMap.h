#pragma once
// The tile map. Completed later with the map; for now the state the canvas resets, the shared
// images loaded at start, the scenery templates that the character creation screen looks up, and
// the current map's identity and exits.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"

class BgItem;
class Image;
class MapExit;

class TileMap {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static int8_t bgVariant = 0;
    inline static int8_t lastBgVariant = -1;
    // The background type of the scenery; the start screens choose one of 0 to 8.
    inline static int32_t bgTypeId = 0;
    // Maps loaded in this session (their ids).
    inline static ObjectList<int32_t> loadedMaps;

    // The shadow image ("/mainImage/myTexture2dbong.png"), loaded once at start. Completed later
    // with the light image.
    static void loadShadowAndLight();

    // ---- Read by the application core's screens (completed later with the map) ----
    static constexpr int32_t tileSize = 24;
    inline static int32_t mapId = 0;
    // The shadow drawn under map objects.
    inline static std::shared_ptr<Image> shadowImage;
    // The scenery templates, numbered by their templateId (filled from the map data set later).
    inline static ObjectList<std::shared_ptr<BgItem>> sceneryTemplates;
    // The first template whose templateId is id, or null.
    static std::shared_ptr<BgItem> findSceneryTemplate(int32_t id);

    // ---- the current map, used by the map exits (completed later with the map) ----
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
