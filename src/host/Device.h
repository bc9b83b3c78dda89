#pragma once
// Window and device facts.
#include <string>

#include "host/Types.h"

namespace host {

enum class Platform { Desktop, Phone, Other };

class Device {
public:
    virtual ~Device() = default;
    // Desktop unless the setting "platform" is "phone".
    virtual Platform platform() const = 0;
    // Drawable size in device pixels.
    virtual Vec2 screenSizePx() const = 0;
    // The new size is readable within the same frame.
    virtual void setWindowSize(int w, int h) = 0;
    virtual void setFullscreen(bool on) = 0;
    // Device px, top-left origin; w or h <= 0 means none (always none on desktop).
    virtual RectF safeArea() const = 0;
    virtual void keepAwake(bool on) = 0;
    virtual void runInBackground(bool on) = 0;
    // Drops cached resource textures, fonts and clips that nothing else references.
    virtual void releaseUnusedResources() = 0;
    // Random 128-bit hex made once and kept in keys/; never a hardware identifier.
    virtual std::string deviceId() const = 0;
};

}  // namespace host
