#pragma once
// Host-internal: the on-screen keyboard model behind Osk. One keyboard at a time: opening a second
// closes the first with LostFocus. While a keyboard is visible it takes the frame's typed text and
// keys: Return -> Done, Escape -> Cancelled, Backspace deletes the last code point. The SDL loop
// starts and stops SDL text input through the hooks; FakeDevice drives it directly in tests.
#include <functional>
#include <memory>
#include <string>

#include "host/InputState.h"
#include "host/Keyboard.h"

namespace host {

class OskModel final : public Osk {
public:
    struct Hooks {
        std::function<void()> show;  // a keyboard became visible
        std::function<void()> hide;  // the visible keyboard closed
    };
    // supported: phone mode; screenHeight: device px, for the covered height.
    OskModel(std::function<bool()> supported, std::function<float()> screenHeight, Hooks hooks = {});
    ~OskModel() override;

    bool isSupported() const override;
    OskHandlePtr open(const OskRequest& request) override;

    // Called by the frame for text and key events; true when the visible keyboard took the event.
    bool handle(const InputEvent& e);
    bool visible() const;

    // Test controls. The current (visible) keyboard, or nullptr.
    OskHandlePtr current() const;
    // The request of the last open().
    OskRequest lastRequest() const;
    // Status of the current keyboard: Done, Cancelled or LostFocus close it.
    void setStatus(OskHandle::Status status);
    // Text of the current keyboard, as if the player had typed it.
    void setText(std::string utf8);
    // Covered height while visible: a fraction of the screen height (default 0.4), or a fixed
    // height in px (a negative value returns to the fraction).
    void setHeightFraction(float fraction);
    void setCoveredHeightPx(float px);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace host
