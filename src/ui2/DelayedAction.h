#pragma once
// One process-wide slot for a pending game-screen action: scheduled with a delay, delivered to the
// game screen's command handler on the first canvas update after it is due, at most once.
#include <any>
#include <cstdint>

#include "core/ActionHandler.h"

class DelayedAction {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Kept with the entry (weakly, as a command keeps its handler); the tick delivers the action
    // to the game screen.
    inline static HandlerRef listener;
    inline static int32_t actionId = 0;
    // Wall-clock ms.
    inline static int64_t dueTime = 0;
    inline static bool armed = false;

    // Replaces any pending entry.
    static void schedule(ActionHandler* listener, int32_t actionId, int64_t delayMs);
    // Every canvas update: once the clock is past the due time the slot is disarmed and an action
    // above 0 goes to the game screen (created on first use); a failure there is logged once.
    static void tick();
};
