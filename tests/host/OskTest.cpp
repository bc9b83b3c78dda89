// The on-screen keyboard model: one keyboard at a time, typed text, Return/Escape, covered height.
#include <gtest/gtest.h>

#include "host/InputState.h"
#include "host/Keyboard.h"
#include "LoopSupport.h"

namespace {

using host::InputEvent;
using host::Key;
using Status = host::OskHandle::Status;
using looptest::LoopRig;
using looptest::Recorder;

host::OskRequest request(std::string text, bool secure = false) {
    host::OskRequest r;
    r.text = std::move(text);
    r.secure = secure;
    return r;
}

// The platform passed to the device decides this, not the screen size.
TEST(Osk, SupportedOnlyInPhoneMode) {
    host::testing::FakeDevice desktop({1024, 600}, host::Platform::Desktop);
    host::testing::FakeDevice phone({1280, 720}, host::Platform::Phone);
    EXPECT_FALSE(desktop.keyboard().isSupported());
    EXPECT_TRUE(phone.keyboard().isSupported());
}

TEST(Osk, TypingReturnAndEscapeThroughTheFrame) {
    LoopRig rig;
    // Switched before opening, as the keyboard is supported only on the phone platform.
    rig.device->setPlatform(host::Platform::Phone);
    std::vector<std::string> log;
    rig.launch({std::make_shared<Recorder>(log)});
    auto& osk = rig.device->keyboard();

    auto kb = osk.open(request("ab"));
    EXPECT_EQ(kb->status(), Status::Visible);
    EXPECT_TRUE(kb->visible());
    EXPECT_EQ(kb->text(), "ab");

    // Typed text is appended in NFC; Backspace removes one code point; keys stay with the keyboard.
    rig.loop.inject(InputEvent::typed("c"));
    rig.loop.inject(InputEvent::typed("e\xCC\x81"));  // e + combining acute
    rig.loop.inject(InputEvent::keyDown(Key::Backspace));
    rig.loop.inject(InputEvent::typed("\xC3\xAA"));   // ê
    // A key press alone adds no text, only typed events do; this one is swallowed by the open
    // keyboard.
    rig.loop.inject(InputEvent::keyDown(Key::A));
    rig.loop.frame(0);
    // "ab" grows to "abc", then the e and its accent join into one code point, which a single
    // Backspace removes whole. Without the joining, only the accent would go and "abce" would
    // remain. The last typed letter then follows "abc".
    EXPECT_EQ(kb->text(), "abc\xC3\xAA");
    EXPECT_EQ(std::count(log.begin(), log.end(), "keydown"), 0);
    // The input state is shielded as well as the GUI events, so code that polls keys doesn't see
    // typing either.
    EXPECT_FALSE(rig.loop.input().anyKeyWentDown());

    rig.loop.inject(InputEvent::keyDown(Key::Return));
    rig.loop.frame(0);
    EXPECT_EQ(kb->status(), Status::Done);
    EXPECT_FALSE(kb->visible());
    // A closed keyboard covers nothing, so a layout that reads the height gets its full space
    // back.
    EXPECT_EQ(kb->coveredHeightPx(), 0.f);

    // With no keyboard open, keys reach the game again and text goes nowhere.
    rig.loop.inject(InputEvent::keyDown(Key::A));
    rig.loop.inject(InputEvent::typed("x"));
    rig.loop.frame(0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keydown"), 1);
    // The handle stays readable after closing and keeps the text it had at that moment.
    EXPECT_EQ(kb->text(), "abc\xC3\xAA");

    auto second = osk.open(request(""));
    rig.loop.inject(InputEvent::keyDown(Key::Escape));
    rig.loop.frame(0);
    // Escape closes as Cancelled where Return closes as Done, so the status tells whether the
    // player confirmed the text.
    EXPECT_EQ(second->status(), Status::Cancelled);
}

TEST(Osk, ASecondKeyboardClosesTheFirstWithLostFocus) {
    host::testing::FakeDevice dev({1280, 720}, host::Platform::Phone);
    auto& osk = dev.keyboard();
    auto first = osk.open(request("one"));
    // Opening takes the place of the first keyboard without an explicit close; its handle learns
    // of it through the status.
    auto second = osk.open(request("two", true));
    EXPECT_EQ(first->status(), Status::LostFocus);
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(second->status(), Status::Visible);
    EXPECT_EQ(osk.current(), second);
    EXPECT_TRUE(osk.lastRequest().secure);

    // Switching off the open keyboard gives the same status as being replaced, and leaves no
    // current one.
    second->setActive(false);
    EXPECT_EQ(second->status(), Status::LostFocus);
    EXPECT_EQ(osk.current(), nullptr);
    first->setActive(false);  // already closed: stays as it was
    EXPECT_EQ(first->status(), Status::LostFocus);
}

TEST(Osk, CoveredHeightIsFortyPercentByDefaultAndSettable) {
    host::testing::FakeDevice dev({1280, 720}, host::Platform::Phone);
    auto& osk = dev.keyboard();
    auto kb = osk.open(request(""));
    // 0.4 of the screen height: 0.4 * 720 = 288 pixels.
    EXPECT_FLOAT_EQ(kb->coveredHeightPx(), 288.f);
    osk.setCoveredHeightPx(300);
    EXPECT_FLOAT_EQ(kb->coveredHeightPx(), 300.f);
    // The later setting wins: the fraction replaces the fixed 300 pixels, and 0.5 * 720 gives 360.
    osk.setHeightFraction(0.5f);
    EXPECT_FLOAT_EQ(kb->coveredHeightPx(), 360.f);

    // The test plays the player: status and text set from outside.
    osk.setText("xin chào");
    EXPECT_EQ(kb->text(), "xin chào");
    osk.setStatus(Status::Done);
    EXPECT_EQ(kb->status(), Status::Done);
    EXPECT_EQ(kb->coveredHeightPx(), 0.f);
    // Text can still be set through the handle once the keyboard is closed.
    kb->setText("kept");
    EXPECT_EQ(kb->text(), "kept");
}

}  // namespace
