/*
 * Lays out a message box near the bottom edge and runs it as the canvas's current dialog.
 * setMessage wraps the text, takes the commands and clears any earlier deadline; show or showWait
 * then makes the dialog current, and update ends it once closeTime has passed. The object has to
 * be owned by a shared_ptr, as both hand out shared_from_this.
 */
#include "core/MessageDialog.h"

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/UiPainter.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "start/LoginScr.h"
#include "start/NewStartTheme.h"
#include "start/ServerSelectScr.h"

MessageDialog::MessageDialog() {
    // From 177 to 320 the margin stays at 35. The width is read for this only once, at
    // construction.
    if (GameCanvas::width < 177) margin = 10;
    else if (GameCanvas::width > 320) margin = 80;
}

void MessageDialog::wrap(const std::string& text) {
    lines = FontStyle::maroonMedium->splitToLineArray(text, GameCanvas::width - 2 * margin - 20);
    // Up to four lines share a box of 80; from five the height follows the line count.
    boxHeight = 80;
    if (lines.size() >= 5)
        boxHeight = FontStyle::maroonMedium->getHeight() * static_cast<int32_t>(lines.size()) + 20;
}

void MessageDialog::setMessage(const std::string& text, std::shared_ptr<Command> left,
                               std::shared_ptr<Command> centre, std::shared_ptr<Command> right) {
    wrap(text);
    cmdLeft = std::move(left);
    cmdCenter = std::move(centre);
    cmdRight = std::move(right);
    if (GameCanvas::isTouch) {
        const int32_t half = GameCanvas::width / 2, y = GameCanvas::height - 50;
        if (cmdLeft) cmdLeft->x = half - 73, cmdLeft->y = y;
        if (cmdCenter) cmdCenter->x = half - 35, cmdCenter->y = y;
        if (cmdRight) cmdRight->x = half + 5, cmdRight->y = y;
    }
    closeTime = -1;
    showSpinner = false;
}

void MessageDialog::setText(const std::string& text) { wrap(text); }

void MessageDialog::showWait() {
    setMessage(TextTable::pleaseWait(), nullptr, nullptr, nullptr);
    GameCanvas::currentDialog = shared_from_this();
    // The deadline is set after setMessage, which clears it; show would clear it too, so it is not
    // used here.
    closeTime = SystemUtil::currentTimeMillis() + 5000;
}

void MessageDialog::show() {
    GameCanvas::currentDialog = shared_from_this();
    closeTime = -1;
}

void MessageDialog::update() {
    DialogBase::update();
    if (closeTime != -1 && SystemUtil::currentTimeMillis() > closeTime) GameCanvas::endDialog();
}

void MessageDialog::paint(DrawContext& g) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    g.setClip(0, 0, W, H);
    if (LoginScr::waitingForServer) return;
    int32_t y = H - boxHeight - 38;
    GameCanvas::uiPainter->paintPopupFrame(margin, y, W - 2 * margin, boxHeight, g);
    auto& lineFont = FontStyle::maroonMedium;
    const int32_t lineHeight = lineFont->getHeight();
    y += (boxHeight - lineHeight * static_cast<int32_t>(lines.size())) / 2;
    // The text block is centred, then moved down 6 to make room for the spinner, or up 2 without
    // it.
    if (showSpinner) {
        GameCanvas::drawSpinner(W / 2, y - 6, g);
        y += 6;
    } else {
        y -= 2;
    }
    // Only a dialog over the login screen whose side commands are actions 15 and 16 gets the other
    // lettering.
    const bool startTheme = GameCanvas::isNewInterface && GameCanvas::loginScreen &&
                            GameCanvas::currentScreen == GameCanvas::loginScreen && cmdLeft &&
                            cmdLeft->actionId == 15 && cmdRight && cmdRight->actionId == 16;
    for (const auto& line : lines) {
        if (startTheme) NewStartTheme::drawText(g, line, W / 2, y, 9, 0x5A321B, FontStyle::CENTER);
        else FontStyle::brownMedium->drawString(g, line, W / 2, y, FontStyle::CENTER);
        y += lineHeight;
    }
    DialogBase::paint(g);
}
