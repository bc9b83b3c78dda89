// End to end against the test server's panel world, on a phone: the shopkeeper's combine takes a
// bag item and is answered by each result kind in turn, whose scene plays to its end (the bag
// opens beside the panel after a success of the ring kinds, the list kind closes the panel); the
// functions list opens the radar cards, which the player pages, picks, uses and switches to the
// cards in use. Headless screenshots of the combine scene at its tightest ring and of the radar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PanelRoad.h"
#include "start/RadarScreen.h"
#include "testserver/world/RadarPart.h"
#include "world/PopupBase.h"
#include "world/RadarCard.h"

using testserver::PanelPart;
using testserver::RadarPart;
using testsupport::TestServerProcess;

namespace {

class CombineAndRadar : public paneltest::PanelEndToEnd {
protected:
    static bool entered() {
        const auto me = Char::me();
        return !NoticeBox::showing && GameScr::npcs.size() == 1 && me->bag.size() == size_t(PanelPart::kBagItems);
    }
    static TabPanel& panel() { return *GameCanvas::panel; }
    // The row's centre on a shown panel's list.
    static void tapRow(starttest::ClientRun& run, const TabPanel& p, int32_t row) {
        tap(run, p.listX + p.listW / 2, p.listY + row * p.rowHeight - p.scrollY + p.rowHeight / 2);
    }
    ::testing::AssertionResult shot(starttest::ClientRun& run, const std::string& name) {
        if (run.h.savePng(name).empty()) return ::testing::AssertionFailure() << "no " << name;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(CombineAndRadar, EachCombineResultPlaysItsSceneToTheEnd) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = host::Platform::Phone});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach51", "matkhau51"));
    ASSERT_TRUE(run.runUntil(entered));
    auto& p = panel();

    ASSERT_TRUE(pickFromTalkMenu(run, 5));
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::COMBINE; })) << "no combine";
    ASSERT_TRUE(GameCanvas::panel2) << "the bag beside the combine";
    auto bag = GameCanvas::panel2;
    ASSERT_TRUE(run.runUntil([&bag] { return standing(*bag); }));
    // The first bag item (the page row, then the worn items, then the bag).
    const int32_t worn = int32_t(Char::me()->worn.size());
    tapRow(run, *bag, 1 + worn);
    ASSERT_TRUE(pickCommand(run, 6000)) << "\"Sử dụng để kết hợp\"";
    ASSERT_TRUE(run.runUntil([&p] { return p.combineItems.size() == 1; })) << "the item in the combine list";

    // The world answers each combine with the next kind: 2 (success) to 7 (the list kind).
    for (int sub = PanelPart::kFirstResult; sub <= 7; ++sub) {
        SCOPED_TRACE(sub);
        ASSERT_TRUE(run.runUntil([&p] { return standing(p) && !GameCanvas::menu->showing; }));
        tapRow(run, p, p.combineItems.size());
        ASSERT_TRUE(run.runUntil([&p] { return p.combineStep != -1; }, 10000)) << "no result scene";
        const bool failure = sub == 3;
        EXPECT_EQ(p.combineStep, failure ? 1 : 0);
        auto& e = p.combineRing;
        EXPECT_EQ(e.npcTemplateId, PanelPart::kNpcTemplate);
        if (sub == PanelPart::kFirstResult) {
            // The ring drawn in, with the sparkles round it.
            ASSERT_TRUE(run.runUntil(
                [&e] { return e.contracting && e.radius <= 60 && PopupBase::panelOverlays.size() >= 2; }, 10000));
            EXPECT_EQ(e.iconCount, 5);
            EXPECT_TRUE(shot(run, "combine-effect-peak"));
        }
        ASSERT_TRUE(run.runUntil([&p] { return p.combineStep == -1; }, 30000)) << "the scene did not end";
        EXPECT_TRUE(e.ended);
        if (sub < 7) {
            ASSERT_TRUE(run.runUntil([] { return GameCanvas::panel2 && GameCanvas::panel2->isShown; }))
                << "the bag beside the panel after the scene";
            EXPECT_EQ(GameCanvas::panel2->panelType, TabPanel::BAG_RIGHT);
        } else {
            EXPECT_TRUE(run.runUntil([&p] { return !p.isShown; })) << "the list kind closes the panel";
        }
    }
    EXPECT_TRUE(server.waitForLog("> COMBINE_RESULT 7"));
}

TEST_F(CombineAndRadar, TheRadarIsPagedAndACardIsUsed) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = host::Platform::Phone});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "lukhach52", "matkhau52"));
    ASSERT_TRUE(run.runUntil(entered));
    auto& p = panel();

    // The main menu's functions tab, its radar row.
    ASSERT_TRUE(run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }));
    run.h.key(host::Key::F1, true);
    run.h.frame(20);
    run.h.key(host::Key::F1, false);
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::MAIN; })) << "no main menu";
    const int32_t last = int32_t(p.tabLabels.size()) - 1;
    tap(run, p.tabStripX + last * p.tabWidth + p.tabWidth / 2, 64);
    ASSERT_TRUE(run.runUntil([&p, last] { return p.currentTab == last; }));
    const auto& rows = TabPanel::functionNames;
    const auto row = std::find(rows.begin(), rows.end(), "Sổ sưu tầm");
    ASSERT_NE(row, rows.end());
    run.frames(2);
    tapRow(run, p, int32_t(row - rows.begin()));
    ASSERT_TRUE(run.runUntil([] { return RadarScreen::allCards.size() == RadarPart::kCards; }, 10000)) << "no cards";
    auto& radar = RadarScreen::getInstance();
    ASSERT_TRUE(run.runUntil([&radar] { return GameCanvas::currentScreen.get() == &radar; }));
    EXPECT_EQ(radar.pageCount, 3);
    EXPECT_EQ(RadarScreen::collected, RadarPart::kCollected);
    ASSERT_TRUE(radar.collectionFill);
    run.frames(2);
    EXPECT_EQ(radar.collectionBar, radar.collectionFill->getWidth() / 4) << "3 of 12 fill a quarter of the bar";

    // Paged right twice, back once.
    const auto l = RadarScreen::layout();
    const auto tapArrow = [&](int side) { tap(run, l.arrowX(side) + 5, l.arrowY() + 5); };
    tapArrow(1);
    ASSERT_TRUE(run.runUntil([&radar] { return radar.page == 2; }));
    tapArrow(1);
    ASSERT_TRUE(run.runUntil([&radar] { return radar.page == 3; }));
    tapArrow(1);
    run.frames(2);
    EXPECT_EQ(radar.page, 3) << "no page past the last";
    tapArrow(0);
    ASSERT_TRUE(run.runUntil([&radar] { return radar.page == 2; }));

    // The first card of page 2 (the sixth, collected) picked and used.
    tap(run, l.slotX(0) + 15, l.slotY(0) + 15);
    ASSERT_TRUE(run.runUntil([&radar] {
        return radar.selectedSlot == 0 && radar.selectedCard && radar.selectedCard->cardId == RadarScreen::pageSlots[0];
    }));
    const int32_t id = radar.selectedCard->cardId;
    EXPECT_EQ(id, RadarPart::kFirstCard + 5);
    run.frames(30);
    EXPECT_TRUE(shot(run, "radar-screen"));
    tap(run, l.buttonX(1) + 5, l.buttonY() + 5);
    ASSERT_TRUE(run.runUntil([] { return RadarScreen::cardsInUse.size() == 2; }, 10000)) << "the card is in use";
    EXPECT_TRUE(server.waitForLog("< RADAR 01106e")) << "the use of card 4206";

    // The cards in use: one page of two, no arrows to page.
    tap(run, l.buttonX(0) + 5, l.buttonY() + 5);
    ASSERT_TRUE(run.runUntil([] { return !RadarScreen::showingAll; }));
    EXPECT_EQ(radar.pageCount, 1);
    EXPECT_EQ(RadarScreen::pageSlots[1], id);
    run.frames(30);
    EXPECT_EQ(radar.selectedCard->cardId, RadarPart::kFirstCard + RadarPart::kInUseAtStart);
    EXPECT_TRUE(shot(run, "radar-in-use"));
    tap(run, l.buttonX(2) + 5, l.buttonY() + 5);
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen.get() == &GameScr::getInstance(); }))
        << "the close button";
}
