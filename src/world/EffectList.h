#pragma once
// The running effects of the map in insertion order: the game screen updates them once per tick
// and paints them in its three world layers, the canvas paints the screen layer, and the
// background painter paints those bound to a parallax layer with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"

class DrawContext;
class Effect;

class EffectList {
public:

    inline static ObjectList<std::shared_ptr<Effect>> effects;

    static void add(std::shared_ptr<Effect> effect) { effects.add(std::move(effect)); }
    // A point effect (Effect's point constructor), made in an effect that left the list and that
    // nothing holds any more where there is one: dust and sparks come and go every few ticks.
    static std::shared_ptr<Effect> makePoint(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops,
                                             int32_t passesPerLoop);
    // The first effect with that id, or null; removeById takes that one out.
    static std::shared_ptr<Effect> findById(int32_t id);
    static void removeById(int32_t id);
    // Takes that very effect out (nothing when it is not listed).
    static void remove(const Effect* effect);

    // One tick of every effect, by index: an effect that leaves the list makes the next one wait a
    // tick. An owner-following effect whose owner is gone or has left the map leaves the list.
    static void updateAll();
    // The effects of layer 1, 2, 3 or 4 (the screen layer, painted by the canvas), in list order.
    static void paintLayer1(DrawContext& g) { paintLayer(g, 1); }
    static void paintLayer2(DrawContext& g) { paintLayer(g, 2); }
    static void paintLayer3(DrawContext& g) { paintLayer(g, 3); }
    static void paintLayer4(DrawContext& g) { paintLayer(g, 4); }
    // The effects bound to background layer index (layer number -index), offset by (dx, dy).
    static void paintBackgroundLayer(DrawContext& g, int32_t dx, int32_t dy, int32_t index);

    static void resetState() {
        effects.clear();
        retired.clear();
    }

private:
    static void paintLayer(DrawContext& g, int32_t layer);
    // Takes the effect at index out, keeping it for makePoint.
    static void retire(int32_t index);
    // Effects that left the list; at most kRetiredLimit are kept.
    inline static std::vector<std::shared_ptr<Effect>> retired;
    static constexpr size_t kRetiredLimit = 256;
};
