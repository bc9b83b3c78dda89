// Commands, the screen base's soft keys and their areas.
#include <gtest/gtest.h>

#include "core/ActionHandler.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "media/DrawContext.h"
#include "media/TextTable.h"
#include "core/CoreFixture.h"
#include "ui2/GameSettings.h"

using coretest::CoreTest;

namespace {

// ids keeps the action ids in call order, so a test can check the sequence as well as the number
// of calls, while last holds just the argument of the latest call.
class Recorder : public ActionHandler {
public:
    void onAction(int32_t id, const std::any& arg) override {
        ids.push_back(id);
        last = arg;
    }
    std::vector<int32_t> ids;
    std::any last;
};

// Overrides nothing, so what the tests see is the base class's own key and soft-key handling.
class SoftKeyScreen : public ScreenBase {};

// A tap at a logical point: press and release in one update.
void tapAt(int32_t x, int32_t y) {
    // The flags go straight into the canvas state without an input event or a tick. They stay set
    // until something clears them, so a second hit test right after the first still sees the same
    // tap.
    GameCanvas::pointerX = x;
    GameCanvas::pointerY = y;
    GameCanvas::pointerDown = false;
    GameCanvas::pressValid = true;
    GameCanvas::releasePending = true;
}

}  // namespace

TEST_F(CoreTest, PerformSendsPositiveIdsAndClicksForCaptionsAndImages) {
    start();
    Recorder r;
    auto clicks = [] { return GameSettings::getInstance().clickCount; };
    const int before = clicks();
    // Id 0 is not sent to the handler, yet the click is still counted: the sound does not depend
    // on an action being delivered.
    Command zero("Đóng", &r, 0, {});
    zero.perform();
    EXPECT_TRUE(r.ids.empty());
    EXPECT_EQ(clicks(), before + 1);

    Command talk(TextTable::text(239), &r, 5, std::any(int32_t(9)));
    // Asserted before the command is performed, so a shifted text table stops the test here
    // instead of showing up as a wrong click count below.
    ASSERT_EQ(talk.caption, "Nói chuyện");
    talk.perform();
    EXPECT_EQ(r.ids, (std::vector<int32_t>{5}));
    // any_cast must name exactly the stored type; the argument was wrapped as int32_t, and another
    // integer type would throw.
    EXPECT_EQ(std::any_cast<int32_t>(r.last), 9);
    // Still before + 1: the action went out, but this command made no click although its
    // clickSound was left alone.
    EXPECT_EQ(clicks(), before + 1);

    Command quiet("x", &r, 6, {});
    quiet.clickSound = false;
    GameCanvas::pressValid = GameCanvas::releasePending = true;
    quiet.perform();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(GameCanvas::pressValid || GameCanvas::releasePending);  // the pointer is cleared
}

TEST_F(CoreTest, StandardCommandIsClickedOnItsOwnSixtyEightWideRectangle) {
    start();
    Command c("OK", 1, 10, 20);
    EXPECT_EQ(c.w, 68);
    EXPECT_EQ(c.h, 26);
    // The far edges count as inside: 10 + 68 = 78 and 20 + 26 = 46. One unit further right, at 79,
    // the tap misses.
    tapAt(78, 46);
    EXPECT_TRUE(c.isPressed());
    tapAt(79, 30);
    EXPECT_FALSE(c.isPressed());
    // Down on it marks it focused; no click yet.
    GameCanvas::pointerX = 20;
    GameCanvas::pointerY = 30;
    GameCanvas::pointerDown = true;
    GameCanvas::releasePending = false;
    EXPECT_FALSE(c.isPressed());
    EXPECT_TRUE(c.focused);
    // A press that became a drag is no click.
    tapAt(20, 30);
    GameCanvas::pressValid = false;
    EXPECT_FALSE(c.isPressed());
    // setType centres the caption, 160 / 2 = 80, while the narrow style puts it at 28, a little
    // right of the middle of its 50.
    c.setType();
    EXPECT_EQ(c.w, 160);
    EXPECT_EQ(c.captionX, 80);
    c.setNarrow();
    EXPECT_EQ(c.style, 2);
    EXPECT_EQ(c.w, 50);
    EXPECT_EQ(c.captionX, 28);
}

TEST_F(CoreTest, FireSlotAndSoftKeyAreasPerformTheScreensCommands) {
    start();
    Recorder r;
    auto screen = std::make_shared<SoftKeyScreen>();
    screen->show();
    screen->cmdLeft = std::make_shared<Command>("L", &r, 1, std::any{});
    screen->cmdCenter = std::make_shared<Command>("C", &r, 2, std::any{});
    screen->cmdRight = std::make_shared<Command>("R", &r, 3, std::any{});
    // With x at -1 the commands have no place of their own and are reached through the screen's
    // three shared areas at the bottom.
    screen->cmdLeft->x = screen->cmdCenter->x = screen->cmdRight->x = -1;

    GameCanvas::keysPressed[25] = true;  // fire on desktop
    screen->updateKey();
    EXPECT_FALSE(GameCanvas::keysPressed[25]);
    // Slots 12 and 13 are both set for one updateKey call, which serves left before right.
    // Together with the fire slot's centre command from the call before, that gives 2, 1, 3.
    GameCanvas::keysPressed[12] = true;
    GameCanvas::keysPressed[13] = true;
    screen->updateKey();
    EXPECT_EQ(r.ids, (std::vector<int32_t>{2, 1, 3}));

    // The soft-key areas: 68 wide from H - 26 - 5, 36 high; canvas 512 x 300.
    r.ids.clear();
    // These taps test the edges: y = 269 is the first row of the areas, and x = 444 is the first
    // column of the right one. The centre area starts at 444 / 2 = 222, so 252 lies inside it.
    tapAt(5, 300 - 26 - 5);
    screen->updateKey();
    tapAt(512 - 68, 299);
    screen->updateKey();
    tapAt((512 - 68) / 2 + 30, 290);
    screen->updateKey();
    EXPECT_EQ(r.ids, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(ScreenBase::focusedSoftKey, -1);

    // Above the areas nothing fires; hovering an area only focuses it.
    r.ids.clear();
    tapAt(5, 300 - 26 - 6);
    screen->updateKey();
    EXPECT_TRUE(r.ids.empty());
    GameCanvas::pointerDown = true;
    GameCanvas::releasePending = false;
    GameCanvas::pointerX = 5;
    GameCanvas::pointerY = 290;
    // The hit test itself moves the focus, even when it returns false; 0 stands for the left area.
    EXPECT_FALSE(ScreenBase::isSoftKeyHit(screen->cmdLeft));
    EXPECT_EQ(ScreenBase::focusedSoftKey, 0);
}

TEST_F(CoreTest, WithAChatPopupOpenTheCentreAreaHitsAnyCommand) {
    start();
    auto screen = std::make_shared<SoftKeyScreen>();
    screen->show();
    // This command is not one of the screen's own, so the centre area refuses it until a popup is
    // open.
    auto other = std::make_shared<Command>("x", 1);
    other->x = -1;
    tapAt(256, 290);
    EXPECT_FALSE(ScreenBase::isSoftKeyHit(other));
    ChatPopup::current = std::make_shared<ChatPopup>();
    EXPECT_TRUE(ScreenBase::isSoftKeyHit(other));
    // current is static and does not end with the test body, so it is emptied here.
    ChatPopup::current.reset();
}

TEST_F(CoreTest, PaintFrameTilesTheMiddleAndCutsTheRest) {
    start();
    // The frame covers its whole drawn width (76 for the standard style), nothing beyond.
    DrawContext g;
    h.frame(1);
    const auto before = h.readScreen();
    // Painted directly between two reads of the screen with no frame in between, so each differing
    // pixel comes from this call.
    Command::paintFrame(Command::frameLeft, Command::frameMiddle, Command::frameRight, 10, 10, 76, g);
    const auto after = h.readScreen();
    auto changedAt = [&](int x) {
        for (int y = 20; y < 60; ++y)
            if (!(before.at(x, y) == after.at(x, y))) return true;
        return false;
    };
    // Zoom 2: the frame spans logical 10..85, device 20..171.
    EXPECT_TRUE(changedAt(21));
    // Device columns 170 and 171 are the last logical one, 85, so a change here shows that the
    // right end is drawn at its full width.
    EXPECT_TRUE(changedAt(170));
    EXPECT_FALSE(changedAt(173));
}
