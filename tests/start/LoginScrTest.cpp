// The classic login screen: what it stores and in which form, when it logs in and what it sends,
// the server's re-login countdown, the waiting lock, and the registration confirmation.
#include <gtest/gtest.h>

#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/CoreFixture.h"
#include "core/Menu.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"
#include "support/FullDiskStore.h"

using starttest::dialogText;

namespace {

class LoginScrTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) {
            sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})});
        });
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        starttest::resetStartState();
    }
    std::shared_ptr<LoginScr> showLogin() {
        auto login = std::make_shared<LoginScr>();
        GameCanvas::loginScr = login;
        login->show();
        return login;
    }
    size_t sentCount(int8_t cmd) const {
        size_t n = 0;
        for (const auto& s : sent) n += s.first == cmd;
        return n;
    }
    std::vector<std::pair<int8_t, std::vector<int8_t>>> sent;
};

}  // namespace

TEST_F(LoginScrTest, WithoutRememberTheLoginIsStoredEmptyAndPassIsNeverInClear) {
    ModSettings::savedAccounts.clear();
    Rms::saveInt("check", 2);
    auto login = showLogin();
    EXPECT_FALSE(login->rememberPassword);
    login->accountField.setText(" NguoiChoi ");
    login->passwordField.setText("matkhau9");
    login->saveCredentials();
    EXPECT_EQ(Rms::loadInt("check"), 2);
    EXPECT_EQ(Rms::loadText("acc"), "");
    EXPECT_EQ(LoginScr::storedPassword(), "");
    EXPECT_TRUE(ModSettings::savedAccounts.empty()) << "nothing remembered, nothing saved";

    // Remembered: the account trimmed and in lower case; the password sealed.
    login->onAction(2001, {});
    login->saveCredentials();
    EXPECT_EQ(Rms::loadInt("check"), 1);
    EXPECT_EQ(Rms::loadText("acc"), "nguoichoi");
    EXPECT_EQ(LoginScr::storedPassword(), "matkhau9");
    const auto raw = Rms::loadText("pass");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find("matkhau9"), std::string::npos);
    EXPECT_EQ(raw->rfind("v1:", 0), 0u);
    // The accepted login is the saved account of its name, in the sealed list.
    ASSERT_EQ(ModSettings::savedAccounts.size(), 1u);
    EXPECT_EQ(ModSettings::savedAccounts.front(), Account("nguoichoi", "matkhau9"));
    const auto accounts = Rms::loadText("accManager");
    ASSERT_TRUE(accounts);
    EXPECT_EQ(accounts->find("matkhau9"), std::string::npos);

    // The OK command keeps the account as typed (trimmed); the saved accounts wait for the server.
    login->passwordField.setText("saimatkhau");
    login->onAction(2008, {});
    EXPECT_EQ(Rms::loadText("acc"), "NguoiChoi");
    ASSERT_EQ(ModSettings::savedAccounts.size(), 1u);
    EXPECT_EQ(ModSettings::savedAccounts.front().password, "matkhau9");
    login->passwordField.setText("matkhau9");
    login->onAction(2008, {});
    // A new login screen fills its fields from the stored login.
    auto next = showLogin();
    EXPECT_EQ(next->accountField.text, "NguoiChoi");
    EXPECT_EQ(next->passwordField.text, "matkhau9");
}

TEST_F(LoginScrTest, AnAccountTheOkCommandCannotStoreIsSaidSoAndTheStoredOneStays) {
    ASSERT_TRUE(LoginScr::storeLogin("cu_nguoichoi", "matkhaucu"));
    auto login = showLogin();
    login->accountField.setText("NguoiChoi");
    login->passwordField.setText("matkhau9");
    {
        test::ScopedFullDisk full(0);
        login->onAction(2008, {});
    }
    EXPECT_EQ(dialogText(), LoginScr::saveFailedText);
    EXPECT_EQ(LoginScr::saveFailedText, "Không lưu được tài khoản");
    EXPECT_EQ(Rms::loadText("acc"), "cu_nguoichoi");
    EXPECT_EQ(LoginScr::storedPassword(), "matkhaucu");

    // With room, the same command says nothing.
    GameCanvas::endDialog();
    login->onAction(2008, {});
    EXPECT_EQ(Rms::loadText("acc"), "NguoiChoi");
    EXPECT_EQ(dialogText(), "");
}

TEST_F(LoginScrTest, NothingStoredSendsNothingAndAStoredLoginSendsTheRequestWithTheToken) {
    auto login = showLogin();
    login->doLogin();
    EXPECT_TRUE(sent.empty());

    // An empty stored password moves the focus instead of sending.
    LoginScr::storeLogin("nguoichoi", "");
    login->doLogin();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(login->focusIndex, 1);

    ClientToken::clientToken = "TOKEN";
    LoginScr::storeLogin("nguoichoi", "matkhau9");
    login->doLogin();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, Cmd::NOT_LOGIN);
    // Not connected: the player is told.
    EXPECT_EQ(dialogText(), "Máy chủ tắt hoặc mất sóng");
}

TEST_F(LoginScrTest, TheGuestAccountOfTheSelectedServerOnlyIsUsed) {
    ServerSelectScr::selectedServer = 1;
    LoginScr::storeGuestAccount(0, "khach000001");
    auto login = showLogin();
    login->doLogin();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(login->guestMode);
    ServerSelectScr::selectedServer = 0;
    login->doLogin();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(login->guestMode);
}

TEST_F(LoginScrTest, TheServersRetryWaitSendsTheLoginOnceAboutThreeSecondsLater) {
    LoginScr::storeLogin("nguoichoi", "matkhau9");
    auto login = showLogin();
    LoginScr::retryTick = SystemUtil::currentTimeMillis();
    LoginScr::retrySeconds = 3;
    for (int i = 0; i < 2; ++i) {
        h.clock().advanceMs(1000);
        h.tick();
    }
    EXPECT_EQ(sentCount(Cmd::NOT_LOGIN), 0u);
    EXPECT_EQ(LoginScr::retrySeconds, 1);
    h.clock().advanceMs(1000);
    h.tick();
    EXPECT_EQ(sentCount(Cmd::NOT_LOGIN), 1u);
    for (int i = 0; i < 5; ++i) {
        h.clock().advanceMs(1000);
        h.tick();
    }
    EXPECT_EQ(sentCount(Cmd::NOT_LOGIN), 1u);
}

TEST_F(LoginScrTest, WhileWaitingForTheServerInputDoesNothingButTheFramesGoOn) {
    auto login = showLogin();
    LoginScr::waitingForServer = true;
    login->focusIndex = 0;
    GameCanvas::keysPressed[22] = true;  // down
    login->updateKey();
    EXPECT_EQ(login->focusIndex, 0);
    EXPECT_TRUE(GameCanvas::keysPressed[22]);
    LoginScr::answerPending = true;
    login->update();
    EXPECT_FALSE(LoginScr::answerPending);
    EXPECT_EQ(sentCount(Cmd::CHALLENGE_ANSWER), 1u);
    LoginScr::waitingForServer = false;
    login->updateKey();
    EXPECT_EQ(login->focusIndex, 1);
}

TEST_F(LoginScrTest, FieldsFilledFromTheSavedAccountDrawTheirTextInsideThemThePasswordMasked) {
    LoginScr::storeLogin("nguoichoi8", "matkhau8");
    auto login = showLogin();
    mediatest::RecordingScope rec;
    DrawContext g;
    login->paint(g);
    const int32_t z = DrawContext::zoom;
    const auto inside = [&](const std::string& text, const TextInput& field) {
        for (const auto& call : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel)) {
            if (call.text != text) continue;
            // Labels sit in the field's clip group, placed from its left edge.
            const float left = call.clipChain.empty() ? 0.f : float(call.clipChain.back().x);
            const float x = left + call.dst.x;
            return call.dst.x >= 0 && x >= float(field.x * z) && x < float((field.x + field.w) * z);
        }
        return false;
    };
    EXPECT_TRUE(inside("nguoichoi8", login->accountField)) << "the account is drawn in its field";
    EXPECT_TRUE(inside("********", login->passwordField)) << "the password is drawn masked in its field";
    EXPECT_FALSE(inside("matkhau8", login->passwordField));
}

TEST_F(LoginScrTest, TheRegistrationConfirmationShowsTheTrimmedNameOrTheFieldsError) {
    auto login = showLogin();
    login->onAction(2004, {});
    EXPECT_TRUE(login->registerMode);
    EXPECT_EQ(login->cmdCenter, login->registerCommand);
    login->accountField.setText("  ab  ");
    login->passwordField.setText("matkhau9");
    login->onAction(2002, {});
    EXPECT_EQ(dialogText(), "Tài khoản cần 6-20 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.");
    login->accountField.setText("  nguoichoi_2  ");
    login->onAction(2002, {});
    EXPECT_EQ(dialogText(), "Tạo tài khoản: nguoichoi_2?");
    EXPECT_EQ(GameCanvas::currentDialog->cmdLeft->actionId, 4000);
    // "Hủy" leaves the registration mode.
    GameCanvas::endDialog();
    login->onAction(10021, {});
    EXPECT_FALSE(login->registerMode);
    EXPECT_EQ(login->cmdCenter, login->okCommand);
}
