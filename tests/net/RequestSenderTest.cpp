// The client-information and device-text requests, read back byte for byte through the recorder.
#include <gtest/gtest.h>

#include "base/DataReader.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "base/ShiftedText.h"
#include "net/MainThread.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"

namespace {

// Reads one shifted text record.
std::string readShifted(DataReader& r) {
    const int32_t shift = r.readShort();
    // Read as unsigned because a length above 32767 would otherwise turn negative and become a
    // huge size in the cast below.
    const int32_t n = r.readUnsignedShort();
    std::vector<int8_t> body(static_cast<size_t>(n));
    r.readFully(body);
    const auto text = shifted_text::decodeBody(std::string(body.begin(), body.end()), shift);
    // A non-fatal check: a failed decode is reported here, and the empty string returned next lets
    // the caller carry on with its remaining fields.
    EXPECT_TRUE(text);
    return text.value_or("");
}

struct Recorded {
    int8_t cmd;
    std::vector<int8_t> bytes;
};

// Sorts what the two singleton sessions send into main and second, so a test can check both the
// bytes and which session carried them.
class RequestSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        playMainThread();
        for (Session* s : {static_cast<Session*>(&GameSession::getInstance()),
                           static_cast<Session*>(&SecondSession::getInstance())}) {
            // The session pointer is captured by value, since the loop variable changes with each
            // pass; the recorder compares it to choose its list.
            s->setOutgoingRecorder([this, s](const Message& m) {
                (s == &GameSession::getInstance() ? main : second)
                    .push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})});
            });
        }
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        SecondSession::getInstance().setOutgoingRecorder({});
        // The token and both sources are static and would carry over into the next test, where a
        // leftover token would put an extra record at the front of the client information.
        ClientToken::clientToken.clear();
        RequestSender::clientInfoSource = {};
        RequestSender::deviceTextSource = {};
    }
    std::vector<Recorded> main, second;
};

}  // namespace

TEST_F(RequestSenderTest, ClientInfoCarriesEveryFieldInOrder) {
    RequestSender::clientInfoSource = [] {
        RequestSender::ClientInfo i;
        i.zoom = 2;
        i.logicalWidth = 640;
        i.logicalHeight = 360;
        i.isTouch = true;
        i.hasFullKeyboard = false;
        i.info = {1, 2, 3};
        return i;
    };
    // The same fields are checked without and with a token, since the token changes where they
    // start in the message.
    for (const std::string token : {"", "tok-xyz"}) {
        SCOPED_TRACE(token);
        // Drops the previous pass's message so that the count of one and index 0 refer to this
        // send.
        main.clear();
        ClientToken::clientToken = token;
        RequestSender::getInstance().sendClientInfo();
        ASSERT_EQ(main.size(), 1u);
        EXPECT_EQ(main[0].cmd, Cmd::NOT_LOGIN);
        DataReader r(main[0].bytes);
        // An empty token is left out altogether, not written as an empty record: the message then
        // begins directly with the CLIENT_INFO byte.
        if (!token.empty()) {
            EXPECT_EQ(readShifted(r), token);
        }
        EXPECT_EQ(r.readByte(), Cmd::NotLogin::CLIENT_INFO);
        EXPECT_EQ(r.readByte(), 4);  // SystemUtil.clientType with nothing stored
        EXPECT_EQ(r.readByte(), 2);
        EXPECT_EQ(r.readShort(), 640);
        EXPECT_EQ(r.readShort(), 360);
        EXPECT_TRUE(r.readBool());
        EXPECT_FALSE(r.readBool());
        EXPECT_EQ(readShifted(r), "Pc platform xxx3.1.9");
        // The info bytes follow a 32-bit length, here 3, unlike the text records with their 16-bit
        // one.
        EXPECT_EQ(r.readInt(), 3);
        std::vector<int8_t> info(3);
        r.readFully(info);
        EXPECT_EQ(info, (std::vector<int8_t>{1, 2, 3}));
        EXPECT_EQ(r.available(), 0);
    }
    EXPECT_TRUE(second.empty());
    RequestSender::getInstance().sendClientInfoSecond();
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(RequestSenderTest, DeviceTextIsSentOnlyWhenThereIsOne) {
    // No source is installed at this point, and the next call has one that returns an empty text.
    // Neither may send anything.
    RequestSender::getInstance().sendDeviceText();
    RequestSender::deviceTextSource = [] { return std::optional<std::string>(""); };
    RequestSender::getInstance().sendDeviceText();
    EXPECT_TRUE(main.empty());
    RequestSender::deviceTextSource = [] { return std::optional<std::string>("máy 1"); };
    RequestSender::getInstance().sendDeviceText();
    RequestSender::getInstance().sendDeviceTextSecond();
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(main[0].cmd, Cmd::DEVICE_TEXT);
    DataReader r(main[0].bytes);
    EXPECT_EQ(readShifted(r), "máy 1");
    EXPECT_EQ(r.available(), 0);
}

TEST_F(RequestSenderTest, APrivateMessageNeverReachesTheLogEvenInDebugMode) {
    const bool debug = SystemUtil::isDebug;
    SystemUtil::isDebug = true;
    LogCapture log;
    RequestSender::getInstance().chatPlayer("hẹn gặp ở cổng làng", 42);
    // The flag is process-wide, so it is restored before the first ASSERT, which would leave the
    // test early on failure and keep debug mode on for later tests.
    SystemUtil::isDebug = debug;
    ASSERT_EQ(main.size(), 1u);
    DataReader r(main[0].bytes);
    // The 32-bit player number comes before the text.
    EXPECT_EQ(r.readInt(), 42);
    EXPECT_EQ(readShifted(r), "hẹn gặp ở cổng làng");
    // Searches for one word of the message, so a line quoting just the part around it fails too.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("cổng"), std::string::npos) << line.text;
    // The log may give the length only. It counts characters, spaces included: 3 + 1 + 3 + 1 + 1 +
    // 1 + 4 + 1 + 4 = 19, while the UTF-8 byte count is higher because of the accented letters.
    EXPECT_TRUE(log.contains(host::LogLevel::Info, "chat player text = 19 characters"));
}
