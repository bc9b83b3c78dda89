#pragma once
// Per-frame input state (constant during one frame). Positions are device px, top-left.
#include "host/Types.h"

namespace host {

enum class Key {
    Other,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Minus, Period, Comma, At, Up, Down, Left, Right, Return, KeypadEnter, Backspace,
    F1, F2, F3, Equals, Tab, Escape, Delete, LeftShift, RightShift, LeftControl,
    Count
};

class Input {
public:
    virtual ~Input() = default;
    // Primary pointer: the left mouse button, or the first touch in phone mode. Down and up in the
    // same frame are both true.
    virtual bool pointerWentDown() const = 0;
    virtual bool pointerHeld() const = 0;
    virtual bool pointerWentUp() const = 0;
    // Last primary-pointer position, also without a press (hover).
    virtual Vec2 pointerPos() const = 0;
    // Some key had a non-repeat press this frame.
    virtual bool anyKeyWentDown() const = 0;
    virtual bool keyWentDown(Key k) const = 0;
    virtual bool keyHeld(Key k) const = 0;
    virtual bool keyWentUp(Key k) const = 0;
    // This frame's vertical wheel: +0.1 per notch away from the user, 0 when it did not move.
    virtual float wheelAxis() const = 0;
};

}  // namespace host
