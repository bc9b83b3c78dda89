#include <gtest/gtest.h>

#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/ActionHandler.h"
#include "core/Command.h"
#include "core/InputDialog.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/FixedMetricsText.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingSurface.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "media/TextTable.h"
#include "media/TextTestUtil.h"

namespace {

using host::testing::DrawCall;
using texttest::TextTest;

// Feeds every character of an ASCII text as its game key code.
void type(TextInput& f, std::string_view ascii) {
    for (char c : ascii) f.keyPressed(static_cast<unsigned char>(c));
}

class TextInputTest : public TextTest {};

TEST_F(TextInputTest, TypesAtTheCaretAndCountsCharactersNotBytes) {
    TextInput f;
    type(f, "ac");
    EXPECT_FALSE(f.keyPressed(14));  // caret left
    f.keyPressed('b');
    EXPECT_EQ(f.text, "abc");
    EXPECT_EQ(f.caret, 2);
    // Vietnamese letters typed as code points are one character each.
    f.keyPressed(0x1EC7);  // ệ
    EXPECT_EQ(f.text, "abệc");
    EXPECT_EQ(f.caret, 3);
    EXPECT_FALSE(f.keyPressed(15));  // caret right
    EXPECT_TRUE(f.keyPressed(15));   // already at the end
    EXPECT_EQ(f.caret, 4);
    f.setText("Tiếng Việt");
    EXPECT_EQ(f.caret, 10);
    for (int i = 0; i < 10; ++i) f.keyPressed(14);
    EXPECT_TRUE(f.keyPressed(14));  // already at the start
    EXPECT_EQ(f.caret, 0);
    // Other codes are control keys.
    EXPECT_TRUE(f.keyPressed(-5));
    EXPECT_EQ(TextInput::lastKey, -5);
}

TEST_F(TextInputTest, BackspaceRemovesOnlyTheCharacterBeforeTheCaret) {
    TextInput f;
    f.setText("Việt Nam");
    for (int i = 0; i < 5; ++i) f.keyPressed(14);
    EXPECT_EQ(f.caret, 3);
    EXPECT_TRUE(f.keyPressed(8));
    EXPECT_EQ(f.text, "Vit Nam");
    EXPECT_EQ(f.caret, 2);
    EXPECT_TRUE(f.keyPressed(204));
    EXPECT_EQ(f.text, "Vt Nam");
    EXPECT_FALSE(f.keyPressed(19));
    EXPECT_EQ(f.text, "t Nam");
    EXPECT_EQ(f.caret, 0);
    f.keyPressed(8);  // nothing before the caret
    EXPECT_EQ(f.text, "t Nam");
    // The delete command does the same.
    f.keyPressed(15);
    f.deleteCommand->perform();
    EXPECT_EQ(f.text, " Nam");
    EXPECT_EQ(f.deleteCommand->caption, TextTable::deleteLabel());
}

TEST_F(TextInputTest, DesktopBackspaceDeletesOncePerUpdate) {
    TextInput f;
    f.setText("abcd");
    EXPECT_TRUE(f.keyPressed(-8));
    EXPECT_TRUE(f.keyPressed(-8));
    EXPECT_EQ(f.text, "abc");
    f.update();
    f.keyPressed(-8);
    EXPECT_EQ(f.text, "ab");
}

TEST_F(TextInputTest, TypingAtTheMaximumLengthChangesNothingButAPasteGoesInWhole) {
    TextInput f;
    f.maxLength = 4;
    type(f, "abcdef");
    EXPECT_EQ(f.text, "abcd");
    EXPECT_EQ(f.caret, 4);
    // One short of the limit the whole paste goes in, and the paste buffer empties.
    f.keyPressed(8);
    ModSettings::clipboardText = "xyz";
    f.keyPressed(118);
    EXPECT_EQ(f.text, "abcxyz");
    EXPECT_EQ(f.caret, 6);
    EXPECT_TRUE(ModSettings::clipboardText.empty());
    // With the buffer empty, the key is a "v".
    f.setText("");
    f.keyPressed(118);
    EXPECT_EQ(f.text, "v");
    f.setInputMode(TextInput::INPUT_NUMBER);
    EXPECT_EQ(f.maxLength, 500);
}

TEST_F(TextInputTest, APasteKeepsItsVietnameseComposed) {
    TextInput f;
    f.setText("ab");
    f.keyPressed(14);
    // "Việt" with the tone marks decomposed, as some clipboards give it.
    ModSettings::clipboardText = "Vie\xCC\x82\xCC\xA3t";
    f.keyPressed(118);
    EXPECT_EQ(f.text, "aViệtb");
    EXPECT_EQ(f.caret, 5);
}

TEST_F(TextInputTest, PasswordAndPlainModesTakeOnlyLettersAndDigits) {
    TextInput f;
    f.setInputMode(TextInput::INPUT_PASSWORD);
    type(f, "a b-1.Z");
    f.keyPressed(0x1EC7);
    EXPECT_EQ(f.text, "ab1Z");
    EXPECT_EQ(f.maskedText, "****");
    EXPECT_EQ(f.shownText, "****");
    f.keyPressed(8);
    EXPECT_EQ(f.shownText, "***");

    TextInput p;
    p.setInputMode(TextInput::INPUT_PLAIN);
    type(p, "x y!");
    EXPECT_EQ(p.text, "xy");
    EXPECT_EQ(p.shownText, "xy");
}

TEST_F(TextInputTest, OnlyOneFieldHoldsTheFocusAndSomeOwnersKeepIt) {
    TextInput a, b;
    a.setFocused(true);
    EXPECT_TRUE(a.focused);
    b.setFocused(true);
    EXPECT_TRUE(b.focused);
    EXPECT_FALSE(a.focused);
    b.setFocused(false);
    EXPECT_FALSE(b.focused);

    EXPECT_TRUE(a.canTakeFocus());
    GameCanvas::menu->showing = true;
    EXPECT_FALSE(a.canTakeFocus());
    a.setFocus(true);
    EXPECT_FALSE(a.focused);
    GameCanvas::menu->showing = false;

    ChatPopup::current = std::make_shared<ChatPopup>();
    EXPECT_FALSE(a.canTakeFocus());
    ChatPopup::current.reset();
    ChatPopup::serverPopup = std::make_shared<ChatPopup>();
    EXPECT_FALSE(a.canTakeFocus());
    ChatPopup::serverPopup.reset();

    // An open dialog lets only the input dialog's own field take the focus.
    GameCanvas::inputDialog = std::make_shared<InputDialog>();
    GameCanvas::currentDialog = GameCanvas::inputDialog;
    EXPECT_FALSE(a.canTakeFocus());
    EXPECT_TRUE(GameCanvas::inputDialog->field.canTakeFocus());
    GameCanvas::currentDialog = std::make_shared<DialogBase>();
    EXPECT_FALSE(GameCanvas::inputDialog->field.canTakeFocus());
    GameCanvas::currentDialog.reset();

    // The new interface's reward reveal, while it shows.
    RewardReveal::getInstance().visible = true;
    EXPECT_TRUE(a.canTakeFocus());
    GameCanvas::isNewInterface = true;
    EXPECT_FALSE(a.canTakeFocus());
    RewardReveal::getInstance().visible = false;
    EXPECT_TRUE(a.canTakeFocus());
}

TEST_F(TextInputTest, ATapOnTheRightEndOfAFocusedFieldEmptiesItAndATapOutsideTakesTheFocus) {
    TextInput f;
    f.x = 100, f.y = 50, f.w = 120, f.h = 24;
    f.setText("xoá tôi");
    // A tap inside gives the focus; the first tap on the right end only focuses.
    tapAt(210, 60);
    f.update();
    EXPECT_TRUE(f.focused);
    EXPECT_EQ(f.text, "xoá tôi");
    tapAt(210, 60);
    f.update();
    EXPECT_TRUE(f.focused);
    EXPECT_EQ(f.text, "");
    EXPECT_EQ(f.caret, 0);
    // A press that became a drag is no tap.
    f.setText("a");
    tapAt(10, 10);
    GameCanvas::pressValid = false;
    f.update();
    EXPECT_TRUE(f.focused);
    tapAt(10, 10);
    f.update();
    EXPECT_FALSE(f.focused);
    EXPECT_EQ(f.text, "a");
}

TEST_F(TextInputTest, NothingUpdatesWhileTheSavedAccountListIsOpen) {
    TextInput f;
    ModSettings::accountListShown = true;
    f.update();
    EXPECT_FALSE(f.updated);
    EXPECT_EQ(f.ticks, 0);
    ModSettings::accountListShown = false;
    f.update();
    EXPECT_TRUE(f.updated);
    EXPECT_EQ(f.ticks, 1);
}

// Painting, on the recording surface.
class TextInputPaint : public TextTest {
protected:
    std::vector<DrawCall> labels() { return rec_.rec().callsOf(DrawCall::Op::DrawLabel); }
    std::vector<DrawCall> fills() { return rec_.rec().callsOf(DrawCall::Op::DrawTexture); }
    mediatest::RecordingScope rec_;
};

TEST_F(TextInputPaint, ClassicLookMasksPasswordsAndShowsTheHintWhileEmpty) {
    DrawContext g;
    TextInput f;
    f.x = 10, f.y = 10, f.w = 100, f.h = ScreenBase::textFieldHeight;
    f.title = "Mật khẩu";
    f.paint(g);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "Mật khẩu");
    EXPECT_EQ(labels()[0].style.colour, FontStyle::tableColour(9));  // creamMedium while unfocused

    rec_.rec().clear();
    f.setInputMode(TextInput::INPUT_PASSWORD);
    type(f, "abc1");
    f.paint(g);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "****");
    EXPECT_EQ(labels()[0].style.colour, FontStyle::tableColour(19));
}

TEST_F(TextInputPaint, TheClassicCaretBlinksAfterTheFirstUpdateAndSitsAfterTheText) {
    DrawContext g;
    TextInput f;
    f.x = 10, f.y = 10, f.w = 100, f.h = ScreenBase::textFieldHeight;
    f.setFocused(true);
    f.setText("ab");
    // The caret is the one fill as wide as the caret (cut to the field's clip).
    const auto caretFills = [&] {
        std::vector<DrawCall> out;
        for (const DrawCall& c : fills())
            if (c.dst.w == float(TextInput::caretWidth)) out.push_back(c);
        return out;
    };
    f.paint(g);
    EXPECT_TRUE(caretFills().empty());  // not updated yet
    f.update();
    rec_.rec().clear();
    f.paint(g);
    ASSERT_EQ(caretFills().size(), 1u);
    const DrawCall caret = caretFills()[0];
    ASSERT_FALSE(caret.clipChain.empty());
    // "ab" + "a" is 13 wide, "a" 4 wide: textOffset 0, inset 4.
    EXPECT_EQ(float(caret.clipChain.back().x) + caret.dst.x, float(0 + 4 + 10 + 13 - 1 - 4 + 1));
    // Hidden while a keypad letter is pending.
    f.pendingTicks = 3;
    rec_.rec().clear();
    f.paint(g);
    EXPECT_TRUE(caretFills().empty());
}

TEST_F(TextInputPaint, SkinnedMultiLineFieldsShowTheirLastLines) {
    DrawContext g;
    TextInput f;
    f.skinned = true;
    f.multiLine = true;
    f.x = 0, f.y = 0, f.w = 6 + 4 + 16, f.h = 5 + 2 + 2 * (12 + 2);  // four letters wide, two rows
    f.setText("aaaabbbbccccdd");
    f.paint(g);
    std::vector<std::string> shown;
    for (const DrawCall& c : labels()) shown.push_back(c.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"cccc", "dd"}));

    // The caret: at the end of the last line of the text before it, during even quarter seconds.
    f.setFocused(true);
    f.update();
    const auto caret = [&] {
        std::vector<DrawCall> out;
        for (const DrawCall& c : fills())
            if (c.dst.w == 1.f && !c.clipChain.empty()) out.push_back(c);
        return out;
    };
    rec_.rec().clear();
    f.paint(g);
    ASSERT_EQ(caret().size(), 1u);
    EXPECT_EQ(float(caret()[0].clipChain.back().x) + caret()[0].dst.x, 6.f + 8.f);
    EXPECT_EQ(float(caret()[0].clipChain.back().y) + caret()[0].dst.y, 5.f + 14.f + 10.f);
    h_.clock().advanceMs(250);
    rec_.rec().clear();
    f.paint(g);
    EXPECT_TRUE(caret().empty());
}

TEST_F(TextInputPaint, SkinnedBackdropKeepsItsEndsAndRepeatsItsMiddle) {
    DrawContext g;
    TextInput f;
    f.skinned = true;
    f.x = 10, f.y = 0, f.w = 37, f.h = 20;
    f.backdropImage = Image::createImage(20, 12);
    f.paint(g);
    std::vector<std::pair<long, long>> pieces;  // (destination x, width)
    for (const DrawCall& c : rec_.rec().calls())
        if (c.op == DrawCall::Op::DrawTextureRegion && c.texW == 20)
            pieces.push_back({std::lround(c.clipChain.empty() ? c.dst.x : c.clipChain.back().x + c.dst.x),
                              std::lround(c.dst.w)});
    using P = std::vector<std::pair<long, long>>;
    EXPECT_EQ(pieces, (P{{10, 5}, {15, 10}, {25, 10}, {35, 7}, {42, 5}}));
    // Too narrow to cut: drawn whole.
    rec_.rec().clear();
    f.backdropImage = Image::createImage(10, 12);
    f.paint(g);
    int whole = 0;
    for (const DrawCall& c : rec_.rec().calls())
        whole += (c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion) && c.texW == 10;
    EXPECT_EQ(whole, 1);
}

TEST_F(TextInputPaint, SkinnedFieldShowsItsPlaceholderOnlyWhileEmptyAndUnfocused) {
    DrawContext g;
    TextInput f;
    f.skinned = true;
    f.x = 0, f.y = 0, f.w = 80, f.h = 20;
    f.placeholder = "Nhập tên";
    f.paint(g);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "Nhập tên");
    rec_.rec().clear();
    f.setFocused(true);
    f.paint(g);
    EXPECT_TRUE(labels().empty());
}

// The on-screen keyboard, in phone mode.
class TextInputPhone : public TextTest {
protected:
    TextInputPhone() : TextTest(texttest::fixedText(host::Platform::Phone)) {}
    host::OskModel& osk() { return h_.device().keyboard(); }
};

TEST_F(TextInputPhone, FocusOpensTheKeyboardAndItsTextComesBackComposed) {
    TextInput f;
    f.x = 10, f.y = 400, f.w = 100, f.h = 20;
    f.title = "Tên nhân vật";
    f.maxLength = 8;
    f.setText("ab");
    f.setFocus(true);
    ASSERT_TRUE(TextInput::keyboard);
    EXPECT_EQ(TextInput::keyboardOwner, &f);
    const host::OskRequest req = osk().lastRequest();
    EXPECT_EQ(req.text, "ab");
    EXPECT_EQ(req.placeholder, "Tên nhân vật");
    EXPECT_EQ(req.characterLimit, 8);
    EXPECT_EQ(req.kind, host::OskRequest::Kind::Default);
    EXPECT_FALSE(req.secure);

    // Vietnamese typed on the keyboard (the SDL text input of phone mode) reaches the field.
    h_.text("Việt");
    h_.frame();
    TextInput::updateKeyboard();
    EXPECT_EQ(f.text, "abViệt");
    EXPECT_EQ(f.caret, 6);
    // Decomposed text is composed, and a text over the limit is cut to it, on the keyboard too.
    osk().setText("Nguye\xCC\x82\xCC\x83n Va\xCC\x86n");
    TextInput::updateKeyboard();
    EXPECT_EQ(f.text, "Nguyễn V");
    EXPECT_EQ(TextInput::keyboard->text(), "Nguyễn V");
    EXPECT_EQ(utf8::length(f.text), 8);
    // Editing the field writes the keyboard's text.
    f.deleteBeforeCaret();
    EXPECT_EQ(TextInput::keyboard->text(), "Nguyễn ");
}

TEST_F(TextInputPhone, TheDoneKeyPerformsTheDoneCommandAfterTheKeyboardClosed) {
    struct Recorder : ActionHandler {
        void onAction(int32_t id, const std::any&) override {
            ids.push_back(id);
            keyboardGone = TextInput::keyboard == nullptr;
        }
        std::vector<int32_t> ids;
        bool keyboardGone = false;
    } owner;
    TextInput f;
    f.doneCommand = std::make_shared<Command>("OK", &owner, 77);
    f.setFocus(true);
    h_.text("xin chào");
    h_.key(host::Key::Return);
    h_.frame();
    TextInput::updateKeyboard();
    EXPECT_EQ(owner.ids, std::vector<int32_t>{77});
    EXPECT_TRUE(owner.keyboardGone);
    EXPECT_EQ(f.text, "xin chào");
    EXPECT_FALSE(f.focused);
    EXPECT_EQ(DrawContext::keyboardOffset, 0);

    // Cancelled or lost: closed without a command.
    f.setFocus(true);
    h_.key(host::Key::Escape);
    h_.frame();
    TextInput::updateKeyboard();
    EXPECT_FALSE(TextInput::keyboard);
    EXPECT_EQ(owner.ids.size(), 1u);
}

TEST_F(TextInputPhone, TheKeyboardClosesWhenItsScreenOrDialogChangesOrAnotherFieldTakesIt) {
    TextInput a, b;
    a.setFocus(true);
    ASSERT_TRUE(TextInput::keyboard);
    TextInput::updateKeyboard();
    EXPECT_TRUE(TextInput::keyboard);
    GameCanvas::currentScreen = std::make_shared<ScreenBase>();
    TextInput::updateKeyboard();
    EXPECT_FALSE(TextInput::keyboard);
    EXPECT_FALSE(a.focused);

    a.setFocus(true);
    b.setFocus(true);
    EXPECT_FALSE(a.focused);
    EXPECT_TRUE(b.focused);
    EXPECT_EQ(TextInput::keyboardOwner, &b);
    EXPECT_TRUE(TextInput::keyboard && TextInput::keyboard->visible());
    EXPECT_EQ(osk().current(), TextInput::keyboard);
}

TEST_F(TextInputPhone, AFieldThatGoesTakesItsKeyboardWithIt) {
    {
        TextInput f;
        f.setFocus(true);
        ASSERT_TRUE(TextInput::keyboard);
    }
    EXPECT_FALSE(TextInput::keyboard);
    EXPECT_EQ(TextInput::keyboardOwner, nullptr);
    EXPECT_FALSE(osk().visible());
    TextInput::updateKeyboard();  // nothing left to touch
}

TEST_F(TextInputPhone, TheKeyboardOffsetLiftsTheOwnerAboveTheKeyboard) {
    TextInput f;
    f.x = 10, f.y = 500, f.w = 100, f.h = 20;
    EXPECT_EQ(TextInput::keyboardOffset(), 0);
    f.setFocus(true);
    // Screen 600 high, keyboard 40 %: 240 covered. b = 500 + 20 + 26 - 360 + 8 = 194.
    EXPECT_EQ(TextInput::keyboardOffset(), std::min(500 - 8, 194));
    osk().setCoveredHeightPx(0);  // a keyboard that reports no height covers half the screen
    EXPECT_EQ(TextInput::keyboardOffset(), 500 + 20 + 26 - 300 + 8);
    f.y = 10;  // well above the keyboard
    EXPECT_EQ(TextInput::keyboardOffset(), 0);
    osk().setCoveredHeightPx(580);  // never lifted past 8 above the field
    f.y = 100;
    EXPECT_EQ(TextInput::keyboardOffset(), 92);
    DrawContext::zoom = 2;
    osk().setCoveredHeightPx(241);  // 120.5 logical, taken as 121
    f.y = 500;
    EXPECT_EQ(TextInput::keyboardOffset(), 500 + 20 + 26 - (600 - 121) + 8);
}

TEST_F(TextInputPhone, PasswordsOpenASecureKeyboardAndNeverReachTheLog) {
    LogCapture log;
    SystemUtil::isDebug = true;
    ModSettings::debugMode = true;
    static_cast<host::testing::FixedMetricsText&>(h_.textService()).refuse("barmeneb");
    FontStyle::loadStyles();  // measuring now fails and logs
    {
        TextInput f;
        f.setInputMode(TextInput::INPUT_PASSWORD);
        f.setFocus(true);
        ASSERT_TRUE(osk().lastRequest().secure);
        EXPECT_EQ(osk().lastRequest().kind, host::OskRequest::Kind::Ascii);
        h_.text("s3cretA");
        h_.frame();
        TextInput::updateKeyboard();
        EXPECT_EQ(f.text, "s3cretA");
        type(f, "Z9");
        ModSettings::clipboardText = "paste7X";
        Main::isPC = true;
        f.keyPressed(118);
        f.keyPressed(8);
        DrawContext g;
        f.paint(g);
        f.update();
        TextInput::closeKeyboard();
    }
    // Protection codes go through number fields.
    Main::isPC = false;
    {
        TextInput code;
        code.setInputMode(TextInput::INPUT_NUMBER);
        type(code, "918273");
        code.setFocus(true);
        TextInput::updateKeyboard();
    }
    SystemUtil::isDebug = false;
    ModSettings::debugMode = false;
    EXPECT_GT(log.size(), 0u);  // the failed measurements were logged
    for (const LogCapture::Line& l : log.lines()) {
        for (const char* secret : {"s3cret", "Z9", "paste7", "918273"})
            EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
    }
}

}  // namespace
