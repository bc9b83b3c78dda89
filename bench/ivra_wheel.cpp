// One game-screen frame of the new interface at zoom 2 on a software renderer, two pictures: the
// lucky wheel mid-spin (its paint runs the game screen's first) with the 21 lines of a twenty-spin
// in its result box, and the welfare panel's online tab whose six rows carry seven reward items
// each. The floor, in the same run, is that very frame's SDL work: every renderer call the
// painters made, recorded once and issued again straight to SDL; both must give the same pixels.
// Text is measured but not drawn (a quiet text service), so the allocations counted are the
// painters'. Reported: frames per second of both, the heap allocations of one frame once the
// images are cached and the texts made (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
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
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RewardReveal.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

#include "AllocCounter.h"
#include "IvraScreen.h"
#include "QuietText.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

namespace {

constexpr int kW = 960, kH = 640, kZoom = 2;
using Clock = std::chrono::steady_clock;

Message messageOf(const testserver::Body& b) { return Message(-48, std::vector<int8_t>(b.bytes.begin(), b.bytes.end())); }

void item(testserver::Body& b, int kind, int quantity) { b.i16(kind).i32(quantity).i8(0).i8(0); }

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
        IvraItemGrid::resetState();
        // Kinds without an icon picture: the slots, quantities and texts are what is measured.
        for (int k = 1; k <= 16; ++k)
            ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(int16_t(k), 12, 3, "Ngọc Mẫu " + std::to_string(k),
                                                                          "", 1, 0, int16_t(-1), int16_t(-1), true));
    }
    ~Stage() {
        LuckyWheelPanel::resetState();
        PhucLoiPanel::resetState();
        RewardReveal::resetState();
        ItemTemplateTable::resetState();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        GameScr::clearInstance();
        Char::resetState();
        Char::resetMe();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
};

testserver::Body wheelCells(int action, int32_t id) {
    testserver::Body b;
    b.i8(action).i32(id).i8(16);
    for (int p = 0; p < 16; ++p) item(b, p + 1, (p + 1) * 7);
    return b;
}

// The wheel after a twenty-spin, half-way through the next single spin.
bool setUpWheel() {
    LuckyWheelPanel& w = LuckyWheelPanel::getInstance();
    w.show();
    Message info = messageOf(wheelCells(0, w.pendingId));
    w.onWheelReply(info);
    for (const int count : {20, 1}) {
        w.requestSpin(count);
        testserver::Body b = wheelCells(1, w.pendingId);
        b.i8(count).i8(7);
        for (int i = 0; i < count; ++i) item(b, 1 + i % 16, 1 + i * 250);
        Message spin = messageOf(b);
        w.onWheelReply(spin);
        const int steps = count == 20 ? 1000 : 30;
        for (int i = 0; i < steps && w.spinning && w.stepsDone < (count == 20 ? 1000 : 30); ++i) w.stepSpin();
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
    }
    w.countLines();
    return w.spinning && w.resultLines.size() >= 21;
}

// The welfare panel synced, on its online tab, each row with seven items.
bool setUpWelfare() {
    PhucLoiPanel& p = PhucLoiPanel::getInstance();
    p.category = PhucLoiPanel::Category::Online;
    p.show();
    testserver::Body b;
    b.i32(p.pendingRequestId).i8(0).i8(0).i32(75).i64(150000).i8(2);
    const auto rows = [&](int n, bool targets) {
        b.i8(n);
        for (int i = 0; i < n; ++i) {
            if (targets) b.i64(10LL << i);
            b.flag(i == 0).i8(7);
            for (int m = 0; m < 7; ++m) item(b, 1 + (i + m) % 16, 1 + m * 3);
        }
    };
    rows(6, true);
    rows(7, false);
    rows(6, true);
    b.i8(0).i8(0);
    Message reply = messageOf(b);
    p.onWelfareReply(reply);
    return p.synced;
}

void frame(Stage& st, ScreenBase& screen) {
    st.surface->beginFrame();
    DrawContext g;
    screen.paint(g);
    st.surface->flush();
    SDL_RenderFlush(st.sdl.r);
}

void measure(benchmark::State& state, const char* what, const std::function<bool()>& setUp,
             const std::function<ScreenBase&()>& screen) {
    Stage st;
    if (!setUp()) {
        state.SkipWithError((std::string(what) + " is not set up").c_str());
        return;
    }
    ScreenBase& s = screen();
    // Warm-up: every image loads and every style is made.
    for (int i = 0; i < 5; ++i) frame(st, s);
    std::vector<sdlrec::Call> calls;
    SDL_SetRenderDrawColor(st.sdl.r, 40, 90, 140, 255);
    SDL_RenderClear(st.sdl.r);
    sdlrec::recording = &calls;
    frame(st, s);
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
        frame(st, s);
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
    if (allocations != 0) benchmain::fail(std::string("a frame of ") + what + " allocated", std::to_string(allocations) + " times");
    const double frames = double(state.iterations());
    state.counters["paint_fps"] = paintSeconds > 0 ? frames / paintSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["allocs_per_frame"] = double(allocations);
    state.counters["ratio"] = floorSeconds > 0 ? paintSeconds / floorSeconds : 0;
}

void BM_WheelMidSpin(benchmark::State& state) {
    measure(state, "the wheel mid-spin", setUpWheel, []() -> ScreenBase& { return LuckyWheelPanel::getInstance(); });
}
BENCHMARK(BM_WheelMidSpin)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WelfareOnlineTab(benchmark::State& state) {
    measure(state, "the welfare online tab", setUpWelfare, []() -> ScreenBase& { return PhucLoiPanel::getInstance(); });
}
BENCHMARK(BM_WelfareOnlineTab)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
