/*
 * Records dialog keys in the canvas's shared slots and lets update() turn them, or a tap, into a
 * command. keyPress() and update() must agree on the slots: the fire slot is the centre command,
 * 12 the left and 13 the right.
 */
#include "core/DialogBase.h"

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/ScreenBase.h"
#include "core/UiPainter.h"
#include "media/DrawContext.h"

namespace {

size_t fireSlot() { return Main::isPC ? 25 : 5; }

}  // namespace

void DialogBase::keyPress(int32_t keyCode) {
    size_t slot;
    switch (keyCode) {
        case 10:
        case -5: slot = fireSlot(); break;
        case -2:
        case -39: slot = Main::isPC ? 22 : 8; break;
        case -1:
        case -38: slot = Main::isPC ? 21 : 2; break;
        case -6:
        case -21: slot = 12; break;
        case -7:
        case -22: slot = 13; break;
        default: return;
    }
    GameCanvas::keysPressed[slot] = true;
    GameCanvas::keysHeld[slot] = true;
}

void DialogBase::update() {
    // Keep this dialog alive while its own command may close or replace it.
    auto self = shared_from_this();
    auto& keys = GameCanvas::keysPressed;
    const auto fire = [&](const std::shared_ptr<Command>& cmd, size_t slot) {
        if (!cmd || !(keys[slot] || ScreenBase::isSoftKeyHit(cmd))) return;
        // The press is used up before the command runs, so a dialog or screen it opens does not
        // see the same press again.
        keys[slot] = false;
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
        ScreenBase::focusedSoftKey = -1;
        // A copy, because the command may replace the dialog's own pointer while it runs.
        const auto keep = cmd;
        keep->perform();
        ScreenBase::focusedSoftKey = -1;
    };
    fire(cmdCenter, fireSlot());
    fire(cmdLeft, 12);
    fire(cmdRight, 13);
    // Leftover keys are dropped too, so none pass through to what lies behind.
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
}

void DialogBase::paint(DrawContext& g) {
    GameCanvas::resetDrawContext(g);
    GameCanvas::uiPainter->paintSoftKeys(g, cmdLeft, cmdCenter, cmdRight);
}
