#include "world/MapEffect.h"

#include <algorithm>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "world/Char.h"
#include "world/HitList.h"

std::shared_ptr<MapEffect> MapEffect::make(int32_t t, int32_t loops) {
    auto e = std::make_shared<MapEffect>();
    e->templateNo = t;
    e->animation = GameScr::effectByNumber(t);
    e->loopsLeft = static_cast<int16_t>(std::clamp<int32_t>(loops, INT16_MIN, INT16_MAX));
    PopupBase::worldPopups.add(e);
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addAt(int32_t t, int32_t x, int32_t y, int32_t loops) {
    auto e = make(t, loops);
    e->x = x;
    e->y = y;
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addAtTransformed(int32_t t, int32_t x, int32_t y, int32_t loops,
                                                       int32_t transform) {
    auto e = addAt(t, x, y, loops);
    e->transform = transform;
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addOnChar(int32_t t, const std::shared_ptr<Char>& character, int32_t loops) {
    auto e = make(t, loops);
    e->followChar = character;
    e->followsChar = character != nullptr;
    if (character) {
        e->x = character->x;
        e->y = character->y;
    }
    return e;
}

void MapEffect::removeSelf() { PopupBase::worldPopups.remove(shared_from_this()); }

void MapEffect::update() {
    // A template that has not arrived counts as one frame, so the effect still ends.
    const size_t frames = animation && !animation->frames.empty() ? animation->frames.size() : 1;
    if (size_t(++frameIndex) >= frames) {
        if (--loopsLeft <= 0) {
            removeSelf();
            return;
        }
        frameIndex = 0;
    }
    if (followsChar && GameCanvas::gameTick % 11 == 0) {
        const auto c = followChar.lock();
        if (!c || (c != Char::me() && !GameScr::players.contains(c))) removeSelf();
    }
}
