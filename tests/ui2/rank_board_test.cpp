// The rank board: its reply read all or nothing (a table of broken replies that keep the previous
// tabs), the value and time texts, the layout on recorded calls (medals, the own name, the empty
// tab, the value header without tabs), and the player's input: tabs, the close button, keys, the
// wheel, and a drag that scrolls from its fifth pixel on.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "IvraPanelTest.h"
#include "game/PointerInput.h"
#include "host/testing/ManualClock.h"
#include "media/IvraFont.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "ui2/IvraSkin.h"
#include "ui2/RankBoard.h"
#include "world/MapFixture.h"

using ivratest::IvraPanelTest;

namespace {

struct Row {
    int rank;
    std::string name;
    int64_t value, time;
};
struct Tab {
    std::string title, caption;
    std::vector<Row> rows;
};

testserver::Body replyOf(const std::vector<Tab>& tabs) {
    testserver::Body b;
    b.i8(0).i8(int(tabs.size()));
    for (size_t t = 0; t < tabs.size(); ++t) {
        b.i32(int64_t(t) + 1).utf(tabs[t].title).utf(tabs[t].caption).i16(int(tabs[t].rows.size()));
        for (const Row& r : tabs[t].rows) b.i32(r.rank).utf(r.name).i64(r.value).i64(r.time);
    }
    return b;
}

std::vector<Row> manyRows(int n) {
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({i, "Người chơi " + std::to_string(i), 1000L * (n - i), 0});
    return rows;
}

// Three tabs: power with four rows (the own character second), an empty one, gold with one row.
const std::vector<Tab> kTabs = {
    {"Sức mạnh", "Sức mạnh", {{1, "Kiếm Sĩ Gió", 1234567, 0}, {2, "Lục Vân", 900000, 1700000000000}, {3, "Cô Bé Lửa", 5, 0}, {4, "Ông Lão Núi", -1000, 0}}},
    {"Nạp thẻ", "Điểm", {}},
    {"Giàu có", "Vàng", {{1, "Ông Lão Núi", 77, 0}}},
};

class RankBoardTest : public IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        Char::me()->name = "Lục Vân";
        GameScr::getInstance().show();
    }
    static RankBoard& board() { return RankBoard::getInstance(); }
    static void reply(const testserver::Body& rest) { route(Cmd::Panel::RANK_BOARD, rest); }
    static std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& t : board().tabs) out.push_back(t.title);
        return out;
    }
    static void tap(int32_t x, int32_t y) {
        gametest::press(x, y);
        board().updateKey();
        gametest::release(x, y);
        board().updateKey();
    }
};

TEST_F(RankBoardTest, AReplyIsTakenWholeOrNotAtAll) {
    reply(replyOf(kTabs));
    ASSERT_EQ(titles(), (std::vector<std::string>{"Sức mạnh", "Nạp thẻ", "Giàu có"}));
    EXPECT_EQ(board().tabs[0].rows[1].name, "Lục Vân");
    EXPECT_EQ(board().tabs[0].rows[1].time, 1700000000000);
    EXPECT_EQ(board().tabs[2].valueCaption, "Vàng");

    std::vector<Tab> seventeen(17, Tab{"t", "c", {}});
    testserver::Body cut = replyOf(kTabs);
    cut.bytes.resize(cut.bytes.size() - 5);
    struct Case {
        const char* what;
        testserver::Body body;
        const char* line;
    };
    const Case cases[] = {
        {"17 tabs", replyOf(seventeen), "Rank Ivra response: Số tab bảng xếp hạng không hợp lệ."},
        {"a tab of 101 rows", replyOf({{"t", "c", manyRows(101)}}), "Rank Ivra response: Số dòng bảng xếp hạng không hợp lệ."},
        {"a tab of -1 rows", testserver::Body().i8(0).i8(1).i32(1).utf("t").utf("c").i16(-1),
         "Rank Ivra response: Số dòng bảng xếp hạng không hợp lệ."},
        {"a reply cut short", cut, "Rank Ivra response: "},
        {"action 1", testserver::Body().i8(1).i8(0), nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = warnings().size();
        reply(c.body);
        EXPECT_EQ(titles().size(), 3u) << c.what << ": the previous tabs stay";
        EXPECT_EQ(warnings().size(), before + (c.line ? 1u : 0u)) << c.what;
        if (c.line) EXPECT_TRUE(warned(c.line)) << c.what;
    }
    // A reply of 16 tabs of 100 rows is the largest taken.
    reply(replyOf(std::vector<Tab>(16, Tab{"t", "c", manyRows(100)})));
    EXPECT_EQ(board().tabs.size(), 16u);
    EXPECT_EQ(board().tabs[15].rows.size(), 100u);

    // Fewer tabs than the one selected: the first is selected.
    board().selectedTab = 10;
    reply(replyOf(kTabs));
    EXPECT_EQ(board().selectedTab, 0);
    // Not read in the classic interface.
    GameCanvas::isNewInterface = false;
    reply(replyOf({{"một", "c", {}}}));
    EXPECT_EQ(titles().size(), 3u);
}

TEST_F(RankBoardTest, ValuesAreGroupedWithDotsAndTimesShownInLocalTime) {
    const std::pair<int64_t, const char*> values[] = {
        {1234567, "1.234.567"},
        {-1000, "-1.000"},
        {0, "0"},
        {999, "999"},
        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
        {std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
    };
    for (const auto& [v, text] : values) EXPECT_EQ(RankBoard::groupedValue(v), text) << v;
    EXPECT_EQ(RankBoard::timeText(0), "");
    EXPECT_EQ(RankBoard::timeText(-5), "");
    EXPECT_EQ(RankBoard::timeText(1700000000000), "22:13 14/11");
    harness.clock().setLocalOffsetMinutes(7 * 60);
    EXPECT_EQ(RankBoard::timeText(1700000000000), "05:13 15/11");
    reply(replyOf(kTabs));
    EXPECT_EQ(board().tabs[0].rows[1].timeText, "05:13 15/11");
    EXPECT_EQ(board().tabs[0].rows[3].valueText, "-1.000");
}

TEST_F(RankBoardTest, RowsShowMedalsTheOwnNameAndTheEmptyTabSaysSo) {
    reply(replyOf(kTabs));
    board().open();
    ASSERT_EQ(GameCanvas::currentScreen, RankBoard::instance);
    const auto paint = [] {
        auto rec = std::make_unique<mediatest::RecordingScope>();
        DrawContext g;
        board().paint(g);
        return rec;
    };
    const auto labels = [](mediatest::RecordingScope& rec) {
        std::vector<host::testing::DrawCall> out;
        for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel))
            if (out.empty() || out.back().text != l.text) out.push_back(l);
        return out;
    };
    const auto has = [](const std::vector<host::testing::DrawCall>& ls, const std::string& text) {
        return std::any_of(ls.begin(), ls.end(), [&](const auto& l) { return l.text == text; });
    };
    {
        auto rec = paint();
        const auto all = maptest::blits(rec->rec());
        // The three medals once each, centred in the rank column on their rows.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(board().medals[i]) << 134 + i;
            const auto drawn = maptest::blitsOf(all, maptest::textureOf(board().medals[i]));
            ASSERT_EQ(drawn.size(), 1u) << i;
            const RankBoard::Column rank = board().column(0);
            EXPECT_EQ(drawn[0].x + drawn[0].w / 2, rank.x + rank.w / 2) << i;
            EXPECT_EQ(drawn[0].y + drawn[0].h / 2, board().listY + 22 * i + 10) << i;
        }
        const auto ls = labels(*rec);
        EXPECT_TRUE(has(ls, "4")) << "rank 4 as a number";
        EXPECT_FALSE(has(ls, "1")) << "ranks 1 to 3 as medals";
        EXPECT_TRUE(has(ls, "1.234.567"));
        EXPECT_TRUE(has(ls, "-1.000"));
        for (const char* header : {"Hạng", "Tên", "Sức mạnh", "Thời gian"}) EXPECT_TRUE(has(ls, header)) << header;
        // The own name in green, the others white (the last draw of a text is the text, its
        // shadow comes first).
        const auto calls = rec->rec().callsOf(host::testing::DrawCall::Op::DrawLabel);
        for (const auto& named : {std::pair{"Lục Vân", 0x81E643}, {"Kiếm Sĩ Gió", 0xFFFFFF}}) {
            const auto last =
                std::find_if(calls.rbegin(), calls.rend(), [&](const auto& l) { return l.text == named.first; });
            ASSERT_NE(last, calls.rend()) << named.first;
            EXPECT_EQ(last->style.colour, IvraFont::toColor(named.second)) << named.first;
        }
    }
    // The empty tab; then no tab at all.
    tap(board().tabX + 30, board().tabY + 4 + 23 + 10);
    ASSERT_EQ(board().selectedTab, 1);
    {
        auto rec = paint();
        const auto ls = labels(*rec);
        EXPECT_TRUE(has(ls, "Chưa có dữ liệu"));
        EXPECT_TRUE(has(ls, "Điểm"));
    }
    board().reset();
    board().show();
    auto rec = paint();
    const auto ls = labels(*rec);
    EXPECT_TRUE(has(ls, "Chưa có dữ liệu"));
    EXPECT_TRUE(has(ls, "Giá trị"));
}

TEST_F(RankBoardTest, TabsSwitchTheListScrollsAndTheBoardCloses) {
    std::vector<Tab> tabs = kTabs;
    tabs.push_back({"Đông người", "Số", manyRows(100)});
    reply(replyOf(tabs));
    board().open();
    const auto sent = sentOf(Cmd::PANEL);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{9, 0}));
    RankBoard& b = board();
    const int32_t tab3y = b.tabY + 4 + 23 * 3 + 10;

    // A drag of 4 pixels is a tap and selects the tab under it.
    gametest::press(b.tabX + 30, tab3y);
    b.updateKey();
    gametest::dragTo(b.tabX + 30, tab3y + 4);
    b.updateKey();
    gametest::release(b.tabX + 30, tab3y + 4);
    b.updateKey();
    ASSERT_EQ(b.selectedTab, 3);
    EXPECT_EQ(b.scroll.maxY, 100 * 22 - b.listH);

    // In the list: 5 pixels up scroll by 5 and choose nothing; the wheel steps 22 within the list.
    const int32_t lx = b.contentX + 50, ly = b.listY + 40;
    gametest::press(lx, ly);
    b.updateKey();
    gametest::dragTo(lx, ly - 5);
    b.updateKey();
    EXPECT_EQ(b.scroll.offsetY, 5);
    EXPECT_FALSE(GameCanvas::pressValid) << "the release is no tap";
    gametest::release(lx, ly - 5);
    b.updateKey();
    EXPECT_EQ(b.selectedTab, 3);
    EXPECT_FALSE(b.dragging);
    gametest::press(lx, ly);
    b.updateKey();
    gametest::dragTo(lx, ly - 4000);
    b.updateKey();
    EXPECT_EQ(b.scroll.offsetY, b.scroll.maxY) << "within the largest offset";
    gametest::release(lx, ly);
    b.updateKey();
    // The wheel over the list on desktop; beside it, it is not the board's.
    GameCanvas::clearPointer();
    Main::isPC = true;
    GameCanvas::mouseX = lx, GameCanvas::mouseY = ly;
    for (const auto& [delta, target] : {std::pair{1, b.scroll.maxY - 22}, {-3, b.scroll.maxY}, {100, 0}}) {
        GameCanvas::scrollDelta = delta;
        b.updateKey();
        EXPECT_EQ(b.scroll.targetY, target) << delta;
        EXPECT_EQ(GameCanvas::scrollDelta, 0);
    }
    GameCanvas::mouseX = b.tabX + 5;
    GameCanvas::scrollDelta = 1;
    b.updateKey();
    EXPECT_EQ(GameCanvas::scrollDelta, 1);
    GameCanvas::scrollDelta = 0;
    Main::isPC = false;

    // A tab with few rows never scrolls; the selected tab's tap changes nothing.
    tap(b.tabX + 30, b.tabY + 14);
    EXPECT_EQ(b.selectedTab, 0);
    EXPECT_EQ(b.scroll.maxY, 0);
    EXPECT_EQ(b.scroll.offsetY, 0);
    tap(b.tabX + 30, b.tabY + 14);
    EXPECT_EQ(b.selectedTab, 0);

    // The close button, and the confirm key and key 4, close it; reopened, the tabs are there.
    struct Way {
        const char* what;
        int key;
    };
    for (const Way w : {Way{"close button", -1}, Way{"confirm key", 5}, Way{"key 4", 4}}) {
        b.show();
        ASSERT_EQ(GameCanvas::currentScreen, RankBoard::instance) << w.what;
        if (w.key < 0) tap(b.panelX + b.panelW - 10, b.panelY + 10);
        else GameCanvas::keysPressed[size_t(w.key)] = true, b.updateKey();
        EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance) << w.what;
        EXPECT_FALSE(b.shown) << w.what;
        EXPECT_EQ(b.tabs.size(), 4u);
    }
    // The classic interface: no request, no board; one open closes on its next update.
    recorder.sent.clear();
    b.show();
    GameCanvas::isNewInterface = false;
    b.update();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    b.open();
    EXPECT_TRUE(sentOf(Cmd::PANEL).empty());
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

TEST_F(RankBoardTest, TheBoardFollowsTheScreenSizeAndItsFallbacks) {
    IvraSkin::ensureLoaded();
    ASSERT_TRUE(IvraSkin::panelBackground);
    const int32_t w = IvraSkin::panelBackground->getWidth(), h = IvraSkin::panelBackground->getHeight();
    for (const auto& [sw, sh] : {std::pair{480, 320}, {640, 360}}) {
        gametest::setCanvas(sw, sh);
        board().show();
        board().update();
        const int32_t x0 = sw / 2 - w / 2, y0 = sh / 2 - h / 2;
        EXPECT_EQ((std::vector<int32_t>{board().panelX, board().panelY, board().tabX, board().tabY, board().contentX}),
                  (std::vector<int32_t>{x0 + 10, y0 - 8, x0 + 69, y0 + 26, x0 + 147}))
            << sw;
        EXPECT_EQ(board().tabH, std::clamp(h - 55, 100, 195));
        EXPECT_EQ(board().contentW, std::clamp(w - 165, 180, 278));
        EXPECT_EQ(board().listY, board().contentY + 23);
        EXPECT_EQ(board().listH, board().tabH - 23);
    }
    // The close button's square at the panel's top right, on the screen also where the panel is
    // larger than the screen (a phone of 428 x 240).
    for (const auto& [sw, sh] : {std::pair{480, 320}, {428, 240}}) {
        gametest::setCanvas(sw, sh);
        board().layout();
        EXPECT_EQ(board().closeX, std::min(board().panelX + board().panelW - 19, sw - 20)) << sw;
        EXPECT_EQ(board().closeY, std::max(board().panelY + 1, 0)) << sw;
    }
    gametest::setCanvas(480, 320);
    // Without the panel picture: 480 x 250 and the classic frame.
    IvraSkin::panelBackground.reset();
    board().layout();
    EXPECT_EQ(board().panelW, 480);
    EXPECT_EQ(board().tabH, 195);
    EXPECT_EQ(board().contentW, 278);
    const RankBoard::Column name = board().column(1), value = board().column(2), time = board().column(3);
    EXPECT_EQ(name.w, 74);
    EXPECT_EQ(value.x, name.x + 74);
    EXPECT_EQ(time.x, value.x + 72);
    mediatest::RecordingScope rec;
    DrawContext g;
    board().paint(g);
    EXPECT_FALSE(rec.rec().calls().empty());
}

}  // namespace
