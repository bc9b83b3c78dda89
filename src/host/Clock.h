#pragma once
// Wall time, local time, real time and the monotonic tick. Injectable (ManualClock in tests).
#include <cstdint>
#include <string>

namespace host {

enum class LocalFormat { HH_mm_ss, yyyyMMdd, HH_mm_dd_MM };

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC. Any thread.
    virtual int64_t wallMillisUtc() const = 0;
    // Hour 0..23 of the process time zone.
    virtual int localHour() const = 0;
    // "%H:%M:%S", "%Y%m%d" or "%H:%M %d/%m" of the process time zone.
    virtual std::string formatLocal(int64_t ms, LocalFormat f) const = 0;
    // Seconds since the process started, unscaled, steady.
    virtual double realtimeSeconds() const = 0;
    // High-resolution steady millisecond tick.
    virtual int64_t monotonicMillis() const = 0;
};

// The real clock over std::chrono and localtime_r.
class SystemClock final : public Clock {
public:
    SystemClock();
    int64_t wallMillisUtc() const override;
    int localHour() const override;
    std::string formatLocal(int64_t ms, LocalFormat f) const override;
    double realtimeSeconds() const override;
    int64_t monotonicMillis() const override;

private:
    int64_t startNanos_;
};

}  // namespace host
