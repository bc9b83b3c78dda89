#include "world/BgEffect.h"

#include "world/TileMap.h"

void BgEffect::resetWaterLine() { TileMap::waterLineY = 0; }

void BgEffect::resetState() {
    effects.clear();
    fogY = 0;
    fogEnabled = false;
}
