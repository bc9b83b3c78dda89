// Fuzzes the dispatcher with painting: after each input (a run of frames handed to both stages,
// DispatchInput.h) the game screen runs one update and paints one frame on a headless canvas, so
// that server numbers which overflow a drawing (a bar, a clip, a progress) are found too. Nothing
// may crash or hang. Its seeds are the dispatcher's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DispatchInput.h"
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/FixedMetricsText.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingAudio.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "world/Char.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

host::Services headlessServices() {
    host::Services s = host::servicesSnapshot();
    s.surface = std::make_shared<host::testing::HeadlessSurface>(kWidth, kHeight);
    s.text = std::make_shared<host::testing::FixedMetricsText>();
    s.audio = std::make_shared<host::testing::RecordingAudio>(false);
    s.device = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(kWidth), float(kHeight)});
    s.clock = std::make_shared<host::testing::ManualClock>();
    return s;
}

// Made after the services' registry (headlessServices reads it), so it is gone before the registry.
void installHeadless() { static host::ScopedServices scope(headlessServices()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
    host::Log::setSink([](host::LogLevel, const std::string&) {});
    installHeadless();
    GameCanvas::width = kWidth;
    GameCanvas::height = kHeight;
    GameCanvas::halfWidth = kWidth / 2;
    GameCanvas::halfHeight = kHeight / 2;
    FontStyle::loadStyles();
    GameScr::loadHudImages();
    GameScr::getInstance().initHud();
    fuzzinput::installHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::resetState();
    Char::resetMe();
    auto& screen = GameScr::getInstance();
    GameCanvas::currentScreen = GameScr::instance;
    fuzzinput::dispatchFrames(data, size);
    guard::run("fuzz update", [&] { screen.update(); });
    auto& surface = *host::services().surface;
    surface.beginFrame();
    DrawContext g;
    guard::run("fuzz paint", [&] { screen.paint(g); });
    surface.endFrame();
    return 0;
}
