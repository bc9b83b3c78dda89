// The new interface's chest panel at zoom 2 on a software renderer: its frame, title, tabs, the chest
// tab's grid of 60 items (quantities, grades, a lock), the count line, the sort button and the
// currency bar, through IvraChest.paintPanel. The floor, in the same run, is that very frame's SDL
// work: every renderer call the panel made, recorded once at link time and issued again straight
// to SDL; both must give the same pixels. Text is measured but not drawn (a quiet text service),
// so the allocations counted are the panel's. Reported: frames per second of both, the heap
// allocations of one panel frame once the images are cached (the goal is none), and the ratio last.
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
#include "host/Loop.h"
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
#include "ui2/IvraChest.h"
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
using Clock = std::chrono::steady_clock;

// The frame counter the glow loader reads.
class BenchLoop final : public host::Loop {
public:
    int frames = 0;
    void setTargetFrameRate(int) override {}
    int targetFrameRate() const override { return 30; }
    void setTimeScale(float) override {}
    float timeScale() const override { return 1; }
    void setVSyncCount(int) override {}
    void setAntiAliasing(int) override {}
    void setShadows(bool) override {}
    void setAnisotropic(bool) override {}
    int frameCount() const override { return frames; }
    float unscaledDeltaSeconds() const override { return 1.f / 30; }
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

using benchtext::QuietText;

struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::shared_ptr<BenchLoop> loop = std::make_shared<BenchLoop>();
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
        IvraChest::resetState();
        fillChest();
    }
    ~Stage() {
        IvraChest::resetState();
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
    static void fillChest() {
        std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
        for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
        GameScr::setItemOptionTemplates(std::move(kinds));
        auto me = Char::me();
        me->box.assign(60, nullptr);
        for (int i = 0; i < 60; ++i) {
            auto kind = std::make_shared<ItemTemplate>(int16_t(i), int8_t(i % 5), int8_t(3), "Vật mẫu", "", int8_t(1),
                                                       0, int16_t(-1), int16_t(-1), false);
            auto item = std::make_shared<Item>();
            item->template_ = kind;
            item->inventoryIndex = i;
            item->quantity = i % 3 == 0 ? 1 : 150 * i * i;
            if (i % 2 == 0) item->options.emplace_back(102, 1 + i % 9);
            item->isLocked = i == 5;
            me->box[size_t(i)] = item;
        }
    }
};

// One panel frame: the surface's frame start, the panel, every held draw issued.
void kitFrame(Stage& st, IvraChest& chest) {
    st.surface->beginFrame();
    DrawContext g;
    chest.paintPanel(g);
    st.surface->flush();
    SDL_RenderFlush(st.renderer);
}

std::vector<uint32_t> screenPixels(const Stage& st) {
    SDL_RenderFlush(st.renderer);
    const auto* p = static_cast<const uint32_t*>(st.memory->pixels);
    return {p, p + size_t(kW) * size_t(kH)};
}

void BM_ChestPanel(benchmark::State& state) {
    Stage st;
    IvraChest& chest = IvraChest::getInstance();
    chest.layout(true);
    // Warm-up: every image loads (one glow frame per frame) and every style is made.
    for (int i = 0; i < 50; ++i) {
        ++st.loop->frames;
        kitFrame(st, chest);
    }
    // One frame recorded; its calls replayed over another colour must give the same pixels.
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 140, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::recording = &calls;
    kitFrame(st, chest);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> kit = screenPixels(st);
    SDL_SetRenderDrawColor(st.renderer, 40, 90, 141, 255);
    SDL_RenderClear(st.renderer);
    sdlrec::replay(calls);
    const size_t differ = benchsdl::differingPixels(kit, screenPixels(st));
    if (differ != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differ);
        state.SkipWithError("the replayed SDL calls paint other pixels than the panel");
        return;
    }
    double kitSeconds = 0, floorSeconds = 0;
    long kitAllocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        allocations = 0;
        counting = true;
        kitFrame(st, chest);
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
    if (kitAllocations != 0) benchmain::fail("a frame of the chest panel allocated", std::to_string(kitAllocations) + " times");
    const double frames = double(state.iterations());
    state.counters["kit_fps"] = kitSeconds > 0 ? frames / kitSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(kitAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? kitSeconds / floorSeconds : 0;
}
BENCHMARK(BM_ChestPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
