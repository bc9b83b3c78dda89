// The settings, account and automation lists: their rows by platform and switches, what picking a
// row does (switches flipped and stored, dialogs, requests, the top-up page), their sizing, and the
// stat choice's opener.
#include <gtest/gtest.h>

#include "PanelActionsFixture.h"
#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/CardTopUpScreen.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/NoticeBox.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "host/Settings.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "start/LoginScr.h"
#include "ui2/GameSettings.h"
#include "ui2/SettingsPanel.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

using paneltest::PanelActions;
using Bytes = std::vector<int8_t>;

namespace {

// Shared ground for these tests. The switches under test are static, so a value left by one test
// would reach the next one. Each test therefore starts from a desktop with its switches off, opens
// a list with open() and acts on it through pick().
class PanelSettings : public PanelActions {
protected:
    // The base fixture is set up first, then the statics get their values, so these values are the
    // ones a test sees.
    void SetUp() override {
        PanelActions::SetUp();
        GameCanvas::textsLoaded = true;
        Main::isIPhone = false;
        GameScr::autoFunctionsOn = false;
        Char::showAuras = Char::showAuras2 = false;
        GameCanvas::isPlaySound = false;
        GameCanvas::lowGraphics = false;
        GameCanvas::isNewInterface = false;
        GameScr::joystickOn = false;
        Midlet::serverLanguage = 0;
    }
    // The screens and dialogs a test may have opened are dropped before the base fixture is taken
    // down. isTouch is put back here because SetUp does not touch it.
    void TearDown() override {
        Main::isIPhone = false;
        GameCanvas::isTouch = false;
        GameScr::autoFunctionsOn = false;
        GameCanvas::loginScr.reset();
        CardTopUpScreen::clearInstance();
        SettingsPanel::resetState();
        PanelActions::TearDown();
    }
    // The list of that type opened the way the functions list opens it, then the row picked.
    TabPanel& open(int32_t type) {
        // panelType is set before setType and the refresh, as both work on the current type. A
        // type other than SETTINGS or ACCOUNT gets the automation refresh, so the helper suits
        // only these three lists.
        auto& p = panel();
        p.panelType = type;
        p.setType(0);
        if (type == TabPanel::SETTINGS) p.refreshSettingsList();
        else if (type == TabPanel::ACCOUNT) p.refreshAccountList();
        else p.refreshAutoList();
        return p;
    }
    // Picks without any pointer or key event. The row is passed on unchecked, which lets a test
    // hand over a row outside the list.
    void pick(TabPanel& p, int32_t row) {
        p.selectedRow = row;
        p.runRowAction();
    }
    // The index of the row with exactly that label, or -1. A row found this way stays right when
    // the platform adds or removes rows above it.
    static int32_t rowOf(const std::vector<std::string>& rows, const std::string& label) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == label) return int32_t(i);
        return -1;
    }
    // Null both when no dialog is open and when the open one is of another kind, so
    // ASSERT_TRUE(dialog()) checks the two at once. The pointer does not own the dialog; ask again
    // after anything that may replace it.
    static const MessageDialog* dialog() { return dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get()); }
    host::testing::FakeDevice& device() { return harness.device(); }
};

}  // namespace

TEST_F(PanelSettings, SettingsRowsByPlatform) {
    // The caption depends on the zoom the tests run at, so the expected text is chosen by the same
    // limit: zoom 1 gives "Màn hình lớn", zoom 2 gives "Màn hình nhỏ".
    const std::string screen = DrawContext::zoom < 2 ? "Màn hình lớn" : "Màn hình nhỏ";
    open(TabPanel::SETTINGS);
    EXPECT_EQ(TabPanel::settingsMenuTexts,
              (std::vector<std::string>{"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh", "[  ]   Âm thanh",
                                        "[x]   " + screen, "[  ]   Cấu hình thấp", "[  ]   Hành Trang Lưới",
                                        "[  ]   Giao diện Ivra"}));
    EXPECT_EQ(panel().rowCount, 7);
    EXPECT_EQ(panel().rowHeight, 24);
    // The phone list drops the screen size row at 3, which moves the rows below it up by one, and
    // gains the virtual keyboard row at 5. The interface row thus stays at 6. The stick is on so
    // that the "[x]" mark shows on its row too.
    Main::isIPhone = true;
    GameScr::joystickOn = true;
    open(TabPanel::SETTINGS);
    EXPECT_EQ(TabPanel::settingsMenuTexts,
              (std::vector<std::string>{"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh", "[  ]   Âm thanh",
                                        "[  ]   Cấu hình thấp", "[  ]   Hành Trang Lưới", "[x]   Bàn phím ảo",
                                        "[  ]   Giao diện Ivra"}));
}

TEST_F(PanelSettings, EachSettingsRowFlipsAndStoresItsSwitch) {
    struct Case {
        const char* name;
        bool phone;
        int32_t row;
        // A pointer to the static itself, so the loop can clear the switch before the pick and
        // read it afterwards.
        bool* flag;
        bool flips;  // the switch in memory changes now
        const char* key;
        int32_t stored;  // the entry after the pick (-1: not written)
        int32_t markRow;  // the row whose mark shows the switch at once, -1 none
        int32_t dialogAction;  // the dialog's centre command, -1 none
    };
    // Row numbers differ by platform: low graphics is row 4 on desktop but row 3 on a phone. On
    // the phone its pick stores 1 while the flag in memory stays false, and so the mark stays "[
    // ]".
    const Case cases[] = {
        {"special aura", false, 0, &Char::showAuras, true, "isPaintAura", 1, 0, -1},
        {"power aura", false, 1, &Char::showAuras2, true, "isPaintAura2", 1, 1, -1},
        {"sound", false, 2, &GameCanvas::isPlaySound, true, "isPlaySound", 1, 2, -1},
        {"low graphics, desktop", false, 4, &GameCanvas::lowGraphics, true, "lowGraphic", 1, -1, 8885},
        {"grid bag, desktop", false, 5, &ModSettings::gridInventory, true, "inventoryGrid", 1, 5, -1},
        {"low graphics, phone: for the next start", true, 3, &GameCanvas::lowGraphics, false, "lowGraphic", 1, 3, 8885},
        {"grid bag, phone", true, 4, &ModSettings::gridInventory, true, "inventoryGrid", 1, 4, -1},
        {"analog stick, phone", true, 5, &GameScr::joystickOn, true, "analog", 1, 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::isIPhone = c.phone;
        GameCanvas::isTouch = c.phone;
        *c.flag = false;
        // Both low graphics cases leave a dialog open, which would otherwise satisfy the dialog
        // check of a later case.
        GameCanvas::endDialog();
        auto& p = open(TabPanel::SETTINGS);
        pick(p, c.row);
        EXPECT_EQ(*c.flag, c.flips);
        // Read before the second pick, since it is the result of the first one that is compared.
        EXPECT_EQ(Rms::loadInt(c.key), c.stored);
        // rfind with position 0 can match only at the start, so this is a "begins with" test on
        // the mark and leaves the caption out.
        if (c.markRow >= 0) EXPECT_EQ(TabPanel::settingsMenuTexts.at(size_t(c.markRow)).rfind(c.flips ? "[x]   " : "[  ]   ", 0), 0u);
        if (c.dialogAction >= 0) {
            ASSERT_TRUE(dialog());
            EXPECT_EQ(dialog()->lines.front().rfind("Xin khởi", 0), 0u);
            ASSERT_TRUE(dialog()->cmdCenter);
            EXPECT_EQ(dialog()->cmdCenter->actionId, c.dialogAction);
        }
        // Picked again the switch goes back.
        pick(p, c.row);
        // The phone's low graphics switch never left false in memory, so there is no way back to
        // check for it.
        if (c.flips) EXPECT_FALSE(*c.flag);
        *c.flag = false;
    }
}

TEST_F(PanelSettings, TheScreenSizeRowAsksToQuitOnDesktop) {
    auto& p = open(TabPanel::SETTINGS);
    const auto before = TabPanel::settingsMenuTexts;
    pick(p, 3);
    ASSERT_TRUE(dialog());
    // Both commands are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(dialog()->cmdLeft && dialog()->cmdRight);
    EXPECT_EQ(dialog()->cmdLeft->caption, "Có");
    EXPECT_EQ(dialog()->cmdLeft->actionId, 170391);
    EXPECT_EQ(dialog()->cmdRight->caption, "Không");
    EXPECT_EQ(dialog()->cmdRight->actionId, 4005);
    // Asking alone must not change the marks; the list still reads as it did before the pick.
    EXPECT_EQ(TabPanel::settingsMenuTexts, before);
    // "Không" closes the question and nothing else changes.
    dialog()->cmdRight->perform();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(p.panelType, TabPanel::SETTINGS);
}

TEST_F(PanelSettings, TheInterfaceRowLeavesForTheNewSettingsPanel) {
    auto& p = open(TabPanel::SETTINGS);
    // The panel is shown and settled first, so that closeRequested below tells of an open panel
    // being sent away.
    p.show();
    settle(p);
    pick(p, 6);
    EXPECT_TRUE(GameCanvas::isNewInterface);
    EXPECT_TRUE(p.closeRequested) << "the classic panel goes";
    EXPECT_TRUE(SettingsPanel::hasInstance());
    EXPECT_EQ(GameCanvas::currentScreen.get(), SettingsPanel::instance.get());
}

TEST_F(PanelSettings, NoRowPickedDoesNothing) {
    for (const int32_t type : {TabPanel::SETTINGS, TabPanel::ACCOUNT, TabPanel::AUTO_SWITCHES}) {
        auto& p = open(type);
        // auto makes copies here, not references, so a list rebuilt by a pick would really differ
        // from what was saved.
        const auto settings = TabPanel::settingsMenuTexts, autos = TabPanel::modMenuTexts;
        // The longest of the three lists has 11 rows, 0 to 10, so 11 is the first index past the
        // end of every one of them. -1 is the value for no selection.
        for (const int32_t row : {-1, 11, 99}) pick(p, row);
        EXPECT_EQ(TabPanel::settingsMenuTexts, settings);
        EXPECT_EQ(TabPanel::modMenuTexts, autos);
        EXPECT_EQ(p.panelType, type);
        EXPECT_FALSE(GameCanvas::currentDialog);
        EXPECT_TRUE(recorder.sent.empty());
    }
}

TEST_F(PanelSettings, AccountRowsByPlatformAndTheAutomaticFunctionsFlag) {
    struct Case {
        bool phone, autoFunctions;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {false, false, {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Nạp tiền"}},
        {false, true, {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Nạp tiền", "Chức năng auto"}},
        {true, false, {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn"}},
        {true, true, {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Chức năng auto"}},
    };
    for (const auto& c : cases) {
        Main::isIPhone = c.phone;
        GameScr::autoFunctionsOn = c.autoFunctions;
        auto& p = open(TabPanel::ACCOUNT);
        EXPECT_EQ(TabPanel::accountNames, c.rows) << c.phone << c.autoFunctions;
        EXPECT_EQ(p.rowCount, int32_t(c.rows.size()));
    }
    // The last row opens the automatic-functions list in place.
    auto& p = panel();
    // Relies on the last case of the loop, phone with the flag on, where the list has five rows
    // and the automatic functions are row 4. On desktop row 4 would be the top-up.
    pick(p, 4);
    EXPECT_EQ(p.panelType, TabPanel::AUTO_FUNCTIONS);
    EXPECT_EQ(p.rowCount, 1);
    EXPECT_EQ(p.slideOffset, 0);
    EXPECT_EQ(p.slideTarget, 0);
}

TEST_F(PanelSettings, TheAutomaticFunctionsMessageOffersTheirRow) {
    GameScr::autoFunctionsOn = false;
    // The flag is off beforehand, so the row can only come from the message. The list is opened
    // afterwards because its rows are built on refresh.
    gametest::dispatch(Cmd::AUTO_FUNCTIONS, testserver::Body().flag(true));
    open(TabPanel::ACCOUNT);
    EXPECT_EQ(TabPanel::accountNames.back(), "Chức năng auto");
}

TEST_F(PanelSettings, FriendsEnemiesMessagesAndTheProtectionCode) {
    auto& p = open(TabPanel::ACCOUNT);
    pick(p, 1);
    EXPECT_EQ(last(Cmd::FRIEND), (Bytes{0}));
    pick(p, 2);
    EXPECT_EQ(last(Cmd::ENEMY), (Bytes{0}));
    EXPECT_TRUE(NoticeBox::showing);
    // The enemy request leaves the notice up; it is closed before the next row is picked.
    NoticeBox::close();

    pick(p, 0);
    ASSERT_TRUE(p.inputField);
    EXPECT_TRUE(p.inputField->showing);
    EXPECT_EQ(p.inputField->title, "Nhập mã bảo vệ");
    EXPECT_EQ(p.inputField->field.placeholder, "Nhập mã bảo vệ");
    EXPECT_EQ(p.inputField->field.inputMode, TextInput::INPUT_NUMBER);
    EXPECT_TRUE(p.inputField->field.focused);
    p.inputField->setShowing(false);

    open(TabPanel::ACCOUNT);
    pick(p, 3);
    EXPECT_EQ(p.panelType, TabPanel::MESSAGES);
    EXPECT_EQ(p.currentTab, 0);
    // The list has one row more than there are messages, so it has a row even with none.
    EXPECT_EQ(p.rowCount, p.messages.size() + 1);
    EXPECT_TRUE(p.inputField) << "the message list has its text line";
}

TEST_F(PanelSettings, TopUpOpensTheWebPageWithTheAccountEncoded) {
    GameCanvas::loginScr = std::make_shared<LoginScr>();
    // The name holds one character of each awkward kind. "é" is two UTF-8 bytes and becomes
    // %C3%A9, "&" becomes %26 so that it cannot begin another parameter, and the space becomes
    // %20.
    GameCanvas::loginScr->accountField.setText("bé&x y");
    // This server language leads to the web page; with the 0 from SetUp the same row takes the
    // path of the next test.
    Midlet::serverLanguage = 2;
    auto& p = open(TabPanel::ACCOUNT);
    p.show();
    settle(p);
    pick(p, rowOf(TabPanel::accountNames, "Nạp tiền"));
    EXPECT_TRUE(p.closeRequested);
    ASSERT_EQ(device().openedUrls().size(), 1u);
    EXPECT_EQ(device().openedUrls()[0], host::setting("topup_url") + "/coda/?username=b%C3%A9%26x%20y");
    EXPECT_FALSE(GameCanvas::currentDialog) << "an opened page says nothing";
}

TEST_F(PanelSettings, TopUpWithoutTheWebPageNeedsTaskEleven) {
    auto& me = *Char::me();
    auto& p = open(TabPanel::ACCOUNT);
    const int32_t row = rowOf(TabPanel::accountNames, "Nạp tiền");
    // The two sides of the limit: task 10 gets a dialog, task 11 the card screen. 10 has to come
    // first, because the screen instance made for 11 would still exist when its absence is
    // checked.
    for (const int16_t task : {int16_t(10), int16_t(11)}) {
        me.task = std::make_shared<TaskRecord>();
        me.task->taskId = task;
        GameCanvas::endDialog();
        // Shown anew in each round, since the pick of the round before asked the panel to close.
        p.show();
        settle(p);
        pick(p, row);
        EXPECT_TRUE(p.closeRequested);
        EXPECT_TRUE(device().openedUrls().empty());
        if (task < 11) {
            ASSERT_TRUE(dialog()) << task;
            EXPECT_FALSE(CardTopUpScreen::hasInstance());
        } else {
            ASSERT_TRUE(CardTopUpScreen::hasInstance());
            // The cast to the base makes both sides the same pointer type before they are
            // compared.
            EXPECT_EQ(GameCanvas::currentScreen.get(), static_cast<ScreenBase*>(&CardTopUpScreen::getInstance()));
        }
    }
    me.task.reset();
}

TEST_F(PanelSettings, AutomationRowsFlipTheirSwitches) {
    // Some switches are members of this instance and others are static; the table takes the
    // address of either kind.
    auto& mod = ModSettings::getInstance();
    struct Case {
        int32_t row;
        bool* flag;
    };
    // Row 4 is left out here because its switch also depends on gold; it has its own test.
    const Case cases[] = {{0, &ModSettings::highFrameRate}, {1, &mod.autoZoneRefresh}, {2, &ModSettings::showZoneCharacters},
                          {3, &ModSettings::petInfo},        {6, &mod.autoRevive},      {8, &ModSettings::shortcutButtons},
                          {9, &ModSettings::mapButtons},     {10, &ModSettings::gridInventory}};
    for (const auto& c : cases) {
        auto& p = open(TabPanel::AUTO_SWITCHES);
        ASSERT_EQ(p.rowCount, 11);
        // The starting value is read, not assumed, and the second pick restores it, so no cleanup
        // is needed.
        const bool before = *c.flag;
        pick(p, c.row);
        EXPECT_EQ(*c.flag, !before) << c.row;
        EXPECT_EQ(TabPanel::modMenuTexts.at(size_t(c.row)),
                  GameSettings::mark(!before) + ModSettings::rowCaptions[size_t(c.row)])
            << c.row;
        pick(p, c.row);
        EXPECT_EQ(*c.flag, before) << c.row;
    }
}

TEST_F(PanelSettings, CrystallisationNeedsAThousandMillionGold) {
    auto& me = *Char::me();
    auto& p = open(TabPanel::AUTO_SWITCHES);
    ModSettings::autoCrystallize = false;
    // One short of the limit, so the pick changes neither switch nor mark. At exactly
    // 1,000,000,000 it goes through, so the limit itself is enough.
    me.gold = 999'999'999;
    const auto before = TabPanel::modMenuTexts;
    pick(p, 4);
    EXPECT_FALSE(ModSettings::autoCrystallize);
    EXPECT_EQ(TabPanel::modMenuTexts, before);
    me.gold = 1'000'000'000;
    pick(p, 4);
    EXPECT_TRUE(ModSettings::autoCrystallize);
    EXPECT_EQ(TabPanel::modMenuTexts.at(4), "[x]   Tự Động Pha Lê Hóa");
    ModSettings::autoCrystallize = false;
}

TEST_F(PanelSettings, ARefreshKeepsTheScrollThatStillFits) {
    auto& p = panel();
    p.panelType = TabPanel::ACCOUNT;
    // Five rows of 24 are 120 high; less the 48 in view, 72 remain to scroll. The height is set
    // after setType so that the refreshes below work with it.
    p.setType(0);
    // Room for two rows: five rows scroll by 72 at most.
    p.listH = 48;
    struct Case {
        int32_t remembered, expected;
    };
    // A remembered 40 fits and is kept, 500 is cut to 72 and -5 is raised to 0.
    for (const auto& c : {Case{40, 40}, Case{500, 72}, Case{-5, 0}}) {
        p.tabScroll.assign(1, c.remembered);
        p.refreshAccountList();
        EXPECT_EQ(p.scrollMax, 72);
        EXPECT_EQ(p.scrollY, c.expected) << c.remembered;
        EXPECT_EQ(p.selectedRow, 0) << "desktop selects the first row";
    }
    GameCanvas::isTouch = true;
    p.refreshAccountList();
    EXPECT_EQ(p.selectedRow, -1) << "touch selects none";
}

TEST_F(PanelSettings, TheStatChoiceOpensOnItsFirstTab) {
    auto& me = *Char::me();
    me.infoPages = {{"Tăng HP đến 20%", "Tăng KI đến 20%", "Tăng sức đánh đến 10%"}, {"khác"}};
    auto& p = panel();
    p.openMain();
    // Leaves the panel on another tab, so the 0 expected below shows that openStatChoice resets
    // it.
    p.currentTab = 1;
    p.openStatChoice();
    EXPECT_EQ(p.panelType, TabPanel::GAME_INFO);
    EXPECT_EQ(p.currentTab, 0);
    EXPECT_EQ(p.rowCount, 3);
    EXPECT_EQ(p.position, 0);
    // With no pages there is no first page to count, and the list must still open, with zero rows.
    me.infoPages.clear();
    p.openStatChoice();
    EXPECT_EQ(p.rowCount, 0) << "no lines, no rows";
}

TEST_F(PanelSettings, TheStatChoiceMessageBringsTheLinesOfEachTab) {
    auto& me = *Char::me();
    using testserver::Body;
    // Builds the message: the tab count, then for each tab its line count and its lines. The count
    // is passed apart from the pages so that it can claim more tabs than follow.
    const auto body = [](int tabs, std::initializer_list<std::vector<const char*>> pages) {
        Body b;
        b.i8(tabs);
        for (const auto& page : pages) {
            b.i8(int(page.size()));
            for (const char* line : page) b.utf(line);
        }
        return b;
    };
    // Takes the body by value and drops its last n bytes, leaving the argument's source intact. n
    // must not exceed the body's size.
    const auto cut = [](Body b, size_t n) {
        b.bytes.resize(b.bytes.size() - n);
        return b;
    };
    struct Case {
        const char* name;
        Body body;
        std::vector<std::vector<std::string>> pages;
    };
    // What the character holds before each message. An empty body has to leave exactly this, while
    // any other body replaces it.
    const std::vector<std::vector<std::string>> kept = {{"cũ"}};
    const Case cases[] = {
        {"two tabs", body(2, {{"Tăng HP đến 20%", "Tăng KI đến 20%"}, {"khác"}}),
         {{"Tăng HP đến 20%", "Tăng KI đến 20%"}, {"khác"}}},
        {"no body keeps the lines", Body(), kept},
        {"a tab cut short is dropped", cut(body(2, {{"đủ"}, {"thiếu", "x"}}), 2), {{"đủ"}}},
        {"more tabs claimed than sent", body(5, {{"một"}}), {{"một"}}},
    };
    for (const auto& c : cases) {
        me.infoPages = kept;
        gametest::dispatch(Cmd::STAT_ACTION, c.body);
        EXPECT_EQ(me.infoPages, c.pages) << c.name;
        // The stat choice opens in every case, even for the empty body, and its rows are counted
        // from the first tab: two for "two tabs", one for the others.
        EXPECT_EQ(panel().panelType, TabPanel::GAME_INFO) << c.name;
        EXPECT_EQ(panel().rowCount, int32_t(c.pages[0].size())) << c.name;
    }
    me.infoPages.clear();
}
