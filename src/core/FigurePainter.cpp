/*
 * Draws one image for each of three body parts looked up by id, and keeps nothing between calls.
 */
#include "core/FigurePainter.h"

#include "game/GameScr.h"
#include "media/ImageLoader.h"
#include "world/BodyPart.h"
#include "world/Char.h"

void FigurePainter::paint(DrawContext& g, int32_t headId, int32_t legId, int32_t bodyId, int32_t frameRow, int32_t x,
                          int32_t y) {
    if (frameRow < 0 || frameRow >= Char::kFrames) return;
    const auto& row = Char::FRAME_TABLE[size_t(frameRow)];
    const int32_t ids[3] = {headId, legId, bodyId};
    for (size_t k = 0; k < 3; ++k) {
        const auto part = GameScr::partById(ids[k]);
        const auto& slot = row[k];
        if (!part || slot[0] < 0 || size_t(slot[0]) >= part->images.size()) continue;
        const PartImage& image = part->images[size_t(slot[0])];
        // The slot's dy counts upwards: with y 200, image dy 4 and slot dy 30 the image lands at
        // 174.
        ImageLoader::drawSmallImage(g, image.imageId, x + slot[1] + image.dx, y + image.dy - slot[2], 0, 0);
    }
}
