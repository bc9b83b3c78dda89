// The settings, account and automation lists (their rows rebuilt and sized, what picking a row
// does) and the opener of the stat choice.
#include <exception>
#include <string>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/CardTopUpScreen.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "host/Browser.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Settings.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/HelpLink.h"
#include "start/LoginScr.h"
#include "ui2/GameSettings.h"
#include "ui2/SettingsPanel.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

namespace {

constexpr int32_t kListRowHeight = 24;
// The task the player must have finished before the card top-up opens.
constexpr int32_t kTopUpTask = 11;
// The language group whose top-up is the web page.
constexpr int32_t kWebTopUpLanguage = 2;

// Gives an empty name when there is no login screen, so the address can be built without a test.
std::string loginAccount() { return GameCanvas::loginScr ? GameCanvas::loginScr->accountField.text : std::string(); }

}  // namespace

// ---------------------------------------------------------------- the lists

void TabPanel::refreshSettingsList() {
    // The texts are rebuilt first, because the row count passed on below is taken from them.
    GameSettings::getInstance().buildSettingsMenu();
    sizeRows(int32_t(settingsMenuTexts.size()), kListRowHeight, AboveMax::Max, true);
}

void TabPanel::refreshAutoList() {
    GameSettings::getInstance().buildModMenu();
    sizeRows(int32_t(modMenuTexts.size()), kListRowHeight, AboveMax::Max, true);
}

void TabPanel::refreshAccountList() {
    // These texts are also what selectAccountRow() compares against, so a caption changed here
    // must change there too. The last two rows are optional: without the top-up row the automation
    // row moves from index 5 to 4, which is why rows are told apart by text.
    std::vector<std::string> rows = {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn"};
    if (!Main::isIPhone) rows.push_back(topUpCaption);
    if (GameScr::autoFunctionsOn) rows.push_back(autoFunctionsCaption);
    accountNames = std::move(rows);
    sizeRows(int32_t(accountNames.size()), kListRowHeight, AboveMax::Max, true);
}

void TabPanel::openStatChoice() {
    // The new type is in place before setType() and sizeGameInfo() run, and the tab is reset
    // before the rows are sized.
    panelType = GAME_INFO;
    setType(0);
    currentTab = 0;
    sizeGameInfo();
}

// ---------------------------------------------------------------- the row actions

void TabPanel::selectSettingRow() {
    auto& settings = GameSettings::getInstance();
    const bool phone = Main::isIPhone;
    // The meaning of rows 3 to 5 depends on the platform: the grid inventory is row 4 on an iPhone
    // and row 5 elsewhere. The numbers have to follow the order in which buildSettingsMenu() lists
    // the rows.
    switch (selectedRow) {
        case 0: settings.toggleSpecialAura(); break;
        case 1: settings.togglePowerAura(); break;
        case 2: settings.toggleSound(); break;
        case 3:
            if (phone) {
                settings.storeLowGraphicsChoice();
            } else {
                // Leaving the game is put to the player first; nothing changes until command
                // 170391 is chosen.
                GameCanvas::showDialog("Bạn có muốn thoát game để thay đổi cỡ màn hình không ?",
                                       std::make_shared<Command>("Có", this, 170391),
                                       std::make_shared<Command>("Không", this, 4005));
            }
            break;
        case 4:
            if (phone) {
                ModSettings::toggleGridInventory();
                // The toggle belongs to ModSettings, so the menu texts are rebuilt here to show
                // the new state.
                settings.buildSettingsMenu();
                break;
            }
            // Takes effect at the next start; the row's mark waits for the list to open again.
            GameCanvas::lowGraphics = !GameCanvas::lowGraphics;
            Rms::saveInt("lowGraphic", GameCanvas::lowGraphics ? 1 : 0);
            GameCanvas::showActionDialog("Xin khởi động lại game để cập nhật dữ liệu", 8885, {});
            break;
        case 5:
            if (phone) {
                settings.toggleTouchOption();
            } else {
                ModSettings::toggleGridInventory();
                settings.buildSettingsMenu();
            }
            break;
        case 6:
            // The test below comes after the toggle, so it sees the choice just made; going back
            // to the classic interface keeps this panel open.
            settings.toggleInterface();
            // The classic panel has no place in the new interface: it goes, the new settings come.
            if (GameCanvas::isNewInterface) {
                hide();
                SettingsPanel::getInstance().show();
            }
            break;
        default: break;
    }
}

void TabPanel::selectAccountRow() {
    if (selectedRow < 0 || size_t(selectedRow) >= accountNames.size()) return;
    const std::string row = accountNames[size_t(selectedRow)];
    auto& rs = RequestSender::getInstance();
    if (row == "Mã bảo vệ") {
        // An open dialog is ended first, so the prompt does not come up over it.
        GameCanvas::endDialog();
        openPrompt(this, protectionCodeTitle, protectionCodeTitle, TextInput::INPUT_NUMBER, 500);
    } else if (row == "Bạn bè") {
        // Only the request goes out here, as for the enemies below; this panel keeps its type and
        // rows while the wait notice shows.
        rs.friendAction(0, -1);
        NoticeBox::showWait();
    } else if (row == "Kẻ thù") {
        rs.enemyAction(0, -1);
        NoticeBox::showWait();
    } else if (row == "Tin nhắn") {
        // Messages need no request: the panel changes type on the spot, and the input field is
        // made ready for writing.
        panelType = MESSAGES;
        setType(0);
        sizeList8();
        currentTab = 0;
        ensureInputField(this);
    } else if (row == topUpCaption) {
        openTopUp();
    } else if (row == autoFunctionsCaption) {
        panelType = AUTO_FUNCTIONS;
        setType(0);
        sizeList22();
        slideTarget = slideOffset = 0;
    }
}

void TabPanel::openTopUp() {
    // Hidden before any of the checks, so the panel is gone even when the top-up is refused.
    hide();
    if (Midlet::serverLanguage == kWebTopUpLanguage) {
        // The account is a query value: encoded, it cannot change the address.
        const std::string url = host::setting("topup_url") + "/coda/?username=" + HelpLink::percentEncode(loginAccount());
        // A browser that fails to open leaves a warning in the log and does not disturb the game.
        try {
            host::browser().open(url);
        } catch (const std::exception& e) {
            host::Log::warning(std::string("top-up page: ") + e.what());
        }
        return;
    }
    const auto& task = Char::me()->task;
    // Having no task counts as not far enough. A taskId of 10 is refused and 11 is let through.
    if (!task || task->taskId < kTopUpTask) {
        GameCanvas::showOkDialog("Bạn phải hoàn thành nhiệm vụ thứ 11 mới có thể nạp tiền");
        return;
    }
    CardTopUpScreen::getInstance().show();
}

void TabPanel::selectAutoRow() {
    if (selectedRow < 0) return;
    ModSettings::getInstance().toggleSettingRow(selectedRow);
}
