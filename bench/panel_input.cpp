// The classic panel's list input and motion: a 200-row list thrown up and down by a scripted finger
// (a press, four quick drag steps, the release, then the list flying and easing) for 600 ticks, each
// tick the panel's key and pointer step and its slide-and-scroll step, beside its floor in the same
// run: the same drag, throw and eased-scroll arithmetic on plain integers. Both must show the same
// scroll position on every tick. Every C++ allocation is counted: a tick allocates nothing.
// Counters: allocations per tick, ticks per second of each side, mismatches, then the ratio
// (panel / floor).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/InfoMessage.h"
#include "host/Thread.h"
#include "panel/TabPanel.h"

#include "AllocCounter.h"

namespace {

constexpr int kW = 480, kH = 320, kRows = 200, kTicks = 600, kCycle = 30;

// The finger at tick t of a cycle: pressed at 0, four drag steps of 12 pixels (up on even cycles,
// down on odd ones), lifted at 5; then the list flies on its own.
void finger(int tick) {
    const int cycle = tick / kCycle, t = tick % kCycle;
    const int32_t dir = cycle % 2 == 0 ? -1 : 1;
    const int32_t y0 = dir < 0 ? 260 : 120;
    if (t == 0) {
        GameCanvas::pointerDown = GameCanvas::pressValid = GameCanvas::pressPending = true;
        GameCanvas::releasePending = false;
        GameCanvas::pointerX = GameCanvas::pressX = 100;
        GameCanvas::pointerY = GameCanvas::pressY = y0;
    } else if (t <= 4) {
        GameCanvas::pointerY = y0 + dir * 12 * t;
        GameCanvas::pressValid = false;
    } else if (t == 5) {
        GameCanvas::pointerDown = false;
        GameCanvas::releasePending = true;
    } else {
        GameCanvas::releasePending = GameCanvas::pressPending = false;
    }
}

// The floor: the drag, the throw and the easing of the list, on plain integers.
struct Floor {
    int32_t y = 0, target = 0, max = 0, remainder = 0, speed = 0;
    std::array<int32_t, 3> trail{};
    bool dragging = false;

    void tick() {
        // The motion first, as the panel's per-tick step runs before its input step.
        if (speed != 0 && !dragging) {
            const int32_t t = target + speed / 100;
            if (t < 0) target = 0;
            else if (t > max) target = max;
            else target = y = t;
            speed = 9 * speed < -999 || 9 * speed > 999 ? 9 * speed / 10 : 0;
        }
        if (target != y && !dragging) {
            const int32_t s = remainder + 4 * (target - y);
            remainder = s & 15;
            y += s >> 4;
        }
        const int32_t py = GameCanvas::pointerY;
        if (GameCanvas::pointerDown) {
            if (!dragging) {
                trail.fill(py);
                dragging = true;
                speed = 0;
            } else {
                const int32_t d = py - trail[0];
                trail = {py, trail[0], trail[1]};
                target -= d;
                if (target > max) target = max;
                if (target < 0) target = 0;
                y -= y < 0 || y > max ? d / 2 : d;
            }
        }
        if (GameCanvas::releasePending && dragging) {
            dragging = false;
            if (y < 0) target = 0;
            else if (y > max) target = max;
            else speed = py - trail[2] >= 11 ? -1000 : py - trail[2] <= -11 ? 1000 : 0;
        }
    }
};

void start(TabPanel& p) {
    for (int i = 0; i < kRows; ++i) p.friends.add(std::make_shared<InfoMessage>("Sức mạnh"));
    p.openFriends();
    p.isShown = true;
    p.openingTicks = 0;
    p.selectedRow = -1;
    GameCanvas::pointerDown = GameCanvas::releasePending = false;
}

// Runs both over the ticks; the scroll of each tick into the rows.
void run(TabPanel& p, Floor& f, std::vector<int32_t>* panelRows, std::vector<int32_t>* floorRows, double* panelS,
         double* floorS) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (int t = 0; t < kTicks; ++t) {
        finger(t);
        ++GameCanvas::gameTick;
        p.updateSlideAndScroll();
        p.updateKey();
        if (panelRows) (*panelRows)[size_t(t)] = p.scrollY;
    }
    const auto t1 = Clock::now();
    for (int t = 0; t < kTicks; ++t) {
        finger(t);
        f.tick();
        if (floorRows) (*floorRows)[size_t(t)] = f.y;
    }
    const auto t2 = Clock::now();
    *panelS += std::chrono::duration<double>(t1 - t0).count();
    *floorS += std::chrono::duration<double>(t2 - t1).count();
}

void BM_PanelFling(benchmark::State& state) {
    host::Thread::setCurrentName("Main");
    Main::isPC = true;
    GameCanvas::width = kW;
    GameCanvas::height = kH;
    GameCanvas::isTouch = true;
    TabPanel::resetState();
    auto panel = std::make_shared<TabPanel>();
    GameCanvas::panel = panel;
    start(*panel);
    Floor floor;
    floor.max = panel->scrollMax;
    std::vector<int32_t> a(kTicks), b(kTicks);
    double panelS = 0, floorS = 0;
    run(*panel, floor, &a, &b, &panelS, &floorS);
    int64_t mismatches = 0;
    for (int t = 0; t < kTicks; ++t)
        if (a[size_t(t)] != b[size_t(t)]) {
            if (mismatches == 0) std::fprintf(stderr, "first mismatch at tick %d: %d vs %d\n", t, a[size_t(t)], b[size_t(t)]);
            ++mismatches;
        }
    if (mismatches != 0) {
        state.SkipWithError("the floor scrolls otherwise than the panel");
        return;
    }
    if (*std::max_element(a.begin(), a.end()) < 100) {
        state.SkipWithError("the list was never thrown far");
        return;
    }
    panelS = floorS = 0;
    int64_t allocations = 0, ticks = 0;
    for (auto _ : state) {
        const int64_t before = benchalloc::allocations.load();
        const double s = panelS;
        run(*panel, floor, nullptr, nullptr, &panelS, &floorS);
        allocations += benchalloc::allocations.load() - before;
        ticks += kTicks;
        state.SetIterationTime(panelS - s);
    }
    if (allocations != 0) state.SkipWithError("a tick allocated");
    state.counters["allocations_per_tick"] = ticks > 0 ? double(allocations) / double(ticks) : 0;
    state.counters["mismatches"] = double(mismatches);
    state.counters["floor_ticks_per_s"] = floorS > 0 ? double(ticks) / floorS : 0;
    state.counters["panel_ticks_per_s"] = panelS > 0 ? double(ticks) / panelS : 0;
    state.counters["ratio"] = floorS > 0 ? panelS / floorS : 0;
    GameCanvas::panel.reset();
}
BENCHMARK(BM_PanelFling)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
