#include "auto/XmapPathFinder.h"

#include <algorithm>

#include "auto/XmapData.h"

namespace {

// The walk over every simple path, on one path that grows and shrinks in place. Taking the first
// complete path of the best standing in depth-first order is what choosing the best candidate of
// each map's links, level by level, gives: the standing depends on the path alone and ties keep
// the earlier path at every level.
struct Walk {
    const XmapData& graph;
    int32_t target;
    XmapPathFinder::Path path;
    std::vector<bool> onPath;
    std::optional<XmapPathFinder::Path> best;

    bool holds(int32_t map) const { return map >= 0 && size_t(map) < onPath.size() && onPath[size_t(map)]; }
    void mark(int32_t map, bool on) {
        if (map < 0) return;
        if (size_t(map) >= onPath.size()) onPath.resize(size_t(map) + 1, false);
        onPath[size_t(map)] = on;
    }
    void visit() {
        const int32_t last = path.back();
        if (last == target) {
            if (!best || XmapPathFinder::isBetter(path, *best)) best = path;
            return;
        }
        const std::vector<MapNext>* links = graph.linksFrom(last);
        if (!links) return;
        for (const MapNext& link : *links) {
            // A negative id can only stand once: it is looked up in the path itself.
            if (link.MapID < 0 ? std::find(path.begin(), path.end(), link.MapID) != path.end() : holds(link.MapID))
                continue;
            path.push_back(link.MapID);
            mark(link.MapID, true);
            visit();
            mark(link.MapID, false);
            path.pop_back();
        }
    }
};

}  // namespace

std::optional<XmapPathFinder::Path> XmapPathFinder::searchPaths(const XmapData& graph, int32_t target, const Path& path) {
    if (path.empty()) return std::nullopt;
    Walk walk{graph, target, path, {}, std::nullopt};
    for (const int32_t map : path) walk.mark(map, true);
    walk.visit();
    return walk.best;
}

std::optional<XmapPathFinder::Path> XmapPathFinder::findPath(const XmapData& graph, int32_t from, int32_t to) {
    return searchPaths(graph, to, startPath(from));
}

XmapPathFinder::Path XmapPathFinder::extendPath(const Path& path, int32_t map) {
    Path longer;
    longer.reserve(path.size() + 1);
    longer = path;
    longer.push_back(map);
    return longer;
}

std::optional<XmapPathFinder::Path> XmapPathFinder::pickBest(const std::vector<Path>& paths) {
    if (paths.empty()) return std::nullopt;
    const Path* best = &paths.front();
    for (size_t i = 1; i < paths.size(); ++i)
        if (isBetter(paths[i], *best)) best = &paths[i];
    return *best;
}

bool XmapPathFinder::isBetter(const Path& a, const Path& b) {
    const bool da = hasDetourHop(a), db = hasDetourHop(b);
    if (da != db) return db;
    return a.size() < b.size();
}

bool XmapPathFinder::hasDetourHop(const Path& path) {
    for (size_t i = 0; i + 2 < path.size(); ++i)
        if (path[i + 1] == 102 && path[i + 2] == 24 && (path[i] == 27 || path[i] == 28 || path[i] == 29)) return true;
    return false;
}
