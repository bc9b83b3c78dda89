// The old registration screen the server opens with command 42: sample texts as hints only, the
// focus on a touch device and its wrap-around, and the mismatch refusal that sends nothing.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "dispatch/Controller.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "start/LoginRegisterScr.h"
#include "start/Registration.h"
#include "start/StartFixture.h"

using starttest::dialogText;

namespace {

class LoginRegisterScrTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameCanvas::loginRegisterScr.reset();
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) { sent.push_back(m.command()); });
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        GameCanvas::loginRegisterScr.reset();
        starttest::resetStartState();
    }
    static void command42(int8_t mode) {
        Message m(Cmd::LOGIN_REGISTER, std::vector<int8_t>{mode});
        Controller::getInstance().onMessage(m);
    }
    std::vector<int8_t> sent;
};

}  // namespace

TEST_F(LoginRegisterScrTest, TheServerOpensItAndTheSampleAccountIsAHintNotTypedText) {
    GameCanvas::showOkDialog("trước");
    command42(1);
    auto screen = GameCanvas::loginRegisterScr;
    ASSERT_TRUE(screen);
    EXPECT_EQ(GameCanvas::currentScreen, screen);
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(screen->accountInput.text, "");
    EXPECT_EQ(screen->passwordInput.text, "");
    EXPECT_EQ(screen->confirmInput.text, "");
    EXPECT_EQ(screen->accountInput.title, "ví dụ lorvan");
    EXPECT_FALSE(screen->passwordInput.title.empty());
    EXPECT_EQ(screen->passwordInput.inputMode, TextInput::INPUT_PASSWORD);
    // Made once: a second command opens the same screen.
    command42(0);
    EXPECT_EQ(GameCanvas::loginRegisterScr, screen);

    auto other = LoginRegisterScr::create(0);
    EXPECT_EQ(other->accountInput.text, "");
    EXPECT_EQ(other->accountInput.title, "Tên Tài Khoản Bạn Muốn Đăng Kí");
}

TEST_F(LoginRegisterScrTest, OnATouchDeviceNoFieldHasTheFocusAndTheKeysWrapAround) {
    auto screen = LoginRegisterScr::create(0);
    screen->open();
    EXPECT_EQ(screen->focusIndex, -1);
    EXPECT_FALSE(screen->accountInput.focused || screen->passwordInput.focused || screen->confirmInput.focused);
    GameCanvas::keysPressed[22] = true;  // down
    screen->updateKey();
    EXPECT_EQ(screen->focusIndex, 0);
    GameCanvas::keysPressed[21] = true;  // up from the account field
    screen->updateKey();
    EXPECT_EQ(screen->focusIndex, 2);
    EXPECT_TRUE(screen->confirmInput.focused);
    GameCanvas::keysPressed[22] = true;  // down from the confirm field
    screen->updateKey();
    EXPECT_EQ(screen->focusIndex, 0);
    EXPECT_TRUE(screen->accountInput.focused);
}

TEST_F(LoginRegisterScrTest, DifferentPasswordsAreRefusedBeforeAnythingIsSent) {
    auto screen = LoginRegisterScr::create(0);
    screen->open();
    screen->accountInput.setText("nguoimoi2");
    screen->passwordInput.setText("matkhau1");
    screen->confirmInput.setText("matkhau2");
    screen->onAction(2008, {});
    EXPECT_EQ(dialogText(), "Mật khẩu và mật khẩu nhập lại không khớp");
    EXPECT_FALSE(Registration::isPending());
    EXPECT_TRUE(sent.empty());
    // Equal texts start the registration.
    screen->confirmInput.setText("matkhau1");
    screen->onAction(2008, {});
    EXPECT_TRUE(Registration::isPending());
    EXPECT_EQ(*Registration::pendingAccount, "nguoimoi2");
}
