// The new interface's auction at zoom 2 on a software renderer: the list view of 100 world listings
// (bids, buy-outs, listings not yet started, the own and settled ones) with their countdowns, the
// window, the tabs, the header, the rows it shows with their buttons and the bottom bar, through
// AuctionPanel.paintPanel. The floor, in the same run, is that very frame's SDL work: every
// renderer call the panel made, recorded once at link time and issued again straight to SDL; both
// must give the same pixels. Text is measured but not drawn (a quiet text service), so the
// allocations counted are the panel's. Reported: frames per second of both, the heap allocations
// of one frame once the images and texts are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/AuctionPanel.h"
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

namespace {

constexpr int kW = 960, kH = 600, kZoom = 2, kListings = 100;
using Clock = std::chrono::steady_clock;

struct Stage {
    benchsdl::Renderer sdl{kW, kH};
    std::shared_ptr<host::SdlSurface> surface;
    std::shared_ptr<benchloop::FrameLoop> loop = std::make_shared<benchloop::FrameLoop>();
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        surface = std::make_shared<host::SdlSurface>(sdl.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.loop = loop;
        s.text = std::make_shared<benchtext::QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        GameCanvas::halfWidth = GameCanvas::width / 2;
        GameCanvas::halfHeight = GameCanvas::height / 2;
        GameCanvas::isNewInterface = true;
        FontStyle::loadStyles();
        FontStyle::resetIvraFonts();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        fillAuction();
    }
    ~Stage() {
        AuctionPanel::resetState();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
    static void fillAuction() {
        std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
        for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
        GameScr::setItemOptionTemplates(std::move(kinds));
        AuctionPanel& p = AuctionPanel::getInstance();
        const char* const sellers[4] = {"Mộc Lan", "Trưởng làng", "Hạc Vũ", "Lạc Vân"};
        for (int32_t i = 0; i < kListings; ++i) {
            AuctionListing l;
            l.listingId = 500 + i;
            auto kind = std::make_shared<ItemTemplate>(int16_t(i % 12), int8_t(i % 5), int8_t(3), "Vật mẫu", "",
                                                       int8_t(1), 0, int16_t(-1), int16_t(-1), false);
            l.item = std::make_shared<Item>();
            l.item->template_ = kind;
            l.item->quantity = i % 3 == 0 ? 1 : 7 * i;
            if (i % 2 == 0) l.item->options.emplace_back(102, 1 + i % 9);
            l.itemName = "Áo giáp lông vũ bậc " + std::to_string(i % 9 + 1);
            l.sellerName = sellers[i % 4];
            l.startPrice = 10 + i;
            l.bidStep = 1 + i % 5;
            l.buyoutPrice = i % 4 == 1 ? 5000 + 100 * i : 0;
            l.buyoutMode = l.buyoutPrice > 0 ? 1 : 0;
            l.currentPrice = i % 3 == 1 ? 1200 + 37 * i : 0;
            l.hasBids = l.currentPrice > 0;
            l.isLeading = i % 6 == 1;
            l.hasJoined = l.isLeading;
            l.secondsToStart = i % 7 == 3 ? 90 + i : 0;
            l.secondsToEnd = 45 + 97.5 * i;
            l.isMine = i % 10 == 9;
            l.canCancel = l.isMine;
            l.marketCode = 2;
            l.market = AuctionTab::TheGioi;
            p.listings.push_back(std::move(l));
        }
        p.dataReady = true;
        p.currentTab = AuctionTab::TheGioi;
        p.show();
    }
};

// One panel frame: the surface's frame start, the dim layer and the panel, every held draw issued.
void panelFrame(Stage& st) {
    st.surface->beginFrame();
    DrawContext g;
    AuctionPanel::getInstance().paintPanel(g);
    st.surface->flush();
    SDL_RenderFlush(st.sdl.r);
}

void BM_AuctionList(benchmark::State& state) {
    Stage st;
    // Warm-up: every image loads (one glow frame per frame), every style is made and the texts are
    // measured.
    for (int i = 0; i < 50; ++i) {
        ++st.loop->frames;
        panelFrame(st);
    }
    // One frame recorded; its calls replayed over another colour must give the same pixels.
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.sdl.r, 40, 90, 140, 255);
    SDL_RenderClear(st.sdl.r);
    sdlrec::recording = &calls;
    panelFrame(st);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> panel = benchsdl::pixelsOf(st.sdl);
    SDL_SetRenderDrawColor(st.sdl.r, 40, 90, 141, 255);
    SDL_RenderClear(st.sdl.r);
    sdlrec::replay(calls);
    const size_t differ = benchsdl::differingPixels(panel, benchsdl::pixelsOf(st.sdl));
    if (differ != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differ);
        state.SkipWithError("the replayed SDL calls paint other pixels than the panel");
        return;
    }
    double panelSeconds = 0, floorSeconds = 0;
    long panelAllocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchalloc::allocations = 0;
        benchalloc::counting = true;
        panelFrame(st);
        benchalloc::counting = false;
        panelAllocations = long(benchalloc::allocations.load());
        const auto t1 = Clock::now();
        sdlrec::replay(calls);
        SDL_RenderFlush(st.sdl.r);
        const auto t2 = Clock::now();
        panelSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (panelAllocations != 0)
        benchmain::fail("a frame of the auction list allocated", std::to_string(panelAllocations) + " times");
    const double frames = double(state.iterations());
    state.counters["panel_fps"] = panelSeconds > 0 ? frames / panelSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(panelAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? panelSeconds / floorSeconds : 0;
}
BENCHMARK(BM_AuctionList)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
