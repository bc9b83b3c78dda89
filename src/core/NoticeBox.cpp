/*
 * Keeps a single static notice: show or showWait fills it, update counts it down to close, and
 * paint picks one of three layouts. There is no queue, so a later show overwrites the text and the
 * time.
 */
#include "core/NoticeBox.h"

#include "core/GameCanvas.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"

void NoticeBox::show(const std::optional<std::string>& t, const std::optional<std::string>& sub, int32_t ticks) {
    // An absent text leaves a notice already up untouched.
    if (!t) return;
    showing = true;
    text = *t;
    subText = sub;
    ticksLeft = ticks;
}

void NoticeBox::showWait() {
    show(TextTable::pleaseWait(), std::nullopt, 100);
    withSpinner = true;
}

void NoticeBox::update() {
    // A count of 0 is skipped, so such a notice stays until close.
    if (ticksLeft >= 1) {
        --ticksLeft;
        if (ticksLeft == 0) close();
    }
}

void NoticeBox::close() {
    text.clear();
    subText.reset();
    withSpinner = false;
    ticksLeft = 0;
    showing = false;
}

void NoticeBox::paint(DrawContext& g) {
    // An open prompt hides the box, but its ticks run on.
    if (!showing || GameScr::promptOpen) return;
    const int32_t half = GameCanvas::width / 2;
    GameCanvas::uiPainter->paintPopupFrame(half - 75, 10, 150, 55, g);
    auto& font = FontStyle::maroonMedium;
    if (withSpinner) {
        // With text 60 wide on a screen of 320, the spinner sits at 120.
        GameCanvas::drawSpinner(half - font->getWidth(text) / 2 - 10, 38, g);
        font->drawString(g, text, half + 5, 31, FontStyle::CENTER);
    } else if (subText) {
        font->drawString(g, text, half, 23, FontStyle::CENTER);
        FontStyle::darkGreenSmall->drawString(g, *subText, half, 40, FontStyle::CENTER);
    } else {
        font->drawString(g, text, half, 31, FontStyle::CENTER);
    }
}

void NoticeBox::resetState() {
    showing = false;
    text = {};
    subText = {};
    ticksLeft = 0;
    withSpinner = false;
}
