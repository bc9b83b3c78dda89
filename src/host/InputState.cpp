/*
 * Turns raw events into per-frame input state and matching GUI events. Each key has a byte of
 * three bits: held now, went down, went up. beginFrame() clears the one-frame marks, then apply()
 * is called per event in arrival order, and readers see the sum.
 */
#include "host/InputState.h"

namespace host {
namespace {
// Unknown key values count as Key::Other.
size_t slot(Key k) {
    const auto i = static_cast<size_t>(k);
    // Slot 0 is Key::Other, so an out-of-range key cannot index past the array.
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}
}  // namespace

void InputState::beginFrame() {
    wentDown_ = wentUp_ = anyKeyDown_ = false;
    notches_ = 0;
    for (auto& k : keys_) k &= kHeldNow;
}

void InputState::releaseAll() {
    heldNow_ = false;
    // Marks from this frame stay: a key pressed in it goes from 3 to 2 and still reads as held
    // until the next beginFrame().
    for (auto& k : keys_) k &= static_cast<uint8_t>(~kHeldNow);
}

std::optional<GuiEvent> InputState::apply(const InputEvent& e) {
    GuiEvent g;
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            g.type = GuiEvent::Type::MouseDown;
            g.button = e.button;
            g.pos = e.pos;
            pos_ = e.pos;
            if (e.button == 0) {
                wentDown_ = true;
                heldNow_ = true;
            }
            return g;
        case InputEvent::Type::PointerMove:
            // Only the primary button counts as a drag; moving with just the right one held gives
            // MouseMove.
            g.type = heldNow_ ? GuiEvent::Type::MouseDrag : GuiEvent::Type::MouseMove;
            g.pos = e.pos;
            pos_ = e.pos;
            return g;
        case InputEvent::Type::PointerUp:
            g.type = GuiEvent::Type::MouseUp;
            g.button = e.button;
            g.pos = e.pos;
            pos_ = e.pos;
            if (e.button == 0) {
                wentUp_ = true;
                heldNow_ = false;
            }
            return g;
        case InputEvent::Type::KeyDown: {
            g.type = GuiEvent::Type::KeyDown;
            g.key = e.key;
            g.repeat = e.repeat;
            g.pos = pos_;
            auto& k = keys_[slot(e.key)];
            k |= kHeldNow;
            // A repeat keeps the key held but is not a new press.
            if (!e.repeat) {
                k |= kDown;
                anyKeyDown_ = true;
            }
            return g;
        }
        case InputEvent::Type::KeyUp: {
            g.type = GuiEvent::Type::KeyUp;
            g.key = e.key;
            g.pos = pos_;
            auto& k = keys_[slot(e.key)];
            // The down mark survives, so a tap within one frame goes 0, 3, 6 and reads as down,
            // held and up together.
            k = static_cast<uint8_t>((k & ~kHeldNow) | kUp);
            return g;
        }
        case InputEvent::Type::Wheel:
            if (e.notches == 0) return std::nullopt;
            g.type = GuiEvent::Type::ScrollWheel;
            g.wheel = e.notches * kWheelPerNotch;
            g.pos = pos_;
            // Notches add up: +1 and -1 in one frame leave the axis at 0, though each still gives
            // its own event.
            notches_ += e.notches;
            return g;
        case InputEvent::Type::Text:
        case InputEvent::Type::Pause:
        case InputEvent::Type::Resume:
            break;
    }
    return std::nullopt;
}

}  // namespace host
