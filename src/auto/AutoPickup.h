#pragma once
// One pass of the automatic play: picks up the items on the map and, in a slaughter mode, finds a
// target (a monster or another player), chooses the best ready skill, closes in by walking or by
// teleport moves, and attacks. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "auto/PickKind.h"

class Char;
class GroundItem;
class MapObject;
class Mob;
class Skill;

class AutoPickup {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static bool pickingPhase = false;
    inline static std::vector<std::shared_ptr<GroundItem>> pendingItems;
    inline static int32_t pendingIndex = 0;
    inline static bool waiting = false;
    inline static int64_t waitStart = 0, waitLength = 0;

    static void step();
    static void wait(int64_t ms);
    static bool isWaiting();

    static PickKind classify(const GroundItem& item);
    static bool passesItemFilters(const GroundItem& item);
    static bool isTargetMob(const Mob& mob);
    static bool isWaitMob(const Mob& mob);
    static bool passesMobFilters(const Mob& mob);
    static bool isTargetChar(const std::shared_ptr<Char>& c);
    static std::shared_ptr<Mob> nearestTargetMob();
    static std::shared_ptr<Mob> firstWaitMob();
    static std::shared_ptr<Char> lastTargetChar();
    static std::shared_ptr<Skill> bestSkill();
    static bool isBetterSkill(const std::shared_ptr<Skill>& a, const std::shared_ptr<Skill>& b);
    static bool isSkillReady(const std::shared_ptr<Skill>& skill);
    static int64_t skillCost(const Skill& skill);
    // The skill's template id (-1 without a template).
    static int32_t templateIdOf(const Skill& skill);
    // Sets the own walk target, over the highest floor between with crossTerrain.
    static void walkTo(int32_t x, int32_t y);

    // A monster's special flag (it belongs to a character) and super flag (an elite).
    static bool isSpecial(const Mob& mob);
    static bool isSuper(const Mob& mob);

private:
    static void pickUp();
    static void fightMobs();
    static void fightPlayers();
    // Teleports onto the target when it is far enough; true when it did (the pass ends unpaused).
    static bool teleportOnto(const MapObject& target, bool horizontalOnlyAbove19);
    static void closeIn(const MapObject& target);
    static int32_t highestFloorBetween(int32_t x, int32_t& floorX);
};
