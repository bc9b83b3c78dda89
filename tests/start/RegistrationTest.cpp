// The registration: the field rules, the 30-second limit with and without a sent request, the
// player's cancel, a server text while the reply is awaited, and the done dialog's countdown that
// logs in once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "dispatch/LoginHandlers.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "start/Registration.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"

using starttest::dialogText;

namespace {

// Expected when the time limit ends before the request could be sent; kNoAnswer belongs to a
// request that was sent. dialogText() joins the dialog's wrapped lines with single spaces, so
// these texts match wherever the dialog breaks its lines.
constexpr const char* kNotConnected = "Không thể kết nối máy chủ để đăng ký. Vui lòng thử lại.";
constexpr const char* kNoAnswer =
    "Chưa nhận được kết quả đăng ký. Hãy thử đăng nhập bằng tài khoản vừa nhập trước khi đăng ký lại.";

// Plays the registration on a manual clock: time limits pass only through advanceAndTick() or
// frames, while waits for the server process use real time. Messages land in sent only after
// record() is called, and logins() counts the log-ins among them.
class RegistrationTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        // Comes before start(), so the client never runs on a clock time that an earlier test's
        // connect has already used.
        starttest::laterThanAnyEarlierRun(h.clock());
        start();
        login = std::make_shared<LoginScr>();
        GameCanvas::loginScr = login;
        login->show();
        // The spaces around the name are deliberate: the pending account is later expected to be
        // the trimmed "nguoimoi1".
        login->accountField.setText("  nguoimoi1 ");
        login->passwordField.setText("matkhau1");
        ClientToken::clientToken = "AMBREL-TEST-TOKEN-0001";
    }
    void TearDown() override {
        // The recorder captures this fixture, while the session is a singleton that outlives it;
        // left in place, it would write into a destroyed object.
        GameSession::getInstance().setOutgoingRecorder({});
        starttest::resetStartState();
    }
    void record() {
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) {
            sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})});
        });
    }
    // The test server's session, ready (key received), serving the log-in road or a script.
    bool connectTo(const testsupport::TestServerProcess& server) {
        Midlet::serverHost = "127.0.0.1";
        Midlet::serverPort = server.gamePort();
        // Returns false if the key has not arrived within waitReal's 15 real seconds. No frames
        // run meanwhile, so the wait uses up none of a registration's 30 seconds.
        canvas().connectMain();
        return starttest::ClientRun::waitReal([] { return GameSession::getInstance().isReady(); });
    }
    // The whole jump is seen by a single tick, so what is tested must follow the clock and not the
    // number of ticks.
    void advanceAndTick(int64_t ms) {
        h.clock().advanceMs(ms);
        h.tick();
    }
    // Login requests: -29 whose sub-command after the token is 0.
    size_t logins() const {
        size_t n = 0;
        for (const auto& [cmd, b] : sent) {
            if (cmd != Cmd::NOT_LOGIN || b.size() < 5) continue;
            // Bytes 2 and 3 hold the token's length, high byte first, and the sub-command follows
            // the token. The 22-byte test token gives 0 and 22, so the sub-command is at index 26.
            // Without the uint8_t casts a length byte above 127 would be sign-extended.
            const size_t length = size_t(uint8_t(b[2])) << 8 | uint8_t(b[3]);
            // The bound is checked before the read, so a message that ends with its token counts
            // as no log-in.
            n += 4 + length < b.size() && b[4 + length] == Cmd::NotLogin::LOGIN;
        }
        return n;
    }

    std::shared_ptr<LoginScr> login;
    std::vector<std::pair<int8_t, std::vector<int8_t>>> sent;
};

}  // namespace

TEST(RegistrationFields, AccountAndPasswordRules) {
    const std::string account = "Tài khoản cần 6-20 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.";
    const std::string password = "Mật khẩu cần 6-100 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.";
    struct Case {
        std::optional<std::string> account, password;
        std::optional<std::string> error;
    };
    // Lengths sit on both sides of each limit: 5, 6, 20 and 21 for the account, 5, 100 and 101 for
    // the password. No case breaks both fields, so the order of the checks is left open. Capitals
    // are accepted, as "Ab_09zz" shows.
    const Case cases[] = {
        {"abcde", "secret1", account},
        {"abcdef", "secret1", std::nullopt},
        {std::string(20, 'a'), "secret1", std::nullopt},
        {std::string(21, 'a'), "secret1", account},
        {"abc-def", "secret1", account},
        {"tài_khoản", "secret1", account},
        {"Ab_09zz", "12345", password},
        {"Ab_09zz", std::string(100, 'p'), std::nullopt},
        {"Ab_09zz", std::string(101, 'p'), password},
        {"Ab_09zz", "pass word", password},
        {std::nullopt, "secret1", account},
        {"abcdef", std::nullopt, password},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Registration::checkFields(c.account, c.password), c.error) << c.account.value_or("(none)");
}

TEST_F(RegistrationTest, ASessionThatNeverBecomesReadyEndsAfterThirtySeconds) {
    // A server that takes the connection and never sends its key: the session stays unready
    // whatever the machine's load (no race with a refused or a foreign port).
    const auto script = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "keyless.script";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the server process reads it.
    std::ofstream(script) << "# no key\n";
    testsupport::TestServerProcess server({"--script", script.string()});
    ASSERT_TRUE(server.started()) << server.error();
    Midlet::serverHost = "127.0.0.1";
    Midlet::serverPort = server.gamePort();
    login->register_(login->accountField.text);
    ASSERT_TRUE(Registration::isPending());
    EXPECT_EQ(*Registration::pendingAccount, "nguoimoi1");
    EXPECT_EQ(dialogText(), "Đang kết nối");
    advanceAndTick(29000);
    EXPECT_TRUE(Registration::isPending());
    // 29000 + 1001 = 30001 ms, just past the limit.
    advanceAndTick(1001);
    EXPECT_FALSE(Registration::isPending());
    EXPECT_EQ(dialogText(), kNotConnected);
    // A failed registration must leave no account stored.
    EXPECT_FALSE(Rms::loadText("acc"));
}

TEST_F(RegistrationTest, ClosingTheWaitingDialogBeforeTheRequestCancelsIt) {
    login->register_(login->accountField.text);
    ASSERT_TRUE(Registration::isPending());
    GameCanvas::currentDialog->cmdCenter->perform();  // "Hủy"
    EXPECT_FALSE(Registration::isPending());
    EXPECT_EQ(dialogText(), "Đã hủy yêu cầu đăng ký.");
}

TEST_F(RegistrationTest, ASentRequestWithoutAnAnswerEndsAfterThirtySecondsAndAServerTextEndsItAtOnce) {
    // A server that sends its key and then stays silent.
    const auto script = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "silent.script";
    std::ofstream(script) << "key 0102\n";
    testsupport::TestServerProcess server({"--script", script.string()});
    ASSERT_TRUE(server.started()) << server.error();
    // The session is ready before register_(), so one tick is enough to send the request.
    ASSERT_TRUE(connectTo(server));

    login->register_(login->accountField.text);
    h.tick();
    EXPECT_TRUE(Registration::requestSent);
    EXPECT_EQ(dialogText(), "Đang đăng ký");
    advanceAndTick(30001);
    EXPECT_FALSE(Registration::isPending());
    EXPECT_EQ(dialogText(), kNoAnswer);
    // The time limit also closes the connection, which is why the second half has to connect
    // again.
    EXPECT_FALSE(GameSession::getInstance().isConnected());

    // Again, and a server text arrives while the reply is awaited: it is the failure.
    GameCanvas::endDialog();
    ASSERT_TRUE(connectTo(server));
    login->register_(login->accountField.text);
    h.tick();
    ASSERT_TRUE(Registration::requestSent);
    // Called directly because the scripted server stays silent; the text must reach the dialog
    // unchanged.
    LoginHandlers::onServerAlert("Máy chủ đang bảo trì");
    EXPECT_FALSE(Registration::isPending());
    EXPECT_EQ(dialogText(), "Máy chủ đang bảo trì");
}

TEST_F(RegistrationTest, TheDoneDialogCountsDownTenSecondsAndLogsInOnce) {
    testsupport::TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    ASSERT_TRUE(connectTo(server));
    login->register_(login->accountField.text);
    // Frames, so that the session hands the reply over.
    ASSERT_TRUE(starttest::ClientRun::waitReal([&] {
        h.frame(20);
        return Registration::isDoneDialogOpen();
    })) << dialogText();
    // Recording starts once the dialog is open, so sent holds only what goes out from here on.
    record();
    EXPECT_EQ(LoginScr::storedAccount(), "nguoimoi1");
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
    EXPECT_NE(dialogText().find("Hệ thống sẽ tự động đăng nhập sau 10 giây."), std::string::npos) << dialogText();
    // One tick takes the countdown from 10 to 1; the log-in is due at the tenth second, not
    // before.
    advanceAndTick(9000);
    EXPECT_NE(dialogText().find("sau 1 giây."), std::string::npos) << dialogText();
    EXPECT_EQ(logins(), 0u);
    advanceAndTick(1000);
    EXPECT_EQ(logins(), 1u);
    EXPECT_FALSE(Registration::isDoneDialogOpen());
    // Five seconds past the end must not send a second log-in.
    for (int i = 0; i < 5; ++i) advanceAndTick(1000);
    EXPECT_EQ(logins(), 1u);
}

TEST_F(RegistrationTest, PressingLogInOnTheDoneDialogLogsInAtOnceAndOnlyOnce) {
    record();
    // Built by hand, without a server; the next tick is what puts its dialog on the screen.
    Registration::doneDialog = std::make_shared<RegistrationDoneDialog>("nguoimoi1", "matkhau1");
    LoginScr::storeLogin("nguoimoi1", "matkhau1");
    h.tick();
    ASSERT_EQ(GameCanvas::currentDialog, Registration::doneDialog->dialog);
    // Keeps the object alive for the second press, even if the first makes Registration let go of
    // it.
    auto done = Registration::doneDialog;
    done->dialog->cmdCenter->perform();
    done->dialog->cmdCenter->perform();
    // Runs well past the ten-second countdown, which must not log in again after the button did.
    advanceAndTick(20000);
    EXPECT_EQ(logins(), 1u);
}
