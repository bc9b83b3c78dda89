/*
 * Keeps time that moves only when told to, and derives local time from the wall time plus a fixed
 * offset.
 */
#include "host/testing/ManualClock.h"

#include <ctime>

namespace host::testing {
namespace {

// Rounds toward minus infinity, where plain division rounds toward zero: -1 ms over 1000 gives
// second -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Local time of the manual clock: UTC shifted by the configured offset, independent of TZ.
bool localTm(int64_t ms, int offsetMin, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(floorDiv(ms, 1000) + int64_t(offsetMin) * 60);
    return gmtime_r(&t, &out) != nullptr;
}

}  // namespace

ManualClock::ManualClock(int64_t wallMs) : wall_(wallMs) {}

int ManualClock::localHour() const {
    std::tm tm{};
    return localTm(wall_, offsetMin_, tm) ? tm.tm_hour : 0;
}

std::string ManualClock::formatLocal(int64_t ms, LocalFormat f) const {
    std::tm tm{};
    if (!localTm(ms, offsetMin_, tm)) return {};
    const char* p = f == LocalFormat::HH_mm_ss ? "%H:%M:%S" : f == LocalFormat::yyyyMMdd ? "%Y%m%d" : "%H:%M %d/%m";
    char buf[32];
    // strftime returns the length without the terminator, which sizes the string.
    const size_t n = std::strftime(buf, sizeof buf, p, &tm);
    return std::string(buf, n);
}

// Unlike setWallMs(), which moves the wall time alone.
void ManualClock::advanceMs(int64_t ms) {
    wall_ += ms;
    mono_ += ms;
    real_ += static_cast<double>(ms) / 1000.0;
}

}  // namespace host::testing
