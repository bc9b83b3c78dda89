/*
 * Follows one press from tick to tick and rewrites the direction keys from it. update checks where
 * the press began, fixes the base there, derives offset, distance and angle, places the knob, and
 * then lets holdSector choose the keys. Keys from the previous tick are released before new ones
 * are held, so a change of direction leaves none behind. The zone is refreshed on each query
 * because the interface can be switched while the stick exists. Painting only reads the base and
 * knob that update left.
 */
#include "game/VirtualJoystick.h"

#include <cstdlib>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

struct Directions {
    size_t up, down, left, right;
};

// The values are positional and must keep the order of the fields in Directions: up, down, left,
// right.
Directions directions() {
    if (Main::isPC) return {21, 22, 23, 24};
    return {2, 8, 4, 6};
}

// Marking the key as pressed too makes every tick of a held stick look like a new key press.
void hold(size_t k) {
    GameCanvas::keysHeld[k] = true;
    GameCanvas::keysPressed[k] = true;
}

}  // namespace

VirtualJoystick::VirtualJoystick() {
    const int32_t w = GameCanvas::width, h = GameCanvas::height;
    small = w < 300;
    medium = w >= 300 && w <= 380;
    large = w > 380;
    zoneLeft = 0;
    zoneTop = GameCanvas::halfHeight / 2;
    if (large) {
        zoneRight = GameCanvas::halfWidth / 4 * 3 - 20;
        zoneBottom = h;
    } else {
        zoneRight = GameCanvas::halfWidth;
        zoneBottom = h - 80;
    }
    // Saved before refreshZone, which at once overwrites the zone if the new interface is on.
    savedLeft = zoneLeft;
    savedTop = zoneTop;
    savedRight = zoneRight;
    savedBottom = zoneBottom;
    refreshZone();
}

void VirtualJoystick::refreshZone() {
    if (GameCanvas::isNewInterface) {
        zoneLeft = 0;
        zoneRight = large ? GameCanvas::halfWidth / 4 * 3 - 20 : GameCanvas::halfWidth;
        zoneTop = GameCanvas::halfHeight + 30;
        zoneBottom = GameCanvas::height - 20 - (large ? 0 : 30);
        // Remembers that the classic zone was replaced, so that the branch below restores it once,
        // on the first refresh after the switch back.
        newUiZone = true;
    } else if (newUiZone) {
        newUiZone = false;
        touched = false;
        zoneLeft = savedLeft;
        zoneTop = savedTop;
        zoneRight = savedRight;
        zoneBottom = savedBottom;
    }
}

bool VirtualJoystick::inZone(int32_t x, int32_t y) const {
    return x >= zoneLeft && x <= zoneRight && y >= zoneTop && y <= zoneBottom;
}

bool VirtualJoystick::isEngaged() {
    refreshZone();
    return GameScr::joystickOn && active;
}

bool VirtualJoystick::isPointerOnStick() {
    refreshZone();
    if (!GameScr::joystickOn) return false;
    // The answer uses up touched: a second query for the same press is decided by the pointer's
    // position alone.
    if (GameCanvas::isNewInterface && touched) {
        touched = false;
        return true;
    }
    return inZone(GameCanvas::pointerX, GameCanvas::pointerY) || GameCanvas::pointerX >= GameCanvas::width - 50;
}

void VirtualJoystick::releaseDirections() {
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearKeysHeld();
        return;
    }
    const Directions d = directions();
    for (const size_t k : {d.up, d.down, d.left, d.right}) GameCanvas::keysHeld[k] = false;
}

bool VirtualJoystick::isSteady(int32_t threshold) {
    if (!GameScr::joystickOn) return false;
    if (Char::me()->state == Char::STATE_JUMP) return true;
    const auto& ring = GameCanvas::pointerTrail;
    // A slot still at the origin has not been filled: no movement.
    const auto moved = [&](size_t a, size_t b) {
        // Both axes must change by more than the threshold: with 2, going from (10, 10) to (14,
        // 11) counts as still, to (14, 14) as moved.
        const auto &p = ring[a], &q = ring[b];
        if ((p.x == 0 && p.y == 0) || (q.x == 0 && q.y == 0)) return false;
        return std::abs(p.x - q.x) > threshold && std::abs(p.y - q.y) > threshold;
    };
    return !moved(2, 1) && !moved(1, 0);
}

void VirtualJoystick::update() {
    refreshZone();
    if (!GameScr::joystickOn) return;
    if (!GameCanvas::pointerDown || GameCanvas::releasePending) {
        baseX = knobX = 45;
        baseY = knobY = GameCanvas::height - (large ? 45 : 90);
        // The new interface releases the keys only on the tick when the stick is let go. Releasing
        // on every idle tick would also drop direction keys held by other input.
        if (!GameCanvas::isNewInterface || active) {
            active = false;
            releaseDirections();
        }
        return;
    }
    pressX = GameCanvas::pressX;
    pressY = GameCanvas::pressY;
    // The point where the press began is tested, not the present one, so the finger may leave the
    // zone and go on steering.
    if (!inZone(pressX, pressY)) {
        if (GameCanvas::isNewInterface && active) {
            active = false;
            releaseDirections();
        }
        return;
    }
    // The base is set only on the first tick of a press; moving it later would bring the offset
    // back to zero.
    if (!active) {
        baseX = knobX = pressX;
        baseY = knobY = pressY;
        lastKnobX = pressX;
        lastKnobY = pressY;
    }
    active = true;
    if (GameCanvas::isNewInterface) touched = true;
    dx = GameCanvas::pointerX - baseX;
    dy = GameCanvas::pointerY - baseY;
    // Pointer offsets are screen sized; the square stays well inside 32 bits.
    distanceSquared = dx * dx + dy * dy;
    distance = GameUtil::sqrtInt(distanceSquared);
    // Within 4 pixels of the base there is no direction. The new interface then lets go of the
    // direction keys, while the classic one leaves the held keys as they are.
    if (std::abs(dx) <= 4 && std::abs(dy) <= 4) {
        if (GameCanvas::isNewInterface) releaseDirections();
        return;
    }
    angle = GameUtil::angleOf(dx, dy);
    const auto inSquare = [&](int32_t x, int32_t y) {
        return x >= baseX - radius && x <= baseX + radius && y >= baseY - radius && y <= baseY + radius;
    };
    if (inSquare(GameCanvas::pointerX, GameCanvas::pointerY)) {
        knobX = GameCanvas::pointerX;
        knobY = GameCanvas::pointerY;
    } else if (distance != 0) {
        // A finger outside the square is drawn back along its own direction: offset (60, 80) at
        // distance 100 with radius 28 puts the knob at (16, 22), fractions dropped.
        const int32_t x = baseX + radius * dx / distance, y = baseY + radius * dy / distance;
        if (inSquare(x, y)) {
            lastKnobX = x;
            lastKnobY = y;
        }
        knobX = lastKnobX;
        knobY = lastKnobY;
    } else {
        knobX = lastKnobX;
        knobY = lastKnobY;
    }
    releaseDirections();
    if (!isSteady(2)) {
        releaseDirections();
        return;
    }
    holdSector();
}

// Angles run clockwise on the screen from 0 at the right, so 90 is down. Only the upper diagonals
// hold two keys: 225 gives up and left, while 135 gives left alone.
void VirtualJoystick::holdSector() {
    const Directions d = directions();
    const int32_t a = angle;
    if (a < 0 || a > 360) return;
    if (a <= 20 || (a >= 41 && a <= 69) || a >= 340) hold(d.right);
    else if (a >= 70 && a <= 110) hold(d.down);
    else if (a >= 111 && a <= 200) hold(d.left);
    else if (a >= 201 && a <= 249) {
        hold(d.up);
        hold(d.left);
    } else if (a >= 250 && a <= 290) {
        hold(d.up);
    } else if (a >= 291 && a <= 339) {
        hold(d.up);
        hold(d.right);
    }
}

void VirtualJoystick::paint(DrawContext& g) { paintWith(g, GameScr::imgAnalog1, GameScr::imgAnalog2); }

void VirtualJoystick::paintNew(DrawContext& g, const std::string& base, const std::string& knob) {
    // Looked up once per pair of names: the image store does not keep a miss, which would otherwise
    // be looked for (and logged) on every frame.
    if (!newImagesLoaded || base != newBaseName || knob != newKnobName) {
        newImagesLoaded = true;
        newBaseName = base;
        newKnobName = knob;
        newBaseImage = IvraImages::getImage(base);
        newKnobImage = IvraImages::getImage(knob);
    }
    paintWith(g, newBaseImage, newKnobImage);
}

// The base goes first so that the knob lies over it; a missing image is skipped.
void VirtualJoystick::paintWith(DrawContext& g, const std::shared_ptr<Image>& baseImage,
                                const std::shared_ptr<Image>& knobImage) {
    if (baseImage) g.drawImage(baseImage, baseX, baseY, kCentre);
    if (knobImage) g.drawImage(knobImage, knobX, knobY, kCentre);
}
