/*
 * Reads time from two sources: the system clock for calendar time, which can jump when it is set,
 * and the steady clock for durations. Local hour and text are cut to whole seconds by floorDiv and
 * then go through localtime_r, while elapsed seconds count from this object's construction.
 */
#include "host/Clock.h"

#include <chrono>
#include <ctime>

namespace host {
namespace {

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounds down instead of towards zero, so times before 1970 land in the right second: -1500 / 1000
// is -1 with remainder -500, giving -2.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

const char* pattern(LocalFormat f) {
    switch (f) {
        case LocalFormat::HH_mm_ss: return "%H:%M:%S";
        case LocalFormat::yyyyMMdd: return "%Y%m%d";
        case LocalFormat::HH_mm_dd_MM: return "%H:%M %d/%m";
    }
    return "%H:%M:%S";
}

}  // namespace

SystemClock::SystemClock() : startNanos_(steadyNanos()) {}

int64_t SystemClock::wallMillisUtc() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemClock::localHour() const {
    const std::time_t t = static_cast<std::time_t>(floorDiv(wallMillisUtc(), 1000));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_hour;
}

std::string SystemClock::formatLocal(int64_t ms, LocalFormat f) const {
    const std::time_t t = static_cast<std::time_t>(floorDiv(ms, 1000));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    char buf[32];
    const size_t n = std::strftime(buf, sizeof buf, pattern(f), &tm);
    return std::string(buf, n);
}

double SystemClock::realtimeSeconds() const { return static_cast<double>(steadyNanos() - startNanos_) / 1e9; }

// The starting point is arbitrary; only differences mean something.
int64_t SystemClock::monotonicMillis() const { return steadyNanos() / 1000000; }

}  // namespace host
