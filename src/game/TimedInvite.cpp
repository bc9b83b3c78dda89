/*
 * Shows an invite with an accept button or key hint and closes it when its seconds run out. setup
 * must come first, since update and paint do nothing while text is empty. update places the frame
 * and the button that paint then draws, and at zero it empties the GameScr slot without running
 * either command.
 */
#include "game/TimedInvite.h"

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "core/TextInput.h"
#include "world/WorldPopup.h"

void TimedInvite::setup(const std::string& t, std::shared_ptr<Command> yes, std::shared_ptr<Command> no) {
    text = {t};
    height = 29;
    accept = std::move(yes);
    decline = std::move(no);
    const auto& image = GameScr::imgButtonL;
    // The loop copies only the pointers, so the changes reach the commands themselves.
    for (const auto& c : {accept, decline}) {
        if (!c) continue;
        c->image = image;
        c->focusImage = GameScr::imgButtonLF;
        c->w = Image::getWidth(image);
        c->h = Image::getHeight(image);
    }
    // paint writes the button's label itself.
    if (accept) accept->caption.clear();
    lastSecond = SystemUtil::currentTimeMillis();
    const int32_t length = utf8::length(t);
    // Long texts get more time: 44 characters give 15 seconds, 90 give 30.
    secondsLeft = length < 45 ? 15 : length / 3;
    FlashText::reset();
}

void TimedInvite::update() {
    if (text.empty()) return;
    const int32_t W = GameCanvas::width;
    x = W - width - 28;
    y = 45;
    // On a wide screen the frame moves 50 further left and up to 5; the button position below
    // depends on the result.
    if (width + 155 < W - 50) {
        x = W - width - 78;
        y = 5;
    }
    if (accept) {
        accept->x = x + width + 2;
        accept->y = y - 1;
    }
    const int64_t now = SystemUtil::currentTimeMillis();
    if (SystemUtil::isDebug) GameUtil::debugLog("curr - last= " + std::to_string(now - lastSecond));
    if (now - lastSecond > 999) {
        lastSecond = now;
        --secondsLeft;
    }
    if (secondsLeft > 0) return;
    // Closing drops the slot's hold on this invite: nothing of it is touched afterwards.
    auto& slot = GameScr::getInstance().timedInvite;
    // Clears the slot only if it still holds this invite, so that a newer one stays. The reset may
    // destroy this object, so it has to remain the last step.
    if (slot.get() == this) slot.reset();
}

void TimedInvite::paint(DrawContext& g) {
    if (text.empty()) return;
    const bool touch = GameCanvas::isTouch;
    // Without touch the frame is 10 taller to make room for the key hint.
    WorldPopup::paintFrame(g, x, y, width, touch ? height : height + 10, 0xFFFFFF, false);
    FlashText::paint(g, text[0], x + 5, y + height / 2 - 4 - (touch ? 0 : 2), width - 10, height, *FontStyle::blackSmall);
    if (touch) {
        if (!accept) return;
        accept->paint(g);
        const int32_t iw = Image::getWidth(accept->image), ih = Image::getHeight(accept->image);
        auto& font = *FontStyle::brownMedium;
        font.drawString(g, "Có", accept->x + iw / 2 - font.getWidth("Có") / 2, accept->y + ih / 2 - font.getHeight() / 2,
                        FontStyle::LEFT);
        return;
    }
    const bool full = TextInput::hasFullKeyboard;
    // The hint is rebuilt only when the second or the keyboard kind changes, not on each paint.
    if (secondsLeft != hintSeconds || full != hintFullKeyboard) {
        hintSeconds = secondsLeft;
        hintFullKeyboard = full;
        hint = (full ? "Nhấn Y để đồng ý (" : "Nhấn # để đồng ý (") + std::to_string(secondsLeft) + ")";
    }
    FontStyle::blueMedium->drawString(g, hint, x + width / 2, y + height - 6, FontStyle::CENTER);
}
