// The new interface's mailbox at zoom 2 on a software renderer: 50 received mails in the list (the
// rows it shows), the first open in the reading pane with its body and ten items (the strip's
// visible slots, glow frames loaded), the bottom bar, the side tabs and the money row, through
// MailPanel.paintPanel. The floor, in the same run, is that very frame's SDL work: every renderer
// call the panel made, recorded once at link time and issued again straight to SDL; both must give
// the same pixels. Text is measured but not drawn (a quiet text service), so the allocations
// counted are the panel's. Reported: frames per second of both, the heap allocations of one frame
// once the images and texts are cached (the goal is none), and the ratio last.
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
#include "ui2/MailPanel.h"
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

constexpr int kW = 960, kH = 600, kZoom = 2, kMails = 50, kItems = 10;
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
        fillMailbox();
    }
    ~Stage() {
        MailPanel::resetState();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
    static void fillMailbox() {
        std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
        for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
        GameScr::setItemOptionTemplates(std::move(kinds));
        MailPanel& p = MailPanel::getInstance();
        for (int32_t i = 0; i < kMails; ++i) {
            MailEntry m;
            m.id = 1000 + i;
            m.subject = "Quà của mùa lễ hội số " + std::to_string(i + 1);
            m.summary = "Lạc Vân gửi bạn " + std::to_string(i % kItems + 1) + " vật phẩm";
            m.sender = "Lạc Vân";
            m.content = "Chào bạn! Mùa lễ hội đã tới, mình gửi bạn ít quà để lên đường. Nhớ ghé suối phía đông "
                        "và hái vài bông hoa trước khi trời tối nhé.\nHẹn gặp lại ở làng.";
            m.note = "Hạn nhận: 7 ngày";
            m.read = i % 3 != 0;
            for (int32_t k = 0; k < (i == 0 ? kItems : i % 3); ++k) {
                auto kind = std::make_shared<ItemTemplate>(int16_t(k), int8_t(k % 5), int8_t(3), "Vật mẫu", "",
                                                           int8_t(1), 0, int16_t(-1), int16_t(-1), false);
                auto item = std::make_shared<Item>();
                item->template_ = kind;
                item->quantity = k % 3 == 0 ? 1 : 150 * k * k;
                if (k % 2 == 0) item->options.emplace_back(102, 1 + k % 9);
                m.items.push_back(std::move(item));
            }
            p.received.push_back(std::move(m));
        }
        p.loaded = true;
        p.selectedMail = 0;
    }
};

// One panel frame: the surface's frame start, the dim layer and the panel, every held draw issued.
void panelFrame(Stage& st) {
    st.surface->beginFrame();
    DrawContext g;
    MailPanel::getInstance().paintPanel(g);
    st.surface->flush();
    SDL_RenderFlush(st.sdl.r);
}

void BM_Mailbox(benchmark::State& state) {
    Stage st;
    // Warm-up: every image loads (one glow frame per frame), every style is made, the reading
    // pane's texts are wrapped and the labels composed.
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
        benchmain::fail("a frame of the mailbox allocated", std::to_string(panelAllocations) + " times");
    const double frames = double(state.iterations());
    state.counters["panel_fps"] = panelSeconds > 0 ? frames / panelSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(panelAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? panelSeconds / floorSeconds : 0;
}
BENCHMARK(BM_Mailbox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
