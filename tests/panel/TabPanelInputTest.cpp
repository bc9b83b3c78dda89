// The classic panel's keys, taps, drags and scrolling, driven through the harness: the real entry
// object runs, the events enter as a player's do (device pixels), and each tick is one fixed tick
// of the injected clock. Desktop and phone.
#include <gtest/gtest.h>

#include <memory>

#include "PanelFixture.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/InfoMessage.h"
#include "media/DrawContext.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "support/Harness.h"
#include "support/SentRecorder.h"
#include "world/TileMap.h"

using paneltest::items;

namespace {

test::HarnessOptions screen(host::Platform platform) {
    test::HarnessOptions o;
    o.width = 1200;
    o.height = 600;
    o.platform = platform;
    o.fixedMetricsText = true;
    return o;
}

// Each test and platform gets its own harness, built in the constructor, and a game launched in
// SetUp. Static state such as Char::me() is not held by the fixture, so a test sets the parts of
// it that it reads.
class PanelInput : public ::testing::TestWithParam<host::Platform> {
protected:
    PanelInput() : h(screen(GetParam())) { Main::mainThreadName = "Main"; }

    // The launch and its ten ticks come first because the two checks at the end need the panel and
    // a screen to exist. Both are fatal: a failure keeps the body from running and panel() from
    // dereferencing null.
    void SetUp() override {
        main = std::make_shared<Main>();
        h.launch(main);
        h.tick(10);
        TextTable::setLanguage(0);
        quiet();
        ASSERT_TRUE(GameCanvas::panel);
        ASSERT_TRUE(GameCanvas::currentScreen) << "the panel's input runs over a screen";
    }
    // Nothing above the panel takes the input.
    static void quiet() {
        GameCanvas::currentDialog.reset();
        ChatPopup::current.reset();
        ChatPopup::serverPopup.reset();
        GameCanvas::menu->hide();
        NoticeBox::close();
    }
    static TabPanel& panel() { return *GameCanvas::panel; }
    float device(int32_t v) const { return float(v * DrawContext::zoom); }
    // Input reaches the canvas with a frame of no game time; the panel reacts on the next tick.
    void press(int32_t x, int32_t y) {
        h.press(device(x), device(y));
        step();
    }
    void dragTo(int32_t x, int32_t y) {
        h.drag(device(x), device(y));
        step();
    }
    void release(int32_t x, int32_t y) {
        h.release(device(x), device(y));
        step();
    }
    void tapKey(host::Key k) {
        // Down and up go in with separate frames of no time, and a single tick follows them both.
        // A tapKey therefore costs one tick, just as a press or a release does.
        h.key(k, true);
        h.frame(0);
        h.key(k, false);
        step();
    }
    void step() {
        // quiet() stands between the frame and the tick, so a dialog or menu left by earlier ticks
        // is gone before the panel looks at the input. A menu opened by the tick itself is still
        // there when step() returns.
        h.frame(0);
        quiet();
        h.tick();
    }
    void ticks(int n) {
        // quiet() runs before each tick, so a menu opened by an earlier tick than the last is
        // hidden again on return.
        for (int i = 0; i < n; ++i) {
            quiet();
            h.tick();
        }
    }
    // A shown list of n friends, slid in and past its opening ticks.
    void openFriends(int n) {
        // The list is built from nothing, so a test can call this again for a fresh case. The 25
        // ticks are also more than the ten a tapped row waits.
        auto& p = panel();
        p.friends.clear();
        for (int i = 0; i < n; ++i) p.friends.add(std::make_shared<InfoMessage>("Sức mạnh " + std::to_string(i)));
        p.openFriends();
        p.show();
        ticks(25);
    }
    // A slow drag from y0 that ends with the last two steps a and b pixels long, then the release.
    void dragAndRelease(int32_t x, int32_t y0, int32_t a, int32_t b) {
        press(x, y0);
        int32_t y = y0;
        // The slow steps take the sign of a, so the whole drag runs one way: with 6 and 5 the
        // pointer passes +10, +20, +30 and +36 and ends at +41. The release is at that same point
        // and adds no movement.
        const int32_t slow = a > 0 ? 10 : -10;
        for (const int32_t d : {slow, slow, slow, a, b}) {
            y += d;
            dragTo(x, y);
        }
        release(x, y);
    }

    test::Harness h;
    std::shared_ptr<Main> main;
    test::SentRecorder recorder;
};

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, PanelInput, ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

TEST_P(PanelInput, AFlickOfElevenPixelsThrowsTheListAndTenStopsIt) {
    // The last two steps decide together, and the speed has the opposite sign: 6 + 5 = 11 gives
    // -1000, 5 + 5 = 10 gives 0, although the 30 slow pixels before them are the same. An upward
    // drag mirrors this.
    const struct {
        int32_t a, b, speed;
    } cases[] = {{6, 5, -1000}, {5, 5, 0}, {-6, -5, 1000}, {-5, -5, 0}};
    for (const auto& c : cases) {
        openFriends(200);
        auto& p = panel();
        // Both values are set so that the list is at rest. 200 rows of 24 pixels make 4800, so
        // 2000 leaves room to scroll either way.
        p.scrollTarget = p.scrollY = 2000;
        // The slow part moves down; the last two steps decide.
        dragAndRelease(100, c.a > 0 ? p.listY + 10 : p.listY + p.listH - 10, c.a, c.b);
        EXPECT_EQ(p.kineticSpeed, c.speed) << c.a << "+" << c.b;
        EXPECT_EQ(p.selectedRow, -1) << "a drag selects nothing";
        const int32_t y = p.scrollY;
        ticks(1);
        EXPECT_EQ(p.scrollY - y, c.speed / 100) << "ten pixels a tick against the flick, or still";
        ticks(60);
        EXPECT_EQ(p.kineticSpeed, 0) << "the throw slows to a stop";
    }
}

TEST_P(PanelInput, ATapSelectsItsRowAtOnceAndRunsItTenTicksLater) {
    openFriends(30);
    auto& p = panel();
    // Five pixels into a row of 24, with the list unscrolled: row 2 is at listY + 53.
    const auto rowY = [&p](int32_t row) { return p.listY + 24 * row + 5; };
    press(100, rowY(2));
    release(100, rowY(2));
    EXPECT_EQ(p.selectedRow, 2);
    EXPECT_EQ(p.pendingAction, 10);
    ticks(9);
    EXPECT_EQ(p.pendingAction, 1);
    ticks(1);
    EXPECT_EQ(p.pendingAction, 0);
    EXPECT_EQ(p.selectedByTab[0], 2) << "the row is remembered when it fires";

    // Holding still six ticks selects without the release; the release fires on the next tick.
    press(100, rowY(1));
    // The press has already run a tick of its own, which is not among the six. Row 2 may still be
    // selected from the tap, so the check is only that row 1 is not.
    ticks(4);
    EXPECT_NE(p.selectedRow, 1);
    ticks(2);
    EXPECT_EQ(p.selectedRow, 1) << "six ticks held after the press";
    release(100, rowY(1));
    EXPECT_EQ(p.pendingAction, 1);
    // A tap below the last row selects nothing.
    openFriends(2);
    // Two friends fill rows 0 and 1, so row 3 is empty space.
    press(100, rowY(3));
    release(100, rowY(3));
    EXPECT_EQ(p.selectedRow, -1);
}

TEST_P(PanelInput, TheRowsMenuOpensOnThe10thTickAfterATapThe1stAfterAHoldAndThe2ndAfterFire) {
    const struct {
        const char* how;
        int ticks;
    } cases[] = {{"tap", 10}, {"hold", 1}, {"fire", 2}};
    // The count starts after the last release or key, whose own tick is not in it. The tap's 10
    // and the hold's 1 are the pendingAction values the test above finds after the same gestures.
    for (const auto& c : cases) {
        const std::string how = c.how;
        if (how == "fire" && GetParam() == host::Platform::Phone) continue;
        openFriends(5);
        auto& p = panel();
        const int32_t y = p.listY + 24 * 2 + 5;
        if (how == "tap") {
            press(100, y);
            release(100, y);
        } else if (how == "hold") {
            press(100, y);
            ticks(6);
            release(100, y);
        } else {
            // The keys walk to row 2 from wherever the opened list stands. Ten is only a bound:
            // keys that do nothing end in the check below, not in an endless loop.
            for (int i = 0; i < 10 && p.selectedRow != 2; ++i) tapKey(p.selectedRow < 2 ? host::Key::Down : host::Key::Up);
            tapKey(host::Key::Return);
        }
        ASSERT_EQ(p.selectedRow, 2) << how;
        int n = 0;
        while (!GameCanvas::menu->showing && n < 20) {
            h.tick();
            ++n;
        }
        EXPECT_EQ(n, c.ticks) << how;
        ASSERT_TRUE(GameCanvas::menu->showing) << how;
        EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, "Chat") << how;
        EXPECT_EQ(p.entryIndex, 2) << how;
        GameCanvas::menu->hide();
    }
}

TEST_P(PanelInput, ADragOnAMovingListNeitherSelectsNorThrowsAndTheEndsSpringBack) {
    openFriends(200);
    auto& p = panel();
    p.scrollTarget = p.scrollY = 2000;
    const int32_t top = p.listY + 10, bottom = p.listY + p.listH - 10;
    dragAndRelease(100, top, 8, 8);
    ASSERT_NE(p.kineticSpeed, 0);
    ticks(2);
    // Stopped by the press; the short drag that follows selects nothing and throws nothing.
    press(100, top);
    EXPECT_EQ(p.kineticSpeed, 0);
    // Thirty pixels in one step is more than the eleven that throw a list at rest. The difference
    // is that this press landed on a list still moving from the throw.
    dragTo(100, top + 30);
    release(100, top + 30);
    EXPECT_EQ(p.kineticSpeed, 0);
    EXPECT_EQ(p.selectedRow, -1);
    EXPECT_EQ(p.pendingAction, 0);

    // Pulled past the end the list follows at half the speed and springs back on release.
    ticks(40);
    p.scrollTarget = p.scrollY = p.scrollMax;
    press(100, bottom);
    // The first step starts at the end and counts in full, 20. The second starts beyond it and
    // counts half, 40 / 2 = 20, so scrollY stands 40 past scrollMax.
    dragTo(100, bottom - 20);
    dragTo(100, bottom - 60);
    // The pull moves scrollY alone; scrollTarget stays at the end, which is where the list is
    // found after the release.
    EXPECT_EQ(p.scrollTarget, p.scrollMax);
    EXPECT_EQ(p.scrollY, p.scrollMax + 20 + 20) << "20 then 40 pixels pulled: the first at full speed";
    release(100, bottom - 60);
    ticks(40);
    EXPECT_EQ(p.scrollY, p.scrollMax);
}

TEST_P(PanelInput, TheCloseButtonTheRightSoftKeyAndATapBesideThePanelClose) {
    auto& p = panel();
    const auto tapAt = [this](int32_t x, int32_t y) {
        press(x, y);
        release(x, y);
    };
    const struct {
        const char* how;
    } cases[] = {{"close button"}, {"right soft key"}, {"beside"}};
    // Only the first step back differs between the cases; the two after it use the soft key each
    // time.
    for (const auto& c : cases) {
        openFriends(3);
        ASSERT_TRUE(p.isShown);
        const std::string how = c.how;
        if (how == "close button") tapAt(p.closeCommand->x + 2, p.closeCommand->y + 2);
        else if (how == "right soft key") tapKey(host::Key::F2);
        else tapAt(GameCanvas::width - 20, GameCanvas::height / 2);
        // Back from friends: the account list, shown in place; back again the main menu, then shut.
        EXPECT_EQ(p.panelType, TabPanel::ACCOUNT) << how;
        tapKey(host::Key::F2);
        EXPECT_EQ(p.panelType, TabPanel::MAIN) << how;
        tapKey(host::Key::F2);
        ticks(30);
        EXPECT_FALSE(p.isShown) << how;
    }
}

TEST_P(PanelInput, KeysMoveTheSelectionAndWrapAndTheTextPageStepsThreeRows) {
    if (GetParam() == host::Platform::Phone) GTEST_SKIP() << "the phone's digit keys move only on the game screen";
    openFriends(10);
    auto& p = panel();
    p.selectedRow = 0;
    tapKey(host::Key::Up);
    EXPECT_EQ(p.selectedRow, 9) << "up from the first row wraps to the last";
    tapKey(host::Key::Down);
    EXPECT_EQ(p.selectedRow, 0);
    tapKey(host::Key::Down);
    EXPECT_EQ(p.selectedRow, 1);
    EXPECT_EQ(p.selectedByTab[0], 1);

    TabPanel::infoLines.assign(40, "dòng");
    // The panel is turned into the text page by hand and then sized, so the keys below work on 40
    // lines, not on the ten friends.
    p.panelType = TabPanel::STATS_TEXT;
    p.setType(0);
    p.sizeCurrentTab();
    // 4 - 3 = 1; then 1 - 3 would fall below zero and ends at 0, without the wrap of the friends
    // list; 0 + 3 = 3.
    p.selectedRow = 4;
    tapKey(host::Key::Up);
    EXPECT_EQ(p.selectedRow, 1);
    tapKey(host::Key::Up);
    EXPECT_EQ(p.selectedRow, 0) << "stops at the first row";
    tapKey(host::Key::Down);
    EXPECT_EQ(p.selectedRow, 3);
}

TEST_P(PanelInput, TheConsignmentListAsksForTheNextAndPreviousServerPagesAndWraps) {
    if (GetParam() == host::Platform::Phone) GTEST_SKIP() << "keys: the desktop's";
    auto& p = panel();
    // Five goods on the first tab make row 4 its last, from which Down leaves the page.
    Char::me()->shopTabs = {items(5), items(5), items(5), items(5), items(2)};
    p.typeTabs[TabPanel::SHOP] = {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}};
    p.openShop(2);
    p.show();
    ticks(25);
    p.serverPageCount[0] = 3;
    const struct {
        int page, row;
        host::Key key;
        int8_t asked;
    } cases[] = {{0, 4, host::Key::Down, 1}, {2, 4, host::Key::Down, 0}, {0, 0, host::Key::Up, 2}, {1, 0, host::Key::Up, 0}};
    // With three pages, Down from page 2 asks for 0 and Up from page 0 asks for 2. Page and row
    // are set by hand, so no case depends on what the one before it left.
    for (const auto& c : cases) {
        recorder.sent.clear();
        p.serverPage[0] = c.page;
        p.selectedRow = c.row;
        tapKey(c.key);
        std::vector<test::Sent> pages;
        for (const auto& s : recorder.sent)
            if (s.cmd == Cmd::CONSIGN) pages.push_back(s);
        ASSERT_EQ(pages.size(), 1u) << c.page << " " << c.row;
        EXPECT_EQ(pages[0].bytes, (std::vector<int8_t>{4, 0, c.asked}));
    }
}

TEST_P(PanelInput, TheRightKeyOnTheChestsLastTabMovesTheKeysToTheSecondPanel) {
    if (GetParam() == host::Platform::Phone) GTEST_SKIP() << "keys: the desktop's";
    Char::me()->box = items(5);
    Char::me()->bag = items(8);
    auto& p = panel();
    p.openChest();
    p.show();
    ticks(25);
    ASSERT_TRUE(GameCanvas::panel2) << "a wide screen shows two panels";
    // Nothing is selected on the first panel, so the row 0 checked at the end shows that a key has
    // selected it.
    p.selectedRow = -1;
    tapKey(host::Key::Right);
    EXPECT_TRUE(GameCanvas::panel2Focused);
    EXPECT_EQ(p.currentTab, 0);
    // The bag on the second panel: right on its last page hands over nothing more, left on its
    // first page gives the keys back to the first panel's first row.
    auto& second = *GameCanvas::panel2;
    second.selectedRow = 0;
    tapKey(host::Key::Left);
    EXPECT_FALSE(GameCanvas::panel2Focused);
    EXPECT_EQ(p.selectedRow, 0);
}

TEST_P(PanelInput, ATabTapSwitchesAndSizesTheTabAndATapOnTheShownTabScrollsToTheTop) {
    Char::me()->worn = items(2);
    Char::me()->bag = items(60);
    Char::me()->box = items(3);
    GameCanvas::panel2.reset();
    auto& p = panel();
    // Two tabs on one panel when two panels do not fit: here the chest as a narrow one would.
    p.typeTabs[TabPanel::CHEST] = {{"Rương", "Đồ"}, {"Hành", "Trang"}};
    p.panelType = TabPanel::CHEST;
    p.setType(0);
    p.sizeCurrentTab();
    p.show();
    ticks(25);
    // There is one row more than there are entries: three in the box give 4, and a bag page of
    // twenty gives 21.
    EXPECT_EQ(p.rowCount, 4);
    const int32_t x1 = p.tabStripX + p.tabWidth + 5;
    press(x1, 60);
    release(x1, 60);
    EXPECT_EQ(p.currentTab, 1);
    EXPECT_EQ(p.rowCount, 21) << "the bag's first page";
    EXPECT_EQ(p.lastTabByType[TabPanel::CHEST], 1);
    // This tab is already the shown one, so the same tap no longer switches; it sends the list's
    // target back to 0.
    p.scrollTarget = p.scrollY = 100;
    press(x1, 60);
    release(x1, 60);
    EXPECT_EQ(p.scrollTarget, 0);
}

TEST_P(PanelInput, TheRightSoftKeyInThePlanetMapReturnsToTheMainMenu) {
    TabPanel::setMainTabs(3);
    auto& p = panel();
    p.openMain();
    p.show();
    ticks(25);
    p.openMapPanel();
    ASSERT_EQ(p.panelType, TabPanel::MAP);
    tapKey(host::Key::F2);
    EXPECT_EQ(p.panelType, TabPanel::MAIN);
    EXPECT_TRUE(p.isShown);
    EXPECT_EQ(p.slideOffset, 0);
}

TEST_P(PanelInput, ThePlanetMapsRowActionLetsItsImageGoAndReturnsToTheMainMenu) {
    TabPanel::setMainTabs(3);
    auto& p = panel();
    p.openMain();
    p.show();
    ticks(25);
    p.openMapPanel();
    ASSERT_EQ(p.panelType, TabPanel::MAP);
    // Any value but 255 would do here: the check below then shows that the row action resets it.
    TileMap::worldMapPlanet = 1;
    p.runRowAction();
    EXPECT_EQ(p.panelType, TabPanel::MAIN);
    EXPECT_FALSE(TabPanel::imgPlanetMap);
    EXPECT_EQ(TileMap::worldMapPlanet, 255) << "the next opening loads the planet's image again";
    EXPECT_EQ(p.slideOffset, 0);
}

}  // namespace
