/*
 * Compares a stored time with the system clock; exactly interval is not enough.
 */
#include "core/TimeCheck.h"

#include "base/SystemUtil.h"

bool TimeCheck::hasElapsed(int64_t since, int64_t interval) {
    return SystemUtil::currentTimeMillis() - since > interval;
}
