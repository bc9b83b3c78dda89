/*
 * Moves, steps and draws a character's small companion picture: update eases it toward its target
 * and takes the next frame number from sequence, paint draws that frame centred 3 pixels below y,
 * and vanish leaves a map effect at that place.
 */
#include "world/CharOverlay.h"

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/MapEffect.h"

CharOverlay::CharOverlay() : frame(GameUtil::randomBetween(0, 2)) {}

void CharOverlay::setFrames(int32_t count, std::vector<int32_t> frames, int32_t width, int32_t height) {
    if (count < 1) return;
    frameCount = count;
    sequence = std::move(frames);
    frameWidth = width;
    frameHeight = height;
}

void CharOverlay::update() {
    ease(y, yFraction, targetY);
    ease(x, xFraction, targetX);
    if (GameCanvas::gameTick % 3 != 0 || sequence.empty()) return;
    // sequence is public and setFrames can install a shorter one without resetting sequenceIndex,
    // so the index is checked before it is used.
    if (sequenceIndex < 0 || size_t(sequenceIndex) >= sequence.size()) sequenceIndex = 0;
    frame = sequence[size_t(sequenceIndex)];
    if (size_t(++sequenceIndex) >= sequence.size()) sequenceIndex = 0;
}

void CharOverlay::paint(DrawContext& g) const {
    const bool plain = frameCount < 1;
    const int32_t w = plain ? 32 : frameWidth, h = plain ? 32 : frameHeight;
    const int32_t bob = plain && GameCanvas::gameTick % 10 > 5 ? 1 : 0;
    ImageLoader::drawSmallImageFrame(g, imageId, frame, x, y + 3 + bob, w, h, facing == 1 ? 0 : 2,
                                     DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}

void CharOverlay::vanish() const {
    MapEffect::addAt(60, x, y + 3 + (GameCanvas::gameTick % 10 > 5 ? 1 : 0), 1);
}
