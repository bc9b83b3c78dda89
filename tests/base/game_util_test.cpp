/*
 * Pins exact results of the integer helpers: amount texts, table-based trigonometry, whole-number
 * maths, random ranges and debug logging. Fixed cases pair an input with a literal expected value
 * and mostly stream the input into the failure text, while the random checks assert ranges because
 * a draw can't be predicted. GameUtil::buildTables has to run before the cosine and tangent tables
 * are read. The logging test works on static state, DebugLog::lineCount and SystemUtil::isDebug,
 * so it resets the count first and leaves the switch off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "base/Checked.h"
#include "base/DebugLog.h"
#include "base/GameUtil.h"
#include "base/MathUtil.h"
#include "base/RandomSource.h"
#include "base/SystemUtil.h"

namespace {

TEST(GameUtil, AmountTexts) {
    // Digits past the first decimal are cut, not rounded: 1999999 gives 1,9Tr. 2050000 gives 2Tr
    // because a zero decimal is left out. Below one million, and for the negative amount, the
    // number stays in full.
    const std::pair<int64_t, const char*> big[] = {
        {999999, "999999"}, {-5000000, "-5000000"}, {1000000, "1Tr"}, {1999999, "1,9Tr"}, {2050000, "2Tr"},
        {2100000, "2,1Tr"}, {1000000000, "1Tỉ"},    {3500000000, "3,5Tỉ"}, {3050000000, "3Tỉ"},
    };
    for (const auto& [v, text] : big) EXPECT_EQ(GameUtil::bigAmountText(v), text) << v;

    // Two decimals are kept here, again by cutting: 12345 is 12.345 thousands and becomes 12,34k.
    // A trailing zero goes (12300 gives 12,3k) but an inner one stays (12050 gives 12,05k).
    // Shortening starts at 10000.
    const std::pair<int64_t, const char*> compact[] = {
        {9999, "9999"},       {-20000, "-20000"},   {10000, "10k"},       {12345, "12,34k"},
        {12300, "12,3k"},     {12050, "12,05k"},    {12005, "12k"},       {999999, "999,99k"},
        {1500000, "1,5Tr"},   {1050000, "1,05Tr"},  {1005000, "1Tr"},     {3000000000, "3Tỉ"},
        {3120000000, "3,12Tỉ"}, {3010000000, "3,01Tỉ"},
    };
    for (const auto& [v, text] : compact) EXPECT_EQ(GameUtil::compactAmountText(v), text) << v;

    using V = std::vector<std::string>;
    // With 1 as the last argument the result starts with an empty string, so the parts begin at
    // index 1.
    EXPECT_EQ(GameUtil::split("a|b", "|", 1), (V{"", "a", "b"}));
    EXPECT_EQ(GameUtil::split("a|b", "|", 0), (V{"a", "b"}));
    EXPECT_EQ(GameUtil::plainText("Đăng"), "Đăng");
    EXPECT_EQ(GameUtil::replaceAll("a.b.c", ".", ""), "abc");
}

TEST(GameUtil, TablesAndAngles) {
    for (int i = 0; i <= 90; ++i)
        EXPECT_EQ(GameUtil::sineTable[i], std::lround(1024 * std::sin(i * 3.14159265358979323846 / 180))) << i;
    GameUtil::buildTables();
    EXPECT_EQ(GameUtil::cosineTable[0], 1024);
    // 724 is 1024 * sin 45° rounded, and the cosine is the same, so the quotient is exactly 1024.
    // At 90° the cosine is 0 and the entry holds the largest int32_t in place of a quotient.
    EXPECT_EQ(GameUtil::tangentTable[45], 1024 * 724 / 724);
    EXPECT_EQ(GameUtil::tangentTable[90], std::numeric_limits<int32_t>::max());

    // Negative angles and angles past a full turn are folded back: 719 becomes 359, whose sine
    // equals that of -1°, and 1024 * -0.01745 = -17.9 rounds to -18.
    const std::pair<int32_t, int32_t> sines[] = {{0, 0}, {90, 1024}, {270, -1024}, {-90, -1024}, {450, 1024},
                                                 {30, 512}, {150, 512}, {210, -512}, {719, -18}, {-360, 0}};
    for (const auto& [a, v] : sines) EXPECT_EQ(GameUtil::sin1024(a), v) << a;
    EXPECT_EQ(GameUtil::cos1024(180), -1024);
    EXPECT_EQ(GameUtil::cos1024(90), 0);
    EXPECT_EQ(GameUtil::cos1024(300), 512);
    EXPECT_EQ(GameUtil::tan1024(135), -1024);
    EXPECT_EQ(GameUtil::sin1024(100000), GameUtil::sin1024(100000 % 360));  // outside the range: reduced

    struct Dir {
        int32_t dx, dy, angle;
    };
    // The zero vector has a defined answer, 270. A long dx with dy = -1 may give 360 instead of 0,
    // so callers can't take 359 as the upper bound. The last entry has a dy whose magnitude
    // doesn't fit in int32_t.
    const Dir dirs[] = {{0, 0, 270}, {5, 0, 0},      {-5, 0, 180},   {0, 3, 90},     {0, -3, 270},
                        {1000, -1, 359}, {2000, -1, 360}, {10, 10, 45}, {-10, 10, 135}, {-10, -10, 225},
                        {10, -10, 315}, {-1, std::numeric_limits<int32_t>::min(), 180}};
    for (const Dir& d : dirs) EXPECT_EQ(GameUtil::angleOf(d.dx, d.dy), d.angle) << d.dx << "," << d.dy;

    // At most one turn is added or taken off: 800 becomes 440, not 80.
    const std::pair<int32_t, int32_t> norms[] = {{360, 0}, {-1, 359}, {800, 440}, {359, 359}, {0, 0}};
    for (const auto& [a, n] : norms) EXPECT_EQ(GameUtil::normalizeAngle(a), n) << a;
}

TEST(GameUtil, IntegerMath) {
    // Small inputs can land one off the floor of the true root: 10 gives 2 and 8 gives 3. Zero and
    // negative input give 0.
    const std::pair<int32_t, int32_t> roots[] = {{100, 10}, {2, 1}, {1, 0}, {10, 2}, {8, 3}, {0, 0}, {-4, 0}};
    for (const auto& [a, r] : roots) EXPECT_EQ(GameUtil::sqrtInt(a), r) << a;
    for (int32_t a : {7, 1000, 65536, 999999, std::numeric_limits<int32_t>::max()}) {
        const auto exact = static_cast<int64_t>(std::sqrt(static_cast<double>(a)));
        EXPECT_LE(std::llabs(GameUtil::sqrtInt(a) - exact), 1) << a;
    }
    EXPECT_EQ(GameUtil::length(3, 4), 5);
    EXPECT_EQ(GameUtil::distance(1, 1, 4, 5), 5);
    // Both edges of the rectangle count as inside, so a width of 10 from x = 0 accepts 0 to 10 and
    // refuses 11.
    EXPECT_TRUE(GameUtil::inRect(0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(GameUtil::inRect(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(GameUtil::inRect(0, 0, 10, 10, 11, 5));
    EXPECT_EQ(GameUtil::abs(-3), 3);

    EXPECT_EQ(MathUtil::pow(2, 0), 1);
    EXPECT_EQ(MathUtil::pow(2, 10), 1024);
    // 2^31 is one past the largest int32_t and wraps to the smallest. A negative exponent, below,
    // leaves the result at 1.
    EXPECT_EQ(MathUtil::pow(2, 31), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MathUtil::pow(3, -1), 1);
    EXPECT_EQ(MathUtil::pow(-1, std::numeric_limits<int32_t>::max()), -1);  // quick for any exponent
    // The smallest int32_t has no positive counterpart, so its absolute value is itself; callers
    // can't rely on a result of at least 0.
    EXPECT_EQ(MathUtil::abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MathUtil::min(2, 3), 2);
    EXPECT_EQ(MathUtil::max(2, 3), 3);
}

TEST(GameUtil, RandomNumbers) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(GameUtil::randomBetween(5, 5), 5);
        // The upper bound is exclusive, so (5, 6) can give just 5, while equal bounds return that
        // bound.
        EXPECT_EQ(GameUtil::randomBetween(5, 6), 5);
        EXPECT_EQ(GameUtil::randomNonZero(2), 1);
        const int32_t v = GameUtil::random(10);
        ASSERT_TRUE(v >= 0 && v < 10);
        // The magnitude comes from 1 up to but not including 3, and the sign may be either.
        const int32_t s = GameUtil::randomSigned(1, 3);
        ASSERT_TRUE(s == 1 || s == 2 || s == -1 || s == -2);
        const int32_t nz = GameUtil::randomNonZero(5);
        ASSERT_TRUE(nz >= 1 && nz <= 4);
    }
    EXPECT_EQ(GameUtil::randomNonZero(1), 1);  // no non-zero remainder exists: never hangs

    RandomSource r;
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        const int32_t v = r.next(3);
        ASSERT_TRUE(v >= 0 && v < 3);
        seen.insert(v);
        ASSERT_GE(r.next(), 0);
        ASSERT_LT(r.next(), std::numeric_limits<int32_t>::max());
        // The span between these bounds is 2^32 - 1, more than an int32_t holds; the upper bound
        // must still stay out of the results.
        const int32_t w = r.next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        ASSERT_LT(w, std::numeric_limits<int32_t>::max());
    }
    // 300 draws from three values miss one with a chance of about 3 * (2/3)^300, so a failure here
    // means a value can't come up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.next(0), 0);
    EXPECT_EQ(r.next(4, 4), 4);
    // Two sources made at once still differ.
    RandomSource a, b;
    bool differ = false;
    for (int i = 0; i < 8 && !differ; ++i) differ = a.next() != b.next();
    EXPECT_TRUE(differ);
}

TEST(DiagnosticLog, WritesOnlyWhileTheDebugSwitchIsOn) {
    LogCapture log;
    // The count also picks the prefix of logAlternating; starting from 0 makes the first line
    // begin with >>> and the second with ***.
    DebugLog::lineCount = 0;
    DebugLog::logAlternating("a");
    DebugLog::log("b");
    DebugLog::logError("c");
    DebugLog::logWarning("d");
    GameUtil::debugLog("e");
    GameUtil::debugError("f");
    GameUtil::taggedLog("g", 1);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(DebugLog::lineCount, 0);

    SystemUtil::isDebug = true;
    DebugLog::logAlternating("a");
    DebugLog::logAlternating("a");
    DebugLog::logError2("c");
    DebugLog::logWarning("d");
    DebugLog::ignore("nothing");
    GameUtil::debugError("f");
    GameUtil::taggedLog("g", 4);
    // Tag index 4 is accepted and 5 throws. The throwing call adds no line, which the total of
    // seven below depends on.
    EXPECT_THROW(GameUtil::taggedLog("g", 5), CheckError);
    // The switch is static and would otherwise stay on for later tests. SystemUtil::log writes
    // even while it is off.
    SystemUtil::isDebug = false;
    SystemUtil::log("always");

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, ">>>--- a");
    EXPECT_EQ(lines[1].text, "***--- a");
    EXPECT_EQ(lines[2].level, host::LogLevel::Error);
    EXPECT_EQ(lines[3].level, host::LogLevel::Warning);
    EXPECT_EQ(lines[4].text, "f");
    EXPECT_EQ(lines[5].text, "g");
    EXPECT_EQ(lines[6].text, "always");
    // Six lines were written with the switch on, but just the two logAlternating calls moved the
    // count.
    EXPECT_EQ(DebugLog::lineCount, 2);
    EXPECT_EQ(std::string(GameUtil::logTags[1]), "<color=#ff0000ff>[LOG_SESSION]</color>");
}

}  // namespace
