#pragma once
// What the game screen's picker and the automation handle alike on the map: characters, NPCs,
// monsters and items on the ground. The six operations keep this order.
#include <cstdint>

class MapObject {
public:
    virtual ~MapObject() = default;
    virtual int32_t getX() const = 0;
    virtual int32_t getY() const = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual void stopMoving() = 0;
    // True while the object takes no part in play (a monster gone or dying); the picker skips it.
    virtual bool isOutOfPlay() const = 0;
};
