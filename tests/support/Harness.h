#pragma once
// The headless fixture that tests drive the client through: a complete service set (headless
// surface, text, recording audio, fake device, manual clock, headless loop, fresh storage over the
// process's data dir, the generated resources, fresh scenes and tasks, the real skeletal runtime),
// installed for the harness's lifetime.
//
//   Harness h;                                   // 1024x600, DejaVu text, desktop
//   h.launch(std::make_shared<MyObject>());      // build index 0 "Main", loaded now
//   h.press(10, 20); h.release(10, 20);          // input applies to the next frame
//   h.frame();                                   // one frame of 1/30 s; h.tick(n) for bare ticks
//   EXPECT_TRUE(h.pixelIs(10, 20, {255, 0, 0, 255}));
//
// When the test has failed, the destructor writes the last frame as PNG into artifactsDir().
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Device.h"
#include "host/Input.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Types.h"

namespace host {
class Tasks;
class TextService;
namespace testing {
class FakeDevice;
class HeadlessLoop;
class HeadlessSurface;
class ManualClock;
class RecordingAudio;
}  // namespace testing
}  // namespace host

namespace test {

struct HarnessOptions {
    int width = 1024, height = 600;
    bool fixedMetricsText = false;  // FixedMetricsText instead of the DejaVu text service
    host::Platform platform = host::Platform::Desktop;
    bool clearStore = true;  // start with an empty store/
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Scenes. load() and launch() take effect at once (they are called between frames).
    void registerScene(int buildIndex, std::string name, host::Scenes::Factory factory);
    void load(std::string_view name);
    // Registers build index 0 "Main" holding these objects and loads it.
    void launch(std::shared_ptr<host::SceneObject> object);
    void launch(std::vector<std::shared_ptr<host::SceneObject>> objects);

    // Driving, in the order the test calls it. frame(ms) advances the manual clock by ms and runs
    // one frame (ticks per 20 ms of scaled game time); tick(n) runs n bare fixed ticks.
    bool frame(double ms = 1000.0 / 30);
    bool frames(int count, double ms = 1000.0 / 30);
    void tick(int count = 1);
    // onQuit for every object (once).
    void quit();

    // Input for the next frame, device px from the top-left.
    void press(float x, float y);
    void drag(float x, float y);     // move with the button held
    void release(float x, float y);
    void move(float x, float y);     // hover
    void key(host::Key k, bool down = true, bool repeat = false);
    void text(std::string utf8);     // typed into the on-screen keyboard
    void wheel(float notches);       // positive away from the user
    void pause();
    void resume();

    // The frame drawn so far, as pixels.
    host::PixelBuffer readScreen();
    host::Rgba8 pixel(int x, int y);
    // Each channel within tolerance.
    ::testing::AssertionResult pixelIs(int x, int y, host::Rgba8 want, int tolerance = 0);
    // Writes the screen as <name>.png into artifactsDir(); returns the path (empty on failure).
    std::filesystem::path savePng(const std::string& name);
    // $AMBREL_ARTIFACTS_DIR, else test-artifacts/ in the build tree.
    static std::filesystem::path artifactsDir();

    host::testing::HeadlessSurface& surface() { return *surface_; }
    host::testing::FakeDevice& device() { return *device_; }
    host::testing::ManualClock& clock() { return *clock_; }
    host::testing::HeadlessLoop& loop() { return *loop_; }
    host::testing::RecordingAudio& audio() { return *audio_; }
    host::TextService& textService() { return *text_; }
    host::Scenes& scenes() { return *scenes_; }
    host::Tasks& tasks() { return *tasks_; }
    host::Services& services() { return host::services(); }

private:
    std::shared_ptr<host::testing::HeadlessSurface> surface_;
    std::shared_ptr<host::TextService> text_;
    std::shared_ptr<host::testing::RecordingAudio> audio_;
    std::shared_ptr<host::testing::FakeDevice> device_;
    std::shared_ptr<host::testing::ManualClock> clock_;
    std::shared_ptr<host::Scenes> scenes_;
    std::shared_ptr<host::Tasks> tasks_;
    std::unique_ptr<host::testing::HeadlessLoop> loop_;
    std::unique_ptr<host::ScopedServices> installed_;
    // Download addresses the harness pointed at a closed port (unset again when it goes).
    std::vector<std::string> pointedAway_;
};

}  // namespace test
