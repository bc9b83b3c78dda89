// The image requests, read back byte for byte through the recorder.
#include <gtest/gtest.h>

#include "base/DataReader.h"
#include "base/ObjectList.h"
#include "base/ShiftedText.h"
#include "media/ImageSource.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/MainThread.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"

namespace {

// One sent message, copied out so it stays readable after the Message is gone. A message without
// data is stored with an empty byte list, so the two cases look the same here.
struct Recorded {
    int8_t cmd;
    std::vector<int8_t> bytes;
};

class ImageRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        playMainThread();
        GameSession::getInstance().setOutgoingRecorder(
            [this](const Message& m) { main.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
        SecondSession::getInstance().setOutgoingRecorder(
            [this](const Message& m) { second.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
    }
    // The sessions are singletons that outlive the fixture, and the recorders capture this. Left
    // installed, they would push into destroyed vectors on the next send.
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        SecondSession::getInstance().setOutgoingRecorder({});
    }
    std::vector<Recorded> main, second;
};

// Takes one record off the reader: a 16-bit shift, an unsigned 16-bit byte count, then that many
// encoded bytes. Text that fails to decode comes back as "?", which matches none of the expected
// strings.
std::string readShifted(DataReader& r) {
    const int32_t shift = r.readShort();
    const int32_t n = r.readUnsignedShort();
    std::vector<int8_t> body(static_cast<size_t>(n));
    r.readFully(body);
    return shifted_text::decodeBody(std::string(body.begin(), body.end()), shift).value_or("?");
}

TEST_F(ImageRequestTest, EachRequestCarriesItsFieldsBigEndian) {
    auto& rs = RequestSender::getInstance();
    rs.requestSmallImage(0x01020304);
    rs.requestClanIcon(200);
    rs.requestImageByName("banner_7");
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].cmd, -67);
    EXPECT_EQ(main[0].bytes, (std::vector<int8_t>{1, 2, 3, 4}));
    EXPECT_EQ(main[1].cmd, -62);
    // 200 does not fit a signed byte and wraps to 200 - 256 = -56.
    EXPECT_EQ(main[1].bytes, (std::vector<int8_t>{-56}));  // one signed byte
    EXPECT_EQ(main[2].cmd, 66);
    DataReader r(main[2].bytes);
    EXPECT_EQ(readShifted(r), "banner_7");
    EXPECT_EQ(r.available(), 0);

    ObjectList<std::shared_ptr<ImageSource>> list;
    list.add(std::make_shared<ImageSource>("a", 1));
    list.add(std::make_shared<ImageSource>("bé", 2));
    // Starts as false so that the true expected after the call can only come from the request
    // itself.
    RequestSender::usesMainSessionOnly = false;
    rs.requestImageSources(list);
    ASSERT_EQ(main.size(), 4u);  // the second session is not connected
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(RequestSender::usesMainSessionOnly);
    EXPECT_EQ(main[3].cmd, -111);
    DataReader s(main[3].bytes);
    // The number of entries comes first, then one shifted record per entry in list order.
    EXPECT_EQ(s.readShort(), 2);
    EXPECT_EQ(readShifted(s), "a");
    EXPECT_EQ(readShifted(s), "bé");
    EXPECT_EQ(s.available(), 0);

    // A list longer than its 16-bit count can say is not sent with a wrapped count.
    while (list.size() <= 32767) list.add(nullptr);
    // The list now holds 32768 entries, one more than a signed short can hold; the count would
    // read back as -32768.
    rs.requestImageSources(list);
    EXPECT_EQ(main.size(), 4u);
}

}  // namespace
