#include "world/MapEffect.h"

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/Char.h"
#include "world/Mob.h"

std::shared_ptr<MapEffect> MapEffect::make(int32_t t, int16_t loops, int32_t transform) {
    auto animation = GameScr::effectByNumber(t);
    if (!animation) return nullptr;
    auto e = std::make_shared<MapEffect>();
    e->animation = std::move(animation);
    e->templateNo = t;
    e->loopsLeft = loops;
    e->transform = transform;
    worldPopups.add(e);
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addAt(int32_t t, int32_t x, int32_t y, int16_t loops) {
    return addAtTransformed(t, x, y, loops, 0);
}

std::shared_ptr<MapEffect> MapEffect::addAtTransformed(int32_t t, int32_t x, int32_t y, int16_t loops,
                                                       int32_t transform) {
    auto e = make(t, loops, transform);
    if (!e) return nullptr;
    e->x = x;
    e->y = y;
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addOnMob(int32_t t, const std::shared_ptr<Mob>& mob, int16_t loops) {
    auto e = make(t, loops, 0);
    if (!e) return nullptr;
    e->followMob = mob;
    e->followingMob = true;
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addOnChar(int32_t t, const std::shared_ptr<Char>& c, int16_t loops) {
    return addOnCharTransformed(t, c, loops, 0);
}

std::shared_ptr<MapEffect> MapEffect::addOnCharTransformed(int32_t t, const std::shared_ptr<Char>& c, int16_t loops,
                                                           int32_t transform) {
    auto e = make(t, loops, transform);
    if (!e) return nullptr;
    e->followChar = c;
    e->following = true;
    return e;
}

void MapEffect::update() {
    ++frameIndex;
    if (size_t(frameIndex) >= animation->frames.size()) {
        if (--loopsLeft <= 0) {
            removeFrom(worldPopups, this);
            return;
        }
        frameIndex = 0;
    }
    // An object that is no more has no place to play at.
    if ((following && followChar.expired()) || (followingMob && followMob.expired())) {
        removeFrom(worldPopups, this);
        return;
    }
    if (!following || GameCanvas::gameTick % 11 != 0) return;
    const auto c = followChar.lock();
    if (c != Char::me() && !GameScr::players.contains(c)) removeFrom(worldPopups, this);
}

void MapEffect::paint(DrawContext& g) {
    // Eight counted effects draw per paint at zoom 1: the ninth finds eight counted before it.
    const bool pastEight = GameScr::paintedEffectCount > 7;
    if (DrawContext::zoom == 1) ++GameScr::paintedEffectCount;
    if (pastEight) return;
    if (following) {
        const auto c = followChar.lock();
        if (!c) return;
        x = c->x;
        y = c->y + GameCanvas::mapOffsetY;
    } else if (followingMob) {
        const auto m = followMob.lock();
        if (!m) return;
        x = m->x;
        y = m->y + GameCanvas::mapOffsetY;
    }
    if (frameIndex < 0 || size_t(frameIndex) >= animation->frames.size()) return;
    const HitEntry& f = animation->frames[size_t(frameIndex)];
    const int32_t px = x + f.dx, py = y + f.dy;
    if (!GameCanvas::isInView(px, py)) return;
    ImageLoader::drawSmallImage(g, f.imageId, px, py, transform,
                                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}
