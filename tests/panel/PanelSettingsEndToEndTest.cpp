// End to end against the test server's panel world, as a player on desktop: the potential tab's
// special row asks for the stat choice, the server's lines come in the panel, one of them is picked
// and the automation's number prompt asks for its target; the settings list opened from the
// functions tab flips the grid bag, and its picture is written.
#include <gtest/gtest.h>

#include <algorithm>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "support/WorldRoad.h"
#include "testserver/world/PanelPart.h"
#include "world/Char.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

class PanelSettingsEndToEnd : public gametest::GameEndToEnd {
protected:
    static float dev(int32_t v) { return float(v * DrawContext::zoom); }
    static TabPanel& panel() { return *GameCanvas::panel; }
    static void tap(starttest::ClientRun& run, int32_t x, int32_t y) {
        run.h.press(dev(x), dev(y));
        run.h.frame(20);
        run.h.release(dev(x), dev(y));
        run.h.frame(20);
        run.h.frame(20);
    }
    static void key(starttest::ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.h.frame(20);
        run.h.key(k, false);
        run.h.frame(20);
    }
    static bool standing(const TabPanel& p) { return p.isShown && p.slideOffset == p.slideTarget && p.openingTicks == 0; }
    static ::testing::AssertionResult openMain(starttest::ClientRun& run) {
        if (!run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }))
            return ::testing::AssertionFailure() << "the menu is not the left soft key";
        key(run, host::Key::F1);
        if (!run.runUntil([] { return panel().panelType == TabPanel::MAIN && standing(panel()); }))
            return ::testing::AssertionFailure() << "no main panel";
        return ::testing::AssertionSuccess();
    }
    static void tapTab(starttest::ClientRun& run, int tab) {
        const auto& p = panel();
        tap(run, p.tabStripX + tab * p.tabWidth + p.tabWidth / 2, 64);
        run.runUntil([&p, tab] { return p.currentTab == tab; });
    }
    // The row picked with the arrow keys from where the selection stands, then fire.
    static ::testing::AssertionResult pickRow(starttest::ClientRun& run, TabPanel& p, int row) {
        for (int i = 0; i < 200 && p.selectedRow != row; ++i) key(run, p.selectedRow < row ? host::Key::Down : host::Key::Up);
        if (p.selectedRow != row) return ::testing::AssertionFailure() << "selected row " << p.selectedRow << ", not " << row;
        key(run, host::Key::Return);
        return ::testing::AssertionSuccess();
    }
    static ::testing::AssertionResult pickCommand(starttest::ClientRun& run, int32_t actionId) {
        auto& menu = *GameCanvas::menu;
        if (!run.runUntil([&menu] { return menu.showing && !menu.isSliding(); }, 10000))
            return ::testing::AssertionFailure() << "no menu";
        for (int i = 0; i < menu.commands.size(); ++i)
            if (menu.commands.get(i)->actionId == actionId) {
                tap(run, menu.leftX + i * Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
                return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "no command " << actionId << " in the menu";
    }
    ::testing::AssertionResult enter(starttest::ClientRun& run, TestServerProcess& server, const char* account) {
        worldroad::WorldRoad road(server);
        if (auto in = road.enterWorld(run, account, "matkhau45"); !in) return in;
        if (!run.runUntil([] { return !NoticeBox::showing && GameScr::npcs.size() > 0; }))
            return ::testing::AssertionFailure() << "no shopkeeper";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(PanelSettingsEndToEnd, TheStatChoiceIsAnsweredAndPicked) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan51"));
    auto& p = panel();

    // The special row of the potential tab asks; the answer shows the lines on the panel's left.
    ASSERT_TRUE(openMain(run));
    tapTab(run, 2);
    ASSERT_TRUE(pickRow(run, p, 5));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::GAME_INFO && standing(p); })) << "no stat choice";
    EXPECT_TRUE(server.waitForLog("< STAT_ACTION 00"));
    EXPECT_EQ(p.rowCount, int32_t(std::size(PanelPart::kStatLines)));
    EXPECT_EQ(p.currentTab, 0);
    EXPECT_EQ(p.position, 0);

    // A line picked: "Chọn chỉ số" keeps it and the number prompt asks for the target.
    ASSERT_TRUE(pickRow(run, p, 2));
    ASSERT_TRUE(pickCommand(run, 8011));
    ASSERT_TRUE(run.runUntil([&p] { return p.inputField && p.inputField->showing; })) << "no prompt";
    EXPECT_EQ(ModSettings::innerPowerOption, PanelPart::kStatLines[2]);
    EXPECT_EQ(p.inputField->title, "Nhập chỉ số mong muốn");
    EXPECT_EQ(p.inputField->field.inputMode, TextInput::INPUT_NUMBER);
    key(run, host::Key::Num2);
    key(run, host::Key::Num5);
    EXPECT_EQ(p.inputField->field.text, "25");
}

TEST_F(PanelSettingsEndToEnd, TheSettingsListFlipsTheGridBag) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    ASSERT_TRUE(enter(run, server, "thuongnhan52"));
    auto& p = panel();
    ModSettings::gridInventory = false;

    ASSERT_TRUE(openMain(run));
    tapTab(run, int(p.tabLabels.size()) - 1);
    const auto& rows = TabPanel::functionNames;
    const auto at = std::find(rows.begin(), rows.end(), "Cấu hình");
    ASSERT_NE(at, rows.end());
    ASSERT_TRUE(pickRow(run, p, int(at - rows.begin())));
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::SETTINGS && standing(p); })) << "no settings";
    ASSERT_EQ(p.rowCount, 7);
    EXPECT_EQ(TabPanel::settingsMenuTexts[5], "[  ]   Hành Trang Lưới");

    ASSERT_TRUE(pickRow(run, p, 5));
    ASSERT_TRUE(run.runUntil([] { return ModSettings::gridInventory; }));
    EXPECT_EQ(Rms::loadInt("inventoryGrid"), 1);
    EXPECT_EQ(TabPanel::settingsMenuTexts[5], "[x]   Hành Trang Lưới");
    run.frames(3);
    EXPECT_FALSE(run.h.savePng("panel-settings").empty());

    // Back: the main panel again.
    key(run, host::Key::F2);
    ASSERT_TRUE(run.runUntil([&p] { return p.panelType == TabPanel::MAIN && standing(p); }));
    ModSettings::gridInventory = false;
}
