// The seed timer: the countdown texts and the remaining time at the 64-bit limits, the request and
// its replies as the box shows them (loading, counting down on the monotonic clock, expired, a
// failed or late reply and the retry), the tap that hides it, the reset of a lost connection, and
// where the box stands beside its icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "IvraPanelTest.h"
#include "host/testing/ManualClock.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "ui2/IvraMode.h"
#include "ui2/SeedTimer.h"
#include "world/MapFixture.h"

using ivratest::IvraPanelTest;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();

class SeedTimerTest : public IvraPanelTest {
protected:
    static void reply(const testserver::Body& rest) { route(Cmd::Panel::SEED_TIMER, rest); }
    // The box's two lines (after its title), as painted now.
    static std::vector<std::string> lines() {
        mediatest::RecordingScope rec;
        DrawContext g;
        SeedTimer::paintSeedBox(g, 60, 10);
        std::vector<std::string> out;
        for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel))
            if (out.empty() || out.back() != l.text) out.push_back(l.text);
        if (!out.empty() && out.front() == "THỜI GIAN MẦM") out.erase(out.begin());
        return out;
    }
    size_t requests() const {
        size_t n = 0;
        for (const auto& s : sentOf(Cmd::PANEL)) n += s.bytes == std::vector<int8_t>{11, 0};
        return n;
    }
};

TEST_F(SeedTimerTest, TheCountdownCountsStartedSecondsAndNeverOverflows) {
    const std::pair<int64_t, const char*> texts[] = {
        {1, "00:00:01"},
        {0, "00:00:00"},
        {-5, "00:00:00"},
        {kMin, "00:00:00"},
        {1000, "00:00:01"},
        {1001, "00:00:02"},
        {3600000, "01:00:00"},
        {86399000, "23:59:59"},
        {86400000, "1 ngày 00:00:00"},
        {86400000 + 3600000 + 60000 + 1000, "1 ngày 01:01:01"},
        {kMax, "106751991167 ngày 07:12:56"},
    };
    for (const auto& [ms, text] : texts) EXPECT_EQ(SeedTimer::formatCountdown(ms), text) << ms;

    struct Case {
        int64_t start, end, receivedAt, now, remaining;
    };
    const Case cases[] = {
        {1000, 61000, 500, 1500, 59000},
        {1000, 61000, 500, 100, 60000},  // a clock before the reply counts nothing
        {1, kMax, 0, 0, kMax - 1},
        {kMax, 1, 0, 0, 1 - kMax},
        {kMax, 1, 0, 10, kMin},  // the elapsed time would pass the lowest value
        {kMax, 1, 0, kMax, kMin},
        {1, kMax, kMin, kMax, -1},  // the elapsed time saturates at the highest
        {5, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SeedTimer::startTime = c.start;
        SeedTimer::endTime = c.end;
        SeedTimer::receivedAt = c.receivedAt;
        EXPECT_EQ(SeedTimer::remainingMillis(c.now), c.remaining) << c.start << " " << c.end << " " << c.now;
    }
}

TEST_F(SeedTimerTest, TheBoxAsksOnceAndCountsDownTheReplyOnTheMonotonicClock) {
    SeedTimer::toggle();
    EXPECT_TRUE(SeedTimer::isShown());
    EXPECT_EQ(requests(), 1u) << "-48 [11, 0]";
    EXPECT_EQ(lines(), (std::vector<std::string>{"Đang tải..."}));

    reply(testserver::Body().i8(0).i64(5000).i64(5000 + 86400000 + 3661000));
    EXPECT_FALSE(SeedTimer::pending);
    EXPECT_EQ(lines(), (std::vector<std::string>{"1 ngày 01:01:01", "Dùng để up set kích hoạt"}));
    harness.clock().advanceMs(61500);
    EXPECT_EQ(lines(), (std::vector<std::string>{"1 ngày 01:00:00", "Dùng để up set kích hoạt"}));
    harness.clock().setWallMs(0);
    EXPECT_EQ(lines()[0], "1 ngày 01:00:00") << "the wall clock plays no part";
    EXPECT_EQ(requests(), 1u) << "no new request while it stays open";

    // Equal stamps, or an end before the start: expired at once.
    for (const int64_t end : {int64_t(5000), int64_t(4000)}) {
        reply(testserver::Body().i8(0).i64(5000).i64(end));
        EXPECT_EQ(lines(), (std::vector<std::string>{"Đã hết hạn", "Hết hạn up set kích hoạt"})) << end;
    }
    // A bad reply keeps the valid data on screen.
    reply(testserver::Body().i8(1));
    EXPECT_TRUE(SeedTimer::failed);
    EXPECT_EQ(lines()[0], "Đã hết hạn");
}

TEST_F(SeedTimerTest, AFailedOrLateReplyOffersARetryAndATapWhileLoadingHides) {
    struct Case {
        const char* what;
        testserver::Body body;
        const char* log;
    };
    const Case cases[] = {
        {"status 1", testserver::Body().i8(1).i64(1).i64(2), "Ivra seed state: Phản hồi thời gian Mầm không hợp lệ."},
        {"a start of 0", testserver::Body().i8(0).i64(0).i64(2), "Ivra seed state: Mốc thời gian Mầm không hợp lệ."},
        {"an end below 0", testserver::Body().i8(0).i64(1).i64(-2), "Ivra seed state: Mốc thời gian Mầm không hợp lệ."},
        {"one stamp of two", testserver::Body().i8(0).i64(1), "Ivra seed state: "},
        {"no reply in 8 s", testserver::Body(), nullptr},
    };
    for (const Case& c : cases) {
        SeedTimer::clearTimes();
        recorder.sent.clear();
        SeedTimer::toggle();
        if (c.log) {
            reply(c.body);
            EXPECT_TRUE(warned(c.log)) << c.what;
        } else {
            harness.clock().advanceMs(7999);
            EXPECT_EQ(lines(), (std::vector<std::string>{"Đang tải..."})) << c.what;
            harness.clock().advanceMs(1);
        }
        EXPECT_EQ(lines(), (std::vector<std::string>{"Không thể tải thời gian", "Bấm biểu tượng để thử lại"})) << c.what;
        // The next tap retries and keeps the box.
        SeedTimer::toggle();
        EXPECT_TRUE(SeedTimer::isShown()) << c.what;
        EXPECT_EQ(requests(), 2u) << c.what;
        EXPECT_EQ(lines(), (std::vector<std::string>{"Đang tải..."})) << c.what;
    }

    // A tap while loading hides the box; the next shows it and asks again.
    SeedTimer::clearTimes();
    recorder.sent.clear();
    SeedTimer::toggle();
    SeedTimer::toggle();
    EXPECT_FALSE(SeedTimer::isShown());
    EXPECT_TRUE(lines().empty());
    SeedTimer::toggle();
    EXPECT_EQ(requests(), 2u);

    // A lost connection hides it; the next opening loads again.
    reply(testserver::Body().i8(0).i64(1).i64(100000));
    IvraMode::resetAll();
    EXPECT_FALSE(SeedTimer::isShown());
    SeedTimer::toggle();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Đang tải..."}));
}

TEST_F(SeedTimerTest, TheBoxOpensBesideTheIconInsideTheScreen) {
    SeedTimer::shown = true;
    struct Case {
        int32_t x, y, bx, by;
    };
    // On a 480-wide screen: right of the icon, left of it near the right edge, never past 2 or 24.
    const Case cases[] = {{60, 10, 76, 27}, {380, 10, 206, 27}, {470, 40, 296, 57}, {-500, -50, 2, 24}, {400, 0, 226, 24}};
    for (const Case& c : cases) {
        mediatest::RecordingScope rec;
        DrawContext g;
        SeedTimer::paintSeedBox(g, c.x, c.y);
        const auto fills = maptest::fills(rec.rec());
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ((std::vector<int>{fills[0].x, fills[0].y, fills[0].w, fills[0].h}),
                  (std::vector<int>{c.bx, c.by, 158, 44}))
            << c.x << "," << c.y;
    }
}

}  // namespace
