/*
 * Checks the text formats, string helpers and length-prefixed byte readers of VargoUtil. Formats
 * are compared through tables placed around the values where the unit or the notation changes. The
 * reader tests build raw input, as a Message or through a DataWriter, and read it back, since both
 * a wrong result and a wrong number of consumed bytes would upset whatever is read next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "net/Message.h"

namespace {

TEST(VargoUtil, AmountTexts) {
    // Negative amounts print only down to -999; from -1000 on the result is an empty text.
    const std::pair<int64_t, const char*> dotted[] = {
        {-5, "-5"}, {-999, "-999"}, {-1000, ""}, {999, "999"}, {1000, "1.000"}, {1005, "1.005"},
        {1234567, "1.234.567"}, {1050000, "1.050.000"},
        {std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
        {std::numeric_limits<int64_t>::min(), ""},
    };
    for (const auto& [v, text] : dotted) EXPECT_EQ(VargoUtil::dottedAmount(v), text) << v;

    // One decimal, rounded: 1250 is 1.25 and gives 1.3K. The unit is chosen before rounding, so
    // 999950 gives 1000.0K and not 1.0M. Negative values stay plain digits.
    const std::pair<int64_t, const char*> compact[] = {
        {999, "999"},      {-2000000, "-2000000"}, {1000, "1.0K"},          {1500000, "1.5M"},
        {1250, "1.3K"},    {1240, "1.2K"},         {999950, "1000.0K"},      {2000000000, "2.0B"},
        {std::numeric_limits<int64_t>::max(), "9223372036.9B"},
    };
    for (const auto& [v, text] : compact) EXPECT_EQ(VargoUtil::compactNumber(v), text) << v;

    const std::pair<const char*, const char*> grouped[] = {
        {"", ""}, {"-", "-"}, {"12", "12"}, {"1234567", "1.234.567"}, {"-1000", "-1.000"}, {"100000", "100.000"},
    };
    for (const auto& [in, out] : grouped) EXPECT_EQ(VargoUtil::groupDigits(in), out) << in;
}

TEST(VargoUtil, TimeTexts) {
    // A larger unit starts only past its round value: 60 is still 00:60 and 3600 still 60:00.
    // Hours begin at 3660 and days at 90000, which is 25 hours. 200000 s is 2 days and 27200 s,
    // hence 2d7h.
    const std::pair<int32_t, const char*> countdown[] = {
        {0, "00:00"},   {59, "00:59"},   {60, "00:60"},    {61, "01:01"},     {3600, "60:00"},
        {3659, "60:59"}, {3660, "1h1'"}, {89999, "24h59'"}, {90000, "1d1h"},  {200000, "2d7h"},
    };
    for (const auto& [s, text] : countdown) EXPECT_EQ(VargoUtil::countdownText(s), text) << s;

    // Minutes are cut, and the result is at least 1p, even for zero and negative input.
    const std::pair<int64_t, const char*> duration[] = {
        {-5, "1p"}, {0, "1p"}, {60, "1p"}, {119, "1p"}, {3600, "60p"}, {3660, "1h1'"}, {86400, "24h0'"}, {90000, "1d1h"},
    };
    for (const auto& [s, text] : duration) EXPECT_EQ(VargoUtil::durationText(s), text) << s;

    // Takes seconds and shows UTC. The cases cover the leap day of 2000 and a second before the
    // epoch, which must round down to the previous day.
    EXPECT_EQ(VargoUtil::dateHourText(0), "1/1/1970 0h");
    EXPECT_EQ(VargoUtil::dateHourText(951782400 + 13 * 3600), "29/2/2000 13h");
    EXPECT_EQ(VargoUtil::dateHourText(std::numeric_limits<int32_t>::max()), "19/1/2038 3h");
    EXPECT_EQ(VargoUtil::dateHourText(-1), "31/12/1969 23h");
    // Takes milliseconds and adds seven hours: 17:05 becomes 24:05 and wraps to 0h5m.
    EXPECT_EQ(VargoUtil::timeOfDayText(0), "7h0m");
    EXPECT_EQ(VargoUtil::timeOfDayText((17 * 3600 + 5 * 60) * 1000LL), "0h5m");
    EXPECT_EQ(VargoUtil::timeOfDayText(-60000), "6h59m");
}

TEST(VargoUtil, SplitReplaceAndIntegers) {
    using V = std::vector<std::string>;
    EXPECT_EQ(VargoUtil::split("a||b", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(VargoUtil::split("a|b|", "|"), (V{"a", "b", ""}));
    EXPECT_EQ(VargoUtil::split("abc", "|"), (V{"abc"}));
    EXPECT_EQ(VargoUtil::split("x--y", "--"), (V{"x", "y"}));
    EXPECT_EQ(VargoUtil::replaceAll("Tỉ Tỉ", "Tỉ", "Tr"), "Tr Tr");
    // Matches are taken from the left without overlap: the first two letters become b and the
    // third stays.
    EXPECT_EQ(VargoUtil::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(VargoUtil::replaceAll("abc", "", "x"), "abc");

    // The number must fit in 32 bits. Blanks are allowed around it but not inside, with at most
    // one sign.
    const std::pair<const char*, bool> integers[] = {
        {"12a", false}, {" 7 ", true}, {"3000000000", false}, {"-2147483648", true}, {"2147483647", true},
        {"2147483648", false}, {"+5", true}, {"+-5", false}, {"-", false}, {"", false}, {" ", false},
        {"1 2", false}, {"\t-3\n", true}, {"0x10", false},
    };
    for (const auto& [text, ok] : integers) EXPECT_EQ(VargoUtil::isInteger(text), ok) << text;
}

TEST(VargoUtil, RandomBelow) {
    EXPECT_EQ(VargoUtil::randomBelow(0), 0);
    for (int i = 0; i < 100; ++i) {
        const int32_t v = VargoUtil::randomBelow(3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
}

// Values are given as int and narrowed to signed bytes, so -1 stands for 0xFF.
Message received(const std::vector<int>& data) {
    std::vector<int8_t> b;
    for (int v : data) b.push_back(static_cast<int8_t>(v));
    return Message(-87, b);
}

TEST(VargoUtil, ReadMessageBytes) {
    // The length is four bytes, high byte first. The trailing 9 shows that reading stops right
    // after the three counted bytes.
    Message three = received({0, 0, 0, 3, 1, 2, 3, 9});
    EXPECT_EQ(VargoUtil::readMessageBytes(three), (std::vector<int8_t>{1, 2, 3}));
    EXPECT_EQ(three.reader().readByte(), 9);

    Message one = received({0, 0, 0, 1, 42});
    EXPECT_FALSE(VargoUtil::readMessageBytes(one).has_value());
    EXPECT_EQ(one.reader().readByte(), 42);  // the following byte is left unread

    const std::vector<std::vector<int>> broken = {
        {0, 0, 0, 0},             // no bytes
        {-1, -1, -1, -1, 1, 2},   // negative length
        {0, 0, 0, 5, 1, 2},       // shorter than its length
        {127, -1, -1, -1, 1},     // a huge length must not size anything
        {0, 0},                   // no length
    };
    for (const auto& data : broken) {
        Message m = received(data);
        EXPECT_FALSE(VargoUtil::readMessageBytes(m).has_value());
    }
}

TEST(VargoUtil, ReadBytesLogsItsFailureOnlyWhileDebugging) {
    // Three blocks in a row: length 0, length 2 with its bytes, and length -3. Here a zero length
    // is a valid empty result, whereas readMessageBytes gives no value for it.
    DataWriter w;
    w.writeInt(0);
    w.writeInt(2);
    w.write(std::vector<int8_t>{5, 6});
    w.writeInt(-3);
    DataReader r(*w.getData());
    EXPECT_EQ(VargoUtil::readBytes(r), std::vector<int8_t>{});
    EXPECT_EQ(VargoUtil::readBytes(r), (std::vector<int8_t>{5, 6}));
    LogCapture log;
    EXPECT_FALSE(VargoUtil::readBytes(r).has_value());
    EXPECT_EQ(log.size(), 0u);
    SystemUtil::isDebug = true;
    DataReader empty;
    EXPECT_FALSE(VargoUtil::readBytes(empty).has_value());
    // The flag is process-wide, so it goes back to false before the check; the capture still holds
    // the logged line.
    SystemUtil::isDebug = false;
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "LOI DOC readByteArray dos  VARGOUTIL"));
}

}  // namespace
