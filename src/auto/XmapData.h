#pragma once
// The travel's map graph: which map leads to which and by what means (a map exit, an NPC's menu,
// an NPC's list, a capsule), built from two built-in tables of number rows and a few links that
// depend on the own character; the named groups of the destination menu; and the table-building
// step that may use a capsule first so that its destination list adds links. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auto/GroupMap.h"
#include "auto/MapNext.h"

class MapExit;

class XmapData {
public:
    static XmapData& getInstance();
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t homeMapBase = 21;
    static constexpr int32_t stationMapBase = 24;
    static constexpr int32_t specialCapsuleItem = 194;
    static constexpr int32_t normalCapsuleItem = 193;
    static constexpr int32_t gatedFrom = 19, gatedTo = 109;

    // "from to kind parameters..." and chains of maps joined by exits both ways.
    static const std::vector<std::string> specialLinkRows;
    static const std::vector<std::string> chainRows;

    std::vector<GroupMap> groups;
    // Absent until built and after every stop or re-plan.
    std::optional<std::map<int32_t, std::vector<MapNext>>> links;
    // The travel needs the table; a capsule was used and its destination list is awaited.
    bool needsTable = false;
    bool capsulePending = false;
    // When the capsule was used (wall clock, ms): a list that never comes ends the wait.
    int64_t capsuleSentAt = 0;
    static constexpr int64_t capsuleWaitMs = 5000;

    // A new table: the special rows, the chains, the home links, the market link, the gated link.
    void buildLinks();
    void buildGroups();
    bool hasLinks(int32_t map) const;
    // Null when the map has no entry.
    const std::vector<MapNext>* linksFrom(int32_t map) const;
    void addLink(int32_t from, int32_t to, LinkKind kind, std::vector<int32_t> info);
    void ensureEntry(int32_t map);
    // One capsule link from the current map per recognised entry of the panel's capsule list.
    void addCapsuleLinks(const std::vector<std::string>& captions);
    // -1 when the entry names no map.
    int32_t mapIdOfCapsuleEntry(const std::string& text) const;
    // The built-in name; the current map's name for an id outside the table or an empty entry.
    static std::string mapName(int32_t id);

    // ---- what the travel controller asks ----
    // Builds the table (and uses a capsule first where allowed) while needsTable is set.
    void tableStep();
    // Ends the wait for a capsule list that does not come.
    void capsuleWaitStep();
    inline static const std::string capsuleListMissingNotice = "Không nhận được danh sách điểm đến";
    // The exit of the current map whose caption names the map (the last exit from 123 towards 124).
    std::shared_ptr<MapExit> findWaypointTo(int32_t map, int32_t destination) const;
    static int32_t waypointStandX(const MapExit& exit);
    static bool isOwnDead();
    static bool canActNow();
    static bool canUseNormalCapsule();
    static bool canUseSpecialCapsule();

private:
    XmapData() = default;
    void loadSpecialLinks();
    void loadChains();
    void useCapsule(int32_t templateId);
};
