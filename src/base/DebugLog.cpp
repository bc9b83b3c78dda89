/*
 * Passes lines to the platform log while the debug switch is on and drops them otherwise.
 */
#include "base/DebugLog.h"

#include <string>

#include "base/SystemUtil.h"
#include "host/Log.h"

void DebugLog::logAlternating(std::string_view text) {
    if (!SystemUtil::isDebug) return;
    // fetch_add returns the count before the increment, so the first line after a reset is even,
    // and concurrent callers get different numbers.
    const int32_t n = lineCount.fetch_add(1);
    std::string line = (n % 2 == 0) ? ">>>--- " : "***--- ";
    line += text;
    host::Log::info(line);
}

void DebugLog::log(std::string_view text) {
    if (SystemUtil::isDebug) host::Log::info(text);
}

void DebugLog::logError(std::string_view text) {
    if (SystemUtil::isDebug) host::Log::error(text);
}

void DebugLog::logError2(std::string_view text) { logError(text); }

void DebugLog::logWarning(std::string_view text) {
    if (SystemUtil::isDebug) host::Log::warning(text);
}

void DebugLog::ignore(std::string_view /*text*/) {}

void DebugLog::resetState() {
    lineCount = 0;
}
