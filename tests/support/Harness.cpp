#include "support/Harness.h"

#include <cstdlib>
#include <system_error>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "media/SoundFunc.h"
#include "host/Backends.h"
#include "host/Codec.h"
#include "host/Config.h"
#include "host/InputState.h"
#include "host/Resources.h"
#include "host/Skeletal.h"
#include "host/Store.h"
#include "host/Tasks.h"
#include "host/Text.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/FixedMetricsText.h"
#include "host/testing/HeadlessLoop.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingAudio.h"

namespace test {

using host::InputEvent;

namespace {

// The client's class-level state as a fresh process has it, so that every test binary passes run
// whole: the entry object's start step runs again, no canvas, dialog or screen of an earlier run
// is left over.
void resetClientState() {
    Midlet::resetState();
    Main::resetState();
    GameCanvas::resetState();
    SoundFunc::resetState();
}

}  // namespace

Harness::Harness(HarnessOptions o) {
    host::Thread::setCurrentName("Main");
    // The client's downloads go to a closed loopback port unless the test points them at its own
    // test server: a test never reaches a server running on the default ports of this machine.
    for (const char* name : {"AMBREL_TOKEN_URL", "AMBREL_SERVER_LIST_URL"}) {
        // A variable that is set and not empty is the test's own address and stays. An empty one
        // counts as unset and is replaced.
        if (const char* v = std::getenv(name); v && *v) continue;
        setenv(name, "http://127.0.0.1:9/", 1);
        // Only the names set here are remembered, so the destructor leaves alone what the test had
        // set itself.
        pointedAway_.emplace_back(name);
    }
    const auto dataRoot = host::resolveDataRoot();
    if (o.clearStore) {
        std::error_code ec;
        // Only the store folder goes; the rest of the data root stays. The error_code form keeps a
        // failed removal from throwing.
        std::filesystem::remove_all(dataRoot / "store", ec);
    }
    surface_ = std::make_shared<host::testing::HeadlessSurface>(o.width, o.height);
    if (o.fixedMetricsText) text_ = std::make_shared<host::testing::FixedMetricsText>();
    else text_ = host::makeTtfText();
    audio_ = std::make_shared<host::testing::RecordingAudio>();
    device_ = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(o.width), float(o.height)}, o.platform);
    clock_ = std::make_shared<host::testing::ManualClock>();
    scenes_ = std::make_shared<host::Scenes>();
    tasks_ = std::make_shared<host::Tasks>();
    // The loop gets raw pointers to the device and the clock and a reference to the scenes, so all
    // three must outlive it.
    loop_ = std::make_unique<host::testing::HeadlessLoop>(*scenes_,
                                                          host::testing::HeadlessLoop::Options{device_.get(), clock_.get()});

    host::Services s;
    s.clock = clock_;
    s.loop = loop_->loopService();
    s.input = loop_->inputService();
    s.osk = device_->keyboardService();
    // One fake device serves as device, clipboard and browser, and its keyboard service comes from
    // it too, so a test looks at one object for all of them.
    s.device = device_;
    s.clipboard = device_;
    s.browser = device_;
    s.surface = surface_;
    s.text = text_;
    s.audio = audio_;
    s.config = std::make_shared<host::Config>(dataRoot);
    s.store = std::make_shared<host::Store>(dataRoot);
    s.logs = std::make_shared<host::Logs>(dataRoot);
    s.resources = std::make_shared<host::Resources>(host::resolveResourceRoot());
    s.scenes = scenes_;
    s.tasks = tasks_;
    // The set is moved away here, so a later change has to go through host::services(), as the
    // next step does.
    installed_ = std::make_unique<host::ScopedServices>(std::move(s));
    // Made inside the installed set: the runtime reads its resources through it.
    host::services().skeletal = host::makeSkeletal();
    // Runs after the install, so whatever the resets call finds this harness's services and not an
    // earlier set.
    resetClientState();
}

Harness::~Harness() {
    // Comes before any teardown, while the surface still holds the last frame the test saw.
    if (::testing::Test::HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "harness";
        // Parameterised tests carry slashes in their names, which would read as folders in the
        // path: "Sizes/Menu.Fits/2" becomes "Sizes_Menu.Fits_2".
        for (char& c : name)
            if (c == '/') c = '_';
        const auto path = savePng(name);
        if (!path.empty()) std::fprintf(stderr, "[harness] frame of the failed test: %s\n", path.c_str());
    }
    // Objects and routines may still call services while they go.
    scenes_->clear();
    resetClientState();
    tasks_.reset();
    installed_.reset();
    // The loop goes after the set that carries its loop and input services, and before the scenes,
    // device and clock, which are members and live until this body has ended.
    loop_.reset();
    for (const std::string& name : pointedAway_) unsetenv(name.c_str());
}

void Harness::registerScene(int buildIndex, std::string name, host::Scenes::Factory factory) {
    scenes_->registerScene(buildIndex, std::move(name), std::move(factory));
}

void Harness::load(std::string_view name) {
    scenes_->load(name);
    scenes_->applyPending();
}

void Harness::launch(std::shared_ptr<host::SceneObject> object) {
    launch(std::vector<std::shared_ptr<host::SceneObject>>{std::move(object)});
}

void Harness::launch(std::vector<std::shared_ptr<host::SceneObject>> objects) {
    // The factory holds a copy of the list, so loading "Main" again hands out the same objects in
    // their current state, not fresh ones.
    registerScene(0, "Main", [objects] { return objects; });
    load("Main");
}

bool Harness::frame(double ms) { return loop_->frame(ms); }
bool Harness::frames(int count, double ms) { return loop_->frames(count, ms); }

void Harness::tick(int count) {
    for (int i = 0; i < count; ++i) loop_->tick();
}

void Harness::quit() { loop_->quit(); }

void Harness::press(float x, float y) { loop_->inject(InputEvent::pointerDown(x, y)); }
// Sends the same event as move(); it is a drag only because a press came before it without a
// release.
void Harness::drag(float x, float y) { loop_->inject(InputEvent::pointerMove(x, y)); }
void Harness::release(float x, float y) { loop_->inject(InputEvent::pointerUp(x, y)); }
void Harness::move(float x, float y) { loop_->inject(InputEvent::pointerMove(x, y)); }

void Harness::key(host::Key k, bool down, bool repeat) {
    // The repeat flag counts for a key going down; for a key going up it is dropped.
    loop_->inject(down ? InputEvent::keyDown(k, repeat) : InputEvent::keyUp(k));
}

void Harness::text(std::string utf8) { loop_->inject(InputEvent::typed(std::move(utf8))); }
void Harness::wheel(float notches) { loop_->inject(InputEvent::wheel(notches)); }
void Harness::pause() { loop_->inject(InputEvent::pause()); }
void Harness::resume() { loop_->inject(InputEvent::resume()); }

host::PixelBuffer Harness::readScreen() { return surface_->readScreen(); }

host::Rgba8 Harness::pixel(int x, int y) { return surface_->pixel(x, y); }

::testing::AssertionResult Harness::pixelIs(int x, int y, host::Rgba8 want, int tolerance) {
    const host::Rgba8 got = pixel(x, y);
    // The channels are compared as ints, so a difference may be negative before abs. With
    // tolerance 2 and 255 wanted, 253 passes and 252 fails.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", "
                                         << int(got.g) << ", " << int(got.b) << ", " << int(got.a) << "), wanted ("
                                         << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ", "
                                         << int(want.a) << ") within " << tolerance;
}

std::filesystem::path Harness::artifactsDir() {
    if (const char* dir = std::getenv("AMBREL_ARTIFACTS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(AMBREL_ASSETS_DIR).parent_path() / "test-artifacts";
}

std::filesystem::path Harness::savePng(const std::string& name) {
    const auto png = host::encodePng(readScreen());
    if (!png) return {};
    std::error_code ec;
    const auto dir = artifactsDir();
    // An error here is not looked at, because a missing folder makes the fopen below fail and the
    // caller gets the empty path.
    std::filesystem::create_directories(dir, ec);
    const auto path = dir / (name + ".png");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    const bool ok = std::fwrite(png->data(), 1, png->size(), f) == png->size();
    // Closing writes out what is still buffered, so a full disk may show only now. fclose stands
    // first in the condition so that the file is closed after a short write too.
    if (std::fclose(f) != 0 || !ok) return {};
    return path;
}

}  // namespace test
