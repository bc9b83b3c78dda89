// What the server asks the player, from its message through the dispatcher to the canvas: the list
// of choices as the modal menu whose choice answers with its index, and the dialogs whose command is
// one of the canvas's actions with the argument the message carries; broken or foreign messages
// open nothing.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "base/LogCapture.h"
#include "core/InputDialog.h"
#include "core/MessageDialog.h"
#include "media/TextTable.h"

using testserver::Body;
using testserver::BodyReader;
using widgettest::WidgetTest;

namespace {

// Adds a log capture to the widget fixture, because a rejected message shows itself only by a
// logged guard failure and by what did not open.
class ServerDialogTest : public WidgetTest {
protected:
    // Counts the captured lines that contain "dispatch:", each line at most once. The log is not
    // emptied between messages, so callers compare the count before and after a dispatch.
    size_t guardFailures() const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text.find("dispatch:") != std::string::npos;
        return n;
    }
    LogCapture log;
};

}  // namespace

TEST_F(ServerDialogTest, TheListOfChoicesIsTheModalMenuAndAChoiceAnswersWithItsIndex) {
    // Set beforehand so that the check below proves the message itself ended the wait.
    Char::waitingForServer = true;
    // The body is a count byte followed by that many captions.
    dispatch(62, Body().i8(3).utf("Nhận quà").utf("Đổi mã").utf("Để sau").bytes);
    auto& menu = *GameCanvas::menu;
    ASSERT_TRUE(menu.showing);
    EXPECT_TRUE(menu.modal);
    EXPECT_FALSE(Char::waitingForServer);
    ASSERT_EQ(menu.commands.size(), 3);
    EXPECT_EQ(menu.commands.get(2)->caption, "Để sau");
    // Picks the third entry as a player would. Its index 2 comes back as the second value read
    // from the answer, not its caption.
    menu.selected = 2;
    menu.performSelected();
    const auto answers = sentOf(22);
    ASSERT_EQ(answers.size(), 1u);
    const auto body = answers[0].body();
    BodyReader r(body);
    EXPECT_EQ(r.sized(2, true), 4);
    EXPECT_EQ(r.sized(1, true), 2);
    EXPECT_EQ(r.sized(1, true), 0);
}

// Each row travels the whole way: message 63 opens a dialog, its agree command keeps the action
// id, and performing that command sends the request. Row 8887 carries the number 5 in four bytes,
// and command 76 must send the same four bytes back.
TEST_F(ServerDialogTest, EachDialogCarriesItsActionAndArgumentToTheRequestItMakes) {
    // A bodyBytes of 0 skips both the size check and the byte comparison, so such a row only
    // proves that its request was sent exactly once.
    struct Case {
        int32_t action;
        Body argument;
        bool input;        // the input dialog (its text is sent), else the message with "Đồng ý" and "Hủy"
        int request;       // the command sent by "Đồng ý", or 0 for none
        size_t bodyBytes;  // its size (texts are shifted records of varying size: not checked)
    };
    const Case cases[] = {
        {8886, Body().utf("banthan"), false, 53, 0},
        {8887, Body().i32(5), false, 76, 4},
        {8888, Body().i32(6), false, 77, 4},
        {8889, Body().utf("nhom"), false, 17, 0},
        {88810, Body().i32(9), false, 37, 4},
        {88811, Body(), false, 50, 0},
        {88814, Body().i8(2).i16(3).i16(4), false, 13, 0},
        {88819, Body().i16(12), false, 27, 2},
        {88818, Body().i16(7), true, 88, 0},
        {88829, Body().i32(3), true, -28, 0},
        {88823, Body(), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Requests and dialogs of the previous row must go first, or they would be counted for
        // this one.
        sent.clear();
        GameCanvas::endDialog();
        Body message;
        // The argument follows the question directly, with no length before it; the action id
        // decides how it is read.
        message.i32(c.action).utf("Câu hỏi của máy chủ").raw(c.argument.bytes);
        dispatch(63, message.bytes);
        std::shared_ptr<Command> ok;
        if (c.input) {
            ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDialog);
            EXPECT_EQ(GameCanvas::inputDialog->promptLines.at(0), "Câu hỏi của máy chủ");
            GameCanvas::inputDialog->field.setText("ma123");
            // The two dialogs keep their agree command in different places: the input dialog in
            // the centre, the message dialog on the left with cancel on the right.
            ok = GameCanvas::inputDialog->cmdCenter;
        } else {
            ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);
            EXPECT_EQ(GameCanvas::messageDialog->lines.at(0), "Câu hỏi của máy chủ");
            ASSERT_TRUE(GameCanvas::messageDialog->cmdRight);
            EXPECT_EQ(GameCanvas::messageDialog->cmdRight->actionId, 8882);  // "Hủy"
            ok = GameCanvas::messageDialog->cmdLeft;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->caption, TextTable::agree());
        EXPECT_EQ(ok->actionId, c.action);
        ok->perform();
        // Only 88823 takes this branch. It has to remain the last row, because the check after the
        // loop reads the text its action left in the message dialog, and a later message row would
        // replace it.
        if (c.request == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        const auto requests = sentOf(c.request);
        ASSERT_EQ(requests.size(), 1u);
        if (c.bodyBytes) {
            EXPECT_EQ(requests[0].bytes.size(), c.bodyBytes);
            // Compares the bytes themselves, so a number of the right size but with a wrong value
            // or byte order still fails.
            EXPECT_EQ(std::vector<uint8_t>(requests[0].bytes.begin(), requests[0].bytes.end()), c.argument.bytes);
        }
    }
    // The info action shows its own text.
    EXPECT_EQ(GameCanvas::messageDialog->lines.at(0).rfind("Đã gửi tin nhắn", 0), 0u);
}

TEST_F(ServerDialogTest, BrokenOrForeignMessagesOpenNothingAndFailTheirGuardOnce) {
    struct Case {
        const char* why;
        int cmd;
        Body body;
    };
    // Each body breaks one rule. For example, 8887 needs a four-byte number but gets two bytes,
    // and 88814 announces three two-byte items but brings only one.
    const Case cases[] = {
        {"an action that ends the client", 63, Body().i32(8885).utf("Thoát?")},
        {"a canvas action that is no server dialog", 63, Body().i32(9999).utf("Kết nối")},
        {"no text", 63, Body().i32(8887)},
        {"a short number", 63, Body().i32(8887).utf("Số").i16(5)},
        {"more items than bytes", 63, Body().i32(88814).utf("Đồ").i8(3).i16(1)},
        {"more choices than bytes", 62, Body().i8(200).utf("Một")},
        {"more choices than a menu holds", 62,
         [] {
             Body b;
             // All 65 announced texts are really present, so only the limit on the number of
             // choices can reject this message, not a lack of bytes.
             b.i8(65);
             for (int i = 0; i < 65; ++i) b.utf("x");
             return b;
         }()},
        {"a caption cut short", 62, Body().i8(1).i16(9).raw({'a', 'b'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const size_t before = guardFailures();
        GameCanvas::endDialog();
        // Closes whatever an earlier row may have opened, so one failing row does not make the
        // next ones fail too.
        GameCanvas::menu->hide();
        dispatch(c.cmd, c.body.bytes);
        EXPECT_FALSE(GameCanvas::currentDialog);
        EXPECT_FALSE(GameCanvas::menu->showing);
        // Exactly one more line: the rejection must be logged, and a single bad message must not
        // be reported twice.
        EXPECT_EQ(guardFailures(), before + 1);
    }
    // Nothing clears the sent list inside the loop, so this one check covers every row.
    EXPECT_TRUE(sent.empty());
}
