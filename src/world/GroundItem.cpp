/*
 * Moves and draws items on the map, with state choosing the behaviour. A drop starts at 0, is
 * lifted over four ticks and then falls in state 1, while a placed item starts in state 1 on its
 * target and stays there. flyTo() switches to 2, and after arrival the item takes itself out of
 * the game screen's list and the own character's focus. For the sparkling type the circle is
 * computed once, when the item is placed; update() then moves an index along it for painting to
 * read.
 */
#include "world/GroundItem.h"

#include <cstdlib>
#include <string>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/TransformCodes.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kBottom = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;

void logOwner(int32_t ownerId) {
    GameUtil::debugLog("playerid=  " + std::to_string(ownerId) + " myid= " + std::to_string(Char::me()->charId));
}

}  // namespace

void GroundItem::loadImages() {
    flareImage = GameCanvas::loadImageX4("/mainImage/myTexture2dflare.png");
    for (size_t i = 0; i < auraImages.size(); ++i)
        auraImages[i] = GameCanvas::loadImageX4("/mainImage/myTexture2ditemaura" + std::to_string(i + 1) + ".png");
}

std::shared_ptr<GroundItem> GroundItem::drop(int32_t itemMapId, int16_t templateId, int32_t /*sourceX*/, int32_t sourceY,
                                             int32_t x, int32_t y, int32_t ownerId) {
    auto g = std::make_shared<GroundItem>();
    g->itemMapId = itemMapId;
    g->templateId = templateId;
    g->template_ = ItemTemplateTable::getTemplate(templateId);
    g->x = x;
    g->y = sourceY;
    g->state = 0;
    g->targetX = x;
    g->targetY = y;
    // stepX stays 0, which move() takes as a jump straight to the target, so the item falls
    // vertically, 5 pixels a tick.
    g->stepY = 5;
    logOwner(g->ownerId);
    g->ownerId = ownerId;
    return g;
}

std::shared_ptr<GroundItem> GroundItem::place(int32_t ownerId, int32_t itemMapId, int16_t templateId, int32_t x,
                                              int32_t y, int32_t radius) {
    GameUtil::debugLog("item map item= " + std::to_string(itemMapId) + " template= " + std::to_string(templateId) +
                       " x= " + std::to_string(x) + " y= " + std::to_string(y));
    logOwner(ownerId);
    auto g = std::make_shared<GroundItem>();
    g->ownerId = ownerId;
    g->itemMapId = itemMapId;
    g->templateId = templateId;
    g->template_ = ItemTemplateTable::getTemplate(templateId);
    g->state = 1;
    g->x = g->targetX = x;
    g->y = g->targetY = y;
    // The radius is kept for any kind; only type 22 draws its circle.
    g->radius = radius;
    // Has to follow the template, position and radius, since type() and buildCircle() read them.
    if (g->type() == TYPE_SPARKLE) g->buildCircle();
    return g;
}

int8_t GroundItem::type() const { return template_ ? template_->type : 0; }

void GroundItem::buildCircle() {
    pointCount = kPoints;
    centreX = x;
    centreY = y;
    angle = 0;
    // Leaves circleBuilt false, so paintSparkle() draws nothing.
    if (GameCanvas::lowGraphics) return;
    angleStep = 360 / kPoints;
    for (int32_t i = 0; i < kPoints; ++i) {
        // The tables hold sizes without sign, and the branches below add the sign for each
        // quadrant. The 64-bit product keeps a large radius from overflowing. With radius 100,
        // point 30 is at 90 degrees and lands 100 above the centre.
        const int32_t s = std::abs(int32_t(int64_t(radius) * GameUtil::sin1024(angle) / 1024));
        const int32_t c = std::abs(int32_t(int64_t(radius) * GameUtil::cos1024(angle) / 1024));
        sinTable[size_t(i)] = s;
        cosTable[size_t(i)] = c;
        if (angle < 90) {
            pointX[size_t(i)] = centreX + c;
            pointY[size_t(i)] = centreY - s;
        } else if (angle < 180) {
            pointX[size_t(i)] = centreX - c;
            pointY[size_t(i)] = centreY - s;
        } else if (angle < 270) {
            pointX[size_t(i)] = centreX - c;
            pointY[size_t(i)] = centreY + s;
        } else {
            pointX[size_t(i)] = centreX + c;
            pointY[size_t(i)] = centreY + s;
        }
        angle += angleStep;
    }
    circleBuilt = true;
}

void GroundItem::flyTo(int32_t toX, int32_t toY) {
    targetX = toX;
    targetY = toY;
    state = 2;
    // The steps are fixed here and not worked out again. A gap of 100 gives 25 and takes four
    // ticks; 3 gives 0, which move() covers at once, but -3 gives -1 and takes three ticks.
    stepX = (toX - x) >> 2;
    stepY = (toY - y) >> 2;
}

void GroundItem::move() {
    const auto stepTo = [](int32_t& v, int32_t target, int32_t step) {
        if (step == 0) {
            v = target;
            return;
        }
        if (v == target) return;
        v += step;
        // Stops an overshoot: a gap of -10 has step -3, and the fourth step would reach -12.
        // Landing exactly matters because update() tests for equality.
        if ((step > 0 && v > target) || (step < 0 && v < target)) v = target;
    };
    stepTo(x, targetX, stepX);
    stepTo(y, targetY, stepY);
}

void GroundItem::update() {
    // Tested before moving, so an item that arrives is removed on the following tick. After the
    // removal only its address is compared, and the return keeps the rest of the method off its
    // members.
    if (state == 2 && x == targetX && y == targetY) {
        for (int32_t i = 0; i < GameScr::groundItems.size(); ++i)
            if (GameScr::groundItems.get(i).get() == this) {
                GameScr::groundItems.removeAt(i);
                break;
            }
        const auto me = Char::me();
        if (me->focusItem.get() == this) me->focusItem.reset();
        return;
    }
    if (state <= 0) {
        // state runs 0, -4, -8, -12 and then -16, which ends the rise on the fourth tick. paint()
        // adds the negative state to the height, so taking 12 off y carries the lift already drawn
        // into the real position before the fall.
        state = int8_t(state - 4);
        if (state <= -13) {
            state = 1;
            y -= 12;
        }
    }
    if (state == 1 || state == 2) move();
    if (type() == TYPE_SPARKLE) {
        auraTick = (auraTick + 1) % 40;
        ++sparkleIndex;
        bool wrapped = false;
        if (sparkleIndex >= kPoints) {
            sparkleIndex = 0;
            wrapped = true;
        }
        if ((wrapped || sparkleIndex % 10 == 0) && !GameCanvas::lowGraphics) MapEffect::addAt(114, x - 5, y - 30, 1);
    }
}

void GroundItem::paint(DrawContext& g) {
    if (!template_) return;
    const int32_t drawY = state < 1 ? y + state + 3 : y + 3;
    if (type() == TYPE_SPARKLE) {
        g.drawImage(TileMap::shadowImage, x + 3, y, kCentre);
        g.drawImage(auraTick < 10 ? auraImages[0] : auraImages[1], x, drawY, kBottom);
        return;
    }
    if (GameCanvas::gameTick % 4 == 0) g.drawImage(flareImage, x, y + state + 13, kBottom);
    ImageLoader::drawSmallImage(g, template_->iconId, x, drawY, TransformCodes::TRANSFORM_NONE, kBottom);
    if (Char::me()->focusItem.get() == this && state != 2)
        g.drawRegion(Mob::hpImage, 0, 24, 9, 6, TransformCodes::TRANSFORM_NONE, x, y - 17, kCentre);
}

void GroundItem::paintSparkle(DrawContext& g) const {
    // sparkleIndex is kept in 0 to 119 by update(), so it is a valid index. In each cycle of 40
    // ticks the light shows for 21 and the item's icon for the other 19.
    if (type() != TYPE_SPARKLE || GameCanvas::lowGraphics || !circleBuilt || !template_) return;
    const int32_t px = pointX[size_t(sparkleIndex)], py = pointY[size_t(sparkleIndex)] + 3;
    if (auraTick < 21) g.drawImage(auraImages[2], px, py, kBottom);
    else ImageLoader::drawSmallImage(g, template_->iconId, px, py, TransformCodes::TRANSFORM_NONE, kBottom);
}
