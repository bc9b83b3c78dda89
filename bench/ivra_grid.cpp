// The new interface's bag box at zoom 2 on a software renderer: a bag of 20 places (30 slots) with
// twelve items, six of them graded (glow frames loaded), quantities and a lock, through
// IvraItemGrid.paintBag. The floor, in the same run, is that very frame's SDL work: every
// renderer call the kit made, recorded once at link time and issued again straight to SDL; both
// must give the same pixels. Text is measured but not drawn (a quiet text service), so the
// allocations counted are the kit's. Reported: frames per second of both, the heap allocations of
// one kit frame once the images are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/Text.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/GuiScale.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

#include "AllocCounter.h"
#include "FrameLoop.h"
#include "QuietText.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

// Counted while a kit frame paints.
namespace {
auto& counting = benchalloc::counting;
auto& allocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kW = 800, kH = 480, kZoom = 2;
constexpr int32_t kBagX = 20, kBagY = 10, kBagW = 190, kBagH = 4 * 36 + 18;
using Clock = std::chrono::steady_clock;

using benchtext::QuietText;

struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::shared_ptr<benchloop::FrameLoop> loop = std::make_shared<benchloop::FrameLoop>();
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.loop = loop;
        s.text = std::make_shared<QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        FontStyle::loadStyles();
        FontStyle::resetIvraFonts();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        fillBag();
    }
    ~Stage() {
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
    static void fillBag() {
        std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
        for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
        GameScr::setItemOptionTemplates(std::move(kinds));
        auto me = Char::me();
        me->bag.assign(20, nullptr);
        for (int i = 0; i < 12; ++i) {
            auto kind = std::make_shared<ItemTemplate>(int16_t(i), int8_t(i % 5), int8_t(3), "Vật mẫu", "", int8_t(1),
                                                       0, int16_t(-1), int16_t(-1), false);
            auto item = std::make_shared<Item>();
            item->template_ = kind;
            item->quantity = i % 3 == 0 ? 1 : 150 * i * i * i;
            if (i % 2 == 0) item->options.emplace_back(102, 1 + i % 9);
            item->isLocked = i == 5;
            me->bag[size_t(i)] = item;
        }
    }
};

// One kit frame: the surface's frame start, the bag box, every held draw issued.
void kitFrame(Stage& st, ScrollState& scroll, IvraItemGrid::Layout& layout, int32_t& selected) {
    st.surface->beginFrame();
    DrawContext g;
    IvraItemGrid::paintBag(g, kBagX, kBagY, kBagW, kBagH, nullptr, &scroll, layout, selected, 0, 1, false);
    st.surface->flush();
    SDL_RenderFlush(st.renderer);
}

std::vector<uint32_t> screenPixels(const Stage& st) {
    SDL_RenderFlush(st.renderer);
    const auto* p = static_cast<const uint32_t*>(st.memory->pixels);
    return {p, p + size_t(kW) * size_t(kH)};
}

void BM_BagBox(benchmark::State& state) {
    Stage st;
    ScrollState scroll;
    IvraItemGrid::Layout layout;
    int32_t selected = -1;
    // Warm-up: every image loads (one glow frame per frame) and every style is made.
    for (int i = 0; i < 50; ++i) {
        ++st.loop->frames;
        kitFrame(st, scroll, layout, selected);
    }
    // One frame recorded; its calls replayed over another colour must give the same pixels.
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 140, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::recording = &calls;
    kitFrame(st, scroll, layout, selected);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> kit = screenPixels(st);
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 141, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::replay(calls);
    const size_t differ = benchsdl::differingPixels(kit, screenPixels(st));
    if (differ != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differ);
        state.SkipWithError("the replayed SDL calls paint other pixels than the kit");
        return;
    }
    double kitSeconds = 0, floorSeconds = 0;
    long kitAllocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        allocations = 0;
        counting = true;
        kitFrame(st, scroll, layout, selected);
        counting = false;
        kitAllocations = allocations;
        const auto t1 = Clock::now();
        sdlrec::replay(calls);
        SDL_RenderFlush(st.renderer);
        const auto t2 = Clock::now();
        kitSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (kitAllocations != 0) benchmain::fail("a frame of the bag box allocated", std::to_string(kitAllocations) + " times");
    const double frames = double(state.iterations());
    state.counters["kit_fps"] = kitSeconds > 0 ? frames / kitSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(kitAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? kitSeconds / floorSeconds : 0;
}
BENCHMARK(BM_BagBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
