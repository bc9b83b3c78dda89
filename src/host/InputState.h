#pragma once
// Host-internal: the raw input events of one frame, in device px, and the per-frame input state
// derived from them. The SDL loop translates SDL events into these; HeadlessLoop takes them from
// tests. Both feed the same InputState, so the state cannot differ between the two.
#include <array>
#include <optional>
#include <string>

#include "host/App.h"
#include "host/Input.h"
#include "host/Types.h"

namespace host {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel, Text, Pause, Resume };
    Type type = Type::PointerMove;
    Vec2 pos;             // pointer events: device px, top-left
    int button = 0;       // 0 = primary (left button, first finger), 1 = right, 2 = middle
    Key key = Key::Other;
    bool repeat = false;  // KeyDown sent again while the key is held
    float notches = 0;    // Wheel: positive away from the user
    std::string text;     // Text: UTF-8 typed into the on-screen keyboard

    static InputEvent pointerDown(float x, float y, int button = 0) { return pointer(Type::PointerDown, x, y, button); }
    static InputEvent pointerMove(float x, float y) { return pointer(Type::PointerMove, x, y, 0); }
    static InputEvent pointerUp(float x, float y, int button = 0) { return pointer(Type::PointerUp, x, y, button); }
    static InputEvent keyDown(Key k, bool repeat = false) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = k;
        e.repeat = repeat;
        return e;
    }
    static InputEvent keyUp(Key k) {
        InputEvent e;
        e.type = Type::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent wheel(float notches) {
        InputEvent e;
        e.type = Type::Wheel;
        e.notches = notches;
        return e;
    }
    static InputEvent typed(std::string utf8) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent pause() { return of(Type::Pause); }
    static InputEvent resume() { return of(Type::Resume); }

private:
    static InputEvent of(Type t) {
        InputEvent e;
        e.type = t;
        return e;
    }
    static InputEvent pointer(Type t, float x, float y, int button) {
        InputEvent e;
        e.type = t;
        e.pos = {x, y};
        e.button = button;
        return e;
    }
};

// Wheel axis per notch.
constexpr float kWheelPerNotch = 0.1f;

class InputState final : public Input {
public:
    // Starts a frame: clears what "went down/up" and the wheel; held keys and the pointer stay.
    void beginFrame();
    // Applies one pointer, key or wheel event and returns its GUI event (nullopt for the others).
    std::optional<GuiEvent> apply(const InputEvent& e);
    // Forgets held keys and the held pointer (the keyboard or the app lost them).
    void releaseAll();

    bool pointerWentDown() const override { return wentDown_; }
    // Held at the end of the frame, or pressed during it (a tap inside one frame is also held).
    bool pointerHeld() const override { return heldNow_ || wentDown_; }
    bool pointerWentUp() const override { return wentUp_; }
    Vec2 pointerPos() const override { return pos_; }
    bool anyKeyWentDown() const override { return anyKeyDown_; }
    bool keyWentDown(Key k) const override { return flag(k, kDown); }
    bool keyHeld(Key k) const override { return flag(k, kHeldNow) || flag(k, kDown); }
    bool keyWentUp(Key k) const override { return flag(k, kUp); }
    float wheelAxis() const override { return notches_ == 0 ? 0.f : notches_ * kWheelPerNotch; }

private:
    static constexpr uint8_t kHeldNow = 1, kDown = 2, kUp = 4;
    bool flag(Key k, uint8_t bit) const {
        const auto i = static_cast<size_t>(k);
        return i < keys_.size() && (keys_[i] & bit) != 0;
    }
    bool wentDown_ = false, wentUp_ = false, heldNow_ = false, anyKeyDown_ = false;
    Vec2 pos_;
    float notches_ = 0;
    std::array<uint8_t, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace host
