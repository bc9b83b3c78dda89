// The automation settings: the stored "ModSettings" text and its sibling entries across restarts,
// the settings list rows, the "other" menu's save and restore, and the start-up step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "auto/AccountChoice.h"
#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "core/TextInput.h"
#include "dispatch/LoginHandlers.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/testing/HeadlessLoop.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "world/Char.h"

namespace {

// The stored order is frame rate, zone characters, the two button switches, bean HP and MP
// percent, boss notices, narrow amounts, image scramble and debug mode. Changing the order or the
// number of fields breaks texts that are already stored.
constexpr const char* kDefaults = "1;1;1;1;20;20;0;0;0;0";

// A missing box or an empty list gives the empty text, so a notice that never came fails a
// comparison instead of crashing the test.
std::string lastNotice() {
    const auto& box = GameScr::infoBox;
    return box && box->list->messages.size() > 0 ? box->list->messages.last()->text : std::string();
}

// The class defaults of the ten stored settings.
void setDefaults() {
    // Only memory changes here, not the store. The grid inventory and the two chat texts are left
    // alone, so a test that needs them reset must do that itself.
    ModSettings::highFrameRate = ModSettings::showZoneCharacters = ModSettings::shortcutButtons =
        ModSettings::mapButtons = true;
    ModSettings::beanHpPercent = ModSettings::beanMpPercent = 20;
    ModSettings::bossNotices = ModSettings::narrowAmounts = ModSettings::imageScramble = ModSettings::debugMode = false;
}

// Every stored setting away from its default.
void setOthers() {
    ModSettings::highFrameRate = ModSettings::showZoneCharacters = ModSettings::shortcutButtons =
        ModSettings::mapButtons = false;
    // The two percentages differ from each other as well as from 20, so swapped fields would be
    // noticed.
    ModSettings::beanHpPercent = 7;
    ModSettings::beanMpPercent = 9;
    ModSettings::bossNotices = ModSettings::narrowAmounts = ModSettings::imageScramble = ModSettings::debugMode = true;
    ModSettings::gridInventory = true;
    ModSettings::autoChatText = "xin chào";
    ModSettings::worldChatText = "bán đồ";
}

class ModSettingsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        // Restoring also writes the defaults, so each test begins with memory and store in
        // agreement. The notices are cleared last, which leaves lastNotice with only what the test
        // itself causes.
        ASSERT_TRUE(ModSettings::restoreDefaults());
        GameScr::infoBox->clear();
    }
    // Debug mode is static and makes fileLog write to disk, so it must not leak into other tests.
    void TearDown() override { ModSettings::debugMode = false; }
    // Makes the store fail to write "key": a folder of that name stands where the file would go.
    static void blockEntry(const std::string& key) {
        // The store keeps an entry as a file named after its key. That file has to go first,
        // because a folder cannot be created where a file of the same name exists.
        Rms::deleteFile(key);
        std::filesystem::create_directories(host::store().folderPath() / key);
    }
};

// This builds its own harness because the fixture has already started the game and saved the
// defaults, which would hide what a first start writes.
TEST(ModSettingsStartTest, TheFirstStartWritesTheDefaultsAndTheEngineStartValues) {
    test::Harness h(coretest::fixedText());
    Main::mainThreadName = "Main";
    auto main = std::make_shared<Main>();
    h.launch(main);
    h.tick();  // the start step: ModSettings.startUp
    EXPECT_EQ(Rms::loadText("ModSettings"), kDefaults);
    EXPECT_FLOAT_EQ(h.loop().loop().timeScale(), 1.5f);
    // High frame rate is on by default, yet every start runs at 30 frames a second.
    EXPECT_EQ(h.loop().loop().targetFrameRate(), 30);
    EXPECT_TRUE(ModSettings::musicLoaded);
}

TEST_F(ModSettingsTest, StoredTextsOfTheWrongShapeLeaveEveryDefault) {
    // Nine fields, eleven, an empty text and a single field. A text without exactly ten fields is
    // refused as a whole: reading the first one field by field would switch the zone characters
    // off.
    for (const char* stored : {"1;0;1;0;20;20;1;0;0", "1;0;1;0;20;20;1;0;0;1;1", "", "0"}) {
        SCOPED_TRACE(stored);
        Rms::saveText("ModSettings", stored);
        // Loading must change nothing in these cases, so the expected defaults are put in place
        // before each load.
        setDefaults();
        ModSettings::loadSettings();
        EXPECT_EQ(ModSettings::settingsText(), kDefaults);
    }
}

TEST_F(ModSettingsTest, FieldsParseAsOnlyOneForOnAndAPercentOrTwenty) {
    // "abc" is no number, so that percentage falls back to 20, while the fields after it are still
    // read.
    Rms::saveText("ModSettings", "1;0;1;0;abc;35;1;0;0;1");
    setDefaults();
    ModSettings::loadSettings();
    EXPECT_EQ(ModSettings::beanHpPercent, 20);
    EXPECT_EQ(ModSettings::beanMpPercent, 35);
    EXPECT_FALSE(ModSettings::showZoneCharacters);
    EXPECT_TRUE(ModSettings::bossNotices);
    EXPECT_TRUE(ModSettings::debugMode);

    // Only the text "1" means on, so "true" reads as off. Signed numbers are taken as they stand:
    // "+5" gives 5 and "-3" stays -3.
    Rms::saveText("ModSettings", "true;1;1;1;+5;-3;0;0;0;0");
    ModSettings::loadSettings();
    EXPECT_FALSE(ModSettings::highFrameRate);
    EXPECT_EQ(ModSettings::beanHpPercent, 5);
    EXPECT_EQ(ModSettings::beanMpPercent, -3);
}

TEST_F(ModSettingsTest, WhatOneRunSavesTheNextRunReads) {
    setOthers();
    ASSERT_TRUE(ModSettings::saveSettings());
    // The grid inventory and the chat texts have entries of their own beside the ten-field text,
    // so they are stored separately here.
    Rms::saveInt("inventoryGrid", 1);
    Rms::saveText("ModAutoChat", ModSettings::autoChatText);
    Rms::saveText("ModAutoChatTG", ModSettings::worldChatText);
    EXPECT_EQ(Rms::loadText("ModSettings"), "0;0;0;0;7;9;1;1;1;1");

    // Memory is wiped to other values first, so whatever matches after the load can only have come
    // from the store.
    setDefaults();
    ModSettings::gridInventory = false;
    ModSettings::autoChatText.clear();
    ModSettings::worldChatText.clear();
    ModSettings::loadSettings();
    EXPECT_EQ(ModSettings::settingsText(), "0;0;0;0;7;9;1;1;1;1");
    EXPECT_EQ(ModSettings::autoChatText, "xin chào");
    EXPECT_EQ(ModSettings::worldChatText, "bán đồ");
}

TEST_F(ModSettingsTest, TheMessageReaderFollowsTheStoredAmountWidth) {
    Rms::saveText("ModSettings", "1;1;1;1;20;20;0;1;0;0");
    ModSettings::loadSettings();
    // The message reader keeps a flag of its own, and loading has to pass the setting on to it.
    // Otherwise amounts would be read with the wrong width.
    EXPECT_TRUE(Message::narrowAmounts());
    // In narrow form an amount is four bytes with the highest first, so 12 34 56 78 reads as
    // 0x12345678.
    Message msg(0, {0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(msg.readAmount(), 0x12345678);
    EXPECT_TRUE(ModSettings::restoreDefaults());
    EXPECT_FALSE(Message::narrowAmounts());
}

TEST_F(ModSettingsTest, RestoringTheDefaultsSavesThemAndSaysSoOnlyWhenStored) {
    setOthers();
    ModSettings::getInstance().onAction(59, {});
    EXPECT_EQ(lastNotice(), "Đã xoá toàn bộ cài đặt");
    EXPECT_EQ(ModSettings::settingsText(), kDefaults);
    EXPECT_FALSE(ModSettings::gridInventory);
    EXPECT_EQ(Rms::loadText("ModSettings"), kDefaults);
    EXPECT_EQ(Rms::loadInt("inventoryGrid"), 0);
    EXPECT_EQ(Rms::loadText("ModAutoChat"), "");
    // Restoring applies the high frame rate at once, unlike a start, which stays at 30 with the
    // same setting.
    EXPECT_EQ(h.loop().loop().targetFrameRate(), 60);

    // A store that cannot take the entry: the defaults apply in memory, the notice says it failed.
    setOthers();
    blockEntry("ModSettings");
    ModSettings::getInstance().onAction(59, {});
    EXPECT_EQ(lastNotice(), "Không lưu được cài đặt");
    EXPECT_EQ(ModSettings::settingsText(), kDefaults);
}

TEST_F(ModSettingsTest, SavingAllSettingsIsReportedOnlyAfterTheyWereWritten) {
    setOthers();
    ModSettings::getInstance().onAction(58, {});
    EXPECT_EQ(lastNotice(), "Đã lưu toàn bộ cài đặt");
    EXPECT_EQ(Rms::loadText("ModSettings"), "0;0;0;0;7;9;1;1;1;1");
    EXPECT_EQ(Rms::loadInt("inventoryGrid"), 1);
    EXPECT_EQ(Rms::loadText("ModAutoChatTG"), "bán đồ");

    // Blocking one of the smaller entries is enough: the notice reports success only when all the
    // entries were written, not just the main text.
    blockEntry("ModAutoChat");
    ModSettings::getInstance().onAction(58, {});
    EXPECT_EQ(lastNotice(), "Không lưu được cài đặt");
}

TEST_F(ModSettingsTest, TheGridInventoryIsStoredByItselfAndAnnounced) {
    ModSettings::toggleGridInventory();
    EXPECT_TRUE(ModSettings::gridInventory);
    EXPECT_EQ(Rms::loadInt("inventoryGrid"), 1);
    EXPECT_EQ(lastNotice(), "Hành trang lưới: [Bật]");
    // Row 10 of the list leads to the same switch as the direct call, with the same storing and
    // the same notice.
    ModSettings::getInstance().toggleSettingRow(10);
    EXPECT_FALSE(ModSettings::gridInventory);
    EXPECT_EQ(Rms::loadInt("inventoryGrid"), 0);
    EXPECT_EQ(lastNotice(), "Hành trang lưới: [Tắt]");
    // Not part of the stored text.
    EXPECT_EQ(Rms::loadText("ModSettings"), kDefaults);
}

TEST_F(ModSettingsTest, SettingsRowsSwitchStoreAndRebuildTheListLines) {
    auto& mod = ModSettings::getInstance();
    // The frame rate follows the switch immediately, with 30 for off and 60 for on. Two presses
    // bring it back on, so the stored text below begins with 1.
    mod.toggleSettingRow(0);
    EXPECT_FALSE(ModSettings::highFrameRate);
    EXPECT_EQ(h.loop().loop().targetFrameRate(), 30);
    mod.toggleSettingRow(0);
    EXPECT_EQ(h.loop().loop().targetFrameRate(), 60);
    // Row numbers are not field positions: rows 2, 8 and 9 clear the second, third and fourth
    // fields of the stored text.
    mod.toggleSettingRow(2);
    mod.toggleSettingRow(8);
    mod.toggleSettingRow(9);
    EXPECT_EQ(Rms::loadText("ModSettings"), "1;0;0;0;20;20;0;0;0;0");
    // Run-time switches are not stored.
    mod.toggleSettingRow(1);
    mod.toggleSettingRow(6);
    EXPECT_TRUE(mod.autoZoneRefresh);
    EXPECT_TRUE(mod.autoRevive);
    EXPECT_EQ(Rms::loadText("ModSettings"), "1;0;0;0;20;20;0;0;0;0");
    // Rows 0 to 10 have one line each. A line starts with "[x]" when its switch is on and with "[
    // ]" when it is off, and the lines are rebuilt on each press.
    ASSERT_EQ(TabPanel::modMenuTexts.size(), 11u);
    EXPECT_EQ(TabPanel::modMenuTexts[1], "[x]   Cập Nhật Khu");
    EXPECT_EQ(TabPanel::modMenuTexts[2], "[  ]   Nhân Vật Trong Khu");
    mod.toggleSettingRow(42);  // no such row: nothing but the lines
    EXPECT_EQ(TabPanel::modMenuTexts.size(), 11u);
}

TEST_F(ModSettingsTest, CrystallizingNeedsAThousandMillionGold) {
    auto& mod = ModSettings::getInstance();
    // One below the limit of 1000000000, which itself is enough, as the end of the test shows.
    Char::me()->gold = 999999999;
    // The gold is checked before the switch is touched, so with too little gold the row neither
    // turns it on nor turns it off.
    for (const bool on : {false, true}) {
        ModSettings::autoCrystallize = on;
        GameScr::infoBox->clear();
        mod.toggleSettingRow(4);
        EXPECT_EQ(ModSettings::autoCrystallize, on);
        EXPECT_EQ(lastNotice(), "Không đủ vàng để tự động pha lê hoá");
    }
    Char::me()->gold = 1000000000;
    ModSettings::autoCrystallize = false;
    mod.toggleSettingRow(4);
    EXPECT_TRUE(ModSettings::autoCrystallize);
}

TEST_F(ModSettingsTest, TheLuckyWheelRowClosesThePanelAndTheLoginRowRemembersTheTypedAccount) {
    auto& mod = ModSettings::getInstance();
    GameCanvas::panel->isShown = true;
    mod.toggleSettingRow(5);
    EXPECT_TRUE(ModSettings::autoLuckyWheel);
    // The panel slides out and is hidden once it is out.
    for (int i = 0; i < 30 && GameCanvas::panel->isShown; ++i) GameCanvas::panel->update();
    EXPECT_FALSE(GameCanvas::panel->isShown);

    GameCanvas::loginScr = std::make_shared<LoginScr>();
    // The login row takes the name from the field as typed at that moment, so the login screen
    // must exist before the row is pressed.
    GameCanvas::loginScr->accountField.setText("ngoc123");
    mod.toggleSettingRow(7);
    EXPECT_TRUE(ModSettings::autoLogin);
    ASSERT_TRUE(ModSettings::autoLoginChoice);
    EXPECT_EQ(ModSettings::autoLoginChoice->username, "ngoc123");
    // Switching off also drops the remembered choice, so no account stays behind for a later
    // login.
    mod.toggleSettingRow(7);
    EXPECT_FALSE(ModSettings::autoLogin);
    EXPECT_FALSE(ModSettings::autoLoginChoice);
}

TEST_F(ModSettingsTest, TheServersImageSwitchIsStoredAtOnce) {
    // The handler is a hook that must have been set during the start, and calling an unset one
    // would end the test badly.
    ASSERT_TRUE(LoginHandlers::onImageScramble);
    LoginHandlers::onImageScramble(true);
    EXPECT_TRUE(ModSettings::imageScramble);
    // The switch is the ninth field. It is written by the hook itself, without the menu's save
    // action.
    EXPECT_EQ(Rms::loadText("ModSettings"), "1;1;1;1;20;20;0;0;1;0");
    LoginHandlers::onImageScramble(false);
    EXPECT_EQ(Rms::loadText("ModSettings"), kDefaults);
}

TEST_F(ModSettingsTest, TeleportingEndsOnThePointAndStoppingClearsEveryAttackSwitch) {
    ModSettings::teleportTo(300, 200);
    EXPECT_EQ(Char::me()->x, 300);
    EXPECT_EQ(Char::me()->y, 200);
    auto& mod = ModSettings::getInstance();
    // All three switches are turned on together, because one left on would keep part of the
    // automatic fighting going after the stop.
    mod.focusBoss = mod.autoAttack = ModSettings::keepFocus = true;
    mod.stopAutoFight();
    EXPECT_FALSE(mod.focusBoss || mod.autoAttack || ModSettings::keepFocus);
}

}  // namespace
