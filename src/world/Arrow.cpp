/*
 * Flies an arrow from its owner to the focused mob or, failing that, the focused character. Each
 * update reads the target's place afresh, steps both axes toward it, then tests arrival and
 * remaining life. Both outcomes end in finish, which frees the owner's arrow slot before building
 * the hit targets.
 */
#include "world/Arrow.h"

#include <cstdlib>

#include "base/GameUtil.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace {

// One axis of the step: a snap when near, else the scaled distance with its sixteenths carried.
void step(int32_t& pos, int32_t target, int32_t& acc, int32_t& last4, int32_t shift) {
    const int32_t d = target - pos;
    if (d == 0) return;
    if (std::abs(d) <= 4) {
        pos = target;
        return;
    }
    last4 = 4 * d;
    const int32_t sum = acc + 4 * d;
    // With shift 4 and a distance of 10, sum is 40: pos moves 2 and 8 sixteenths stay for the next
    // step. Negative sums work too: -40 moves -3 and also keeps 8.
    acc = sum & 15;
    pos += sum >> shift;
}

}  // namespace

Arrow::Arrow(const std::shared_ptr<Char>& owner, std::shared_ptr<ArrowTemplate> arrowTemplate)
    : owner(owner), arrowTemplate(std::move(arrowTemplate)) {}

void Arrow::update() {
    const auto o = owner.lock();
    if (!o) return;
    int32_t tw = 0, th = 0;
    if (const auto mob = o->liveFocusMob()) {
        targetX = mob->x;
        targetY = mob->y - mob->height / 4;
        tw = mob->width;
        th = mob->height;
    } else if (const auto c = o->liveFocusChar()) {
        targetX = c->x;
        targetY = c->y - c->height / 4;
        tw = c->width;
        th = c->height;
    } else {
        finish();
        return;
    }
    const int32_t dx = targetX - x, dy = targetY - y;
    const int32_t shift = dx + dy < 60 ? 3 : 4;
    step(x, targetX, accX, lastStepX4, shift);
    step(y, targetY, accY, lastStepY4, shift);
    const int32_t hw = tw / 4, hh = th / 4;
    const bool inBox = x >= targetX - hw && x <= targetX + hw && y >= targetY - hh && y <= targetY + hh;
    if (life > 0) --life;
    // A life of 10 allows ten updates at most; a life of 0 finishes on the first.
    if (life != 0 && !inBox) return;
    finish();
}

void Arrow::finish() {
    const auto o = owner.lock();
    x = y = targetX = targetY = 0;
    accX = accY = 0;
    if (!o) return;
    // The owner may hold the last reference.
    const auto self = o->arrow;
    // The check leaves a different arrow in the slot alone.
    if (o->arrow.get() == this) o->arrow.reset();
    o->createHitTargets();
}

void Arrow::paint(DrawContext& g) const {
    if (!arrowTemplate) return;
    // The y difference is reversed because screen y grows downward.
    const int32_t s = directionIndex(GameUtil::angleOf(targetX - x, y - targetY));
    const int32_t image = arrowTemplate->imageIds[size_t(ARROW_SECTOR_IMAGE[size_t(s)])];
    ImageLoader::drawSmallImage(g, image, x, y, ARROW_SECTOR_TRANSFORM[size_t(s)],
                                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}

int32_t Arrow::directionIndex(int32_t angle) {
    // An angle of 60 lies in 52..75, so i is 3: image 1, transform 7.
    for (size_t i = 0; i + 1 < ARROW_SECTOR_BOUNDS.size(); ++i)
        if (ARROW_SECTOR_BOUNDS[i] <= angle && angle <= ARROW_SECTOR_BOUNDS[i + 1]) return i < 16 ? int32_t(i) : 0;
    return 0;
}
