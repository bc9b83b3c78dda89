/*
 * Builds, paints and click-tests a button and sends its action on when it fires. The constructors
 * funnel into one another and take the size from the soft keys; the style setters then change
 * width and caption position. isPressed() reads the canvas's pointer state and sets the focus that
 * paint() shows, while perform() delivers the action. The frame pictures are shared by the whole
 * class.
 */
#include "core/Command.h"

#include "core/ActionChat.h"
#include "core/ActionHandler.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "ui2/GameSettings.h"
#include "world/GroundItem.h"

Command::Command() : w(ScreenBase::softKeyWidth), h(ScreenBase::softKeyHeight) {}

Command::Command(std::string caption, ActionHandler* handler, int32_t actionId, std::any argument)
    : caption(std::move(caption)),
      handler(handler),
      actionId(actionId),
      w(ScreenBase::softKeyWidth),
      h(ScreenBase::softKeyHeight),
      argument(std::move(argument)) {}

Command::Command(std::string caption, ActionHandler* handler, int32_t actionId, std::any argument, int32_t x,
                 int32_t y)
    : Command(std::move(caption), handler, actionId, std::move(argument)) {
    this->x = x;
    this->y = y;
}

Command::Command(std::string caption, int32_t actionId, std::any argument)
    : Command(std::move(caption), nullptr, actionId, std::move(argument)) {}

Command::Command(std::string caption, int32_t actionId) : Command(std::move(caption), nullptr, actionId, {}) {}

Command::Command(std::string caption, int32_t actionId, int32_t x, int32_t y)
    : Command(std::move(caption), nullptr, actionId, {}, x, y) {}

void Command::perform() {
    GameCanvas::clearPointer();
    // A caption equal to text 239 counts as no caption here, so such a command makes the click
    // sound only when it has an image.
    const bool speaks = !caption.empty() && caption != TextTable::text(239);
    if (clickSound && (speaks || image)) GameSettings::getInstance().playButtonClick();
    if (actionId > 0) {
        // get() is null both when no handler was given and when the handler is gone. given() tells
        // the two apart, so only the first case falls through to the game screen.
        if (ActionHandler* h = handler.get()) h->onAction(actionId, argument);
        else if (!handler.given()) GameScr::getInstance().performAction(actionId, argument);
    }
}

void Command::performWithText(const std::string& text) {
    if (textAction) textAction->perform(text);
}

void Command::setType() {
    style = 1;
    w = 160;
    captionX = 80;
}

void Command::setNarrow() {
    style = 2;
    w = 50;
    captionX = 28;
}

// Recomputes the focus on every call, so a pointer that has left the rectangle loses the highlight
// at the next call. The press is not consumed here; perform() clears the pointer.
bool Command::isPressed() {
    focused = false;
    if (!GameCanvas::isPointerIn(x, y, w, h)) return false;
    if (GameCanvas::pointerDown) focused = true;
    return GameCanvas::pressValid && GameCanvas::releasePending;
}

void Command::paint(DrawContext& g) {
    const int32_t k = DrawContext::keyboardOffset;
    auto& font = focused ? FontStyle::darkGreenMedium : FontStyle::brownMedium;
    if (image) {
        g.drawImage(image, x, y + k, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        if (focused) {
            if (focusImage) {
                g.drawImage(focusImage, x, y + k, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
            } else if (centreFocusMark) {
                g.drawImage(GroundItem::flareImage, x + 8, y + k + 8,
                            DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
            } else {
                const int32_t fx = image == GameScr::imgMenu ? x - 10 : x;
                g.drawImage(GroundItem::flareImage, fx, y + k, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
            }
        }
        if (caption != "menu" && !caption.empty())
            font->drawString(g, caption, x + image->getWidth() / 2, y + image->getHeight() / 2 - 5,
                             FontStyle::CENTER);
        return;
    }
    if (!caption.empty()) {
        // Only style 2 paints at w. Changing w on another style moves the edge of the click area
        // but not the frame.
        const int32_t width = style == 1 ? 160 : style == 2 ? w : 76;
        if (focused) paintFrame(frameLeftFocus, frameMiddleFocus, frameRightFocus, x, y, width, g);
        else paintFrame(frameLeft, frameMiddle, frameRight, x, y, width, g);
    }
    const int32_t cx = style == 1 || style == 2 ? x + captionX : x + 38;
    font->drawString(g, caption, cx, y + 7, FontStyle::CENTER);
}

void Command::paintFrame(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                         const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t w, DrawContext& g) {
    constexpr int32_t topLeft = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    // Tiles step by 10 between the two end pieces. At w 76 they start at 10, 20, 30, 40 and 50, a
    // cut strip of 6 fills 60 to 66, and the right end starts at 66.
    for (int32_t off = 10; off <= w - 20; off += 10) g.drawImage(middle, x + off, y, topLeft);
    const int32_t rest = w % 10;
    if (rest > 0) g.drawRegion(middle, 0, 0, rest, 24, 0, x + w - rest - 10, y, topLeft);
    g.drawImage(left, x, y, topLeft);
    g.drawImage(right, x + w - 10, y, topLeft);
}

void Command::resetState() {
    frameLeft = {};
    frameMiddle = {};
    frameRight = {};
    frameLeftFocus = {};
    frameMiddleFocus = {};
    frameRightFocus = {};
}
