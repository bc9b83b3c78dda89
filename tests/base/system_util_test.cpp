#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "host/Browser.h"
#include "host/Services.h"
#include "host/testing/ManualClock.h"
#include "start/ServerSelectScr.h"

namespace {

TEST(SystemUtil, GroupThousands) {
    // The smallest int32_t has no positive counterpart in 32 bits, so its row fails if the sign is
    // removed by plain negation.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},           {-5, "-5"},          {999, "999"},
        {-1000, "-1.000"},  {100000, "100.000"}, {1234567, "1.234.567"},
        {std::numeric_limits<int32_t>::min(), "-2.147.483.648"},
        {std::numeric_limits<int32_t>::max(), "2.147.483.647"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(SystemUtil::groupThousands(v), text) << v;
}

TEST(SystemUtil, ShortAmount) {
    // Decimals are cut, not rounded, and trailing zeros are dropped: 1005 is 1,005k, cut to 1,00
    // and shown as 1k, while 999999 stays 999,99k and does not become 1m.
    const std::pair<int64_t, const char*> cases[] = {
        {999, "999"},         {1000, "1k"},          {1005, "1k"},           {1050, "1,05k"},
        {1100, "1,1k"},       {1234, "1,23k"},       {999999, "999,99k"},    {12345678, "12,34m"},
        {1000000000, "1b"},   {2500000000, "2,5b"},  {-500, "-500"},         {-1500, "-1,5k"},
        {std::numeric_limits<int64_t>::min(), "-9223372036,85b"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(SystemUtil::shortAmount(v), text) << v;
}

TEST(SystemUtil, ClockAndRemainingTimeText) {
    auto clock = std::make_shared<host::testing::ManualClock>(1767225600000);
    host::Services s;
    s.clock = clock;
    host::ScopedServices scope(s);
    EXPECT_EQ(SystemUtil::currentTimeMillis(), 1767225600000);
    clock->advanceMs(250);
    // The clock moves only when the test advances it, so every deadline below is an exact distance
    // from this reading.
    const int64_t now = SystemUtil::currentTimeMillis();
    EXPECT_EQ(now, 1767225600250);

    struct Case {
        int64_t aheadMs;
        int32_t extraSeconds;
        bool secondsOnly, singleUnit;
        const char* text;
    };
    // The time left is aheadMs in whole seconds plus extraSeconds: 999 ms gives 0 and an empty
    // text, and 36754 s is 10 h 12 min 34 s, shown as its two largest units.
    const Case cases[] = {
        {999, 0, true, false, ""},           {1000, 0, true, false, "1"},
        {-5000, 0, false, false, ""},        {65000, 0, false, false, "1m05"},
        {9000, 0, false, false, "09"},       {0, 3660, false, false, "1h01m"},
        {7200000, 0, false, false, "2h"},    {0, 90000, false, false, "1d01h"},
        {0, 90000, false, true, "1d"},       {59000, 0, false, true, "59s"},
        {0, 36754, false, false, "10h12m"},  {0, 86400 * 3 + 3600 * 12, false, false, "3d12h"},
        {0, 86400 * 2, false, false, "2d"},  {60000 + 10000, 0, false, false, "1m10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemUtil::remainingTimeText(now + c.aheadMs, c.extraSeconds, c.secondsOnly, c.singleUnit), c.text)
            << c.aheadMs << " " << c.extraSeconds;
}

TEST(SystemUtil, ByteConversions) {
    std::vector<int8_t> target{10, 20, 30};
    const std::vector<int8_t> source{1, 2, 3, 4};
    SystemUtil::insertBytes(source, 1, target, 1, 2);
    EXPECT_EQ(target, (std::vector<int8_t>{10, 2, 3, 20, 30}));
    SystemUtil::insertBytes(source, 3, target, 0, 2);  // the source is too short: no change
    EXPECT_EQ(target.size(), 5u);
    // A target position past the end (6 in 5 bytes) throws, unlike a short source, which is
    // ignored.
    EXPECT_THROW(SystemUtil::insertBytes(source, 0, target, 6, 1), CheckError);

    std::vector<int8_t> overlap{1, 2, 3, 4, 5};
    // Source and target overlap. A plain forward loop would read bytes it had just written and
    // give 1, 1, 1, 1, 1.
    SystemUtil::arrayCopy(overlap, 0, overlap, 1, 4);
    EXPECT_EQ(overlap, (std::vector<int8_t>{1, 1, 2, 3, 4}));
    EXPECT_THROW(SystemUtil::arrayCopy(overlap, 2, overlap, 0, 4), CheckError);

    // The byte -1 is sign-extended to 0xFFFF. The literal is split because A is a hex digit and
    // would otherwise join the escape.
    EXPECT_EQ(SystemUtil::bytesToChars(std::vector<int8_t>{-1, 65}), u"\xFFFF"
                                                                     u"A");
    EXPECT_EQ(SystemUtil::asciiToSignedBytes("aĐb"), (std::vector<int8_t>{'a', '?', 'b'}));
    EXPECT_EQ(SystemUtil::toSignedBytes(std::vector<uint8_t>{255, 1}), (std::vector<int8_t>{-1, 1}));
    EXPECT_EQ(SystemUtil::toUnsignedBytes(std::vector<int8_t>{-1, 1}), (std::vector<uint8_t>{255, 1}));
}

std::vector<SystemUtil::ConnectionEvent> seenEvents;
void recordEvent(SystemUtil::ConnectionEvent e) { seenEvents.push_back(e); }

TEST(SystemUtil, ConnectionEventsReachTheInstalledHookOnly) {
    seenEvents.clear();
    SystemUtil::markConnected();  // no hook yet: goes nowhere
    SystemUtil::setConnectionEventHook(recordEvent);
    SystemUtil::markConnected();
    SystemUtil::markConnectFailed();
    SystemUtil::markDisconnected();
    // The hook outlives the test, so it is removed here to keep later events out of seenEvents.
    SystemUtil::setConnectionEventHook(nullptr);
    using E = SystemUtil::ConnectionEvent;
    EXPECT_EQ(seenEvents, (std::vector<E>{E::Connected, E::ConnectFailed, E::Disconnected}));
}

class RecordingBrowser : public host::Browser {
public:
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(SystemUtil, OpenLinkOpensOnlyWebAddresses) {
    auto browser = std::make_shared<RecordingBrowser>();
    host::Services s;
    s.browser = browser;
    host::ScopedServices scope(s);
    LogCapture log;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "http://a b", "--help"}) {
        ServerSelectScr::linkText = url;
        SystemUtil::openLink();
    }
    EXPECT_TRUE(browser->opened.empty());
    ServerSelectScr::linkText = "https://127.0.0.1:14880/faqs.php?provider=";
    SystemUtil::openLink();
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://127.0.0.1:14880/faqs.php?provider="});
    ServerSelectScr::linkText.clear();
}

TEST(SystemUtil, ImagesThroughTheCanvas) {
    EXPECT_THROW(SystemUtil::imageWidth(nullptr), CheckError);
    EXPECT_EQ(SystemUtil::loadImage("/mainImage/none"), nullptr);
}

}  // namespace
