/*
 * The spark's place is computed anew at each step from its start point, angle and step count, not
 * added up, so rounding errors do not build up. paint draws before it steps, so a new position
 * first shows in the next paint.
 */
#include "world/Particle.h"

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"

Particle::Particle(int32_t x, int32_t y, int32_t speed, int32_t angle, int32_t colour)
    : screenWidth(GameCanvas::width), screenHeight(GameCanvas::height), startX(x), startY(y), speed(speed),
      angle(angle), colour(colour), lastStepTime(SystemUtil::currentTimeMillis()), trailX{x, x}, trailY{y, y} {}

void Particle::paint(DrawContext& g) {
    g.setColor(colour);
    g.fillRect(screenWidth - px, screenHeight - py, 1, 2);
    for (size_t i = 0; i < trailX.size(); ++i) g.fillRect(screenWidth - trailX[i], screenHeight - trailY[i], 1, 2);
    if (active) step();
}

void Particle::step() {
    const int64_t now = SystemUtil::currentTimeMillis();
    // A late paint still makes one step: sparks slow down with the frame rate and do not jump.
    if (now - lastStepTime < STEP_MS) return;
    ++steps;
    lastStepTime = now;
    // The older point must be saved before the newer one is overwritten.
    trailX[1] = trailX[0];
    trailY[1] = trailY[0];
    trailX[0] = px;
    trailY[0] = py;
    const int64_t n = steps;
    px = startX + int32_t(int64_t(speed) * GameUtil::cos1024(angle) * n / 1024);
    const int64_t rise = int64_t(speed) * GameUtil::sin1024(angle) * n / 1024;
    // The fall is half of gravity times the steps squared; the sum is truncated toward zero.
    py = startY + int32_t(double(rise) - 0.5 * double(gravity) * double(n * n));
}
