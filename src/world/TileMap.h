#pragma once
// The tile map. Completed later with the map; for now the state the canvas resets and the shared
// images loaded at start.
#include <cstdint>

#include "base/ObjectList.h"

class TileMap {
public:
    inline static int8_t bgVariant = 0;
    inline static int8_t lastBgVariant = -1;
    // The background type of the scenery; the start screens choose one of 0 to 8.
    inline static int32_t bgTypeId = 0;
    // Maps loaded in this session (their ids).
    inline static ObjectList<int32_t> loadedMaps;

    // The shadow and light images, loaded once at start. Completed later.
    static void loadShadowAndLight() {}
};
