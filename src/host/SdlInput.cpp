/*
 * Turns each SDL event into at most one input event, appended to the caller's list for the frame.
 * Mouse positions come in window units and finger positions as fractions of the window, so each
 * kind has its own conversion to drawable pixels. Touch is reduced to a single pointer: the finger
 * being followed is remembered between calls, so events must be passed in the order SDL delivers
 * them.
 */
#include "host/SdlPlatform.h"

namespace host {

SdlInput::SdlInput(SDL_Window* window, SDL_Renderer* renderer, bool phone)
    : window_(window), renderer_(renderer), phone_(phone) {}

// Scales by output size over window size: with a 1280x720 window and a 2560x1440 output, (100, 50)
// becomes (200, 100). If the output size is unknown or the window has no area, the position is
// returned unscaled, which also avoids a division by zero.
Vec2 SdlInput::fromWindow(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(ow) / static_cast<float>(ww), y * static_cast<float>(oh) / static_cast<float>(wh)};
}

// SDL gives touch positions from 0 to 1, so (0.5, 0.25) on a 2560x1440 output is (1280, 360).
Vec2 SdlInput::fromNormalised(float x, float y) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return {x * static_cast<float>(ow), y * static_cast<float>(oh)};
}

namespace {

int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Any other button, such as a side button, gives -1, and translate then drops the event.
        default: return -1;
    }
}

}  // namespace

bool SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // fingers arrive as fingers
            const int b = buttonOf(e.button.button);
            if (b < 0) return false;
            const Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointerDown(p.x, p.y, b)
                                                        : InputEvent::pointerUp(p.x, p.y, b));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(InputEvent::pointerMove(p.x, p.y));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // The precise value carries the fractions of a notch that smooth wheels and trackpads
            // send; the whole count serves when it is zero.
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely horizontal scroll ends up here with zero notches and yields no event.
            if (notches == 0) return false;
            out.push_back(InputEvent::wheel(notches));
            return true;
        }
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer until it lifts. If finger 7 is down and
            // finger 9 lands, 9 is ignored, and its later moves and lift stay ignored even after 7
            // has gone, because its own press was never reported.
            if (!phone_ || fingerActive_) return false;
            fingerActive_ = true;
            finger_ = e.tfinger.fingerId;
            {
                const Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
                out.push_back(InputEvent::pointerDown(p.x, p.y));
            }
            return true;
        case SDL_FINGERMOTION:
            if (!phone_ || !fingerActive_ || e.tfinger.fingerId != finger_) return false;
            {
                const Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
                out.push_back(InputEvent::pointerMove(p.x, p.y));
            }
            return true;
        case SDL_FINGERUP:
            if (!phone_ || !fingerActive_ || e.tfinger.fingerId != finger_) return false;
            // Frees the pointer for the next finger that lands; the old id left in finger_ does
            // not matter, since fingerActive_ is tested before it.
            fingerActive_ = false;
            {
                const Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
                out.push_back(InputEvent::pointerUp(p.x, p.y));
            }
            return true;
        case SDL_KEYDOWN:
            // A held key keeps sending key-down events, and the repeat flag lets the receiver tell
            // them from the first press. Keys without a mapping are still reported, as Key::Other.
            out.push_back(InputEvent::keyDown(keyOf(e.key.keysym.sym), e.key.repeat != 0));
            return true;
        case SDL_KEYUP:
            out.push_back(InputEvent::keyUp(keyOf(e.key.keysym.sym)));
            return true;
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::typed(e.text.text));
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent::pause());
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::resume());
            return true;
        default:
            return false;
    }
}

Key SdlInput::keyOf(SDL_Keycode code) {
    // Letters and digits are mapped by offset: SDLK_c is 2 past SDLK_a and becomes the key 2 past
    // Key::A. This needs A to Z and Num0 to Num9 to stay contiguous and in order in Key.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_AT: return Key::At;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        default: return Key::Other;
    }
}

}  // namespace host
