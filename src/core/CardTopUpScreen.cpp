/*
 * Shows a two-field form over the game screen, which goes on updating and painting beneath it, and
 * sends both texts once neither is empty. The constructor fixes the layout from the canvas size
 * and the wrapped header; focus then keeps one field active and moves the delete soft key along
 * with it. Closing and sending both end in leave, which shows the game screen and drops the static
 * instance.
 */
#include "core/CardTopUpScreen.h"

#include <algorithm>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "world/WorldPopup.h"

CardTopUpScreen& CardTopUpScreen::getInstance() {
    // Made on first use, because the constructor reads the canvas size, fonts and texts, which
    // have to be ready by then.
    if (!instance) instance = std::make_shared<CardTopUpScreen>();
    return *instance;
}

CardTopUpScreen::CardTopUpScreen() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    boxW = W >= 340 ? 320 : W - 20;
    headerLines = FontStyle::darkGreenMedium->splitToLineArray(TextTable::text(125), boxW - 20);
    const int32_t lines = int32_t(headerLines.size());
    boxX = (W - boxW) / 2;
    // The box ends 40 pixels above the bottom edge for any header: two lines give a top of H - 170
    // and a height of 130. The touch commands sit in that strip.
    boxY = H - (lines * 20 + 130);
    boxH = lines * 20 + 90;
    const auto makeField = [&](const std::string& title, int32_t y, bool focused) {
        auto f = std::make_unique<TextInput>();
        f->title = title;
        f->x = boxX + 10;
        f->y = y;
        f->w = boxW - 20;
        f->h = ScreenBase::textFieldHeight + 2;
        f->focused = focused;
        f->setInputMode(TextInput::INPUT_TEXT);
        if (Main::isIPhone) f->showCaret = false;
        return f;
    };
    // On a touch canvas neither field starts focused, so typed keys reach no field until one gains
    // focus.
    serialField = makeField(TextTable::text(123), boxY + lines * 20 + 15, !GameCanvas::isTouch);
    codeField = makeField(TextTable::text(124), serialField->y + 35, false);
    if (!GameCanvas::isTouch) cmdRight = serialField->deleteCommand;
    cmdLeft = std::make_shared<Command>(TextTable::close(), this, 1);
    cmdCenter = std::make_shared<Command>(TextTable::text(126), this, 2);
    if (GameCanvas::isTouch) {
        cmdCenter->x = W / 2 + 18;
        cmdLeft->x = W / 2 - 85;
        cmdCenter->y = cmdLeft->y = boxY + boxH + 5;
    }
}

CardTopUpScreen::~CardTopUpScreen() = default;

void CardTopUpScreen::show() {
    focusIndex = 0;
    ScreenBase::show();
}

void CardTopUpScreen::update() {
    GameScr::getInstance().update();
    serialField->update();
    codeField->update();
}

void CardTopUpScreen::keyPress(int32_t key) {
    // One field at most gets the key, and the base screen sees it afterwards in either case.
    if (serialField->focused) serialField->keyPressed(key);
    else if (codeField->focused) codeField->keyPressed(key);
    ScreenBase::keyPress(key);
}

void CardTopUpScreen::focus(int32_t index) {
    // An index other than 1 means the serial field.
    TextInput& on = index == 1 ? *codeField : *serialField;
    TextInput& off = index == 1 ? *serialField : *codeField;
    on.focused = true;
    off.focused = false;
    if (!GameCanvas::isTouch) cmdRight = on.deleteCommand;
}

void CardTopUpScreen::updateKey() {
    auto& kp = GameCanvas::keysPressed;
    const bool up = kp[Main::isPC ? 21 : 2], down = kp[Main::isPC ? 22 : 8];
    // Up from the serial field wraps to the code field, while down stops at the code field.
    if (up) focusIndex = focusIndex == 0 ? 1 : focusIndex - 1;
    else if (down) focusIndex = std::min(1, focusIndex + 1);
    if (up || down) {
        GameCanvas::clearKeysPressed();
        focus(focusIndex);
    }
    if (GameCanvas::releasePending) {
        const auto in = [](const TextInput& f) { return GameCanvas::isPointerIn(f.x, f.y, f.w, f.h); };
        // A tap records the index here, so that the next up or down step starts from the tapped
        // field.
        if (in(*serialField)) focusIndex = 0;
        else if (in(*codeField)) focusIndex = 1;
    }
    ScreenBase::updateKey();
    // Cleared after the base handling, which still needs to find this frame's presses.
    GameCanvas::clearKeysPressed();
}

void CardTopUpScreen::paint(DrawContext& g) {
    // The game is painted first so that the box covers it.
    GameScr::getInstance().paint(g);
    GameCanvas::resetDrawContext(g);
    WorldPopup::paintFrame(g, boxX, boxY, boxW, boxH, -1, true);
    for (size_t i = 0; i < headerLines.size(); ++i)
        FontStyle::darkGreenMedium->drawString(g, headerLines[i], GameCanvas::width / 2, boxY + 15 + 20 * int32_t(i),
                                               FontStyle::CENTER);
    serialField->paint(g);
    codeField->paint(g);
    ScreenBase::paint(g);
}

void CardTopUpScreen::leave() {
    // The game screen takes over before the instance is dropped, so the canvas is not left showing
    // a screen whose owner has let go.
    GameScr::getInstance().show();
    // Nothing of the screen is touched after this: the canvas still holds it for the rest of the tick.
    clearInstance();
}

void CardTopUpScreen::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == 1) {
        leave();
    } else if (actionId == 2) {
        // The serial is checked before the code, so one notice appears at a time; the form stays
        // open with what was typed.
        if (serialField->text.empty()) {
            GameCanvas::showOkDialog(TextTable::text(127));
        } else if (codeField->text.empty()) {
            GameCanvas::showOkDialog(TextTable::text(128));
        } else {
            RequestSender::getInstance().cardTopUp(serialField->text, codeField->text);
            // This comes last because the request reads the field texts of the object that leave
            // releases.
            leave();
        }
    }
}

void CardTopUpScreen::resetState() {
    instance = {};
}
