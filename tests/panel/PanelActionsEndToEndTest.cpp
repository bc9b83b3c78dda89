// End to end against the test server's panel world, as a player: the keys and taps open the main
// panel, pick rows, their menus' commands and the dialogs' answers; the world's answers are read
// back (the bag, the chest, the money, the look, the potential, the trade, the friends, the login
// screen), and the bytes of each request by the server's "< NAME hex" lines. Desktop: the rows are
// picked with the arrow keys and fire (the panel's taps are the input tests' own).
#include <gtest/gtest.h>

#include <algorithm>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "PanelActionsRoad.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "net/GameSession.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "support/WorldRoad.h"
#include "testserver/world/PanelPart.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

class PanelActionsEndToEnd : public paneltest::PanelActionsRoad {
protected:
    // Into the panel world with the shopkeeper and the trader on the map.
    ::testing::AssertionResult enter(starttest::ClientRun& run, TestServerProcess& server, const char* account) {
        worldroad::WorldRoad road(server);
        if (auto in = road.enterWorld(run, account, "matkhau45"); !in) return in;
        if (!run.runUntil([] { return !NoticeBox::showing && GameScr::npcs.size() > 0 && GameScr::findPlayer(PanelPart::kTraderId) != nullptr; }))
            return ::testing::AssertionFailure() << "no shopkeeper or trader";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PanelActionsEndToEnd, BagAndChestItemsAreWornUsedDroppedAndTakenOut) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan45"));
    const auto me = Char::me();
    // The bag of 45: kind 102 is a coat, kind 108 a stack of three beans, kind 109 two stones.
    ASSERT_TRUE(talkMenu(run, 2));
    ASSERT_TRUE(run.runUntil([&me] { return me->bag.size() == size_t(PanelPart::kBagItems); }));
    ASSERT_TRUE(openMain(run));
    auto& p = panel();
    tapTab(run, 1);
    ASSERT_EQ(p.currentTab, 1);

    // Wearing the coat changes the look.
    const int coat = bagIndexWhere([](const Item& i) { return i.template_->templateId == 102; });
    ASSERT_GE(coat, 0);
    ASSERT_TRUE(pickRow(run, p, bagRowOf(coat)));
    ASSERT_TRUE(pickCommand(run, 2000));
    ASSERT_TRUE(run.runUntil([&me] { return me->worn[0] && me->worn[0]->template_->templateId == 102; })) << "not worn";
    EXPECT_TRUE(server.waitForLog("< MOVE_ITEM " + hex({4, coat})));
    EXPECT_EQ(me->bodyId, 102 % 60) << "the coat's body part shows";
    EXPECT_EQ(me->bag[size_t(coat)]->template_->templateId, 0) << "the old coat went into its slot";

    // A bean used after the server's question: one less.
    const int beans = bagIndexWhere([](const Item& i) { return i.template_->templateId == 108; });
    ASSERT_GE(beans, 0);
    const int32_t had = me->bag[size_t(beans)]->quantity;
    ASSERT_TRUE(pickRow(run, p, bagRowOf(beans)));
    ASSERT_TRUE(pickCommand(run, 2001));
    ASSERT_TRUE(answerYes(run));
    EXPECT_TRUE(server.waitForLog("< USE_ITEM " + hex({0, 1, beans})));
    ASSERT_TRUE(run.runUntil([&] { return me->bag[size_t(beans)] && me->bag[size_t(beans)]->quantity == had - 1; }));
    EXPECT_TRUE(server.waitForLog("< USE_ITEM " + hex({3, 1, beans})));

    // Dropped: the slot is empty.
    const int stones = bagIndexWhere([](const Item& i) { return i.template_->templateId == 109; });
    ASSERT_GE(stones, 0);
    ASSERT_TRUE(pickRow(run, p, bagRowOf(stones)));
    ASSERT_TRUE(pickCommand(run, 2003));
    ASSERT_TRUE(run.runUntil([&] { return !me->bag[size_t(stones)]; })) << "not dropped";
    EXPECT_TRUE(server.waitForLog("< USE_ITEM " + hex({1, 1, stones})));
    key(run, host::Key::F2);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; }));

    // The chest's first item taken out into the free slot.
    ASSERT_TRUE(talkMenu(run, 1));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::CHEST && standing(p); }));
    ASSERT_TRUE(pickRow(run, p, 1));
    ASSERT_TRUE(pickCommand(run, 1000));
    ASSERT_TRUE(run.runUntil([&] { return !me->box[0] && me->bag[size_t(stones)]; })) << "not taken out";
    EXPECT_TRUE(server.waitForLog("< MOVE_ITEM " + hex({0, 0})));
    EXPECT_EQ(me->bag[size_t(stones)]->template_->templateId, 100);
}

TEST_F(PanelActionsEndToEnd, TheShopSellsForGoldAndBuysBackAfterItsQuestion) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan47"));
    const auto me = Char::me();
    ASSERT_TRUE(talkMenu(run, 0));
    auto& p = panel();
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::SHOP && standing(p); }));
    const int64_t gold = me->gold;
    const size_t items = std::count_if(me->bag.begin(), me->bag.end(), [](const auto& i) { return bool(i); });
    // The second goods of the first tab: kind 101 for 1000 gold.
    ASSERT_TRUE(pickRow(run, p, 1));
    ASSERT_TRUE(pickCommand(run, 3000));
    ASSERT_TRUE(run.runUntil([&] { return me->gold == gold - 1000; })) << me->gold;
    EXPECT_TRUE(server.waitForLog("< BUY_ITEM " + hex({0, 0, 101})));
    EXPECT_EQ(size_t(std::count_if(me->bag.begin(), me->bag.end(), [](const auto& i) { return bool(i); })), items + 1);

    // The last tab sells from the bag: the server asks, "Có" sells.
    tapTab(run, int(p.tabLabels.size()) - 1);
    const int bought = bagIndexWhere([](const Item& i) { return i.template_->templateId == 101; });
    ASSERT_GE(bought, 0);
    ASSERT_TRUE(pickRow(run, p, bagRowOf(bought)));
    ASSERT_TRUE(pickCommand(run, 3002));
    ASSERT_TRUE(answerYes(run));
    EXPECT_TRUE(server.waitForLog("< SELL_ITEM " + hex({0, 1, 0, bought})));
    ASSERT_TRUE(run.runUntil([&] { return me->gold == gold - 1000 + PanelPart::kSalePrice && !me->bag[size_t(bought)]; }));
    EXPECT_TRUE(server.waitForLog("< SELL_ITEM " + hex({1, 1, 0, bought})));
}

TEST_F(PanelActionsEndToEnd, ATradeWithTheTraderAndItsFriendship) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan48"));
    const auto me = Char::me();
    auto& p = panel();
    // Single items to offer: the bag of 45.
    ASSERT_TRUE(talkMenu(run, 2));
    ASSERT_TRUE(run.runUntil([&me] { return me->bag.size() == size_t(PanelPart::kBagItems); }));

    // "Giao dịch" of the trader's command list, run once the list has slid out.
    ASSERT_TRUE(traderCommands(run));
    const auto& names = p.actionCommands;
    int tradeRow = -1, friendRow = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names.get(i)->actionId == 11113) tradeRow = i;
        if (names.get(i)->actionId == 11112) friendRow = i;
    }
    ASSERT_GE(tradeRow, 0);
    ASSERT_GE(friendRow, 0);
    ASSERT_TRUE(pickRow(run, p, tradeRow));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::TRADE && standing(p); })) << "no trade";
    EXPECT_TRUE(server.waitForLog("< TRADE " + hex({0, 0, 0, 0x1C, 0x21})));
    ASSERT_TRUE(GameCanvas::panel2) << "the other side's offer beside it";

    // A single item offered: the trader offers and locks.
    const int offered = bagIndexWhere([](const Item& i) { return i.quantity == 1 && !i.isLocked; });
    ASSERT_GE(offered, 0);
    const int32_t offeredKind = me->bag[size_t(offered)]->template_->templateId;
    ASSERT_TRUE(pickRow(run, p, bagRowOf(offered)));
    ASSERT_TRUE(pickCommand(run, 7000));
    ASSERT_TRUE(run.runUntil([] { return panel().otherTradeLocked && GameCanvas::panel2->tradeOtherItems.size() == 1; }));
    EXPECT_TRUE(server.waitForLog("< TRADE " + hex({2, offered, 0, 0, 0, 0})));
    EXPECT_EQ(GameCanvas::panel2->tradeOtherGold, PanelPart::kTraderGold);

    // Locked, then done.
    const int64_t gold = me->gold;
    tapTab(run, 1);
    ASSERT_EQ(p.rowCount, 4) << "the offer, the money, the lock and the partner rows";
    ASSERT_TRUE(pickRow(run, p, 2));
    ASSERT_TRUE(run.runUntil([&p] { return p.tradeLocked; }));
    EXPECT_TRUE(server.waitForLog("< TRADE " + hex({5})));
    ASSERT_TRUE(pickRow(run, p, 3));
    ASSERT_TRUE(answerYes(run));
    ASSERT_TRUE(run.runUntil([&] { return me->gold == gold + PanelPart::kTraderGold && !p.isShown; }));
    EXPECT_TRUE(server.waitForLog("< TRADE " + hex({7})));
    EXPECT_FALSE(me->bag[size_t(offered)] && me->bag[size_t(offered)]->template_->templateId == offeredKind);
    EXPECT_GE(bagIndexWhere([](const Item& i) { return i.template_->templateId == PanelPart::kTraderOffer; }), 0);

    // "Kết bạn": the friend list comes with the trader first; "Xóa" takes it off again.
    ASSERT_TRUE(traderCommands(run));
    ASSERT_TRUE(pickRow(run, p, friendRow));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::FRIENDS && standing(p); })) << "no friend list";
    EXPECT_TRUE(server.waitForLog("< FRIEND " + hex({1, 0, 0, 0x1C, 0x21})));
    // The friend request follows the trade's end on the one connection: a cancel would stand before it.
    for (const auto& line : server.logLines())
        EXPECT_EQ(line.find("< TRADE 03"), std::string::npos) << "a trade done is not cancelled";
    ASSERT_EQ(p.friends.size(), PanelPart::kFriends + 1);
    EXPECT_EQ(p.friends.get(0)->speaker->name, PanelPart::kTraderName);
    ASSERT_TRUE(pickRow(run, p, 0));
    ASSERT_TRUE(pickCommand(run, 8002));
    ASSERT_TRUE(run.runUntil([&p] { return p.friends.size() == PanelPart::kFriends; }));
    EXPECT_TRUE(server.waitForLog("< FRIEND " + hex({2, 0, 0, 0x1C, 0x21})));
}

TEST_F(PanelActionsEndToEnd, PotentialRaisesTheHpAndTheConsignmentShopSells) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan49"));
    const auto me = Char::me();
    auto& p = panel();

    // One point into HP: its cost leaves the potential, the HP grows.
    ASSERT_TRUE(openMain(run));
    tapTab(run, 2);
    const int64_t potential = me->potential, hp = me->hpFull;
    ASSERT_TRUE(pickRow(run, p, 0));
    ASSERT_TRUE(pickCommand(run, 9000));
    ASSERT_TRUE(run.runUntil([&] { return me->potential == potential - PanelPart::kPointCost; }));
    EXPECT_TRUE(server.waitForLog("< SUB_COMMAND " + hex({16, 0, 0, 1})));
    EXPECT_EQ(me->hpFull, hp + 20);
    key(run, host::Key::F2);
    ASSERT_TRUE(run.runUntil([&p] { return !p.isShown; }));

    // A consigned item bought for its gold: it leaves the list and comes into the bag.
    ASSERT_TRUE(talkMenu(run, 7));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::SHOP && p.shopKind == 2 && standing(p); }));
    const int64_t gold = me->gold;
    ASSERT_TRUE(pickRow(run, p, 0));
    ASSERT_TRUE(pickCommand(run, 10016));
    ASSERT_TRUE(run.runUntil([&] { return me->gold == gold - PanelPart::kConsignPrice; }));
    EXPECT_TRUE(server.waitForLog("< CONSIGN " + hex({3, 0x25, 0x1C, 0, 0, 0, 0x03, 0xE8})));
    ASSERT_TRUE(run.runUntil([&] { return me->shopTabs[0].size() == size_t(PanelPart::kConsignRows - 1); }));
    EXPECT_GE(bagIndexWhere([](const Item& i) { return i.template_->templateId == 100; }), 0);
}

}  // namespace

namespace {

class PanelAccountEndToEnd : public PanelActionsEndToEnd {
protected:
    // From the start menu's first button: a guest account, its first character, the panel world.
    static ::testing::AssertionResult enterAsGuest(starttest::ClientRun& run) {
        Rms::saveInt("NewInterface", 0);
        run.h.load("Start");
        if (!run.runUntil([] { return starttest::ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
            return ::testing::AssertionFailure() << "no connected start menu";
        run.frames(3);
        Rms::saveInt("lowGraphic", 0);
        GameCanvas::lowGraphics = false;
        TabPanel::graphicsLevel = 0;
        const auto guest = starttest::ClientRun::menuEntry(3);
        if (!guest) return ::testing::AssertionFailure() << "no guest entry";
        run.tap(*guest);
        if (auto made = starttest::createCharacter(run, "Khách Lạc Đường"); !made) return made;
        run.frames(3);
        GameCanvas::charSelectPanel->selectedIndex = 0;
        GameCanvas::charSelectPanel->onAction(1, {});
        if (!run.runUntil([] { return GameScr::instance && GameCanvas::currentScreen == GameScr::instance && !Char::mapLoading; }))
            return ::testing::AssertionFailure() << "not in the world";
        return ::testing::AssertionSuccess();
    }
    // The functions tab, then the row named so.
    static ::testing::AssertionResult pickFunction(starttest::ClientRun& run, const std::string& name) {
        auto& p = panel();
        if (p.panelType != TabPanel::MAIN) return ::testing::AssertionFailure() << "not the main panel";
        tapTab(run, int(p.tabLabels.size()) - 1);
        const auto& rows = TabPanel::functionNames;
        const auto at = std::find(rows.begin(), rows.end(), name);
        if (at == rows.end()) return ::testing::AssertionFailure() << "no row " << name;
        return pickRow(run, p, int(at - rows.begin()));
    }
};

}  // namespace

TEST_F(PanelAccountEndToEnd, TheFunctionsListOpensItsPagesAndTheGuestLogsOut) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    starttest::PointedAt pointed(server);
    ASSERT_TRUE(enterAsGuest(run));
    ASSERT_TRUE(GameCanvas::loginScr && GameCanvas::loginScr->guestMode);
    auto& p = panel();

    // "Thông tin player": the own figures as a text page; back to the main panel.
    ASSERT_TRUE(openMain(run));
    ASSERT_TRUE(pickFunction(run, ModSettings::playerInfoCaption));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::STATS_TEXT; }));
    EXPECT_EQ(TabPanel::infoLines.at(0), "Tộc: Trái Đất");
    EXPECT_EQ(p.rowHeight, 16);
    key(run, host::Key::F2);
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::MAIN && standing(p); }));

    // "Đổi khu vực": the zone list of the server in the panel.
    ASSERT_TRUE(pickFunction(run, "Đổi khu vực"));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::ZONES && p.rowCount == 5; })) << "no zone list";
    EXPECT_TRUE(server.waitForLog("< ZONE_LIST with the proof byte"));
    EXPECT_FALSE(ModSettings::getInstance().zoneListRequested);
    key(run, host::Key::F2);
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::MAIN && standing(p); }));

    // "Đổi tài khoản": the guest is asked; "Có" ends the session and nothing of the account stays.
    ASSERT_TRUE(pickFunction(run, "Đổi tài khoản"));
    ASSERT_TRUE(answerYes(run));
    ASSERT_TRUE(run.runUntil(starttest::ClientRun::loginScreenIsCurrent)) << "no login screen";
    EXPECT_TRUE(server.waitForLog("game connection ended"));
    EXPECT_FALSE(GameSession::getInstance().isConnected());
    EXPECT_EQ(Rms::loadText("acc").value_or("?"), "");
    EXPECT_FALSE(Rms::loadText("pass"));
    EXPECT_EQ(GameCanvas::loginScr->accountField.text, "");
    EXPECT_EQ(GameCanvas::loginScr->passwordField.text, "");
    EXPECT_FALSE(GameCanvas::loginScr->guestMode);
}
