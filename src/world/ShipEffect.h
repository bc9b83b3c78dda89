#pragma once
// A ship that brings a character down to the map or takes it away: it comes down from the top of
// the map to the ground under the character, lets it out (arrival) or takes it in (departure),
// and flies up and away. Kinds 0 to 2 are the ships of the three races, every kind from 3 up the
// special craft, which digs a hole where it lands; a negative kind draws nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"

class DrawContext;
class Image;

class ShipEffect {
public:
    inline static ObjectList<std::shared_ptr<ShipEffect>> ships;
    // 0 to 2 the race ships, 3 and 4 the special craft's two frames.
    inline static std::array<std::shared_ptr<Image>, 5> shipImages{};
    inline static std::shared_ptr<Image> holeImage;
    static void resetState();

    ShipEffect(int32_t x, int32_t y, int32_t headPartId, int32_t facing, int32_t arriving, bool carriesOwnChar,
               int32_t kind);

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
    bool descending = true, ascending = false, moving = false, landed = false, impactDone = false;
    bool showPilot = false, soundStarted = false;
    int32_t phaseTick = 0;
    int32_t speed = 1;
    int32_t parkTicks = 0;

    bool isSpecialCraft() const { return kind >= 3; }
    bool isRaceShip() const { return kind >= 0 && kind <= 2; }

    static void addShip(std::shared_ptr<ShipEffect> ship) { ships.add(std::move(ship)); }
    // One tick, from the game screen's update.
    void update();
    void paintHole(DrawContext& g) const;
    void paint(DrawContext& g) const;
    static void updateAll();
    static void paintAllHoles(DrawContext& g);
    static void paintAll(DrawContext& g);

private:
    void updateDescent();
    void updateAscent();
    void paintPilot(DrawContext& g) const;
    std::shared_ptr<ShipEffect> self();
};
