/*
 * Keeps the running effects, steps and paints them, and recycles the ones that leave. Removals by
 * id, by pointer or for a lost owner all pass through retire, which moves the effect to a bounded
 * pool. makePoint draws from that pool before it allocates.
 */
#include "world/EffectList.h"

#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "world/Char.h"
#include "world/Effect.h"

namespace {

// An owner-following effect of this list whose character is no more, or no longer on the map.
bool ownerGone(const Effect& e) {
    if (e.kind != 4 && e.kind != 5) return false;
    const auto owner = e.owner.lock();
    if (!owner) return true;
    // The own character counts as present without being looked up in the players list.
    return owner != Char::me() && !GameScr::players.contains(owner);
}

// A layer's pass looks at every effect in place; only one it paints is held while it paints (its
// paint may take it off the list).
template <class F>
void paintEach(const ObjectList<std::shared_ptr<Effect>>& list, int32_t layer, F&& paint) {
    for (int32_t i = 0; i < list.size(); ++i) {
        const auto& seen = list.peek(i);
        if (!seen || seen->layer != layer) continue;
        // The copy is needed because seen refers into the list, and a removal during painting
        // would leave that reference invalid.
        const auto e = seen;
        paint(*e);
    }
}

}  // namespace

std::shared_ptr<Effect> EffectList::findById(int32_t id) {
    for (const auto& e : effects)
        if (e && e->id == id) return e;
    return nullptr;
}

void EffectList::removeById(int32_t id) {
    if (auto e = findById(id)) retire(effects.indexOf(e));
}

void EffectList::remove(const Effect* effect) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        if (effects.get(i).get() != effect) continue;
        retire(i);
        return;
    }
}

void EffectList::retire(int32_t index) {
    if (index < 0 || index >= effects.size()) return;
    if (retired.size() < kRetiredLimit && effects.get(index)) retired.push_back(effects.get(index));
    effects.removeAt(index);
}

std::shared_ptr<Effect> EffectList::makePoint(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops,
                                              int32_t passesPerLoop) {
    for (size_t i = retired.size(); i-- > 0;) {
        // A count of 1 means only the pool holds the effect; one still referenced elsewhere must
        // not be overwritten.
        if (retired[i].use_count() != 1) continue;
        std::shared_ptr<Effect> e = std::move(retired[i]);
        // The last entry fills the gap, so removal moves no other entries; the pool's order
        // carries no meaning.
        retired[i] = std::move(retired.back());
        retired.pop_back();
        *e = Effect(id, x, y, layer, loops, passesPerLoop);
        // The assignment replaced every field, so no cursor, owner or started flag of the earlier
        // run carries over.
        return e;
    }
    return std::make_shared<Effect>(id, x, y, layer, loops, passesPerLoop);
}

void EffectList::updateAll() {
    for (int32_t i = 0; i < effects.size(); ++i) {
        // Held by value, since update may take the effect off the list while it is still running.
        const auto e = effects.get(i);
        if (!e) continue;
        if (ownerGone(*e)) {
            retire(i);
            continue;
        }
        e->update();
    }
}

void EffectList::paintLayer(DrawContext& g, int32_t layer) {
    paintEach(effects, layer, [&](Effect& e) { e.paint(g); });
}

void EffectList::paintBackgroundLayer(DrawContext& g, int32_t dx, int32_t dy, int32_t index) {
    paintEach(effects, -index, [&](Effect& e) { e.paintAt(g, dx, dy); });
}
