// End to end against the test server's chest world, in the new interface: the player talks to the
// keeper and opens the chest from its menu, puts an item from the bag into the chest and takes it
// out again, sorts both containers, closes the chest, opens the upgrade from the menu, chooses
// four materials beside the server's main item, combines and watches the success, then combines
// again and watches the failure. Headless screenshots of both chest tabs with a popup and of the
// upgrade with five items before and during the animation. Desktop and phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "media/OsselUi.h"
#include "panel/TabPanel.h"
#include "support/WorldRoad.h"
#include "testserver/world/ChestPart.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraMode.h"
#include "ui2/IvraUpgrade.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

using testserver::ChestPart;
using testsupport::TestServerProcess;

namespace {

class ChestUpgradeEndToEnd : public gametest::GameEndToEnd, public ::testing::WithParamInterface<host::Platform> {
protected:
    static void tap(starttest::ClientRun& run, const host::IntRect& r) { tapPoint(run, r.x + r.w / 2, r.y + r.h / 2); }
    // A grid cell of that many columns, as the grid stands now.
    static void tapCell(starttest::ClientRun& run, const IvraItemPanel& p, int32_t slot, int32_t columns) {
        const int32_t left = IvraItemGrid::gridLeft(p.scroll.viewX, p.scroll.viewWidth, columns);
        tapPoint(run, left + (slot % columns) * IvraItemGrid::CELL + 17,
                 p.scroll.viewY + IvraItemGrid::TOP + (slot / columns) * IvraItemGrid::CELL + 17 - p.scroll.offsetY);
    }
    static ::testing::AssertionResult pick(starttest::ClientRun& run, int entry) {
        return pickFromTalkMenu(run, ChestPart::kNpcTemplate, int(std::size(ChestPart::kEntries)), entry);
    }
    static int kindAt(const std::vector<std::shared_ptr<Item>>& slots, size_t i) {
        return i < slots.size() && slots[i] && slots[i]->template_ ? slots[i]->template_->templateId : -1;
    }
    // The kinds of the filled places in order, and whether every empty place comes after them.
    static ::testing::AssertionResult sorted(const std::vector<std::shared_ptr<Item>>& slots) {
        int last = -1;
        bool empty = false;
        for (size_t i = 0; i < slots.size(); ++i) {
            const int kind = kindAt(slots, i);
            if (kind < 0) {
                empty = true;
                continue;
            }
            if (empty || kind < last) return ::testing::AssertionFailure() << "place " << i << " kind " << kind;
            last = kind;
        }
        return ::testing::AssertionSuccess();
    }
    static bool chestShown() { return IvraChest::hasInstance() && GameCanvas::currentScreen == IvraChest::instance; }
    void shot(starttest::ClientRun& run, const std::string& name) {
        run.frames(1);
        EXPECT_FALSE(run.h.savePng(name + (GetParam() == host::Platform::Phone ? "-phone" : "-desktop")).empty());
    }

    void chest(starttest::ClientRun& run, TestServerProcess& server);
    void upgrade(starttest::ClientRun& run, TestServerProcess& server);
};

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, ChestUpgradeEndToEnd,
                         ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

void ChestUpgradeEndToEnd::chest(starttest::ClientRun& run, TestServerProcess& server) {
    const auto me = Char::me();
    ASSERT_TRUE(pick(run, 0));
    ASSERT_TRUE(run.runUntil(chestShown)) << "no chest";
    IvraChest& c = IvraChest::getInstance();
    ASSERT_EQ(me->box.size(), size_t(ChestPart::kChestSlots));
    ASSERT_EQ(IvraChest::selectedTab, 0);
    run.frames(2);

    // From the bag into the chest: place 2 holds the only piece of kind 2.
    tap(run, c.tabRect(1));
    ASSERT_EQ(IvraChest::selectedTab, 1);
    tapCell(run, c, 2, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    shot(run, "chest-bag-tab");
    tap(run, c.moveButtonRect());
    EXPECT_TRUE(server.waitForLog("< MOVE_ITEM 0102"));
    ASSERT_TRUE(run.runUntil([&] { return kindAt(me->box, 4) == 2 && !me->bag[2]; })) << "not in the chest";
    EXPECT_FALSE(c.detailPopup.isOpen());

    // And out again from the chest's first empty place.
    tap(run, c.tabRect(0));
    ASSERT_EQ(IvraChest::selectedTab, 0);
    tapCell(run, c, 4, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    shot(run, "chest-chest-tab");
    tap(run, c.moveButtonRect());
    EXPECT_TRUE(server.waitForLog("< MOVE_ITEM 0004"));
    ASSERT_TRUE(run.runUntil([&] { return kindAt(me->bag, 2) == 2 && !me->box[4]; })) << "not back in the bag";

    // Both sorted.
    tap(run, c.sortButtonRect());
    EXPECT_TRUE(server.waitForLog("> CHEST sorted"));
    ASSERT_TRUE(run.runUntil([&] { return sorted(me->box) && kindAt(me->box, 0) == 1 && kindAt(me->box, 6) < 0; }));
    tap(run, c.tabRect(1));
    tap(run, c.sortButtonRect());
    EXPECT_TRUE(server.waitForLog("> BAG sorted"));
    ASSERT_TRUE(run.runUntil([&] { return sorted(me->bag) && kindAt(me->bag, 0) == 0; }));
    EXPECT_EQ(kindAt(me->bag, 11), 457) << "the 12 filled places first";
    EXPECT_TRUE(chestShown());
    tap(run, c.closeButtonRect());
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameScr::instance; })) << "the close button";
}

void ChestUpgradeEndToEnd::upgrade(starttest::ClientRun& run, TestServerProcess& server) {
    const auto me = Char::me();
    ASSERT_TRUE(pick(run, 1));
    ASSERT_TRUE(run.runUntil([] { return IvraUpgrade::isUpgradePanelShown(); })) << "no upgrade";
    IvraUpgrade& u = IvraUpgrade::getInstance();
    auto& chosen = GameCanvas::panel->combineItems;
    ASSERT_TRUE(run.runUntil([&] { return chosen.size() == 1; })) << "the server's main item";
    EXPECT_EQ(chosen.get(0), me->bag[0]);
    run.frames(2);

    // Four materials from the bag's grid, each through its popup's "Chọn".
    for (int place : {1, 2, 3, 4}) {
        tapCell(run, u, place, IvraUpgrade::COLUMNS);
        ASSERT_TRUE(u.detailPopup.isOpen()) << place;
        tap(run, u.toggleButtonRect());
        EXPECT_FALSE(u.detailPopup.isOpen()) << place;
    }
    ASSERT_EQ(chosen.size(), 5);
    shot(run, "upgrade-five");

    // The success: the combine, the wait notice, the animation with the result's icon, its end.
    tap(run, u.upgradeButtonRect());
    EXPECT_TRUE(server.waitForLog("< COMBINE 01050001020304"));
    ASSERT_TRUE(run.runUntil([&] { return u.animating; })) << "no animation";
    EXPECT_FALSE(NoticeBox::showing);
    EXPECT_EQ(u.resultIconId, ChestPart::kResultIcon);
    run.frames(6);
    shot(run, "upgrade-success");
    ASSERT_TRUE(run.runUntil([&] { return !u.animating; }, 30000)) << "the animation never ended";
    EXPECT_TRUE(server.waitForLog("> BAG after the combine"));
    EXPECT_TRUE(chosen.size() == 0) << "the bag came anew";
    ASSERT_TRUE(me->bag[0]);
    EXPECT_EQ(me->bag[0]->upgradeLevel, 1);
    EXPECT_FALSE(me->bag[1]) << "a material used up";

    // The failure, with the main item and one material.
    for (int place : {0, 5}) {
        tapCell(run, u, place, IvraUpgrade::COLUMNS);
        ASSERT_TRUE(u.detailPopup.isOpen()) << place;
        tap(run, u.toggleButtonRect());
    }
    ASSERT_EQ(chosen.size(), 2);
    tap(run, u.upgradeButtonRect());
    EXPECT_TRUE(server.waitForLog("< COMBINE 01020005"));
    EXPECT_TRUE(server.waitForLog("> COMBINE failure"));
    ASSERT_TRUE(run.runUntil([&] { return u.animating; })) << "no animation of the failure";
    EXPECT_EQ(u.resultIconId, -1);
    run.frames(6);
    shot(run, "upgrade-failure");
    ASSERT_TRUE(run.runUntil([&] { return !u.animating; }, 30000));
    EXPECT_TRUE(IvraUpgrade::isUpgradePanelShown());
    tap(run, u.closeButtonRect());
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentScreen == GameScr::instance; }));
}

TEST_P(ChestUpgradeEndToEnd, TheChestMovesAndSortsThenTheUpgradeSucceedsAndFails) {
    const bool phone = GetParam() == host::Platform::Phone;
    TestServerProcess server({"--world", ChestPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    test::HarnessOptions options{.width = 1024, .height = 600, .platform = GetParam()};
    if (phone) options = {.width = 1280, .height = 720, .platform = host::Platform::Phone};
    starttest::ClientRun run(options);
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, phone ? "ruongdo49p" : "ruongdo49d", "matkhau49"));
    IvraMode::setNewInterface(true);
    ASSERT_TRUE(GameCanvas::isNewInterface);
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing && GameScr::npcs.size() == 1; })) << "no keeper";
    ASSERT_TRUE(run.runUntil([] { return Char::me()->bag.size() == size_t(ChestPart::kBagSlots); })) << "no bag";
    run.frames(5);
    chest(run, server);
    if (HasFatalFailure()) return;
    upgrade(run, server);
}

}  // namespace
