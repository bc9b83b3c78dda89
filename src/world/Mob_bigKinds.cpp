// What the big monster kinds (the effect-data monsters, the big monster and the big boss) share:
// their data from the effect data folder, the ease toward an anchor, the frame step of their own
// sequences, hits on a server-given target list and the double-width HP bar.
#include <algorithm>
#include <string>

#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/ResourceLoader.h"
#include "media/TransformCodes.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/MapEffect.h"
#include "world/Mob.h"

// Returns an object even when the local file fails to load: the server is then asked, and the
// picture stays unset. Width and height are copied into the monster because the HP bar and the
// attack reach are measured from them.
std::shared_ptr<EffectData> Mob::loadBigData(int32_t dataId) {
    auto data = std::make_shared<EffectData>();
    data->id = dataId;
    const std::string folder = "/effectdata/" + std::to_string(dataId);
    if (data->loadPlain("/x" + std::to_string(DrawContext::zoom) + folder + "/data")) {
        data->image = GameCanvas::loadImageX4(folder + "/img.png");
    } else {
        RequestSender::getInstance().requestMonsterData(int8_t(templateId));
    }
    width = data->width;
    height = data->height;
    return data;
}

void Mob::easeToward(int32_t ax, int32_t ay) {
    if (x == ax && y == ay) return;
    // The division drops the remainder, so the ease stops up to 3 pixels short on each axis: from
    // 0 toward 10 it goes 2, 4, 5, 6, 7 and rests. Don't wait for exact equality with the anchor.
    x += (ax - x) / 4;
    y += (ay - y) / 4;
}

void Mob::advanceFrame(const std::vector<int32_t>& seq) {
    if (seq.empty()) return;
    ++frameIndex;
    // The index moves before it is read, so after a reset to 0 the next picture is seq[1]. An
    // index left over from a longer sequence wraps to 0 here, which lets callers switch sequences
    // freely.
    if (frameIndex < 0 || size_t(frameIndex) >= seq.size()) frameIndex = 0;
    frame = seq[size_t(frameIndex)];
}

void Mob::faceFirstTarget(const std::vector<std::shared_ptr<Char>>& targets) {
    if (targets.empty() || !targets[0]) return;
    facing = x < targets[0]->x ? 1 : -1;
}

void Mob::hitTargets(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                     int32_t mapEffectId) {
    for (size_t i = 0; i < targets.size(); ++i) {
        const auto& t = targets[i];
        if (!t) continue;
        // A damage list shorter than the target list counts as 0 for the rest. Null targets are
        // skipped without shifting the pairing of targets and damages.
        t->takeHit(i < damages.size() ? int64_t(damages[i]) : 0, 0, false, false);
        if (mapEffectId > 0) MapEffect::addAt(mapEffectId, t->x, t->y, 1);
    }
}

void Mob::paintWideHpBar(DrawContext& g, bool trailing) {
    if (!hpBarImage) return;
    const int32_t w = DrawContext::imageWidth(hpBarImage), h = DrawContext::imageHeight(hpBarImage);
    const int32_t left = x - w, top = y - height - 5;
    const int32_t fill = partOfWidth(hpPercent, 100, 2 * w);
    constexpr int32_t anchor = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    g.drawImage(GameScr::imgMarkGrey, left, top, anchor);
    g.drawImage(GameScr::imgMarkGrey, x, top, anchor);
    if (trailing) {
        int32_t trail = fill;
        // The white strip shrinks toward the current percentage by hpBarStep per paint, and the
        // step itself grows to at most 3. After healing above shownHpPercent this branch is
        // skipped and the strip is as long as the fill.
        if (hpPercent <= shownHpPercent) {
            const int32_t d = shownHpPercent - hpBarStep;
            if (GameCanvas::gameTick % 6 > 3) ++hpBarStep;
            shownHpPercent = std::max({d, 0, hpPercent});
            trail = partOfWidth(d, 100, 2 * w);
            if (hpBarStep > 3) hpBarStep = 3;
        }
        g.setColor(0xFFFFFF);
        g.fillRect(left, top, trail, 2);
    }
    // The bar is the same picture twice, meeting at x. With w = 40 and a fill of 60, the left copy
    // shows 40 pixels and the right one 20.
    const int32_t leftPart = std::min(w, fill), rightPart = fill > w ? fill - w : 0;
    if (leftPart > 0)
        g.drawRegion(hpBarImage, 0, 0, leftPart, h, TransformCodes::TRANSFORM_NONE, left, top, anchor);
    if (rightPart > 0)
        g.drawRegion(hpBarImage, 0, 0, rightPart, h, TransformCodes::TRANSFORM_NONE, x, top, anchor);
}

std::shared_ptr<Image> Mob::bigShadow() {
    // Loaded on first use and then shared; if loading gives null, the next call tries again.
    if (!bigShadowImage) bigShadowImage = GameCanvas::loadImageX4("/mainImage/shadowBig.png");
    return bigShadowImage;
}

void Mob::clipToView(DrawContext& g) {
    g.setClip(GameScr::cameraX, GameScr::cameraY - GameCanvas::mapOffsetY, GameScr::viewWidth,
              GameScr::viewHeight + 2 * GameCanvas::mapOffsetY);
}

// Returns true only when the body was drawn at its own position; hidden, displaced or without data
// gives false.
bool Mob::paintDataBody(DrawContext& g, const std::shared_ptr<EffectData>& data, bool alwaysShadow) {
    if (!data || isHidden) return false;
    const int32_t flip = facing != 1 ? 1 : 0;
    const int32_t mirror = facing != 1 ? TransformCodes::TRANSFORM_MIRROR : TransformCodes::TRANSFORM_NONE;
    constexpr int32_t feet = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;
    if (isDisplaced) {
        if (hasImageLook) ImageLoader::drawSmallImage(g, imageLookId, displayX, displayY, mirror, feet);
        else data->paintFrame(g, frame, displayX, displayY, flip, 2);
        return false;
    }
    if ((hasShadow || alwaysShadow) && status != MOB_GONE) {
        // Drawn at homeY rather than y, so the shadow does not follow a body that rises. The clip
        // is set back to the view before the body is painted.
        if (const auto shadow = bigShadow())
            g.drawImage(shadow, shadowX, homeY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        clipToView(g);
    }
    g.translate(0, GameCanvas::mapOffsetY);
    if (hasImageLook) ImageLoader::drawSmallImage(g, imageLookId, x, y - 9, mirror, feet);
    else data->paintFrame(g, frame, x, y, flip, 2);
    // The offset must be taken back before the bar, which is placed without it, and before
    // anything painted later.
    g.translate(0, -GameCanvas::mapOffsetY);
    paintWideHpBar(g, false);
    return true;
}
