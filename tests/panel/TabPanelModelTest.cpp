// The classic panel's model: the geometry of setType, the openers and the list sizing, the paged
// bag, the back-or-close table and the clean-up of hide, the slide in and out, the message list and
// the static tables.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "world/MemberInfo.h"
#include "net/Cmd.h"
#include "world/TileMap.h"

using paneltest::items;
using paneltest::PanelModel;

namespace {

// Builds a set of n two-line labels, "Tab" above the index, so tabs(3) gives Tab/0, Tab/1 and
// Tab/2, and 0 gives an empty set. The tests store it in typeTabs, which setType reads for the
// current type.
TabPanel::TabSet tabs(int n) {
    TabPanel::TabSet set;
    for (int i = 0; i < n; ++i) set.push_back({"Tab", std::to_string(i)});
    return set;
}

}  // namespace

// The strip is centred on the 240-wide panel: three tabs take 3 * 52 = 156, so it starts at 120 -
// 78 = 42, and five take 5 * 47 = 235, so it starts at 120 - 117 = 3. At position 1 the panel
// starts at x 242 on the 480-wide canvas, which moves 42 to 284.
TEST_F(PanelModel, TheTabStripIsCentredAndItsTabsAre52WideBelowFiveTabsAnd47From) {
    const struct {
        int tabs, position, width, stripX;
    } cases[] = {{1, 0, 52, 94}, {3, 0, 52, 42}, {4, 0, 52, 16}, {5, 0, 47, 3}, {3, 1, 52, 284}};
    for (const auto& c : cases) {
        auto& p = panel();
        p.panelType = TabPanel::CHEST;
        // The labels must be in place before setType, which derives the tab width, the strip and
        // tabLabels from them.
        p.typeTabs[TabPanel::CHEST] = tabs(c.tabs);
        p.setType(c.position);
        EXPECT_EQ(p.tabWidth, c.width) << c.tabs << " tabs";
        EXPECT_EQ(p.tabStripX, c.stripX) << c.tabs << " tabs at " << c.position;
        EXPECT_EQ(p.tabLabels.size(), size_t(c.tabs));
    }
}

// These types have no entry in typeTabs here. The one empty label keeps tab index 0 valid, so
// tabLabels[0] and selectedByTab[0] can be read for a type that has no tabs of its own.
TEST_F(PanelModel, ATypeWithoutItsTabsLaysOutOneEmptyTab) {
    for (const int type : {int(TabPanel::MAIN), int(TabPanel::SHOP), 5, 6}) {
        auto& p = panel();
        p.panelType = type;
        p.setType(0);
        ASSERT_EQ(p.tabLabels.size(), 1u) << type;
        EXPECT_EQ(p.tabLabels[0], TabPanel::TabLabel{""}) << type;
        EXPECT_EQ(p.selectedByTab.size(), 1u);
        EXPECT_EQ(p.tabWidth, 52);
    }
}

// Positions 0 and 1 set the list, the panel and both slide values. A right-hand panel rests at 240
// and starts at -720, a left-hand one rests at 0 and starts at 236, the list's width.
TEST_F(PanelModel, SetTypePlacesThePanelLeftOrRightAndKeepsItForOtherPositions) {
    auto& p = panel();
    p.panelType = TabPanel::FRIENDS;
    p.setType(1);
    EXPECT_EQ(p.listX, 480 - 236);
    EXPECT_EQ(p.listY, 80);
    EXPECT_EQ(p.listW, 236);
    EXPECT_EQ(p.listH, 320 - 96);
    EXPECT_EQ(p.panelX, 480 - 240 + 2);
    EXPECT_EQ(p.panelW, 240);
    EXPECT_EQ(p.panelH, 320);
    EXPECT_EQ(p.slideTarget, 480 - 240);
    EXPECT_EQ(p.slideOffset, -(480 + 240));
    // Position 2 (the disciple) keeps all of it.
    p.slideOffset = 5;
    // The planted 5 is a value that neither side's layout produces, so finding it afterwards
    // proves that position 2 left the slide alone as well as the geometry.
    p.setType(2);
    EXPECT_EQ(p.listX, 480 - 236);
    EXPECT_EQ(p.panelX, 480 - 238);
    EXPECT_EQ(p.slideOffset, 5);
    p.setType(0);
    EXPECT_EQ(p.listX, 2);
    EXPECT_EQ(p.panelX, 0);
    EXPECT_EQ(p.slideTarget, 0);
    EXPECT_EQ(p.slideOffset, 236);
}

// On this canvas the trade has three tabs, so a remembered 7 becomes 2 and both -1 and -5 become
// 0. With touch input the rows start at -1, nothing selected; with keys they start at 0, so that
// the keys have a row to move from.
TEST_F(PanelModel, TheRememberedTabIsClampedToTheTabsAndSelectionsStartByInputKind) {
    const struct {
        int remembered, expect;
        bool touch;
        int selection;
    } cases[] = {{-1, 0, false, 0}, {1, 1, true, -1}, {7, 2, false, 0}, {-5, 0, true, -1}};
    for (const auto& c : cases) {
        GameCanvas::isTouch = c.touch;
        auto& p = panel();
        p.panelType = TabPanel::TRADE;
        p.lastTabByType[TabPanel::TRADE] = c.remembered;
        p.setType(0);
        EXPECT_EQ(p.currentTab, c.expect) << c.remembered;
        EXPECT_EQ(p.selectedByTab, std::vector<int32_t>(3, c.selection));
    }
}

// Two panels of 240 need more than 480 pixels: 481 opens the bag as a second panel on the right,
// while exactly 480 keeps one panel and gives it the bag as a second tab.
TEST_F(PanelModel, TheChestAndTheCombineOpenAsTwoPanelsOnlyWhenTwoFit) {
    const auto me = Char::me();
    me->bag = items(4);
    me->box = items(3);
    for (const int width : {481, 480})
        for (const bool combine : {false, true}) {
            gametest::setCanvas(width, 320);
            // Drops the second panel left by the pass before. Otherwise the check for one panel at
            // width 480 could see the old one.
            GameCanvas::panel2.reset();
            auto& p = panel();
            combine ? p.openCombine() : p.openChest();
            const char* first = combine ? "Kết" : "Rương";
            ASSERT_FALSE(p.tabLabels.empty());
            EXPECT_EQ(p.tabLabels[0][0], first);
            if (width == 481) {
                EXPECT_EQ(p.tabLabels.size(), 1u) << width;
                ASSERT_TRUE(GameCanvas::panel2) << width;
                EXPECT_EQ(GameCanvas::panel2->panelType, TabPanel::BAG_RIGHT);
                EXPECT_EQ(GameCanvas::panel2->position, 1);
                EXPECT_TRUE(GameCanvas::panel2->isShown);
                EXPECT_EQ(GameCanvas::panel2->rowCount, 5) << "the bag's one page: the page row and four slots";
            } else {
                ASSERT_EQ(p.tabLabels.size(), 2u) << width;
                EXPECT_EQ(p.tabLabels[1], (TabPanel::TabLabel{"Hành", "Trang"}));
                EXPECT_FALSE(GameCanvas::panel2);
            }
        }
}

// Worn items and bag form one list cut into pages of twenty, and one row is added for the page
// strip. 5 + 40 = 45 entries make three pages, the last with 5 + 1 = 6 rows. An empty list has no
// pages but keeps 21 rows, and pages outside the range, such as 7 or -3, are clamped.
TEST_F(PanelModel, ABagListsPagesOfTwentyWithTheWornItemsFirst) {
    const struct {
        int worn, bag, page, rows, pages, shownPage;
    } cases[] = {
        {5, 40, 0, 21, 3, 0}, {5, 40, 1, 21, 3, 1}, {5, 40, 2, 6, 3, 2}, {10, 30, 1, 21, 2, 1},
        {0, 0, 0, 21, 0, 0},  {5, 40, 7, 6, 3, 2},  {0, 21, 1, 2, 2, 1}, {0, 20, -3, 21, 1, 0},
    };
    const auto me = Char::me();
    for (const auto& c : cases) {
        me->worn = items(c.worn);
        me->bag = items(c.bag);
        auto& p = panel();
        p.panelType = TabPanel::BAG_RIGHT;
        p.setType(1);
        // The page is planted directly before the sizing, so the clamped value read below is the
        // work of sizeBag. With true it keeps a page that exists: 1 of 3 stays 1.
        p.slotPage = c.page;
        p.sizeBag(true);
        EXPECT_EQ(p.rowCount, c.rows) << c.worn + c.bag << " on page " << c.page;
        EXPECT_EQ(p.slotPageCount, c.pages);
        EXPECT_EQ(p.slotPage, c.shownPage);
        EXPECT_EQ(p.rowHeight, 24);
    }
}

// Eight rows are fixed for the figure and its fifteen slots. Worn items beyond fifteen and bag
// items each fill rows of five, rounded up: 21 worn and 6 in the bag give 8 + 2 + 2 = 12. This
// view has no pages, so slotPageCount must be 0.
TEST_F(PanelModel, TheGridBagCountsRowsOfFiveBelowTheWornItems) {
    ModSettings::gridInventory = true;
    const struct {
        int worn, bag, rows;
    } cases[] = {{5, 12, 8 + 3}, {15, 0, 8}, {21, 6, 10 + 2}};
    const auto me = Char::me();
    for (const auto& c : cases) {
        me->worn = items(c.worn);
        me->bag = items(c.bag);
        TabPanel::setMainTabs(3);
        auto& p = panel();
        // Tab 1 of the main panel is the bag; openMain goes to the remembered tab.
        p.lastTabByType[TabPanel::MAIN] = 1;
        p.openMain();
        ASSERT_TRUE(p.isFigureBag());
        EXPECT_EQ(p.rowCount, c.rows) << c.worn << " worn, " << c.bag;
        EXPECT_EQ(p.rowHeight, 25);
        EXPECT_EQ(p.slotPageCount, 0);
    }
}

// A stored scroll can outlast the list it was made for. Thirty friends give 30 * 24 - 224 = 496 as
// the largest scroll, so 5000 ends at 496 in the friend list, while the bag falls back to 0.
TEST_F(PanelModel, ARememberedScrollPastTheEndShowsTheEndOrTheTopByTheList) {
    auto& p = panel();
    for (int i = 0; i < 30; ++i) p.friends.add(std::make_shared<InfoMessage>("1 tỉ"));
    p.openFriends();
    ASSERT_EQ(p.scrollMax, 30 * 24 - 224);
    p.tabScroll[0] = 5000;
    // Sizing again is what reads tabScroll. The target is checked along with the position, because
    // a target left at 5000 would pull the list past its end on later ticks.
    p.sizeFriends();
    EXPECT_EQ(p.scrollY, p.scrollMax) << "\"max\": the bottom";
    EXPECT_EQ(p.scrollTarget, p.scrollMax);

    Char::me()->bag = items(45);
    p.openBagRight();
    p.tabScroll[0] = 5000;
    p.sizeBag(false);
    EXPECT_EQ(p.scrollY, 0) << "\"top\": the top";

    // The skill list ("cur") shows its end and eases nowhere beyond it.
    p.panelType = TabPanel::MAIN;
    p.setType(0);
    p.tabScroll[0] = 5000;
    p.sizeSkillList();
    EXPECT_EQ(p.scrollY, p.scrollMax);
    EXPECT_EQ(p.scrollTarget, p.scrollMax);
}

// At height 700 the list is 604 high, and the 21 rows of an empty chest take 504, so nothing needs
// scrolling. The chest and combine lists then use 9 as their largest scroll, but the zones keep 72
// - 604 = -532.
TEST_F(PanelModel, EmptyChestsAndCombineListsStillScrollNinePixels) {
    // Tall enough for the empty chest's page strip and twenty empty slots.
    gametest::setCanvas(480, 700);
    auto& p = panel();
    p.openChest();
    EXPECT_EQ(p.scrollMax, 9);
    p.openCombine();
    EXPECT_EQ(p.rowCount, 1);
    EXPECT_EQ(p.scrollMax, 9);
    GameScr::getInstance().zoneIds = {0, 1, 2};
    p.openZones();
    EXPECT_EQ(p.scrollMax, 3 * 24 - 604) << "the zone list keeps its negative largest scroll";
    EXPECT_EQ(p.slideOffset, 0);
}

// Messages are put at the front and the list holds twenty. After "tin 0" to "tin 20", index 0 is
// "tin 20" and index 19 is "tin 1"; "tin 0" is gone.
TEST_F(PanelModel, TheTwentyFirstMessageDropsTheOldestAndTheNewestComesFirst) {
    auto& p = panel();
    for (int i = 0; i < 21; ++i) p.addMessage(std::make_shared<InfoMessage>("tin " + std::to_string(i)));
    ASSERT_EQ(p.messages.size(), 20);
    EXPECT_EQ(p.messages.get(0)->text, "tin 20");
    EXPECT_EQ(p.messages.get(19)->text, "tin 1");
    p.openList8();
    EXPECT_EQ(p.rowCount, 21) << "the view switch and the messages";
}

// Each row gives a type, whether a choice was made, the type after close and whether the panel
// starts to close. A type with a parent switches to it and stays open. Zones have a parent too,
// but a chosen zone must close the panel so that the choice can be sent.
TEST_F(PanelModel, BackGoesToTheParentTypeAndOtherTypesCloseAfterTheOpeningTicks) {
    TabPanel::setMainTabs(3);
    const struct {
        int type;
        bool chosen;
        int after;
        bool closing;
    } cases[] = {
        {TabPanel::FRIENDS, false, TabPanel::ACCOUNT, false}, {TabPanel::ENEMIES, false, TabPanel::ACCOUNT, false},
        {TabPanel::MESSAGES, false, TabPanel::ACCOUNT, false}, {TabPanel::MAP, false, TabPanel::MAIN, false},
        {TabPanel::PET, false, TabPanel::MAIN, false},       {TabPanel::SETTINGS, false, TabPanel::MAIN, false},
        {TabPanel::STATS_TEXT, false, TabPanel::MAIN, false}, {TabPanel::FLAGS, false, TabPanel::MAIN, false},
        {TabPanel::ZONES, false, TabPanel::MAIN, false},     {TabPanel::ZONES, true, TabPanel::ZONES, true},
        {TabPanel::NOTICE_TEXT, false, TabPanel::NOTICES, false}, {TabPanel::SHOP, false, TabPanel::SHOP, true},
        {TabPanel::BAG_RIGHT, false, TabPanel::BAG_RIGHT, true},
    };
    for (const auto& c : cases) {
        auto& p = panel();
        p.panelType = c.type;
        p.setType(0);
        p.show();
        p.choiceMade = c.chosen;
        // The first close comes straight after show and must change nothing, neither type nor
        // request. The same call after settle has to take effect.
        p.close();
        EXPECT_EQ(p.panelType, c.type) << "refused while opening: " << c.type;
        EXPECT_FALSE(p.closeRequested);
        settle(p, 20);
        p.close();
        EXPECT_EQ(p.panelType, c.after) << c.type;
        EXPECT_EQ(p.closeRequested, c.closing) << c.type;
        EXPECT_TRUE(p.isShown);
        // Leaves the panel hidden with no close pending before the next case shows it again.
        p.isShown = false;
        p.closeRequested = p.slidingOut = false;
    }
}

// Two looks are tried on in turn, so restoring just the look before the last one would leave head
// 64. The values expected are those worn when the shop opened.
TEST_F(PanelModel, ClosingTheShopRestoresTheLookThatWasTriedOn) {
    const auto me = Char::me();
    me->headId = 30, me->bodyId = 12, me->legId = 13, me->clanIconId = 7;
    auto& p = panel();
    p.typeTabs[TabPanel::SHOP] = tabs(2);
    p.openShop(0);
    p.show();
    me->setLook(64, 1, 2, 9);
    me->setLook(-1, 57, -1, -1);
    settle(p, 20);
    p.close();
    EXPECT_EQ(me->headId, 30);
    EXPECT_EQ(me->bodyId, 12);
    EXPECT_EQ(me->legId, 13);
    EXPECT_EQ(me->clanIconId, 7);
}

// At width 600 the trade takes two panels, so the first has two tabs and the second shows what is
// received. Closing has to undo state outside the panel as well: the second panel, its focus, a
// pending release and the trade on the server.
TEST_F(PanelModel, HideCancelsAnOpenTradeDropsTheSecondPanelAndOffersTheReviveWhenExhausted) {
    gametest::setCanvas(600, 320);
    auto other = std::make_shared<Char>();
    other->charId = 77;
    auto& p = panel();
    p.openTrade(other);
    p.show();
    ASSERT_TRUE(GameCanvas::panel2);
    EXPECT_EQ(GameCanvas::panel2->tabLabels, (TabPanel::TabSet{{"Item", "nhận"}}));
    EXPECT_EQ(p.tabLabels.size(), 2u);
    settle(p, 20);
    const auto me = Char::me();
    me->deadFlag = true;
    me->hp = 0;
    // Both flags are set to true by hand so that their clearing can be seen below.
    GameCanvas::panel2Focused = true;
    GameCanvas::releasePending = true;
    p.close();
    const auto trades = sentOf(Cmd::TRADE);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].bytes, (std::vector<int8_t>{3})) << "action 3, the cancel";
    EXPECT_FALSE(GameCanvas::panel2);
    EXPECT_FALSE(GameCanvas::panel2Focused);
    EXPECT_FALSE(GameCanvas::releasePending);
    EXPECT_TRUE(GameScr::overlaysOn);
    ASSERT_TRUE(GameScr::getInstance().cmdCenter);
    EXPECT_EQ(GameScr::getInstance().cmdCenter->caption, "Kiệt sức");
    EXPECT_EQ(GameScr::getInstance().cmdCenter->actionId, 11038);

    // A confirmed trade closes without the cancel; the top list tells the server it closed.
    recorder.sent.clear();
    p.openTrade(other);
    p.tradeConfirmed = true;
    p.hide();
    EXPECT_TRUE(sentOf(Cmd::TRADE).empty());
    p.openList15(0);
    p.hide();
    const auto closed = sentOf(Cmd::CHALLENGE_PLAYER);
    ASSERT_EQ(closed.size(), 1u);
    // Four bytes of -1 are the 32-bit number -1, sent in place of a player id.
    EXPECT_EQ(closed[0].bytes, (std::vector<int8_t>{-1, -1, -1, -1}));
}

// The offset starts at the list's width, 236, and about halves on each tick: 118, 59 and so on,
// reaching 0 within ten ticks. On the way out the panel must stay shown until the offset is back
// within 10 of 236; hiding earlier would cut the slide short.
TEST_F(PanelModel, APanelSlidesInThenOutAndIsHiddenOnlyOnceOut) {
    auto& p = panel();
    p.openFriends();
    p.slideOffset = p.listW;
    p.show();
    int ticks = 0;
    // The limit of 40 ticks makes a slide that gets stuck fail the checks instead of looping for
    // ever.
    while (p.slideOffset != p.slideTarget && ticks < 40) {
        p.update();
        ++ticks;
    }
    EXPECT_EQ(p.slideOffset, 0);
    EXPECT_LE(ticks, 10) << "about half the way each tick";
    settle(p, 20);
    p.hide();
    ticks = 0;
    while (p.isShown && ticks < 40) {
        p.update();
        ++ticks;
    }
    EXPECT_FALSE(p.isShown);
    EXPECT_GE(p.slideOffset, p.listW - 10);

    // A right-hand first panel stays while it slides in past the closing limit.
    p.openBagRight();
    p.show();
    // This panel starts at -720 and rests at 240, both further from 0 than the list's width, so a
    // limit on distance alone would hide it while it opens.
    for (int i = 0; i < 30; ++i) p.update();
    EXPECT_TRUE(p.isShown);
    EXPECT_EQ(p.slideOffset, p.slideTarget);
}

// The choice is kept while the panel slides out and is sent when it is hidden. Row 2 holds zone id
// 2, hence the single byte 2. With no hit points left nothing is sent, though the panel still
// closes.
TEST_F(PanelModel, AZoneChosenIsSentOnceSlidOutAndNeverWhileDead) {
    GameScr::getInstance().zoneIds = {0, 1, 2, 3};
    for (const bool dead : {true, false}) {
        recorder.sent.clear();
        const auto me = Char::me();
        me->hp = dead ? 0 : 100;
        auto& p = panel();
        p.openZones();
        p.show();
        settle(p, 20);
        p.selectedRow = 2;
        // Without choiceMade, close would go back to the main type and no zone would be sent.
        p.choiceMade = true;
        p.close();
        EXPECT_TRUE(sentOf(Cmd::CHANGE_ZONE).empty()) << "not before the slide-out";
        settle(p, 30);
        ASSERT_FALSE(p.isShown);
        const auto sent = sentOf(Cmd::CHANGE_ZONE);
        if (dead) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{2}));
        }
    }
}

// Quest number 12 is the first to add the clan tab, as index 3 of five. Opening that tab without a
// clan shows the clan list and sends one search; with a clan the buttons depend on the view, the
// role and the number of members.
TEST_F(PanelModel, TheMainTabsFollowTheQuestAndTheClanTabCountsItsButtons) {
    TabPanel::setMainTabs(11);
    EXPECT_EQ(TabPanel::mainTabs.size(), 4u);
    EXPECT_EQ(panel().typeTabs[TabPanel::MAIN].size(), 4u);
    TabPanel::setMainTabs(12);
    ASSERT_EQ(TabPanel::mainTabs.size(), 5u);
    EXPECT_EQ(TabPanel::mainTabs[3], (TabPanel::TabLabel{"Bang", "Hội"}));

    const auto me = Char::me();
    auto& p = panel();
    p.lastTabByType[TabPanel::MAIN] = 3;
    me->clan.reset();
    p.openMain();
    EXPECT_TRUE(p.showClanList);
    EXPECT_EQ(p.clanButtons.size(), 2u);
    EXPECT_EQ(p.rowCount, 2);
    const auto searches = sentOf(Cmd::CLAN_SEARCH);
    ASSERT_EQ(searches.size(), 1u) << "the clan search with an empty name";
    ASSERT_TRUE(p.inputField);

    me->clan = std::make_shared<ClanRecord>();
    const struct {
        bool members;
        int role, own, buttons;
    } cases[] = {{true, 1, 5, 2}, {true, 0, 5, 4}, {true, 0, 1, 3}, {false, 0, 5, 3}, {false, 0, 1, 1}};
    for (const auto& c : cases) {
        me->clanRole = int8_t(c.role);
        // The list is refilled for each case; without the clear its size would add up and spoil
        // both the button and the row counts.
        p.ownMemberList.clear();
        for (int i = 0; i < c.own; ++i) p.ownMemberList.add(std::make_shared<MemberInfo>());
        p.showMemberList = c.members;
        p.showClanList = false;
        p.showPartyList = !c.members;
        p.sizeClanList();
        EXPECT_EQ(p.clanButtons.size(), size_t(c.buttons)) << c.members << " " << c.role << " " << c.own;
        // The member view has two rows above its members, so five members give 7 rows. The other
        // view has no messages here and keeps just those two.
        EXPECT_EQ(p.rowCount, c.members ? c.own + 2 : 2);
    }
}

// The marker tables are read by planet and map id and give -1 for a pair they do not hold, so
// callers must test for -1 before drawing.
TEST_F(PanelModel, ThePlanetMapMarksListedMapsAndCriticalCostsStopAtTheLastLevel) {
    EXPECT_EQ(TabPanel::markerX(1, 10), 233);
    EXPECT_EQ(TabPanel::markerY(1, 10), 192);
    EXPECT_EQ(TabPanel::markerX(0, 10), -1) << "a map the planet does not list";
    EXPECT_EQ(TabPanel::markerY(3, 0), -1) << "no such planet";
    TileMap::planetId = 1;
    TileMap::mapId = 10;
    auto& p = panel();
    p.panelType = TabPanel::FRIENDS;
    p.setType(0);
    p.openMapPanel();
    EXPECT_EQ(p.panelType, TabPanel::MAP);
    // The view is centred on the own marker: 233 - 118 = 115 and 192 - 112 = 80. The cursor is in
    // screen coordinates instead, so the list's origin (2, 80) is added, with 5 more downwards.
    EXPECT_EQ(p.mapViewX, 233 - 236 / 2);
    EXPECT_EQ(p.mapViewY, 192 - 224 / 2);
    EXPECT_EQ(p.mapCursorX, 233 + 2);
    EXPECT_EQ(p.mapCursorY, 192 + 80 + 5);
    EXPECT_EQ(p.mapViewMaxX, 250 - 236);
    EXPECT_EQ(p.taskMarkerX, -1) << "no quest";

    EXPECT_EQ(TabPanel::criticalCost(0), 50'000'000LL);
    EXPECT_EQ(TabPanel::criticalCost(13), 170'000'000'000LL);
    // The index is clamped at both ends: 14 reads the last entry, 13, and -1 reads entry 0.
    EXPECT_EQ(TabPanel::criticalCost(14), 170'000'000'000LL);
    EXPECT_EQ(TabPanel::criticalCost(-1), 50'000'000LL);
}

// Openers must not inherit state from what the panel showed before: the remembered tab, the page
// count or a missing layout.
TEST_F(PanelModel, OpenersSizeWhatTheyShowOnAnyPanel) {
    const auto me = Char::me();
    me->shopTabs = {items(4), items(9), items(2)};
    auto& p = panel();
    // The shop shows its first tab, sized as the first tab of that kind of shop.
    p.typeTabs[TabPanel::SHOP] = tabs(3);
    p.lastTabByType[TabPanel::SHOP] = 1;
    // The result tells three numbers apart: the first tab has 4 items, the remembered tab 1 has 9,
    // and tab 2, the number passed in, has 2. Four rows mean the first tab was sized.
    p.openShop(2);
    EXPECT_EQ(p.currentTab, 0);
    EXPECT_EQ(p.rowCount, 4);
    // A plain list after a paged one is not paged.
    me->bag = items(30);
    p.openBagRight();
    ASSERT_EQ(p.slotPageCount, 2);
    p.openFriends();
    EXPECT_EQ(p.slotPageCount, 0);
    EXPECT_FALSE(p.onPageStrip());

    // A disciple on a panel never laid out stands on the left.
    auto fresh = std::make_shared<TabPanel>();
    fresh->openPet();
    EXPECT_EQ(fresh->listX, 2);
    EXPECT_EQ(fresh->listW, 236);
    EXPECT_EQ(fresh->tabLabels.size(), 4u) << "with the bag when no second panel is open";

    // The second panel closing itself (the own character's death closes both) outlives the call.
    gametest::setCanvas(481, 320);
    p.openChest();
    ASSERT_TRUE(GameCanvas::panel2);
    settle(*GameCanvas::panel2, 20);
    // Closing resets GameCanvas::panel2 while the panel's own method is still running. Something
    // must hold a reference until the call returns, or the method would go on with a destroyed
    // object.
    GameCanvas::panel2->close();
    EXPECT_FALSE(GameCanvas::panel2);
}
