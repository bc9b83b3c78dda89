/*
 * Plays a numbered hit animation as an entry of the shared PopupBase::worldPopups list. The public
 * add methods end in add, which puts the effect in that list; the two that follow a target then
 * store a weak pointer to it. update moves frameIndex on and counts finished plays, and the last
 * one takes the effect off the list. paint first takes the target's current place, then draws the
 * entries of the current frame.
 */
#include "world/MapEffect.h"

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/Char.h"
#include "world/HitList.h"
#include "world/Mob.h"

namespace {

void removeFromWorldPopups(const PopupBase* self) {
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i)
        if (PopupBase::worldPopups.get(i).get() == self) {
            PopupBase::worldPopups.removeAt(i);
            return;
        }
}

}  // namespace

std::shared_ptr<MapEffect> MapEffect::add(int32_t t, int32_t x, int32_t y, int32_t loops) {
    auto e = std::make_shared<MapEffect>();
    e->templateNumber = t;
    e->x = x;
    e->y = y;
    e->loopsLeft = int16_t(loops);
    PopupBase::worldPopups.add(e);
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addAt(int32_t t, int32_t x, int32_t y, int32_t loops) { return add(t, x, y, loops); }

std::shared_ptr<MapEffect> MapEffect::addOnMob(int32_t t, const std::shared_ptr<Mob>& mob, int32_t loops) {
    auto e = add(t, mob ? mob->x : 0, mob ? mob->y : 0, loops);
    e->followMob = mob;
    return e;
}

std::shared_ptr<MapEffect> MapEffect::addOnChar(int32_t t, const std::shared_ptr<Char>& character, int32_t loops) {
    auto e = add(t, character ? character->x : 0, character ? character->y : 0, loops);
    e->followChar = character;
    return e;
}

void MapEffect::update() {
    const auto tmpl = GameScr::effectByNumber(templateNumber);
    ++frameIndex;
    // A missing template ends a play on every update, so the effect still goes away. With four
    // frames and two loops, the eighth update removes it.
    if (!tmpl || size_t(frameIndex) >= tmpl->frames.size()) {
        --loopsLeft;
        if (loopsLeft <= 0) {
            // Removal may release the last owner of this object, so no member is touched
            // afterwards.
            removeFromWorldPopups(this);
            return;
        }
        frameIndex = 0;
    }
}

void MapEffect::paint(DrawContext& g) {
    // Once the target is destroyed the lock fails, and the effect stays where it was last drawn.
    if (const auto c = followChar.lock()) {
        x = c->x;
        y = c->y + GameCanvas::mapOffsetY;
    } else if (const auto m = followMob.lock()) {
        x = m->x;
        y = m->y + GameCanvas::mapOffsetY;
    }
    const auto tmpl = GameScr::effectByNumber(templateNumber);
    if (!tmpl || frameIndex < 0 || size_t(frameIndex) >= tmpl->frames.size()) return;
    for (const HitEntry& e : tmpl->frames[size_t(frameIndex)]) {
        const int32_t px = x + e.dx, py = y + e.dy;
        if (GameCanvas::isInView(px, py))
            ImageLoader::drawSmallImage(g, e.imageId, px, py, transform, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}
