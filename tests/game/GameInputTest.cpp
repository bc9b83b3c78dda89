// The game screen's input: the typed keys (code pad, key skills, chat line), the movement states,
// the bean and the fire key's repeat, the dialog lines, the map drag, the code pad's taps, the
// touch buttons and the skill bar, the chat line's results and the invites and flags. The canvas's
// key and pointer state is set as its entry points set it; time is the harness's manual clock.
#include <gtest/gtest.h>

#include "core/DialogBase.h"
#include "GameFixture.h"
#include "PointerInput.h"
#include "auto/ModSettings.h"
#include "core/Command.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "game/VirtualJoystick.h"
#include "host/testing/ManualClock.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "net/Cmd.h"
#include "ui2/IvraImages.h"
#include "world/TaskRecord.h"
#include "world/FlagImage.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"

using gametest::GameTest;
using gametest::dragTo;
using gametest::press;
using gametest::release;

namespace {

// Drives the game screen's input handling by writing the canvas's key and pointer state straight
// into its static fields, then running one handler at a time: updateKey through tick(), or
// handlePointer, dragMap, tapCodePad and the stick's update(). Results are read back from the own
// character, the screen's fields and the requests held by the recorder. The canvas, the screen and
// the mod settings are shared statics, so the fixtures set them before each test and put them back
// after it. StickTest builds on GameInput with a smaller canvas and a stick of its own. The last
// tests go through the message dispatcher or call the chat and invite methods directly.
void typeKey(int32_t code) {
    GameCanvas::lastTypedKey = code;
    // A digit also counts as a key of the pad, so '3' marks index 3 as both pressed and held; a
    // letter leaves only lastTypedKey.
    if (code >= '0' && code <= '9') GameCanvas::keysPressed[size_t(code - '0')] = GameCanvas::keysHeld[size_t(code - '0')] = true;
}

// Gives each test a shown game screen and a standing own character with known id, position and KI.
// Tests that need touch input switch isPC off and isTouch on themselves.
class GameInput : public GameTest {
protected:
    // The base SetUp comes first because its resetGame() resets the own character and the screen;
    // values set before it would not last.
    void SetUp() override {
        GameTest::SetUp();
        GameCanvas::clearKeysPressed();
        GameCanvas::clearKeysHeld();
        GameCanvas::clearPointer();
        GameCanvas::lastTypedKey = 0;
        GameCanvas::isWidthAtLeast240 = true;
        GameCanvas::pointerTrail.fill({});
        Main::isPC = true;
        ModSettings::resetState();
        TextTable::setLanguage(0);
        InfoMessageBox::getInstance().init();
        game().show();
        // Anything recorded while the screen was being shown is dropped, so the tests can compare
        // exact request counts from zero.
        recorder.sent.clear();
        auto& me = *Char::me();
        me.charId = 42;
        me.name = "Lữ Khách";
        me.state = Char::STATE_STAND;
        // Position and last reported position start equal, so nothing is waiting to be reported
        // until a test moves the character.
        me.x = me.lastSentX = 200;
        me.y = me.lastSentY = 240;
        me.mp = 100;
        // Past the first task's opening steps, where skills cannot be chosen yet.
        me.task = std::make_shared<TaskRecord>();
        me.task->taskId = 2;
    }
    // resetGame() does not touch isPC, isWidthAtLeast240, the key arrays or the pointer trail, so
    // they are put back here; left alone they would carry over into the next test of the process.
    void TearDown() override {
        Main::isPC = false;
        GameCanvas::clearKeysPressed();
        GameCanvas::clearKeysHeld();
        GameCanvas::clearPointer();
        GameCanvas::lastTypedKey = 0;
        GameCanvas::isWidthAtLeast240 = false;
        GameCanvas::pointerTrail.fill({});
        ModSettings::resetState();
        GameTest::TearDown();
        // Comes after the base TearDown, which still closes the chat line and clears its handler
        // through getInstance().
        ChatTextField::resetState();
    }
    GameScr& game() { return GameScr::getInstance(); }
    void tick() { game().updateKey(); }
    // Joins the first byte of each CODE_KEY request in sending order. at(0) throws on an empty
    // request, so a missing letter fails the test instead of reading past the end.
    std::string codeLetters() const {
        std::string out;
        for (const auto& s : sentOf(Cmd::CODE_KEY)) out.push_back(char(s.bytes.at(0)));
        return out;
    }
    std::shared_ptr<Char> addPlayer(int32_t id, const std::string& name) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->name = name;
        GameScr::players.add(c);
        return c;
    }
};

// ---------------------------------------------------------------- keys

TEST_F(GameInput, TypedLettersFillTheCodePadFromTheRightAndEachIsSent) {
    auto& g = game();
    g.codePadMarker = std::make_shared<Mob>();
    g.codePadText = "-----";
    // Each letter enters at the right and pushes the others left: "-----", "----A", "---AB",
    // "--ABC". Mixed case goes in on purpose, since both the pad and the requests carry capitals.
    for (int32_t code : {'a', 'B', 'c'}) {
        typeKey(code);
        tick();
    }
    EXPECT_EQ(g.codePadText, "--ABC");
    EXPECT_EQ(codeLetters(), "ABC");
    EXPECT_FALSE(ChatTextField::getInstance().showing) << "r and the others do not reach the chat line";
}

TEST_F(GameInput, NumberKeysUseTheKeySkillsAndROpensTheChatLine) {
    learnSkills({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto& me = *Char::me();
    for (int i = 0; i < GameScr::kSkillSlots; ++i) GameScr::keySkills[size_t(i)] = me.skills.get(i);
    // Keys '1' to '9' stand for the slot one below their digit, while '0' stands for the tenth
    // slot, index 9.
    const struct {
        int32_t key;
        int slot;
    } cases[] = {{'1', 0}, {'5', 4}, {'9', 8}, {'0', 9}};
    for (const auto& c : cases) {
        typeKey(c.key);
        tick();
        EXPECT_EQ(me.currentSkill, GameScr::keySkills[size_t(c.slot)]) << char(c.key);
        // The typed key has to be used up by the tick that serves it, or the next tick would act
        // on it again.
        EXPECT_EQ(GameCanvas::lastTypedKey, 0);
    }
    GameScr::keySkills[2].reset();
    const auto before = me.currentSkill;
    typeKey('3');
    tick();
    EXPECT_EQ(me.currentSkill, before) << "an empty slot does nothing";

    typeKey('q');
    tick();
    EXPECT_FALSE(ChatTextField::getInstance().showing) << "other letters go to the hot keys";
    EXPECT_EQ(GameCanvas::lastTypedKey, 0);
    // The line opens with the game screen as its handler, which is how the submitted text finds
    // its way back to onChatSubmitted.
    typeKey('r');
    tick();
    EXPECT_TRUE(ChatTextField::getInstance().showing);
    EXPECT_EQ(ChatTextField::getInstance().handler, &game());
}

// One character passes through all the steps, and tick() only handles keys without moving
// anything. State, velocity and held keys are therefore set by hand between steps.
TEST_F(GameInput, TheMovementKeysSteerTheOwnCharacterByItsState) {
    auto& me = *Char::me();
    auto& held = GameCanvas::keysHeld;
    // Standing and facing right: right starts the run with a report of the moved x.
    me.x = 210;
    held[24] = true;
    tick();
    EXPECT_EQ(me.state, Char::STATE_RUN);
    EXPECT_EQ(me.vx, me.speed);
    // x is 210 while the last reported x is still 200, and starting the run reports that
    // difference in exactly one request.
    EXPECT_EQ(sentOf(Cmd::MOVE).size(), 1u);
    held[24] = false;

    // Standing facing right, left only turns.
    me.state = Char::STATE_STAND;
    // Clears the speed left from the run above, as no update runs here to slow the character down.
    me.vx = 0;
    held[23] = true;
    tick();
    EXPECT_EQ(me.facing, -1);
    EXPECT_EQ(me.state, Char::STATE_STAND);
    held[23] = false;

    // Up jumps, unless rooted.
    me.rooted = true;
    held[21] = true;
    tick();
    EXPECT_EQ(me.state, Char::STATE_STAND);
    me.rooted = false;
    // The up key has stayed held since the rooted tick, so the jump needs no new press once the
    // root is gone.
    tick();
    EXPECT_EQ(me.state, Char::STATE_JUMP);
    EXPECT_EQ(me.vy, -10);
    // Rising with the up key held lifts while KI lasts.
    me.vy = -2;
    // One tick of lift takes 5 off vy, from -2 to -7 (negative is upward), and counts itself in
    // jumpTicks.
    tick();
    EXPECT_EQ(me.vy, -7);
    EXPECT_EQ(me.jumpTicks, 1);
    held[21] = false;

    // Falling sideways for long enough turns into the glide.
    me.state = Char::STATE_FALL;
    me.facing = 1;
    // The glide depends on the fall as well as the key, so jumpTicks, vy and a facing that matches
    // the held key are set together. Starting it zeroes vy, which stops the fall.
    me.jumpTicks = 5;
    me.vy = 7;
    held[24] = true;
    tick();
    EXPECT_EQ(me.state, Char::STATE_FLY);
    EXPECT_EQ(me.vy, 0);
    // Gliding without KI does nothing.
    me.mp = 0;
    me.vx = 0;
    tick();
    EXPECT_EQ(me.vx, 0);
    me.mp = 100;
    tick();
    // Gliding is one faster than running, whose vx is exactly speed.
    EXPECT_EQ(me.vx, me.speed + 1);
    held[24] = false;

    // Any key pressed cancels a walk.
    me.moveTarget = IntRect(500, 240);
    GameCanvas::keysPressed[22] = true;
    tick();
    EXPECT_FALSE(me.moveTarget);
}

TEST_F(GameInput, ABeanAtMostEveryTenSecondsAndTheNoticeWithoutOne) {
    auto& me = *Char::me();
    harness.clock().setWallMs(1'000'000);
    game().eatBean();
    ASSERT_TRUE(GameScr::infoBox->list->current);
    EXPECT_EQ(GameScr::infoBox->list->current->text, "Đã hết đậu thần. Cậu hãy về thu hoạch thêm");
    EXPECT_TRUE(sentOf(Cmd::USE_ITEM).empty());

    auto bean = std::make_shared<Item>();
    bean->template_ = std::make_shared<ItemTemplate>(int16_t(13), int8_t(6), int8_t(3), "Đậu thần", "", int8_t(1), 0,
                                                     int16_t(0), int16_t(-1), true);
    bean->quantity = 5;
    me.bag = {bean};
    // The star key eats it, through the key handling.
    GameCanvas::keysPressed[10] = true;
    // The clock still reads 1,000,000, the time of the failed try above. The request going out now
    // shows that a try without a bean does not start the ten-second wait.
    tick();
    EXPECT_EQ(sentOf(Cmd::USE_ITEM).size(), 1u);
    // 9,999 ms after the bean was eaten is still refused; the next try, at exactly 10,000 ms, is
    // accepted, so the limit itself counts as long enough.
    harness.clock().setWallMs(1'009'999);
    game().eatBean();
    EXPECT_EQ(sentOf(Cmd::USE_ITEM).size(), 1u) << "within 10 s";
    harness.clock().setWallMs(1'010'000);
    game().eatBean();
    EXPECT_EQ(sentOf(Cmd::USE_ITEM).size(), 2u);
}

TEST_F(GameInput, ADoubleFireWithATargetStartsTheRepeatAndAnArrowStopsIt) {
    learnSkills({0});
    auto& me = *Char::me();
    me.currentSkill = me.skills.get(0);
    me.focusMob = std::make_shared<Mob>();
    auto& g = game();
    harness.clock().setWallMs(2'000'000);
    GameCanvas::keysPressed[25] = true;
    g.fireRepeat();
    EXPECT_EQ(g.autoActionDelay, 0);
    harness.clock().setWallMs(2'000'800);
    GameCanvas::keysPressed[25] = true;
    g.fireRepeat();
    EXPECT_EQ(g.autoActionDelay, 0) << "800 ms is too late";
    // The gap is measured from the previous press, even one that came too late: 2,001,599 is 799
    // ms after 2,000,800 and starts the repeat, although it is 1,599 ms after the first press.
    harness.clock().setWallMs(2'001'599);
    GameCanvas::keysPressed[25] = true;
    g.fireRepeat();
    EXPECT_EQ(g.autoActionDelay, 9) << "started (10) and counted down once";
    EXPECT_FALSE(GameCanvas::keysPressed[25]) << "no single fire this tick";
    // Eight calls bring the counter from 9 down to 1 and the other twelve leave it there. Zero
    // means the repeat is off, so a running repeat must not count down to it.
    for (int i = 0; i < 20; ++i) g.fireRepeat();
    EXPECT_EQ(g.autoActionDelay, 1) << "rests at 1";
    GameCanvas::keysPressed[23] = true;
    g.fireRepeat();
    EXPECT_EQ(g.autoActionDelay, 0);
}

TEST_F(GameInput, ADialogLineNamesItsPlayerAfterTheAt) {
    auto& g = game();
    GameScr::dialogShown = true;
    // The name runs from the '@' to the next space. The own name yields an empty string, as does a
    // line without an '@'; the link line yields no name either but still gets a command, checked
    // after the loop.
    const struct {
        const char* line;
        const char* name;
    } cases[] = {{"• @Thanh_Long chào cả nhà", "Thanh_Long"}, {">>@LuKhach hi", ""}, {"không có tên", ""},
                 {"xem http://x.vn", ""}};
    // Replaces the fixture's name so that the second line addresses the own character.
    Char::me()->name = "LuKhach";
    for (const auto& c : cases) {
        g.dialogLines.clear();
        g.dialogLines.add(c.line);
        // Each pass starts with no line chosen, and the key press then moves the selection onto
        // the list's single line.
        GameScr::chatLineIndex = -1;
        GameCanvas::keysPressed[8] = true;
        g.selectDialogLine();
        EXPECT_EQ(g.chatRowB, c.name) << c.line;
        if (*c.name) {
            ASSERT_TRUE(g.cmdCenter);
            EXPECT_EQ(g.cmdCenter->actionId, 12009);
            // any_cast throws unless the argument holds exactly a std::string, so storing a plain
            // character pointer in the command would fail here.
            EXPECT_EQ(std::any_cast<std::string>(g.cmdCenter->argument), c.name);
        }
    }
    // The link line comes last in the table, so its command is the one left. Action 12000 tells it
    // apart from the 12009 that the named player's line set.
    ASSERT_TRUE(g.cmdCenter) << "the link line";
    EXPECT_EQ(g.cmdCenter->actionId, 12000);
    GameScr::dialogShown = false;
}

// ---------------------------------------------------------------- pointer and touch

TEST_F(GameInput, ADragPansTheCameraAndItsReleaseIsNoTapWhileAShortOneIs) {
    auto& g = game();
    GameScr::cameraMaxX = 600;
    GameScr::cameraMaxY = 100;
    GameScr::cameraX = 300;
    GameScr::cameraY = 50;
    press(200, 150);
    g.dragMap();
    dragTo(184, 150);
    // The camera moves against the finger: 16 pixels to the left, from 200 to 184, take cameraX
    // from 300 to 316. The target must move along with it, and following the character is switched
    // off.
    g.dragMap();
    EXPECT_EQ(GameScr::cameraX, 316);
    EXPECT_EQ(GameScr::cameraTargetX, 316);
    EXPECT_FALSE(Char::me()->cameraFollows);
    release(184, 150);
    g.dragMap();
    EXPECT_FALSE(GameCanvas::releasePending) << "a drag is not a tap";

    press(200, 150);
    g.dragMap();
    dragTo(191, 150);
    g.dragMap();
    release(191, 150);
    g.dragMap();
    EXPECT_TRUE(GameCanvas::releasePending && GameCanvas::pressValid) << "9 pixels still make a tap";
    EXPECT_EQ(GameScr::cameraX, 316);
}

// The finger travels 30 steps of 6 pixels to the right, 180 in all, while the camera has only 16
// to give, from 40 down to 24.
TEST_F(GameInput, DraggingPastTheLeftLimitIsDampedAndNeverBelow24) {
    auto& g = game();
    GameScr::cameraMaxX = 600;
    GameScr::cameraX = 40;
    press(100, 150);
    g.dragMap();
    // lastStep starts far above any real step, so the first comparison cannot fail for want of an
    // earlier step.
    int32_t x = 100, lastStep = 1000;
    for (int i = 0; i < 30; ++i) {
        const int32_t before = GameScr::cameraX;
        x += 6;
        dragTo(x, 150);
        g.dragMap();
        EXPECT_GE(GameScr::cameraX, 24);
        const int32_t step = before - GameScr::cameraX;
        EXPECT_LE(step, 6);
        // Steps are compared only strictly between 24 and 30, where each must be no larger than
        // the one before.
        if (GameScr::cameraX < 30 && GameScr::cameraX > 24) {
            EXPECT_LE(step, lastStep);
        }
        lastStep = step;
    }
    // Reaching 24 exactly matters as well: damping that rounded its step down to zero too early
    // would leave the camera stuck just short of the limit.
    EXPECT_EQ(GameScr::cameraX, 24);
}

TEST_F(GameInput, TheCodePadHasAKeyPerLetterAndTakesTaps) {
    auto& g = game();
    GameCanvas::isTouch = true;
    GameScr::codePadKeySize = 40;
    g.codePadMarker = std::make_shared<Mob>();
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    // Five letters: the third key.
    g.codePadLetters = "qwert";
    g.codePadText = "-----";
    const int32_t left5 = (W - 5 * 40) / 2;
    // On the 480 by 320 canvas five keys of 40 start at x = 140, so this tap at (240, 300) is the
    // middle of the third key, the 'e'.
    press(left5 + 2 * 40 + 20, H - 20);
    release(left5 + 2 * 40 + 20, H - 20);
    g.tapCodePad();
    EXPECT_EQ(g.codePadText, "----E");
    EXPECT_EQ(g.codePadKeyStates, (std::vector<int32_t>{-1, -1, 1, -1, -1}));
    // Eight letters: the pad is as wide as its letters and its last key is reachable.
    g.codePadLetters = "ABCDEFGH";
    const int32_t left8 = (W - 8 * 40) / 2;
    // Eight keys span x = 80 to 400, and the tap is on the right edge itself. (400 - 80) / 40
    // gives 8, one past the last index, so the edge has to be counted as key 7, the 'H'. The pad's
    // text is kept when its letters change, hence "---EH".
    press(left8 + 8 * 40, H - 20);
    EXPECT_TRUE(g.isOnCodePad());
    release(left8 + 8 * 40, H - 20);
    g.tapCodePad();
    EXPECT_EQ(g.codePadKeyStates.size(), 8u);
    EXPECT_EQ(g.codePadText, "---EH");
    // Two letters: a tap where a fifth key would be is off the pad.
    g.codePadLetters = "XY";
    // Two keys span only 200 to 280, so x = 310 is outside; a pad fixed at five keys would reach
    // from 140 to 340 and take it as its fifth. The key states still shrink to two entries.
    press(W / 2 + 70, H - 20);
    release(W / 2 + 70, H - 20);
    EXPECT_FALSE(g.isOnCodePad());
    g.tapCodePad();
    EXPECT_EQ(g.codePadKeyStates, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(codeLetters(), "EH");
    // Narrow screens ignore the pad.
    GameCanvas::isWidthAtLeast240 = false;
    g.codePadLetters = "qwert";
    press(left5 + 20, H - 20);
    release(left5 + 20, H - 20);
    g.tapCodePad();
    EXPECT_EQ(codeLetters(), "EH");
}

TEST_F(GameInput, TheAttackButtonSetsFireAndTheSkillBarsSecondRowSelects) {
    auto& g = game();
    GameCanvas::isTouch = true;
    Main::isPC = false;
    GameScr::joystickOn = true;
    GameScr::joystick = std::make_shared<VirtualJoystick>();
    GameScr::attackButtonX = 400;
    GameScr::attackButtonY = 250;
    press(410, 260);
    release(410, 260);
    g.handlePointer();
    EXPECT_TRUE(GameCanvas::keysPressed[5]);
    EXPECT_EQ(ScreenBase::pressedButton, 5);
    EXPECT_FALSE(GameCanvas::releasePending) << "the tap is the button's, not a walk";
    // Removes the fire press just checked, so that the later handlePointer calls do not start with
    // it.
    GameCanvas::clearKeysPressed();
    GameScr::joystickOn = false;

    // The chat button opens the chat line for the screen (not on a home map).
    GameScr::chatButtonX = 10;
    GameScr::chatButtonY = 100;
    press(20, 110);
    release(20, 110);
    g.handlePointer();
    EXPECT_TRUE(ChatTextField::getInstance().showing);
    ChatTextField::getInstance().close();

    // Six skills on the screen bar: two rows of five, the second above the first.
    learnSkills({0, 1, 2, 3, 4, 5});
    for (int i = 0; i < 6; ++i) GameScr::screenSkills[size_t(i)] = Char::me()->skills.get(i);
    GameScr::lastScreenSkillSlot = 6;  // as the update counts the filled slots
    GameScr::controlsEnabled = true;
    GameScr::skillBarLeft = 100;
    GameScr::skillSlotPitch = 30;
    // The x values are offsets from skillBarLeft, the y values are screen positions. Slot 5
    // therefore begins at (100, 170), and the tap at (105, 175) falls 5 pixels inside it.
    GameScr::skillSlotX = {0, 30, 60, 90, 120, 0, 30, 60, 90, 120};
    GameScr::skillSlotY = {200, 200, 200, 200, 200, 170, 170, 170, 170, 170};
    press(100 + 5, 170 + 5);
    release(100 + 5, 170 + 5);
    g.handlePointer();
    // The slot's skill becomes current (the selection then clears the pressed slot).
    EXPECT_EQ(Char::me()->currentSkill, GameScr::screenSkills[5]);
    // A tap past the last slot of the row picks no slot beyond the bar.
    press(100 + 120 + 14, 170 + 5);
    // The tap is 134 pixels from the bar's left, 14 past the start of the last column. Only the
    // upper bound is checked below, as a larger index would run past the skill arrays.
    release(100 + 120 + 14, 170 + 5);
    g.handlePointer();
    EXPECT_LE(g.pressedSkillSlot, GameScr::kSkillSlots - 1);
}

TEST_F(GameInput, TheNewInterfacesBeanAndQuickSlotsAreSizedByTheirImages) {
    auto& g = game();
    GameCanvas::isTouch = true;
    GameCanvas::isNewInterface = true;
    Main::isPC = false;
    GameScr::joystickOn = true;
    GameScr::joystick = std::make_shared<VirtualJoystick>();
    GameScr::barButtonX = 300;
    GameScr::barButtonY = 200;
    GameScr::attackButtonX = 420;
    GameScr::attackButtonY = 270;
    GameScr::menuButtonX = 0;
    // "27.png" is 44 wide: the bean button reaches 22 pixels around its centre (220, 232).
    const auto [cx, cy] = GameScr::beanButtonCentre();
    // 21 pixels off on both axes is one short of the 22-pixel reach, at (241, 211). The area has
    // to be square: a circle of radius 22 would miss this corner, which is almost 30 away from the
    // centre.
    press(cx + 21, cy - 21);
    release(cx + 21, cy - 21);
    g.handlePointer();
    EXPECT_TRUE(GameCanvas::keysPressed[10]);
    EXPECT_EQ(ScreenBase::pressedButton, 10);
    GameCanvas::clearKeysPressed();
    // The earring slot (the lower quick slot) without an earring in the bag.
    const auto slot = IvraImages::getImage("25.png");
    ASSERT_TRUE(slot);
    // The factor 0 picks the lower slot, leaving the point (447, 171); another slot would be
    // offset by the image's height plus 2.
    const int32_t qx = 420 + 28 - 1, qy = 270 + (slot->getHeight() + 2) * 0 - 50 - 49;
    press(qx, qy);
    release(qx, qy);
    // The tap counts as handled even though no item is used; the player gets a notice and no
    // request goes out.
    EXPECT_TRUE(g.tapQuickItems());
    ASSERT_TRUE(GameScr::infoBox->list->current);
    EXPECT_EQ(GameScr::infoBox->list->current->text, "Bạn không có bông tai");
    EXPECT_TRUE(sentOf(Cmd::USE_ITEM).empty());
    GameScr::joystickOn = false;
}

// ---------------------------------------------------------------- the stick

class StickTest : public GameInput {
protected:
    // The base SetUp chooses a 480 by 320 canvas and PC mode, so both are overridden after it. The
    // stick is the test's own object, updated directly instead of through the screen.
    void SetUp() override {
        GameInput::SetUp();
        gametest::setCanvas(320, 240);
        Main::isPC = false;
        GameScr::joystickOn = true;
        stick = std::make_shared<VirtualJoystick>();
    }
    void TearDown() override {
        GameScr::joystickOn = false;
        GameInput::TearDown();
    }
    // A press at (x, y), then the pointer at (x + dx, y + dy), both samples in the ring.
    void drive(int32_t x, int32_t y, int32_t dx, int32_t dy) {
        press(x, y);
        stick->update();
        dragTo(x + dx, y + dy);
        // Filling the whole trail with the end point makes the finger look at rest; a trail still
        // showing diagonal movement would release the keys.
        GameCanvas::pointerTrail.fill(PointMark(x + dx, y + dy));
        // Drops whatever the first update held, so only the keys of the dragged position are seen.
        GameCanvas::clearKeysHeld();
        stick->update();
    }
    // The order is fixed as up, down, left, right, and each name ends in a space, so expected
    // strings need the same order and the trailing space.
    std::string heldDirections() const {
        std::string out;
        const auto& h = GameCanvas::keysHeld;
        if (h[2]) out += "up ";
        if (h[8]) out += "down ";
        if (h[4]) out += "left ";
        if (h[6]) out += "right ";
        return out;
    }
    std::shared_ptr<VirtualJoystick> stick;
};

TEST_F(StickTest, APressInTheZonePlacesTheStickAndStraightUpHoldsOnlyUp) {
    drive(10, 240 - 100, 0, -40);
    EXPECT_TRUE(stick->active);
    EXPECT_EQ(stick->baseX, 10);
    EXPECT_EQ(stick->baseY, 140);
    EXPECT_EQ(heldDirections(), "up ");
    EXPECT_EQ(stick->knobX, 10);
    // The finger is 40 pixels from the base, but the knob stops 28 away, at y = 112.
    EXPECT_EQ(stick->knobY, 140 - 28);
    release(10, 100);
    stick->update();
    EXPECT_FALSE(stick->active);
    EXPECT_EQ(heldDirections(), "");
}

TEST_F(StickTest, TheDirectionSectorsDecideTheHeldKeys) {
    // Angles by (dx, dy), screen y pointing down.
    const struct {
        // With y pointing down the angles grow clockwise: (52, 30) is about 30 degrees, (26, 31)
        // about 50, (-52, 30) about 150 and (-30, -30) is 225. The last case moves the finger only
        // about 4 pixels and holds nothing.
        int32_t dx, dy;
        const char* keys;
    } cases[] = {{52, 30, ""},      {26, 31, "right "}, {-52, 30, "left "}, {0, 40, "down "},
                 {-30, -30, "up left "}, {30, -30, "up right "}, {40, 0, "right "}, {3, 3, ""}};
    for (const auto& c : cases) {
        // No release happens between the cases, so the grip is dropped by hand to let each press
        // place the stick anew.
        stick->active = false;
        drive(60, 150, c.dx, c.dy);
        EXPECT_EQ(heldDirections(), c.keys) << c.dx << "," << c.dy << " angle " << stick->angle;
    }
}

TEST_F(StickTest, APressOutsideTheZoneAndAnUnsteadyFingerHoldNothing) {
    // Outside (right half), then moving into the zone: the press point decides.
    press(250, 150);
    stick->update();
    dragTo(40, 150);
    stick->update();
    EXPECT_FALSE(stick->active);
    EXPECT_EQ(heldDirections(), "");
    // Diagonal moves of more than 2 pixels on both axes between samples release the keys.
    press(60, 150);
    stick->update();
    dragTo(100, 150);
    // The finger is 40 pixels right of the press, which held right in the sector test. The trail
    // alone makes the difference here: it jumps by (4, 4) and then by (6, 6).
    GameCanvas::pointerTrail = {PointMark(90, 140), PointMark(94, 144), PointMark(100, 150), PointMark(100, 150)};
    stick->update();
    EXPECT_EQ(heldDirections(), "");
}

TEST_F(StickTest, WithTheStickOffEverythingIsInert) {
    GameScr::joystickOn = false;
    // The same press point takes hold of the stick in the sector test, so joystickOn is the only
    // thing that keeps it idle here.
    press(60, 150);
    stick->update();
    EXPECT_FALSE(stick->active);
    EXPECT_FALSE(stick->isEngaged());
    EXPECT_FALSE(stick->isPointerOnStick());
    EXPECT_FALSE(stick->isSteady(2));
}

// ---------------------------------------------------------------- chat, invites and flags

TEST_F(GameInput, TheChatLineSendsPublicLinesPrivateRepliesAndPromptNumbers) {
    auto& g = game();
    auto& line = ChatTextField::getInstance();
    line.open(&g, "");
    g.onChatSubmitted("Chào mọi người", "");
    // An empty line sends nothing, which is why a single CHAT request is expected after two
    // submissions.
    g.onChatSubmitted("", "");
    ASSERT_EQ(sentOf(Cmd::CHAT).size(), 1u);
    EXPECT_FALSE(line.showing);

    GameScr::chatBox->lastSpeakerId = 7;
    // The second argument marks a private reply, and its receiver is whoever spoke last in the
    // chat box. The request begins with that id in four bytes, highest first.
    g.onChatSubmitted("chào bạn", "Chat player");
    auto priv = sentOf(Cmd::CHAT_PLAYER);
    ASSERT_EQ(priv.size(), 1u);
    EXPECT_EQ((std::vector<int8_t>(priv[0].bytes.begin(), priv[0].bytes.begin() + 4)), (std::vector<int8_t>{0, 0, 0, 7}));
    // When the last speaker is the own character the reply is dropped, so the count stays at 1.
    GameScr::chatBox->lastSpeakerId = Char::me()->charId;
    g.onChatSubmitted("mình nói với mình", "Chat player");
    EXPECT_EQ(sentOf(Cmd::CHAT_PLAYER).size(), 1u);

    // The line's title decides what a submitted number means. It goes back to "Chat" after valid
    // and refused input alike, or the next chat line would be read as a number again.
    line.title = "% MP";
    g.onChatSubmitted("30", "");
    EXPECT_EQ(ModSettings::beanMpPercent, 30);
    EXPECT_EQ(line.title, "Chat");
    line.title = "% MP";
    // 0 lies outside 1 to 100, so the player gets a notice and the earlier 30 stays in force.
    g.onChatSubmitted("0", "");
    EXPECT_EQ(ModSettings::beanMpPercent, 30);
    EXPECT_EQ(GameScr::infoBox->list->messages.get(GameScr::infoBox->list->messages.size() - 1)->text,
              "Chỉ nhập số từ 1 đến 100");
    EXPECT_EQ(line.title, "Chat");
    line.title = "Nhập tốc độ game";
    g.onChatSubmitted("3", "");
    EXPECT_FLOAT_EQ(host::loop().timeScale(), 3.f);
    // The time scale belongs to the process-wide loop, so it is put back to keep later tests from
    // running at triple speed.
    host::loop().setTimeScale(1.f);
    line.title = "Tăng đến mức";
    g.onChatSubmitted("50", "");
    EXPECT_EQ(GameScr::infoBox->list->messages.get(GameScr::infoBox->list->messages.size() - 1)->text,
              "Có lỗi xảy ra (100)") << "no stat chosen";
    EXPECT_EQ(sentOf(Cmd::CHAT).size(), 1u) << "prompt numbers are not chat";
}

TEST_F(GameInput, InvitesNeedThePlayerOnTheMapAndAKnownKind) {
    auto& g = game();
    addPlayer(7, "Thu Hà");
    // Player 7 is on the map, so only the unknown kind 5 can be the reason that no invite appears.
    g.showInvite(7, 0, "Thu Hà mời bạn", 5);
    EXPECT_FALSE(g.timedInvite);
    g.showTradeInvite(8);
    EXPECT_FALSE(g.timedInvite) << "the trader left";
    g.showInvite(7, 0, "Thu Hà mời bạn", 4);
    ASSERT_TRUE(g.timedInvite);
    EXPECT_EQ(g.timedInvite->accept->actionId, 2005);
    // Cleared so that the next check cannot pass on the invite that is already there.
    g.timedInvite.reset();
    g.showTradeInvite(7);
    ASSERT_TRUE(g.timedInvite);
    EXPECT_EQ(g.timedInvite->accept->actionId, 11114);
    EXPECT_EQ(g.timedInvite->decline->actionId, 2009);
    // Accepting answers with the trade request and drops the invite.
    g.timedInvite->accept->perform();
    EXPECT_FALSE(g.timedInvite);
    const auto trade = sentOf(Cmd::TRADE);
    ASSERT_EQ(trade.size(), 1u);
    EXPECT_EQ(trade[0].bytes, (std::vector<int8_t>{1, 0, 0, 0, 7}));
    // The duel-like invite of kind 3 answers -59 (1, 3, id) and the position.
    g.showInvite(7, 0, "Thu Hà mời bạn", 3);
    g.timedInvite->accept->perform();
    const auto duel = sentOf(Cmd::PLAYER_COMMAND);
    ASSERT_EQ(duel.size(), 1u);
    EXPECT_EQ(duel[0].bytes, (std::vector<int8_t>{1, 3, 0, 0, 0, 7}));
}

TEST_F(GameInput, AChallengeOrAPracticeAcceptedWithoutAPlayerAsksTheServerAndClosesTheDialog) {
    struct Case {
        int32_t action;
        std::vector<int8_t> request;
    };
    // Without a player the id goes out as -1, four bytes of -1. Action 2000 answers for kind 3 and
    // action 2005 for kind 4, the same pairs that showInvite sets up.
    for (const Case& c : {Case{2000, {1, 3, -1, -1, -1, -1}}, Case{2005, {1, 4, -1, -1, -1, -1}}}) {
        recorder.sent.clear();
        // A dialog is put up first, since closing it can only be observed if one was open.
        GameCanvas::currentDialog = std::make_shared<DialogBase>();
        ASSERT_TRUE(GameCanvas::currentDialog) << c.action;
        game().performAction(c.action, {});
        const auto sent = sentOf(Cmd::PLAYER_COMMAND);
        ASSERT_EQ(sent.size(), 1u) << c.action;
        EXPECT_EQ(sent[0].bytes, c.request);
        EXPECT_FALSE(GameCanvas::currentDialog) << c.action;
    }
}

TEST_F(GameInput, AFlagChangeTakesAKnownIconOrAsksForTheIcons) {
    auto c = addPlayer(7, "Thu Hà");
    c->pkFlagIcon = 0;
    // Flag 3 has no known icon yet, so the client asks for it with {2, 3} and leaves the
    // character's icon alone. Once the icon is in flagIcons, the same message sets 2470 and asks
    // for nothing.
    gametest::dispatch(Cmd::FLAG, testserver::Body().i8(1).i32(7).i8(3));
    auto asked = sentOf(Cmd::FLAG);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].bytes, (std::vector<int8_t>{2, 3}));
    EXPECT_EQ(c->pkFlagIcon, 0);
    auto icon = std::make_shared<FlagImage>();
    icon->cflag = 3;
    icon->IDimageFlag = 2470;
    GameScr::flagIcons = {icon};
    gametest::dispatch(Cmd::FLAG, testserver::Body().i8(1).i32(7).i8(3));
    EXPECT_EQ(c->pkFlagIcon, 2470);
    gametest::dispatch(Cmd::FLAG, testserver::Body().i8(1).i32(99).i8(3));
    // Only one byte follows where the id needs four, so the message ends in the middle of the id
    // and must be dropped without a request.
    gametest::dispatch(Cmd::FLAG, testserver::Body().i8(1).i8(0));
    EXPECT_EQ(sentOf(Cmd::FLAG).size(), 1u) << "an absent character or short data changes nothing";
}

// Feeds raw messages through the dispatcher, so the parsing of each body is covered too, unlike
// the direct showInvite and showTradeInvite calls above.
TEST_F(GameInput, TheInviteAndChatMessagesReachTheScreen) {
    addPlayer(7, "Thu Hà");
    gametest::dispatch(Cmd::TRADE_INVITE, testserver::Body().i32(7));
    ASSERT_TRUE(game().timedInvite);
    game().timedInvite.reset();
    gametest::dispatch(Cmd::PLAYER_INVITE, testserver::Body().i32(7).i8(3).utf("Thu Hà mời bạn tỉ thí"));
    ASSERT_TRUE(game().timedInvite);
    EXPECT_EQ(game().timedInvite->accept->actionId, 2000);
    gametest::dispatch(Cmd::CHAT, testserver::Body().i32(7).utf("Xin chào"));
    EXPECT_EQ(GameScr::chatBox->lastSpeakerId, 7);
    ASSERT_TRUE(GameScr::chatBox->list->current);
    EXPECT_EQ(GameScr::chatBox->list->current->text, "Xin chào") << "the speaker shows as a figure beside it";
    // Id 99 is not on the map, so its line must not become the target of the next private reply.
    gametest::dispatch(Cmd::CHAT, testserver::Body().i32(99).utf("ai đó"));
    EXPECT_EQ(GameScr::chatBox->lastSpeakerId, 7);
}

}  // namespace
