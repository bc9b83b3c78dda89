// The automation's menu tree and action handler, its number prompts through the game screen's chat
// line, the chat commands, the shortcut keys, the item shortcuts, the automatic chat senders, the
// inner power target and the boss notices' lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "auto/AutoFixture.h"
#include "auto/BossNotice.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "game/PointerInput.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/TileMap.h"

namespace {

using Rows = std::vector<std::pair<std::string, int32_t>>;

// Drives the automation's singleton the way a player does and reads back what it changed. A test
// opens a menu with an action id, performs a row, submits a chat line or presses a key, then
// checks the public switches, the notices shown and the requests recorded. Most of that state is
// static or belongs to singletons, so it outlives a test object and has to be put back around each
// run. The helpers here cover menus, mob templates and expected bytes; `mob`, `bagItem`,
// `notices`, `sentOf` and `recorder` come from the base fixture.
class ModMenusTest : public autotest::AutoTest {
protected:
    // The base set-up has to come first. The notice box is then emptied, so that `lastNotice()`
    // can only report what the test itself caused, and a hidden menu with no mob templates gives
    // each test the same start.
    void SetUp() override {
        AutoTest::SetUp();
        GameScr::infoBox->clear();
        GameCanvas::menu->showing = false;
        Mob::templates.clear();
    }
    // Travel is stopped here because the boss travel test sets a destination in `XmapController`,
    // which is static and would otherwise reach the next test. The own clean-up runs before the
    // base takes its parts down.
    void TearDown() override {
        GameCanvas::menu->showing = false;
        Mob::templates.clear();
        XmapController::stop();
        AutoTest::TearDown();
    }
    static ModSettings& mod() { return ModSettings::getInstance(); }
    // The rows of the open menu; every one must reach the automation directly.
    static Rows menuRows() {
        Rows rows;
        const Menu& menu = *GameCanvas::menu;
        // Hiding a menu only clears `showing`, so the old commands can still be in the list.
        // Reading them only while the menu is shown keeps an earlier menu from passing for a new
        // one.
        if (!menu.showing) return rows;
        for (int32_t i = 0; i < menu.commands.size(); ++i) {
            const auto c = menu.commands.get(i);
            // A wrong handler is reported with its caption but does not stop the loop, so one run
            // names all the misrouted rows.
            EXPECT_TRUE(c->handler == &ModSettings::getInstance()) << c->caption;
            rows.emplace_back(c->caption, c->actionId);
        }
        return rows;
    }
    // The menu that the action opens.
    static Rows opened(int32_t action) {
        // Hidden first, so that an action which opens nothing gives an empty list instead of the
        // rows of the menu before it.
        GameCanvas::menu->showing = false;
        mod().onAction(action, {});
        return menuRows();
    }
    // Templates are found by their position in the list, so it grows to `id + 1` entries and the
    // gaps stay null. Adding id 3 to an empty list makes four entries, of which 0 to 2 are null.
    static void setMobTemplate(int32_t id, const std::string& name) {
        if (Mob::templates.size() <= size_t(id)) Mob::templates.resize(size_t(id) + 1);
        auto t = std::make_shared<MobTemplate>();
        t->name = name;
        Mob::templates[size_t(id)] = t;
    }
    // Takes plain ints so that expected requests can be written without a cast on each value.
    // Values above 127 wrap as they do on the wire: 132 becomes -124.
    static std::vector<int8_t> bytes(std::initializer_list<int> v) {
        std::vector<int8_t> out;
        for (const int b : v) out.push_back(int8_t(b));
        return out;
    }
    // An empty string stands for "no notice at all", which lets a table of cases expect silence
    // with "".
    std::string lastNotice() const {
        const auto all = notices();
        return all.empty() ? std::string() : all.back();
    }
};

// Captions are built when a menu opens, so the values set first must show up in them: 35 in the
// bean row, "[Bật]" for chat and pick-up. The untouched switches show the state the fixture
// leaves.
TEST_F(ModMenusTest, EveryMenuOfTheTreeListsItsRowsWithTheSwitchesState) {
    ModSettings::beanHpPercent = 35;
    ModSettings::autoChat = true;
    AutoPlay::autoPickup = true;
    AutoPlay::pickAll = false;
    mod().openModMenu();
    // Five of these six ids are the actions that open the submenus; the checks here and in the
    // training menu test pass the same numbers to `opened()`.
    EXPECT_EQ(menuRows(), (Rows{{"Bản đồ", 883}, {"Luyện tập", 45}, {"Nhặt đồ", 89}, {"Đậu thần", 3}, {"BOSS", 32}, {"Khác", 53}}));
    EXPECT_EQ(opened(89), (Rows{{"Tự động nhặt [Bật]", 90}, {"Nhặt tất cả [Tắt]", 91}, {"Nhặt xa\n[Tắt]", 92}}));
    EXPECT_EQ(opened(3), (Rows{{"Tự động ăn đậu [Tắt]", 4},
                               {"Ăn đậu dưới 35% HP", 5},
                               {"Ăn đậu dưới 20% MP", 6},
                               {"Buff đậu cho đệ [Tắt]", 7}}));
    EXPECT_EQ(opened(32), (Rows{{"Thông báo BOSS [Tắt]", 46}, {"Đường kẻ tới BOSS [Tắt]", 47}, {"Focus BOSS [Tắt]", 52}}));
    // This row changes its wording as well as its mark: "Đường kẻ" while off, "Kẻ đường" while on.
    // Code that looks a row up should therefore go by id 47 and not by the caption.
    mod().lineToBoss = true;
    EXPECT_EQ(opened(32)[1], (std::pair<std::string, int32_t>{"Kẻ đường tới BOSS [Bật]", 47}));
    EXPECT_EQ(opened(53), (Rows{{"Tốc độ\nGame", 54},
                                {"Hành trang\nLưới [Tắt]", 63},
                                {"Tự động\nChat [Bật]", 55},
                                {"Tự động\nChat Thế\nGiới [Tắt]", 56},
                                {"Load ô\nskill", 57},
                                {"Lưu\ncài đặt", 58},
                                {"Xoá\ncài đặt", 59},
                                {"Bật nhạc", 62}}));
}

// The screen and the button image are static, so both are saved here and put back at the end. The
// dialog is tried first, then the same tap without it.
TEST_F(ModMenusTest, TheAutomationButtonTakesATapOnTheGameScreenButNotOneMeantForADialogOrPanelOverIt) {
    const auto previousScreen = GameCanvas::currentScreen;
    const auto previousImage = GameScr::imgModButton;
    GameCanvas::currentScreen = GameScr::getInstance().shared_from_this();
    // With its corner at (100, 10) and a size of 20 by 20, the button has its centre at (110, 20),
    // which is where the tap lands.
    GameScr::imgModButton = Image::createImage(20, 20);
    GameScr::modButtonX = 100;
    GameScr::modButtonY = 10;
    // Each call makes a new press and release and hides the menu first, so a true result means
    // that this tap opened it.
    const auto tapButton = [] {
        GameCanvas::menu->showing = false;
        gametest::press(110, 20);
        gametest::release(110, 20);
        mod().touchStep();
        return bool(GameCanvas::menu->showing);
    };
    GameCanvas::currentDialog = std::make_shared<MessageDialog>();
    EXPECT_FALSE(tapButton()) << "the dialog's tap";
    // `touchStep()` must not use up the release while a dialog is open, or the dialog under the
    // finger would never see its own tap.
    EXPECT_TRUE(GameCanvas::releasePending) << "left for the dialog";
    GameCanvas::currentDialog.reset();
    EXPECT_TRUE(tapButton());
    EXPECT_FALSE(GameCanvas::releasePending) << "the button took the tap";
    GameScr::imgModButton = previousImage;
    GameCanvas::currentScreen = previousScreen;
}

// Four mobs carry the templates 3, 4, 3 and 6. Template 3 gives one row although two mobs have it,
// and 6 gives none because it is already in the list, so two target rows stand before the eight
// fixed ones.
TEST_F(ModMenusTest, TheTrainingMenuOffersEachTargetTemplateOnceAndNotThoseAlreadyChosen) {
    setMobTemplate(3, "Sói Xám");
    setMobTemplate(4, "Nhện Độc");
    setMobTemplate(6, "Rắn Đá");
    for (const auto& [id, tpl] : std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 3}, {3, 6}}) mob(id, 100 + 10 * id, 200)->templateId = tpl;
    AutoPlay::slaughterTemplates = {6};
    const Rows rows = opened(45);
    // Fatal on purpose: the row accesses and the `begin() + 2` range below would run past the end
    // of a shorter list.
    ASSERT_EQ(rows.size(), 10u);
    // Both target rows share action 49, so the id alone does not tell which template was chosen;
    // the command has to carry it.
    EXPECT_EQ(rows[0], (std::pair<std::string, int32_t>{"Tàn sát Sói Xám", 49}));
    EXPECT_EQ(rows[1], (std::pair<std::string, int32_t>{"Tàn sát Nhện Độc", 49}));
    EXPECT_EQ(Rows(rows.begin() + 2, rows.end()), (Rows{{"Tàn sát [Tắt]", 44},
                                                        {"Tàn sát\nngười [Tắt]", 48},
                                                        {"Tự đánh [Tắt]", 42},
                                                        {"Né siêu quái [Tắt]", 43},
                                                        {"Vượt địa hình [Bật]", 76},
                                                        {"Dịch chuyển\n[Bật]", 80},
                                                        {"Goback Tọa Độ [Tắt]", 38},
                                                        {"Xoá danh sách tàn sát", 51}}));

    // Choosing a template adds it once and switches the slaughter of monsters on, also again.
    for (int round = 0; round < 2; ++round) {
        // The second round performs the very same row. A plain toggle would switch the slaughter
        // off again and a plain append would give {6, 3, 3}; the list and the switch must instead
        // stay as the first round left them.
        GameCanvas::menu->commands.get(0)->perform();
        EXPECT_EQ(AutoPlay::slaughterTemplates, (std::vector<int32_t>{6, 3}));
        EXPECT_TRUE(AutoPlay::slaughterMobs);
    }
    EXPECT_TRUE(noticed("Tàn sát Sói Xám"));
    // Two notices come from one choice, first the monster's name and then the switch, so the
    // switch's line is the last one.
    EXPECT_EQ(lastNotice(), "Tàn sát [Bật]");
    mod().onAction(51, {});
    EXPECT_TRUE(AutoPlay::slaughterTemplates.empty());
    EXPECT_EQ(lastNotice(), "Đã xoá danh sách quái tàn sát!");
}

// Each row of the table holds a pointer to the live flag, which lets one loop cover static
// switches and members of the singleton alike. After the loop come the two slaughter modes, then
// the switch that is written to storage.
TEST_F(ModMenusTest, SwitchesToggleWithTheirNoticeAndTheSlaughterModesExcludeEachOther) {
    struct Case {
        int32_t action;
        bool* flag;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {4, &ModSettings::autoBean, "Tự động ăn đậu "},       {7, &ModSettings::petBean, "Buff đậu cho đệ "},
        {42, &mod().autoAttack, "Tự đánh "},                 {43, &AutoPlay::avoidSuperMobs, "Né siêu quái "},
        {47, &mod().lineToBoss, "Kẻ đường tới BOSS "},        {52, &mod().focusBoss, "Focus BOSS "},
        {55, &ModSettings::autoChat, "Tự động chat "},        {56, &ModSettings::autoWorldChat, "Tự động chat thế giới "},
        {76, &AutoPlay::crossTerrain, "Vượt địa hình "},      {80, &AutoPlay::teleportMove, "Dịch chuyển đến quái\n"},
        {90, &AutoPlay::autoPickup, "Tự động nhặt "},         {91, &AutoPlay::pickAll, "Nhặt tất cả "},
        {92, &AutoPlay::pickFar, "Nhặt xa "},
    };
    for (const Case& c : cases) {
        // Taken from the flag itself and not from an assumed default, so the row holds whatever
        // state the switch starts in. The notice must name the new state, not the old one.
        const bool before = *c.flag;
        mod().onAction(c.action, {});
        EXPECT_EQ(*c.flag, !before) << c.action;
        EXPECT_EQ(lastNotice(), c.notice + ModSettings::stateMark(!before)) << c.action;
    }
    AutoPlay::slaughterMobs = true;
    // Called without a value, the action inverts its own flag. Switching players on must also
    // clear the monsters' flag, since the two modes may not run together.
    mod().onAction(48, {});
    EXPECT_FALSE(AutoPlay::slaughterMobs);
    EXPECT_TRUE(AutoPlay::slaughterPlayers);
    EXPECT_EQ(lastNotice(), "Tàn sát người [Bật]");
    // A bool passed along sets the flag to that value. The call is made twice because an inverting
    // handler would pass the first check and fail the second.
    mod().onAction(44, std::any(true));
    EXPECT_TRUE(AutoPlay::slaughterMobs);
    EXPECT_FALSE(AutoPlay::slaughterPlayers);
    mod().onAction(44, std::any(true));
    EXPECT_TRUE(AutoPlay::slaughterMobs) << "a given state is set, not inverted";

    // The boss notices' switch is stored.
    mod().onAction(46, {});
    EXPECT_TRUE(ModSettings::bossNotices);
    EXPECT_EQ(lastNotice(), "Thông báo BOSS [Bật]");
    // The whole stored record is compared, so a field added, dropped or moved shows up here. It
    // differs from the record that "_rint_" stores in a later test only in the seventh and eighth
    // fields, 1;0 here and 0;1 there. A missing record reads as "" and fails the comparison.
    EXPECT_EQ(Rms::loadText("ModSettings").value_or(""), "1;1;1;1;20;20;1;0;0;0");
}

// While the new interface's attack is active, the three old actions only end it: their own flags
// stay false and no notice appears.
TEST_F(ModMenusTest, TheNewInterfacesAutomaticAttackIsSwitchedOffInsteadOfTheOldSwitches) {
    GameCanvas::isNewInterface = true;
    AutoAttack::getInstance().mode = AutoAttackMode::Mobs;
    // Without an active attack at the start the loop would prove nothing, hence the fatal check.
    ASSERT_TRUE(AutoAttack::isActive());
    for (const int32_t action : {42, 44, 48}) {
        // Set again in each round, because the action of the round before has just switched the
        // mode off.
        AutoAttack::getInstance().mode = AutoAttackMode::Mobs;
        mod().onAction(action, {});
        EXPECT_FALSE(AutoAttack::isActive()) << action;
        EXPECT_FALSE(mod().autoAttack) << action;
        EXPECT_FALSE(AutoPlay::slaughterMobs) << action;
        EXPECT_FALSE(AutoPlay::slaughterPlayers) << action;
    }
    EXPECT_TRUE(notices().empty());
    // A static flag that this test alone changes here, so it is put back by hand.
    GameCanvas::isNewInterface = false;
}

TEST_F(ModMenusTest, ClosingTheGameScreensDialogsAndMenusShowsNoAutomationNotice) {
    // Ids 1 and 2 of the game screen close a dialog and a menu: the automation sees neither.
    GameScr::getInstance().performAction(1, {});
    // The automation has its own actions 1 and 2, travelling to a boss and cancelling that, and
    // both show a notice. If the game screen passed these ids on, closing a dialog would set them
    // off, and the empty notice list would catch it.
    GameScr::getInstance().performAction(2, {});
    // These commands name no handler, unlike the rows of the automation's menus, and must still
    // not end up there.
    std::make_shared<Command>("Đóng", 1)->perform();
    std::make_shared<Command>("Đóng", 2)->perform();
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(XmapChat::running);
    // An id no case of the game screen takes still reaches it.
    const bool before = ModSettings::autoBean;
    // Id 4 is the automatic bean switch, so a changed flag shows that the action was passed on.
    GameScr::getInstance().performAction(4, {});
    EXPECT_NE(ModSettings::autoBean, before);
}

// The map number goes from the menu's argument into the caption, the notice and the controller's
// destination. The cancel row is performed after travel has already stopped, so its notice does
// not depend on a journey being under way.
TEST_F(ModMenusTest, TheBossTravelMenuGoesToTheMapOrCancels) {
    mod().openBossTravelMenu(5);
    ASSERT_EQ(menuRows(), (Rows{{"Đi tới\nMAP 5", 1}, {"Huỷ", 2}}));
    GameCanvas::menu->commands.get(0)->perform();
    EXPECT_EQ(lastNotice(), "Di chuyển đến boss ở MAP 5");
    EXPECT_EQ(XmapController::destination, 5);
    XmapController::stop();
    GameCanvas::menu->commands.get(1)->perform();
    EXPECT_EQ(lastNotice(), "Đã huỷ di chuyển đến Boss");
    // The destination reaches action 1 as text. Text that is not a number must end in a notice and
    // not in an exception out of the handler.
    mod().onAction(1, std::any(std::string("năm")));
    EXPECT_EQ(lastNotice(), "Địa điểm không hợp lệ!");
}

// Each case opens a prompt by its action and answers through `onChatSubmitted`, the same entry
// that ordinary chat uses. The values sit on both sides of the limits: 0 and 101 are refused while
// 1 and 100 are taken, and for the game speed 11 is refused and 10 taken.
TEST_F(ModMenusTest, NumberPromptsOpenOnTheChatLineAndTheirAnswersAreChecked) {
    struct Case {
        int32_t action;
        std::string title, answer, notice;
    };
    const std::vector<Case> cases = {
        {5, "% HP", "101", "Chỉ nhập số từ 1 đến 100"},  {5, "% HP", "0", "Chỉ nhập số từ 1 đến 100"},
        {6, "% MP", "abc", "Chỉ nhập số từ 1 đến 100"},  {5, "% HP", "100", "Ăn đậu khi HP dưới 100%"},
        {6, "% MP", "1", "Ăn đậu khi MP dưới 1%"},       {54, "Nhập tốc độ game", "11", "Chỉ nhập số từ 1 đến 10"},
        {54, "Nhập tốc độ game", "10", "Tốc độ game: 10"},
    };
    auto& line = ChatTextField::getInstance();
    for (const Case& c : cases) {
        mod().onAction(c.action, {});
        EXPECT_EQ(line.title, c.title);
        EXPECT_TRUE(line.showing);
        EXPECT_EQ(line.field.maxLength, 10);
        GameScr::getInstance().onChatSubmitted(c.answer, "");
        EXPECT_EQ(lastNotice(), c.notice) << c.title << " " << c.answer;
        // Checked after refused answers too: a wrong number closes the prompt, and the player has
        // to open it again to retry.
        EXPECT_EQ(line.title, "Chat") << "the line is the chat line again";
    }
    // The order of the table matters for these values, since the accepted 100, 1 and 10 each come
    // after a refused answer to the same prompt.
    EXPECT_EQ(ModSettings::beanHpPercent, 100);
    EXPECT_EQ(ModSettings::beanMpPercent, 1);
    EXPECT_EQ(host::loop().timeScale(), 10.0f);
    // Command 44 carries ordinary chat. An answer that slipped through would show other players
    // the number typed.
    EXPECT_TRUE(sentOf(44).empty()) << "no answer went out as chat";
}

// A malformed number after "k " is still consumed, so a mistyped command does not appear in public
// chat. 300 is refused because the request holds the number in one byte, where it would turn into
// 44. "k3" lacks the space and "Debug" has a capital letter, so both count as ordinary lines.
TEST_F(ModMenusTest, ChatCommandsAreConsumedAndActWhileOtherLinesAreSent) {
    struct Case {
        std::string text;
        bool consumed;
        int8_t cmd;                 // 0: nothing sent
        std::vector<int8_t> bytes;  // of that request
    };
    const std::vector<Case> cases = {
        {"k 3", true, 21, bytes({3})},   {"k -1", true, 0, {}},      {"k ba", true, 0, {}},
        {"k 300", true, 0, {}},          {"k ", true, 0, {}},        {"Debug", false, 0, {}},
        {"ak", true, 0, {}},             {"xin chào", false, 0, {}}, {"k3", false, 0, {}},
    };
    for (const Case& c : cases) {
        recorder.sent.clear();
        // The return value tells the caller whether the line was a command. `Chat` itself sends
        // nothing for a line it declines, as the empty recorder shows for "xin chào".
        EXPECT_EQ(mod().Chat(c.text), c.consumed) << c.text;
        if (c.cmd == 0) {
            EXPECT_TRUE(recorder.sent.empty()) << c.text;
            continue;
        }
        const auto sent = sentOf(c.cmd);
        ASSERT_EQ(sent.size(), 1u) << c.text;
        EXPECT_EQ(sent[0].bytes, c.bytes) << c.text;
    }
    // The game screen's chat handler sends what the commands do not take.
    recorder.sent.clear();
    // The two lines differ only in case: the first goes out as chat, the second is consumed and
    // switches the debug mode. One request in total is therefore the right count.
    GameScr::getInstance().onChatSubmitted("Debug", "");
    GameScr::getInstance().onChatSubmitted("debug", "");
    EXPECT_EQ(sentOf(44).size(), 1u);
    EXPECT_TRUE(ModSettings::debugMode);
    EXPECT_EQ(lastNotice(), "Debugging Mode: ON");
}

// The cases share state, so their order counts. "htl" and "luoi" flip the same grid flag, the
// first to on and the second back to off, and "ts" is checked before "tsnguoi" turns the other
// slaughter mode on.
TEST_F(ModMenusTest, ChatCommandsSwitchTheAutomation) {
    struct Case {
        std::string text;
        std::function<bool()> state;
        std::string notice;  // after the first of two runs
    };
    const std::vector<Case> cases = {
        {"ak", [] { return mod().autoAttack; }, "Tự đánh [Bật]"},
        {"ts", [] { return AutoPlay::slaughterMobs; }, "Tàn sát [Bật]"},
        {"tsnguoi", [] { return AutoPlay::slaughterPlayers; }, "Tàn sát người [Bật]"},
        {"ukhu", [] { return mod().autoZoneRefresh; }, "Tự động cập nhật khu: Bật"},
        {"vqmm", [] { return ModSettings::autoLuckyWheel; }, "Auto VQMM: Bật"},
        {"htl", [] { return ModSettings::gridInventory; }, "Hành trang lưới: [Bật]"},
        {"luoi", [] { return !ModSettings::gridInventory; }, "Hành trang lưới: [Tắt]"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mod().Chat(c.text)) << c.text;
        EXPECT_TRUE(c.state()) << c.text;
        EXPECT_EQ(lastNotice(), c.notice) << c.text;
    }
    // The wheel was switched on by the loop above, so the next "vqmm" switches it off. These
    // values are made non-zero beforehand, because a reset to 0 could not be seen otherwise.
    ModSettings::chestFull = true;
    ModSettings::wheelStep = 2;
    ModSettings::wheelStepTime = ModSettings::wheelTickTime = 1234;
    ASSERT_TRUE(mod().Chat("vqmm"));
    EXPECT_FALSE(ModSettings::autoLuckyWheel);
    EXPECT_FALSE(ModSettings::chestFull) << "switched off, the wheel routine starts afresh";
    EXPECT_EQ(ModSettings::wheelStep, 0);
    EXPECT_EQ(ModSettings::wheelStepTime, 0);
    EXPECT_EQ(ModSettings::wheelTickTime, 0);
    EXPECT_EQ(lastNotice(), "Auto VQMM: Tắt");
    // "_rint_" flips the amount width, stores it and asks for a restart.
    if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
    // Cleared so that finding the message dialog open afterwards can only be the work of "_rint_".
    GameCanvas::currentDialog.reset();
    ASSERT_TRUE(mod().Chat("_rint_"));
    EXPECT_TRUE(ModSettings::narrowAmounts);
    // The setting and the message layer's own flag must change together, as the latter decides how
    // amounts are read and written.
    EXPECT_TRUE(Message::narrowAmounts());
    EXPECT_EQ(Rms::loadText("ModSettings").value_or(""), "1;1;1;1;20;20;0;1;0;0");
    ASSERT_TRUE(GameCanvas::currentDialog == GameCanvas::messageDialog) << "the restart dialog";
    ASSERT_TRUE(GameCanvas::messageDialog->cmdCenter);
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->actionId, 8885) << "its OK quits";
    // The second run flips the width back, which also keeps the changed format from reaching later
    // tests.
    ASSERT_TRUE(mod().Chat("_rint_"));
    EXPECT_FALSE(Message::narrowAmounts());
    GameCanvas::endDialog();
    // The chat command shares the limits and notices of the speed prompt: 4 is taken and 0
    // refused, and both lines are consumed.
    ASSERT_TRUE(mod().Chat("s 4"));
    EXPECT_EQ(lastNotice(), "Tốc độ game: 4");
    ASSERT_TRUE(mod().Chat("s 0"));
    EXPECT_EQ(lastNotice(), "Chỉ nhập số từ 1 đến 10");
}

// Each command both changes the text in memory and stores it under its own key. The senders then
// read the memory copy, so they need no reload.
TEST_F(ModMenusTest, TheAutomaticChatTextsAreStoredAndSentOrMissed) {
    ASSERT_TRUE(mod().Chat("atc atc chào cả nhà"));
    EXPECT_EQ(ModSettings::autoChatText, "chào cả nhà") << "every \"atc \" is removed";
    EXPECT_EQ(Rms::loadText("ModAutoChat").value_or(""), "chào cả nhà");
    // "atctg " has a "t" after "atc" where the other command has a space. The two prefixes cannot
    // be confused, and the first text stays as it was.
    ASSERT_TRUE(mod().Chat("atctg bán ngọc"));
    EXPECT_EQ(ModSettings::worldChatText, "bán ngọc");
    EXPECT_EQ(Rms::loadText("ModAutoChatTG").value_or(""), "bán ngọc");
    EXPECT_EQ(ModSettings::autoChatText, "chào cả nhà") << "\"atctg \" is not \"atc \"";
    ModSettings::sendAutoChat();
    ModSettings::sendAutoWorldChat();
    EXPECT_EQ(sentOf(44).size(), 1u);
    EXPECT_EQ(sentOf(-71).size(), 1u);

    // The command with nothing after it empties the text. An empty text makes the sender show a
    // notice instead of sending a blank line.
    ASSERT_TRUE(mod().Chat("atc "));
    EXPECT_EQ(ModSettings::autoChatText, "");
    ModSettings::worldChatText.clear();
    recorder.sent.clear();
    ModSettings::sendAutoChat();
    EXPECT_EQ(lastNotice(), "Chưa cài nội dung tự động chat");
    ModSettings::sendAutoWorldChat();
    EXPECT_EQ(lastNotice(), "Chưa cài nội dung tự động chat thế giới");
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(ModMenusTest, ShortcutKeysUseItemsAndSendTheirRequests) {
    EXPECT_FALSE(mod().handleShortcutKey('q'));
    EXPECT_FALSE(mod().handleShortcutKey('C')) << "only lower-case letters";

    // The key counts as handled even when the item is missing. The result says whether the letter
    // is a shortcut, not whether anything was sent.
    ASSERT_TRUE(mod().handleShortcutKey('f'));
    EXPECT_EQ(lastNotice(), "Bạn không có bông tai");
    ASSERT_TRUE(mod().handleShortcutKey('c'));
    EXPECT_EQ(lastNotice(), "Không tìm thấy vật phẩm");
    EXPECT_TRUE(recorder.sent.empty());

    // The bag positions 1, 2 and 4 differ from one another, so the last byte of an item request
    // tells which of the three items was used.
    bagItem(1825, 1);
    bagItem(921, 2);
    bagItem(194, 4);
    ASSERT_TRUE(mod().handleShortcutKey('f'));
    // One press of "f" sends three requests in a fixed order, starting with the use of the item.
    // The count is fatal because the entries are then read by position.
    ASSERT_EQ(recorder.sent.size(), 3u);
    EXPECT_EQ(recorder.sent[0].cmd, -43);
    EXPECT_EQ(recorder.sent[0].bytes, bytes({0, 1, 2})) << "921 comes before 1825";
    EXPECT_EQ(recorder.sent[1].cmd, -108);
    EXPECT_EQ(recorder.sent[1].bytes, bytes({3}));
    EXPECT_EQ(recorder.sent[2].cmd, 3);
    EXPECT_EQ(recorder.sent[2].bytes, bytes({1, 3}));

    recorder.sent.clear();
    ASSERT_TRUE(mod().handleShortcutKey('c'));
    ASSERT_EQ(sentOf(-43).size(), 1u);
    // The last byte is 4, the position of item 194; the bytes before it are the same as in the
    // request for "f".
    EXPECT_EQ(sentOf(-43)[0].bytes, bytes({0, 1, 4}));
    ASSERT_TRUE(mod().handleShortcutKey('e'));
    ASSERT_EQ(sentOf(-80).size(), 1u);
    EXPECT_EQ(sentOf(-80)[0].bytes, bytes({0}));
    ASSERT_TRUE(mod().handleShortcutKey('m'));
    EXPECT_EQ(sentOf(29).size(), 1u);
    EXPECT_TRUE(mod().zoneListRequested);

    // "g" without a focused character sends nothing; with one, the trade invitation.
    recorder.sent.clear();
    ASSERT_TRUE(mod().handleShortcutKey('g'));
    EXPECT_TRUE(sentOf(-86).empty());
    auto other = std::make_shared<Char>();
    // Four different bytes make the order visible: the id goes out with its highest byte first, as
    // 1, 2, 3, 4 after the leading 0.
    other->charId = 0x01020304;
    other->name = "Lam Phong";
    Char::me()->focusChar = other;
    ASSERT_TRUE(mod().handleShortcutKey('g'));
    ASSERT_EQ(sentOf(-86).size(), 1u);
    EXPECT_EQ(sentOf(-86)[0].bytes, bytes({0, 1, 2, 3, 4}));
    EXPECT_EQ(lastNotice(), "Đã gửi lời mời giao dịch đến Lam Phong");
    // The focus sits on the shared own character, so it is dropped before the remaining keys are
    // tried.
    Char::me()->focusChar.reset();

    ASSERT_TRUE(mod().handleShortcutKey('n'));
    // The expected text is built from the flag after the key press, so the check holds whichever
    // way it switched. The wording has a colon and no brackets, unlike the notice of menu action
    // 90.
    EXPECT_EQ(lastNotice(), std::string("Tự động nhặt: ") + (AutoPlay::autoPickup ? "Bật" : "Tắt"));
    ASSERT_TRUE(mod().handleShortcutKey('h'));
    EXPECT_TRUE(mod().autoZoneRefresh) << "\"h\" runs the chat command \"ukhu\"";
    ASSERT_TRUE(mod().handleShortcutKey('u'));
    EXPECT_TRUE(mod().autoAttack);
    ASSERT_TRUE(mod().handleShortcutKey('x'));
    EXPECT_EQ(menuRows().size(), 6u);
}

// An entry is the pair of the item's icon and template ids, here 2201 and 380. The item itself
// travels as the action's value, both for adding and for removing.
TEST_F(ModMenusTest, ItemsJoinAndLeaveTheAutomaticList) {
    auto item = bagItem(380, 0);
    item->template_->iconId = 2201;
    item->template_->name = "Bình Hồi Lực";
    mod().onAction(500, std::any(item));
    ASSERT_EQ(ModSettings::autoItems.size(), 1);
    EXPECT_EQ(ModSettings::autoItems.get(0), (ItemAuto{2201, 380}));
    EXPECT_EQ(lastNotice(), "Đã thêm Bình Hồi Lực vào Auto Item");
    mod().onAction(501, std::any(item));
    EXPECT_EQ(ModSettings::autoItems.size(), 0);
    EXPECT_EQ(lastNotice(), "Đã xóa Bình Hồi Lực khỏi Auto Item");
    // The box is emptied first, since the notice of the earlier removal would otherwise still be
    // in it.
    GameScr::infoBox->clear();
    mod().onAction(501, std::any(item));
    EXPECT_TRUE(notices().empty()) << "nothing to remove, nothing said";
}

// Slots are filled in the order of the learned list and not by skill id: 0, 1 and 9 land in slots
// 0, 1 and 2. The second skill starts in slot 5 to show that loading moves it and leaves no copy
// behind.
TEST_F(ModMenusTest, LoadingTheSkillSlotsFillsTheKeyBarAndSendsIt) {
    Main::isPC = true;
    learnSkills({0, 1, 9});
    const auto& learned = Char::me()->skills;
    GameScr::keySkills = {};
    GameScr::keySkills[5] = learned.get(1);
    mod().onAction(57, {});
    EXPECT_EQ(GameScr::keySkills[0], learned.get(0));
    EXPECT_EQ(GameScr::keySkills[1], learned.get(1));
    EXPECT_EQ(GameScr::keySkills[2], learned.get(2));
    EXPECT_FALSE(GameScr::keySkills[5]) << "the skill left its other slot";
    EXPECT_EQ(sentOf(Cmd::SKILL_LAYOUT).size(), 1u);
    EXPECT_EQ(lastNotice(), "Đã load ô skill");
}

// Switching on copies the map, the zone and the character's position of that moment. Switching off
// sets the map to -1, the mark for "no spot kept".
TEST_F(ModMenusTest, GoBackKeepsTheSpotWhileOnAndForgetsItWhenOff) {
    TileMap::mapId = 7;
    TileMap::zoneId = 2;
    TileMap::mapName = "Bến Đò Cũ";
    Char::me()->x = 300;
    Char::me()->y = 240;
    mod().onAction(38, {});
    EXPECT_TRUE(AutoPlay::goBackOn);
    EXPECT_EQ(AutoPlay::goBackMap, 7);
    EXPECT_EQ(AutoPlay::goBackZone, 2);
    EXPECT_EQ(AutoPlay::goBackX, 300);
    EXPECT_TRUE(noticed("Map Goback: Bến Đò Cũ | Khu: 2"));
    EXPECT_TRUE(noticed("Tọa độ X: 300 | Y: 240"));
    EXPECT_EQ(lastNotice(), "Goback tọa độ [Bật]");
    mod().onAction(38, {});
    EXPECT_FALSE(AutoPlay::goBackOn);
    EXPECT_EQ(AutoPlay::goBackMap, -1);
    EXPECT_EQ(lastNotice(), "Goback tọa độ [Tắt]");
}

// The upper limit is read from the option's text: "từ 5 đến 15%" takes 15 and refuses 16, and 0 is
// refused as well. Success cuts the text down to its name, "Sức đánh" or "HP", and says nothing. A
// refusal with (0) leaves the text whole, while "Né đòn từ 1 đến 8%", with neither "+" nor "dưới"
// after the name, ends in the error notice and an emptied option.
TEST_F(ModMenusTest, TheInnerPowerTargetMustNotPassTheOptionsMaximum) {
    struct Case {
        std::string option;
        int32_t value;
        int32_t target;
        std::string kept, notice;
    };
    const std::vector<Case> cases = {
        {"", 5, -1, "", "Chỉ số đã chọn không đúng! (1)"},
        {"Sức đánh + từ 5 đến 15%", 16, -1, "Sức đánh + từ 5 đến 15%", "Chỉ số đã chọn không đúng! (0)"},
        {"Sức đánh + từ 5 đến 15%", 0, -1, "Sức đánh + từ 5 đến 15%", "Chỉ số đã chọn không đúng! (0)"},
        {"Sức đánh + từ 5 đến 15%", 15, 15, "Sức đánh", ""},
        {"HP dưới 30% từ 1 đến 8%", 8, 8, "HP", ""},
        {"Né đòn từ 1 đến 8%", 3, -1, "", "Có lỗi xảy ra, vui lòng liên hệ ADMIN!"},
        {"Phản đòn + ít", 3, -1, "Phản đòn + ít", "Chỉ số đã chọn không đúng! (0)"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the accepted ones expect "" and would otherwise see the
        // notice of the case before.
        GameScr::infoBox->clear();
        ModSettings::innerPowerOption = c.option;
        ModSettings::innerPowerTarget = -1;
        ModSettings::setInnerPowerTarget(c.value);
        EXPECT_EQ(ModSettings::innerPowerTarget, c.target) << c.option << " " << c.value;
        EXPECT_EQ(ModSettings::innerPowerOption, c.kept) << c.option << " " << c.value;
        EXPECT_EQ(lastNotice(), c.notice) << c.option << " " << c.value;
    }
}

// The boss and the place are cut out of the announcement by the fixed words around them. The style
// then depends on two questions asked anew at each call: whether the own map is the named one, and
// whether the boss is among its characters.
TEST_F(ModMenusTest, ABossNoticeKnowsItsMapAndPaintsItsLineByWhereTheBossIs) {
    BossNotice notice("BOSS Hắc Giáp Vương vừa xuất hiện tại Đồng Cỏ Sương khu vực 0");
    ASSERT_TRUE(notice.valid);
    EXPECT_EQ(notice.bossName, "Hắc Giáp Vương");
    EXPECT_EQ(notice.placeName, "Đồng Cỏ Sương");
    EXPECT_EQ(notice.placeMapId, ModSettings::mapIndexByName("Đồng Cỏ Sương"));
    const BossNotice known("BOSS Quỷ Đỏ vừa xuất hiện tại " + XmapController::mapNames[5] + " khu vực 1");
    // Compared with the look-up and not with 5, because map names can repeat and the look-up
    // returns the last equal entry.
    EXPECT_EQ(known.placeMapId, ModSettings::mapIndexByName(XmapController::mapNames[5]));
    EXPECT_GE(known.placeMapId, 0);

    TileMap::mapName = "Bờ Suối Bạc";
    EXPECT_EQ(notice.styleNow(), 11) << "elsewhere";
    // Padding and lower case are deliberate: the map's name is matched trimmed and without regard
    // to case.
    TileMap::mapName = " đồng cỏ sương ";
    EXPECT_EQ(notice.styleNow(), 13) << "on its map, the boss not there";
    auto other = std::make_shared<Char>();
    other->charId = 12;
    other->name = "Hắc Giáp Vương";
    GameScr::players.add(other);
    EXPECT_EQ(notice.styleNow(), 13) << "a player of the same name is not the boss";
    auto boss = std::make_shared<Char>();
    // The negative id is what sets the boss apart here; the character with the same name and id 12
    // left the style at 13.
    boss->charId = -250;
    boss->name = "Hắc Giáp Vương";
    GameScr::players.add(boss);
    EXPECT_EQ(notice.styleNow(), 15);

    // The age: 30 s and 60 s read alike.
    notice.createdAt = SystemUtil::currentTimeMillis() - 30000;
    const std::string at30 = notice.lineNow();
    notice.createdAt = SystemUtil::currentTimeMillis() - 60000;
    EXPECT_EQ(notice.lineNow(), at30);
    EXPECT_EQ(at30, "Hắc Giáp Vương - Đồng Cỏ Sương - 1p <<");
    DrawContext g;
    notice.paint(g, 475, 52);
    // The width is that of the whole line in the small pink font. `at30` can still be used
    // although the notice is now 60 s old, since both ages give the same text.
    EXPECT_EQ(notice.paintedWidth, FontStyle::pinkSmall->getWidth(at30));
}

}  // namespace
