/*
 * Shared input, layout and painting for screens that show one item popup over the game world.
 * While the popup is open, handlePopupInput claims every frame, so a panel asks it before testing
 * its own grid or close button. The popup keeps its item and its single command in detailPopup,
 * and the same button rectangle must go to both painting and input.
 */
#include "ui2/IvraItemPanel.h"

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "panel/TabPanel.h"
#include "ui2/IvraSkin.h"

bool IvraItemPanel::tapped(const host::IntRect& r) {
    return GameCanvas::pressValid && GameCanvas::releasePending && GameCanvas::isPointerIn(r.x, r.y, r.w, r.h);
}

void IvraItemPanel::consumeTap() {
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
}

host::IntRect IvraItemPanel::closeRect(int32_t panelX, int32_t panelY, int32_t panelW, int32_t size) {
    IvraSkin::ensureLoaded();
    const auto& image = IvraSkin::closeButton;
    const int32_t w = image ? image->getWidth() : size, h = image ? image->getHeight() : size;
    // Halving first rounds an odd width down: 21 wide starts 23 left of the panel's right edge,
    // and so does 20.
    return {panelX + panelW - 2 * (w / 2) - 3, panelY + 3, w, h};
}

host::IntRect IvraItemPanel::popupButtonRect(int32_t h, int32_t bottomInset) const {
    return {detailPopup.x + detailPopup.width - 60, detailPopup.y + detailPopup.height - bottomInset, 52, h};
}

void IvraItemPanel::leaveGameScreen() {
    GameScr::isLoadingMap = true;
    if (const auto panel = GameCanvas::panel; panel && panel->isShown) {
        panel->hide();
        // Its slide-out would keep the screen's input from it.
        panel->isShown = false;
    }
    GameCanvas::panel2.reset();
    GameCanvas::clearPointer();
    // The qualified call skips a panel's own show(), which can therefore call this without
    // recursing.
    ScreenBase::show();
}

// The new size is stored as it is compared, so a second call in the same frame returns false.
bool IvraItemPanel::screenSizeChanged() {
    const bool changed = GameCanvas::width != layoutScreenW || GameCanvas::height != layoutScreenH;
    layoutScreenW = GameCanvas::width;
    layoutScreenH = GameCanvas::height;
    return changed;
}

void IvraItemPanel::paintWorldUnder(DrawContext& g) {
    GameScr::getInstance().paint(g);
    GameCanvas::resetDrawContext(g);
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
}

void IvraItemPanel::paintButton(DrawContext& g, const host::IntRect& r, std::string_view caption, int32_t size) {
    IvraItemGrid::drawButtonBar(g, r.x, r.y, r.w, r.h);
    IvraItemGrid::prepareFonts(size);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, caption, r.x + r.w / 2, r.y + (r.h - white->getHeight()) / 2 - 3, FontStyle::CENTER,
                            FontStyle::ivraDark());
}

void IvraItemPanel::paintPopup(DrawContext& g, const host::IntRect& button) {
    if (!detailPopup.isOpen()) return;
    detailPopup.paint(g);
    if (const auto& command = detailPopup.firstCommand) paintButton(g, button, command->caption, 8);
}

void IvraItemPanel::openPopup(const std::shared_ptr<Item>& item, int32_t x, int32_t y, std::shared_ptr<Command> button) {
    detailPopup.show(item, x, y, IvraItemGrid::SLOT, IvraItemGrid::SLOT);
    // May be null: the popup then shows no button and a tap there does nothing.
    detailPopup.firstCommand = std::move(button);
}

void IvraItemPanel::dropPopup() {
    detailPopup.close();
    selectedSlot = -1;
}

bool IvraItemPanel::handlePopupInput(const host::IntRect& button) {
    if (!detailPopup.isOpen()) return false;
    if (detailPopup.handlePointer()) return true;
    // Still true without a finished tap, which keeps drags and presses from reaching the panel
    // below.
    if (!GameCanvas::pressValid || !GameCanvas::releasePending) return true;
    // The copied pointer keeps the command alive even if performing it closes the popup or
    // replaces its button.
    if (const auto command = detailPopup.firstCommand; command && tapped(button)) {
        command->perform();
    } else if (!tapped({detailPopup.x, detailPopup.y, detailPopup.width, detailPopup.height})) {
        dropPopup();
    }
    consumeTap();
    return true;
}
