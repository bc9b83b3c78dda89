/*
 * Answers the host's questions about the machine and its window through SDL, and reads text from
 * the system clipboard. The device borrows the window and renderer it is given and does not
 * destroy them, so both must outlive its calls. Its settings are copied at construction, which
 * fixes phone mode, the safe area and the emulated screen for its whole life.
 */
#include <string>

#include "host/Audio.h"
#include "host/Codec.h"
#include "host/KeyStore.h"
#include "host/Resources.h"
#include "host/SdlPlatform.h"
#include "host/Services.h"
#include "host/Text.h"

namespace host {
namespace {

class SdlDevice final : public Device {
public:
    SdlDevice(SDL_Window* window, SDL_Renderer* renderer, SdlDeviceSettings s)
        : window_(window), renderer_(renderer), s_(s) {}

    Platform platform() const override { return s_.phone ? Platform::Phone : Platform::Desktop; }

    Vec2 screenSizePx() const override {
        int w = 0, h = 0;
        // Drawable pixels, not window units: on a high-DPI display a 1280x720 window may have a
        // 2560x1440 output. When the renderer cannot answer, the window's own pixel size stands
        // in.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSizeInPixels(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    void setWindowSize(int w, int h) override {
        if (w <= 0 || h <= 0) return;
        SDL_SetWindowSize(window_, w, h);
        // Let the renderer see the new size now, not at the next event poll.
        SDL_PumpEvents();
    }

    void setFullscreen(bool on) override {
        // A phone emulated on a desktop keeps its configured screen: that is its full screen.
        if (s_.emulatedScreen) return;
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_PumpEvents();
    }

    RectF safeArea() const override { return s_.phone ? s_.safeArea : RectF{}; }

    void keepAwake(bool on) override {
        if (on) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    void runInBackground(bool on) override {
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, on ? "0" : "1");
    }

    void releaseUnusedResources() override {
        resources().releaseUnused();
        // The snapshot keeps its own references while the two services trim their caches; either
        // one may be absent.
        const Services s = servicesSnapshot();
        if (s.text) s.text->releaseUnused();
        if (s.audio) s.audio->releaseUnused();
    }

    std::string deviceId() const override { return KeyStore::deviceId(); }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlDeviceSettings s_;
};

class SdlClipboard final : public Clipboard {
public:
    std::optional<std::string> text() const override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* raw = SDL_GetClipboardText();
        if (!raw) return std::nullopt;
        std::string t(raw);
        SDL_free(raw);
        // SDL also returns an empty string when reading fails, so empty text is reported as no
        // text.
        if (t.empty()) return std::nullopt;
        return normalizeNfc(t);
    }
};

}  // namespace

std::shared_ptr<Device> makeSdlDevice(SDL_Window* window, SDL_Renderer* renderer, SdlDeviceSettings settings) {
    return std::make_shared<SdlDevice>(window, renderer, settings);
}

std::shared_ptr<Clipboard> makeSdlClipboard() { return std::make_shared<SdlClipboard>(); }

}  // namespace host
