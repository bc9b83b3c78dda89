// End to end against the test server's panel world, what the player sees of the classic panel: the
// menu soft key opens the main menu on the quest tab (the task with its steps), and a tap on each
// tab shows the bag with its pages, the skills, the clan with its messages and the functions; with
// the stored grid setting on, the bag tab shows the worn-item figure with the bag as a grid; the
// talk menu opens the shop on its four tabs and the chest beside the bag. Headless screenshots of
// each, desktop and phone, at zoom 2.
#include <gtest/gtest.h>

#include <string>

#include "PanelRoad.h"
#include "base/Rms.h"
#include "core/ClanMessage.h"
#include "media/ClanRecord.h"
#include "world/TaskRecord.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

class PanelScreens : public paneltest::PanelEndToEnd {
protected:
    // The own character's task, clan and bag of the world's entry have arrived.
    static bool entered() {
        const auto me = Char::me();
        return !NoticeBox::showing && GameScr::npcs.size() == 1 && me->task && me->task->taskId == PanelPart::kTaskId &&
               me->clan && me->bag.size() == size_t(PanelPart::kBagItems) && TabPanel::bossNotices.size() == 3;
    }
    // The left soft key: the menu command of the game screen.
    static void pressMenuKey(starttest::ClientRun& run) {
        run.h.key(host::Key::F1, true);
        run.h.frame(20);
        run.h.key(host::Key::F1, false);
        run.h.frame(20);
    }
    static void tapTab(starttest::ClientRun& run, const TabPanel& p, int32_t tab) {
        tap(run, p.tabStripX + tab * p.tabWidth + p.tabWidth / 2, 64);
    }
    ::testing::AssertionResult shot(starttest::ClientRun& run, const std::string& name) {
        run.h.frame(20);
        const bool phone = GetParam() == host::Platform::Phone;
        if (run.h.savePng(name + (phone ? "-phone" : "")).empty()) return ::testing::AssertionFailure() << "no " << name;
        return ::testing::AssertionSuccess();
    }
};

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, PanelScreens, ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

TEST_P(PanelScreens, TheMainTabsShowTheQuestTheBagTheSkillsTheClanAndTheFunctions) {
    const bool phone = GetParam() == host::Platform::Phone;
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = GetParam()});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, phone ? "lukhach44" : "lukhach43", "matkhau44"));
    ASSERT_TRUE(run.runUntil(entered)) << "the task, the clan and the bag of the entry";
    ASSERT_EQ(DrawContext::zoom, 2);
    ASSERT_EQ(TabPanel::mainTabs.size(), 5u) << "task 14 gives the clan tab";
    auto& p = *GameCanvas::panel;

    ASSERT_TRUE(run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }))
        << "the task step gives the menu soft key";
    pressMenuKey(run);
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::MAIN; })) << "no main menu";
    EXPECT_EQ(p.currentTab, 0);
    ASSERT_TRUE(run.runUntil([&p] { return p.questScroll != nullptr; })) << "the quest text was painted";
    EXPECT_GE(p.questLineCount, 1 + 3 + 1) << "title, three steps, the description";
    EXPECT_TRUE(shot(run, "panel-quest"));

    tapTab(run, p, 1);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 1; }));
    run.frames(2);
    EXPECT_EQ(p.slotPageCount, 3) << "six worn and 45 in the bag, pages of 20";
    EXPECT_EQ(p.rowCount, 21);
    EXPECT_TRUE(shot(run, "panel-bag"));

    tapTab(run, p, 2);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 2; }));
    EXPECT_EQ(p.rowHeight, 30);
    EXPECT_TRUE(shot(run, "panel-skills"));

    tapTab(run, p, 3);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 3; }));
    run.frames(2);
    EXPECT_TRUE(p.showPartyList) << "a member sees the clan's messages";
    EXPECT_EQ(p.rowCount, ClanMessage::messages.size() + 2);
    EXPECT_EQ(ClanMessage::messages.size(), PanelPart::kClanBoard);
    EXPECT_TRUE(shot(run, "panel-clan"));

    tapTab(run, p, 4);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 4; }));
    EXPECT_EQ(p.rowCount, int32_t(TabPanel::functionNames.size()));
    EXPECT_TRUE(shot(run, "panel-functions"));
    tap(run, p.closeCommand->x + 4, p.closeCommand->y + 4);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; })) << "the close button";

    // The shop on each of its four tabs, the last selling from the bag.
    ASSERT_TRUE(pickFromTalkMenu(run, 0));
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::SHOP; })) << "no shop";
    ASSERT_EQ(p.tabLabels.size(), std::size(PanelPart::kShopTabs));
    for (int32_t tab = 1; tab < int32_t(p.tabLabels.size()); ++tab) {
        tapTab(run, p, tab);
        ASSERT_TRUE(run.runUntil([&p, tab] { return p.currentTab == tab; }));
        if (tab == 2) EXPECT_TRUE(shot(run, "panel-shop-gems"));
    }
    EXPECT_TRUE(p.showsBag()) << "the last tab sells from the bag";
    EXPECT_TRUE(shot(run, "panel-shop-sell"));
    tap(run, p.closeCommand->x + 4, p.closeCommand->y + 4);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; }));

    // The chest, beside the bag where two panels fit.
    ASSERT_TRUE(pickFromTalkMenu(run, 1));
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::CHEST; })) << "no chest";
    EXPECT_EQ(bool(GameCanvas::panel2), GameCanvas::width > 480);
    EXPECT_TRUE(shot(run, "panel-chest-bag"));
}

TEST_P(PanelScreens, WithTheGridSettingTheBagTabShowsTheFigureWithTheBagAsAGrid) {
    const bool phone = GetParam() == host::Platform::Phone;
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = GetParam()});
    worldroad::WorldRoad road(server);
    // The player turned the grid on in an earlier run.
    ASSERT_TRUE(Rms::saveInt("inventoryGrid", 1));
    ASSERT_TRUE(road.enterWorld(run, phone ? "lukhach46" : "lukhach45", "matkhau44"));
    ASSERT_TRUE(run.runUntil(entered));
    ASSERT_TRUE(ModSettings::gridInventory);
    ASSERT_TRUE(run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }));
    auto& p = *GameCanvas::panel;
    pressMenuKey(run);
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::MAIN; }));
    tapTab(run, p, 1);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 1; }));
    run.frames(2);
    ASSERT_TRUE(p.isFigureBag());
    const int32_t worn = int32_t(Char::me()->worn.size()), bag = int32_t(Char::me()->bag.size());
    EXPECT_EQ(p.rowCount, bag / 5 + (bag % 5 ? 9 : 8) + (worn >= 16 ? (worn - 11) / 5 : 0));
    EXPECT_EQ(p.rowHeight, 25);
    EXPECT_TRUE(shot(run, "panel-grid-bag"));
    dragUp(run, p, 30, 3, true);
    ASSERT_TRUE(run.runUntil([&p] { return p.kineticSpeed == 0 && p.scrollY == p.scrollTarget; }));
    EXPECT_GT(p.scrollY, 0) << "the grid scrolls";
    EXPECT_TRUE(shot(run, "panel-grid-bag-scrolled"));
}

}  // namespace
