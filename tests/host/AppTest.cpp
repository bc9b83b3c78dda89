// The real window loop under SDL's offscreen driver: SDL events become GUI events in arrival
// order, a render-target reset reaches the surface, the clipboard and window size are SDL's,
// SDL_QUIT ends the loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Clipboard.h"
#include "host/Device.h"
#include "host/Log.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Surface.h"

namespace {

using Type = host::GuiEvent::Type;

// Runs the app's window loop with one scene object that feeds itself. Its onStart() queues SDL
// events through push(), and onGuiEvent() records what comes back and uses the repaint count as a
// script: ask for a resize, read the size, then draw, capture the screen and queue SDL_QUIT. The
// test reads the probe after runApp() has returned. SDL_PushEvent copies the event, so one
// variable can be refilled for the next.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

struct Probe : host::SceneObject {
    std::vector<Type> seen;
    std::vector<host::Key> keys;
    host::Vec2 downAt{-1, -1};
    float wheel = 0;
    int repaints = 0;
    host::PixelBuffer screen;
    host::RenderTargetPtr target;
    std::optional<std::string> pasted;
    host::Vec2 resized;
    // Starts as the wrong value, so the Desktop found at the end must have come from the device.
    host::Platform platform = host::Platform::Phone;

    void onStart() override {
        target = host::surface().createRenderTarget(4, 4);
        ASSERT_TRUE(target);
        // Red marks the target's content before the reset. Without the reset, pixel (1, 1) of the
        // capture would come out red.
        target->clear({1, 0, 0, 1});
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_q;
        push(e);
        // SDL_Event is a union, so it is emptied before another kind of event is written into it.
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 50;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        e = {};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 1;
        push(e);
        e = {};
        e.type = SDL_RENDER_TARGETS_RESET;
        push(e);
    }
    void onGuiEvent(host::GuiEvent& e) override {
        // Repaints are kept out of the list, because their number is not fixed and the test
        // compares the list exactly.
        if (e.type != Type::Repaint) {
            seen.push_back(e.type);
            if (e.type == Type::KeyDown) keys.push_back(e.key);
            if (e.type == Type::MouseDown) downAt = e.pos;
            if (e.type == Type::ScrollWheel) wheel = e.wheel;
            return;
        }
        ++repaints;
        if (repaints == 1) {
            SDL_SetClipboardText("xin chào");
            pasted = host::clipboard().text();
            platform = host::device().platform();
            host::device().setWindowSize(400, 240);
        }
        // Read one repaint after the resize was asked for, so the loop has had a turn to take it
        // in.
        if (repaints == 2) resized = host::surface().sizePx();
        if (repaints == 3) {
            // Covers 10 to 13 both ways, so pixel (11, 11) lies inside it. The target drawn next
            // covers 0 to 3, with (1, 1) inside.
            host::surface().fillRect({10, 10, 4, 4}, {0, 1, 0, 1});
            host::surface().drawTexture(target->texture(), {0, 0, 4, 4});
            screen = host::surface().readScreen();
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
    }
};

TEST(App, WindowLoopTurnsSdlEventsIntoGuiEventsAndQuits) {
    // The offscreen driver would load the system's EGL, whose allocations are lost to the leak
    // check once SDL_Quit unloads it; the software renderer needs none.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent", 0);
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so the previous one is put back once the loop
    // ends.
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& line) { log.emplace_back(line); });
    auto probe = std::make_shared<Probe>();
    host::Scenes scenes;
    // The scene shares the probe with the test, which can still read it after the loop.
    scenes.registerScene(0, "Probe", [probe] { return std::vector<std::shared_ptr<host::SceneObject>>{probe}; });
    host::AppConfig config;
    config.width = 320;
    config.height = 200;
    config.launchScene = "Probe";
    EXPECT_EQ(host::runApp(config, scenes), 0);
    host::Log::setSink(previous);

    EXPECT_EQ(probe->seen, (std::vector<Type>{Type::KeyDown, Type::MouseDown, Type::MouseUp, Type::ScrollWheel}));
    EXPECT_EQ(probe->keys, (std::vector<host::Key>{host::Key::Q}));
    EXPECT_EQ(probe->downAt.x, 100);
    EXPECT_EQ(probe->downAt.y, 50);
    EXPECT_GT(probe->wheel, 0);
    // The window opened 320 wide, so 400 shows that the capture followed the resize.
    ASSERT_EQ(probe->screen.w, 400);
    EXPECT_EQ(probe->screen.at(11, 11), (host::Rgba8{0, 255, 0, 255}));
    // The reset cleared the red target: only the black frame shows through it.
    EXPECT_EQ(probe->screen.at(1, 1), (host::Rgba8{0, 0, 0, 255}));
    EXPECT_NE(std::find(log.begin(), log.end(), "render targets reset"), log.end());
    // More than three are allowed, as a repaint may still come before the quit is handled.
    EXPECT_GE(probe->repaints, 3);
    EXPECT_EQ(probe->pasted, "xin chào");
    EXPECT_EQ(probe->platform, host::Platform::Desktop);
    EXPECT_EQ(probe->resized.x, 400);
    EXPECT_EQ(probe->resized.y, 240);
}

}  // namespace
