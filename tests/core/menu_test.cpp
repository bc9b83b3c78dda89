// The menu strip: opening rules, the slide, keys, taps, long presses, drags, flings, dismissal,
// modal menus and the automation worker's choice, driven by real input through the window.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WidgetFixture.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"

using widgettest::Recorder;
using widgettest::WidgetTest;

namespace {

class MenuTest : public WidgetTest {
protected:
    Menu& menu() { return *GameCanvas::menu; }

    // Command i carries action 100 + i, so the recorder's list tells which slot was performed: 102
    // is slot 2. The commands point at rec, which has to live as long as they may run.
    ObjectList<std::shared_ptr<Command>> commands(int n) {
        ObjectList<std::shared_ptr<Command>> list;
        for (int i = 0; i < n; ++i) list.add(std::make_shared<Command>("Mục " + std::to_string(i), &rec, 100 + i));
        return list;
    }
    // Opens the menu and lets the opening slide finish.
    void openAndSettle(int n, bool modal = false) {
        if (modal) menu().showModal(commands(n), 0);
        else menu().show(commands(n), 0);
        // An assertion in this helper ends the helper but not the test that called it. The tick
        // limit below keeps a slide that does not end from hanging the run.
        ASSERT_TRUE(menu().showing);
        for (int i = 0; i < 40 && menu().isSliding(); ++i) h.tick();
        ASSERT_FALSE(menu().isSliding());
    }
    // Slots are 60 wide and move left as the scroll offset grows. Slot 2 has its centre at leftX +
    // 150 with offset 0 and at leftX + 130 with offset 20. For a slot scrolled out of view the
    // point lies off the screen.
    int32_t slotCentreX(int i) const { return GameCanvas::menu->leftX + 60 * i + 30 - Menu::scroll; }
    int32_t slotCentreY() const { return GameCanvas::menu->topY + 30; }

    Recorder rec;
};

}  // namespace

TEST_F(MenuTest, ASingleTalkCommandIsPerformedAtOnceWithTheWaitNotice) {
    ObjectList<std::shared_ptr<Command>> talk;
    // The caption comes from the text table because it is what marks a talk command: one command
    // with this text skips the strip, one with another text does not.
    talk.add(std::make_shared<Command>(TextTable::text(239), &rec, 7));
    menu().show(talk, 0);
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{7}));
    EXPECT_FALSE(menu().showing);
    EXPECT_TRUE(NoticeBox::showing);
    EXPECT_TRUE(NoticeBox::withSpinner);
    EXPECT_EQ(NoticeBox::text, "Xin chờ");

    // One command with another caption opens the strip as usual.
    menu().show(commands(1), 0);
    EXPECT_TRUE(menu().showing);
    EXPECT_EQ(menu().selected, 0);
    EXPECT_EQ(rec.actions.size(), 1u);
}

TEST_F(MenuTest, AnEmptyListOpensNothingYetDropsThePopupsAndPlaysTheOpenSound) {
    ChatPopup::current = std::make_shared<ChatPopup>();
    PopupBase::worldPopups.add(std::make_shared<ChatPopup>());
    PopupBase::frontPopups.add(std::make_shared<ChatPopup>());
    NoticeBox::show(std::string("Bản đồ"), std::nullopt, 0);
    auto& sound = GameSettings::getInstance();
    // The count tells one open sound from several; the cue number alone could not.
    const int32_t cues = sound.cueCount;
    menu().show({}, 0);
    EXPECT_FALSE(menu().showing);
    EXPECT_FALSE(ChatPopup::current);
    EXPECT_EQ(PopupBase::worldPopups.size(), 0);
    EXPECT_EQ(PopupBase::frontPopups.size(), 0);
    EXPECT_FALSE(NoticeBox::showing);
    EXPECT_EQ(sound.cueCount, cues + 1);
    EXPECT_EQ(sound.lastCue, 7);

    // While it shows, a second show changes nothing.
    menu().show(commands(3), 0);
    // The strip in use keeps its 3 commands, and the 5 new ones are dropped rather than queued.
    menu().show(commands(5), 0);
    EXPECT_EQ(menu().commands.size(), 3);
}

TEST_F(MenuTest, TheStripSlidesUpSlotBySlotAndIgnoresKeysUntilItHasRisen) {
    menu().show(commands(3), 0);
    const int32_t H = GameCanvas::height;
    // All slots start at the bottom edge of the screen, just out of sight.
    EXPECT_EQ(Menu::slotY, (std::vector<int32_t>{H, H, H}));
    EXPECT_EQ(menu().selected, 0);  // desktop: the first slot is selected
    h.tick();
    // Slot i starts on the (i + 1)-th update.
    EXPECT_LT(Menu::slotY[0], H);
    EXPECT_EQ(Menu::slotY[1], H);
    // Pressed while slot 0 is rising and slot 1 has not started. The selection must stay at 0.
    key(host::Key::Right);
    h.tick();
    EXPECT_EQ(menu().selected, 0) << "keys wait for the slide";
    GameCanvas::clearKeysPressed();  // the current screen takes a key the menu leaves
    for (int i = 0; i < 40 && menu().isSliding(); ++i) h.tick();
    // Settled means that each slot is at topY. The same key is then accepted and moves the
    // selection to 1.
    EXPECT_EQ(Menu::slotY, (std::vector<int32_t>(3, menu().topY)));
    key(host::Key::Right);
    h.tick();
    EXPECT_EQ(menu().selected, 1);
}

TEST_F(MenuTest, AQuickTapPerformsTheSlotOnceTheClosingSlideHasLeftTheScreen) {
    openAndSettle(4);
    press(slotCentreX(2), slotCentreY());
    h.tick();
    release(slotCentreX(2), slotCentreY());
    h.tick();
    EXPECT_EQ(menu().selected, 2);
    // A quick tap selects at once but performs later. The release leaves 10 on the countdown, nine
    // ticks bring it to 1, and the tenth starts the closing slide.
    EXPECT_EQ(menu().performCountdown, 10);
    h.tick(9);
    EXPECT_FALSE(menu().closing);
    h.tick();
    EXPECT_TRUE(menu().closing);
    int ticks = 0;
    while (menu().showing && ticks < 60) {
        // Checked before each tick, so the action may come no earlier than the tick on which the
        // menu stops showing.
        EXPECT_TRUE(rec.actions.empty()) << "performed before the strip left";
        h.tick();
        ++ticks;
    }
    EXPECT_FALSE(menu().showing);
    // The last slot is below the screen's edge by the time the command has run.
    EXPECT_GE(Menu::slotY.back(), GameCanvas::height);
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{102}));
}

TEST_F(MenuTest, HoldingASlotStillSelectsItAndTheReleasePerformsItAfterTheSlide) {
    openAndSettle(4);
    press(slotCentreX(1), slotCentreY());
    h.tick(6);  // the start, then five updates of holding
    EXPECT_EQ(menu().selected, 0) << "not yet: more than five updates";
    h.tick();
    EXPECT_EQ(menu().selected, 1);
    release(slotCentreX(1), slotCentreY());
    h.tick();
    // The slot was already selected during the hold, so one tick is left before closing instead of
    // the 10 of a quick tap.
    EXPECT_EQ(menu().performCountdown, 1);
    h.tick();
    EXPECT_TRUE(menu().closing);
    for (int i = 0; i < 60 && menu().showing; ++i) h.tick();
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{101}));
}

TEST_F(MenuTest, AFlingGlidesTheWayTheFingerMovedAndDecaysByATenthPerUpdate) {
    // Thirty slots of 60 make 1800 units, which gives the strip something to scroll.
    openAndSettle(30);  // wider than the screen
    ASSERT_GT(Menu::maxScroll, 0);
    const int32_t y = slotCentreY(), x0 = GameCanvas::width / 2;
    press(x0, y);
    h.tick();
    // Two drags over two ticks, 30 units in all, give the release a movement to carry on. Press
    // and release at one place would be a tap.
    dragTo(x0 - 15, y);
    h.tick();
    dragTo(x0 - 30, y);
    h.tick();
    release(x0 - 30, y);
    h.tick();
    // The finger went down on a slot, but the drag gave up its selection, so the release has
    // nothing to perform.
    EXPECT_EQ(menu().selected, -1);
    // The release's update has not glided yet: 1000 was set after the glide step ran.
    EXPECT_EQ(menu().glideSpeed, 1000);
    std::vector<int32_t> speeds;
    int32_t lastScroll = Menu::scroll;
    for (int i = 0; i < 30 && menu().glideSpeed != 0; ++i) {
        h.tick();
        speeds.push_back(menu().glideSpeed);
        EXPECT_GE(Menu::scroll, lastScroll) << "a finger moving left raises the offset";
        lastScroll = Menu::scroll;
    }
    ASSERT_GE(speeds.size(), 4u);
    // Each speed is nine tenths of the one before, cut to a whole number: 729 gives 656.1 and so
    // 656. After 105 comes 94, which is treated as 0 and ends the glide.
    EXPECT_EQ((std::vector<int32_t>(speeds.begin(), speeds.begin() + 4)), (std::vector<int32_t>{900, 810, 729, 656}));
    EXPECT_EQ(speeds.back(), 0);
    EXPECT_EQ(speeds.size(), 22u);  // 1000 glides 22 updates; 105 is the last speed above 0
    const int32_t stopped = Menu::scroll;
    // With speed 0 the offset must rest; these ticks would show a drift.
    h.tick(5);
    EXPECT_EQ(Menu::scroll, stopped);
    EXPECT_LE(Menu::scroll, Menu::maxScroll);
    EXPECT_TRUE(menu().showing) << "a fling selects nothing";
    EXPECT_TRUE(rec.actions.empty());
}

TEST_F(MenuTest, APressWhileGlidingOnlyStopsTheGlide) {
    openAndSettle(30);
    menu().selected = -1;
    // Starts a glide by hand, with no finger and no selection, so that the press below is the
    // first touch.
    menu().glideSpeed = 1000;
    h.tick();
    press(slotCentreX(3), slotCentreY());
    h.tick();
    EXPECT_EQ(menu().glideSpeed, 0);
    // The flag outlives the press so that the release can tell this touch from a tap. Without it
    // the release would select slot 3 and start the countdown.
    EXPECT_TRUE(menu().pressedWhileGliding);
    release(slotCentreX(3), slotCentreY());
    h.tick();
    EXPECT_EQ(menu().performCountdown, 0);
    EXPECT_EQ(menu().selected, -1);
    // Longer than the 10 ticks a tap waits, so a command that had been accepted after all would
    // show here.
    h.tick(20);
    EXPECT_TRUE(menu().showing);
    EXPECT_TRUE(rec.actions.empty());
}

TEST_F(MenuTest, ADragPastTheEndFollowsAtHalfSpeedAndSpringsBack) {
    openAndSettle(3);
    // Three slots fit on the screen, so the strip has no room to scroll and any drag goes past an
    // end.
    ASSERT_EQ(Menu::maxScroll, 0);
    const int32_t x = slotCentreX(0), y = slotCentreY();
    press(x, y);
    h.tick();
    dragTo(x + 20, y);
    h.tick();
    // The first 20 units started at the end, not beyond it, and count in full. The strip is then
    // outside its range, so the next 20 count as 10, which makes -30.
    EXPECT_EQ(Menu::scroll, -20);
    dragTo(x + 40, y);
    h.tick();
    EXPECT_EQ(Menu::scroll, -30) << "beyond the end the strip moves half as far";
    release(x + 40, y);
    h.tick();
    // The release does not jump back. It sets the target to the nearest valid offset, 0, and the
    // following ticks bring the strip there.
    EXPECT_EQ(Menu::scrollTarget, 0);
    h.tick(40);
    EXPECT_EQ(Menu::scroll, 0);
    EXPECT_TRUE(rec.actions.empty());
}

TEST_F(MenuTest, KeysWrapAroundAndJumpToTheEnds) {
    openAndSettle(30);
    // Left from slot 0 wraps round to slot 29, and Right from there comes back to 0. The offset
    // jumps along both times.
    key(host::Key::Left);
    h.tick();
    EXPECT_EQ(menu().selected, 29);
    EXPECT_EQ(Menu::scroll, Menu::maxScroll) << "the last slot scrolls straight to the end";
    key(host::Key::Right);
    h.tick();
    EXPECT_EQ(menu().selected, 0);
    EXPECT_EQ(Menu::scroll, 0);
    key(host::Key::Return);
    h.tick();
    // The fire key leaves 2 ticks before closing; a quick tap leaves 10.
    EXPECT_EQ(menu().performCountdown, 2);
    for (int i = 0; i < 60 && menu().showing; ++i) h.tick();
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{100}));
}

TEST_F(MenuTest, ATapOutsideOrTheRightSoftKeyDismissesAndAModalMenuIgnoresBoth) {
    // An NPC's spoken popup, to see that a dismissal takes it down together with the strip.
    Char::npcChatPopup = std::make_shared<ChatPopup>();
    openAndSettle(3);
    // Press and release reach the menu in the same tick, at a point outside the strip.
    press(5, 5);
    release(5, 5);
    h.tick();
    EXPECT_TRUE(menu().cancelled);
    for (int i = 0; i < 60 && menu().showing; ++i) h.tick();
    EXPECT_FALSE(menu().showing);
    EXPECT_TRUE(rec.actions.empty());
    EXPECT_FALSE(Char::npcChatPopup) << "a dismissal drops the spoken popup";

    openAndSettle(3, true);
    press(5, 5);
    release(5, 5);
    h.tick();
    key(host::Key::F2);  // the right soft key
    h.tick();
    // The modal menu still has a close command with a position. The tap lands 5 units inside it,
    // where another menu would close, and must be ignored like the two attempts before.
    const auto& close = menu().closeCommand;
    press(close->x + 5, close->y + 5);
    release(close->x + 5, close->y + 5);
    h.tick(5);
    EXPECT_TRUE(menu().showing);
    EXPECT_FALSE(menu().closing);
    EXPECT_FALSE(menu().cancelled);
}

TEST_F(MenuTest, ASlotTappedAndThenDismissedPerformsNothingThereNorInTheNextMenu) {
    openAndSettle(4);
    press(slotCentreX(2), slotCentreY());
    h.tick();
    release(slotCentreX(2), slotCentreY());
    // The first tick takes the release and sets 10, the other two count it down to 8. The
    // dismissal below thus comes while the command is still waiting.
    h.tick(3);
    ASSERT_GT(menu().performCountdown, 0);
    press(5, 5);
    release(5, 5);
    h.tick();
    EXPECT_TRUE(menu().cancelled);
    for (int i = 0; i < 60 && menu().showing; ++i) h.tick();
    ASSERT_FALSE(menu().showing);
    openAndSettle(4);
    // More ticks than were left on the old countdown. Had it survived the dismissal, it would run
    // out here and close the new menu or perform a slot.
    h.tick(40);
    EXPECT_TRUE(menu().showing) << "the new menu waits for the player";
    EXPECT_TRUE(rec.actions.empty());
}

TEST_F(MenuTest, WideCaptionsBreakIntoLinesAndTheMenuPaintsWithoutFailing) {
    ObjectList<std::shared_ptr<Command>> list;
    list.add(std::make_shared<Command>("Dịch chuyển tức thời", &rec, 1));
    list.add(std::make_shared<Command>("Mua", &rec, 2));
    // A marked command is included so that the painted frame at the end covers this case as well.
    list.get(1)->marked = true;
    menu().show(list, 0);
    // show breaks the captions itself, in the commands it was given. The list here shares those
    // objects, so the result can be read back from it.
    EXPECT_GE(list.get(0)->captionLines.size(), 2u);
    EXPECT_EQ(list.get(1)->captionLines, (std::vector<std::string>{"Mua"}));
    EXPECT_FALSE(list.get(0)->clickSound) << "the menu plays its own sounds";
    h.tick(30);
    EXPECT_TRUE(h.frame(1));
}

TEST_F(MenuTest, TheWorkersChoiceRunsOnTheMainThreadAtTheNextTick) {
    openAndSettle(3);
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        // The recorder notes the name of the thread an action runs on. With a name of its own, the
        // worker could not be mistaken for the main thread.
        host::Thread::setCurrentName("auto");
        while (!GameCanvas::menu->showing) std::this_thread::yield();
        // Must return without waiting for the main thread, which is blocked in join below. A call
        // that waited for the choice to be performed would hang both threads.
        GameCanvas::menu->postChoice(2);
        posted = true;
    });
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(rec.actions.empty()) << "nothing runs on the worker";
    // The first tick after the post takes the choice and performs slot 2. The menu is closed in
    // the same tick, without the closing slide a tap goes through.
    h.tick();
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{102}));
    EXPECT_EQ(rec.threads, (std::vector<std::string>{"Main"}));
    EXPECT_FALSE(menu().showing);

    // A choice that arrives after the menu closed is dropped.
    openAndSettle(3);
    // The order matters: the choice is posted while the menu is open and the menu is hidden before
    // the tick that would take it. The action count stays at the one from before.
    menu().postChoice(1);
    menu().hide();
    h.tick();
    EXPECT_EQ(rec.actions.size(), 1u);
}

// A touch phone opens with no slot selected.
class TouchMenuTest : public WidgetTest {
protected:
    // The platform decides the initial selection. On the desktop fixture slot 0 is selected at
    // once, for the keys; on a phone it is -1.
    TouchMenuTest() : WidgetTest(coretest::fixedText(1280, 720, host::Platform::Phone)) {}
};

TEST_F(TouchMenuTest, NoSlotIsSelectedUntilThePlayerTouchesOne) {
    Recorder rec;
    ObjectList<std::shared_ptr<Command>> list;
    list.add(std::make_shared<Command>("A", &rec, 1));
    list.add(std::make_shared<Command>("B", &rec, 2));
    GameCanvas::menu->show(list, 0);
    EXPECT_EQ(GameCanvas::menu->selected, -1);
}
