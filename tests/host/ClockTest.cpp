/*
 * Checks that the system clock turns UTC milliseconds into local text and that the manual clock
 * keeps wall time and real time apart: advanceMs moves both, setWallMs only the first.
 */
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/testing/ManualClock.h"

namespace {

using host::LocalFormat;

TEST(Clock, SystemClockFormatsInTheProcessZone) {
    host::SystemClock c;  // TZ=UTC in tests
    const int64_t ms = 1767225600000 + (13 * 3600 + 5 * 60 + 9) * 1000LL;  // 2026-01-01 13:05:09
    EXPECT_EQ(c.formatLocal(ms, LocalFormat::HH_mm_ss), "13:05:09");
    EXPECT_EQ(c.formatLocal(ms, LocalFormat::yyyyMMdd), "20260101");
    EXPECT_EQ(c.formatLocal(ms, LocalFormat::HH_mm_dd_MM), "13:05 01/01");
    // One millisecond before the epoch belongs to the last day of 1969, so days must round down;
    // rounding toward zero would give 19700101.
    EXPECT_EQ(c.formatLocal(-1, LocalFormat::yyyyMMdd), "19691231");
    EXPECT_GT(c.wallMillisUtc(), 1700000000000);
    const double t0 = c.realtimeSeconds();
    EXPECT_GE(t0, 0.0);
    EXPECT_GE(c.realtimeSeconds(), t0);
    EXPECT_GE(c.localHour(), 0);
    EXPECT_LT(c.localHour(), 24);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
    host::testing::ManualClock c;
    EXPECT_EQ(c.wallMillisUtc(), 1767225600000);
    EXPECT_EQ(c.localHour(), 0);
    c.advanceMs(1500);
    EXPECT_EQ(c.wallMillisUtc(), 1767225601500);
    EXPECT_DOUBLE_EQ(c.realtimeSeconds(), 1.5);
    EXPECT_EQ(c.monotonicMillis(), 1500);
    c.setLocalOffsetMinutes(7 * 60);
    EXPECT_EQ(c.localHour(), 7);
    EXPECT_EQ(c.formatLocal(c.wallMillisUtc(), LocalFormat::HH_mm_dd_MM), "07:00 01/01");
    c.setWallMs(1767225600000 - 3600000);  // 23:00 the day before in UTC
    // The offset of 7 hours is still set: 23:00 UTC on 31 December is 06:00 local on 1 January.
    EXPECT_EQ(c.formatLocal(c.wallMillisUtc(), LocalFormat::yyyyMMdd), "20260101");
    EXPECT_EQ(c.realtimeSeconds(), 1.5);  // setting the wall time leaves real time alone
}

}  // namespace
