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
#include "PanelActionsRoad.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "support/WorldRoad.h"
#include "testserver/world/PanelPart.h"
#include "world/Char.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

class PanelSettingsEndToEnd : public paneltest::PanelActionsRoad {
protected:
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
