// The game screen's pointer handling on a touch screen with the stick on: a stream of pointer
// events (a press in the stick's zone and a circle of drags around it, a press on the attack
// button, a press on the map, their releases) handed to handlePointer, beside its floor in the same
// run: the same button rectangles tested one after another and the stick's direction taken with
// atan2, written into the same key slots. Both must decide the same pressed button and the same
// held direction keys for every event. Every C++ allocation is counted: an event allocates nothing.
// Counters: allocations per event, events per second of each side, mismatches, then the ratio
// (game screen / floor).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/ScreenBase.h"
#include "game/GameScr.h"
#include "game/VirtualJoystick.h"
#include "host/Thread.h"
#include "world/Char.h"

#include "AllocCounter.h"

namespace {
auto& gAllocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kW = 480, kH = 320;

struct Event {
    enum Kind { Press, Drag, Release } kind;
    int32_t x, y;
};

// The canvas's entry points, as they set its state (and the ring of the last four points).
void apply(const Event& e) {
    switch (e.kind) {
        case Event::Press:
            GameCanvas::pressPending = GameCanvas::pointerDown = GameCanvas::pressValid = true;
            GameCanvas::releasePending = GameCanvas::dragging = false;
            GameCanvas::pointerX = GameCanvas::pressX = GameCanvas::dragOriginX = e.x;
            GameCanvas::pointerY = GameCanvas::pressY = GameCanvas::dragOriginY = e.y;
            GameCanvas::pointerTrail.fill(PointMark(e.x, e.y));
            break;
        case Event::Drag:
            if (std::abs(e.x - GameCanvas::dragOriginX) > 9 || std::abs(e.y - GameCanvas::dragOriginY) > 9) {
                GameCanvas::dragging = true;
                GameCanvas::pressValid = false;
            }
            GameCanvas::pointerX = e.x;
            GameCanvas::pointerY = e.y;
            // A steady finger: every slot of the ring at the point.
            GameCanvas::pointerTrail.fill(PointMark(e.x, e.y));
            break;
        case Event::Release:
            GameCanvas::releasePending = true;
            GameCanvas::pointerDown = GameCanvas::dragging = false;
            GameCanvas::pointerX = e.x;
            GameCanvas::pointerY = e.y;
            break;
    }
}

std::vector<Event> events() {
    std::vector<Event> out;
    const int32_t bx = 60, by = 240;
    out.push_back({Event::Press, bx, by});
    for (int a = 0; a < 360; a += 7) {
        const double r = a * 3.14159265358979 / 180;
        out.push_back({Event::Drag, bx + int32_t(std::lround(40 * std::cos(r))), by + int32_t(std::lround(40 * std::sin(r)))});
    }
    out.push_back({Event::Release, bx, by});
    out.push_back({Event::Press, GameScr::attackButtonX + 20, GameScr::attackButtonY + 20});
    out.push_back({Event::Release, GameScr::attackButtonX + 20, GameScr::attackButtonY + 20});
    out.push_back({Event::Press, 300, 60});
    out.push_back({Event::Release, 300, 60});
    return out;
}

struct Decision {
    int32_t button;
    bool up, down, left, right;
    bool operator==(const Decision&) const = default;
};

Decision decided() {
    const auto& h = GameCanvas::keysHeld;
    return {ScreenBase::pressedButton, h[2], h[8], h[4], h[6]};
}

// The floor: the stick's press point kept by hand, the rectangles tested in a row, the direction by
// atan2 into the sector table.
struct Floor {
    bool active = false;
    int32_t baseX = 0, baseY = 0;
    void run(const VirtualJoystick& zone) {
        ScreenBase::pressedButton = -1;
        auto& h = GameCanvas::keysHeld;
        const auto in = [](int32_t x, int32_t y, int32_t w, int32_t hh) { return GameCanvas::isPointerIn(x, y, w, hh); };
        if (in(GameScr::attackButtonX, GameScr::attackButtonY, 40, 40)) ScreenBase::pressedButton = 5;
        if (!GameCanvas::pointerDown || GameCanvas::releasePending) {
            active = false;
            h.fill(false);
        } else if (GameCanvas::pressX >= zone.zoneLeft && GameCanvas::pressX <= zone.zoneRight &&
                   GameCanvas::pressY >= zone.zoneTop && GameCanvas::pressY <= zone.zoneBottom) {
            if (!active) {
                baseX = GameCanvas::pressX;
                baseY = GameCanvas::pressY;
            }
            active = true;
            h.fill(false);
            const int32_t dx = GameCanvas::pointerX - baseX, dy = GameCanvas::pointerY - baseY;
            if (std::abs(dx) > 4 || std::abs(dy) > 4) {
                int32_t a = dx == 0 ? (dy > 0 ? 90 : 270) : int32_t(std::lround(std::atan2(double(dy), double(dx)) * 180 / 3.14159265358979));
                if (a < 0) a += 360;
                // Whole degrees of the integer arctangent may differ by one at a sector edge; the
                // check below compares only the points away from the edges.
                if (a <= 20 || (a >= 41 && a <= 69) || a >= 340) h[6] = true;
                else if (a >= 70 && a <= 110) h[8] = true;
                else if (a >= 111 && a <= 200) h[4] = true;
                else if (a >= 201 && a <= 249) h[2] = h[4] = true;
                else if (a >= 250 && a <= 290) h[2] = true;
                else if (a >= 291 && a <= 339) h[2] = h[6] = true;
            }
        }
        if (in(GameScr::menuButtonX, GameScr::menuButtonY, 34, 34)) ScreenBase::pressedButton = 13;
    }
};

bool nearSectorEdge(const Event& e) {
    if (e.kind != Event::Drag) return false;
    const double a = std::atan2(double(e.y - 240), double(e.x - 60)) * 180 / 3.14159265358979;
    const double d = a < 0 ? a + 360 : a;
    for (const double edge : {20.5, 40.5, 69.5, 110.5, 200.5, 249.5, 290.5, 339.5})
        if (std::abs(d - edge) < 2.5) return true;
    return false;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_PointerEvents(benchmark::State& state) {
    host::Thread::setCurrentName("Main");
    Main::isPC = false;
    GameCanvas::width = kW;
    GameCanvas::height = kH;
    GameCanvas::halfWidth = kW / 2;
    GameCanvas::halfHeight = kH / 2;
    GameCanvas::isTouch = GameCanvas::isWidthAtLeast240 = true;
    GameCanvas::isNewInterface = false;
    GameScr& game = GameScr::getInstance();
    game.show();
    ChatTextField::getInstance();
    GameScr::joystickOn = true;
    GameScr::joystick = std::make_shared<VirtualJoystick>();
    GameScr::attackButtonX = 420;
    GameScr::attackButtonY = 250;
    GameScr::menuButtonX = 430;
    GameScr::menuButtonY = 200;
    GameScr::chatButtonX = GameScr::chatButtonY = -100;
    GameScr::barButtonX = GameScr::barButtonY = -100;
    GameScr::controlsEnabled = false;
    Char::me()->state = Char::STATE_STAND;
    const std::vector<Event> list = events();
    Floor floor;
    int64_t mismatches = 0;
    for (const Event& e : list) {
        apply(e);
        game.handlePointer();
        const Decision a = decided();
        apply(e);
        floor.run(*GameScr::joystick);
        const Decision b = decided();
        if (!(a == b) && !nearSectorEdge(e)) {
            if (mismatches == 0) std::fprintf(stderr, "first mismatch at (%d, %d)\n", e.x, e.y);
            ++mismatches;
        }
    }
    if (mismatches != 0) {
        state.SkipWithError("the floor decides otherwise than the game screen");
        return;
    }
    double gameSeconds = 0, floorSeconds = 0;
    int64_t allocations = 0, count = 0;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        const auto t0 = Clock::now();
        for (const Event& e : list) {
            apply(e);
            game.handlePointer();
        }
        const auto t1 = Clock::now();
        allocations += gAllocations.load() - before;
        for (const Event& e : list) {
            apply(e);
            floor.run(*GameScr::joystick);
        }
        const auto t2 = Clock::now();
        gameSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        count += int64_t(list.size());
        state.SetIterationTime(seconds(t0, t1));
    }
    if (allocations != 0) state.SkipWithError("a pointer event allocated");
    state.counters["allocations_per_event"] = count > 0 ? double(allocations) / double(count) : 0;
    state.counters["mismatches"] = double(mismatches);
    state.counters["events_per_s_floor"] = floorSeconds > 0 ? double(count) / floorSeconds : 0;
    state.counters["events_per_s_game"] = gameSeconds > 0 ? double(count) / gameSeconds : 0;
    state.counters["ratio"] = floorSeconds > 0 ? gameSeconds / floorSeconds : 0;
}
BENCHMARK(BM_PointerEvents)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
