#pragma once
// The new interface's painters against a floor, at zoom 2 on a software renderer (960 x 640 unless
// a benchmark sets another size). The floor is the frame's very SDL work: every renderer call the
// painters made, recorded once at link time (SdlCallRecorder.h; the program links with its wrap
// list) and issued again straight to SDL, with no layout, wrapping or text composing around it;
// replayed over another colour it must give the same pixels. Text is measured but not drawn (a
// quiet text service), so the allocations counted are the painters'. A benchmark sets its scene up
// on a Stage and measures its frame; the verdict (BenchMain.h) fails on other pixels or an
// allocation in a frame once the images are cached, and ends with the ratio.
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
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

#include "AllocCounter.h"
#include "BenchMain.h"
#include "FrameLoop.h"
#include "QuietText.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

namespace benchpaint {

using Clock = std::chrono::steady_clock;

// The new interface's screen as a touch run of the client sets it: a window of w x h pixels at a
// zoom, the canvas's logical size and centre, the styles, and empty texture and image caches.
inline void setUpScreen(int32_t w, int32_t h, int32_t zoom) {
    DrawContext::zoom = zoom;
    DrawContext::textureCache.clear();
    GuiScale::screenWidth = w;
    GuiScale::screenHeight = h;
    GameCanvas::width = w / zoom;
    GameCanvas::height = h / zoom;
    GameCanvas::halfWidth = GameCanvas::width / 2;
    GameCanvas::halfHeight = GameCanvas::height / 2;
    GameCanvas::isNewInterface = GameCanvas::isTouch = GameCanvas::isWidthAtLeast240 = true;
    FontStyle::loadStyles();
    FontStyle::resetIvraFonts();
    IvraImages::resetState();
}

// The renderer with the quiet text, the packaged resources, a frame counter the benchmark advances
// (the glow loader loads one frame per frame number) and a fake device of the frame's size
// installed; the canvas at half the window's size in the new interface, touch on.
struct Stage {
    benchsdl::Renderer sdl;
    SDL_Renderer* renderer = sdl.r;
    std::shared_ptr<host::SdlSurface> surface;
    std::shared_ptr<benchloop::FrameLoop> loop = std::make_shared<benchloop::FrameLoop>();
    std::shared_ptr<benchtext::QuietText> text = std::make_shared<benchtext::QuietText>();
    std::unique_ptr<host::ScopedServices> services;

    explicit Stage(int w = 960, int h = 640, int zoom = 2) : sdl(w, h) {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.loop = loop;
        s.text = text;
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        s.device = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(w), float(h)});
        services = std::make_unique<host::ScopedServices>(s);
        setUpScreen(w, h, zoom);
        IvraSkin::resetState();
        IvraItemGrid::resetState();
    }
    ~Stage() {
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        GameScr::clearInstance();
        ChatTextField::resetState();
        Char::resetState();
        Char::resetMe();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    std::vector<uint32_t> pixels() const { return benchsdl::pixelsOf(sdl); }
    // One frame of the painters: the surface's frame start, the paint, every held draw issued.
    template <class Paint>
    void frame(Paint paint) {
        surface->beginFrame();
        paint();
        surface->flush();
        SDL_RenderFlush(renderer);
    }
};

// The item options the samples' grades name, as the server's data set gives them.
inline void setSampleOptionKinds() {
    std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
    for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
    GameScr::setItemOptionTemplates(std::move(kinds));
}

// The i-th sample item: one of five kinds, the given quantity, and a grade on every other one.
inline std::shared_ptr<Item> sampleItem(int i, int32_t quantity) {
    auto kind = std::make_shared<ItemTemplate>(int16_t(i), int8_t(i % 5), int8_t(3), "Vật mẫu", "", int8_t(1), 0,
                                               int16_t(-1), int16_t(-1), false);
    auto item = std::make_shared<Item>();
    item->template_ = kind;
    item->quantity = quantity;
    if (i % 2 == 0) item->options.emplace_back(102, 1 + i % 9);
    return item;
}

// Warms the frame up (every image loads, one glow frame a frame, every style is made, every text
// wrapped once), records
// one frame's SDL calls and checks their replay's pixels, then times the painters and the replay
// per iteration. `what` names the frame in the verdict.
template <class Paint>
void measure(benchmark::State& state, Stage& st, const std::string& what, Paint paint) {
    for (int i = 0; i < 50; ++i) {
        ++st.loop->frames;
        st.frame(paint);
    }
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
