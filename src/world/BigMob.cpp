/*
 * Runs a monster whose animation comes from a table of frame rows stored per template. Until both
 * the template's image and a usable table are there, update retries the load on each tick and does
 * nothing else. After that, moveTo and setAttack set the anchor and the status, and update plays
 * the matching row while walking or easing toward the anchor. An attack returns to standing by
 * itself at the end of its row. Painting also adjusts x near walls and on steps, so position is
 * not changed by update alone.
 */
#include "world/BigMob.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/TransformCodes.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/MobTemplate.h"
#include "world/TileMap.h"

BigMob::BigMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
               int32_t /*attribute*/) {
    initBigKind(mobId, x, y, templateId, hp, maxHp);
    // The parameters hide the members, so this-> is needed to read the position as initBigKind
    // left it.
    anchorX = this->x;
    anchorY = this->y;
    bigShadow();
    const auto t = getTemplate();
    if (t && !t->data) RequestSender::getInstance().requestMonsterData(int8_t(templateId));
    frameTable.reset();
    status = MOB_STAND;
}

void BigMob::loadFrameTable() {
    const auto stored = Controller::frameTables.get(std::to_string(templateId));
    if (!stored) return;
    // A short table would leave attacks without their hit frame or effect: keep the monster inert.
    if (stored->size() < size_t(kMinRows)) return;
    if ((*stored)[ROW_HIT_FRAME].size() < size_t(kAttackKinds) || (*stored)[ROW_HIT_EFFECT].size() < size_t(kAttackKinds))
        return;
    auto rows = std::make_shared<Rows>();
    rows->reserve(stored->size());
    // The rows are copied and widened to 32 bits, so a later change of the stored table does not
    // reach this monster.
    for (const auto& r : *stored) rows->emplace_back(r.begin(), r.end());
    frameTable = std::move(rows);
    if (const auto t = getTemplate(); t && t->data) {
        width = t->data->width;
        height = t->data->height;
    }
}

// Needs a loaded frameTable and does not check the index. The 17-row minimum covers the fixed rows
// up to 16.
const std::vector<int32_t>& BigMob::row(int32_t index) const { return (*frameTable)[size_t(index)]; }

void BigMob::moveTo(int32_t toX, int32_t toY) {
    if (toY == -1) {
        anchorX = toX;
        status = MOB_WALK;
        return;
    }
    // Measured before the anchor is overwritten: it tells how far the monster lags behind its old
    // anchor, not how far the new point is. One that is 150 pixels behind jumps; one standing on
    // its anchor walks, however distant the new point.
    const bool far = GameUtil::distance(x, y, anchorX, anchorY) > kJumpDistance;
    anchorX = toX;
    anchorY = toY;
    if (far) {
        x = toX;
        y = toY;
        status = MOB_STAND;
    } else {
        status = MOB_WALK;
    }
}

void BigMob::setAttack(std::vector<std::shared_ptr<Char>> t, std::vector<int32_t> d, int8_t kind, int32_t f) {
    takeAttack(std::move(t), std::move(d), kind);
    facing = f;
    status = MOB_ATTACK;
    easeToward(anchorX, anchorY);
}

void BigMob::update() {
    if (!frameTable) {
        const auto t = getTemplate();
        if (t && t->data && t->data->image) loadFrameTable();
        if (!frameTable) return;
    }
    if (status == MOB_GONE) return;
    updateShadowPoint();
    switch (status) {
        case MOB_DYING: updateDying(); break;
        case MOB_STAND:
            advanceFrame(row(ROW_STAND));
            easeToward(anchorX, anchorY);
            break;
        case MOB_ATTACK: updateAttackKind(); break;
        case MOB_WALK:
            injureTicks = 0;
            updateWalkToAnchor();
            break;
        case MOB_FALL: updateFall(); break;
        case MOB_INJURED: Mob::update(); break;
        default: break;
    }
}

void BigMob::updateShadowPoint() {
    shadowX = x;
    shadowY = y;
    // With ground at the feet the shadow stays there. Otherwise the search goes down one tile at a
    // time, up to 30 tiles, and ends at that depth if no ground turns up.
    if (TileMap::hasType(x, y, TileMap::TILE_GROUND)) return;
    for (int i = 0; i < 30; ++i) {
        shadowY += TileMap::tileSize;
        if (TileMap::hasType(x, shadowY, TileMap::TILE_GROUND)) {
            // Rounds down to the top edge of the tile: with tiles of 24 pixels, 250 becomes 240.
            shadowY = shadowY / TileMap::tileSize * TileMap::tileSize;
            break;
        }
    }
}

void BigMob::updateDying() {
    const auto& r = row(ROW_DYING);
    if (!r.empty()) {
        // Stops at the last entry instead of wrapping, so the final dying frame stays on display.
        // The empty check above keeps the upper bound from becoming -1.
        frameIndex = std::clamp(frameIndex + 1, 0, int32_t(r.size()) - 1);
        frame = r[size_t(frameIndex)];
    }
    easeToward(anchorX, anchorY);
}

void BigMob::updateAttackKind() {
    const auto hit = lockedTargets();
    const int32_t k = attackKind;
    // The row lookup and the k - 1 indexes below rely on this range. Kind 3, for example, plays
    // row 8 and takes its hit frame and effect from index 2 of rows 15 and 16.
    if (k < 1 || k > kAttackKinds) return;
    const auto& s = row(k + 5);
    if (frameIndex + 1 == int32_t(s.size())) status = MOB_STAND;
    advanceFrame(s);
    if (frameIndex == row(ROW_HIT_FRAME)[size_t(k - 1)]) hitTargets(hit, damages, row(ROW_HIT_EFFECT)[size_t(k - 1)]);
}

void BigMob::updateWalkToAnchor() {
    advanceFrame(row(ROW_WALK));
    const auto t = getTemplate();
    const int32_t speed = t ? t->speed : 0;
    // The step is capped by the distance left, so the monster cannot overshoot and swing around
    // its anchor. From 90 to 100 at speed 4 it passes 94 and 98 and lands on 100.
    const int32_t step = std::min(std::abs(x - anchorX), speed);
    if (x < anchorX) x += step;
    else if (x > anchorX) x -= step;
    y = anchorY;
    // Checked after the move, so a monster that has just arrived keeps the facing it walked with.
    if (x < anchorX) facing = 1;
    else if (x > anchorX) facing = -1;
    if (std::abs(x - anchorX) <= 1) {
        x = anchorX;
        status = MOB_STAND;
    }
}

void BigMob::paint(DrawContext& g) {
    const auto t = getTemplate();
    if (!t || !t->data || isHidden) return;
    const int32_t flip = facing != 1 ? 1 : 0;
    const int32_t mirror = facing != 1 ? TransformCodes::TRANSFORM_MIRROR : TransformCodes::TRANSFORM_NONE;
    constexpr int32_t feet = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;
    // A displaced monster is drawn at its display point without shadow, map offset or HP bar, and
    // the edge and step corrections below are skipped.
    if (isDisplaced) {
        if (hasImageLook) ImageLoader::drawSmallImage(g, imageLookId, displayX, displayY, mirror, feet);
        else t->data->paintFrame(g, frame, displayX, displayY, flip, 2);
        return;
    }
    if (hasShadow) paintBigShadow(g);
    g.translate(0, GameCanvas::mapOffsetY);
    if (hasImageLook) {
        ImageLoader::drawSmallImage(g, imageLookId, x, y - 9, mirror, feet);
    } else {
        // Keep the wide body off a wall on its right, and level it over steps.
        if (lastY == -1) lastY = y;
        if (TileMap::hasType(x + kStepShift, y, TileMap::TILE_WALL_LEFT)) {
            // The wall's left edge on the tile grid. With 24-pixel tiles and x = 100, the probe at
            // 133 gives edgeRight 120 and edgeLeft 87, so x is set back to 87.
            edgeRight = (x + kStepShift) / TileMap::tileSize * TileMap::tileSize;
            edgeLeft = edgeRight - kStepShift;
            if (x > edgeLeft && x < edgeRight) x = edgeLeft;
        }
        // A change of y since the last painted frame counts as a step: going up shifts x right by
        // 33, going down shifts it left by 33. lastY is updated at once so that each step shifts
        // once.
        if (y < lastY) {
            lastY = y;
            x += kStepShift;
        } else if (y > lastY) {
            lastY = y;
            x -= kStepShift;
        }
        t->data->paintFrame(g, frame, x, y, flip, 2);
    }
    g.translate(0, -GameCanvas::mapOffsetY);
    if (hp > 0) paintWideHpBar(g, true);
}

void BigMob::paintBigShadow(DrawContext& g) {
    const int32_t id = TileMap::mapId;
    const bool unclipped = (id >= 114 && id <= 120) || id == 127 || id == 128;
    if (!unclipped) setShadowClip(g);
    if (const auto shadow = bigShadow())
        g.drawImage(shadow, shadowX, shadowY - 5, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    // Runs whether or not a shadow was drawn, so the shadow's clip does not carry over to the body
    // and the HP bar.
    clipToView(g);
}
