#pragma once
// The device, clipboard, browser and on-screen keyboard of a test. Install it as the Device,
// Clipboard and Browser services and keyboardService() as the Osk service (the harness does).
//
//   auto dev = std::make_shared<FakeDevice>(Vec2{1280, 720}, Platform::Phone);
//   dev->setClipboardText("dán");          // what Clipboard::text() gives
//   dev->keyboard().setStatus(OskHandle::Status::Done);  // the player pressed Done
//   dev->openedUrls();                     // addresses Browser::open accepted
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Browser.h"
#include "host/Clipboard.h"
#include "host/Device.h"
#include "host/OskModel.h"

namespace host::testing {

class FakeDevice final : public Device, public Clipboard, public Browser {
public:
    explicit FakeDevice(Vec2 screenSize = {1024, 600}, Platform platform = Platform::Desktop);

    // Device. setWindowSize and setFullscreen are recorded; the screen size stays what the test set.
    Platform platform() const override { return platform_; }
    Vec2 screenSizePx() const override { return screen_; }
    void setWindowSize(int w, int h) override { window_ = {float(w), float(h)}; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    // None on desktop, as on a real desktop.
    RectF safeArea() const override { return platform_ == Platform::Phone ? safeArea_ : RectF{}; }
    void keepAwake(bool on) override { keepAwake_ = on; }
    void runInBackground(bool on) override { background_ = on; }
    // Counts the call and drops the unreferenced resource caches, as the real device does.
    void releaseUnusedResources() override;
    std::string deviceId() const override { return deviceId_; }

    void setPlatform(Platform p) { platform_ = p; }
    void setScreenSize(Vec2 s) { screen_ = s; }
    void setSafeArea(RectF r) { safeArea_ = r; }
    void setDeviceId(std::string id) { deviceId_ = std::move(id); }
    Vec2 windowSize() const { return window_; }
    bool fullscreen() const { return fullscreen_; }
    bool keepsAwake() const { return keepAwake_; }
    bool runsInBackground() const { return background_; }
    int releaseCount() const { return releases_; }

    // Clipboard: nullopt until set.
    std::optional<std::string> text() const override { return clipboard_; }
    void setClipboardText(std::optional<std::string> t) { clipboard_ = std::move(t); }

    // Browser: records what isOpenableUrl accepts and refuses the rest; never launches anything.
    bool open(std::string_view url) override;
    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& refusedUrls() const { return refused_; }

    // The on-screen keyboard model (supported in phone mode; 40 % of the screen height by default).
    OskModel& keyboard() { return *keyboard_; }
    std::shared_ptr<Osk> keyboardService() const { return keyboard_; }

    // Lifecycle, filled by HeadlessLoop: every onPause delivered and the quit.
    void recordPause(bool paused) { pauses_.push_back(paused); }
    void recordQuit() { ++quits_; }
    const std::vector<bool>& pauses() const { return pauses_; }
    int quitCount() const { return quits_; }

private:
    Vec2 screen_;
    Platform platform_;
    RectF safeArea_;
    std::string deviceId_ = "0123456789abcdef0123456789abcdef";
    Vec2 window_;
    bool fullscreen_ = false, keepAwake_ = false, background_ = false;
    int releases_ = 0;
    std::optional<std::string> clipboard_;
    std::vector<std::string> opened_, refused_;
    std::shared_ptr<OskModel> keyboard_;
    std::vector<bool> pauses_;
    int quits_ = 0;
};

}  // namespace host::testing
