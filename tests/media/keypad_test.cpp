#include <gtest/gtest.h>

#include "TextTestUtil.h"
#include "base/Utf8.h"

namespace {

// Multi-tap letter entry from a twelve-key keypad (the full keyboard switched off).
class KeypadTest : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        TextInput::hasFullKeyboard = false;
    }
};

TEST_F(KeypadTest, KeyTwoCyclesThroughItsLettersInOrder) {
    TextInput f;
    const std::vector<std::string> group = utf8::chars(TextInput::letterKeys[2]);
    ASSERT_EQ(group.size(), 22u);
    std::vector<std::string> seen;
    for (int press = 0; press < 23; ++press) {
        EXPECT_TRUE(f.keyPressed('2'));
        seen.push_back(f.text);
    }
    EXPECT_EQ(seen[0], "a");
    EXPECT_EQ(seen[1], "b");
    EXPECT_EQ(seen[2], "c");
    EXPECT_EQ(seen[3], "2");
    EXPECT_EQ(seen[4], "á");
    EXPECT_EQ(seen[21], "2");
    EXPECT_EQ(seen[22], "a");  // after the closing 2 the cycle starts again
    for (size_t i = 0; i < group.size(); ++i) EXPECT_EQ(seen[i], group[i]) << i;
    EXPECT_EQ(f.caret, 1);
    EXPECT_EQ(utf8::length(TextInput::letterKeys[1]), 36);
}

TEST_F(KeypadTest, KeyZeroTypesASpaceThenTheDigit) {
    TextInput f;
    f.keyPressed('0');
    EXPECT_EQ(f.text, " ");
    f.keyPressed('0');
    EXPECT_EQ(f.text, "0");
}

TEST_F(KeypadTest, ThePendingLetterCommitsWhenItsTimeRunsOutOrAnotherKeyComes) {
    TextInput f;  // made on desktop: 30 updates pending
    EXPECT_EQ(TextInput::timeoutIndex, 0);
    f.keyPressed('2');
    EXPECT_EQ(f.pendingTicks, 30);
    for (int i = 0; i < 30; ++i) f.update();
    EXPECT_EQ(f.pendingTicks, 0);
    EXPECT_EQ(TextInput::lastKey, TextInput::NO_KEY);
    f.keyPressed('2');  // a new letter
    EXPECT_EQ(f.text, "aa");
    // Another key commits the pending letter and starts its own.
    f.keyPressed('3');
    f.keyPressed('3');
    f.keyPressed('2');
    EXPECT_EQ(f.text, "aaea");
    // A caret key ends the pending letter too.
    f.keyPressed(14);
    f.keyPressed(15);
    f.keyPressed('2');
    EXPECT_EQ(f.text, "aaeaa");
}

TEST_F(KeypadTest, PasswordKeysCycleOnlyPlainLettersAndShowThePendingOneInClear) {
    TextInput f;
    f.setInputMode(TextInput::INPUT_PASSWORD);
    f.keyPressed('5');
    for (int press = 0; press < 6; ++press) f.keyPressed('2');
    EXPECT_EQ(f.text, "jb");  // a, b, c, 2, a, b
    EXPECT_EQ(f.shownText, "*b");
    for (int i = 0; i < f.pendingTimeouts[size_t(TextInput::timeoutIndex)]; ++i) f.update();
    EXPECT_EQ(f.shownText, "**");
    // The star and hash keys type 0 in plain groups.
    f.keyPressed('*');
    EXPECT_EQ(f.text, "jb0");
}

TEST_F(KeypadTest, AFullFieldIgnoresNewKeysButStillCyclesTheLetterBeforeTheCaret) {
    TextInput f;
    f.maxLength = 2;
    f.keyPressed('4');
    f.keyPressed('6');
    EXPECT_EQ(f.text, "gm");
    f.keyPressed('8');
    EXPECT_EQ(f.text, "gm");
    f.keyPressed('6');  // a new letter again: nothing
    f.keyPressed('6');  // the same key again cycles the last letter
    EXPECT_EQ(f.text, "gn");
}

TEST_F(KeypadTest, NumberFieldsTypeTheKeysThemselves) {
    TextInput f;
    f.setInputMode(TextInput::INPUT_NUMBER);
    for (int code : {'1', '2', '*', '#'}) EXPECT_TRUE(f.keyPressed(code));
    EXPECT_EQ(f.text, "12:;");
    EXPECT_EQ(f.pendingTicks, 1);
}

TEST_F(KeypadTest, APhoneKeepsItsShorterPendingTime) {
    Main::isPC = false;
    TextInput f;
    EXPECT_EQ(TextInput::timeoutIndex, 2);
    f.keyPressed('7');
    EXPECT_EQ(f.pendingTicks, 11);
}

}  // namespace
