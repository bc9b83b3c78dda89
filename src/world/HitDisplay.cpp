#include "world/HitDisplay.h"

#include <vector>

#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"

namespace {
constexpr size_t kPoolLimit = 32;
}  // namespace

std::shared_ptr<HitDisplay> HitDisplay::create(int32_t animationNumber, int32_t x, int32_t y, int16_t loops) {
    auto animation = GameScr::effectByNumber(animationNumber);
    if (!animation) return nullptr;
    // A display nothing holds any more is made again in place: the combine's sparkles come every
    // few ticks.
    static std::vector<std::shared_ptr<HitDisplay>> pool;
    std::shared_ptr<HitDisplay> d;
    for (const auto& p : pool)
        if (p.use_count() == 1) {
            d = p;
            d->frameIndex = 0;
            break;
        }
    if (!d) {
        d = std::make_shared<HitDisplay>();
        if (pool.size() < kPoolLimit) pool.push_back(d);
    }
    d->animation = std::move(animation);
    d->x = x;
    d->y = y;
    d->loopsLeft = loops;
    panelOverlays.add(d);
    return d;
}

void HitDisplay::update() {
    ++frameIndex;
    if (animation && size_t(frameIndex) < animation->frames.size()) return;
    if (loopsLeft <= 1) {
        removeFrom(panelOverlays, this);
        return;
    }
    --loopsLeft;
    frameIndex = 0;
}

void HitDisplay::paint(DrawContext& g) {
    // Eight counted effects draw per paint at zoom 1: the ninth finds eight counted before it.
    const bool pastEight = GameScr::paintedEffectCount > 7;
    if (DrawContext::zoom == 1) ++GameScr::paintedEffectCount;
    if (pastEight) return;
    if (!animation || frameIndex < 0 || size_t(frameIndex) >= animation->frames.size()) return;
    const HitEntry& f = animation->frames[size_t(frameIndex)];
    ImageLoader::drawSmallImage(g, f.imageId, x + f.dx, y + f.dy, 0,
                                DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}
