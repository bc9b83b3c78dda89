// The running client's CPU per frame on the map beside a minimal loop that draws the same frame,
// for bench/map_frame.sh. The client is the real one: the scenes of src/app/main.cpp in the SDL
// loop of runApp (its window, renderer, services and pacing), against a test server process that
// this program starts with an account and its character. A player's input leads it onto the map:
// key presses and clicks (fingers at phone size) pushed into SDL's queue, a frame apart, the
// classic interface chosen on the first start. SDL_RenderPresent is wrapped at link time, so the
// program sees each frame end without a hook in the client. On the map and settled, the process's
// CPU time (all threads) is read over a window of frames; then one frame's SDL calls are recorded
// (SdlCallRecorder.h) and, right at that frame's present, a minimal loop in the same process, on
// the same renderer and textures, replays only those calls and presents at the client's frame
// rate, the process's CPU time read the same way over as many frames (the present's helper threads
// count on both sides; the client's own threads stay idle meanwhile, the breakdown by thread
// shows them). The replayed frame must give the client's pixels. Prints a "map-frame result:"
// line; exits non-zero when the map was not reached or the pixels differ.
//
//   map-frame [frames to measure, default 150] [frames to settle on the map first, default 60]
//
// Environment as for the client (AMBREL_PLATFORM=phone AMBREL_SCREEN=1280x720 for phone size); the
// data root and the server's addresses are set here.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "../SdlCallRecorder.h"
#include "base/IntRect.h"
#include "core/CharSelectPanel.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/MessageDialog.h"
#include "core/TextInput.h"
#include "host/Keyboard.h"
#include "game/GameScr.h"
#include "host/App.h"
#include "host/Loop.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Settings.h"
#include "media/DrawContext.h"
#include "start/KeyLoader.h"
#include "start/LoginScr.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "support/TestServerProcess.h"
#include "ui2/InterfaceChoiceScr.h"
#include "world/Char.h"
#include "world/TileMap.h"

extern "C" void __real_SDL_RenderPresent(SDL_Renderer*);

namespace {

constexpr const char* kAccount = "bandokhach1";
constexpr const char* kPassword = "matkhau01";
constexpr Uint64 kStepTimeoutMs = 30000;

int64_t cpuNs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// CPU and wall time at a frame's end.
struct Stamp {
    int64_t process = 0, thread = 0, wall = 0;
    static Stamp now() { return {cpuNs(CLOCK_PROCESS_CPUTIME_ID), cpuNs(CLOCK_THREAD_CPUTIME_ID), cpuNs(CLOCK_MONOTONIC)}; }
};

struct Window {
    double processUs = 0, threadUs = 0, fps = 0;
    static Window between(const Stamp& a, const Stamp& b, int frames) {
        return {double(b.process - a.process) / 1000 / frames, double(b.thread - a.thread) / 1000 / frames,
                frames * 1e9 / double(b.wall - a.wall)};
    }
};

// Each thread's name and CPU time in clock ticks, from /proc.
std::map<int, std::pair<std::string, long>> threadTicks() {
    std::map<int, std::pair<std::string, long>> out;
    std::error_code ec;
    for (const auto& d : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream in(d.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atol(field.c_str());
            if (i == 15) stime = std::atol(field.c_str());
        }
        out[std::atoi(d.path().filename().c_str())] = {line.substr(open + 1, close - open - 1), utime + stime};
    }
    return out;
}

// The CPU each thread name took between two readings, in microseconds a frame, most first.
std::string threadShares(const std::map<int, std::pair<std::string, long>>& a,
                         const std::map<int, std::pair<std::string, long>>& b, int frames) {
    // Numbered workers ("llvmpipe-3") count together.
    std::map<std::string, long> byName;
    for (const auto& [tid, t] : b) {
        const auto before = a.find(tid);
        std::string name = t.first;
        const auto dash = name.rfind('-');
        if (dash != std::string::npos && dash + 1 < name.size() &&
            name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
            name = name.substr(0, dash) + "-*";
        byName[name] += t.second - (before == a.end() ? 0 : before->second.second);
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [name, ticks] : byName)
        if (ticks > 0) sorted.emplace_back(ticks, name);
    std::sort(sorted.rbegin(), sorted.rend());
    const double usPerTick = 1e6 / double(sysconf(_SC_CLK_TCK));
    std::string s;
    for (const auto& [ticks, name] : sorted)
        s += (s.empty() ? "" : ", ") + name + " " + std::to_string(long(double(ticks) * usPerTick / frames));
    return s.empty() ? "none" : s;
}

std::vector<uint8_t> readPixels(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    if (w <= 0 || h <= 0 || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) px.clear();
    return px;
}

std::string dialogText() {
    auto* dialog = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get());
    if (!dialog) return "";
    std::string s;
    for (const auto& l : dialog->lines) s += (s.empty() ? "" : " ") + l;
    return s;
}

// The road onto the map, the measurement and the floor, run at each frame's present.
class Bench {
public:
    int measureFrames = 150, settleFrames = 60;
    bool phone = false;
    std::string failure;
    Window client, floor;
    std::string clientThreads, floorThreads;  // CPU by thread name
    std::string rendererName = "?";
    sdlrec::Tally tally;
    size_t pixelsDiffering = 0;
    bool measured = false;

    Bench() { buildRoad(); }

    void onPresent(SDL_Renderer* r) {
        if (recording_) {
            sdlrec::recording = nullptr;
            recording_ = false;
            const auto pixels = readPixels(r);
            __real_SDL_RenderPresent(r);
            runFloor(r, pixels);
            quit();
            return;
        }
        __real_SDL_RenderPresent(r);
        if (done_) return;
        renderer_ = r;
        if (!pending_.empty()) {
            SDL_Event e = pending_.front();
            pending_.pop_front();
            if (e.type != 0) SDL_PushEvent(&e);
            return;
        }
        if (step_ < road_.size()) return walk();
        if (++onMap_ == settleFrames) {
            startThreads_ = threadTicks();
            start_ = Stamp::now();
        }
        if (onMap_ == settleFrames + measureFrames) {
            client = Window::between(start_, Stamp::now(), measureFrames);
            clientThreads = threadShares(startThreads_, threadTicks(), measureFrames);
            calls_.clear();
            sdlrec::recording = &calls_;
            recording_ = true;
        }
    }

private:
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void walk() {
        Step& s = road_[step_];
        if (stepStart_ == 0) stepStart_ = SDL_GetTicks64();
        if (s.ready()) {
            s.act();
            ++step_;
            stepStart_ = 0;
            // A few frames for the screen to take the input before the next step looks.
            idle(3);
            return;
        }
        if (SDL_GetTicks64() - stepStart_ > kStepTimeoutMs) {
            const ScreenBase* screen = GameCanvas::currentScreen.get();
            failure = std::string("the road stopped before ") + s.what + " on the screen " +
                      (screen ? typeid(*screen).name() : "none") + "; dialog: " + dialogText();
            quit();
        }
    }

    // A press and its release a frame later.
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        pending_.push_back(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        pending_.push_back(e);
    }
    // Typed text: keys on a desktop; on a phone the on-screen keyboard's text, then its done key.
    void type(const std::string& text) {
        if (!phone) {
            for (const char c : text) key(SDL_Keycode(c));
            return;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
        pending_.push_back(e);
        key(SDLK_RETURN);
    }
    // A tap in the middle of a rectangle of logical pixels: the mouse on a desktop, a finger on a phone.
    void tap(const IntRect& rect) {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_GetWindowSize(SDL_RenderGetWindow(renderer_), &ww, &wh);
        const float z = float(DrawContext::zoom);
        const float x = float(rect.x + rect.w / 2) * z, y = float(rect.y + rect.h / 2) * z;
        SDL_Event e{};
        if (phone) {
            e.type = SDL_FINGERDOWN;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            e.tfinger.x = x / float(ow);
            e.tfinger.y = y / float(oh);
            e.tfinger.pressure = 1;
            pending_.push_back(e);
            e.type = SDL_FINGERUP;
            e.tfinger.pressure = 0;
            pending_.push_back(e);
            idle(2);
            return;
        }
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = int(x * float(ww) / float(ow));
        e.button.y = int(y * float(wh) / float(oh));
        pending_.push_back(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        pending_.push_back(e);
        idle(2);
    }
    // Frames without input: the screen takes a tap's release a frame after the release arrives.
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) pending_.push_back(SDL_Event{});
    }
    void tap(const Command& c) { tap(IntRect(c.x, c.y, c.w, c.h)); }

    static bool at(const std::shared_ptr<ScreenBase>& s) { return s && GameCanvas::currentScreen == s; }
    static std::shared_ptr<Command> menuEntry(int32_t action) {
        if (GameCanvas::loginScreen)
            for (const auto& c : GameCanvas::loginScreen->menu)
                if (c->actionId == action) return c;
        return nullptr;
    }
    static bool connectedMenu() {
        return at(GameCanvas::loginScreen) && ServerSelectScr::connectionState == 2 && !GameCanvas::currentDialog;
    }

    // A first start as a player makes it: the classic interface, the region picker's server, the
    // account typed on the login screen, then play, the character's row and "Vào game".
    void buildRoad() {
        road_ = {
            {"the interface choice",
             [] { return dynamic_cast<InterfaceChoiceScr*>(GameCanvas::currentScreen.get()) && !ServerSelectScr::serverNames.empty(); },
             [this] { tap(InterfaceChoiceScr::optionRect(0)); }},
            {"the region picker", [] { return at(GameCanvas::regionScreen) && GameCanvas::regionScreen->items.size() > 0; },
             [this] { tap(*GameCanvas::regionScreen->items.get(0)); }},
            {"the connected start menu", [] { return connectedMenu() && menuEntry(7); }, [this] { tap(*menuEntry(7)); }},
            {"the login screen", [] { return at(GameCanvas::loginScr); },
             [this] {
                 const auto& login = *GameCanvas::loginScr;
                 tap(IntRect(login.accountField.x, login.accountField.y, login.accountField.w - 30, login.accountField.h));
                 type(kAccount);
                 tap(IntRect(login.passwordField.x, login.passwordField.y, login.passwordField.w - 40,
                             login.passwordField.h));
                 type(kPassword);
                 // "OK", the centre soft key: back to the start menu with the account.
                 tap(IntRect((GameCanvas::width - ScreenBase::softKeyWidth) / 2, GameCanvas::height - ScreenBase::softKeyHeight,
                             ScreenBase::softKeyWidth, ScreenBase::softKeyHeight));
             }},
            {"the start menu with the account",
             [] { return connectedMenu() && LoginScr::storedAccount() == kAccount && menuEntry(3); },
             [this] { tap(*menuEntry(3)); }},
            {"the character selection",
             [] { return !CharSelectPanel::characters.empty() && at(GameCanvas::charSelectPanel); },
             [this] {
                 auto panel = GameCanvas::charSelectPanel;
                 tap(IntRect(panel->slotX[0] - 20, panel->slotY[0] + panel->rowOffsetY, 300, 60));
             }},
            {"the character chosen", [] { return GameCanvas::charSelectPanel->selectedIndex == 0; },
             [this] { tap(*GameCanvas::charSelectPanel->commands[1]); }},
            {"the map",
             [] {
                 return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !Char::mapLoading &&
                        !TileMap::tiles.empty();
             },
             [] {}},
        };
    }

    // The recorded frame alone, issued again and presented at the client's frame rate.
    void runFloor(SDL_Renderer* r, const std::vector<uint8_t>& clientPixels) {
        tally = sdlrec::tally(calls_);
        sdlrec::replay(calls_);
        const auto pixels = readPixels(r);
        if (pixels.size() != clientPixels.size() || pixels.empty()) {
            failure = "the replayed frame could not be read back";
            return;
        }
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (std::memcmp(&pixels[i], &clientPixels[i], 4) != 0) ++pixelsDiffering;
        if (pixelsDiffering) failure = "the replayed frame's pixels differ from the client's";
        __real_SDL_RenderPresent(r);

        const int fps = host::loop().targetFrameRate();
        const double period = fps > 0 ? 1.0 / fps : 0;
        const double freq = double(SDL_GetPerformanceFrequency());
        double next = double(SDL_GetPerformanceCounter()) / freq;
        const auto threads = threadTicks();
        const Stamp a = Stamp::now();
        for (int i = 0; i < measureFrames; ++i) {
            SDL_PumpEvents();
            sdlrec::replay(calls_);
            __real_SDL_RenderPresent(r);
            next += period;
            const double left = next - double(SDL_GetPerformanceCounter()) / freq;
            if (left > 0.001) SDL_Delay(Uint32(left * 1000));
        }
        floor = Window::between(a, Stamp::now(), measureFrames);
        floorThreads = threadShares(threads, threadTicks(), measureFrames);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0 && info.name) rendererName = info.name;
        measured = true;
    }

    void quit() {
        done_ = true;
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    std::vector<Step> road_;
    size_t step_ = 0;
    Uint64 stepStart_ = 0;
    std::deque<SDL_Event> pending_;
    SDL_Renderer* renderer_ = nullptr;
    int onMap_ = 0;
    Stamp start_;
    std::map<int, std::pair<std::string, long>> startThreads_;
    bool recording_ = false, done_ = false;
    std::vector<sdlrec::Call> calls_;
};

Bench* bench = nullptr;

}  // namespace

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
    if (bench) bench->onPresent(r);
    else __real_SDL_RenderPresent(r);
}

int main(int argc, char** argv) {
    Bench b;
    if (argc > 1) b.measureFrames = std::max(1, std::atoi(argv[1]));
    if (argc > 2) b.settleFrames = std::max(1, std::atoi(argv[2]));
    char tmpl[] = "/tmp/ambrel-map-frame-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::fprintf(stderr, "map-frame: no temporary folder\n");
        return 2;
    }
    const std::filesystem::path work = tmpl;
    int exitCode = 1;
    {
        setenv("AMBREL_DATA_DIR", work.c_str(), 1);  // the server's data folder goes in there
        testsupport::TestServerProcess server({}, {{kAccount, kPassword, {"Quelvar"}}});
        if (!server.started()) {
            std::fprintf(stderr, "map-frame: the test server did not start: %s\n", server.error().c_str());
        } else {
            const std::string http = server.httpUrl("");
            setenv("AMBREL_DATA_DIR", (work / "client").c_str(), 1);
            setenv("AMBREL_TOKEN_URL", (http + "/token").c_str(), 1);
            setenv("AMBREL_SERVER_LIST_URL", (http + "/serverlist").c_str(), 1);
            b.phone = host::setting("platform") == "phone";
            bench = &b;
            // The client's own scenes, as src/app/main.cpp registers them.
            host::Scenes scenes;
            const auto mainScene = [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<Main>()}; };
            scenes.registerScene(0, "Main", mainScene);
            scenes.registerScene(1, "Main", mainScene);
            scenes.registerScene(2, "Start",
                                 [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<KeyLoader>()}; });
            host::AppConfig config;
            config.title = "Ambrel";
            config.launchScene = "Start";
            const int rc = host::runApp(config, scenes);
            bench = nullptr;
            if (rc != 0 && b.failure.empty()) b.failure = "the client ended with " + std::to_string(rc);
            if (!b.measured && b.failure.empty()) b.failure = "the client ended before the measurement";
            if (b.measured) {
                std::printf("map-frame: renderer %s, %zu draws, %zu uploads and %zu state calls a frame, %zu pixels differ\n",
                            b.rendererName.c_str(), b.tally.draws, b.tally.uploads, b.tally.state, b.pixelsDiffering);
                std::printf("map-frame: client %.0f us CPU a frame (main thread %.0f), %.1f frames/s; by thread: %s\n",
                            b.client.processUs, b.client.threadUs, b.client.fps, b.clientThreads.c_str());
                std::printf("map-frame: minimal loop %.0f us CPU a frame (main thread %.0f), %.1f frames/s; by thread: %s\n",
                            b.floor.processUs, b.floor.threadUs, b.floor.fps, b.floorThreads.c_str());
                std::printf("map-frame result: client_us=%.0f minimal_us=%.0f client_main_us=%.0f minimal_main_us=%.0f\n",
                            b.client.processUs, b.floor.processUs, b.client.threadUs, b.floor.threadUs);
            }
            if (b.failure.empty()) exitCode = 0;
            else std::printf("map-frame: FAILED %s\n", b.failure.c_str());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return exitCode;
}
