// Painting a plain monster: its shadow kept off ledges, its frame or small-image look, and the HP
// bar of the focused monster whose lost part drains away behind the current value.
#include <algorithm>

#include "base/Checked.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/TransformCodes.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/Mob.h"
#include "world/TileMap.h"

void Mob::paint(DrawContext& g) {
    if (isHidden) return;
    const auto t = getTemplate();
    // A kind the table lacks has nothing to draw, not even a shadow.
    if (!t) return;
    // Has to come before isOnScreen(), which is false while the data or its picture is absent.
    reloadDroppedData();
    const int32_t mirror = facing != 1 ? TransformCodes::TRANSFORM_MIRROR : TransformCodes::TRANSFORM_NONE;
    const int32_t flip = facing != 1 ? 1 : 0;
    // A displaced monster is drawn at its display position alone, without shadow, bobbing or HP
    // bar, and without the view check.
    if (isDisplaced) {
        if (hasImageLook) {
            ImageLoader::drawSmallImage(g, imageLookId, displayX, displayY, mirror,
                                        DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM);
        } else if (t->data && t->data->image) {
            t->data->paintFrame(g, frame, displayX, displayY, flip, 2);
        }
        return;
    }
    if (hasShadow && status != MOB_GONE) paintShadow(g);
    // This check also guarantees that t->data is set, which the unguarded paintFrame() call below
    // relies on.
    if (!isOnScreen()) return;
    // p3 is above 0 once a dying body has first touched ground, so it blinks from then on, missing
    // one tick in three.
    if (status == MOB_DYING && p3 > 0 && GameCanvas::gameTick % 3 == 0) return;
    g.translate(0, GameCanvas::mapOffsetY);
    if (hasImageLook) {
        ImageLoader::drawSmallImage(g, imageLookId, x, y + bobOffset - 9, mirror,
                                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM);
    } else {
        t->data->paintFrame(g, frame, x, y + bobOffset, flip, 2);
    }
    g.translate(0, -GameCanvas::mapOffsetY);

    const auto me = Char::me();
    if (me->focusMob.get() != this || status == MOB_DYING || hp <= 0 || !hpBarImage) return;
    const int32_t w = DrawContext::imageWidth(hpBarImage), h = DrawContext::imageHeight(hpBarImage);
    const int32_t left = x - (w >> 1), top = y - height - 5;
    // More HP than the full amount fills the bar, never past it.
    const int32_t filled = partOfWidth(hpPercent, 100, w);
    int32_t trail = filled;
    // With 80 shown, 50 real and a step of 3, d is 77: the strip is drawn at 77 percent and the
    // next paint starts from there. Near the end, 51 gives d = 48, but shownHpPercent is held at
    // 50. The strip is then shorter than the bar painted over it.
    if (hpPercent <= shownHpPercent) {
        const int32_t d = shownHpPercent - hpBarStep;
        if (GameCanvas::gameTick % 6 > 3) ++hpBarStep;
        shownHpPercent = std::max({d, 0, hpPercent});
        trail = partOfWidth(d, 100, w);
        if (hpBarStep > 3) hpBarStep = 3;
    }
    g.drawImage(GameScr::imgMarkGrey, left, top, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
    g.setColor(0xFFFFFF);
    g.fillRect(left, top, trail, 2);
    g.drawRegion(hpBarImage, 0, 0, filled, h, TransformCodes::TRANSFORM_NONE, left, top,
                 DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
}

void Mob::paintShadow(DrawContext& g) {
    setShadowClip(g);
    g.drawImage(TileMap::shadowImage, shadowX, shadowY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    // The narrow clip must not outlast the shadow, or the body painted next would be cut by it.
    clipToView(g);
}

void Mob::setShadowClip(DrawContext& g) const {
    constexpr int32_t T = TileMap::tileSize, half = T / 2;
    const int32_t above = shadowY - 30;
    // Rounds down to a tile edge at least 30 pixels above the shadow. With 24-pixel tiles, shadowY
    // 200 gives 168, and the 100-pixel height reaches 268.
    const int32_t ty = above - above % T;
    const int32_t left = shadowX - shadowX % T;
    const int32_t row = (shadowY + 1) / T;
    // The first match wins. A clip one tile wide cuts the shadow at both sides of its tile, while
    // the 100-wide one cuts only the left side, where the neighbouring tile is empty. When nothing
    // matches, the current clip stays.
    if (TileMap::hasType(shadowX + half, shadowY + 1, TileMap::TILE_WALL_LEFT)) {
        g.setClip(left, ty, T, 100);
    } else if (TileMap::typeAtTile((shadowX - half) / T, row) == 0) {
        g.setClip(left, ty, 100, 100);
    } else if (TileMap::typeAtTile((shadowX + half) / T, row) == 0) {
        g.setClip(left, ty, T, 100);
    } else if (TileMap::hasType(shadowX - half, shadowY + 1, TileMap::TILE_WALL_RIGHT)) {
        g.setClip(24 * (shadowX / 24), ty, T, 100);
    }
}

bool Mob::isOnScreen() const {
    const auto t = getTemplate();
    // The extra 30 pixels at the bottom keep a monster in the picture whose feet are just below
    // the edge while its body still shows.
    return x >= GameScr::cameraX && x <= GameScr::cameraX + GameScr::viewWidth && y >= GameScr::cameraY &&
           y <= GameScr::cameraY + GameScr::viewHeight + 30 && t && t->data && t->data->image && status != MOB_GONE;
}
