#pragma once
// The automatic travel's plan and its per-frame stepping: plans a path over the map graph, checks
// each frame where the own character stands and issues the next step (walk into an exit, talk to
// an NPC and choose menu entries, use a capsule), re-plans off the path, sends the character home
// when it dies on the way, stops with a notice when it cannot go on, and announces arrival. The
// one instance is the listener of the destination menu. Main thread.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ActionHandler.h"

class MapNext;

class XmapController : public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();
    static XmapController& getInstance();

    // The server's map names by map id (165 of them).
    static std::vector<std::string> builtInMapNames();
    inline static std::vector<std::string> mapNames = builtInMapNames();
    inline static const std::string arrivalNotice = "|4|Xmap: đã đến nơi";

    inline static int32_t destination = -1;
    inline static std::optional<std::vector<int32_t>> path;
    // Index in path of the map the character is expected to stand on.
    inline static int32_t pathIndex = 0;
    inline static bool replan = false;
    inline static bool stepIssued = false;
    inline static bool waiting = false;
    inline static int64_t waitStart = 0, waitLength = 0;
    // The map the step being taken aims at.
    inline static int32_t stepTarget = -1;
    // The NPC hunt between 27, 28 and 29 goes next towards 29 (0) or 27 (1).
    inline static int32_t npcSearchSide = 0;

    // Travel to the map; an old trip's path and table are dropped.
    static void start(int32_t map);
    // Ends travel: no table, no path, no pending capsule, the classic panel closed.
    static void stop();
    // The menu of the destination groups.
    static void openDestinationMenu();
    // Action 1: the argument is the chosen group's map ids.
    void onAction(int32_t actionId, const std::any& argument) override;
    // The panel's list with one "name [id]" entry per map.
    static void showGroupMaps(const std::vector<int32_t>& ids);
    static void update();
    static void wait(int64_t ms);
    static bool isWaiting();
    // Takes the current map's link towards the map.
    static void stepTo(int32_t map);

private:
    XmapController() = default;
    static void followWaypoint(int32_t map);
    static void followNpcMenu(const std::vector<int32_t>& info);
    static void followNpcPanel(const std::vector<int32_t>& info);
    static void huntNpc();
};
