#include "auto/XmapPathFinder.h"

#include <algorithm>

#include "auto/XmapData.h"

std::optional<XmapPathFinder::Path> XmapPathFinder::searchPaths(const XmapData& graph, int32_t target, const Path& path) {
    if (path.empty()) return std::nullopt;
    const int32_t last = path.back();
    if (last == target) return path;
    const std::vector<MapNext>* links = graph.linksFrom(last);
    if (!links) return std::nullopt;
    std::vector<Path> candidates;
    for (const MapNext& link : *links) {
        if (std::find(path.begin(), path.end(), link.MapID) != path.end()) continue;
        if (auto found = searchPaths(graph, target, extendPath(path, link.MapID))) candidates.push_back(std::move(*found));
    }
    return pickBest(candidates);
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
