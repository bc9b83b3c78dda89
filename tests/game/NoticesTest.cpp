// What the game screen tells the player: the notice and chat boxes, colour codes, timed rows and
// buff icons on the injected clock, banners, the lucky number, flying texts, splashes, the dragon
// and power effects, the guide hand's edge arrow, and the notice messages through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auto/BossNotice.h"
#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "core/Command.h"
#include "game/GameFixture.h"
#include "core/TextInput.h"
#include "game/InfoMessageList.h"
#include "world/MapFixture.h"
#include "game/GuideArrow.h"
#include "game/InfoMessageBox.h"
#include "game/TimedBuff.h"
#include "host/testing/ManualClock.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

using gametest::dispatch;
using host::testing::DrawCall;
using testserver::Body;

namespace {

// Each test brings the game screen into a known state, feeds it either an encoded message through
// dispatch or a direct call such as addInfo, and then steps the matching update by hand. Timing
// has two independent sources: some code counts update calls, other code reads the manual clock,
// so a test moves whichever its subject depends on, or both. The boxes, banner queue, buffs,
// effects and guide are static and outlive a test, which is why set-up and tear-down reset them.
// What is drawn is checked from recorded draw calls, not from pixels.
class NoticesTest : public gametest::GameTest {
protected:
    // The base set-up comes first and the base tear-down last, so everything this fixture touches
    // is reset while the base fixture's state exists.
    void SetUp() override {
        GameTest::SetUp();
        InfoMessageBox::getInstance().init();
        GameScr::getInstance();
        // These two flags change what addInfo does with a full-bag or full-chest text, so a value
        // left on by an earlier test would alter the texts checked here.
        ModSettings::autoLuckyWheel = false;
        ModSettings::chestFull = false;
        ModSettings::bossNoticeList.clear();
        XmapChat::resetState();
        GuideArrow::resetState();
        EffectList::effects.clear();
    }
    void TearDown() override {
        Char::timedBuffs.clear();
        EffectList::effects.clear();
        ModSettings::bossNoticeList.clear();
        GameTest::TearDown();
    }
    host::testing::ManualClock& clock() { return harness.clock(); }
    // Both accessors dereference static pointers without a check, so they may be called only after
    // SetUp has run.
    InfoMessageBox& info() { return *GameScr::infoBox; }
    InfoMessageBox& chat() { return *GameScr::chatBox; }
    // The filler is a one-byte letter, so the length is n whether it is counted in bytes or in
    // characters.
    static std::string ofLength(int n) { return std::string(size_t(n), 'a'); }
    // A character of the map.
    std::shared_ptr<Char> player(int32_t id, const std::string& name) {
        // The character is found by its id in GameScr::players, so it must be added before a
        // message names it as the speaker. The same object is returned, which lets a test compare
        // pointers.
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->name = name;
        GameScr::players.add(c);
        return c;
    }
};

}  // namespace

// ---------------------------------------------------------------- the notice box

TEST_F(NoticesTest, TheNoticeBoxDropsARepeatAndRewritesAFullBagWhileTheWheelRuns) {
    // The second, identical text adds no entry, which is why the next text lands at index 1 and
    // not 2.
    info().addInfo("Đã lưu toàn bộ cài đặt", 0);
    info().addInfo("Đã lưu toàn bộ cài đặt", 0);
    EXPECT_EQ(info().list->messages.size(), 1);

    info().addInfo("Hành trang đã đầy rồi", 0);
    EXPECT_EQ(info().list->messages.get(1)->text, "Hành trang đã đầy rồi") << "shown unchanged while the wheel is off";

    // With the wheel on, the full-bag text is recognised even in capitals, replaced by the message
    // that the wheel was stopped, and the flag is cleared as a side effect.
    ModSettings::autoLuckyWheel = true;
    info().addInfo("HÀNH TRANG ĐÃ ĐẦY", 0);
    EXPECT_EQ(info().list->messages.get(2)->text, "Hành trang đầy, đã tắt Auto VQMM (1)");
    EXPECT_FALSE(ModSettings::autoLuckyWheel);

    // The previous text switched the wheel off, so it has to be turned on again before the chest
    // text is tried.
    ModSettings::autoLuckyWheel = true;
    info().addInfo("Rương đồ đã đầy", 0);
    EXPECT_TRUE(ModSettings::chestFull);
}

// With a second argument of 0 the duration is the text's length but no less than 70: 30 letters
// give 70, 120 letters give 120. The arguments 3 and 1 give fixed durations whatever the length,
// so the one-letter texts get 300 and 10000000.
TEST_F(NoticesTest, ANoticeLastsItsLengthAndAtLeast70TicksAndElevenQueuedDropFive) {
    InfoMessageList list;
    list.addMessage(ofLength(30), 0);
    list.addMessage(ofLength(120), 0);
    list.addMessage("x", 3);
    list.addMessage("y", 1);
    EXPECT_EQ(list.messages.get(0)->duration, 70);
    EXPECT_EQ(list.messages.get(1)->duration, 120);
    EXPECT_EQ(list.messages.get(2)->duration, 300);
    EXPECT_EQ(list.messages.get(2)->remaining, 80);
    EXPECT_EQ(list.messages.get(3)->duration, 10000000);

    // Twelve texts are added in all and the five oldest, "tin 0" to "tin 4", are dropped: 12 - 5 =
    // 7 remain, with "tin 5" in front.
    for (int i = 0; i < 11; ++i) info().addInfo("tin " + std::to_string(i), 0);
    info().addInfo("tin mới", 0);
    EXPECT_EQ(info().list->messages.size(), 7);
    EXPECT_EQ(info().list->messages.get(0)->text, "tin 5");
}

TEST_F(NoticesTest, ALastNoticeLeavesAfterItsDurationAndTheBoxEmpties20TicksLater) {
    info().addInfo("Đã lưu toàn bộ cài đặt", 0);
    EXPECT_EQ(info().y, 0) << "it starts at the top beside the own character";
    info().addInfo("Thêm một tin", 0);
    // Both texts are short enough for the 70-tick minimum. The notice box counts update calls
    // here; the clock is not moved at all.
    for (int t = 0; t < 70; ++t) info().update();
    ASSERT_EQ(info().list->messages.size(), 1) << "the first one left after 70 ticks";
    EXPECT_EQ(info().list->current->text, "Thêm một tin");
    EXPECT_FALSE(info().frozen);
    // Stopping one tick short and then adding a single update pins the boundary: the last notice
    // freezes the box on its 70th tick, not before.
    for (int t = 0; t < 69; ++t) info().update();
    EXPECT_FALSE(info().frozen);
    info().update();
    EXPECT_TRUE(info().frozen);
    EXPECT_EQ(info().targetY, InfoMessageBox::kHiddenY);
    // The message stays in the list while the frozen box heads for its hidden position; only the
    // 20th update after the freeze removes it and clears current.
    for (int t = 0; t < 19; ++t) info().update();
    EXPECT_EQ(info().list->messages.size(), 1);
    info().update();
    EXPECT_EQ(info().list->messages.size(), 0);
    EXPECT_FALSE(info().list->current);
}

// addInfo itself looks at the text and ends the travel. The flag is set again before the second
// text because the first one has already cleared it.
TEST_F(NoticesTest, TheTravelStopsOnItsTexts) {
    XmapChat::running = true;
    info().addInfo("Bạn đã hủy XMAP", 0);
    EXPECT_FALSE(XmapChat::running);
    XmapChat::running = true;
    info().addInfo("Bạn chưa thể đến khu vực này", 0);
    EXPECT_FALSE(XmapChat::running);
}

TEST_F(NoticesTest, AColourCodeThatDoesNotParseLeavesTheLineInTheDefaultStyle) {
    struct Case {
        std::string line, text;
        int32_t code;
    };
    // A code counts only between two bars. In "|2|9|Xanh" both codes are removed but the first
    // one, 2, is kept. In "|1|x|b" the second code fails to parse, so the whole line stays and
    // even the valid 1 is given up. "|3" has no closing bar: the text stays as it is, yet the code
    // is still reported.
    const std::vector<Case> cases = {
        {"|4|Vàng", "Vàng", 4}, {"|2|9|Xanh", "Xanh", 2}, {"Không mã", "Không mã", -1}, {"|x|a", "|x|a", -1},
        {"|a", "|a", -1},       {"||", "||", -1},         {"|3", "|3", 3},            {"|1|x|b", "|1|x|b", -1},
    };
    for (const auto& c : cases) {
        // The code comes back through this reference; -1 stands for no code, and styleOfCode maps
        // it to the default style 10.
        int32_t code = -1;
        EXPECT_EQ(InfoMessageList::stripColourCode(c.line, code), c.text) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
    }
    // A code without a style of its own, such as 6, falls back to the same style as no code at
    // all.
    EXPECT_EQ(InfoMessageList::styleOfCode(4), 17);
    EXPECT_EQ(InfoMessageList::styleOfCode(-1), 10);
    EXPECT_EQ(InfoMessageList::styleOfCode(6), 10);
}

TEST_F(NoticesTest, AColouredBubbleDrawsWithoutTheCodeAndItsSecondLineKeepsTheFont) {
    mediatest::RecordingScope rec;
    GameCanvas::currentScreen = GameScr::instance;
    info().addInfo("|4|Một thông báo rất dài cần xuống dòng để thấy", 0);
    // Without a second line the check that the colour carries over would pass without testing
    // anything, so the wrap is required first.
    ASSERT_GE(info().list->lines.size(), 2u);
    DrawContext g;
    info().paint(g);
    const auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_GE(labels.size(), 2u);
    for (const auto& l : labels) {
        EXPECT_EQ(l.text.find('|'), std::string::npos) << l.text;
        EXPECT_EQ(l.tint, labels[0].tint) << "the code carries over to the next line";
    }
    EXPECT_EQ(labels[0].tint, FontStyle::limeSmall->colour);
}

TEST_F(NoticesTest, ACharactersBubbleIsPaintedOverItUntilItsTimeRunsOutAndTheChatHintNamesTheKey) {
    const auto c = player(7, "Thu Hà");
    c->x = 200;
    c->y = 240;
    c->height = 30;
    c->addBubble("Chào mọi người");
    ASSERT_TRUE(c->bubbles && c->bubbles->current);
    mediatest::RecordingScope rec;
    DrawContext g;
    GameScr::paintBubbles(g);
    // A bubble counts as drawn if it left either filled rectangles or texture blits, so the check
    // does not depend on which of the two the painter uses.
    EXPECT_FALSE(maptest::fills(rec.rec()).empty() && maptest::blits(rec.rec()).empty()) << "the bubble is drawn";
    // The character's own update times it out, after the message's duration.
    const int32_t duration = c->bubbles->current->duration;
    // The number of ticks was copied before the loop because current becomes null on the last
    // update and could no longer be asked for its duration.
    for (int i = 0; i < duration; ++i) c->update();
    EXPECT_FALSE(c->bubbles->current);
    // The first paint's calls are dropped here; otherwise the emptiness check below would see the
    // bubble drawn earlier.
    rec.rec().clear();
    GameScr::paintBubbles(g);
    EXPECT_TRUE(maptest::fills(rec.rec()).empty() && maptest::blits(rec.rec()).empty());

    for (const auto& [full, hint] : std::vector<std::pair<bool, std::string>>{{true, "Nhấn Y để chat"}, {false, "Nhấn # để chat"}}) {
        TextInput::hasFullKeyboard = full;
        EXPECT_EQ(InfoMessageList::chatHint(), hint);
    }
    // The flag is static and the loop leaves it false. The chat box test expects the hint with the
    // Y key, so it has to be put back.
    TextInput::hasFullKeyboard = true;
}

TEST_F(NoticesTest, OnANarrowScreenBubblesWrapAt118Pixels) {
    InfoMessageList list;
    // On the 128-pixel canvas the bubble takes the full width. On the 480-pixel one the same short
    // text gets a bubble of 100 and a box 2 pixels wider.
    gametest::setCanvas(128, 160);
    list.addMessage("abc", 0);
    EXPECT_EQ(list.bubbleWidth, 128);
    gametest::setCanvas(480, 320);
    // The message was laid out for the canvas width at the time it was added, so after the resize
    // the layout has to be run again by hand.
    list.layoutCurrent();
    EXPECT_EQ(list.bubbleWidth, 100);
    EXPECT_EQ(list.boxW, 102);
}

// ---------------------------------------------------------------- the chat box

TEST_F(NoticesTest, AChatLinesBarShrinksIn80StepsAndTheBoxThenRisesAndEmpties) {
    GameCanvas::currentScreen = GameScr::instance;
    // The speaker is put on the map before the message arrives, because a chat line from an
    // unknown id is ignored, as the message from 999 shows.
    const auto speaker = player(7101, "Lạc Vân");
    dispatch(Cmd::CHAT, Body().i32(7101).utf("Chào bạn"));
    ASSERT_TRUE(chat().list->current);
    EXPECT_EQ(chat().lastSpeakerId, 7101);
    EXPECT_EQ(chat().list->current->speaker, speaker);

    dispatch(Cmd::CHAT, Body().i32(999).utf("người lạ"));
    EXPECT_EQ(chat().list->messages.size(), 1) << "a speaker not on the map changes nothing";

    int steps = 0;
    // The limit of 200 only keeps a bar that never runs out from hanging the test. Each round
    // advances 100 ms, one step of the bar, so the line lives 80 x 100 ms = 8 seconds.
    while (chat().list->current && steps < 200) {
        clock().advanceMs(100);
        chat().update();
        ++steps;
    }
    EXPECT_EQ(steps, 80);
    // No further update is run after the loop: unlike the notice box, the chat box is already
    // empty on the tick that ends its line.
    EXPECT_EQ(chat().targetY, InfoMessageBox::kHiddenY);
    EXPECT_TRUE(chat().frozen);
    EXPECT_EQ(chat().list->messages.size(), 0);

    // Ticks faster than 100 ms do not hurry the bar.
    dispatch(Cmd::CHAT, Body().i32(7101).utf("lần nữa"));
    // 50 updates of 20 ms make 1000 ms, which is ten steps of 100 ms, so the bar goes from 80 to
    // 70 and not down by 50.
    for (int i = 0; i < 50; ++i) {
        clock().advanceMs(20);
        chat().update();
    }
    EXPECT_EQ(chat().list->current->remaining, 70);
}

TEST_F(NoticesTest, TheChatBoxPaintsTheBarTheNameAndTheText) {
    mediatest::RecordingScope rec;
    GameCanvas::currentScreen = GameScr::instance;
    player(7101, "Lạc Vân");
    dispatch(Cmd::CHAT, Body().i32(7101).utf("Chào bạn"));
    DrawContext g;
    chat().paint(g);
    std::vector<std::string> texts;
    for (const auto& l : rec.rec().callsOf(DrawCall::Op::DrawLabel)) texts.push_back(l.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Lạc Vân"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Nhấn Y để chat"), texts.end()) << "the key of a full keyboard";
}

// ---------------------------------------------------------------- timed buffs

TEST_F(NoticesTest, AnIconOf125SecondsCountsMinutesThenSecondsAndLeavesAtSecond125) {
    dispatch(Cmd::BUFF_ICON, Body().i16(4387).i16(125));
    ASSERT_TRUE(TimedBuff::hasIcon(4387));
    const auto b = TimedBuff::findIcon(4387);
    std::vector<std::pair<int, std::string>> seen;
    for (int s = 0; s <= 125 && TimedBuff::hasIcon(4387); ++s) {
        // The time left is 125 - s, and the samples sit on both sides of each change. 121 seconds
        // still read 2' but 120 read 1'; 61 read 1' but 60 read 60s. A minute figure therefore
        // drops when the full minute is reached, not after it.
        if (s == 0 || s == 4 || s == 5 || s == 64 || s == 65 || s == 66 || s == 124) seen.push_back({s, b->iconTimeText()});
        clock().advanceMs(1000);
        GameScr::updateTimedBuffs();
        if (!TimedBuff::hasIcon(4387)) seen.push_back({s + 1, "gone"});
    }
    const std::vector<std::pair<int, std::string>> want = {{0, "2'"},  {4, "2'"},  {5, "1'"}, {64, "1'"},
                                                           {65, "60s"}, {66, "59s"}, {124, "1s"}, {125, "gone"}};
    EXPECT_EQ(seen, want);
}

TEST_F(NoticesTest, TimedRowsFromTheServer) {
    // A time of -1 makes the row endless: it shows no time text and is not counted down.
    dispatch(Cmd::TIMED_ROW, Body().i8(3).utf("Nhân đôi").i16(-1));
    dispatch(Cmd::TIMED_ROW, Body().i8(5).utf("Khiên").i16(30));
    ASSERT_EQ(GameScr::timedBuffs.size(), 2);
    EXPECT_EQ(TimedBuff::findRow(3)->rowTimeText(), "");
    dispatch(Cmd::TIMED_ROW, Body().i8(5).utf("Khiên").i16(0));
    EXPECT_FALSE(TimedBuff::hasRow(5)) << "0 seconds removes a present row";
    dispatch(Cmd::TIMED_ROW, Body().i8(6).utf("Mới").i16(0));
    EXPECT_TRUE(TimedBuff::hasRow(6)) << "and adds an absent one";
    // Row 6 was added with 0 seconds and goes early; the long run is there for row 3, which must
    // outlast it.
    for (int s = 0; s < 600; ++s) {
        clock().advanceMs(1000);
        GameScr::updateTimedBuffs();
    }
    EXPECT_FALSE(TimedBuff::hasRow(6)) << "which expires on the next second";
    EXPECT_TRUE(TimedBuff::hasRow(3)) << "the endless row never leaves";
}

TEST_F(NoticesTest, EntriesLeavingInOneWalkDoNotMakeItSkipTheNext) {
    // Three neighbours expire in the same walk. Removing an entry moves the next one into its
    // place, so a walk that stepped on regardless would leave one behind or miss the last entry. A
    // value of 99 shows that the survivor was updated exactly once.
    for (int16_t id = 1; id <= 3; ++id) Char::timedBuffs.add(std::make_shared<TimedBuff>(id, 1));
    Char::timedBuffs.add(std::make_shared<TimedBuff>(int16_t(9), 100));
    clock().advanceMs(1000);
    GameScr::updateTimedBuffs();
    ASSERT_EQ(Char::timedBuffs.size(), 1);
    EXPECT_EQ(Char::timedBuffs.get(0)->id, 9);
    EXPECT_EQ(Char::timedBuffs.get(0)->remainingSeconds, 99) << "the survivor after them was updated too";
}

TEST_F(NoticesTest, Row14DrawsThe80PixelBarFullAtTheStartAndEmptyAtTheEnd) {
    mediatest::RecordingScope rec;
    auto bar = std::make_shared<TimedBuff>();
    bar->setRow(14, "Tiến độ", 4);
    GameScr::timedBuffs.add(bar);
    // Widths are gathered from both kinds of draw call, rectangles first and textures after, so
    // the order is not the order of drawing. The calls are cleared on each use, so every result
    // describes one paint only.
    const auto fills = [&] {
        rec.rec().clear();
        DrawContext g;
        bar->paintRow(g, 0, 0);
        std::vector<float> widths;
        for (const auto op : {DrawCall::Op::FillRect, DrawCall::Op::DrawTexture})
            for (const auto& c : rec.rec().callsOf(op)) widths.push_back(c.dst.w);
        return widths;
    };
    const auto start = fills();
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0], start[1]) << "full";
    EXPECT_FLOAT_EQ(start[0], 80.f * float(DrawContext::zoom));
    // The row lasts four seconds, so four one-second updates bring the percentage to 0. The
    // coloured part is then not drawn at all, which leaves one width instead of two.
    for (int s = 0; s < 4; ++s) {
        clock().advanceMs(1000);
        bar->update();
    }
    EXPECT_EQ(bar->percent, 0);
    EXPECT_EQ(fills().size(), 1u) << "only the grey track";
}

// ---------------------------------------------------------------- banners and the lucky number

TEST_F(NoticesTest, ABossBannerWithABangDarkensTheMapAndBecomesABossNotice) {
    auto& s = GameScr::getInstance();
    dispatch(Cmd::BANNER, Body().utf("!Boss Hắc Long vừa xuất hiện tại Đèo Mây Tím khu vực 2"));
    ASSERT_EQ(GameScr::bannerQueue.size(), 1);
    EXPECT_EQ(GameScr::bannerQueue.get(0), "Boss Hắc Long vừa xuất hiện tại Đèo Mây Tím khu vực 2");
    EXPECT_TRUE(s.bannerShown);
    EXPECT_TRUE(s.bannerActive);
    // The banner starts just beyond the right edge and scrolls left from there.
    EXPECT_EQ(s.bannerX, GameCanvas::width);
    ASSERT_EQ(ModSettings::bossNoticeList.size(), 1);
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->bossName, "Hắc Long");
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->placeName, "Đèo Mây Tím");

    // These go straight to addBanner, which shows that the boss text is parsed there and not in
    // the message handler; "BOSS" in capitals is accepted too. With the first one that makes six
    // notices for a list that keeps five.
    for (int i = 2; i <= 6; ++i)
        s.addBanner("BOSS Thú " + std::to_string(i) + " vừa xuất hiện tại Làng " + std::to_string(i) + " khu vực 1");
    ASSERT_EQ(ModSettings::bossNoticeList.size(), 5);
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->bossName, "Thú 2") << "the sixth drops the oldest";

    // Two queued texts scroll one after the other, 2 pixels a tick.
    GameScr::bannerQueue.clear();
    // The earlier banner is still marked active. Clearing the flag along with the queue makes the
    // next addBanner start a fresh scroll, with the width of "một".
    s.bannerActive = false;
    s.addBanner("một");
    s.addBanner("hai");
    const int32_t w = s.bannerWidth;
    int ticks = 0;
    while (GameScr::bannerQueue.size() == 2 && ticks < 10000) {
        s.updateBanner();
        ++ticks;
    }
    // The text must travel the screen's width plus its own, and one more tick takes it past the
    // edge. With a width of 480 and a text of 20 pixels, 250 ticks bring it to -20 and the 251st
    // removes it.
    EXPECT_EQ(ticks, (GameCanvas::width + w) / 2 + 1);
    while (s.bannerActive && ticks < 10000) {
        s.updateBanner();
        ++ticks;
    }
    EXPECT_FALSE(s.bannerShown);
}

TEST_F(NoticesTest, TheLuckyNumberStopsAtANonDigitAndSettlesIntoTheNoticeBox) {
    auto& s = GameScr::getInstance();
    // Reading stops at the "a", so the 4 after it is not used. There is still one slot for each of
    // the four characters, and the unread ones keep digit 0 and delay 0.
    s.startLuckyNumber("12a4", "Số may mắn");
    EXPECT_EQ(s.countdownDigits, (std::vector<int32_t>{1, 2, 0, 0}));
    EXPECT_EQ(s.rollDelay, (std::vector<int32_t>{1, 1, 0, 0}));

    dispatch(Cmd::BIG_NOTICE, Body().i8(0).utf("Sự kiện bắt đầu"));
    EXPECT_EQ(s.bigNoticeText, "Sự kiện bắt đầu");
    // Kind 0 carries only the big notice, while kind 1 carries the digits and the text to show at
    // the end. The new number replaces the one started above.
    dispatch(Cmd::BIG_NOTICE, Body().i8(1).utf("372").utf("Con số là 372"));
    int ticks = 0;
    while (s.countdownTicks != 0 && ticks < 20000) {
        // The tick counter and the clock move together, 20 ms a tick, as they would in a running
        // game; the upper limit stops a number that never settles.
        ++GameCanvas::gameTick;
        clock().advanceMs(20);
        s.updateLuckyNumber();
        ++ticks;
    }
    EXPECT_EQ(s.countdownShown, (std::vector<int32_t>{3, 7, 2}));
    EXPECT_TRUE(s.bigNoticeText.empty());
    ASSERT_TRUE(info().list->current);
    EXPECT_EQ(info().list->current->text, "Con số là 372");
}

// ---------------------------------------------------------------- flying texts and splashes

TEST_F(NoticesTest, StackedRisingTextsTravelFurtherAndASixthIsDropped) {
    // All three start at the same point. Each one finds the others there and lives 10 ticks
    // longer, so after 20 updates they stand 10 pixels apart, at 185, 175 and 165, instead of
    // covering one another.
    for (int i = 0; i < 3; ++i) GameScr::addFlyText("-" + std::to_string(i), 100, 200, 0, -1, 0);
    EXPECT_EQ(GameScr::flyTextLife[0], 10);
    EXPECT_EQ(GameScr::flyTextLife[1], 20);
    EXPECT_EQ(GameScr::flyTextLife[2], 30);
    for (int i = 0; i < 20; ++i) GameScr::updateFlyTexts();
    EXPECT_EQ(GameScr::flyTextY[0], 200 - 15);
    EXPECT_EQ(GameScr::flyTextY[1], 200 - 25);
    EXPECT_EQ(GameScr::flyTextY[2], 200 - 35);

    // The three rising texts still hold their slots, so "d" and "e" take the last two and "f"
    // finds none. It is dropped without replacing an older text.
    GameScr::addFlyText("d", 300, 200, 0, 1, 0);
    GameScr::addFlyText("e", 300, 200, 0, 1, 0);
    GameScr::addFlyText("f", 300, 200, 0, 1, 0);
    for (const auto& t : GameScr::flyTextList) EXPECT_NE(t, "f");
}

TEST_F(NoticesTest, ASplashLivesSixTicksAndAThirdOneIsRefused) {
    EXPECT_TRUE(GameScr::startSplash(10, 20, 1));
    EXPECT_TRUE(GameScr::startSplash(30, 40, -1));
    EXPECT_FALSE(GameScr::startSplash(50, 60, 1));
    std::vector<int32_t> kinds;
    for (int i = 0; i < 6; ++i) {
        // The kind is read before the update, so the first entry is the starting state. Each
        // picture stays for two ticks, and the sixth update frees the slot by setting its frame to
        // -1.
        kinds.push_back(GameScr::splashKind[0]);
        GameScr::updateSplashes();
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(GameScr::splashFrame[0], -1);
    // The direction -1 moves the splash 4 pixels left a tick: 30 - 24 = 6.
    EXPECT_EQ(GameScr::splashX[1], 30 - 4 * 6);
}

// ---------------------------------------------------------------- screen-wide effects

TEST_F(NoticesTest, HidingTheDragonRemovesOnlyItsOwnEffects) {
    auto& s = GameScr::getInstance();
    // Effect 25 is added by the test itself, as something unrelated to the small dragon, and so
    // has to survive hideDragon.
    EffectList::add(std::make_shared<Effect>(25, 0, 0, 2, -1, 1));
    s.placeDragon(100, 200);
    EXPECT_TRUE(s.dragonShown);
    ASSERT_TRUE(EffectList::findById(17));
    s.hideDragon();
    EXPECT_FALSE(EffectList::findById(17));
    EXPECT_TRUE(EffectList::findById(25)) << "after a small dragon only effect 17 goes";

    // The effect 25 left from the first half would blur the second result, so the list is emptied.
    // For a big dragon both ids are removed and the size flag is reset.
    EffectList::effects.clear();
    s.dragonBig = true;
    s.placeDragon(100, 200);
    EffectList::add(std::make_shared<Effect>(17, 0, 0, 2, -1, 1));
    s.hideDragon();
    EXPECT_FALSE(EffectList::findById(17));
    EXPECT_FALSE(EffectList::findById(25));
    EXPECT_FALSE(s.dragonBig);
}

TEST_F(NoticesTest, ASecondPowerEffectWhileOneRunsChangesNothing) {
    auto& s = GameScr::getInstance();
    // The effect is kept in screen coordinates: 300 - 50 = 250. Had the second call been accepted,
    // the value would have become 850.
    GameScr::cameraX = 50;
    s.startPowerEffect(300, 100);
    EXPECT_TRUE(s.powerEffectOn);
    EXPECT_EQ(s.powerEffectX, 250);
    s.startPowerEffect(900, 900);
    EXPECT_EQ(s.powerEffectX, 250);
    // The camera position is static, so it is put back for whatever runs next.
    GameScr::cameraX = 0;
}

// ---------------------------------------------------------------- the guide

TEST_F(NoticesTest, TheGuideHandPointsAtTheTaskNpcAndTheEdgeArrowTowardAnOffScreenTarget) {
    GameCanvas::currentScreen = GameScr::instance;
    GameScr::viewWidth = 480;
    GameScr::viewHeight = 320;
    auto& me = *Char::me();
    me.x = 200;
    me.y = 200;
    me.task = std::make_shared<TaskRecord>();
    me.task->taskId = 0;
    me.task->stepIndex = 2;
    // The step index 2 picks the third entry, template 7, which is the template of the NPC added
    // below. The other entries differ, so a wrong index would not find it.
    GameScr::taskStepNpcIds = {0, 0, 7};
    GameScr::npcs.add(std::make_shared<Npc>(0, 0, 260, 200, 7, -1));
    GuideArrow::update();
    EXPECT_TRUE(GuideArrow::showHand);
    EXPECT_TRUE(GuideArrow::worldTarget);
    EXPECT_EQ(GuideArrow::animKind, 0) << "a poke without touch input";
    EXPECT_EQ(GuideArrow::targetX, 260);
    EXPECT_EQ(GuideArrow::edgeFor(), GuideArrow::Edge::None) << "the NPC is on screen";

    // It pokes every 50 ticks.
    int flashes = 0;
    // At one poke every 50 ticks, 200 ticks hold about four. The bounds are loose so that the test
    // does not depend on where in the cycle it begins.
    for (int t = 0; t < 200; ++t) {
        GuideArrow::update();
        if (GuideArrow::flash) ++flashes;
    }
    EXPECT_GE(flashes, 3);
    EXPECT_LE(flashes, 8);

    // The target is set by hand and edgeFor asked at once; an update in between would move the
    // target back to the NPC.
    GuideArrow::targetX = 500 + 300;
    GuideArrow::targetY = 200;
    EXPECT_EQ(GuideArrow::edgeFor(), GuideArrow::Edge::Right);
    GuideArrow::targetX = 200;
    GuideArrow::targetY = 900;
    EXPECT_EQ(GuideArrow::edgeFor(), GuideArrow::Edge::Down) << "straight below, off screen";
    GuideArrow::targetY = -300;
    EXPECT_EQ(GuideArrow::edgeFor(), GuideArrow::Edge::Up);

    me.task.reset();
    GuideArrow::update();
    EXPECT_FALSE(GuideArrow::enabled);
    EXPECT_FALSE(GuideArrow::showHand);
}

TEST_F(NoticesTest, TheThirdTaskPointsAtTheMenuButtonOrWithoutKiAtTheBarButton) {
    GameCanvas::currentScreen = GameScr::instance;
    GameScr::instance->cmdMenu = std::make_shared<Command>("menu", 11000, 40, 280);
    GameScr::skillBarLeft = 100;
    GameScr::barButtonX = 60;
    GameScr::barButtonY = 270;
    auto& me = *Char::me();
    me.task = std::make_shared<TaskRecord>();
    me.task->taskId = 3;
    me.mp = 10;
    GuideArrow::update();
    // The menu command sits at 40,280, so the hand points 13 pixels below its position. With no ki
    // left the target moves to the bar button: x is 100 + 60 + 5 and y is 270 + 13.
    EXPECT_EQ(GuideArrow::targetX, 40);
    EXPECT_EQ(GuideArrow::targetY, 293);
    EXPECT_EQ(GuideArrow::handDirection, 1);
    EXPECT_FALSE(GuideArrow::worldTarget);
    me.mp = 0;
    GuideArrow::update();
    EXPECT_EQ(GuideArrow::targetX, 165);
    EXPECT_EQ(GuideArrow::targetY, 283);
    // Only the first step of this task has something to point at; on the next step the guide
    // switches itself off.
    me.task->stepIndex = 1;
    GuideArrow::update();
    EXPECT_FALSE(GuideArrow::enabled);
}

TEST_F(NoticesTest, BrokenNoticeMessagesFailAloneAndChangeNothing) {
    // Each of these four ends before its last field: no text, no seconds, no closing text, and two
    // bytes where the id needs four. A handler has to read everything before it changes anything,
    // or half a row or icon would remain.
    dispatch(Cmd::TIMED_ROW, Body().i8(3));
    dispatch(Cmd::BUFF_ICON, Body().i16(1));
    dispatch(Cmd::BIG_NOTICE, Body().i8(1).utf("12"));
    dispatch(Cmd::CHAT, Body().i16(1));
    EXPECT_EQ(GameScr::timedBuffs.size(), 0);
    EXPECT_EQ(Char::timedBuffs.size(), 0);
    // This message is complete but its kind is unknown, so it must be passed over without its text
    // becoming the big notice.
    dispatch(Cmd::BIG_NOTICE, Body().i8(7).utf("?"));
    EXPECT_TRUE(GameScr::getInstance().bigNoticeText.empty());
}
