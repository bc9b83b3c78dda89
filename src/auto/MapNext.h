#pragma once
// One outgoing link of the travel's map graph: the map it leads to, how it is taken and the
// parameters of that way.
#include <cstdint>
#include <vector>

// How a link is taken.
enum class LinkKind : int32_t {
    // Walk into the map exit that leads to the target map (no parameters).
    AutoWaypoint = 0,
    // Talk to an NPC and choose menu entries: [NPC template, first index, further indices ...].
    NpcMenu = 1,
    // Talk to an NPC, choose a menu entry, then an entry of its list: [NPC template, menu, entry].
    NpcPanel = 2,
    // No built-in link is of this kind.
    Position = 3,
    // Choose an entry of the capsule destination list: [entry].
    Capsule = 4,
};

class MapNext {
public:
    MapNext(int32_t mapID, LinkKind type, std::vector<int32_t> info) : MapID(mapID), Type(type), Info(std::move(info)) {}

    int32_t MapID;
    LinkKind Type;
    std::vector<int32_t> Info;

    bool operator==(const MapNext&) const = default;
};
