/*
 * Keeps a single static slot that schedule fills and tick polls, emptying it before delivery so
 * that the action may schedule a new one while it runs.
 */
#include "ui2/DelayedAction.h"

#include <exception>
#include <limits>

#include "base/Guard.h"
#include "base/SystemUtil.h"
#include "game/GameScr.h"

void DelayedAction::schedule(ActionHandler* l, int32_t id, int64_t delayMs) {
    listener = l;
    actionId = id;
    const int64_t now = SystemUtil::currentTimeMillis();
    // Capped so that a huge delay cannot overflow into the past; at the cap the entry never comes
    // due.
    dueTime = delayMs > std::numeric_limits<int64_t>::max() - now ? std::numeric_limits<int64_t>::max() : now + delayMs;
    armed = true;
}

void DelayedAction::tick() {
    if (!armed) return;
    if (SystemUtil::currentTimeMillis() <= dueTime) return;
    armed = false;
    if (actionId <= 0) return;
    guard::run("DelayedAction.tick", [&] {
        GameScr::getInstance().performAction(actionId, std::any{});
    });
}

void DelayedAction::resetState() {
    listener = nullptr;
    actionId = 0;
    dueTime = 0;
    armed = false;
}
