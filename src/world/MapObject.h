#pragma once
// What the game screen and the automation handle alike on the map: characters, NPCs, monsters.
// Completed later with the characters and monsters; for now the position.
#include <cstdint>

class MapObject {
public:
    virtual ~MapObject() = default;
    virtual int32_t getX() const = 0;
    virtual int32_t getY() const = 0;
};
