// The travel's path search over the built-in map graph: the worst single search (from 50, for a
// race-2 character past main task 31, towards a map that no link reaches, so that every simple
// path from 50 is walked: 58,897 calls) and the total over every start map of the graph towards
// map 24. The floor, in the same run: a plain breadth-first search over the same link table. Both
// must agree on which maps are reachable, and the search's path may never be shorter than the
// breadth-first one. The goal is at most 5 ms for the worst search; the ratio (search / floor,
// over both parts) is last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "auto/XmapData.h"
#include "auto/XmapPathFinder.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWorstStart = 50, kUnreachable = 164, kStation = 24;

const XmapData& graph() {
    static const bool once = [] {
        Char::me()->race = 2;
        Char::me()->task = std::make_shared<TaskRecord>();
        Char::me()->task->taskId = 31;
        XmapData::getInstance().buildLinks();
        return true;
    }();
    (void)once;
    return XmapData::getInstance();
}

// The number of maps on the shortest way (by links), or none.
std::optional<size_t> plainBfs(const XmapData& d, int32_t from, int32_t to) {
    std::map<int32_t, size_t> seen{{from, 1}};
    std::deque<int32_t> queue{from};
    while (!queue.empty()) {
        const int32_t m = queue.front();
        queue.pop_front();
        if (m == to) return seen[m];
        if (const auto* links = d.linksFrom(m))
            for (const MapNext& l : *links)
                if (seen.emplace(l.MapID, seen[m] + 1).second) queue.push_back(l.MapID);
    }
    return std::nullopt;
}

std::vector<int32_t> startMaps(const XmapData& d) {
    std::vector<int32_t> out;
    for (const auto& [map, links] : *d.links) out.push_back(map);
    return out;
}

void BM_TravelSearchBesideABreadthFirstSearch(benchmark::State& state) {
    const XmapData& d = graph();
    const std::vector<int32_t> starts = startMaps(d);
    double floorSeconds = 0, searchSeconds = 0, worstSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool floorWorst = plainBfs(d, kWorstStart, kUnreachable).has_value();
        std::vector<std::optional<size_t>> floor;
        for (const int32_t s : starts) floor.push_back(plainBfs(d, s, kStation));
        const auto t1 = Clock::now();
        const bool searchWorst = XmapPathFinder::findPath(d, kWorstStart, kUnreachable).has_value();
        const auto t2 = Clock::now();
        std::vector<std::optional<XmapPathFinder::Path>> found;
        for (const int32_t s : starts) found.push_back(XmapPathFinder::findPath(d, s, kStation));
        const auto t3 = Clock::now();
        if (floorWorst || searchWorst) {
            state.SkipWithError("the unreachable map was reached");
            return;
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            if (floor[i].has_value() != found[i].has_value() || (found[i] && found[i]->size() < *floor[i])) {
                state.SkipWithError("the search and the breadth-first search disagree");
                return;
            }
        }
        benchmark::DoNotOptimize(found.data());
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        worstSeconds += std::chrono::duration<double>(t2 - t1).count();
        searchSeconds += std::chrono::duration<double>(t3 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1000;
    state.counters["ms_search_total"] = searchSeconds / n * 1000;
    state.counters["ms_search_worst"] = worstSeconds / n * 1000;
    state.counters["maps"] = double(starts.size());
    state.counters["ratio"] = floorSeconds > 0 ? searchSeconds / floorSeconds : 0;
}
BENCHMARK(BM_TravelSearchBesideABreadthFirstSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
