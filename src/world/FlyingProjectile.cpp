/*
 * Steers a point in whole pixels and draws it facing its way. Aiming turns the gap to a
 * destination into a fixed step per axis, and each move spends that step until the axis lands. The
 * stored direction and tick then pick the frame.
 */
#include "world/FlyingProjectile.h"

#include <cstdlib>

#include "base/GameUtil.h"
#include "base/MathUtil.h"
#include "world/EffectImage.h"

int32_t FlyingProjectile::directionIndex(int32_t angle) const {
    if (angle < 16 || angle > 345) return 12;
    // One entry per 15 degrees: 16 gives index 1, 30 gives 2 and 345 gives 23, the last.
    return sectorDirections[size_t((angle - 15) / 15 + 1)];
}

void FlyingProjectile::aim(int32_t s) {
    speed = s;
    setVelocity(destX - x, destY - y);
}

void FlyingProjectile::setVelocity(int32_t dx, int32_t dy) {
    dirIndex = directionIndex(GameUtil::angleOf(dx, dy));
    int32_t c = speed > 0 ? GameUtil::length(dx, dy) / speed : 1;
    if (c < 1) c = 1;
    velY = dy / c;
    velX = dx / c;
    if (velX == 0) velX = dx < 0 ? -1 : 1;
    if (velY == 0) velY = dy < 0 ? -1 : 1;
    // Takes back the one-pixel minimum where there is no gap: dx 100, dy 0 at speed 10 gives c 10
    // and velX 10, and velY 1 is cut to 0.
    if (MathUtil::abs(velX) > MathUtil::abs(dx)) velX = dx;
    if (MathUtil::abs(velY) > MathUtil::abs(dy)) velY = dy;
}

void FlyingProjectile::moveToward(int32_t tx, int32_t ty) {
    const int64_t gapX = std::llabs(int64_t(x) - tx), gapY = std::llabs(int64_t(y) - ty);
    if (int64_t(tx) - x >= 2) dirIndex = directionIndex(GameUtil::angleOf(tx - x, ty - y));
    if (MathUtil::abs(velX) < 1 || gapX < MathUtil::abs(velX)) {
        x = tx;
        velX = 0;
    } else {
        x += velX;
    }
    if (MathUtil::abs(velY) > 0 && gapY >= MathUtil::abs(velY)) {
        y += velY;
    } else {
        y = ty;
        velY = 0;
    }
}

void FlyingProjectile::paintFlying(DrawContext& g, const std::shared_ptr<EffectImage>& image, int32_t anchor,
                                   bool cycleOnly) const {
    if (!image) return;
    const int32_t n = image->frameCount;
    if (n < 1) return;
    const int32_t e = n < 3 ? 1 : n / 3;
    const size_t dir = size_t(dirIndex >= 0 && dirIndex < 24 ? dirIndex : 0);
    int32_t f = 0;
    if (n >= 4) f = (tick / 3) % 2 != 0 ? 3 : 0;
    else f = tick % e;
    // With 12 frames e is 4, so group 2 alternates frames 8 and 11.
    if (n >= 3) f += e * directionGroups[dir];
    else f = (tick / 3) % n;
    if (cycleOnly) f = (tick / 3) % n;
    image->paintFrame(f, x, y, directionTransforms[dir], anchor, g);
}
