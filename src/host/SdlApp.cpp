// runApp: the SDL window, renderer and real services around the shared frame runner.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Audio.h"
#include "host/Backends.h"
#include "host/Browser.h"
#include "host/Codec.h"
#include "host/Config.h"
#include "host/Settings.h"
#include "host/FrameRunner.h"
#include "host/Log.h"
#include "host/OskModel.h"
#include "host/Scenes.h"
#include "host/SdlPlatform.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Surface.h"
#include "host/Tasks.h"
#include "host/Text.h"
#include "host/Thread.h"

#if defined(__SANITIZE_ADDRESS__)
#define AMBREL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMBREL_LEAK_CHECKED 1
#endif
#endif
#ifdef AMBREL_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace host {
namespace {

#ifdef AMBREL_LEAK_CHECKED
// Under LeakSanitizer the libraries loaded so far (the renderer's driver stack among them) stay
// mapped until the process ends. Unloaded at SDL_Quit, they would take their globals with them
// before the exit's leak check, which then reports what those held as leaks in a module without a
// name, one no suppression can match.
void keepLoadedLibrariesMapped() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

bool parseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "1280x720"
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(std::string_view(s).substr(0, x), w) && parseInt(std::string_view(s).substr(x + 1), h) && w > 0 &&
           h > 0;
}

// "x,y,w,h" in device px, top-left origin.
bool parseRect(const std::string& s, RectF& r) {
    float v[4];
    int n = 0;
    if (std::sscanf(s.c_str(), "%f,%f,%f,%f%n", &v[0], &v[1], &v[2], &v[3], &n) != 4) return false;
    if (static_cast<size_t>(n) != s.size()) return false;
    r = RectF{v[0], v[1], v[2], v[3]};
    return true;
}

struct Screenshot {
    int frame = -1;
    std::string name;
};

// "<frame>:<name>"
Screenshot parseScreenshot(const std::string& s) {
    Screenshot shot;
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return shot;
    int frame = 0;
    if (!parseInt(std::string_view(s).substr(0, colon), frame) || frame < 1) return shot;
    shot.frame = frame;
    shot.name = s.substr(colon + 1);
    if (shot.name.size() < 4 || shot.name.compare(shot.name.size() - 4, 4, ".png") != 0) shot.name += ".png";
    return shot;
}

void writeScreenshot(const Screenshot& shot, int frame) {
    const auto png = encodePng(surface().readScreen());
    if (!png || !logs().writeFile(shot.name, *png)) {
        Log::error("Screenshot of frame " + std::to_string(frame) + " could not be written");
        return;
    }
    Log::info("Screenshot of frame " + std::to_string(frame) + " written to " + (logs().folderPath() / shot.name).string());
}

// Waits until the next frame's deadline; vsync is off, so this is the pacing.
class Pacer {
public:
    Pacer() : freq_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
    double now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }
    void wait(int fps) {
        if (fps <= 0) return;
        const double period = 1.0 / fps;
        const double t = now();
        next_ = next_ == 0 ? t + period : next_ + period;
        if (next_ < t - period) next_ = t;  // far behind: start afresh instead of racing to catch up
        const double left = next_ - t;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }

private:
    double freq_;
    double next_ = 0;
};

}  // namespace

int runApp(const AppConfig& appConfig, Scenes& scenes) {
    Thread::setCurrentName("Main");
#ifdef __GLIBC__
    // Pictures come and go in blocks of hundreds of kilobytes: a fixed mapping threshold hands each
    // one back to the system when it is freed (the allocator's rising threshold would keep them in
    // the heap), and two arenas serve the decoding threads instead of one each.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    // The run's log goes to logs/ of the data root too; the terminal keeps its lines as well.
    const auto logFile = logs().folderPath() / "client.log";
    if (!Log::openFile(logFile)) Log::warning("the log file " + logFile.string() + " cannot be written");
    const bool phone = setting("platform") == "phone";
    int width = appConfig.width, height = appConfig.height;
    bool emulatedScreen = false;
    if (phone) {
        int w = 0, h = 0;
        if (parseSize(setting("screen"), w, h)) {
            width = w;
            height = h;
            emulatedScreen = true;
        }
    }
    SdlDeviceSettings deviceSettings;
    deviceSettings.phone = phone;
    deviceSettings.emulatedScreen = emulatedScreen;
    if (phone) {
        const std::string safe = setting("safe_area");
        if (!safe.empty() && !parseRect(safe, deviceSettings.safeArea)) Log::warning("Setting safe_area is not x,y,w,h");
    }

    // SDL turns batching off whenever a render driver is forced; we always want it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (phone) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    // Audio starts with the mixer service, which falls back to silence: start-up never fails for lack of sound.

    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (appConfig.fullscreen && !emulatedScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(appConfig.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window) {
        Log::error(std::string("The window could not be created: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Log::error(std::string("The renderer could not be created: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
#ifdef AMBREL_LEAK_CHECKED
    keepLoadedLibrariesMapped();
#endif
    // Desktop typing arrives as keys; text input runs only while the on-screen keyboard is open.
    SDL_StopTextInput();

    const Screenshot shot = parseScreenshot(setting("screenshot"));
    int exitCode = 0;
    {
        FrameRunner runner(scenes);
        auto loop = runner.loopService();
        loop->onVSync = [renderer](int count) { SDL_RenderSetVSync(renderer, count > 0 ? 1 : 0); };
        auto device = makeSdlDevice(window, renderer, deviceSettings);
        auto osk = std::make_shared<OskModel>(
            [phone] { return phone; }, [device] { return device->screenSizePx().y; },
            OskModel::Hooks{[renderer] {
                                int w = 0, h = 0;
                                SDL_GetRendererOutputSize(renderer, &w, &h);
                                SDL_Rect r{0, h - h * 2 / 5, w, h * 2 / 5};
                                SDL_SetTextInputRect(&r);
                                SDL_StartTextInput();
                            },
                            [] { SDL_StopTextInput(); }});
        runner.setOsk(osk.get());

        // Keep what the caller installed (clock, settings, storage, HTTP); the window's services are
        // ours, and so are the caches that hold textures, so they go before the renderer does.
        Services s = servicesSnapshot();
        s.surface = makeSdlSurface(renderer);
        auto* sdlSurface = dynamic_cast<SdlSurface*>(s.surface.get());
        s.text = makeTtfText();
        s.audio = makeMixerAudio();
        s.browser = makeSystemBrowser();
        s.input = runner.inputService();
        s.loop = loop;
        s.osk = osk;
        s.device = device;
        s.clipboard = makeSdlClipboard();
        s.scenes = std::shared_ptr<Scenes>(std::shared_ptr<Scenes>(), &scenes);
        s.resources.reset();
        s.skeletal.reset();
        s.tasks.reset();
        ScopedServices installed(std::move(s));

        bool presented = false;
        runner.setHooks(FrameRunner::Hooks{
            [&shot, loop] {
                if (loop->frameCount() == shot.frame) writeScreenshot(shot, shot.frame);
            },
            [&presented] {
                text().endFrame();
                // The start's timing line (bench/start.sh reads it).
                if (presented) return;
                presented = true;
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                Log::info("start: first present at " + std::to_string(ms.count()) + " ms");
            },
            nullptr,
            nullptr,
        });

        SdlInput input(window, renderer, phone);
        Pacer pacer;
        if (!appConfig.launchScene.empty()) scenes.load(appConfig.launchScene);
        scenes.applyPending();

        std::vector<InputEvent> events;
        double previous = -1;
        while (!runner.finished()) {
            const double now = pacer.now();
            const double dt = previous < 0 ? 0 : now - previous;
            previous = now;
            events.clear();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) loop->requestQuit();
                else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                    if (sdlSurface) sdlSurface->handleRenderReset(e.type == SDL_RENDER_DEVICE_RESET);
                } else {
                    input.translate(e, events);
                }
            }
            runner.runFrame(dt, events);
            if (!runner.finished()) pacer.wait(loop->targetFrameRate());
        }
        runner.quit();
        // Scene objects, routines and caches hold textures: drop them while the renderer lives.
        scenes.clear();
        runner.setOsk(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    Log::closeFile();
    return exitCode;
}

}  // namespace host
