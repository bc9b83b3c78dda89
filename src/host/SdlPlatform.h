#pragma once
// Host-internal pieces of the SDL loop: event translation, the window-backed Device and the
// clipboard. Only runApp uses them.
#include <SDL.h>

#include <memory>
#include <vector>

#include "host/Clipboard.h"
#include "host/Device.h"
#include "host/InputState.h"

namespace host {

// Turns SDL events into the loop's input events: positions scaled from window to drawable px,
// the left button (or the first finger in phone mode) as the primary pointer, the wheel in notches
// away from the user, keys with their host identities.
class SdlInput {
public:
    SdlInput(SDL_Window* window, SDL_Renderer* renderer, bool phone);
    // Appends what the event means to out; false when it is no input event.
    bool translate(const SDL_Event& e, std::vector<InputEvent>& out);
    static Key keyOf(SDL_Keycode code);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool phone_;
    bool fingerActive_ = false;
    SDL_FingerID finger_ = 0;
};

struct SdlDeviceSettings {
    bool phone = false;
    bool emulatedScreen = false;  // phone mode on a desktop with the "screen" setting: full screen keeps that size
    RectF safeArea;               // phone mode only
};

std::shared_ptr<Device> makeSdlDevice(SDL_Window* window, SDL_Renderer* renderer, SdlDeviceSettings settings);
std::shared_ptr<Clipboard> makeSdlClipboard();

}  // namespace host
