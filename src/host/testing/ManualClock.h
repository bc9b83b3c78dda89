#pragma once
// A clock the test advances.
#include "host/Clock.h"

namespace host::testing {

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t wallMs = 1767225600000 /* 2026-01-01 00:00 UTC */);
    int64_t wallMillisUtc() const override { return wall_; }
    int localHour() const override;
    std::string formatLocal(int64_t ms, LocalFormat f) const override;
    double realtimeSeconds() const override { return real_; }
    int64_t monotonicMillis() const override { return mono_; }

    // Advances wall, realtime and monotonic time together.
    void advanceMs(int64_t ms);
    void setWallMs(int64_t ms) { wall_ = ms; }
    // Offset of local time from UTC (default 0).
    void setLocalOffsetMinutes(int minutes) { offsetMin_ = minutes; }

private:
    int64_t wall_;
    double real_ = 0;
    int64_t mono_ = 0;
    int offsetMin_ = 0;
};

}  // namespace host::testing
