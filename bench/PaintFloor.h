#pragma once
// The new interface's painters against a floor, at zoom 2 on a 960 x 640 software renderer. The
// floor is the frame's very SDL work: every renderer call the painters made, recorded once at link
// time (SdlCallRecorder.h; the program links with its wrap list) and issued again straight to SDL,
// with no layout, wrapping or text composing around it; replayed over another colour it must give
// the same pixels. Text is measured but not drawn (a quiet text service), so the allocations
// counted are the painters'. A benchmark sets its scene up on a Stage and measures its frame; the
// verdict (BenchMain.h) fails on other pixels or an allocation in a frame once the images are
// cached, and ends with the ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"

#include "AllocCounter.h"
#include "BenchMain.h"
#include "QuietText.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

namespace benchpaint {

constexpr int kW = 960, kH = 640, kZoom = 2;
using Clock = std::chrono::steady_clock;

// The renderer with the quiet text, the packaged resources and a fake device of the frame's size
// installed; the canvas at 480 x 320 logical pixels in the new interface, touch on.
struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.text = std::make_shared<benchtext::QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        s.device = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(kW), float(kH)});
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        GameCanvas::halfWidth = GameCanvas::width / 2;
        GameCanvas::halfHeight = GameCanvas::height / 2;
        GameCanvas::isNewInterface = GameCanvas::isTouch = GameCanvas::isWidthAtLeast240 = true;
        FontStyle::loadStyles();
        FontStyle::resetIvraFonts();
        IvraImages::resetState();
    }
    ~Stage() {
        IvraImages::resetState();
        FontStyle::resetIvraFonts();
        GameScr::clearInstance();
        ChatTextField::resetState();
        Char::resetState();
        Char::resetMe();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
    std::vector<uint32_t> pixels() const {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(memory->pixels);
        return {p, p + size_t(kW) * size_t(kH)};
    }
    // One frame of the painters: the surface's frame start, the paint, every held draw issued.
    template <class Paint>
    void frame(Paint paint) {
        surface->beginFrame();
        paint();
        surface->flush();
        SDL_RenderFlush(renderer);
    }
};

// Warms the frame up (every image loads, every style is made, every text wrapped once), records
// one frame's SDL calls and checks their replay's pixels, then times the painters and the replay
// per iteration. `what` names the frame in the verdict.
template <class Paint>
void measure(benchmark::State& state, Stage& st, const std::string& what, Paint paint) {
    for (int i = 0; i < 5; ++i) st.frame(paint);
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 140, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::recording = &calls;
    st.frame(paint);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> painted = st.pixels();
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 141, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::replay(calls);
    const size_t differ = benchsdl::differingPixels(painted, st.pixels());
    if (differ != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differ);
        state.SkipWithError("the replayed SDL calls paint other pixels than the painters");
        return;
    }
    double paintSeconds = 0, floorSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchalloc::allocations = 0;
        benchalloc::counting = true;
        st.frame(paint);
        benchalloc::counting = false;
        allocations = long(benchalloc::allocations.load());
        const auto t1 = Clock::now();
        sdlrec::replay(calls);
        SDL_RenderFlush(st.renderer);
        const auto t2 = Clock::now();
        paintSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (allocations != 0) benchmain::fail("a frame of " + what + " allocated", std::to_string(allocations) + " times");
    const double frames = double(state.iterations());
    state.counters["paint_fps"] = paintSeconds > 0 ? frames / paintSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(allocations);
    state.counters["ratio"] = floorSeconds > 0 ? paintSeconds / floorSeconds : 0;
}

}  // namespace benchpaint
