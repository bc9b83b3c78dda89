/*
 * Keeps one creature gliding toward a target point, with no update step of its own: paint() picks
 * the target, draws, then eases position and animation on, so it moves only while it is painted.
 * Its state is static and in screen pixels, so map positions lose the camera offset on the way in
 * and regain it for the burst effect. After resetState() the picture is gone, and the body stays
 * undrawn until loadImage() runs again.
 */
#include "world/MobCaptcha.h"

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/WorldPopup.h"

void MobCaptcha::loadImage() { bubbleImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmobCapcha.png"); }

void MobCaptcha::ease(int32_t& position, int32_t& fraction, int32_t target) {
    if (position == target) return;
    // Works in sixteenths of a pixel. From 0 to 10, a is 40, so the position gains 2 and carries
    // 8. The shift rounds down and the mask keeps a remainder of 0 to 15, also for negative a: -40
    // gives -3 and 8.
    const int32_t a = fraction + 4 * (target - position);
    position += a >> 4;
    fraction = a & 15;
}

void MobCaptcha::paint(DrawContext& g, int32_t charX, int32_t charY) {
    const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    const auto me = Char::me();
    if (jumping) {
        targetX = charX - cx;
        targetY = charY - cy;
        if (++jumpTicks >= 5) {
            jumping = false;
            jumpTicks = 0;
        }
    } else if (GameCanvas::gameTick % 3 == 0) {
        if (me->facing == 1) targetX = charX - cx - 20;
        else if (me->facing == -1) targetX = charX - cx + 20;
        targetY = me->y - cy - 40;
    }
    facing = charX - cx < x ? -1 : 1;
    constexpr int32_t centre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
    if (GameScr::codePadImage) g.drawImage(GameScr::codePadImage, x, y - 40, centre);
    WorldPopup::paintFrame(g, x - 25, y - 70, 50, 20, 0xFFFFFF, false);
    if (GameScr::instance && FontStyle::blackSmall)
        FontStyle::blackSmall->drawString(g, GameScr::instance->codePadText, x, y - 65, FontStyle::CENTER);
    if (burstPending) {
        burstPending = false;
        EffectList::add(std::make_shared<Effect>(18, x + cx, y + cy, 2, 10, -1));
        if (GameScr::instance) GameScr::instance->codePadMarker.reset();
        // Map point (0, 0) in screen coordinates, set after the choice above so that this frame's
        // easing already uses it.
        targetX = -cx;
        targetY = -cy;
    }
    if (bubbleImage)
        g.drawRegion(bubbleImage, 0, 40 * frame, 40, 40, facing != 1 ? 2 : 0, x,
                     y + 3 + (GameCanvas::gameTick % 10 > 5 ? 1 : 0), centre);
    ease(x, xFraction, targetX);
    ease(y, yFraction, targetY);
    if (++frameTicks >= 5) {
        frameTicks = 0;
        frame = (frame + 1) % 3;
    }
}

void MobCaptcha::resetState() {
    bubbleImage.reset();
    targetX = targetY = x = y = xFraction = yFraction = 0;
    burstPending = jumping = false;
    jumpTicks = frameTicks = frame = 0;
    facing = 1;
}
