#pragma once
// The automatic play's settings (pick-up, the slaughter of monsters or players and how the
// character closes in), its per-frame entry, and the go-back after death: a step machine on the
// main thread, advanced by the automation's tick, that brings the character back to a saved spot.
#include <cstddef>
#include <cstdint>
#include <vector>

class AutoPlay {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static bool slaughterMobs = false;
    inline static bool slaughterPlayers = false;
    inline static bool avoidSuperMobs = false;
    inline static bool crossTerrain = true;
    inline static bool teleportMove = true;
    inline static bool goBackOn = false;
    inline static int32_t goBackMap = -1, goBackZone = -1;
    inline static int32_t goBackX = 0, goBackY = 0;
    inline static std::vector<int32_t> mobOwnerFilter;
    inline static std::vector<int32_t> slaughterTemplates;
    inline static bool autoPickup = true;
    inline static bool pickAll = true;
    inline static bool pickFar = false;
    inline static bool limitPickAttempts = true;
    inline static int32_t maxPickAttempts = 20;
    inline static std::vector<int16_t> pickOnlyTemplates;
    static std::vector<int16_t> defaultSkipTemplates() { return {225, 353, 354, 355, 356, 357, 358, 359, 360, 362}; }
    inline static std::vector<int16_t> skipTemplates = defaultSkipTemplates();
    inline static std::vector<int8_t> pickOnlyTypes;
    inline static std::vector<int8_t> skipTypes;

    // The auto-training buff.
    static constexpr int32_t kTrainingBuff = 4387;
    static bool trainingOn();

    // Per frame while the travel does not run.
    static void update();

    // ---- the go-back after death ----
    // Starts the routine unless one runs or the go-back switch is off; false when not started.
    static bool startGoBack();
    // One step of the routine (the automation's tick, each frame). The switch turned off cancels
    // it, and so do turnAllOff and a lost connection (cancelGoBack).
    static void goBackStep();
    static void cancelGoBack();
    static bool goBackRunning() { return goBackPhase != GoBackPhase::Idle; }

private:
    enum class GoBackPhase { Idle, Rest, TreeKey, Items, Travel, Zone, ZoneAsk, Arrive };
    inline static GoBackPhase goBackPhase = GoBackPhase::Idle;
    inline static int64_t goBackNextAt = 0;
    // The ground items to pick on the way out (by map id), and whether the next one is to pick.
    inline static std::vector<int32_t> goBackItems;
    inline static size_t goBackItemIndex = 0;
    inline static bool goBackItemMoved = false;
};
