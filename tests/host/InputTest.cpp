// Per-frame input state as the client polls it, derived from the frame's events the same way for
// SDL and for injected events.
#include <gtest/gtest.h>

#include <cmath>

#include "host/Input.h"
#include "host/InputState.h"
#include "LoopSupport.h"

namespace {

using host::InputEvent;
using host::Key;
using looptest::LoopRig;
using looptest::Recorder;
using Log = std::vector<std::string>;

// A running loop with one recorder in its scene. The constructor runs a first frame and then
// empties both records, so a test sees only what its own input causes. log holds event names,
// while rec->events holds the full events including the repaint.
struct InputRig : LoopRig {
    InputRig() {
        rec = std::make_shared<Recorder>(log);
        launch({rec});
        loop.frame(0);
        log.clear();
        rec->events.clear();
    }
    const host::Input& in() const { return loop.input(); }
    // The GUI events of the last frame, without the repaint.
    Log events() const {
        // The log grows from frame to frame, so a test that wants one frame's events clears it
        // before injecting.
        Log out;
        for (const auto& s : log)
            if (s != "repaint") out.push_back(s);
        return out;
    }
    Log log;
    std::shared_ptr<Recorder> rec;
};

TEST(PointerState, DownAndUpInOneFrameAreBothSeenAndHeldInBetween) {
    InputRig r;
    r.loop.inject(InputEvent::pointerDown(10, 20));
    r.loop.inject(InputEvent::pointerUp(12, 22));
    r.loop.frame(0);
    EXPECT_TRUE(r.in().pointerWentDown());
    EXPECT_TRUE(r.in().pointerHeld());  // the canvas gets press, drag, release in that order
    EXPECT_TRUE(r.in().pointerWentUp());
    // The state keeps the last position of the frame, while each event keeps its own: the press
    // below is still at 10, 20.
    EXPECT_EQ(r.in().pointerPos(), (host::Vec2{12, 22}));
    EXPECT_EQ(r.events(), (Log{"down", "up"}));
    // Down, up and the repaint that events() filters out.
    ASSERT_EQ(r.rec->events.size(), 3u);
    EXPECT_EQ(r.rec->events[0].pos, (host::Vec2{10, 20}));
    EXPECT_EQ(r.rec->events[0].button, 0);

    r.loop.frame(0);  // the state lasts one frame
    EXPECT_FALSE(r.in().pointerWentDown());
    EXPECT_FALSE(r.in().pointerHeld());
    EXPECT_FALSE(r.in().pointerWentUp());
}

TEST(PointerState, HoldDragReleaseAndHoverAcrossFrames) {
    InputRig r;
    // The same injected move is reported as "move" here and as "drag" further down, depending on
    // whether the primary button is held.
    r.loop.inject(InputEvent::pointerMove(3, 4));  // hover, no button
    r.loop.frame(0);
    EXPECT_EQ(r.events(), (Log{"move"}));
    EXPECT_EQ(r.in().pointerPos(), (host::Vec2{3, 4}));
    EXPECT_FALSE(r.in().pointerHeld());

    r.log.clear();
    r.loop.inject(InputEvent::pointerDown(5, 5));
    r.loop.frame(0);
    EXPECT_TRUE(r.in().pointerWentDown());
    EXPECT_TRUE(r.in().pointerHeld());

    r.log.clear();
    r.loop.inject(InputEvent::pointerMove(8, 9));
    r.loop.frame(0);
    EXPECT_EQ(r.events(), (Log{"drag"}));
    EXPECT_FALSE(r.in().pointerWentDown());
    EXPECT_TRUE(r.in().pointerHeld());
    // Held is carried over between frames until the release, whereas went-down and went-up are
    // cleared by the next frame.
    r.loop.frame(0);
    EXPECT_TRUE(r.in().pointerHeld());  // held with no event at all

    r.log.clear();
    r.loop.inject(InputEvent::pointerUp(8, 9));
    r.loop.frame(0);
    EXPECT_TRUE(r.in().pointerWentUp());
    EXPECT_FALSE(r.in().pointerHeld());
    EXPECT_EQ(r.events(), (Log{"up"}));
}

TEST(PointerState, OtherButtonsAreGuiEventsButNotThePrimaryPointer) {
    InputRig r;
    // The third argument is the button. With only button 1 down the move stays a "move", since a
    // drag needs button 0.
    r.loop.inject(InputEvent::pointerDown(1, 1, 1));
    r.loop.inject(InputEvent::pointerMove(2, 2));
    r.loop.inject(InputEvent::pointerUp(2, 2, 1));
    r.loop.frame(0);
    EXPECT_EQ(r.events(), (Log{"down", "move", "up"}));
    EXPECT_EQ(r.rec->events[0].button, 1);
    EXPECT_FALSE(r.in().pointerWentDown());
    EXPECT_FALSE(r.in().pointerWentUp());
}

TEST(WheelState, PlusOneTenthPerNotchAwayFromTheUserSummedOverTheFrame) {
    InputRig r;
    r.loop.inject(InputEvent::wheel(1));
    r.loop.inject(InputEvent::wheel(1));
    r.loop.inject(InputEvent::wheel(1));
    r.loop.frame(0);
    // Three notches of 0.1 add up to 0.3 for the frame, while the three events carry 0.1 each.
    EXPECT_FLOAT_EQ(r.in().wheelAxis(), 0.3f);
    EXPECT_EQ(static_cast<int>(r.in().wheelAxis() * 10), 3);  // the client's "x 10, truncated"
    EXPECT_EQ(r.events(), (Log{"wheel", "wheel", "wheel"}));
    EXPECT_FLOAT_EQ(r.rec->events[0].wheel, 0.1f);

    r.loop.inject(InputEvent::wheel(-1));
    r.loop.frame(0);
    EXPECT_FLOAT_EQ(r.in().wheelAxis(), -0.1f);
    r.loop.frame(0);
    // A frame without wheel events reads exactly zero, so scrolling does not run on.
    EXPECT_EQ(r.in().wheelAxis(), 0.f);

    // Whole notches survive "x 10, truncated" in both directions.
    for (int n = 1; n <= 30; ++n) {
        // Each count arrives as one event in its own frame. A tenth has no exact binary form, so a
        // sum slightly below 0.3 could give 2.99 after the multiplication and truncate to 2; each
        // count up to 30 is tried for that.
        r.loop.inject(InputEvent::wheel(static_cast<float>(n)));
        r.loop.frame(0);
        EXPECT_EQ(static_cast<int>(r.in().wheelAxis() * 10), n) << n;
        r.loop.inject(InputEvent::wheel(static_cast<float>(-n)));
        r.loop.frame(0);
        EXPECT_EQ(static_cast<int>(r.in().wheelAxis() * 10), -n) << n;
    }
}

TEST(KeyState, RepeatsAreKeyDownEventsButNotNewPresses) {
    InputRig r;
    r.loop.inject(InputEvent::keyDown(Key::LeftShift));
    r.loop.frame(0);
    EXPECT_TRUE(r.in().anyKeyWentDown());
    EXPECT_TRUE(r.in().keyWentDown(Key::LeftShift));
    EXPECT_TRUE(r.in().keyHeld(Key::LeftShift));
    EXPECT_FALSE(r.in().keyHeld(Key::RightShift));

    r.log.clear();
    // The second argument marks an auto-repeat. It reaches the GUI as an event, but the key was
    // already down, so the polled state shows no new press.
    r.loop.inject(InputEvent::keyDown(Key::LeftShift, true));
    r.loop.frame(0);
    EXPECT_EQ(r.events(), (Log{"keydown-repeat"}));
    EXPECT_FALSE(r.in().anyKeyWentDown());
    EXPECT_FALSE(r.in().keyWentDown(Key::LeftShift));
    EXPECT_TRUE(r.in().keyHeld(Key::LeftShift));

    r.log.clear();
    r.loop.inject(InputEvent::keyDown(Key::Minus));
    r.loop.inject(InputEvent::keyUp(Key::Minus));
    // Shift went down in an earlier frame and only goes up here, so it no longer counts as held.
    // Minus is both pressed and released here and counts as held for this frame.
    r.loop.inject(InputEvent::keyUp(Key::LeftShift));
    r.loop.frame(0);
    EXPECT_EQ(r.events(), (Log{"keydown", "keyup", "keyup"}));
    EXPECT_TRUE(r.in().keyWentDown(Key::Minus));
    EXPECT_TRUE(r.in().keyHeld(Key::Minus));  // pressed during the frame
    EXPECT_TRUE(r.in().keyWentUp(Key::Minus));
    EXPECT_TRUE(r.in().keyWentUp(Key::LeftShift));
    EXPECT_FALSE(r.in().keyHeld(Key::LeftShift));
    // rec->events is not cleared between frames, so this counts from the end: key down, two key
    // ups and the repaint make the key down the fourth from last.
    EXPECT_EQ(r.rec->events[r.rec->events.size() - 4].key, Key::Minus);

    r.loop.frame(0);
    EXPECT_FALSE(r.in().keyHeld(Key::Minus));
    EXPECT_FALSE(r.in().keyWentUp(Key::Minus));
}

TEST(KeyState, OutOfRangeKeysCountAsOther) {
    // Drives the state object directly, without a loop, so the test opens the frame itself before
    // applying an event.
    host::InputState s;
    s.beginFrame();
    auto e = s.apply(InputEvent::keyDown(static_cast<Key>(9999)));
    ASSERT_TRUE(e);
    EXPECT_TRUE(s.keyWentDown(Key::Other));
    // Only incoming events are folded into Other. A query with the raw number finds nothing, even
    // though that event was just applied.
    EXPECT_FALSE(s.keyWentDown(static_cast<Key>(9999)));
}

}  // namespace
