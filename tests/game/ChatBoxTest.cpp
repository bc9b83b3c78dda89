// The new interface's chat box on the game screen: its place on the screen (the banner moves it
// up), what it paints per filter and state, its toggle and tabs with the input line's focus, the
// keys it takes, its input line's sends, the wrap of long words, the jump to the newest line, the
// wheel, and its reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "testserver/Wire.h"
#include "ui2/ChatFixture.h"

using chattest::ChatTest;
using gametest::press;
using gametest::release;

namespace {

// Drives the box through HudSideBoxes' static handlers, without running the game screen's own
// update. paint() stores the box's position, width and toggle place, and the tap helpers read
// those stored values, so a test has to paint before it taps, and paint again after a change that
// moves the box.
class ChatBoxTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Without the stick the box paints nothing, so the whole fixture needs it on.
        GameScr::joystickOn = true;
    }
    // The game screen's pointer step for the box: scroll, input, then the taps.
    static void pointerStep() {
        // The order matters: when the scroll step takes the pointer, the input step is not asked
        // at all. A press that either of them takes is cleared here, so the tap step below no
        // longer sees it as pending.
        if (HudSideBoxes::handleChatBoxScroll() || HudSideBoxes::handleChatBoxInput()) GameCanvas::pressPending = false;
        HudSideBoxes::handleChatBoxTaps();
    }
    // Runs one pointer step for the press and another for the release, as a real tap spans two
    // ticks. INT32_MIN means "release at the height of the press"; another releaseY makes a tap
    // that slides up or down.
    static void tap(int32_t x, int32_t y, int32_t releaseY = INT32_MIN) {
        press(x, y);
        pointerStep();
        release(x, releaseY == INT32_MIN ? y : releaseY);
        pointerStep();
    }
    static void paint() {
        DrawContext g;
        HudSideBoxes::paintChatBox(g);
    }
    // On the 480 wide canvas halfWidth is 240, so tab 0 starts at 240 - 88 = 152 and tab 1 at 191.
    static int32_t tabX(int32_t i) { return GameCanvas::halfWidth - 88 + 39 * i; }
    // The tabs start 15 above the box, so the tap lands 6 above the box's top edge, as painted
    // last.
    static void tapTab(int32_t i) { tap(tabX(i) + 18, HudSideBoxes::chatBoxY - 15 + 9); }
    static void tapToggle() { tap(HudSideBoxes::chatToggleX + 8, HudSideBoxes::chatToggleY + 8); }
    static TextInput& input() { return chat().input; }
};

TEST_F(ChatBoxTest, ItsPlaceAtTheBottomCentre) {
    struct Case {
        bool open, banner;
        int32_t y, h;
    };
    // On a canvas 320 high the box rests on the bottom edge: 280 + 40 and 240 + 80 both give 320.
    // The banner lifts it by 15 without changing its height.
    const Case cases[] = {{false, false, 280, 40}, {false, true, 265, 40}, {true, false, 240, 80}, {true, true, 225, 80}};
    for (const Case& c : cases) {
        HudSideBoxes::chatBoxOpen = c.open;
        GameScr::bannerQueue.clear();
        GameScr::serverNoticesOn = c.banner;
        if (c.banner) GameScr::bannerQueue.add("Máy chủ bảo trì lúc 23 giờ");
        // The rectangle follows the current flags at once, before any paint; chatBoxY below takes
        // the new value when the box is painted.
        const IntRect r = HudSideBoxes::chatBoxRect();
        EXPECT_EQ(r.x, 153) << c.open << c.banner;
        // A last column of 306 from x 153 makes the box 154 wide.
        EXPECT_EQ(r.x + r.w - 1, 306);
        EXPECT_EQ(r.y, c.y) << c.open << c.banner;
        EXPECT_EQ(r.y + r.h - 1, c.y + c.h - 1);
        EXPECT_EQ(r.h, c.h);

        mediatest::RecordingScope rec;
        IvraImages::resetState();
        HudSideBoxes::resetState();
        // Set again after the reset, so that the paint runs in the state of this case.
        HudSideBoxes::chatBoxOpen = c.open;
        paint();
        EXPECT_EQ(HudSideBoxes::chatBoxY, c.y);
        const auto all = maptest::blits(rec.rec());
        const auto of = [&](const std::shared_ptr<Image>& img) { return maptest::blitsOf(all, maptest::textureOf(img)); };
        const auto frame = of(HudSideBoxes::imgChatBoxBg);
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frame[0].x, 153);
        EXPECT_EQ(frame[0].y, c.y);
        // "Tất Cả" selected; the tabs from x 152, 39 apart, 15 above the box.
        const auto on = of(HudSideBoxes::imgChannelTabOn), off = of(HudSideBoxes::imgChannelTabOff);
        ASSERT_EQ(on.size(), 1u);
        ASSERT_EQ(off.size(), 3u);
        EXPECT_EQ(on[0].x, 152);
        EXPECT_EQ(on[0].y, c.y - 15);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(off[size_t(i)].x, 152 + 39 * (i + 1));
        for (const char* t : HudSideBoxes::kChatTabs) EXPECT_TRUE(label(rec.rec(), t)) << t;
        ASSERT_FALSE(of(HudSideBoxes::imgChatToggle).empty());
        // The box's right end, 153 + 154 = 307, less the 16 wide icon and a margin of 5: 286.
        EXPECT_EQ(HudSideBoxes::chatToggleX, 153 + 154 - 16 - 5);
        EXPECT_EQ(HudSideBoxes::chatToggleY, c.y + 5);
    }
    // Off in the classic interface and without the stick.
    for (const bool stick : {false, true}) {
        GameScr::joystickOn = stick;
        // Tied to the opposite of the stick, so each pass switches off just one of the two
        // conditions and shows that it alone hides the box.
        GameCanvas::isNewInterface = !stick;
        mediatest::RecordingScope rec;
        paint();
        EXPECT_TRUE(rec.rec().calls().empty()) << stick;
    }
}

TEST_F(ChatBoxTest, ItPaintsTheFilteredLinesAndTheInputLineWhereOneCanWrite) {
    chat().addMessage(ChatPanel::AREA, "chào khu", "Minh Khôi", 0, nullptr, 7201);
    chat().addMessage(ChatPanel::WORLD, "chào thế giới", "Minh Khôi", 0, nullptr, 7201);
    chat().addServerLine("Bảo trì");
    // Loaded up front, so that moneyBox can be looked up below even in the cases that draw no
    // input line.
    IvraSkin::ensureLoaded();
    struct Case {
        bool open, inClan;
        int32_t channel;
        std::vector<std::string> shown, hidden;
        bool input;
    };
    // Channel 0 shows every line but has no input line, 1 is the area, 2 the clan and 3 the world.
    // Writing needs an open box and a channel other than 0, and on channel 2 a clan as well.
    const Case cases[] = {
        {false, false, 0, {"(Khu vực) ", "(Thế giới) ", "(Server) ", "Minh Khôi: ", "chào khu"}, {}, false},
        {true, false, 0, {"(Khu vực) ", "(Thế giới) ", "(Server) "}, {}, false},
        {true, false, 1, {"(Khu vực) ", "chào khu"}, {"(Thế giới) ", "(Server) "}, true},
        {false, false, 1, {"(Khu vực) "}, {"(Thế giới) "}, false},
        {true, false, 2, {}, {"(Khu vực) ", "(Thế giới) "}, false},
        {true, true, 2, {}, {"(Khu vực) "}, true},
        {true, false, 3, {"(Thế giới) ", "chào thế giới"}, {"(Khu vực) "}, true},
    };
    for (const Case& c : cases) {
        HudSideBoxes::chatBoxOpen = c.open;
        HudSideBoxes::chatBoxChannel = c.channel;
        // A non-null clan record is all that counts as membership here; an empty one is enough.
        Char::me()->clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        mediatest::RecordingScope rec;
        paint();
        for (const auto& t : c.shown) EXPECT_TRUE(label(rec.rec(), t)) << c.channel << " " << t;
        for (const auto& t : c.hidden) EXPECT_FALSE(label(rec.rec(), t)) << c.channel << " " << t;
        // The input line is framed with the skin's money box image, so a blit of that texture
        // tells whether the line was painted.
        const auto box = maptest::blitsOf(maptest::blits(rec.rec()), maptest::textureOf(IvraSkin::moneyBox));
        EXPECT_EQ(!box.empty(), c.input) << c.open << c.channel << c.inClan;
        EXPECT_EQ(label(rec.rec(), "Gửi").has_value(), c.input);
        if (!c.input) continue;
        EXPECT_EQ(box[0].x, 156);
        EXPECT_EQ(box[0].y, 240 + 80 - 19);
        // The row inside the box is 154 - 2 x 3 = 148 wide; the field gives up 39 of it on the
        // right, where "Gửi" stands.
        EXPECT_EQ(input().w, 148 - 39);
    }
    // Lines wrap after their label and name, at 10 pixels a row, clipped to the box.
    HudSideBoxes::chatBoxOpen = false;
    HudSideBoxes::chatBoxChannel = 1;
    mediatest::RecordingScope rec;
    paint();
    const auto area = label(rec.rec(), "(Khu vực) ");
    const auto name = label(rec.rec(), "Minh Khôi: ");
    ASSERT_TRUE(area && name);
    EXPECT_EQ(area->dst.x, 156 + 3);
    EXPECT_EQ(name->dst.x, area->dst.x + 4 * 10) << "after the label (4 pixels a character)";
    EXPECT_EQ(area->style.colour, IvraFont::toColor(0xFFFF00));
    EXPECT_EQ(name->style.colour, IvraFont::toColor(0x66CCFF));
}

TEST_F(ChatBoxTest, TheToggleAndTheTabsAndTheInputLinesFocus) {
    paint();
    EXPECT_FALSE(HudSideBoxes::chatBoxOpen);
    tapToggle();
    EXPECT_TRUE(HudSideBoxes::chatBoxOpen);
    paint();
    struct Case {
        int32_t tab;
        bool inClan, keepsFocus;
    };
    // The focus survives a switch to a channel where one can write and is dropped on the others,
    // so the clan tab is tried both without and with a clan.
    const Case cases[] = {{1, false, true}, {3, false, true}, {0, false, false}, {2, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        Char::me()->clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        // Given back before every tap, since the case before may have taken it.
        input().setFocus(true);
        tapTab(c.tab);
        EXPECT_EQ(HudSideBoxes::chatBoxChannel, c.tab);
        EXPECT_EQ(input().focused, c.keepsFocus) << c.tab << c.inClan;
        EXPECT_TRUE(chat().boxScrollToNewestPending) << "a tab shows its newest line";
        paint();
    }
    // A press on a tab released below it is still that tab's: the press counts.
    tap(tabX(1) + 18, HudSideBoxes::chatBoxY - 14, HudSideBoxes::chatBoxY + 5);
    EXPECT_EQ(HudSideBoxes::chatBoxChannel, 1);
    // Collapsing takes the focus and jumps to the newest line; expanding leaves the focus.
    input().setFocus(true);
    paint();
    // Cleared by hand, so that the flag found set below can come only from the collapse.
    chat().boxScrollToNewestPending = false;
    tapToggle();
    EXPECT_FALSE(HudSideBoxes::chatBoxOpen);
    EXPECT_FALSE(input().focused);
    EXPECT_TRUE(chat().boxScrollToNewestPending);
    // Collapsing moves the box from y 240 to 280 and the toggle with it; without this paint the
    // next tap would aim at the old place.
    paint();
    input().setFocus(true);
    tapToggle();
    EXPECT_TRUE(HudSideBoxes::chatBoxOpen);
    EXPECT_TRUE(input().focused);
    // A tap beside the tabs and the toggle is the game's.
    press(20, 20);
    pointerStep();
    release(20, 20);
    pointerStep();
    // The release is still pending, so the box has not used it up and the game can act on it.
    EXPECT_TRUE(GameCanvas::releasePending);
}

TEST_F(ChatBoxTest, KeysGoToTheInputLineOnlyWhereOneCanWrite) {
    struct Case {
        bool open, inClan;
        int32_t channel;
        bool taken;
    };
    const Case cases[] = {{true, false, 1, true},  {true, false, 3, true},  {true, false, 0, false},
                          {false, false, 1, false}, {true, false, 2, false}, {true, true, 2, true}};
    for (const Case& c : cases) {
        HudSideBoxes::chatBoxOpen = c.open;
        HudSideBoxes::chatBoxChannel = c.channel;
        Char::me()->clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        input().setFocus(false);
        input().setText("");
        // The line starts without focus, so the first key both focuses it and is typed; "ab" shows
        // that no key is lost on the way.
        EXPECT_EQ(HudSideBoxes::chatBoxKey('a'), c.taken) << c.open << c.channel << c.inClan;
        EXPECT_EQ(HudSideBoxes::chatBoxKey('b'), c.taken);
        EXPECT_EQ(input().text, c.taken ? "ab" : "");
        EXPECT_EQ(input().focused, c.taken);
        if (!c.taken) continue;
        EXPECT_TRUE(HudSideBoxes::chatBoxKey(8));
        EXPECT_EQ(input().text, "a") << "8 deletes";
    }
}

TEST_F(ChatBoxTest, TheInputLineSendsOnItsChannelOrKeepsTheText) {
    HudSideBoxes::chatBoxOpen = true;
    struct Case {
        int32_t channel;
        bool inClan;
        int32_t gems;
        int8_t sent;
    };
    // A sent value of 0 means that nothing may go out. The area is free (0 gems), the clan channel
    // needs a clan, and the world channel refuses 4 gems but accepts 250.
    const Case cases[] = {{1, false, 0, Cmd::CHAT},      {2, false, 250, 0},           {2, true, 250, Cmd::CLAN_CHAT},
                          {3, false, 250, Cmd::CHAT_WORLD}, {3, false, 4, 0}};
    for (const Case& c : cases) {
        recorder.sent.clear();
        HudSideBoxes::chatBoxChannel = c.channel;
        Char::me()->clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        Char::me()->gems = c.gems;
        // With no rubies either, the gems of the case are all the player can pay with.
        Char::me()->rubies = 0;
        paint();
        input().setText("|1|đi săn");
        chat().sendBoxInput(c.channel);
        EXPECT_EQ(recorder.sent.size(), c.sent ? 1u : 0u) << c.channel << c.inClan << c.gems;
        if (c.sent) EXPECT_EQ(recorder.sent[0].cmd, c.sent);
        // A refused text stays in the field, so the player need not type it again.
        EXPECT_EQ(input().text, c.sent ? "" : "|1|đi săn") << c.channel << c.inClan << c.gems;
    }
    // On Area a tap on "Gửi" sends, the field keeps the focus for the next line.
    recorder.sent.clear();
    HudSideBoxes::chatBoxChannel = 1;
    paint();
    const int32_t rowY = HudSideBoxes::chatBoxY + HudSideBoxes::chatBoxHeight - 19;
    tap(160, rowY + 9);
    EXPECT_TRUE(input().focused) << "a tap on the field focuses it";
    input().setText("chào");
    // This is x 287, past the field's right end at 156 + 109 = 265 and so on the button.
    tap(153 + 3 + 148 - 17, rowY + 9);
    ASSERT_EQ(sentOf(Cmd::CHAT).size(), 1u);
    const auto b = sentOf(Cmd::CHAT)[0].bytes;
    const testserver::ByteVec body(b.begin(), b.end());
    testserver::BodyReader r(body);
    EXPECT_EQ(r.shifted(), "chào");
    EXPECT_EQ(input().text, "");
    EXPECT_TRUE(input().focused);
}

TEST_F(ChatBoxTest, ALongWordIsSplitNeverNarrowerThanTwelvePixels) {
    // The label takes 40 pixels and the name with its colon 32 x 4 = 128, together more than the
    // 154 wide box. No room is left for the text, so the smallest width of 12 applies, and it
    // holds for the following rows too.
    chat().addMessage(ChatPanel::AREA, "abcdefghij", "Tên Rất Rất Dài Của Người Chơi", 0, nullptr, 7201);
    HudSideBoxes::chatBoxOpen = true;
    HudSideBoxes::chatBoxChannel = 1;
    mediatest::RecordingScope rec;
    paint();
    // 4 pixels a character: three characters a row.
    for (const char* part : {"abc", "def", "ghi", "j"}) EXPECT_TRUE(label(rec.rec(), part)) << part;
    const auto first = label(rec.rec(), "abc"), second = label(rec.rec(), "def");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->dst.x, 156 + 3) << "the following rows start at the box's left";
    EXPECT_EQ(second->dst.y - first->dst.y, 10);
}

TEST_F(ChatBoxTest, ANewLineWhileScrolledUpShowsTheNewestOnTheNextPaint) {
    for (int i = 0; i < 12; ++i) chat().addMessage(ChatPanel::AREA, "dòng " + std::to_string(i), "", 0, nullptr, 0);
    HudSideBoxes::chatBoxOpen = true;
    paint();
    ScrollState& s = chat().boxScroll;
    EXPECT_EQ(s.maxY, 13 * 10 - 60) << "12 rows and one more over the 60 of the box without input";
    // The newest position is 5 short of the limit: 70 - 5 = 65.
    EXPECT_EQ(s.offsetY, s.maxY - 5);
    // Target and offset are set together, so the list is at rest at the top and not still moving
    // when it is painted.
    s.targetY = s.offsetY = 0;
    paint();
    EXPECT_EQ(s.offsetY, 0) << "scrolled up, it stays";
    chat().addMessage(ChatPanel::AREA, "dòng mới", "", 0, nullptr, 0);
    paint();
    EXPECT_EQ(s.maxY, 14 * 10 - 60);
    EXPECT_EQ(s.offsetY, s.maxY - 5);

    // The wheel over the open box: 10 pixels a step, used up; outside it is left alone.
    s.targetY = s.offsetY = 40;
    press(200, HudSideBoxes::chatBoxY + 20);
    GameCanvas::scrollDelta = 2;
    EXPECT_TRUE(HudSideBoxes::handleChatBoxScroll());
    // Two steps of 10 off the 40: a positive delta goes back towards older lines.
    EXPECT_EQ(s.targetY, 20);
    EXPECT_EQ(GameCanvas::scrollDelta, 0);
    release(200, HudSideBoxes::chatBoxY + 20);
    HudSideBoxes::handleChatBoxScroll();
    press(20, 20);
    GameCanvas::scrollDelta = 2;
    EXPECT_FALSE(HudSideBoxes::handleChatBoxScroll());
    EXPECT_EQ(GameCanvas::scrollDelta, 2);
    // The handler left the delta alone, so the test clears this static value itself.
    GameCanvas::scrollDelta = 0;
}

TEST_F(ChatBoxTest, AResetClosesItOnAllAndThePointerRoutinesRefuseUntilItIsPainted) {
    HudSideBoxes::chatBoxOpen = true;
    HudSideBoxes::chatBoxChannel = 1;
    chat().channel = ChatPanel::WORLD;
    paint();
    HudSideBoxes::resetChatBox();
    EXPECT_FALSE(HudSideBoxes::chatBoxOpen);
    EXPECT_EQ(HudSideBoxes::chatBoxChannel, 0);
    EXPECT_EQ(HudSideBoxes::chatBoxWidth, 0);
    EXPECT_EQ(chat().channel, ChatPanel::SYSTEM) << "the chat panel's shared state too";
    // Opened again on a channel with an input line, and pressed at a point inside the open box, so
    // the refusals below come from the missing paint and not from a closed box or a press beside
    // it.
    HudSideBoxes::chatBoxOpen = true;
    HudSideBoxes::chatBoxChannel = 1;
    press(200, 290);
    EXPECT_FALSE(HudSideBoxes::handleChatBoxScroll());
    EXPECT_FALSE(HudSideBoxes::handleChatBoxInput());
    release(0, 0);
    HudSideBoxes::handleChatBoxTaps();
    EXPECT_TRUE(HudSideBoxes::chatBoxOpen) << "no toggle before the first paint";
}

}  // namespace
