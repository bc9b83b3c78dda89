// The own character's automatic focus over 100 monsters and 100 other characters spread around it
// (a fifth of them in reach), searched from scratch every tick, counting the allocations of the
// measured searches: the goal is none. The floor, in the same run: the same search done plainly
// over arrays of positions (nearest in the skill's box, monsters before characters). Both must pick
// the same monster; the ratio is last.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

#include "AllocCounter.h"

namespace {
// Times updateFocus and a hand-written scan over one shared world, then turns their results into
// an exit status. setUp fills the static lists of GameScr once, and both benchmarks call it first,
// so they search the same objects in either order. The first one reads the allocation counter
// before and after each batch, and both publish their last pick as a counter. The reporter in main
// copies times and counters out of the finished runs, and the comparison is made only after all
// runs have ended.
auto& gAllocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kObjects = 100, kSearches = 500;
constexpr int kMeX = 2000, kMeY = 240, kRangeX = 60, kRangeY = 40;

// Offsets around the own character: every fifth object within the box.
int offsetX(int i, int salt) { return i % 5 == 0 ? (i * 7 + salt) % (2 * kRangeX) - kRangeX : 200 + i * 13 + salt; }
int offsetY(int i) { return i % 5 == 0 ? (i * 3) % 40 - 30 : 0; }

std::shared_ptr<SkillTemplate> gTemplate;

// The library may enter a benchmark function several times while it settles the iteration count.
// The static initialiser runs once, so the lists keep 100 objects each instead of growing with
// each entry.
void setUp() {
    static const bool once = [] {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel, const std::string&) {});
        TileMap::mapId = 8;
        auto me = Char::me();
        me->x = kMeX;
        me->y = kMeY;
        gTemplate = std::make_shared<SkillTemplate>();
        gTemplate->useKind = 1;
        auto s = std::make_shared<Skill>();
        s->template_ = gTemplate;
        s->rangeX = kRangeX;
        s->rangeY = kRangeY;
        me->currentSkill = s;
        for (int i = 0; i < kObjects; ++i) {
            // The largest x is 2000 + 1490 = 3490, so the casts to int16_t lose nothing.
            auto m = std::make_shared<Mob>(i, false, false, false, false, false, 0, 0, 100, 1, 100,
                                           int16_t(kMeX + offsetX(i, 3)), int16_t(kMeY + offsetY(i)),
                                           int8_t(Mob::MOB_STAND), 0);
            GameScr::mobs.add(m);
            auto c = std::make_shared<Char>();
            c->charId = 1000 + i;
            c->x = kMeX + offsetX(i, 11);
            c->y = kMeY + offsetY(i);
            c->state = Char::STATE_STAND;
            GameScr::players.add(c);
        }
        return true;
    }();
    (void)once;
}

void BM_UpdateFocus(benchmark::State& state) {
    setUp();
    auto me = Char::me();
    int64_t allocations = 0, searches = 0;
    int picked = -1;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        for (int t = 0; t < kSearches; ++t) {
            // The state is put back before each call, so a target or delay left by one search
            // cannot shorten the next. These resets lie inside both the timed and the counted
            // span.
            me->focusMob.reset();
            me->focusChar.reset();
            Char::focusManual = false;
            me->focusSearchDelay = 0;
            GameCanvas::gameTick = 1;
            me->updateFocus();
        }
        allocations += gAllocations.load() - before;
        searches += kSearches;
        picked = me->focusMob ? me->focusMob->mobId : -1;
    }
    state.counters["allocations per search"] = double(allocations) / double(searches ? searches : 1);
    state.counters["picked"] = picked;
}
BENCHMARK(BM_UpdateFocus)->Unit(benchmark::kMicrosecond);

// ---- the floor: the same nearest-in-box search over plain arrays ----

struct Point {
    int x, y, id;
};

// Positions are copied before the timed loop, so the floor pays for the scan alone.
void BM_UpdateFocusFloor(benchmark::State& state) {
    setUp();
    std::vector<Point> mobs, chars;
    for (const auto& m : GameScr::mobs) mobs.push_back({m->x, m->y, m->mobId});
    for (const auto& c : GameScr::players) chars.push_back({c->x, c->y, c->charId});
    // The box is inclusive: x from 1930 to 2070, y from 180 to 270. It holds every near offset.
    const int left = kMeX - (kRangeX + 10), right = kMeX + kRangeX + 10;
    const int top = kMeY - 20 - kRangeY, bottom = kMeY + 30;
    int picked = -1;
    for (auto _ : state) {
        for (int t = 0; t < kSearches; ++t) {
            int best = -1, bestChar = -1, id = -1;
            for (const Point& p : mobs) {
                if (p.x < left || p.x > right || p.y < top || p.y > bottom) continue;
                // Distance is the larger of the two axis gaps, so an offset of (-2, 5) counts as
                // 5.
                const int d = std::max(std::abs(p.x - kMeX), std::abs(p.y - kMeY));
                // The strict comparison keeps the earlier of two equally near monsters.
                if (best < 0 || d < best) {
                    best = d;
                    id = p.id;
                }
            }
            for (const Point& p : chars) {
                if (p.x < left || p.x > right || p.y < top || p.y > bottom) continue;
                const int d = std::max(std::abs(p.x - kMeX), std::abs(p.y - kMeY));
                if (bestChar < 0 || d < bestChar) bestChar = d;
            }
            // A character wins only when strictly nearer. The data reaches this tie: offset (-2,
            // 5) of monster 25 and (-4, -5) of character 75 both give 5, so the monster stays.
            // With no monster in the box, id is already -1.
            if (bestChar >= 0 && bestChar < best) id = -1;
            // Keeps the compiler from dropping the scan as unused work.
            benchmark::DoNotOptimize(id);
            picked = id;
        }
    }
    state.counters["picked"] = picked;
}
BENCHMARK(BM_UpdateFocusFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        // The two picks start at different values that no run reports, so filtering out either
        // benchmark ends as a mismatch instead of a false agreement.
        double focus = 0, floor = 0, focusPick = -2, floorPick = -3, allocations = -1;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                // Time per iteration, which is 500 searches on both sides in the same unit, so the
                // ratio needs no scaling.
                const double t = r.GetAdjustedRealTime();
                // The exact name leaves out aggregate rows, whose names carry a suffix such as
                // _mean. With repetitions, the last one stands.
                if (r.benchmark_name() == "BM_UpdateFocus") {
                    focus = t;
                    focusPick = r.counters.at("picked");
                    allocations = r.counters.at("allocations per search");
                } else if (r.benchmark_name() == "BM_UpdateFocusFloor") {
                    floor = t;
                    floorPick = r.counters.at("picked");
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.focusPick != reporter.floorPick) {
        std::printf("MISMATCH: the focus picks monster %.0f, the floor %.0f\n", reporter.focusPick, reporter.floorPick);
        return 1;
    }
    std::printf("allocations per search over 100 monsters and 100 characters: %.3f (goal 0)\n", reporter.allocations);
    if (reporter.floor > 0) std::printf("ratio focus / floor: %.1f\n", reporter.focus / reporter.floor);
    // Even one allocation in the reported run makes the exit status 1; the ratio never affects it.
    return reporter.allocations > 0 ? 1 : 0;
}
