// Keys and pointer: the key map, the entry object's modifiers and paste, the canvas's key slots,
// the tap model and the drag trail, fed through the harness's input.
#include <gtest/gtest.h>

#include <string>

#include "auto/ModSettings.h"
#include "core/GameCanvas.h"
#include "core/KeyMap.h"
#include "core/Main.h"
#include "core/MessageDialog.h"
#include "core/ScreenBase.h"
#include "game/GameScr.h"
#include "host/testing/FakeDevice.h"
#include "core/CoreFixture.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessLoop.h"

using coretest::CoreTest;

namespace {

// A screen that records the keys it receives.
class KeyScreen : public ScreenBase {
public:
    void keyPress(int32_t code) override { keys.push_back(code); }
    // Codes in arrival order. The tests compare the whole vector, so an extra, lost or reordered
    // key fails just as a wrong code does.
    std::vector<int32_t> keys;
};

}  // namespace

TEST(KeyMapTest, MapsLettersDigitsAndTheNamedKeys) {
    using host::Key;
    // Two physical keys may share a code: Return and KeypadEnter both give -5. A key without a
    // code gives 0, and so does LeftShift when it is mapped as a key of its own.
    const struct {
        Key key;
        int32_t code;
    } cases[] = {{Key::A, 97},        {Key::Z, 122},      {Key::Num0, 48},   {Key::Num9, 57}, {Key::Space, 32},
                 {Key::Minus, 45},    {Key::Period, 46},  {Key::Comma, 44},  {Key::At, 64},   {Key::Up, -1},
                 {Key::Down, -2},     {Key::Left, -3},    {Key::Right, -4},  {Key::Return, -5},
                 {Key::KeypadEnter, -5}, {Key::Backspace, -8}, {Key::F1, -21}, {Key::F2, -22}, {Key::F3, -23},
                 {Key::Equals, -25},  {Key::Tab, -26},    {Key::Escape, 0},  {Key::Delete, 0}, {Key::Other, 0},
                 {Key::LeftShift, 0}};
    // The key is streamed as its number so that a failure names the row of the table.
    for (const auto& c : cases) EXPECT_EQ(KeyMap::map(c.key), c.code) << static_cast<int>(c.key);
}

// Shift is state kept between frames, so its press and release are sent as events of their own
// around the other keys. While it is held, 45 becomes 95 and '2' becomes 64, but A stays 97:
// letters are not raised to capitals here. After the release Minus gives 45 again.
TEST_F(CoreTest, ShiftTurnsMinusAndTwoIntoUnderscoreAndAt) {
    start();
    auto screen = std::make_shared<KeyScreen>();
    screen->show();
    h.key(host::Key::LeftShift);
    h.frame(1);
    h.key(host::Key::Minus);
    h.frame(1);
    h.key(host::Key::Num2);
    h.frame(1);
    h.key(host::Key::A);
    h.frame(1);
    h.key(host::Key::LeftShift, false);
    h.frame(1);
    h.key(host::Key::Minus);
    h.frame(1);
    EXPECT_EQ(screen->keys, (std::vector<int32_t>{95, 64, 97, 45}));
}

TEST_F(CoreTest, HeldKeyGivesOnePressAndUnknownKeysPassNothing) {
    start();
    auto screen = std::make_shared<KeyScreen>();
    screen->show();
    h.key(host::Key::B);
    h.frame(1);
    h.key(host::Key::B, true, true);  // repeat while held
    h.frame(1);
    // Escape maps to 0, and a 0 does not reach the screen's keyPress. The expected list therefore
    // holds nothing but the 98 of the first B press.
    h.key(host::Key::Escape);
    h.frame(1);
    EXPECT_EQ(screen->keys, (std::vector<int32_t>{98}));
}

TEST_F(CoreTest, ControlVCleansAndCutsTheClipboardIntoThePasteBuffer) {
    start();
    // These 8 characters shrink to the 7 of "a b c d": the tab and the newline become spaces and
    // the double space becomes one. With the 300 x's the cleaned text has 307 characters, which
    // the paste buffer cuts to 200.
    std::string text = "a\tb\nc  d";
    text += std::string(300, 'x');
    h.device().setClipboardText(text);
    h.key(host::Key::LeftControl);
    h.frame(1);
    h.key(host::Key::V);
    h.frame(1);
    const std::string& got = ModSettings::clipboardText;
    EXPECT_EQ(got.size(), 200u);
    // The eighth character is already the first x, which shows that the double space was folded
    // before the cut.
    EXPECT_EQ(got.substr(0, 8), "a b c d" + std::string("x"));
}

TEST_F(CoreTest, EnterSetsBothFireSlotsAndItsReleaseKeepsSlot15) {
    start();
    h.key(host::Key::Return);
    h.frame(1);
    for (size_t s : {15u, 25u}) {
        EXPECT_TRUE(GameCanvas::keysPressed[s]) << s;
        EXPECT_TRUE(GameCanvas::keysHeld[s]) << s;
    }
    // Drops the press flags before the release, so that what the flags say afterwards comes from
    // the release frame. From there the two slots part: 25 goes from held to released, while 15
    // still reads as pressed and held and gets no release flag.
    GameCanvas::clearKeysPressed();
    h.key(host::Key::Return, false);
    h.frame(1);
    EXPECT_FALSE(GameCanvas::keysHeld[25]);
    EXPECT_TRUE(GameCanvas::keysReleased[25]);
    EXPECT_TRUE(GameCanvas::keysPressed[15]);
    EXPECT_TRUE(GameCanvas::keysHeld[15]);
    EXPECT_FALSE(GameCanvas::keysReleased[15]);
}

TEST_F(CoreTest, DigitSlotsOneToSixNeedTheGameScreen) {
    start();
    GameCanvas& c = canvas();
    // With no game screen current, '1' leaves its slot alone while '7' sets slot 7. Each digit's
    // slot has the digit's own number.
    c.keyPressed('1');
    c.keyPressed('7');
    EXPECT_FALSE(GameCanvas::keysPressed[1]);
    EXPECT_TRUE(GameCanvas::keysPressed[7]);
    // From here the game screen is current, and the same '1' that was dropped above fills slot 1.
    GameScr::getInstance().show();
    c.keyPressed('1');
    c.keyPressed('8');
    EXPECT_TRUE(GameCanvas::keysPressed[1]);
    EXPECT_TRUE(GameCanvas::keysPressed[8]);
    c.keyReleased('1');
    EXPECT_TRUE(GameCanvas::keysReleased[1]);
    EXPECT_FALSE(GameCanvas::keysHeld[1]);
    // Arrows: held cleared only.
    c.keyPressed(-1);
    // Code -1 belongs to slot 21. Its release differs from that of a digit, which also raises
    // keysReleased.
    c.keyReleased(-1);
    EXPECT_FALSE(GameCanvas::keysHeld[21]);
    EXPECT_FALSE(GameCanvas::keysReleased[21]);
}

TEST_F(CoreTest, LastTypedKeyTakesCharactersOnly) {
    start();
    GameCanvas& c = canvas();
    // The rows sit on the borders of what counts as typed: 122 is in and 123 is out, 31 and 32 are
    // in and 33 is out. Negative codes, such as -5 for Enter, are no characters.
    const struct {
        int32_t code;
        bool typed;
    } cases[] = {{65, true}, {122, true}, {123, false}, {33, false}, {31, true}, {48, true}, {32, true}, {-5, false}};
    for (const auto& k : cases) {
        // Reset in each round, or a code accepted earlier would hide that the next one was
        // refused.
        GameCanvas::lastTypedKey = 0;
        c.keyPressed(k.code);
        EXPECT_EQ(GameCanvas::lastTypedKey, k.typed ? k.code : 0) << k.code;
    }
    c.keyReleased(65);
    EXPECT_EQ(GameCanvas::lastTypedKey, 0);
}

TEST_F(CoreTest, KeyWithADialogOpenReachesOnlyTheDialog) {
    start();
    auto screen = std::make_shared<KeyScreen>();
    screen->show();
    // The dialog takes the key before the screen, the typed key and the key slots see it, so all
    // three must stay untouched by 'a'.
    GameCanvas::showOkDialog("x");
    canvas().keyPressed('a');
    EXPECT_TRUE(screen->keys.empty());
    EXPECT_EQ(GameCanvas::lastTypedKey, 0);
    EXPECT_FALSE(GameCanvas::keysPressed[17]);
    canvas().keyPressed(10);  // Enter acts as fire in a dialog
    EXPECT_TRUE(GameCanvas::keysPressed[25]);
}

TEST_F(CoreTest, DragOfNineUnitsKeepsTheTapAndTenDoesNot) {
    start();
    // Zoom 2: device px / 2 are logical units.
    h.press(200, 200);
    h.frame(1);
    EXPECT_TRUE(GameCanvas::pointerDown);
    EXPECT_TRUE(GameCanvas::pressValid);
    EXPECT_TRUE(GameCanvas::pressPending);
    EXPECT_EQ(GameCanvas::pressX, 100);
    // The limit holds for each axis by itself: 9 and 9 units lie almost 13 apart on the diagonal,
    // yet the press is still a tap.
    h.drag(218, 218);  // 9 units in x and y
    h.frame(1);
    EXPECT_TRUE(GameCanvas::pressValid);
    EXPECT_FALSE(GameCanvas::dragging);
    // Measured from the press point, not from the last drag: x is 110 against 100, and y is back
    // at 100.
    h.drag(220, 200);  // 10 units in x
    h.frame(1);
    EXPECT_FALSE(GameCanvas::pressValid);
    EXPECT_TRUE(GameCanvas::dragging);
    h.release(220, 200);
    h.frame(1);
    EXPECT_TRUE(GameCanvas::releasePending);
    EXPECT_FALSE(GameCanvas::pointerDown);
    EXPECT_FALSE(GameCanvas::pressValid);  // a release after a drag is no tap
}

TEST_F(CoreTest, PressDragAndReleaseInOneFrameReachTheCanvasInOrder) {
    start();
    // Both events are queued before the one frame runs. If the release were handled first,
    // pointerDown would be left true.
    h.press(100, 100);
    h.release(100, 100);
    h.frame(1);
    EXPECT_TRUE(GameCanvas::releasePending);
    EXPECT_TRUE(GameCanvas::pressValid);
    EXPECT_FALSE(GameCanvas::pointerDown);
    // Device pixel 100 is unit 50 at zoom 2. A box from 40 with size 10 ends at 50 and contains
    // it; with width 9 it ends at 49 and does not.
    EXPECT_TRUE(GameCanvas::isPointerIn(40, 40, 10, 10));  // right and bottom edges included
    EXPECT_FALSE(GameCanvas::isPointerIn(40, 40, 9, 10));
    GameCanvas::clearPointer();
    EXPECT_FALSE(GameCanvas::isPointerIn(0, 0, 500, 300));  // resting inside, no flags
}

TEST_F(CoreTest, TheFifthDragOverwritesTheOldestTrailPoint) {
    start();
    GameCanvas& c = canvas();
    c.pointerPressed(0, 0);
    // The trail is a ring of four points. The index moves on before the write, so drag i lands in
    // slot i mod 4: drags 1 to 4 fill slots 1, 2, 3 and 0, and drag 5 replaces drag 1 in slot 1.
    // The index names the newest point.
    for (int i = 1; i <= 5; ++i) c.pointerDragged(i, 10 * i);
    EXPECT_EQ(GameCanvas::pointerTrailIndex, 1);
    EXPECT_EQ(GameCanvas::pointerTrail[1].x, 5);
    EXPECT_EQ(GameCanvas::pointerTrail[0].x, 4);
    EXPECT_EQ(GameCanvas::pointerTrail[2].y, 20);
}

TEST_F(CoreTest, HoverAndWheelReachTheCanvasOnDesktop) {
    start();
    h.move(300, 120);
    h.wheel(3);
    h.frame(1);
    EXPECT_EQ(GameCanvas::mouseX, 150);
    EXPECT_EQ(GameCanvas::mouseY, 60);
    EXPECT_EQ(GameCanvas::scrollDelta, 3);
    // A box of size zero at the mouse's own position still contains it, since the edges belong to
    // the box.
    EXPECT_TRUE(GameCanvas::isMouseIn(150, 60, 0, 0));
}

TEST_F(CoreTest, NewInterfaceScrollPassesOneStepPerFrameThenAStop) {
    start();
    GameCanvas::isNewInterface = true;
    h.wheel(3);
    h.frame(1);
    EXPECT_EQ(GameCanvas::scrollDelta, 3);
    EXPECT_EQ(main->lastScrollFrame, h.loop().loop().frameCount());
    // A value of its own, so that the frames below show whether the stop has written 0 over it.
    GameCanvas::scrollDelta = 7;
    h.frame(40);  // 0.04 s later, wheel still: no stop yet
    EXPECT_EQ(GameCanvas::scrollDelta, 7);
    // The two waits add up: 40 ms and 50 ms make 90 ms since the step. The stop also sets
    // scrollStopTime back to 0, so it is not pending any more.
    h.frame(50);  // 0.09 s after the step
    EXPECT_EQ(GameCanvas::scrollDelta, 0);
    EXPECT_EQ(main->scrollStopTime, 0.0f);
}
