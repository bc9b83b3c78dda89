#pragma once
// A monster on the map. Completed later with the monsters; for now what an attack request names,
// the position a walk aims at, and the record the map information builds.
#include <cstdint>

#include "world/MapObject.h"

class Mob : public MapObject {
public:
    Mob() = default;
    // The record of one monster of the map information, in the message's field order. Completed
    // later with the monsters (flags, frames, template data); for now the fields kept below.
    Mob(int32_t mobId, bool /*flagA*/, bool /*isRooted*/, bool /*flagB*/, bool /*isFrozen*/, bool /*isBound*/,
        int32_t templateId, int32_t /*attribute*/, int64_t hp, int8_t level, int64_t maxHp, int16_t x, int16_t y,
        int8_t status, int8_t /*eliteLevel*/)
        : x(x), y(y), mobId(mobId), templateId(templateId), hp(hp), maxHp(maxHp), level(level), status(status) {}

    int32_t x = 0, y = 0;
    // The number the server names the monster by: its index in the map's monster list, or for a
    // companion its owner's character id.
    int32_t mobId = 0;
    // The monster belongs to a character; requests then name it by its full id.
    bool isCompanion = false;
    int32_t templateId = 0;
    int64_t hp = 0, maxHp = 0;
    int8_t level = 0;
    int8_t status = 0;
    // A big monster (drawn and hit by its frame table).
    bool isBig = false;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
};
