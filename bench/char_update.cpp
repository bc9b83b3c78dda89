// The per-tick update of 100 other characters walking the server's way points on a flat map (one
// ground row, no effects), through the game screen's update as the game runs it, counting the
// allocations of the measured ticks: the goal is none. The floor, in the same run: 100 plain
// records stepped toward the same targets by the same speed with a plain ground test. Both must
// end at the same positions; the ratio is last.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "world/Char.h"
#include "world/TileMap.h"

#include "AllocCounter.h"

namespace {
auto& gAllocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kChars = 100;
constexpr int kWidth = 400, kHeight = 12, kGroundRow = 10;
constexpr int kGroundY = kGroundRow * 24;
constexpr int kTicks = 200;

void setUp() {
    static const bool once = [] {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel, const std::string&) {});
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
        Char::me()->x = 12;
        Char::me()->y = kGroundY;
        Char::me()->state = Char::STATE_STAND;
        return true;
    }();
    (void)once;
}

int startX(int i) { return 200 + i * 90; }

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
        for (int k = 1; k <= 3; ++k) c->moveToServerPos(startX(i) + 20 * k, kGroundY, 0);
        GameScr::players.add(c);
    }
}

void BM_CharUpdate(benchmark::State& state) {
    setUp();
    int64_t allocations = 0, ticks = 0;
    int lastX = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queueWalks();
        // The first tick takes the first way point; the queues keep their room from here on.
        GameScr::getInstance().update();
        state.ResumeTiming();
        const int64_t before = gAllocations.load();
        for (int t = 1; t < kTicks; ++t) {
            if (++GameCanvas::gameTick > 10000) GameCanvas::gameTick = 0;
            GameScr::getInstance().update();
        }
        allocations += gAllocations.load() - before;
        ticks += kTicks - 1;
        lastX = GameScr::players.get(kChars - 1)->x;
    }
    state.counters["allocations per tick"] = double(allocations) / double(ticks ? ticks : 1);
    state.counters["last x"] = lastX;
}
BENCHMARK(BM_CharUpdate)->Unit(benchmark::kMicrosecond);

// ---- the floor: plain records stepped toward the same targets ----

struct Plain {
    int x, y;
    int targets[3];
    int next;
};

void BM_CharUpdateFloor(benchmark::State& state) {
    setUp();
    std::vector<Plain> plain(kChars);
    int lastX = 0;
    for (auto _ : state) {
        for (int i = 0; i < kChars; ++i) plain[size_t(i)] = {startX(i), kGroundY, {startX(i) + 20, startX(i) + 40, startX(i) + 60}, 0};
        for (int t = 0; t < kTicks; ++t) {
            for (Plain& p : plain) {
                if (p.next >= 3) continue;
                const int target = p.targets[p.next];
                const int step = target - p.x > 4 ? 4 : target - p.x;
                if (TileMap::hasType(p.x + step, p.y, TileMap::TILE_GROUND)) p.x += step;
                if (p.x == target) ++p.next;
            }
        }
        benchmark::DoNotOptimize(plain.data());
        lastX = plain.back().x;
    }
    state.counters["last x"] = lastX;
}
BENCHMARK(BM_CharUpdateFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two runs, their check and the ratio.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        double update = 0, floor = 0, updateX = 0, floorX = 0, allocations = -1;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                const double t = r.GetAdjustedRealTime();
                if (r.benchmark_name() == "BM_CharUpdate") {
                    update = t;
                    updateX = r.counters.at("last x");
                    allocations = r.counters.at("allocations per tick");
                } else if (r.benchmark_name() == "BM_CharUpdateFloor") {
                    floor = t;
                    floorX = r.counters.at("last x");
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.updateX != reporter.floorX) {
        std::printf("MISMATCH: the update ends at x %.0f, the floor at %.0f\n", reporter.updateX, reporter.floorX);
        return 1;
    }
    std::printf("allocations per tick of 100 characters: %.3f (goal 0)\n", reporter.allocations);
    if (reporter.floor > 0) std::printf("ratio update / floor: %.1f\n", reporter.update / reporter.floor);
    return reporter.allocations > 0 ? 1 : 0;
}
