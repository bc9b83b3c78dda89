// The per-tick step of 100 other characters walking the server's way points on a flat map (one
// ground row, no effects): each character's update as the game screen's world step runs it, then
// the footprints they leave (the ground markers' update), on a clock of 20 ms a tick, counting
// the allocations of the measured ticks (the goal is none). The floor, in the same run, does the
// same work the plainest way: 100 plain records stepped toward the same way points by the same
// speed with the same ground test, turned to face their way, a footprint every sixth tick while
// running kept in a plain list for its 600 ms. Both must end at the same positions with the same
// footprints; the ratio is last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "world/Char.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"

#include "AllocCounter.h"

namespace {

constexpr int kChars = 100;
constexpr int kWidth = 400, kHeight = 12, kGroundRow = 10;
constexpr int kGroundY = kGroundRow * 24;
constexpr int kTicks = 200, kTickMs = 20;
constexpr int kSpeed = 4, kPrintEvery = 6, kPrintMs = 600;

std::shared_ptr<host::testing::ManualClock> clock_;

void setUp() {
    static const bool once = [] {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel, const std::string&) {});
        clock_ = std::make_shared<host::testing::ManualClock>();
        host::Services s = host::servicesSnapshot();
        s.clock = clock_;
        static host::ScopedServices scoped(s);
        std::vector<int32_t> grid(size_t(kWidth) * kHeight, 0);
        for (int c = 0; c < kWidth; ++c) grid[size_t(kGroundRow * kWidth + c)] = 1;
        TileMap::setGrid(kWidth, kHeight, grid);
        for (int c = 0; c < kWidth; ++c) TileMap::types[size_t(kGroundRow * kWidth + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = kWidth * 24;
        TileMap::pixelHeight = kHeight * 24;
        TileMap::mapId = 8;
        // The camera looks away from the walkers: no footsteps are played.
        GameScr::cameraX = GameScr::cameraTargetX = -10000;
        Char::me()->cameraFollows = false;
        GameScr::viewWidth = 480;
        return true;
    }();
    (void)once;
}

int startX(int i) { return 200 + i * 90; }
int targetX(int i, int k) { return startX(i) + 20 * (k + 1); }

// One tick of the clock and the game's tick counter, as the game advances them; every walk starts
// at the same tick.
void advance() {
    clock_->advanceMs(kTickMs);
    ++GameCanvas::gameTick;
}

// Each character gets three way points of 20 pixels to the right, as the server sends them.
void queueWalks() {
    GameScr::players.clear();
    for (int i = 0; i < kChars; ++i) {
        auto c = std::make_shared<Char>();
        c->charId = 1000 + i;
        c->x = startX(i);
        c->y = kGroundY;
        c->hp = c->hpFull = 100;
        c->waypoints.reserve(8);
        for (int k = 0; k < 3; ++k) c->moveToServerPos(targetX(i, k), kGroundY, 0);
        GameScr::players.add(c);
    }
}

// What a side ends with: the sum of the characters' x, and the footprints on the ground at the
// tick the walks are half done.
constexpr int kHalfway = 9;
struct End {
    int64_t xs = 0;
    int64_t prints = 0;
    bool operator==(const End&) const = default;
};

// The game's ticks over one walk; the allocations of all but the first tick are counted.
End gameWalk(int64_t& allocations) {
    End e;
    GameCanvas::gameTick = 0;
    queueWalks();
    PopupBase::groundMarkers.clear();
    for (int t = 0; t < kTicks; ++t) {
        advance();
        const int64_t before = benchalloc::allocations.load();
        for (const auto& c : GameScr::players) c->update();
        PopupBase::updateLists();
        // The first tick takes the first way point; the queues keep their room from here on.
        if (t > 0) allocations += benchalloc::allocations.load() - before;
        if (t == kHalfway) e.prints = PopupBase::groundMarkers.size();
    }
    for (const auto& c : GameScr::players) e.xs += c->x;
    return e;
}

// ---- the floor: plain records doing the same steps ----

struct Plain {
    int x, y, facing, next;
};
struct Print {
    int x, y;
    int64_t end;
};

End floorWalk(std::vector<Plain>& plain, std::vector<Print>& prints) {
    for (int i = 0; i < kChars; ++i) plain[size_t(i)] = {startX(i), kGroundY, 1, 0};
    prints.clear();
    End e;
    GameCanvas::gameTick = 0;
    for (int t = 0; t < kTicks; ++t) {
        advance();
        const int64_t now = clock_->wallMillisUtc();
        for (size_t i = 0; i < plain.size(); ++i) {
            Plain& p = plain[i];
            if (p.next >= 3) continue;
            const int target = targetX(int(i), p.next);
            const int d = target - p.x;
            p.facing = d < 0 ? -1 : 1;
            const int step = d > kSpeed ? kSpeed : (d < -kSpeed ? -kSpeed : d);
            if (TileMap::hasType(p.x + step, p.y, TileMap::TILE_GROUND)) p.x += step;
            if (GameCanvas::gameTick % kPrintEvery == 0)
                prints.push_back({p.x - p.facing * 8, p.y + 16, now + kPrintMs});
            if (p.x == target) ++p.next;
        }
        std::erase_if(prints, [now](const Print& f) { return now > f.end; });
        if (t == kHalfway) e.prints = int64_t(prints.size());
    }
    for (const Plain& p : plain) e.xs += p.x;
    benchmark::DoNotOptimize(prints.data());
    return e;
}

void BM_CharUpdate(benchmark::State& state) {
    setUp();
    std::vector<Plain> plain(kChars);
    std::vector<Print> prints;
    prints.reserve(4096);
    int64_t allocations = 0, ticks = 0, warmUp = 0;
    // A walk before the measured ones: the footprints' spares and the lists reach their size.
    gameWalk(warmUp);
    floorWalk(plain, prints);
    End game, floor;
    double gameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game = gameWalk(allocations);
        const auto t1 = std::chrono::steady_clock::now();
        floor = floorWalk(plain, prints);
        const auto t2 = std::chrono::steady_clock::now();
        ticks += kTicks - 1;
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!(game == floor)) break;
    }
    if (!(game == floor)) {
        std::printf("the game ends at x sum %lld with %lld footprints, the floor at %lld with %lld\n",
                    static_cast<long long>(game.xs), static_cast<long long>(game.prints),
                    static_cast<long long>(floor.xs), static_cast<long long>(floor.prints));
        state.SkipWithError("the characters and the floor end apart");
        return;
    }
    const double perTick = double(allocations) / double(ticks ? ticks : 1);
    if (allocations != 0) benchmain::fail("the characters' update allocated", std::to_string(perTick) + " times a tick");
    state.counters["allocations_per_tick"] = perTick;
    state.counters["footprints"] = double(game.prints);
    state.counters["game_us_per_tick"] = gameSeconds * 1e6 / double(ticks ? ticks : 1);
    state.counters["floor_us_per_tick"] = floorSeconds * 1e6 / double(ticks ? ticks : 1);
    state.counters["ratio"] = floorSeconds > 0 ? gameSeconds / floorSeconds : 0;
}
BENCHMARK(BM_CharUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
