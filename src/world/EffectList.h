#pragma once
// The running effects. Completed later with the map's effects; for now the list the canvas empties,
// the screen layer it paints and the add that other parts call.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class DrawContext;
class Effect;

class EffectList {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        effects = {};
    }

    inline static ObjectList<std::shared_ptr<Effect>> effects;
    // Paints the effects of the screen layer over everything. Completed later.
    static void paintLayer4(DrawContext& /*g*/) {}
    static void add(std::shared_ptr<Effect> effect) { effects.add(std::move(effect)); }
    // The effects bound to background layer index (layer number -index), offset by (dx, dy), painted
    // with that parallax layer. Completed later with the effects' painting.
    static void paintBackgroundLayer(DrawContext& /*g*/, int32_t /*dx*/, int32_t /*dy*/, int32_t /*index*/) {}
};
