/*
 * Makes a screen current, turns key presses and pointer taps into soft-key commands, and paints
 * the command bar. updateKey asks isSoftKeyHit about the current screen's commands; that test
 * reads the pointer state shared through GameCanvas and leaves the area under the pointer in
 * focusedSoftKey. A hit clears the key, the focus and the pending release before the command runs,
 * so the bottom areas checked later in the same pass do not count that tap again.
 */
#include "core/ScreenBase.h"

#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/DialogBase.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/UiPainter.h"
#include "media/DrawContext.h"

// The old screen's hide runs while currentScreen still names it, even when that is this same
// screen. shared_from_this throws for a screen that no shared pointer owns.
void ScreenBase::show() {
    Main::hideKeyboard();
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
    if (GameCanvas::currentScreen) GameCanvas::currentScreen->hide();
    GameCanvas::currentScreen = shared_from_this();
}

void ScreenBase::updateKey() {
    auto& keys = GameCanvas::keysPressed;
    const size_t fire = Main::isPC ? 25 : 5;
    // A reference, not a copy: if a command shows another screen, the checks below test the new
    // screen's commands but still perform this object's.
    const auto& current = GameCanvas::currentScreen;
    auto& chat = ChatTextField::getInstance();
    if (keys[fire] || (current && isSoftKeyHit(current->cmdCenter))) {
        keys[fire] = false;
        focusedSoftKey = -1;
        GameCanvas::releasePending = false;
        if (cmdCenter) cmdCenter->perform();
    }
    if (keys[12] || (current && isSoftKeyHit(current->cmdLeft))) {
        keys[12] = false;
        focusedSoftKey = -1;
        GameCanvas::releasePending = false;
        // While the chat field shows, the key belongs to it: cmdLeft does not run even if
        // sendCommand is null.
        if (chat.showing) {
            if (chat.sendCommand) chat.sendCommand->perform();
        } else if (cmdLeft) {
            cmdLeft->perform();
        }
    }
    if (keys[13] || (current && isSoftKeyHit(current->cmdRight))) {
        keys[13] = false;
        focusedSoftKey = -1;
        GameCanvas::releasePending = false;
        if (chat.showing) {
            if (chat.closeCommand) chat.closeCommand->perform();
        } else if (cmdRight) {
            cmdRight->perform();
        }
    }
}

bool ScreenBase::pointerInArea(int32_t x) {
    return GameCanvas::isPointerIn(x, GameCanvas::height - softKeyHeight - 5, softKeyWidth, softKeyHeight + 10);
}

bool ScreenBase::clickComplete() { return GameCanvas::pressValid && GameCanvas::releasePending; }

bool ScreenBase::isSoftKeyHit(const std::shared_ptr<Command>& cmd) {
    if (!cmd) return false;
    // A command with y 0 or a negative x counts as having no position of its own and uses a bottom
    // area.
    if (cmd->x >= 0 && cmd->y != 0) return cmd->isPressed();
    const int32_t w = GameCanvas::width;
    // At width 320 and softKeyWidth 68 the left edges are 0, 126 and 252.
    const int32_t leftX = 0, centreX = (w - softKeyWidth) / 2, rightX = w - softKeyWidth;
    // An open dialog takes over the bottom areas: the branch ends in false, so the screen beneath
    // gets no hit there. Focus moves whichever command is asked about.
    if (const auto& dialog = GameCanvas::currentDialog) {
        if (dialog->cmdCenter && pointerInArea(centreX)) {
            focusedSoftKey = 1;
            if (cmd == dialog->cmdCenter && clickComplete()) return true;
        }
        if (dialog->cmdLeft && pointerInArea(leftX)) {
            focusedSoftKey = 0;
            if (cmd == dialog->cmdLeft && clickComplete()) return true;
        }
        if (dialog->cmdRight && pointerInArea(rightX)) {
            focusedSoftKey = 2;
            auto& chat = ChatTextField::getInstance();
            if (cmd == dialog->cmdRight || (chat.closeCommand && cmd == chat.closeCommand)) return clickComplete();
        }
        return false;
    }
    const auto& current = GameCanvas::currentScreen;
    if (current && cmd == current->cmdLeft && pointerInArea(leftX)) {
        focusedSoftKey = 0;
        if (clickComplete()) return true;
    }
    if (current && cmd == current->cmdRight && pointerInArea(rightX)) {
        focusedSoftKey = 2;
        if (clickComplete()) return true;
    }
    const bool chatPopupOpen = ChatPopup::current || ChatPopup::serverPopup;
    if (((current && cmd == current->cmdCenter) || chatPopupOpen) && pointerInArea(centreX)) {
        focusedSoftKey = 1;
        return clickComplete();
    }
    return false;
}

void ScreenBase::paint(DrawContext& g) {
    // Translating by the negated offset brings the origin back to 0,0, so the clip and the bar use
    // screen coordinates.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height + 1);
    if (ChatTextField::getInstance().showing && Main::isPC) return;
    // The painter and the menu are the canvas's; a screen painted before they exist draws no keys.
    if (GameCanvas::currentDialog || (GameCanvas::menu && GameCanvas::menu->showing) || !GameCanvas::uiPainter) return;
    GameCanvas::uiPainter->paintSoftKeys(g, cmdLeft, cmdCenter, cmdRight);
}

void ScreenBase::resetState() {
    textFieldHeight = 0;
    softKeyWidth = 68;
    softKeyHeight = 26;
    focusedSoftKey = -1;
    pressedButton = -1;
}
