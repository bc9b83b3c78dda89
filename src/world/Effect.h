#pragma once
// One running animation of effect data placed in the world. Completed later with the effects
// (data, sequence and painting); for now the point effect as it is made and added to the list.
#include <cstdint>

class Effect {
public:
    // A point effect at (x, y) on a layer, with its loops and passes per loop.
    Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops, int32_t passesPerLoop)
        : id(id), x(x), y(y), layer(layer), loops(loops), passesPerLoop(passesPerLoop) {}

    int32_t id = 0;
    int32_t x = 0, y = 0;
    int32_t layer = 0;
    int32_t loops = 0;
    int32_t passesPerLoop = 0;
};
