// The zone list and the new interface's zone window: the reader of message 29 (ranked players, a
// list cut short, a count of 128 or more), who opens what when the list arrives, the window's
// layout on a table of screen sizes, the cell under a tap with its gaps, the taps that close it,
// keep it or ask for another zone, the wheel and the down key, and the rows it paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "PointerInput.h"
#include "auto/ModSettings.h"
#include "core/NoticeBox.h"
#include "game/UIZone.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "testserver/world/ZonesPart.h"
#include "ui2/IvraImages.h"
#include "world/MapFixture.h"

using gametest::GameTest;
using gametest::press;
using gametest::release;
using host::testing::DrawCall;
using testserver::Body;
using testserver::ZonesPart;

namespace {

class ZoneWindowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::zoom = 1;
        IvraImages::resetState();
        UIZone::resetState();
        ModSettings::resetState();
        GameCanvas::isNewInterface = true;
        GameCanvas::isTouch = true;
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
        GameCanvas::scrollDelta = 0;
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
        game().show();
        recorder.sent.clear();
        auto& me = *Char::me();
        me.hp = me.hpFull = 100;
        me.state = Char::STATE_STAND;
    }
    void TearDown() override {
        UIZone::resetState();
        ModSettings::resetState();
        NoticeBox::close();
        GameCanvas::panel = savedPanel;
        GameCanvas::scrollDelta = 0;
        Main::isPC = false;
        GameTest::TearDown();
    }
    static GameScr& game() { return GameScr::getInstance(); }
    static UIZone& window() { return UIZone::getInstance(); }
    static bool windowShown() { return UIZone::instance && GameCanvas::currentScreen == UIZone::instance; }
    // The list of n zones numbered from 0, none ranked, the player asking for it first.
    static void receive(const Body& list, bool asked = true) {
        ModSettings::getInstance().zoneListRequested = asked;
        gametest::dispatch(Cmd::ZONE_LIST, list);
    }
    static Body zones(int n) {
        Body b;
        b.i8(n);
        for (int i = 0; i < n; ++i) b.i8(i).i8(i % 3).i8(i).i8(20).i8(0);
        return b;
    }
    // A tap (press, then release, each in its own update) at logical (x, y).
    static void tap(int32_t x, int32_t y) {
        press(x, y);
        window().updateKey();
        release(x, y);
        window().updateKey();
    }
    // The point of zone i's cell in the shown list.
    static std::pair<int32_t, int32_t> cellOf(int32_t i) {
        const UIZone& w = window();
        return {w.listX + (i % 2 == 1 ? w.columnW + 4 : 0) + 10, w.listY + UIZone::kRowPitch * (i / 2) - w.scroll.offsetY + 10};
    }

    size_t readerWarnings() const {
        size_t n = 0;
        for (const auto& w : warnings()) n += w.rfind("Loi ham OPEN UIZONE ", 0) == 0;
        return n;
    }

    std::shared_ptr<TabPanel> savedPanel;
};

TEST_F(ZoneWindowTest, TheReaderKeepsRankedPlayersAndWhatACutListReadAndRefusesANegativeCount) {
    receive(ZonesPart::zoneList(false), false);
    EXPECT_EQ(readerWarnings(), 0u);
    EXPECT_EQ(game().zoneIds, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(game().zoneStates, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(game().zonePlayers, (std::vector<int32_t>{4, 12, 20, 0, 9}));
    EXPECT_EQ(game().zoneMaxPlayers, (std::vector<int32_t>(5, 20)));
    EXPECT_EQ(game().zoneTopNameA, (std::vector<std::string>{"", "Lôi Vũ", "", "", ""}));
    EXPECT_EQ(game().zoneTopNameB[1], "Thanh Mộc");
    EXPECT_EQ(game().zoneTopRankA[1], 1);
    EXPECT_EQ(game().zoneTopRankB[1], 7);
    EXPECT_FALSE(windowShown()) << "not asked for: only stored";

    // Cut short in the third zone: the zones read stay, those the list never reached are no zone.
    receive(ZonesPart::zoneList(true), false);
    EXPECT_EQ(readerWarnings(), 1u);
    EXPECT_EQ(game().zoneIds, (std::vector<int32_t>{0, 1, 2, -1, -1}));
    EXPECT_EQ(game().zoneTopNameA[1], "Lôi Vũ");

    // A count of 128 or more is negative as a signed byte: refused, the list before it kept.
    for (const int count : {128, 200, 255}) {
        receive(zones(3), false);
        const size_t before = readerWarnings();
        receive(Body().i8(count).i8(7).i8(0).i8(1).i8(20).i8(0), false);
        EXPECT_EQ(readerWarnings(), before + 1) << count;
        EXPECT_EQ(game().zoneIds, (std::vector<int32_t>{0, 1, 2})) << count;
    }
    // A ranked-players byte other than 1 brings no names.
    receive(Body().i8(1).i8(5).i8(0).i8(1).i8(20).i8(2), false);
    EXPECT_EQ(game().zoneIds, (std::vector<int32_t>{5}));
    EXPECT_EQ(game().zoneTopNameA, (std::vector<std::string>{""}));
}

TEST_F(ZoneWindowTest, AnAskedListOpensTheWindowEvenWhenCutAndClearsTheRequest) {
    NoticeBox::show("Xin chờ", std::nullopt, 100);
    receive(ZonesPart::zoneList(true));
    EXPECT_FALSE(NoticeBox::showing) << "the wait notice goes";
    EXPECT_TRUE(windowShown());
    EXPECT_FALSE(ModSettings::getInstance().zoneListRequested);
    EXPECT_TRUE(GameScr::isLoadingMap) << "the game screen sends no ready request when it comes back";
    EXPECT_FALSE(GameCanvas::panel->isShown);
    window().close();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(GameScr::isLoadingMap);

    // Without the new interface the window gives way to the game screen, and an asked list opens
    // the classic panel's zone page.
    GameCanvas::isNewInterface = false;
    window().show();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    receive(ZonesPart::zoneList(false));
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_TRUE(GameCanvas::panel->isShown);
    EXPECT_EQ(GameCanvas::panel->panelType, TabPanel::ZONES);
}

TEST_F(ZoneWindowTest, TheWindowFollowsItsImagesOrFallsBackToTheScreenSize) {
    struct Case {
        int32_t w, h;
        bool images;
        int32_t panelX, panelY, panelW, panelH, closeX, titleX, listW, listH, columnW;
    };
    const Case cases[] = {
        // The generated window is 300 x 200, its close button 22 wide and its title plate 100.
        {480, 320, true, 90, 60, 300, 200, 365, 199, 226, 120, 111},
        {800, 480, false, 220, 120, 360, 240, 557, 359, 286, 160, 141},
        {200, 150, false, 4, 4, 192, 142, 173, 59, 118, 62, 57},
        {60, 60, false, 4, 4, 52, 52, 33, -11, 1, 1, 1},
    };
    receive(zones(5));
    for (const Case& c : cases) {
        gametest::setCanvas(c.w, c.h);
        UIZone& w = window();
        if (!c.images) w.imgPanel = w.imgClose = w.imgTitle = nullptr;
        w.layout();
        w.setUpList(true);
        const std::vector<int32_t> got = {w.panelX, w.panelY, w.panelW, w.panelH, w.closeX, w.titleX, w.listW, w.listH, w.columnW};
        EXPECT_EQ(got, (std::vector<int32_t>{c.panelX, c.panelY, c.panelW, c.panelH, c.closeX, c.titleX, c.listW, c.listH,
                                             c.columnW}))
            << c.w << "x" << c.h;
        EXPECT_EQ(w.listX, w.panelX + 50);
        EXPECT_EQ(w.listY, w.panelY + 38);
        EXPECT_EQ(w.closeY, w.panelY + 3);
        EXPECT_EQ(w.titleY, w.panelY - 2);
        // Five zones are three rows of 32.
        EXPECT_EQ(w.scroll.maxY, std::max(0, 96 - w.listH)) << c.w << "x" << c.h;
    }
}

TEST_F(ZoneWindowTest, FiveZonesFillThreeRowsAndTheGapsBetweenRowsAndColumnsChooseNothing) {
    receive(zones(5));
    const UIZone& w = window();
    const int32_t x0 = w.listX, x1 = w.listX + w.columnW + 4, y = w.listY;
    struct Case {
        int32_t x, y, index;
    };
    const Case cases[] = {
        {x0, y, 0},
        {x0 + w.columnW, y + 28, 0},
        {x1, y, 1},
        {x1 + w.columnW, y + 5, 1},
        {x0, y + 32, 2},
        {x0 + 5, y + 64 + 5, 4},       // the fifth zone: left column of the third row
        {x1 + 5, y + 64 + 5, -1},      // nothing beside it
        {x0 + 5, y + 30, -1},          // 30 below a row's top: the gap
        {x0 + 5, y + 64 + 29, -1},
        {x0 + w.columnW + 2, y + 5, -1},  // between the columns
        {x0 - 1, y + 5, -1},
        {x0 + 5, y - 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(w.zoneIndexAt(c.x, c.y), c.index) << c.x - w.listX << "," << c.y - w.listY;
}

TEST_F(ZoneWindowTest, AnotherZoneIsAskedForOnceTheCurrentOneKeepsTheWindowAndTheDeadOnlyClose) {
    TileMap::zoneId = 0;
    receive(ZonesPart::zoneList(false));
    ASSERT_TRUE(windowShown());
    auto [cx, cy] = cellOf(0);
    tap(cx, cy);
    EXPECT_TRUE(windowShown()) << "the current zone";
    // A drag over the list chooses nothing.
    std::tie(cx, cy) = cellOf(3);
    press(cx, cy);
    window().updateKey();
    gametest::dragTo(cx, cy - 30);
    window().updateKey();
    release(cx, cy - 30);
    window().updateKey();
    EXPECT_TRUE(windowShown()) << "a drag";
    EXPECT_TRUE(sentOf(Cmd::CHANGE_ZONE).empty());

    // A tap held for a while on zone 3 (right column, second row) is a click too.
    std::tie(cx, cy) = cellOf(3);
    press(cx, cy);
    for (int i = 0; i < 10; ++i) window().updateKey();
    release(cx, cy);
    window().updateKey();
    EXPECT_FALSE(windowShown());
    const auto sent = sentOf(Cmd::CHANGE_ZONE);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_FALSE(sent[0].bytes.empty());
    EXPECT_EQ(sent[0].bytes[0], 3) << "the zone's place in the list";
    EXPECT_TRUE(NoticeBox::showing && NoticeBox::withSpinner) << "the wait notice";

    // A dead character's choice closes the window and asks for nothing.
    for (const auto& [hp, state] : {std::pair<int64_t, int32_t>{0, Char::STATE_STAND}, {100, Char::STATE_DEAD}}) {
        recorder.sent.clear();
        Char::me()->hp = hp;
        Char::me()->state = state;
        receive(ZonesPart::zoneList(false));
        ASSERT_TRUE(windowShown());
        std::tie(cx, cy) = cellOf(3);
        tap(cx, cy);
        EXPECT_FALSE(windowShown()) << hp << " " << state;
        EXPECT_TRUE(sentOf(Cmd::CHANGE_ZONE).empty()) << hp << " " << state;
    }
}

TEST_F(ZoneWindowTest, TapsOutsideOrOnTheCloseButtonCloseItAndAnEmptyListOnlyCloses) {
    struct Case {
        const char* what;
        int zones;
        bool onClose;
    };
    for (const Case c : {Case{"outside", 5, false}, Case{"close button", 5, true}, Case{"empty, outside", 0, false}}) {
        receive(zones(c.zones));
        ASSERT_TRUE(windowShown()) << c.what;
        const UIZone& w = window();
        // Inside the window but on no zone: it stays.
        tap(w.panelX + 5, w.panelY + w.panelH - 5);
        EXPECT_TRUE(windowShown()) << c.what;
        if (c.onClose) tap(w.closeX + 2, w.closeY + 2);
        else tap(w.panelX - 3, w.panelY + 5);
        EXPECT_FALSE(windowShown()) << c.what;
    }
    EXPECT_TRUE(sentOf(Cmd::CHANGE_ZONE).empty());
}

TEST_F(ZoneWindowTest, TheWheelScrolls32APointAndTheDownKeyCloses) {
    receive(zones(40));
    UIZone& w = window();
    ASSERT_GT(w.scroll.maxY, 64);
    Main::isPC = true;
    GameCanvas::mouseX = w.listX + 10;
    GameCanvas::mouseY = w.listY + 10;
    GameCanvas::scrollDelta = -2;
    w.updateKey();
    EXPECT_EQ(w.scroll.targetY, 64);
    EXPECT_EQ(GameCanvas::scrollDelta, 0);
    GameCanvas::scrollDelta = 5;
    w.updateKey();
    EXPECT_EQ(w.scroll.targetY, 0);
    GameCanvas::scrollDelta = -100;
    w.updateKey();
    EXPECT_EQ(w.scroll.targetY, w.scroll.maxY);
    // The list eases to it; a tap then chooses the zone shown under it.
    for (int i = 0; i < 60; ++i) w.update();
    EXPECT_EQ(w.scroll.offsetY, w.scroll.maxY);
    GameCanvas::keysPressed[22] = true;
    w.updateKey();
    EXPECT_FALSE(windowShown());
    EXPECT_FALSE(GameCanvas::keysPressed[22]);
}

TEST_F(ZoneWindowTest, OnlyTheRowsInTheListArePaintedEachWithItsStateIconAndLoad) {
    mediatest::RecordingScope rec;
    receive(ZonesPart::zoneList(false));
    UIZone& w = window();
    rec.rec().clear();
    DrawContext g;
    w.paint(g);
    std::vector<std::string> texts;
    for (const auto& l : rec.rec().callsOf(DrawCall::Op::DrawLabel)) texts.push_back(l.text);
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    for (const char* t : {"Khu vực", "Khu vực hiện tại: 0", "Dân số: 12/20", "Dân số: 20/20", "Tổ đội: 0", "4"})
        EXPECT_TRUE(has(t)) << t;
    const auto all = maptest::blits(rec.rec());
    const auto at = [&](const std::shared_ptr<Image>& img) { return maptest::blitsOf(all, maptest::textureOf(img)); };
    // Zone 2 is full (state 2) in the left column of the second row.
    const auto full = at(w.imgState2);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].x, w.listX + 2);
    EXPECT_EQ(full[0].y, w.listY + 32 + 2);
    EXPECT_EQ(at(w.imgState0).size() + at(w.imgState1).size(), 4u);

    // Of forty zones only the rows that reach into the list are drawn.
    receive(zones(40));
    rec.rec().clear();
    w.paint(g);
    const size_t rows = size_t(w.listH / 32 + 1);
    const auto icons = maptest::blits(rec.rec());
    size_t drawn = 0;
    for (const auto& img : {w.imgState0, w.imgState1, w.imgState2}) drawn += maptest::blitsOf(icons, maptest::textureOf(img)).size();
    EXPECT_EQ(drawn, 2 * rows);
}

}  // namespace
