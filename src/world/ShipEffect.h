#pragma once
// A ship that brings a character down to the map or takes it away. Completed later with the ship
// scenes (descent, landing, ascent, painting); for now the record the map entry makes for the own
// character's arrival and the list it joins.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class DrawContext;

class ShipEffect {
public:
    inline static ObjectList<std::shared_ptr<ShipEffect>> ships;
    static void resetState() { ships.clear(); }

    ShipEffect(int32_t x, int32_t y, int32_t headPartId, int32_t facing, int32_t arriving, bool carriesOwnChar,
               int32_t kind)
        : shipX(x), groundY(y), kind(kind), arriving(arriving), carriesOwnChar(carriesOwnChar),
          headPartId(headPartId), facing(facing) {}

    int32_t shipX = 0;
    int32_t shipY = 5;
    int32_t groundY = 0;
    // 0 to 2 the ship of that race, 3 and more the special craft.
    int32_t kind = 0;
    // 1 when the ship brings the character, 0 when it takes it away.
    int32_t arriving = 0;
    bool carriesOwnChar = false;
    int32_t charId = 0;
    int32_t headPartId = 0;
    int32_t facing = 1;

    static void addShip(std::shared_ptr<ShipEffect> ship) { ships.add(std::move(ship)); }
    // The ship's two parts in the game screen's frame (least; completed with the ship scenes).
    void paintHole(DrawContext& g);
    void paint(DrawContext& g);
};
