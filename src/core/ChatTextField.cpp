/*
 * Carries typed text from the field to the handler given on opening. Keys and updates change the
 * field, after which the right key's caption is matched to it; both commands come back through
 * onAction, which sends, deletes or closes. The showing flag gates keys, updates and painting.
 * setUpCommands needs the field's y already set, since the frame is measured from it.
 */
#include "core/ChatTextField.h"

#include <algorithm>

#include "base/SystemUtil.h"
#include "core/ChatInputHandler.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/ScreenBase.h"
#include "core/UiPainter.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "world/WorldPopup.h"

namespace {

// The automation's one-line prompts borrow the chat line under these titles.
bool isAutomationPrompt(const std::string& title) {
    // Compares whole titles, so a prompt renamed where it is opened must be renamed here too, or
    // closing it leaves its title and input mode on the line.
    return title == "Nhập tốc độ game" || title == "Tăng đến mức" || title == "% HP" || title == "% MP";
}

}  // namespace

ChatTextField::ChatTextField() {
    if (Main::isIPhone) field.showCaret = false;
    field.title = "chat";
    field.w = GameCanvas::width - 6;
    if (Main::isPC) field.w = std::min(field.w, 250);
    field.h = ScreenBase::textFieldHeight + 2;
    field.x = GameCanvas::width / 2 - field.w / 2;
    field.focused = true;
    field.maxLength = 80;
}

void ChatTextField::setUpCommands() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    sendCommand = std::make_shared<Command>(TextTable::okLabel(), this, 8000, std::any{}, 1, H - ScreenBase::softKeyHeight + 1);
    field.doneCommand = sendCommand;
    closeCommand =
        std::make_shared<Command>(TextTable::deleteLabel(), this, 8001, std::any{}, W - 70, H - ScreenBase::softKeyHeight + 1);
    centreCommand.reset();
    boxW = field.w + 20;
    boxH = field.h + 26;
    boxX = W / 2 - boxW / 2;
    // Measured before the touch shift: field y 200 puts the frame at 182, or on touch at 162 with
    // the field at 195. Each touch call shifts the field again, so y must be set afresh before a
    // repeat.
    boxY = field.y - 18;
    sendCommand->x = boxX;
    closeCommand->x = boxX + boxW - 68;
    if (GameCanvas::isTouch) {
        boxY -= 20;
        field.y -= 5;
        boxH += 30;
        sendCommand->x = W / 2 - 73;
        closeCommand->x = W / 2 + 5;
        sendCommand->y = closeCommand->y = H - 30;
    }
    if (Main::isIPhone) field.showCaret = false;
}

void ChatTextField::open(ChatInputHandler* handler, const std::string& target) {
    if (closeCommand) closeCommand->caption = TextTable::close();
    this->target = target;
    this->handler = handler;
    field.setText("");
    if (Main::isIPhone) field.showCaret = false;
    // With a dialog up the line is not opened, though its text is already cleared and its handler
    // replaced.
    if (GameCanvas::currentDialog) return;
    showing = true;
    field.focused = true;
    if (Main::isIPhone) field.setFocus(true);
}

void ChatTextField::openWithKey(int32_t key, ChatInputHandler* handler, const std::string& target) {
    if (closeCommand) closeCommand->caption = TextTable::close();
    this->target = target;
    if (Main::isIPhone) field.showCaret = false;
    field.keyPressed(key);
    // A key that leaves the field empty opens nothing and keeps the previous handler.
    if (field.text.empty() || GameCanvas::currentDialog) return;
    this->handler = handler;
    showing = true;
}

void ChatTextField::captionFollowsText() {
    if (closeCommand) closeCommand->caption = field.text.empty() ? TextTable::close() : TextTable::deleteLabel();
}

void ChatTextField::keyPressed(int32_t code) {
    if (!showing) return;
    field.keyPressed(code);
    captionFollowsText();
}

void ChatTextField::update() {
    if (!showing) return;
    field.update();
    // The on-screen keyboard writes into the field: the right key follows the text there too.
    captionFollowsText();
    if (!Main::isPC) return;
    auto& kp = GameCanvas::keysPressed;
    if (kp[15]) {
        if (sendCommand && !field.text.empty()) sendCommand->perform();
        // Clearing the flags keeps one press from performing the command again on the next update.
        kp[15] = false;
        kp[25] = false;
    }
    if (kp[14]) {
        if (closeCommand) closeCommand->perform();
        kp[14] = false;
    }
}

void ChatTextField::setShowing(bool on) {
    if (!on) field.setFocused(false);
    showing = on;
}

// Discards the text without calling onChatCancelled, unlike action 8001 on an empty line.
void ChatTextField::close() {
    field.setFocused(false);
    field.setText("");
    showing = false;
}

void ChatTextField::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == 8000) {
        if (!handler) return;
        const int64_t now = SystemUtil::currentTimeMillis();
        // After a send at 5000 ms, a try at 5999 is dropped with its text kept, and one at 6000
        // goes through.
        if (now - lastSendTime <= 999) return;
        lastSendTime = now;
        // A copy, so the handler can clear or close the line while still using the text.
        const std::string text = field.text;
        handler->onChatSubmitted(text, target);
        field.setText("");
        if (closeCommand) closeCommand->caption = TextTable::close();
        field.clearKeyboardText();
        return;
    }
    if (actionId != 8001) return;
    if (field.text.empty()) {
        field.setFocused(false);
        showing = false;
        if (isAutomationPrompt(title)) {
            title = "Chat";
            field.title = "chat";
            field.setInputMode(TextInput::INPUT_TEXT);
        }
        // Told after the line is hidden and an automation title is restored, so the handler sees
        // the closed state.
        if (handler) handler->onChatCancelled();
    }
    field.deleteBeforeCaret();
}

void ChatTextField::paint(DrawContext& g) {
    if (!showing) return;
    WorldPopup::paintFrame(g, boxX, boxY, boxW, boxH, -1, true);
    FontStyle::darkGreenMedium->drawString(g, title + target, field.x, field.y - 17 + (GameCanvas::isTouch ? 0 : 5),
                                           FontStyle::LEFT);
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintSoftKeys(g, sendCommand, centreCommand, closeCommand);
    field.paint(g);
}

// The line is owned here alone, so references from getInstance end with this call. The next
// getInstance builds a line that has no commands until setUpCommands runs.
void ChatTextField::resetState() {
    instance = {};
}
