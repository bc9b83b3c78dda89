// The game screen as the chat input line's handler (public lines, private replies, the
// automation's number prompts) and its small services: the two-button invites, the death menu,
// the main panel, a character's flag icon, a banner and the message dialogs.
#include <memory>

#include "auto/ModSettings.h"
#include "base/Guard.h"
#include "base/ObjectList.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/FlagImage.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

// Sends a submitted line to one place: the automation's commands, a private reply, a number prompt
// or public chat, tried in that order. The rest opens invites, menus and dialogs as Command
// objects whose ids name the action and whose argument, where one is set, carries the player or
// data. Invites wait in timedInvite and move to answeredInvite when answered, which keeps the
// running command alive. Flag icons come from a local list, with a request to the server when the
// list cannot supply one.
void GameScr::onChatSubmitted(const std::string& text, const std::string& target) {
    auto& line = ChatTextField::getInstance();
    line.setShowing(false);
    auto& mod = ModSettings::getInstance();
    if (mod.Chat(text)) return;
    // The recipient text of the chat box's private reply (text-table entry 251).
    if (const std::string& reply = TextTable::text(251); !reply.empty() && target == reply) {
        // Without a chat box or a last speaker the id is -1 and nothing is sent; a reply to
        // oneself is dropped too. The return below holds in these cases as well, so a private text
        // never falls through to public chat.
        const int32_t speaker = chatBox ? chatBox->lastSpeakerId : -1;
        if (speaker != -1 && speaker != Char::me()->charId)
            RequestSender::getInstance().chatPlayer(text, speaker);
        return;
    }
    const std::string& title = line.title;
    // The prompts share the one input line, and its title is all that tells them apart. A caption
    // changed where the prompt is opened must change here too, or the number goes out as public
    // chat.
    const bool prompt = title == "Nhập tốc độ game" || title == "Tăng đến mức" || title == "% HP" || title == "% MP";
    if (prompt && !text.empty()) {
        if (title == "Nhập tốc độ game") ModSettings::setGameSpeed(text);
        else if (title == "Tăng đến mức") ModSettings::setStatTarget(text);
        else ModSettings::setBeanThreshold(text, title == "% MP");
        // title is a reference to this string, so the comparisons above must be finished before it
        // is overwritten. Title, field caption and input mode go back together, leaving the line
        // ready for ordinary text.
        line.title = "Chat";
        line.field.title = "chat";
        line.field.setInputMode(TextInput::INPUT_TEXT);
        line.setShowing(false);
        return;
    }
    if (!prompt && !text.empty()) RequestSender::getInstance().chat(text);
}

void GameScr::onChatCancelled() { ChatTextField::getInstance().centreCommand.reset(); }

void GameScr::showInvite(int32_t charId, int32_t /*unused*/, const std::string& text, int32_t kind) {
    // A player who is no longer found, or a kind other than 3 and 4, shows no invite. Kind 3 is
    // accepted with command 2000 and kind 4 with 2005. Both commands hold the player by shared
    // pointer, so the object outlives its removal from the list.
    const auto who = findPlayer(charId);
    if (!who || (kind != 3 && kind != 4)) return;
    showTimedInvite(text, std::make_shared<Command>("OK", kind == 4 ? 2005 : 2000, std::any(who)),
                    std::make_shared<Command>("Đóng", 2009, std::any(who)));
}

void GameScr::showTradeInvite(int32_t charId) {
    const auto who = findPlayer(charId);
    if (!who) return;
    showTimedInvite(who->name + " muốn giao dịch với bạn, bạn có đồng ý không ?",
                    std::make_shared<Command>("Có", 11114, std::any(who)),
                    std::make_shared<Command>("Không", 2009, std::any(who)));
}

void GameScr::holdAnsweredInvite(int32_t actionId) {
    // These are the accept and decline ids of showInvite and showTradeInvite. An invite with a new
    // id must be added here, or its command could be destroyed while it is being performed.
    if (actionId != 2000 && actionId != 2005 && actionId != 2009 && actionId != 11114) return;
    // The command being performed belongs to the invite: the invite leaves the slot but lives on
    // until the next answer, so the command and its argument outlive the answer.
    answeredInvite = std::move(timedInvite);
    // Empties the slot for certain, whatever state the move left it in.
    timedInvite.reset();
}

void GameScr::showDeathMenu() {
    ObjectList<std::shared_ptr<Command>> list;
    list.add(std::make_shared<Command>("Chờ", 110381));
    list.add(std::make_shared<Command>("Về nhà", 110382));
    list.add(std::make_shared<Command>("Hồi sinh\nngay\n(1 ngọc)", 110383));
    // The dying flight reports its death point after this call: a menu that cannot open must not
    // stop it.
    guard::run("GameScr showDeathMenu", [&] { GameCanvas::menu->show(std::move(list), 0); });
}

void GameScr::openMainPanel() {
    if (!GameCanvas::panel) return;
    GameCanvas::panel->openMain();
    GameCanvas::panel->show();
}

void GameScr::applyCharFlag(int32_t charId, int32_t flagId) {
    // With no icon list yet, the server is asked and the character's flag is left as it was.
    if (flagIcons.empty()) {
        RequestSender::getInstance().changeFlag(2, static_cast<int8_t>(flagId));
        return;
    }
    const auto me = Char::me();
    const auto target = charId == me->charId ? me : findPlayer(charId);
    if (!target) return;
    std::shared_ptr<FlagImage> found;
    // The loop does not stop at a match, so with duplicate entries the last one wins. Both sides
    // are compared as 8-bit values: 200 would be stored and looked up as -56.
    for (const auto& f : flagIcons)
        if (f && f->cflag == static_cast<int8_t>(flagId)) found = f;
    target->pkFlag = static_cast<int8_t>(flagId);
    // The flag itself is already set; without a matching entry the character keeps its earlier
    // icon and the server is asked.
    if (found) target->pkFlagIcon = found->IDimageFlag;
    else RequestSender::getInstance().changeFlag(2, static_cast<int8_t>(flagId));
}

int32_t GameScr::taskStepMapId() {
    const auto& task = Char::me()->task;
    // A missing task and a step outside the table both give -1: with four entries, steps 0 to 3
    // have a map and step 4 has none.
    if (!task || task->stepIndex < 0 || size_t(task->stepIndex) >= taskStepMapIds.size()) return -1;
    return taskStepMapIds[size_t(task->stepIndex)];
}

void GameScr::loadWaterImages() { TileMap::loadWaterImages(); }

void GameScr::paintBanner(DrawContext& g, const std::string& text, bool /*blink*/) {
    const auto& font = FontStyle::maroonMedium;
    if (!font) return;
    // The box is sized from the text: in a view 320 wide, a text of 100 is centred on 160 and its
    // box runs from 98 to 220. Without the font there is no width to measure, so no banner is
    // drawn.
    const int32_t w = font->getWidth(text), c = viewWidth / 2;
    g.setColor(0x3C1400);
    g.fillRoundRect(c - w / 2 - 12, dialogY + 4, w + 22, 24, 6, 6);
    g.setColor(hudTipIndex != 0 ? 0xE84F00 : 0xFFFFFF);
    g.drawRoundRect(c - w / 2 - 12, dialogY + 4, w + 22, 24, 6, 6);
    font->drawString(g, text, c, dialogY + 9, FontStyle::CENTER);
}

void GameScr::showMessageDialog(const std::string& okCaption, const std::string& closeCaption, std::any okArgument,
                                const std::string& title, const std::string& text) {
    dialogOpen = true;
    dialogShown = true;
    chatLineIndex = 0;
    positionDialog(175, 200);
    dialogTitle = title;
    // The lines wrap at 30 less than the dialog's width, 145 for a width of 175. Without the font
    // the dialog opens with no text lines but keeps its title and commands.
    dialogLines = FontStyle::blackSmall ? FontStyle::blackSmall->splitToLines(text, dialogWidth - 30)
                                         : ObjectList<std::string>{};
    cmdCenter.reset();
    cmdLeft = std::make_shared<Command>(okCaption, 11068, std::move(okArgument));
    cmdRight = std::make_shared<Command>(closeCaption, 11069);
}

void GameScr::showNumberDialog(const std::string& okCaption, const std::string& closeCaption, int32_t /*number*/,
                               const std::string& /*text2*/, const std::string& title, const std::string& text) {
    showMessageDialog(okCaption, closeCaption, {}, title, text);
    // Must follow showMessageDialog, which puts its own commands 11068 and 11069 in these two
    // places.
    cmdLeft = std::make_shared<Command>(okCaption, 11074);
    cmdRight = std::make_shared<Command>(closeCaption, 11075);
}
