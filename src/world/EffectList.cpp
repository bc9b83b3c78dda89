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
    return owner != Char::me() && !GameScr::players.contains(owner);
}

}  // namespace

std::shared_ptr<Effect> EffectList::findById(int32_t id) {
    for (const auto& e : effects)
        if (e && e->id == id) return e;
    return nullptr;
}

void EffectList::removeById(int32_t id) {
    if (auto e = findById(id)) effects.remove(e);
}

void EffectList::remove(const Effect* effect) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        if (effects.get(i).get() != effect) continue;
        effects.removeAt(i);
        return;
    }
}

void EffectList::updateAll() {
    for (int32_t i = 0; i < effects.size(); ++i) {
        const auto e = effects.get(i);
        if (!e) continue;
        if (ownerGone(*e)) {
            effects.removeAt(i);
            continue;
        }
        e->update();
    }
}

void EffectList::paintLayer(DrawContext& g, int32_t layer) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        const auto e = effects.get(i);
        if (e && e->layer == layer) e->paint(g);
    }
}

void EffectList::paintBackgroundLayer(DrawContext& g, int32_t dx, int32_t dy, int32_t index) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        const auto e = effects.get(i);
        if (e && e->layer == -index) e->paintAt(g, dx, dy);
    }
}
