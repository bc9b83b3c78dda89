/*
 * Footprints are recycled: create takes a marker from spare or makes a new one, stamps its end
 * time and appends it to groundMarkers, and the update of an expired marker moves it back to
 * spare. One object thus serves many footprints in turn, so a pointer kept past the end time may
 * later show another place. paint narrows the clip by the tiles around the foot point before it
 * draws.
 */
#include "world/MoveMarker.h"

#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/TileMap.h"

std::shared_ptr<MoveMarker> MoveMarker::create(int32_t x, int32_t y, int32_t transform, int64_t durationMs,
                                               bool primary) {
    if (!imagesTried) {
        imagesTried = true;
        primaryImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmove-1.png");
        secondaryImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmove-3.png");
    }
    std::shared_ptr<MoveMarker> m;
    if (!spare.empty()) {
        m = std::move(spare.back());
        spare.pop_back();
    } else {
        m = std::make_shared<MoveMarker>();
    }
    // A recycled marker still holds its last footprint, so each of these fields must be set again.
    m->x = x;
    m->y = y;
    m->transform = transform;
    m->endTime = SystemUtil::currentTimeMillis() + durationMs;
    m->primary = primary;
    groundMarkers.add(m);
    return m;
}

void MoveMarker::update() {
    if (SystemUtil::currentTimeMillis() <= endTime) return;
    for (int32_t i = 0; i < groundMarkers.size(); ++i) {
        if (groundMarkers.get(i).get() != this) continue;
        // The pointer put into spare keeps the marker owned when removeFrom drops the list's
        // entry.
        if (auto self = std::dynamic_pointer_cast<MoveMarker>(groundMarkers.get(i))) spare.push_back(std::move(self));
        break;
    }
    removeFrom(groundMarkers, this);
}

void MoveMarker::paint(DrawContext& g) {
    constexpr int32_t T = TileMap::tileSize, h = T / 2;
    // The clip band's width, 0 for none.
    int32_t band = 0;
    // The first match wins. With no tile below on the left, the clip starts at the foot's own tile
    // and runs on to the right; with none on the right, it ends where that tile ends.
    if (TileMap::hasType(x + h, y + 1, TileMap::TILE_WALL_LEFT)) band = T;
    else if (TileMap::typeAtTile((x - h) / T, (y + 1) / T) == 0) band = 100;
    else if (TileMap::typeAtTile((x + h) / T, (y + 1) / T) == 0) band = T;
    else if (TileMap::hasType(x - h, y + 1, TileMap::TILE_WALL_RIGHT)) band = T;
    if (band > 0) {
        // Both corners round down to a tile edge: x = 5T + 3 gives x0 = 5T.
        const int32_t x0 = x - x % T, y0 = y - 30;
        g.setClip(x0, y0 - y0 % T, band, 100);
    }
    const auto& image = primary ? primaryImage : secondaryImage;
    g.drawRegion(image, 0, 0, Image::getWidth(image), Image::getHeight(image), transform, x, y,
                 DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM);
    const int32_t lift = GameCanvas::mapOffsetY;
    g.setClip(GameScr::cameraX, GameScr::cameraY - lift, GameScr::viewWidth, GameScr::viewHeight + 2 * lift);
}

void MoveMarker::resetState() {
    primaryImage.reset();
    secondaryImage.reset();
    imagesTried = false;
    spare.clear();
}
