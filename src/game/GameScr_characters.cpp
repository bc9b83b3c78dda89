// The game screen's side of the characters: their per-tick update (the other characters, then the
// own character, then the world popups), the movement keys that steer the own character by its
// state, and the floating texts they start.
#include <cstdlib>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/PopupBase.h"

namespace {

// Steers the own character from the held keys and keeps the slots of the floating texts. updateKey
// lets map taps act first, then chooses by the character's state what a key may do; the steering
// sets velocity, facing, state and jump counter, and leaves the position alone. Where a move must
// be reported, sendMove runs before the motion changes. A floating text is one index across
// parallel arrays, free while its state is -1.
struct MoveKeys {
    bool up, left, right;
};

MoveKeys heldMoveKeys() {
    const auto& held = GameCanvas::keysHeld;
    if (Main::isPC) return {held[21], held[23], held[24]};
    return {held[2], held[4], held[6]};
}

// Lifts the character out of a fall or flight back into a jump. The position is sent only after a
// drift of more than 96 across or 24 down or up, so holding the key does not send on every boost.
void boost(Char& c) {
    if (std::abs(c.x - c.lastSentX) > 96 || std::abs(c.y - c.lastSentY) > 24) RequestSender::getInstance().sendMove();
    c.vy = -10;
    c.state = Char::STATE_JUMP;
    c.jumpTicks = 0;
}

// Left (-1) or right (1): turns first, moves on the next tick.
bool turn(Char& c, int32_t side) {
    if (c.facing == side) return false;
    c.facing = side;
    return true;
}

}  // namespace

void GameScr::jump(int32_t vx) {
    Char& c = *Char::me();
    if (c.x != c.lastSentX || c.y != c.lastSentY) RequestSender::getInstance().sendMove();
    c.vy = -10;
    c.vx = vx;
    c.state = Char::STATE_JUMP;
    c.jumpTicks = 0;
}

void GameScr::updateKey() {
    if (Controller::holdMessages.load() || Char::inputLocked || (NoticeBox::showing && NoticeBox::withSpinner)) return;
    ScreenBase::updateKey();
    // Taps on the map: focus, walk, act.
    handleMapTap();
    Char& c = *Char::me();
    const MoveKeys k = heldMoveKeys();
    const int32_t side = k.left ? -1 : k.right ? 1 : 0;
    // A fresh key press ends the walk toward a tapped point, so the keys and the walk do not both
    // steer.
    if (c.moveTarget) {
        for (const bool pressed : GameCanvas::keysPressed)
            if (pressed) {
                c.moveTarget.reset();
                break;
            }
    }
    switch (c.state) {
        case Char::STATE_STAND:
            if (k.up) {
                jump(0);
            } else if (side != 0 && !turn(c, side)) {
                if (c.x != c.lastSentX) RequestSender::getInstance().sendMove();
                c.state = Char::STATE_RUN;
                c.vx = side * c.speed;
            }
            break;
        case Char::STATE_RUN:
            if (k.up) {
                if (c.x != c.lastSentX || c.y != c.lastSentY) RequestSender::getInstance().sendMove();
                c.vy = -10;
                c.state = Char::STATE_JUMP;
                c.jumpTicks = 0;
            } else if (side != 0 && !turn(c, side)) {
                c.vx = c.speedBonus + side * c.speed;
            }
            break;
        case Char::STATE_JUMP:
            if (side != 0 && !turn(c, side)) c.vx = side * c.speed;
            // Holding up stretches the jump: once vy has slowed from -10 to -3 or more, it is set
            // back to -7. The counter runs from 0 to 7, so this happens at most eight times per
            // jump.
            if (k.up && c.mp > 0 && c.jumpTicks <= 7 && c.vy >= -3) {
                ++c.jumpTicks;
                c.vy = -7;
            }
            break;
        case Char::STATE_FALL:
            if (k.up && c.mp > 0) {
                boost(c);
            } else if (side != 0 && !turn(c, side)) {
                ++c.jumpTicks;
                c.vx = side * c.speed;
                // Sideways falling turns into flight only when the counter is past 5 and the fall
                // is faster than 6: with the counter going from 5 to 6 and vy at 7, the fall stops
                // here.
                if (c.jumpTicks > 5 && c.vy > 6) {
                    c.state = Char::STATE_FLY;
                    c.jumpTicks = 0;
                    c.vy = 0;
                }
            }
            break;
        case Char::STATE_FLY:
            if (c.mp <= 0) break;
            if (k.up) boost(c);
            else if (side != 0 && !turn(c, side)) c.vx = side * (c.speed + 1);
            break;
        default: break;
    }
    GameCanvas::keysPressed.fill(false);
}

void GameScr::addFlyText(const std::string& text, int32_t x, int32_t y, int32_t /*dx*/, int32_t /*direction*/,
                         int32_t style) {
    // The first free slot takes the text; with no slot free the text is dropped and those on show
    // stay untouched.
    for (int i = 0; i < kFlyTextSlots; ++i) {
        if (flyTextState[size_t(i)] != -1) continue;
        flyTextList[size_t(i)] = text;
        flyTextX[size_t(i)] = x;
        flyTextY[size_t(i)] = y;
        flyTextState[size_t(i)] = 0;
        flyTextColor[size_t(i)] = style;
        return;
    }
}

void GameScr::resetCharacterState() {
    freezeOthers = false;
    moveCounter = 0;
    taskDisplay = false;
    taskMode = -1;
    flyTextList.fill({});
    flyTextX.fill(0);
    flyTextY.fill(0);
    // Free is -1, not 0: filled with 0, each slot would count as taken and addFlyText would find
    // no room.
    flyTextState.fill(-1);
    flyTextColor.fill(0);
}
