// The character's skill frame (the body in the frame's pose and the three effect slots), the hit
// marks on its targets (the body-only and mount-front paints are in Char_paint.cpp).
#include <memory>

#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/Arrow.h"
#include "world/BigBoss.h"
#include "world/Char.h"
#include "world/EffectMob.h"
#include "world/HitList.h"
#include "world/HitTarget.h"
#include "world/HomingProjectile.h"
#include "world/LeapMob.h"
#include "world/Mob.h"
#include "world/SkillAnimation.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// One effect slot: its offsets taken from the frame while they are 0, the entry at its index drawn
// (mirrored facing left), the index advanced; the slot empties after its last entry.
void paintSlot(DrawContext& g, const Char& c, std::shared_ptr<HitList>& list, int32_t& dx, int32_t& dy,
               int32_t& index, int32_t frameDx, int32_t frameDy) {
    if (!list) return;
    if (dx == 0) dx = frameDx;
    if (dy == 0) dy = frameDy;
    if (index >= 0 && size_t(index) < list->frames.size()) {
        const HitEntry& p = list->frames[size_t(index)];
        if (c.facing == 1) ImageLoader::drawSmallImage(g, p.imageId, c.x + dx + p.dx, c.y + dy + p.dy, 0, kCentre);
        else ImageLoader::drawSmallImage(g, p.imageId, c.x - dx - p.dx, c.y + dy + p.dy, 2, kCentre);
    }
    if (size_t(++index) >= list->frames.size()) {
        list.reset();
        dx = dy = index = 0;
    }
}

}  // namespace

void Char::paintSkillFrame(DrawContext& g) {
    idleTicks = 0;
    const auto* frames = currentSkillFrames();
    if (!frames || skillFrameIndex < 0 || size_t(skillFrameIndex) >= frames->size()) return;
    const SkillAnimationFrame& e = (*frames)[size_t(skillFrameIndex)];
    // A body frame outside the frame table keeps the current one.
    if (e.charFrame >= 0 && e.charFrame < kFrames) frame = e.charFrame;
    paintBodyOnly(g);
    paintSlot(g, *this, fxSlot1, fxSlot1Dx, fxSlot1Dy, fxSlot1Index, e.part1Dx, e.part1Dy);
    paintSlot(g, *this, fxSlot2, fxSlot2Dx, fxSlot2Dy, fxSlot2Index, e.part2Dx, e.part2Dy);
    paintSlot(g, *this, fxSlot3, fxSlot3Dx, fxSlot3Dy, fxSlot3Index, e.part3Dx, e.part3Dy);
    ++skillFrameIndex;
}

void Char::paintHitMarks(DrawContext& g) {
    constexpr int32_t kBottom = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;
    for (const auto& t : hitTargets) {
        if (!t) continue;
        const int32_t image = t->currentImageId();
        if (image < 0) continue;
        if (const auto m = t->monster.lock()) {
            int32_t y0 = m->y;
            if (dynamic_cast<const BigBoss*>(m.get())) y0 -= 60;
            else if (dynamic_cast<const LeapMob*>(m.get())) y0 -= 50;
            else if (dynamic_cast<const EffectMob*>(m.get())) y0 -= 40;
            ImageLoader::drawSmallImage(g, image, m->x, y0, 0, kBottom);
        } else if (const auto c = t->character.lock()) {
            ImageLoader::drawSmallImage(g, image, c->x, c->y, 0, kBottom);
        }
    }
    const auto extra = [&](const std::shared_ptr<HitList>& fx, int32_t index) {
        if (index < 0 || !fx || size_t(index) >= fx->frames.size()) return;
        const HitEntry& p = fx->frames[size_t(index)];
        ImageLoader::drawSmallImage(g, p.imageId, x + p.dx, y + p.dy, 0, kCentre);
    };
    extra(extraFxA, extraFxAIndex);
    extra(extraFxB, extraFxBIndex);
}

void Char::paintShots(DrawContext& g) {
    if (const auto a = arrow) a->paint(g);
    if (const auto h = homingProjectile) h->paint(g);
    paintHitMarks(g);
}
