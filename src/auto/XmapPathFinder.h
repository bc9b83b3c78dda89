#pragma once
// The travel's path search: the best simple path over the map graph from a start to a target, by
// a depth-first walk over every simple path. A path through the detour hop (27, 28 or 29) → 102 →
// 24 loses against any path without it; then the shorter path wins, then the one met first with
// each map's links tried in table order. No state between searches.
#include <cstdint>
#include <optional>
#include <vector>

class XmapData;

class XmapPathFinder {
public:
    using Path = std::vector<int32_t>;

    // The best simple path over the graph that starts with path and ends at target; path holds at
    // least one map.
    static std::optional<Path> searchPaths(const XmapData& graph, int32_t target, const Path& path);
    static std::optional<Path> findPath(const XmapData& graph, int32_t from, int32_t to);
    static Path startPath(int32_t map) { return {map}; }
    static Path extendPath(const Path& path, int32_t map);
    static std::optional<Path> pickBest(const std::vector<Path>& paths);
    static bool isBetter(const Path& a, const Path& b);
    static bool hasDetourHop(const Path& path);
};
