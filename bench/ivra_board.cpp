// One game-screen frame of the new interface at zoom 2 on a software renderer: the rank board over
// the game screen (its paint runs the game screen's first) on a tab of 100 rows scrolled to the
// middle, and the news ticker's text sliding in over it. The floor, in the same run, is that very
// frame's SDL work: every renderer call the painters made, recorded once at link time and issued
// again straight to SDL; both must give the same pixels. Text is measured but not drawn (a quiet
// text service), so the allocations counted are the painters'. Reported: frames per second of
// both, the heap allocations of one frame once the images are cached and the texts made (the
// goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "ui2/NewsTicker.h"
#include "ui2/RankBoard.h"
#include "world/Char.h"

#include "AllocCounter.h"
#include "IvraScreen.h"
#include "QuietText.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

namespace {

constexpr int kW = 960, kH = 640, kZoom = 2, kRows = 100;
using Clock = std::chrono::steady_clock;

struct Stage {
    benchsdl::Renderer sdl{kW, kH};
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        surface = std::make_shared<host::SdlSurface>(sdl.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.text = std::make_shared<benchtext::QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        s.device = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(kW), float(kH)});
        services = std::make_unique<host::ScopedServices>(s);
        benchivra::setUpScreen(kW, kH, kZoom);
        IvraSkin::resetState();
        setUp();
    }
    ~Stage() {
        RankBoard::resetState();
        NewsTicker::resetState();
        IvraImages::resetState();
        IvraSkin::resetState();
        FontStyle::resetIvraFonts();
        GameScr::clearInstance();
        Char::resetState();
        Char::resetMe();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
    static void setUp() {
        Char::me()->name = "Người chơi 42";
        // The reply as the server sends it: one tab of 100 rows with values and times, one empty.
        testserver::Body b;
        b.i8(0).i8(2).i32(1).utf("Sức mạnh").utf("Sức mạnh").i16(kRows);
        for (int i = 1; i <= kRows; ++i)
            b.i32(i).utf("Người chơi " + std::to_string(i)).i64(987654321LL * (kRows - i + 1)).i64(1700000000000LL + i * 60000LL);
        b.i32(2).utf("Nạp thẻ").utf("Điểm").i16(0);
        Message reply(-48, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
        RankBoard& board = RankBoard::getInstance();
        board.readReply(reply);
        board.show();
        board.scroll.offsetY = board.scroll.targetY = board.scroll.maxY / 2;
        // The ticker with a text half-way in, frozen there (no steps between frames).
        NewsTicker& ticker = NewsTicker::getInstance();
        ticker.enqueueNormal("Boss Hắc Long vừa xuất hiện tại Đèo Mây Tím khu vực 2");
        for (int i = 0; i < 21 + 12; ++i) ticker.step();
    }
};

void frame(Stage& st) {
    st.surface->beginFrame();
    DrawContext g;
    RankBoard::getInstance().paint(g);
    NewsTicker::getInstance().paint(g);
    st.surface->flush();
    SDL_RenderFlush(st.sdl.r);
}

void BM_RankBoardAndTicker(benchmark::State& state) {
    Stage st;
    if (RankBoard::getInstance().tabs.size() != 2 || NewsTicker::getInstance().state != TickerState::SlideIn) {
        state.SkipWithError("the board or the ticker is not set up");
        return;
    }
    // Warm-up: every image loads and every style is made.
    for (int i = 0; i < 5; ++i) frame(st);
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.sdl.r, 40, 90, 140, 255);
    SDL_RenderClear(st.sdl.r);
    sdlrec::recording = &calls;
    frame(st);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> painted = benchsdl::pixelsOf(st.sdl);
    SDL_SetRenderDrawColor(st.sdl.r, 40, 90, 141, 255);
    SDL_RenderClear(st.sdl.r);
    sdlrec::replay(calls);
    const size_t differ = benchsdl::differingPixels(painted, benchsdl::pixelsOf(st.sdl));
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
        frame(st);
        benchalloc::counting = false;
        allocations = long(benchalloc::allocations.load());
        const auto t1 = Clock::now();
        sdlrec::replay(calls);
        SDL_RenderFlush(st.sdl.r);
        const auto t2 = Clock::now();
        paintSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (allocations != 0)
        benchmain::fail("a frame of the rank board and the ticker allocated", std::to_string(allocations) + " times");
    const double frames = double(state.iterations());
    state.counters["paint_fps"] = paintSeconds > 0 ? frames / paintSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(allocations);
    state.counters["ratio"] = floorSeconds > 0 ? paintSeconds / floorSeconds : 0;
}
BENCHMARK(BM_RankBoardAndTicker)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
