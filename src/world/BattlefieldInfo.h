#pragma once
// The battlefield record of the current fight. Completed later with the battlefield messages; for
// now the map it runs on, which the tile map compares with its own.
#include <cstdint>

class BattlefieldInfo {
public:
    int16_t mapId = 0;
};
