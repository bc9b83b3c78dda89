// The new interface's login form: the registration toggle, the password check before anything
// is sent, masking and the show mark, the clear mark, the confirm field's focus in login mode,
// and the one-field keyboard mode of a phone.
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "core/CoreFixture.h"
#include "core/MessageDialog.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "start/NewLoginForm.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"

using host::testing::DrawCall;
using starttest::dialogText;

namespace {

std::vector<std::string> labels(const host::testing::RecordingSurface& rec) {
    std::vector<std::string> out;
    for (const DrawCall& c : rec.callsOf(DrawCall::Op::DrawLabel)) out.push_back(c.text);
    return out;
}
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

void tapOn(const IntRect& r) {
    GameCanvas::pressX = r.x + r.w / 2;
    GameCanvas::pressY = r.y + r.h / 2;
    GameCanvas::pressValid = true;
    GameCanvas::releasePending = true;
    GameCanvas::pointerDown = false;
}
IntRect rectOf(const TextInput& f) { return IntRect(f.x, f.y, f.w, f.h); }

class NewLoginFormTest : public coretest::CoreTest {
protected:
    explicit NewLoginFormTest(test::HarnessOptions o = coretest::fixedText()) : CoreTest(o) {}
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameCanvas::isNewInterface = true;
        GameCanvas::width = 480;
        GameCanvas::height = 320;
        ServerSelectScr::serverNames = {"Sao Mai"};
        ServerSelectScr::selectedServer = 0;
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) { sent.push_back(m.command()); });
        login = std::make_shared<LoginScr>();
        GameCanvas::loginScr = login;
        login->show();
        login->accountField.setText("");
        login->passwordField.setText("");
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        starttest::resetStartState();
    }
    NewLoginForm& form() { return login->getForm(); }
    std::vector<std::string> painted() {
        mediatest::RecordingScope scope;
        DrawContext g;
        login->paint(g);
        return labels(scope.rec());
    }
    // One input step and one update, as a frame runs them.
    void step() {
        login->updateKey();
        login->update();
    }
    std::shared_ptr<LoginScr> login;
    std::vector<int8_t> sent;
};

}  // namespace

TEST_F(NewLoginFormTest, DangKySwitchesToThreeFieldsAndMismatchedPasswordsAreRefusedBeforeAnythingIsSent) {
    auto text = painted();
    EXPECT_TRUE(has(text, "ĐĂNG NHẬP"));
    EXPECT_TRUE(has(text, "Vào game"));
    EXPECT_TRUE(has(text, "Máy chủ: Sao Mai"));
    EXPECT_TRUE(has(text, "Tài khoản / Email")) << "the label is the empty field's hint";
    EXPECT_FALSE(has(text, "Nhập lại mật khẩu"));
    form().confirmInput.setText("cu");
    login->guestMode = true;

    tapOn(form().rightButtonRect);  // "Đăng ký"
    step();
    EXPECT_TRUE(login->registerMode);
    EXPECT_FALSE(login->guestMode);
    EXPECT_EQ(form().fieldCount(), 3);
    EXPECT_TRUE(form().confirmInput.text.empty());
    text = painted();
    for (const char* s : {"ĐĂNG KÝ", "Tài khoản / Email", "Mật khẩu", "Nhập lại mật khẩu", "Tạo tài khoản", "Đăng nhập",
                          "< Quay lại"})
        EXPECT_TRUE(has(text, s)) << s;

    login->accountField.setText("nguoimoi");
    login->passwordField.setText("matkhau1");
    form().confirmInput.setText("matkhau2");
    tapOn(form().mainButtonRect);
    step();
    EXPECT_EQ(dialogText(), "Mật khẩu nhập lại chưa khớp.");
    EXPECT_TRUE(sent.empty());
    GameCanvas::endDialog();

    // Matching: the login screen's confirmation of the new account.
    form().confirmInput.setText("matkhau1");
    GameCanvas::keysPressed[25] = true;
    step();
    EXPECT_EQ(dialogText(), "Tạo tài khoản: nguoimoi?");
    EXPECT_TRUE(sent.empty()) << "nothing before the player agrees";
    GameCanvas::endDialog();

    // Back to login mode: the confirm field never keeps the focus.
    form().focusField(2, false);
    EXPECT_TRUE(form().confirmInput.focused);
    tapOn(form().rightButtonRect);  // "Đăng nhập"
    step();
    EXPECT_FALSE(login->registerMode);
    form().confirmInput.setFocused(true);
    login->update();
    EXPECT_FALSE(form().confirmInput.focused);
    EXPECT_EQ(form().currentField, 0);
}

TEST_F(NewLoginFormTest, PasswordsAreStarsUntilHienTheClearMarkEmptiesAndLongNamesShowTheirEnd) {
    login->accountField.setText("taikhoanrattdaiquaday1234567890abcdefghij");
    login->passwordField.setText("bímật");
    form().layout();
    auto text = painted();
    EXPECT_TRUE(has(text, "*****")) << "one star per character";
    EXPECT_TRUE(has(text, "Hiện"));
    EXPECT_TRUE(has(text, "x"));
    // The account shows only its last characters, at least 8 of them.
    const int32_t keep = std::max((form().field(0).w - 22 - 10) / 5, 8);
    bool shownEnd = false;
    for (const auto& s : text)
        if (s.rfind(utf8::substring(login->accountField.text, 41 - keep, 41), 0) == 0) shownEnd = true;
    EXPECT_TRUE(shownEnd);

    tapOn(form().showButtonRect);
    step();
    EXPECT_TRUE(form().showPassword);
    text = painted();
    EXPECT_TRUE(has(text, "bímật") || has(text, "bímật|"));
    EXPECT_TRUE(has(text, "Ẩn"));

    // The account's "x": emptied and focused, no keyboard.
    const IntRect account = rectOf(login->accountField);
    tapOn(IntRect(account.x + account.w - 20, account.y, 20, account.h));
    step();
    EXPECT_TRUE(login->accountField.text.empty());
    EXPECT_TRUE(login->accountField.focused);
    EXPECT_FALSE(TextInput::keyboard);
    EXPECT_FALSE(GameCanvas::releasePending) << "the tap was taken once";

    // "< Quay lại" returns to the start menu.
    tapOn(form().leftButtonRect);
    step();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
}

TEST_F(NewLoginFormTest, TheInputsNeverActOnTapsThemselvesAndTheReleaseIsGivenBack) {
    login->accountField.setFocused(false);
    form().layout();
    tapOn(rectOf(login->passwordField));
    login->update();
    EXPECT_FALSE(login->passwordField.focused) << "only the form's own input step focuses";
    EXPECT_TRUE(GameCanvas::releasePending);
    login->updateKey();
    EXPECT_TRUE(login->passwordField.focused);
    EXPECT_EQ(form().currentField, 1);
}

namespace {

class NewLoginFormPhoneTest : public NewLoginFormTest {
protected:
    NewLoginFormPhoneTest() : NewLoginFormTest(coretest::fixedText(960, 640, host::Platform::Phone)) {}
};

}  // namespace

TEST_F(NewLoginFormPhoneTest, WithTheKeyboardOpenOneFieldShowsAboveItAndTiepXongDongStepThroughIt) {
    ASSERT_FALSE(Main::isPC);
    login->startRegister();
    form().focusField(0, true);
    ASSERT_TRUE(TextInput::keyboard && TextInput::keyboard->visible());
    form().layout();
    ASSERT_TRUE(form().keyboardMode);
    EXPECT_EQ(form().panelRect.h, 100);
    const int32_t kh = int32_t(std::ceil(TextInput::keyboard->coveredHeightPx() * float(GameCanvas::height) /
                                         h.device().screenSizePx().y));
    EXPECT_LE(form().panelRect.y + form().panelRect.h, GameCanvas::height - kh) << "above the keyboard";
    auto text = painted();
    EXPECT_TRUE(has(text, "Tài khoản / Email")) << "the current field's label is the title";
    EXPECT_TRUE(has(text, "Đóng"));
    EXPECT_TRUE(has(text, "Tiếp >"));
    EXPECT_FALSE(has(text, "ORVANTE")) << "no footer";

    tapOn(form().rightButtonRect);  // "Tiếp >"
    step();
    EXPECT_EQ(form().currentField, 1);
    EXPECT_TRUE(TextInput::keyboard && TextInput::keyboard->visible()) << "the keyboard stays open";
    EXPECT_EQ(TextInput::keyboardOwner, &login->passwordField);
    tapOn(form().rightButtonRect);
    step();
    EXPECT_EQ(form().currentField, 2);
    text = painted();
    EXPECT_TRUE(has(text, "Xong"));
    EXPECT_TRUE(has(text, "< Trước"));
    tapOn(form().rightButtonRect);  // "Xong"
    step();
    EXPECT_FALSE(TextInput::keyboard);
    form().layout();
    EXPECT_FALSE(form().keyboardMode);

    // "Đóng" on the first field closes the keyboard and keeps the form.
    form().focusField(0, true);
    ASSERT_TRUE(TextInput::keyboard);
    form().layout();
    tapOn(form().leftButtonRect);
    step();
    EXPECT_FALSE(TextInput::keyboard);
    EXPECT_EQ(GameCanvas::currentScreen, login);
}
