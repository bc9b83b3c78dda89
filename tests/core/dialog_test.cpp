// The message dialog's geometry and timeout, the input dialog, the canvas's dialog operations and
// the notice box's timings.
#include <gtest/gtest.h>

#include <functional>

#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "host/testing/ManualClock.h"
#include "media/FontStyle.h"
#include "core/CoreFixture.h"

using coretest::CoreTest;

// The widths lie on both sides of each threshold: up to 176 the margin is 10, from 177 to 320 it
// is 35, and from 321 on it is 80. No canvas is needed because the width is static.
TEST(MessageDialogMarginTest, MarginFollowsTheCanvasWidth) {
    const struct {
        int width, margin;
    } cases[] = {{176, 10}, {177, 35}, {320, 35}, {321, 80}};
    for (const auto& c : cases) {
        // Must come before the dialog is constructed, as the margin is already fixed once the
        // constructor returns.
        GameCanvas::width = c.width;
        EXPECT_EQ(MessageDialog().margin, c.margin) << c.width;
    }
}

// A server message can ask for a dialog while no canvas has made its dialog (the dispatcher on its
// own): nothing is shown, nothing breaks.
TEST(DialogWithoutCanvasTest, EveryDialogShowsNothingBeforeTheCanvasHasItsDialog) {
    // Both pointers are static and shared with other tests, so they are kept here and put back at
    // the end.
    const auto keptDialog = GameCanvas::messageDialog;
    const auto keptCurrent = GameCanvas::currentDialog;
    GameCanvas::messageDialog = {};
    GameCanvas::currentDialog = {};
    // Each entry is one way to ask for a dialog. The loop prints its index on failure, which tells
    // which of them opened something.
    const std::function<void()> asks[] = {
        [] { GameCanvas::showOkDialog("Mất kết nối"); },
        [] { GameCanvas::showWaitDialog("Xin chờ"); },
        [] { GameCanvas::showActionDialog("Bản đồ hỏng", 8885, {}); },
        [] { GameCanvas::showYesNoDialog("Đồng ý?", 101024, {}, 8882, {}); },
        [] { GameCanvas::showDialog("Chọn", nullptr, nullptr); },
        [] { GameCanvas::showLinkDialog("Mở", "Đóng", "https://example.invalid/", "Trang"); },
        [] { GameCanvas::showServerDialog(88811, "Máy chủ hỏi", {}); },
        [] {
            // Called only when a hook is set, since this test makes no canvas or hook of its own.
            if (VargoUtil::loadingDialogHook) VargoUtil::loadingDialogHook();
        },
    };
    for (size_t i = 0; i < std::size(asks); ++i) {
        asks[i]();
        EXPECT_FALSE(GameCanvas::currentDialog) << i;
    }
    GameCanvas::messageDialog = keptDialog;
    GameCanvas::currentDialog = keptCurrent;
}

TEST_F(CoreTest, BoxIsEightyHighUpToFourLinesThenGrowsWithTheLines) {
    start();
    auto& d = *GameCanvas::messageDialog;
    // The line height is read from the font, so the five-line expectation, lh * 5 + 20, follows a
    // font change while the minimum of 80 stays fixed.
    const int32_t lh = FontStyle::maroonMedium->getHeight();
    d.setMessage("a\nb\nc\nd", nullptr, nullptr, nullptr);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.boxHeight, 80);
    d.setMessage("a\nb\nc\nd\ne", nullptr, nullptr, nullptr);
    ASSERT_EQ(d.lines.size(), 5u);
    EXPECT_EQ(d.boxHeight, lh * 5 + 20);
    EXPECT_EQ(d.margin, 80);  // 512 logical units wide
}

TEST_F(CoreTest, TouchCommandsSitAtTheirOwnPlacesUnderTheBox) {
    start();
    auto l = std::make_shared<Command>("L", 1), c = std::make_shared<Command>("C", 2),
         r = std::make_shared<Command>("R", 3);
    // setMessage writes the places into the shared command objects, so they can be read through
    // the test's own pointers. With the canvas 512 wide the middle is 256, which puts the three at
    // x = 183, 221 and 261.
    GameCanvas::messageDialog->setMessage("x", l, c, r);
    EXPECT_EQ(l->x, 256 - 73);
    EXPECT_EQ(c->x, 256 - 35);
    EXPECT_EQ(r->x, 256 + 5);
    EXPECT_EQ(l->y, 250);
    EXPECT_EQ(r->y, 250);
}

TEST_F(CoreTest, WaitMessageClosesItselfAfterFiveSecondsAndShowClearsTheTime) {
    start();
    auto& d = *GameCanvas::messageDialog;
    d.showWait();
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"Xin chờ"}));
    // The clock is moved by hand, so the limit can be met to the millisecond: at 5000 the dialog
    // stays, at 5001 it closes. The ticks are needed because the time is checked in the update.
    h.clock().advanceMs(5000);
    h.tick();
    EXPECT_TRUE(GameCanvas::currentDialog);  // exactly 5 s: not yet later
    h.clock().advanceMs(1);
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);

    d.showWait();
    // show() after showWait() turns the timed message into a lasting one: closeTime becomes -1,
    // which means no limit, and ten seconds later the dialog is still open.
    d.show();
    EXPECT_EQ(d.closeTime, -1);
    h.clock().advanceMs(10000);
    h.tick();
    EXPECT_TRUE(GameCanvas::currentDialog);
}

TEST_F(CoreTest, OkDialogClosesOnFireAndYesNoAnswersYesOnFire) {
    start();
    GameCanvas::showOkDialog("Máy chủ tắt hoặc mất sóng");
    ASSERT_TRUE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->caption, "OK");
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->actionId, 8882);
    // The key is only noted here; the dialog acts on it in the next tick.
    canvas().keyPressed(-5);
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);

    GameCanvas::showYesNoDialog("?", 101024, {}, 8882, {});
    const auto& d = *GameCanvas::messageDialog;
    EXPECT_EQ(d.cmdLeft->caption, "Có");
    EXPECT_EQ(d.cmdRight->caption, "Không");
    // The centre command has no caption but carries the yes action, so fire answers yes although
    // just the left and right commands show text.
    EXPECT_EQ(d.cmdCenter->caption, "");
    EXPECT_EQ(d.cmdCenter->actionId, 101024);
    canvas().keyPressed(10);
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(CoreTest, TheLoadingDialogSaysLoadingWithACancelThatClosesIt) {
    start();
    VargoUtil::showLoadingDialog();
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);
    const auto& d = *GameCanvas::messageDialog;
    ASSERT_EQ(d.lines.size(), 1u);
    // The trailing space is part of the text.
    EXPECT_EQ(d.lines[0], "Đang tải ");
    // The cancel is the only command and sits in the centre, so fire triggers it.
    EXPECT_FALSE(d.cmdLeft);
    EXPECT_FALSE(d.cmdRight);
    ASSERT_TRUE(d.cmdCenter);
    EXPECT_EQ(d.cmdCenter->caption, "Hủy");
    EXPECT_EQ(d.cmdCenter->actionId, 8882);
    canvas().keyPressed(-5);
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(CoreTest, TapOnADialogCommandPerformsIt) {
    start();
    GameCanvas::showOkDialog("x");
    const auto ok = GameCanvas::messageDialog->cmdCenter;
    // The place is read from the command after the dialog opened, since opening is what positions
    // it. Five units in from the corner keeps the tap clear of the edges.
    GameCanvas::pointerX = ok->x + 5;
    GameCanvas::pointerY = ok->y + 5;
    GameCanvas::pressValid = GameCanvas::releasePending = true;
    h.tick();
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(CoreTest, InputDialogOpensWithItsFieldAndCloseCommand) {
    start();
    auto& in = *GameCanvas::inputDialog;
    EXPECT_EQ(in.margin, 40);
    // The field starts 10 inside the margin, 40 + 10 = 50, and loses 10 on each side: 512 - 80 -
    // 20 = 412.
    EXPECT_EQ(in.field.x, 50);
    EXPECT_EQ(in.field.w, 512 - 80 - 20);
    // The same object, not a copy: the right soft key performs the field's own delete command.
    EXPECT_EQ(in.cmdRight, in.field.deleteCommand);
    // A caller sets its limit before open(), which leaves it alone. endDialog() puts 500 back, so
    // the limit lasts for one opening and must be set again for the next.
    in.field.maxLength = 6;
    in.open("Nhập", std::make_shared<Command>("OK", 1), TextInput::INPUT_NUMBER);
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::inputDialog);
    EXPECT_EQ(in.field.inputMode, TextInput::INPUT_NUMBER);
    EXPECT_EQ(in.field.maxLength, 6);
    EXPECT_EQ(in.cmdLeft->actionId, 8882);
    EXPECT_EQ(in.cmdLeft->caption, "Đóng");
    GameCanvas::endDialog();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(in.field.maxLength, 500);
}

TEST_F(CoreTest, NoticeBoxTimings) {
    start();
    h.tick(31);  // past the loading screen's hand-over, which closes the notice box
    NoticeBox::showWait();
    EXPECT_TRUE(NoticeBox::withSpinner);
    // The waiting notice lasts 100 ticks: still there after 99, gone with the next, and its
    // spinner flag goes with it.
    h.tick(99);
    EXPECT_TRUE(NoticeBox::showing);
    h.tick();
    EXPECT_FALSE(NoticeBox::showing);
    EXPECT_FALSE(NoticeBox::withSpinner);

    NoticeBox::show("Map", std::string("Khu vực 3"), 30);
    h.tick(29);
    EXPECT_TRUE(NoticeBox::showing);
    h.tick();
    EXPECT_FALSE(NoticeBox::showing);

    // With neither text given there is nothing to show, so the box stays closed despite the
    // duration of 10.
    NoticeBox::show(std::nullopt, std::nullopt, 10);
    EXPECT_FALSE(NoticeBox::showing);
    // Duration 0 means no limit, so only close() ends this notice; close() also empties the text.
    NoticeBox::show("stay", std::nullopt, 0);
    h.tick(500);
    EXPECT_TRUE(NoticeBox::showing);
    NoticeBox::close();
    EXPECT_FALSE(NoticeBox::showing);
    EXPECT_EQ(NoticeBox::text, "");
}
