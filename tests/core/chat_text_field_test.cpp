// The chat input line: opening, the right key's caption, sending at most once a second, Enter and
// Backspace on desktop, the automation prompts' reset, and Vietnamese typed on a phone's keyboard.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "core/ChatInputHandler.h"
#include "core/TextInput.h"
#include "host/testing/ManualClock.h"
#include "media/TextTable.h"

using widgettest::WidgetTest;

namespace {

// Owns the shared line as the game screen does: passes the typed keys, updates and paints it, and
// records what it hands over.
class ChatOwner : public ScreenBase, public ChatInputHandler {
public:
    // The game screen hands the line the last typed character (control keys reach it as soft keys).
    void keyPress(int32_t code) override {
        // A code that differs from the last typed character is dropped here and never reaches the
        // line.
        if (code == GameCanvas::lastTypedKey) ChatTextField::getInstance().keyPressed(code);
    }
    void update() override { ChatTextField::getInstance().update(); }
    void paint(DrawContext& g) override {
        // The base screen is painted first so that the line ends up on top of it.
        ScreenBase::paint(g);
        ChatTextField::getInstance().paint(g);
    }
    void onChatSubmitted(const std::string& text, const std::string& target) override {
        // Text and target are pushed together, so the same index in both lists belongs to one
        // send.
        submitted.push_back(text);
        targets.push_back(target);
    }
    void onChatCancelled() override { ++cancelled; }

    std::vector<std::string> submitted, targets;
    int cancelled = 0;
};

class ChatTextFieldTest : public WidgetTest {
protected:
    explicit ChatTextFieldTest(test::HarnessOptions o = coretest::fixedText()) : WidgetTest(o) {}

    // The line is one shared instance, so whatever an earlier test left in it (title, send time,
    // handler) has to be put back before each test.
    void SetUp() override {
        WidgetTest::SetUp();
        owner = std::make_shared<ChatOwner>();
        // The owner must be the current screen, since the line gets its keys, updates and painting
        // only through it.
        owner->show();
        auto& line = ChatTextField::getInstance();
        line.close();
        line.title = "Chat ";
        line.field.title = "chat";
        line.lastSendTime = 0;
        // The handler is a plain pointer and the owner is new for each test, so it has to be set
        // again or it would point to the previous one.
        line.handler = owner.get();
        line.field.y = GameCanvas::height - line.field.h - 35;
        line.setUpCommands();
    }
    ChatTextField& line() { return ChatTextField::getInstance(); }
    // The tick after the press lets the line update, which the caption checks rely on.
    void type(host::Key k) {
        key(k);
        h.tick();
    }

    std::shared_ptr<ChatOwner> owner;
};

}  // namespace

TEST_F(ChatTextFieldTest, TheRightKeyReadsCloseWhileEmptyAndDeleteWhileTheLineHoldsText) {
    line().open(owner.get(), "");
    ASSERT_TRUE(line().showing);
    EXPECT_EQ(line().closeCommand->caption, "Đóng");
    type(host::Key::A);
    EXPECT_EQ(line().field.text, "a");
    EXPECT_EQ(line().closeCommand->caption, "Xóa");
    type(host::Key::B);
    key(host::Key::Return);
    h.tick();
    // Return hands over the whole text once and empties the line, which also turns the right key
    // back to close.
    EXPECT_EQ(owner->submitted, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(line().field.text, "");
    EXPECT_EQ(line().closeCommand->caption, "Đóng");
}

TEST_F(ChatTextFieldTest, EnterOnAnEmptyLineSendsNothingAndBackspaceClosesIt) {
    line().open(owner.get(), "");
    key(host::Key::Return);
    h.tick();
    EXPECT_TRUE(owner->submitted.empty());
    EXPECT_TRUE(line().showing);
    type(host::Key::C);
    key(host::Key::Backspace);
    h.tick();
    EXPECT_EQ(line().field.text, "") << "one character per press";
    EXPECT_TRUE(line().showing);
    EXPECT_EQ(owner->cancelled, 0);
    // Deleting the last character and closing take two separate presses: only a Backspace that
    // finds the line already empty cancels it.
    key(host::Key::Backspace);
    h.tick();
    EXPECT_FALSE(line().showing);
    EXPECT_EQ(owner->cancelled, 1);
}

TEST_F(ChatTextFieldTest, ASecondSendWithinOneSecondKeepsItsText) {
    // lastSendTime is 0, so the clock is moved well past the first second to keep the first send
    // from being held back.
    h.clock().advanceMs(5000);
    line().open(owner.get(), "Chat player");
    line().field.setText("một");
    line().sendCommand->perform();
    line().field.setText("hai");
    // At 999 ms the send is refused and at exactly 1000 ms it goes through. The refused try must
    // not restart the second, or the last send would fail as well.
    h.clock().advanceMs(999);
    line().sendCommand->perform();
    EXPECT_EQ(owner->submitted, (std::vector<std::string>{"một"}));
    EXPECT_EQ(owner->targets, (std::vector<std::string>{"Chat player"}));
    EXPECT_EQ(line().field.text, "hai");
    h.clock().advanceMs(1);
    line().sendCommand->perform();
    EXPECT_EQ(owner->submitted, (std::vector<std::string>{"một", "hai"}));
}

TEST_F(ChatTextFieldTest, CancellingAnEmptyAutomationPromptRestoresTheChatLine) {
    // Puts the line into the state of a number prompt: other titles, digits only and three
    // characters at most.
    line().title = "% HP";
    line().field.title = "Nhập số";
    line().field.setInputMode(TextInput::INPUT_NUMBER);
    line().field.maxLength = 3;
    line().open(owner.get(), "");
    line().closeCommand->perform();
    EXPECT_FALSE(line().showing);
    // The reset title has no trailing space, unlike the one SetUp writes.
    EXPECT_EQ(line().title, "Chat");
    EXPECT_EQ(line().field.title, "chat");
    EXPECT_EQ(line().field.inputMode, TextInput::INPUT_TEXT);
    EXPECT_EQ(line().field.maxLength, 500);
    EXPECT_EQ(owner->cancelled, 1);
}

TEST_F(ChatTextFieldTest, OpeningWithAKeyNeedsTheKeyToTypeSomethingAndNoDialog) {
    line().openWithKey(-1, owner.get(), "");  // an arrow key types nothing
    EXPECT_FALSE(line().showing);
    // The key that opens the line also becomes its first character.
    line().openWithKey('x', owner.get(), "");
    EXPECT_TRUE(line().showing);
    EXPECT_EQ(line().field.text, "x");
    // Closed first, so that the check below can only pass because the dialog blocked the opening.
    line().close();
    GameCanvas::showOkDialog("Thông báo");
    line().open(owner.get(), "");
    EXPECT_FALSE(line().showing) << "an open dialog keeps the line closed";
    GameCanvas::endDialog();
    EXPECT_TRUE(h.frame(1));
}

// On a phone the line hands editing to the on-screen keyboard.
class PhoneChatTextFieldTest : public ChatTextFieldTest {
protected:
    // Runs the same fixture on a phone harness; only the canvas size and the platform differ.
    PhoneChatTextFieldTest() : ChatTextFieldTest(coretest::fixedText(1280, 720, host::Platform::Phone)) {}
};

TEST_F(PhoneChatTextFieldTest, VietnameseTypedOnTheKeyboardIsSentAsTyped) {
    line().open(owner.get(), "");
    ASSERT_TRUE(line().showing);
    ASSERT_TRUE(TextInput::keyboard) << "opening on a phone opens the keyboard";
    // The on-screen keyboard does the editing, so the field shows no caret of its own.
    EXPECT_FALSE(line().field.showCaret);
    // The text goes to the keyboard first; the frame and the tick after it bring it into the
    // field. Accented letters must arrive unchanged.
    h.text("Chào các bạn, hôm nay đi săn không?");
    h.frame(0);
    h.tick();
    EXPECT_EQ(line().field.text, "Chào các bạn, hôm nay đi săn không?");
    EXPECT_EQ(line().closeCommand->caption, "Xóa");
    line().sendCommand->perform();
    EXPECT_EQ(owner->submitted, (std::vector<std::string>{"Chào các bạn, hôm nay đi săn không?"}));
}
