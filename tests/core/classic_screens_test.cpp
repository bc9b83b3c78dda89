// The classic screens of the log-in road and the game: character selection, the server input form,
// character creation, the clan board and the card top-up screen, each through its own operations
// and once end to end from a server message through the dispatcher. Requests are read back from
// the session's outgoing recorder and decoded.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "base/Rms.h"
#include "base/StaticTables.h"
#include "core/CardTopUpScreen.h"
#include "core/CharSelectPanel.h"
#include "core/CreateChar.h"
#include "core/MessageDialog.h"
#include "core/ServerInputForm.h"
#include "core/TextInput.h"
#include "dispatch/Controller.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingSurface.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "media/TextTable.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "world/BgItem.h"
#include "world/BodyPart.h"
#include "world/TileMap.h"

using testserver::Body;
using testserver::BodyReader;
using widgettest::WidgetTest;

namespace {

class ScreensTest : public WidgetTest {
protected:
    // The screens, the scenery tables and the image stores are static and outlive a test. Clearing
    // them makes each test build its screen and load its scenery anew.
    void SetUp() override {
        WidgetTest::SetUp();
        CreateChar::clearInstance();
        CreateChar::creationPending = false;
        ServerInputForm::clearInstance();
        CardTopUpScreen::clearInstance();
        CharSelectPanel::characters.clear();
        StaticTables::backdropObjects = {};
        BgItem::imageStore.clear();
        BgItem::usedImageIds.clear();
        BgItem::loadedImageIds.clear();
        TileMap::sceneryTemplates.clear();
        GameCanvas::lowGraphics = false;
        // The login screen may not exist yet, hence the null check; a leftover guest mode would
        // make the creation screen ask before closing.
        if (GameCanvas::loginScr) GameCanvas::loginScr->guestMode = false;
    }
    // The text of the open message dialog (its wrapped lines joined again), or empty.
    static std::string dialogText() {
        // Another dialog, or none at all while the message dialog exists, gives an empty text, so
        // comparing with "" also checks that no message is open.
        if (GameCanvas::currentDialog != GameCanvas::messageDialog) return "";
        std::string text;
        // Lines are joined with one space, so the expected texts do not depend on where the dialog
        // wrapped them.
        for (const auto& line : GameCanvas::messageDialog->lines) text += (text.empty() ? "" : " ") + line;
        return text;
    }
    // Copies the part table of the test data into the record store under the name the screens
    // read. A failed ASSERT leaves only this helper; the calling test runs on.
    static void storeParts() {
        const auto bytes = host::resources().readBytes("res/testdata/AM_part");
        ASSERT_TRUE(bytes);
        Rms::saveBytes("AM_part", std::vector<int8_t>(bytes->begin(), bytes->end()));
    }
    // Registers a scenery template that lets the backdrop turn a template id into an image. An id
    // that was not added here counts as unknown.
    static void addTemplate(int32_t id, int16_t imageId, int8_t layer) {
        auto t = std::make_shared<BgItem>();
        t->templateId = id;
        t->imageId = imageId;
        t->layer = layer;
        TileMap::sceneryTemplates.add(t);
    }
};

}  // namespace

// ---------------------------------------------------------------- character selection

TEST_F(ScreensTest, TheCharacterListShowsThePanelAndVaoGameSelectsTheFirstCharacter) {
    // The parts must be stored before the message arrives, because showing the panel reads them.
    storeParts();
    // The body is a count and then, for each character, an id, a name, three shorts and a long.
    // The first row here is 7001, Sơn, 64, 1, 2 and 1500000.
    dispatch(0, Body().i8(2).i32(7001).utf("Sơn").i16(64).i16(1).i16(2).i64(1500000).i32(7002).utf("Hà").i16(9)
                    .i16(12).i16(13).i64(20).bytes);
    auto panel = GameCanvas::charSelectPanel;
    ASSERT_EQ(GameCanvas::currentScreen, panel);
    ASSERT_EQ(CharSelectPanel::characters.size(), 2u);
    EXPECT_EQ(panel->slotX.size(), 2u);
    EXPECT_EQ(panel->slotY[1] - panel->slotY[0], 70);
    EXPECT_FALSE(GameScr::partTable.empty()) << "showing the panel reads the stored parts";
    EXPECT_TRUE(h.frame(1));
    // The panel starts on row 0, so the command below must send the id of the first character.
    ASSERT_EQ(panel->selectedIndex, 0);
    panel->commands[1]->perform();
    EXPECT_TRUE(Char::waitingForServer);
    const auto select = sentOf(-38);
    ASSERT_EQ(select.size(), 1u);
    // The id goes out as four bytes, highest first: 7001 is 0x1B59, hence 0, 0, 0x1B, 0x59.
    EXPECT_EQ(select[0].bytes, (std::vector<int8_t>{0, 0, 0x1B, 0x59}));  // 7001
}

TEST_F(ScreensTest, ANegativeOrEmptyCharacterCountShowsThePanelWithoutRows) {
    // A negative count must act like an empty list and not reach the row layout as a size.
    for (int count : {-1, 0}) {
        SCOPED_TRACE(count);
        // Leaves the panel before each pass; otherwise the second pass would find it already shown
        // and prove nothing about the message.
        blank->show();
        dispatch(0, Body().i8(count).bytes);
        auto panel = GameCanvas::charSelectPanel;
        ASSERT_EQ(GameCanvas::currentScreen, panel);
        EXPECT_TRUE(panel->slotX.empty());
        // The command exists even without rows and simply does nothing, so callers need no null
        // check for it.
        ASSERT_TRUE(panel->commands[1]);
        panel->commands[1]->perform();
        EXPECT_TRUE(sentOf(-38).empty()) << "Vào game does nothing without characters";
    }
    // The layout is also called directly, so the guard against a negative count is checked there
    // and not just in the message reader.
    GameCanvas::charSelectPanel->layoutSlots(-5);
    EXPECT_TRUE(GameCanvas::charSelectPanel->slotY.empty());
}

TEST_F(ScreensTest, ARowTakesTouchesFifteenUnitsLeftOfItsFrameButNotOnItsRightMostFifteen) {
    dispatch(0, Body().i8(2).i32(1).utf("A").i16(0).i16(0).i16(0).i64(0).i32(2).utf("B").i16(0).i16(0).i16(0).i64(0)
                    .bytes);
    auto panel = GameCanvas::charSelectPanel;
    // The painted frame runs from x - 20 to x + 280, but the touch area sits 15 further left, from
    // x - 35 to x + 265. A press at x - 35 therefore hits the row, and one at x + 270 misses it
    // although it is inside the frame.
    const int32_t x = panel->slotX[1], y = panel->slotY[1];
    press(x - 20 - 15, y);  // 15 left of the painted frame (x - 20)
    h.tick();
    EXPECT_EQ(panel->selectedIndex, 1);
    release(x - 35, y);
    h.tick();
    // Back to row 0, so that a wrong hit on row 1 would show in the selection.
    panel->selectedIndex = 0;
    press(x - 20 + 300 - 10, y);  // inside the frame's right-most 15 units
    h.tick();
    EXPECT_EQ(panel->selectedIndex, 0);
    release(x + 270, y);
    h.tick();
}

TEST_F(ScreensTest, TroRaClosesTheSessionsAndShowsTheLoginScreen) {
    // A list without characters is enough here, since both commands are there without rows.
    dispatch(0, Body().i8(0).bytes);
    ASSERT_TRUE(GameCanvas::charSelectPanel->commands[0]);
    EXPECT_EQ(GameCanvas::charSelectPanel->commands[0]->caption, "Trở ra");
    EXPECT_EQ(GameCanvas::charSelectPanel->commands[1]->caption, "Vào game");
    GameCanvas::charSelectPanel->commands[0]->perform();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    EXPECT_FALSE(GameSession::getInstance().isConnected());
}

// ---------------------------------------------------------------- server input form

TEST_F(ScreensTest, TheServerFormOpensFromItsMessageAndSendsEveryFieldInOrder) {
    // The chat line is put up first, so that the check below shows the opening form hiding it.
    ChatTextField::getInstance().setShowing(true);
    // Each field is a title followed by its kind: 0 gives a number field, 1 plain text and 2 a
    // password.
    dispatch(-125, Body().utf("Đổi thưởng").i8(3).utf("Số lượng").i8(0).utf("Tên").i8(1).utf("Mật khẩu").i8(2).bytes);
    ASSERT_TRUE(ServerInputForm::hasInstance());
    auto& form = ServerInputForm::getInstance();
    EXPECT_EQ(GameCanvas::currentScreen.get(), &form);
    EXPECT_FALSE(ChatTextField::getInstance().showing);
    ASSERT_EQ(form.fields.size(), 3u);
    EXPECT_EQ(form.fields[0]->title, "Số lượng");
    EXPECT_EQ(form.fields[0]->inputMode, TextInput::INPUT_NUMBER);
    EXPECT_EQ(form.fields[1]->inputMode, TextInput::INPUT_TEXT);
    EXPECT_EQ(form.fields[2]->inputMode, TextInput::INPUT_PASSWORD);
    EXPECT_TRUE(h.frame(1));

    // Field 1 is left empty on purpose: one missing value refuses the whole form, shows the
    // message and sends nothing.
    form.fields[0]->setText("12");
    form.fields[2]->setText("bí mật");
    form.cmdCenter->perform();
    EXPECT_EQ(dialogText(), "Vui lòng nhập đủ thông tin");
    EXPECT_TRUE(sentOf(-125).empty());
    GameCanvas::endDialog();

    // The other two fields keep their text after the refusal, so filling the missing one is
    // enough.
    form.fields[1]->setText("Trần Hưng");
    form.cmdCenter->perform();
    const auto sentForm = sentOf(-125);
    ASSERT_EQ(sentForm.size(), 1u);
    const auto body = sentForm[0].body();
    BodyReader r(body);
    // The request holds a one-byte field count and then the texts in field order; nothing may be
    // left after the last.
    EXPECT_EQ(r.sized(1, true), 3);
    EXPECT_EQ(r.shifted(), "12");
    EXPECT_EQ(r.shifted(), "Trần Hưng");
    EXPECT_EQ(r.shifted(), "bí mật");
    EXPECT_EQ(r.left(), 0u);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_TRUE(ServerInputForm::hasInstance()) << "OK keeps the form";
    form.cmdLeft->perform();
    EXPECT_FALSE(ServerInputForm::hasInstance()) << "Đóng drops it";
}

TEST_F(ScreensTest, TheFormBoxFollowsItsTitleLinesAndFieldCount) {
    auto& form = ServerInputForm::getInstance();
    form.open(3, "Dòng một\nDòng hai");
    ASSERT_EQ(form.titleLines.size(), 2u);
    EXPECT_EQ(form.boxH, 165);
    // The box ends 60 units above the bottom of the canvas, so it grows upward as lines and fields
    // are added.
    EXPECT_EQ(GameCanvas::height - form.boxY, 165 + 40 + 20);
    // Of the offset, 40 belongs to the two title lines, 15 is a gap and 70 is the two fields above
    // the third.
    EXPECT_EQ(form.fields[2]->y, form.boxY + 40 + 15 + 70);

    // No field (a negative count from the server as well): the request carries a count of 0.
    form.open(-4, "Xác nhận");
    EXPECT_TRUE(form.fields.empty());
    form.cmdCenter->perform();
    ASSERT_EQ(sentOf(-125).size(), 1u);
    EXPECT_EQ(sentOf(-125)[0].bytes, (std::vector<int8_t>{0}));
    dispatch(-125, Body().utf("Xác nhận").i8(-1).bytes);
    EXPECT_TRUE(ServerInputForm::getInstance().fields.empty());

    // The width is changed only around open, which fixes the box: at 320 it is 300 wide and starts
    // at (320 - 300) / 2 = 10. Restoring it at once keeps the rest of the harness on its real
    // size.
    const int32_t savedWidth = GameCanvas::width;
    GameCanvas::width = 320;
    form.open(1, "Nhập");
    GameCanvas::width = savedWidth;
    EXPECT_EQ(form.boxW, 300);
    EXPECT_EQ(form.boxX, 10);
}

TEST_F(ScreensTest, TheFormMovesTheFocusWithTheDigitKeysWrappingAtBothEnds) {
    auto& form = ServerInputForm::getInstance();
    form.open(3, "Nhập");
    // The keys are set directly, without a harness tick. 2 goes back and 8 goes on, so from field
    // 0 the focus wraps to 2 and then to 0 again. updateKey must use up the key, or the first one
    // would still act in the second call.
    GameCanvas::keysPressed[2] = true;
    form.updateKey();
    EXPECT_EQ(form.focusIndex, 2);
    EXPECT_TRUE(form.fields[2]->focused);
    EXPECT_FALSE(form.fields[0]->focused);
    GameCanvas::keysPressed[8] = true;
    form.updateKey();
    EXPECT_EQ(form.focusIndex, 0);
}

// ---------------------------------------------------------------- character creation

TEST_F(ScreensTest, NamesOfFiveAndFifteenCharactersAreSentAndLongerOrShorterOnesRefused) {
    // Opening the creation screen loads the parts, so they have to be in the store before the
    // message.
    storeParts();
    dispatch(2, {});
    ASSERT_TRUE(CreateChar::hasInstance());
    auto& screen = CreateChar::getInstance();
    EXPECT_EQ(GameCanvas::currentScreen.get(), &screen);
    EXPECT_TRUE(CreateChar::creationPending);
    EXPECT_TRUE(GameScr::partsLoaded);
    // The limits count characters, not bytes. "Thảo" has 4 characters but 6 bytes in UTF-8 and
    // must be too short; "Nguyễn Văn Bình" has exactly 15 characters but 19 bytes and must pass.
    // An empty refusal marks a name that is sent.
    const struct {
        std::string name;
        std::string refusal;
    } cases[] = {{"", "Bạn chưa nhập tên nhân vật"},
                 {"Thảo", "Tên nhân vật quá ngắn"},
                 {"Hoàng", ""},
                 {"Nguyễn Văn Bình", ""},
                 {"Nguyễn Văn Bình1", "Tên nhân vật không được quá 15 kí tự"}};
    CreateChar::planetIndex = 2;
    CreateChar::lookIndex = 1;
    size_t sends = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the refusal of the previous case; otherwise an accepted name would still read the
        // old message.
        GameCanvas::endDialog();
        CreateChar::nameField->setText(c.name);
        screen.cmdCenter->perform();
        EXPECT_EQ(dialogText(), c.refusal);
        if (!c.refusal.empty()) continue;
        ++sends;
        // sentOf returns every request of the test so far, so the size is checked against the
        // running count and only the last one is decoded.
        const auto all = sentOf(-28);
        ASSERT_EQ(all.size(), sends);
        const auto body = all.back().body();
        BodyReader r(body);
        // The request starts with a 2, followed by the name, the planet and the value that belongs
        // to the planet and look chosen above.
        EXPECT_EQ(r.sized(1, true), 2);
        EXPECT_EQ(r.shifted(), c.name);
        EXPECT_EQ(r.sized(1, true), 2) << "planet";
        EXPECT_EQ(r.sized(1, true), 27) << "planet 2, look 1";
        EXPECT_TRUE(NoticeBox::withSpinner);
    }
    EXPECT_EQ(CreateChar::headOf(0, 0), 64);
}

TEST_F(ScreensTest, ThePlanetRowWrapsWithTheArrowKeys) {
    auto& screen = CreateChar::getInstance();
    screen.show();
    // Starts on the first row; one Down leads to the planet row, and Left and Right act on the row
    // in focus.
    CreateChar::focusRow = 0;
    key(host::Key::Down);
    h.tick();
    ASSERT_EQ(CreateChar::focusRow, 1);
    CreateChar::planetIndex = 0;
    // There are three planets, so Left from 0 goes to 2 and Right from 2 returns to 0.
    key(host::Key::Left);
    h.tick();
    EXPECT_EQ(CreateChar::planetIndex, 2);
    key(host::Key::Right);
    h.tick();
    EXPECT_EQ(CreateChar::planetIndex, 0);
    key(host::Key::Down);
    h.tick();
    // The look row wraps the same way: Right from the last look, 2, gives 0.
    CreateChar::lookIndex = 2;
    key(host::Key::Right);
    h.tick();
    EXPECT_EQ(CreateChar::lookIndex, 0);
}

TEST_F(ScreensTest, TheBackdropReadsEachPlanetsSceneryAndAsksForAMissingImage) {
    addTemplate(0, 200, 3);
    addTemplate(1, 999, 3);  // no such picture in the resources
    // Template 2 is unknown: its entries are skipped.
    CreateChar::getInstance();
    // All three planets get their list when the screen is built, not when a planet is chosen.
    for (size_t planet = 0; planet < 3; ++planet) {
        ASSERT_TRUE(StaticTables::backdropObjects[planet]);
        EXPECT_EQ(StaticTables::backdropObjects[planet]->size(), 3) << planet;
    }
    const auto first = StaticTables::backdropObjects[0]->get(0);
    // Positions are read in tiles and stored in units of 24, so tile (1, 8) becomes (24, 192).
    EXPECT_EQ(first->posX, 1 * 24);
    EXPECT_EQ(first->posY, 8 * 24);
    ASSERT_TRUE(BgItem::imageStore.get("200"));
    // A real picture is wider than 1 unit, while the placeholder of a missing one is at most 1, so
    // the width tells the two apart.
    EXPECT_GT(BgItem::imageStore.get("200")->getWidth(), 1);
    ASSERT_TRUE(BgItem::imageStore.get("999"));
    EXPECT_LE(BgItem::imageStore.get("999")->getWidth(), 1) << "a placeholder until the server sends it";
    const auto asked = sentOf(-32);
    ASSERT_EQ(asked.size(), 1u) << "asked for once";
    // The image id is sent less 888, as two bytes with the high one first.
    EXPECT_EQ(asked[0].bytes, (std::vector<int8_t>{0, 111}));  // 999 - 888
    EXPECT_TRUE(BgItem::isImageInUse("200"));
}

TEST_F(ScreensTest, WithLowGraphicsNoSceneryIsReadOrDrawn) {
    addTemplate(0, 200, 3);
    // The flag must be set before the instance is created, because the scenery is read during
    // creation.
    GameCanvas::lowGraphics = true;
    CreateChar::getInstance();
    // The lists are not created at all, so code that walks them has to expect null and not an
    // empty list.
    for (const auto& list : StaticTables::backdropObjects) EXPECT_FALSE(list);
    EXPECT_EQ(BgItem::imageStore.count(), 0);
}

TEST_F(ScreensTest, WhileADialogIsOpenTheCreationScreenPaintsOnlyTheBackground) {
    auto& screen = CreateChar::getInstance();
    screen.show();
    GameCanvas::showOkDialog("Thông báo");
    mediatest::RecordingScope rec;
    DrawContext g;
    screen.paint(g);
    // Only the screen itself is painted here, not the dialog, so any label would have to come from
    // the creation form.
    EXPECT_TRUE(rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel).empty());
    EXPECT_FALSE(rec.rec().callsOf(host::testing::DrawCall::Op::DrawTexture).empty()) << "the sky";
}

TEST_F(ScreensTest, DongAsksAGuestFirstAndOtherwiseGoesBackToTheLoginScreen) {
    auto& screen = CreateChar::getInstance();
    screen.show();
    // The guest flag lives on the login screen, which may not have been created yet at this point.
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::loginScr->guestMode = true;
    screen.cmdLeft->perform();
    EXPECT_EQ(dialogText(), TextTable::text(429));
    ASSERT_TRUE(GameCanvas::messageDialog->cmdRight);
    // Refusing closes the question and nothing else; the creation screen stays current.
    GameCanvas::messageDialog->cmdRight->perform();  // "Không"
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::currentScreen.get(), &screen);
    // Without guest mode the same command skips the question and leaves at once.
    GameCanvas::loginScr->guestMode = false;
    screen.cmdLeft->perform();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
}

// ---------------------------------------------------------------- clan board

namespace {

// Kind 1 together with received and needed makes a bean request, which counts as finished once
// received reaches needed, as in 5 of 5. The defaults give an entry that is never taken for one.
std::shared_ptr<ClanMessage> entry(int32_t id, int32_t kind = 0, int32_t received = 0, int32_t needed = 0) {
    auto m = std::make_shared<ClanMessage>();
    m->messageId = id;
    m->kind = kind;
    m->received = received;
    m->needed = needed;
    return m;
}

// Lists the ids from the top of the board down, so that order and content are compared in one
// step.
std::vector<int32_t> boardIds() {
    std::vector<int32_t> ids;
    for (const auto& m : ClanMessage::messages) ids.push_back(m->messageId);
    return ids;
}

}  // namespace

TEST_F(ScreensTest, TheClanBoardKeepsTwentyNewestFirstAndReplacesByIdInPlace) {
    // Position 0 puts each entry on top, so the board reads 20 down to 1 and is exactly full.
    // Adding 21 then pushes off 1.
    for (int32_t id = 1; id <= 20; ++id) ClanMessage::addToList(entry(id), 0, false);
    ClanMessage::addToList(entry(21), 0, false);
    ASSERT_EQ(ClanMessage::messages.size(), 20);
    EXPECT_EQ(boardIds().front(), 21);
    EXPECT_EQ(boardIds().back(), 2) << "the oldest was pushed off";

    // Same id: the entry is replaced where it stood, or at the top when moved.
    auto again = entry(15);
    // With 21 on top, index 6 holds id 15, the same id as the replacement, which must end up at
    // this index.
    const int32_t at = ClanMessage::messages.indexOf(ClanMessage::messages.get(6));
    ClanMessage::addToList(again, 0, false);
    EXPECT_EQ(ClanMessage::messages.get(at), again);
    auto top = entry(10, 1, 1, 5);
    // The last argument moves the replaced entry to the top. The size stays 20 because the old
    // entry with that id goes.
    ClanMessage::addToList(top, 0, true);
    EXPECT_EQ(ClanMessage::messages.get(0), top);
    EXPECT_EQ(ClanMessage::messages.size(), 20);
    // Position -1 appends; on a full board that entry is the one dropped again.
    ClanMessage::addToList(entry(30), -1, false);
    // The new entry became the 21st at the end and was cut off at once, so 2 is still the last.
    EXPECT_EQ(boardIds().back(), 2);
    // With one place free, the same append now stays.
    ClanMessage::messages.removeAt(0);
    ClanMessage::addToList(entry(30), -1, false);
    EXPECT_EQ(boardIds().back(), 30);
}

TEST_F(ScreensTest, AFinishedBeanRequestMetOnTheWayLeavesTheBoard) {
    ClanMessage::addToList(entry(1), 0, false);
    ClanMessage::addToList(entry(2, 1, 5, 5), 0, false);
    // Adding this entry searches the board for id 3 and meets the finished request 2 on the way,
    // which is removed. A finished request therefore stays until a later addition passes it.
    ClanMessage::addToList(entry(3, 1, 2, 5), 0, false);
    ClanMessage::addToList(entry(4), 0, false);
    EXPECT_EQ(boardIds(), (std::vector<int32_t>{4, 3, 1}));
    // A matching id ends the search before later finished requests are met.
    ClanMessage::messages.add(entry(5, 1, 3, 3));
    // The board is 4, 3, 1, 5. Id 3 matches at index 1 and the search ends there, so 5 stays
    // although it is finished with 3 of 3.
    ClanMessage::addToList(entry(3, 1, 3, 5), 0, false);
    EXPECT_EQ(boardIds(), (std::vector<int32_t>{4, 3, 1, 5}));
}

TEST_F(ScreensTest, ClanMessagesArriveFromTheServerAndPaintTheirRows) {
    // The player's own id is none of the senders' ids, 7, 8 and 9, so these are all messages from
    // others.
    Char::me()->charId = 50;
    Char::me()->clanRole = 0;
    // A notice is open beforehand, so that its closing by the arriving messages can be checked.
    NoticeBox::show(std::string("Đang tải"), std::nullopt, 0);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "hôm nay cả bang đi săn boss ";
    // The common part is the kind, message id, sender id, name, role and time; what follows
    // depends on the kind. Here it is the chat text and one more byte.
    dispatch(-51, Body().i8(0).i32(11).i32(7).utf("Lan").i8(1).i32(700000000).utf(longText).i8(0).bytes);
    // A request carries received and needed instead of a text: 2 and 5 here, painted later as
    // (2/5).
    dispatch(-51, Body().i8(1).i32(12).i32(8).utf("Tú").i8(2).i32(0).i8(2).i8(5).i8(1).bytes);
    dispatch(-51, Body().i8(2).i32(13).i32(9).utf("Khách").i8(2).i32(0).bytes);
    EXPECT_FALSE(NoticeBox::showing);
    ASSERT_EQ(boardIds(), (std::vector<int32_t>{13, 12, 11}));
    const auto chat = ClanMessage::messages.get(2);
    // The text has to wrap to more than one line, or the dots checked below would not be painted.
    EXPECT_GT(chat->lines.size(), 1u);
    // The time is sent less 1000000000 and the offset is added on reading: 700000000 becomes
    // 1700000000 seconds.
    EXPECT_EQ(chat->time, 1700000000);
    EXPECT_EQ(ClanMessage::messages.get(1)->commands, (std::vector<std::string>{"Cho"}));
    EXPECT_EQ(ClanMessage::messages.get(0)->commands, (std::vector<std::string>{"Hủy", "Nhận"}));

    // The wall clock is in milliseconds and the message time in seconds; the clock stands 600
    // seconds after the message.
    h.clock().setWallMs(int64_t(1700000600) * 1000);
    chat->updateAge();
    EXPECT_EQ(chat->ageSeconds, 600);
    auto timeless = entry(99);
    timeless->updateAge();
    EXPECT_EQ(timeless->ageSeconds, 0) << "time 0 keeps the age";

    mediatest::RecordingScope rec;
    DrawContext g;
    chat->paint(g, 0, 0);
    ClanMessage::messages.get(1)->paint(g, 0, 30);
    const auto labels = rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel);
    // Three labels come from the chat row and two from the request, so the request's name is at
    // index 3.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0].text, "Lan");
    // The row shows only the first wrapped line and marks the rest with dots.
    EXPECT_EQ(labels[1].text, chat->lines[0] + "...");
    EXPECT_EQ(labels[3].text, "Tú (2/5)");
    EXPECT_EQ(labels[3].style.colour, FontStyle::tableColour(6)) << "a member's name";
}

// ---------------------------------------------------------------- card top-up

TEST_F(ScreensTest, TheTopUpScreenAsksForTheSerialFirstThenTheCodeThenSendsBoth) {
    dispatch(-28, Body().i8(9).bytes);
    ASSERT_TRUE(CardTopUpScreen::hasInstance());
    auto& screen = CardTopUpScreen::getInstance();
    EXPECT_EQ(GameCanvas::currentScreen.get(), &screen);
    EXPECT_TRUE(h.frame(1));
    // Both fields are empty, and the serial is asked for first; the code is only checked once the
    // serial is there.
    screen.cmdCenter->perform();
    EXPECT_EQ(dialogText(), "Vui lòng nhập số serial");
    GameCanvas::endDialog();
    screen.serialField->setText("1234567890");
    screen.cmdCenter->perform();
    EXPECT_EQ(dialogText(), "Vui lòng nhập mã code");
    GameCanvas::endDialog();
    // Neither of the two refusals may have sent anything, so the single request counted below is
    // the complete one.
    EXPECT_TRUE(sentOf(-28).empty());
    screen.codeField->setText("ABCD-9876");
    screen.cmdCenter->perform();
    const auto topUp = sentOf(-28);
    ASSERT_EQ(topUp.size(), 1u);
    const auto body = topUp[0].body();
    BodyReader r(body);
    // The request begins with a 16, then the serial, then the code. It shares its message number
    // with character creation, which begins with a 2.
    EXPECT_EQ(r.sized(1, true), 16);
    EXPECT_EQ(r.shifted(), "1234567890");
    EXPECT_EQ(r.shifted(), "ABCD-9876");
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(CardTopUpScreen::hasInstance()) << "the next opening starts empty";
}

TEST_F(ScreensTest, TheTopUpBoxSitsAboveTheBottomAndTheFocusStopsAtTheCodeField) {
    // The box is laid out when the instance is created, so the 480 by 320 canvas is needed only
    // around getInstance. This works because SetUp dropped any earlier instance.
    const int32_t w = GameCanvas::width, hgt = GameCanvas::height;
    GameCanvas::width = 480;
    GameCanvas::height = 320;
    auto& screen = CardTopUpScreen::getInstance();
    GameCanvas::width = w;
    GameCanvas::height = hgt;
    const int32_t lines = int32_t(screen.headerLines.size());
    EXPECT_EQ(screen.boxW, 320);
    // The box is centred: (480 - 320) / 2 = 80.
    EXPECT_EQ(screen.boxX, 80);
    // The box ends 40 units above the bottom for any number of header lines. Two lines would give
    // boxY = 320 - 170 = 150 and boxH = 130, so it would end at 280.
    EXPECT_EQ(screen.boxY, 320 - (lines * 20 + 130));
    EXPECT_EQ(screen.boxH, lines * 20 + 90);
    EXPECT_EQ(screen.serialField->y, screen.boxY + lines * 20 + 15);
    EXPECT_EQ(screen.codeField->y, screen.serialField->y + 35);

    screen.show();
    key(host::Key::Up);
    h.tick();
    // The two directions differ: Up from the first field wraps round to the last, while Down on
    // the last does not wrap back.
    EXPECT_EQ(screen.focusIndex, 1) << "up from the serial field goes to the code field";
    // The fields' own focus flags must follow the index, with one field focused at a time.
    EXPECT_TRUE(screen.codeField->focused);
    EXPECT_FALSE(screen.serialField->focused);
    key(host::Key::Down);
    h.tick();
    EXPECT_EQ(screen.focusIndex, 1) << "down on the code field stays";
}
