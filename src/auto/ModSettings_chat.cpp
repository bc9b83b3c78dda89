// The automation's chat commands (typed lines that never reach the server), its single-letter
// shortcut keys on desktop keyboards, the item shortcuts that keys and buttons share, the
// automatic chat senders and the classic panel's world-chat prompt. Main thread.
#include <string>
#include <string_view>

#include "auto/AutoPlay.h"
#include "auto/AutoPosition.h"
#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"

namespace {

constexpr const char* kChatKey = "ModAutoChat";
constexpr const char* kWorldChatKey = "ModAutoChatTG";
constexpr int32_t kCapsule = 194, kFlagItem = 521;

// substr clamps to the text's length, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text with every occurrence of the prefix removed.
std::string parameterOf(std::string text, std::string_view prefix) {
    // The search resumes at the place of the cut, so adjoining repeats go too: "k k 5" becomes
    // "5". A match further inside the text is removed as well. The prefix must not be empty, since
    // an empty one would be found forever.
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) text.erase(at, prefix.size());
    return text;
}

// A zone number: digits only, within what the request's one byte carries.
int32_t zoneNumber(const std::string& text) {
    // Three digits at most keep the sum below 1000, so it cannot overflow. "007" gives 7, while
    // "128" passes this test and is refused by the limit of 127 at the end.
    if (text.empty() || text.size() > 3) return -1;
    int32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v <= 127 ? v : -1;
}

const char* onOff(bool on) { return on ? "Bật" : "Tắt"; }

}  // namespace

// Returns true when the line was a command and false when it is ordinary chat. Whole words are
// compared before the prefixes. The trailing space in each prefix matters: "atctg hi" does not
// match "atc ", so those two tests do not depend on their order.
bool ModSettings::Chat(const std::string& text) {
    if (text == "_rint_") {
        narrowAmounts = !narrowAmounts;
        // Message keeps its own copy of the switch, so it is changed together with the setting,
        // before the dialog asks for a restart.
        Message::setNarrowAmounts(narrowAmounts);
        saveSettings();
        GameCanvas::showActionDialog("Có lỗi xảy ra, xin vui lòng khởi động lại game.", 8885, {});
        return true;
    }
    if (text == "debug") {
        debugMode = !debugMode;
        notice(std::string("Debugging Mode: ") + (debugMode ? "ON" : "OFF"));
        return true;
    }
    if (text == "loadskill") {
        onAction(57, {});
        return true;
    }
    if (text == "htl" || text == "luoi") {
        toggleGridInventory();
        return true;
    }
    if (text == "ak" || text == "ts" || text == "tsnguoi") {
        // The empty argument makes 44 and 48 flip their switch; a bool there would set it. Going
        // through onAction also lets an active AutoAttack be turned off first.
        onAction(text == "ak" ? 42 : text == "ts" ? 44 : 48, {});
        return true;
    }
    if (text == "vqmm") {
        autoLuckyWheel = !autoLuckyWheel;
        notice(std::string("Auto VQMM: ") + onOff(autoLuckyWheel));
        if (!autoLuckyWheel) {
            // Switched off, the wheel routine starts afresh next time.
            chestFull = false;
            wheelStep = 0;
            wheelStepTime = wheelTickTime = 0;
        }
        return true;
    }
    if (text == "ukhu") {
        autoZoneRefresh = !autoZoneRefresh;
        notice(std::string("Tự động cập nhật khu: ") + onOff(autoZoneRefresh));
        return true;
    }
    if (startsWith(text, "k ")) {
        // The range check in zoneNumber makes the cast to one byte lossless. "k abc" sends no
        // request but still counts as a command, so it does not appear as chat.
        if (const int32_t zone = zoneNumber(parameterOf(text, "k ")); zone >= 0)
            RequestSender::getInstance().requestChangeZone(int8_t(zone), -1);
        return true;
    }
    if (startsWith(text, "s ")) {
        setGameSpeed(parameterOf(text, "s "));
        return true;
    }
    if (startsWith(text, "atc ")) {
        // "atc " with nothing after it stores an empty text, which sendAutoChat later answers with
        // a notice instead of sending.
        autoChatText = parameterOf(text, "atc ");
        Rms::saveText(kChatKey, autoChatText);
        return true;
    }
    if (startsWith(text, "atctg ")) {
        worldChatText = parameterOf(text, "atctg ");
        Rms::saveText(kWorldChatKey, worldChatText);
        return true;
    }
    return false;
}

// Returns true for every key it owns, even when there was nothing to do, such as "g" with no
// character in focus, so the caller can tell an owned key from a free one.
bool ModSettings::handleShortcutKey(int32_t keyCode) {
    auto& rs = RequestSender::getInstance();
    switch (keyCode) {
        case 'c': useItemByTemplate(kCapsule); return true;
        case 'e':
            rs.friendAction(0, -1);
            NoticeBox::showWait();
            return true;
        case 'f': useEarring(); return true;
        case 'g':
            if (const auto other = Char::me()->focusChar) {
                rs.trade(0, other->charId, 0, 0);
                notice("Đã gửi lời mời giao dịch đến " + other->name);
            }
            return true;
        // Submits the same line a player would type, so the key and the chat command share one
        // toggle and one notice.
        case 'h': GameScr::getInstance().onChatSubmitted("ukhu", ""); return true;
        case 'j': AutoPosition::getInstance().goLeft(); return true;
        case 'k': AutoPosition::getInstance().goMiddle(); return true;
        case 'l': AutoPosition::getInstance().goRight(); return true;
        case 'm':
            zoneListRequested = true;
            rs.requestZoneList();
            return true;
        case 'n':
            AutoPlay::autoPickup = !AutoPlay::autoPickup;
            notice(std::string("Tự động nhặt: ") + onOff(AutoPlay::autoPickup));
            return true;
        case 't': useItemByTemplate(kFlagItem); return true;
        case 'u': onAction(42, {}); return true;
        case 'x': openModMenu(); return true;
        default: return false;
    }
}

// The request needs the bag position as well as the template id, so the item is looked up at each
// use; a negative index means it is not in the bag and nothing is sent.
void ModSettings::useItemByTemplate(int32_t templateId) {
    const int32_t index = bagIndexOf(templateId);
    if (index < 0) {
        notice("Không tìm thấy vật phẩm");
        return;
    }
    RequestSender::getInstance().useItem(0, 1, int8_t(index), int16_t(templateId));
}

void ModSettings::useEarring() {
    auto& rs = RequestSender::getInstance();
    // The order of kEarrings is the order of preference. The first one found is used, both pet
    // orders follow it, and the return keeps a second earring from being used in the same press.
    // The closing notice is reached only when none is in the bag.
    for (const int32_t earring : kEarrings) {
        const int32_t index = bagIndexOf(earring);
        if (index < 0) continue;
        rs.useItem(0, 1, int8_t(index), int16_t(earring));
        rs.petOrder(3);
        rs.pet2Order(3);
        return;
    }
    notice("Bạn không có bông tai");
}

void ModSettings::sendAutoChat() {
    if (autoChatText.empty()) {
        notice("Chưa cài nội dung tự động chat");
        return;
    }
    RequestSender::getInstance().chat(autoChatText);
}

// Works like sendAutoChat but with the text set by "atctg ", so the two senders can run with
// different lines.
void ModSettings::sendAutoWorldChat() {
    if (worldChatText.empty()) {
        notice("Chưa cài nội dung tự động chat thế giới");
        return;
    }
    RequestSender::getInstance().chatWorld(worldChatText);
}

void ModSettings::openWorldChatPrompt() {
    // Exactly 5 gems is enough to open the prompt. This check only gates the opening; nothing is
    // deducted here.
    if (Char::me()->gemTotal() < 5) {
        GameCanvas::showOkDialog("Bạn không đủ ngọc để chat kênh thế giới");
        return;
    }
    const auto& panel = GameCanvas::panel;
    if (!panel) return;
    // The field is created once and then reused, so its position comes from the screen height at
    // that first opening. The panel owns the field and the field points back with a plain pointer,
    // which avoids an ownership cycle.
    if (!panel->inputField) {
        panel->inputField = std::make_shared<ChatTextField>();
        panel->inputField->field.y = GameCanvas::height - 35 - ScreenBase::textFieldHeight;
        panel->inputField->handler = panel.get();
        panel->inputField->setUpCommands();
    }
    ChatTextField& line = *panel->inputField;
    // Set at every opening, because the field is reused and would otherwise show the title, text
    // or input mode of its last use.
    line.title = "Chat kênh thế giới";
    line.field.placeholder = "Chat";
    line.field.setText("");
    line.field.setInputMode(TextInput::INPUT_TEXT);
    line.setShowing(true);
    // The device keyboard opens with the focus on phones.
    line.field.setFocus(true);
}
