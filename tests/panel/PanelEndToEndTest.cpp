// End to end against the test server's panel world: the player talks to the shopkeeper beside the
// own character and picks the shop from the talk menu; the shop opens in the classic panel, its
// list is dragged, thrown and closed with the close button. Then the bag grows to 45 items and the
// chest of 45 items opens (two panels where they fit, else one with the bag as a second tab); its
// list is dragged and thrown, and the right soft key closes it. Headless screenshots of the shop
// and the chest. Desktop and phone.
#include <gtest/gtest.h>

#include "PanelRoad.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

using paneltest::PanelEndToEnd;

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, PanelEndToEnd, ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

TEST_P(PanelEndToEnd, TheShopAndTheChestOpenFromTheTalkMenuScrollThrowAndClose) {
    const bool phone = GetParam() == host::Platform::Phone;
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = GetParam()});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, phone ? "lukhach42" : "lukhach41", "matkhau41"));
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing && GameScr::npcs.size() == 1; })) << "no shopkeeper";
    ASSERT_TRUE(run.runUntil([] { return TabPanel::bossNotices.size() == 3; })) << "the notice list of the entry";
    auto& p = *GameCanvas::panel;

    // The shop.
    ASSERT_TRUE(pickFromTalkMenu(run, 0));
    ASSERT_TRUE(run.runUntil([&p] { return p.isShown && p.panelType == TabPanel::SHOP; })) << "no shop";
    EXPECT_TRUE(server.waitForLog("< NPC_MENU 00090000")) << "template 9, entry 0, option 0";
    ASSERT_TRUE(run.runUntil([&p] { return standing(p); }));
    ASSERT_EQ(p.tabLabels.size(), std::size(PanelPart::kShopTabs));
    EXPECT_EQ(p.tabLabels[0], (TabPanel::TabLabel{"Vũ", "Khí"}));
    EXPECT_EQ(p.rowCount, PanelPart::kShopGoods[0]);
    EXPECT_EQ(TabPanel::shopGreeting, PanelPart::kGreeting);
    run.h.frame(20);
    EXPECT_FALSE(run.h.savePng(phone ? "panel-shop-phone" : "panel-shop").empty());
    scrollAndThrow(run, p);
    tap(run, p.closeCommand->x + 4, p.closeCommand->y + 4);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; })) << "the close button";

    // The bag grows to 45 items, then the chest of 45 opens.
    ASSERT_TRUE(pickFromTalkMenu(run, 2));
    ASSERT_TRUE(run.runUntil([] { return Char::me()->bag.size() == size_t(PanelPart::kBagItems); })) << "no bag";
    ASSERT_TRUE(pickFromTalkMenu(run, 1));
    ASSERT_TRUE(run.runUntil([&p] { return p.isShown && p.panelType == TabPanel::CHEST; })) << "no chest";
    ASSERT_TRUE(run.runUntil([&p] { return standing(p); }));
    EXPECT_EQ(Char::me()->box.size(), size_t(PanelPart::kChestItems));
    EXPECT_EQ(p.slotPageCount, 3) << "45 items in pages of 20";
    EXPECT_EQ(p.rowCount, 21);
    EXPECT_TRUE(p.chestUsable);
    if (GameCanvas::width > 480) {
        ASSERT_TRUE(GameCanvas::panel2) << "two panels fit";
        EXPECT_EQ(GameCanvas::panel2->panelType, TabPanel::BAG_RIGHT);
        EXPECT_EQ(GameCanvas::panel2->slotPageCount, 3) << "the bag of 45 beside it";
        EXPECT_EQ(p.tabLabels.size(), 1u);
    } else {
        EXPECT_FALSE(GameCanvas::panel2);
        EXPECT_EQ(p.tabLabels.size(), 2u) << "the bag as the second tab";
    }
    run.h.frame(20);
    EXPECT_FALSE(run.h.savePng(phone ? "panel-chest-phone" : "panel-chest").empty());
    scrollAndThrow(run, p);
    run.h.key(host::Key::F2, true);
    run.h.frame(20);
    run.h.key(host::Key::F2, false);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; })) << "the right soft key";
    EXPECT_FALSE(GameCanvas::panel2);
}

}  // namespace
