#pragma once
// A monster on the map. Completed later with the monsters; for now what an attack request names
// and the position a walk aims at.
#include <cstdint>

#include "world/MapObject.h"

class Mob : public MapObject {
public:
    int32_t x = 0, y = 0;
    // The number the server names the monster by: its index in the map's monster list, or for a
    // companion its owner's character id.
    int32_t mobId = 0;
    // The monster belongs to a character; requests then name it by its full id.
    bool isCompanion = false;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
};
