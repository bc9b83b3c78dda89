/*
 * Shows a paged set of cards over the running game and turns keys and touches into paging,
 * scrolling and button actions. setCards fills the shared lists and goes back to the first page,
 * and fillPage stores the card ids of the page's five slots. Each update looks up the selected
 * card by its slot's id and works out the bars; paint draws from those results, so a new selection
 * reaches the detail area with the next update. Much of the state is static, so resetState clears
 * it along with the instance.
 */
#include "start/RadarScreen.h"

#include <algorithm>
#include <string>

#include "base/DebugLog.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "world/RadarCard.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kTopLeft = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
constexpr int32_t kBoxWidth = 120, kRevealFull = 80;

std::shared_ptr<Image> load(const std::string& name) { return GameCanvas::loadImageX4("/radar/" + name + ".png"); }

void logFailure(const char* prefix, const std::exception& e) { DebugLog::log(std::string(prefix) + e.what()); }

}  // namespace

RadarScreen& RadarScreen::getInstance() {
    if (!instance) instance = std::make_shared<RadarScreen>();
    return *instance;
}

RadarScreen::RadarScreen() {
    frame = load("0");
    arrowLeft = load("1");
    arrowRight = load("2");
    emptySlot = load("3");
    selectMark = load("4");
    lock = load("5");
    buttonMiddle = load("6");
    // The seven marks are the pictures "7" to "13", in the order of rarity 0 to 6.
    for (size_t r = 0; r < rarityMarks.size(); ++r) rarityMarks[r] = load(std::to_string(7 + r));
    buttonIcon = load("14");
    buttonRight = load("15");
    buttonLeft = load("16");
    slotFrames = load("17");
    textBack = load("18");
    levelFill = load("19");
    collectionBack = load("20");
    collectionFill = load("21");
    levelFrame = load("22");
    if (!sparkleImage) sparkleImage = load("23");
    const Layout l = layout();
    popupX = l.cx - 1;
    popupY = l.cy - 80;
}

int32_t RadarScreen::sparkleFrames() { return sparkleImage ? sparkleImage->getHeight() / 11 : 0; }

// ---------------------------------------------------------------- the card lists

void RadarScreen::setCards(CardList list, int32_t collectedCount, int32_t totalCount) {
    allCards = std::move(list);
    setCounters(collectedCount, totalCount);
    RadarScreen& s = getInstance();
    s.selectedSlot = 2;
    s.page = 1;
    // Must be set before fillPage, which picks its cards through shownList; otherwise the slots
    // could fill from the cards in use.
    showingAll = true;
    s.fillPage();
    buildOwnedList();
    s.pageCount = pagesOf(allCards.size());
}

void RadarScreen::setCounters(int32_t collectedCount, int32_t totalCount) {
    collected = collectedCount;
    total = totalCount;
}

void RadarScreen::buildOwnedList() {
    // The list holds the same card objects as allCards but is a snapshot: a change of isInUse
    // alters its membership only at the next call.
    cardsInUse.clear();
    for (const auto& c : allCards)
        if (c && c->isInUse == 1) cardsInUse.add(c);
}

void RadarScreen::resetState() {
    instance.reset();
    allCards.clear();
    cardsInUse.clear();
    collected = total = 0;
    showingAll = true;
    pageSlots.fill(-1);
    textOffset = 0;
    textReveal = kRevealFull;
    pressed.fill(false);
    popupWidth = 120;
    popupX = popupY = 0;
    visibleHeight = 80;
    sparkleImage.reset();
}

// ---------------------------------------------------------------- layout

RadarScreen::Layout RadarScreen::layout() {
    Layout l{};
    l.w = 200;
    l.h = 219;
    l.cx = GameCanvas::width / 2;
    l.cy = GameCanvas::height / 2;
    // The frame runs from 120 left to 80 right of the middle. Together with the description box,
    // which runs from cx - 1 to cx + 119, the whole is centred.
    l.x0 = l.cx - 120;
    l.y0 = l.cy - 109;
    return l;
}

// Measured from x0 the slots start at 25, 57, 86, 115 and 147, mirrored around the frame's middle
// for slots 28 wide. An index outside 0 to 3 is placed like slot 4.
int32_t RadarScreen::Layout::slotX(int32_t s) const {
    static constexpr int32_t kLeft[] = {25, 57};
    switch (s) {
        case 0: case 1: return x0 + kLeft[s];
        case 2: return x0 + w / 2 - 14;
        case 3: return x0 + w - 85;
        default: return x0 + w - 53;
    }
}

int32_t RadarScreen::Layout::slotY(int32_t s) const {
    static constexpr int32_t kUp[] = {82, 62, 102, 62, 82};
    return y0 + h - kUp[std::clamp(s, 0, 4)];
}

// ---------------------------------------------------------------- paging and selection

void RadarScreen::fillPage() {
    const CardList& list = shownList();
    for (int32_t s = 0; s < 5; ++s) {
        // Page 2 covers list indexes 5 to 9; with 7 cards its slots 0 and 1 are filled and the
        // other three get -1.
        const int32_t i = (page - 1) * 5 + s;
        const auto card = i >= 0 && i < list.size() ? list.get(i) : nullptr;
        pageSlots[size_t(s)] = card ? card->cardId : -1;
    }
    textOffset = textReveal = 0;
    GameSettings::getInstance().playRadarItem();
}

void RadarScreen::scrollText(int32_t direction) {
    const int32_t height = selectedCard && selectedCard->popup ? selectedCard->popup->height : 0;
    textOffset = std::clamp(textOffset + 12 * direction, 0, std::max(0, height));
}

void RadarScreen::moveSelection(bool previous) {
    const int32_t oldSlot = selectedSlot, oldPage = page;
    int32_t slot = selectedSlot + (previous ? -1 : 1);
    // Past slot 4 the selection goes on to slot 0 of the next page, and before slot 0 to slot 4 of
    // the previous one; at either end of the list it stays put. Empty slots can be selected too,
    // as only the slot number is checked.
    if (slot > 4) {
        if (page < pageCount) {
            ++page;
            slot = 0;
        } else {
            slot = 4;
        }
    } else if (slot < 0) {
        if (page >= 2) {
            --page;
            slot = 4;
        } else {
            slot = 0;
        }
    }
    selectedSlot = slot;
    if (slot != oldSlot) textOffset = textReveal = 0;
    if (page != oldPage) fillPage();
}

void RadarScreen::turnPage(bool next) {
    // Counted afresh because the cards in use may have changed since the last count. An empty list
    // gives 0 pages, and a page of 1 then stays.
    pageCount = pagesOf(shownList().size());
    const int32_t oldPage = page;
    if (next && page < pageCount) ++page;
    else if (!next && page > 1) --page;
    if (page != oldPage) fillPage();
}

void RadarScreen::toggleList() {
    selectedSlot = 0;
    page = 1;
    showingAll = !showingAll;
    pageCount = pagesOf(shownList().size());
    fillPage();
}

void RadarScreen::pressButton(int32_t button) {
    if (button == 2) GameScr::getInstance().show();
    else if (button == 1 && selectedCard) RequestSender::getInstance().radarAction(1, int16_t(selectedCard->cardId));
    else if (button == 0) toggleList();
    GameSettings::getInstance().playRadarClick();
}

// ---------------------------------------------------------------- per tick

void RadarScreen::show() {
    GameScr::isLoadingMap = true;
    ScreenBase::show();
}

void RadarScreen::update() {
    try {
        if (textReveal <= kRevealFull - 1) textReveal = std::min(kRevealFull, textReveal + 4);
        // Looked up by id in the shown list on each tick, so the selection follows page turns and
        // list switches without those methods touching it. paint and pressButton use this result.
        selectedCard = RadarCard::findCard(&shownList(), pageSlots[size_t(std::clamp(selectedSlot, 0, 4))]);
        GameScr::getInstance().update();
        // Ticks 0, 2 and 4 of every ten lower bounce to -1, -2 and -3, tick 5 holds it, and ticks
        // 6 to 9 put it back to 0, so the selected slot hops by up to 3 pixels.
        if (GameCanvas::gameTick % 10 > 5) bounce = 0;
        else if (GameCanvas::gameTick % 2 == 0) --bounce;
        if (selectedCard) {
            // No amount needed leaves the level bar empty; an empty list the collection bar. The
            // server's amount may pass what is needed or go below none: the bar stays in its fill.
            const int32_t needed = selectedCard->progressNeeded;
            const int32_t fillH = levelFill ? levelFill->getHeight() : 0;
            // With 30 of 40 reached and a fill 50 high, this is 50 * 75 / 100 = 37 rows. The test
            // of needed also guards the division.
            levelBar = needed > 0 ? fillH * std::clamp(selectedCard->progress * 100 / needed, 0, 100) / 100 : 0;
            const int32_t n = allCards.size();
            const int32_t fillW = collectionFill ? collectionFill->getWidth() : 0;
            // The share is taken of the list's own size: 7 of 20 cards is 35 percent, and a fill
            // 150 wide then shows 52 columns.
            collectionBar = n > 0 ? (collected * 100 / n) * fillW / 100 : 0;
        }
    } catch (const std::exception& e) {
        logFailure("-upd-radaScr-null: ", e);
    }
}

void RadarScreen::updateKey() {
    if (NoticeBox::showing && NoticeBox::withSpinner) return;
    if (GameCanvas::isTouch && !ChatTextField::getInstance().showing && !(GameCanvas::menu && GameCanvas::menu->showing))
        updatePointer();
    auto& kp = GameCanvas::keysPressed;
    const bool pc = Main::isPC;
    const auto take = [](size_t phone, size_t desktop, bool onPc) {
        const size_t k = onPc ? desktop : phone;
        if (!GameCanvas::keysPressed[k]) return false;
        GameCanvas::keysPressed[k] = false;
        return true;
    };
    if (take(8, 22, pc)) scrollText(1);
    if (take(2, 21, pc)) scrollText(-1);
    if (take(4, 23, pc)) moveSelection(true);
    if (take(6, 24, pc)) moveSelection(false);
    if (take(5, 25, pc)) pressButton(1);
    if (kp[13]) pressButton(2);
    if (take(12, 12, pc)) pressButton(0);
    // Drops whatever was not taken, including key 13, which is read above without being cleared,
    // so no press carries over to the next tick.
    GameCanvas::clearKeysPressed();
}

void RadarScreen::updatePointer() {
    const Layout l = layout();
    const auto in = [](int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); };
    const bool released = GameCanvas::releasePending && GameCanvas::pressValid;
    if (GameCanvas::pointerDown || released) {
        if (released) {
            for (int32_t s = 0; s < 5; ++s) {
                // A tap on the slot already selected is skipped, so its text does not restart. For
                // another slot fillPage keeps the same page and is what restarts the text and
                // plays the sound.
                if (s == selectedSlot || !in(l.slotX(s), l.slotY(s), 30, 30)) continue;
                selectedSlot = s;
                fillPage();
                break;
            }
        }
        for (int32_t side = 0; side < 2; ++side) {
            if (!in(l.arrowX(side) - 5, l.arrowY() - 5, 20, 20)) continue;
            if (GameCanvas::pointerDown) pressed[size_t(side)] = true;
            if (released) {
                pressed[size_t(side)] = false;
                turnPage(side == 1);
            }
        }
        for (int32_t b = 0; b < 3; ++b) {
            if (!in(l.buttonX(b) - 5, l.buttonY() - 5, 20, 20)) continue;
            if (GameCanvas::pointerDown) pressed[size_t(2 + b)] = true;
            if (released) {
                pressed[size_t(2 + b)] = false;
                pressButton(b);
            }
        }
        // Cleared only after slots, arrows and buttons have been tested against the release; left
        // set, the same release could act again on the next tick.
        if (released) GameCanvas::releasePending = false;
    } else {
        // This also drops the mark of a press that slid off its arrow or button, as the release
        // branch clears only a mark under the pointer.
        pressed.fill(false);
    }
    if (GameCanvas::pointerDown && GameCanvas::dragging && in(popupX, 0, kBoxWidth, popupY + textReveal)) {
        // Zero means no earlier position, so the first tick of a drag only records where it is.
        // After that, a pointer moving up from 100 to 94 adds 6 to the offset.
        if (dragY != 0) {
            const int32_t height = selectedCard && selectedCard->popup ? selectedCard->popup->height : 0;
            textOffset = std::clamp(textOffset + dragY - GameCanvas::pointerY, 0, std::max(0, height));
        }
        dragY = GameCanvas::pointerY;
    } else if (!GameCanvas::dragging) {
        dragY = 0;
    }
}

// ---------------------------------------------------------------- paint

void RadarScreen::paint(DrawContext& g) {
    try {
        GameScr::getInstance().paint(g);
        GameCanvas::resetDrawContext(g);
        const Layout l = layout();
        if (frame) g.drawImage(frame, l.x0, l.y0, kTopLeft);
        if (collectionBack) {
            const int32_t W = collectionBack->getWidth(), H = collectionBack->getHeight();
            g.drawImage(collectionBack, l.x0 + l.w / 2, l.y0 - H / 2 - 2, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP);
            if (collectionFill && collectionBar > 0) {
                const int32_t fx = l.x0 + l.w / 2 - W / 2 + 13, fy = l.y0 - H / 2 + 3;
                // The clip cuts the fill to its earned width and must be lifted afterwards, or
                // whatever is drawn next would be cut as well.
                g.setClip(fx, fy, collectionBar, H);
                g.drawImage(collectionFill, fx, fy, kTopLeft);
                GameScr::resetClip(g);
                GameCanvas::resetDrawContext(g);
            }
        }
        const std::array<const std::shared_ptr<Image>*, 3> buttons = {&buttonLeft, &buttonMiddle, &buttonRight};
        for (int32_t b = 0; b < 3; ++b) {
            const int32_t down = pressed[size_t(2 + b)] ? 1 : 0;
            if (*buttons[size_t(b)]) g.drawImage(*buttons[size_t(b)], l.buttonX(b), l.buttonY() + down, kTopLeft);
        }
        if (buttonIcon)
            g.drawRegion(buttonIcon, 0, 0, 17, 17, showingAll ? 0 : 1, l.buttonX(1) - 1, l.buttonY() - 1 + (pressed[3] ? 1 : 0),
                         kTopLeft);
        if (selectedCard) {
            RadarCard& c = *selectedCard;
            g.setClip(l.x0 + 30, l.y0 + 13, l.w - 60, l.h / 2);
            c.paintLook(g, l.x0 + 73, l.y0 + l.h / 2 + 5);
            GameScr::resetClip(g);
            GameCanvas::resetDrawContext(g);
            title = c.level > 0 ? "Lv." + std::to_string(c.level) + " " + c.cardName : " " + c.cardName;
            if (FontStyle::whiteMedium) FontStyle::whiteMedium->drawString(g, title, l.x0 + l.w / 2, l.y0 + 15, 2);
            number = "no." + std::to_string(c.cardValue);
            if (FontStyle::yellowSmall) FontStyle::yellowSmall->drawString(g, number, l.x0 + 30, l.cy - 82, 0);
            if (levelFrame) g.drawImage(levelFrame, l.x0 + 36, l.cy - 70, kTopLeft);
            if (levelFill && levelBar > 0) {
                // The fill is anchored by its bottom at cy and only its lowest levelBar rows pass
                // the clip, so the bar grows upwards.
                g.setClip(l.x0 + 36, l.cy - levelBar, 7, levelBar);
                g.drawImage(levelFill, l.x0 + 36, l.cy, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM);
                GameScr::resetClip(g);
                GameCanvas::resetDrawContext(g);
            }
            const auto& mark = rarityMarks[size_t(std::clamp<int32_t>(c.rarity, 0, 6))];
            if (mark) g.drawImage(mark, l.x0 + 48, l.cy - 68, kTopLeft);
        }
        g.setClip(popupX, popupY, kBoxWidth, textReveal);
        if (selectedCard && textBack) g.drawImage(textBack, popupX, popupY, kTopLeft);
        if (selectedCard && selectedCard->popup && !selectedCard->popup->lines.empty()) {
            ChatPopup& p = *selectedCard->popup;
            p.x = popupX;
            p.y = popupY;
            p.paintLines(g, textOffset);
        }
        GameScr::resetClip(g);
        GameCanvas::resetDrawContext(g);
        // Five or fewer cards in use fit on one page, so both arrows are hidden even if pageCount
        // still holds an older, larger count.
        if (showingAll || cardsInUse.size() > 5) {
            if (page >= 2 && arrowLeft) g.drawImage(arrowLeft, l.arrowX(0), l.arrowY() + (pressed[0] ? 1 : 0), kTopLeft);
            if (page < pageCount && arrowRight)
                g.drawImage(arrowRight, l.arrowX(1), l.arrowY() + (pressed[1] ? 1 : 0), kTopLeft);
        }
        paintSlots(g, l);
    } catch (const std::exception& e) {
        logFailure("-pnt-radaScr-null: ", e);
    }
}

void RadarScreen::paintSlots(DrawContext& g, const Layout& l) {
    for (int32_t s = 0; s < 5; ++s) {
        const bool selected = s == selectedSlot;
        // The selected slot is raised by 10 plus the hop, so with bounce at -3 it is drawn 13
        // higher. The touch areas in updatePointer stay at the resting position.
        const int32_t x = l.slotX(s), y = l.slotY(s) + (selected ? bounce - 10 : 0);
        if (selected && selectMark) g.drawImage(selectMark, x + 10, l.slotY(s) + bounce + 19, kTopLeft);
        const auto card = RadarCard::findCard(&shownList(), pageSlots[size_t(s)]);
        if (!card) {
            if (emptySlot) g.drawRegion(emptySlot, 0, (selected ? 1 : 0) * 30, 30, 30, 0, x - 1, y - 1, kTopLeft);
            continue;
        }
        // The strip has rows 28 high: 0 to 6 are the rarity frames, 7 marks the selected slot and
        // 8 a card in use. The clamp keeps an out-of-range rarity from picking rows 7 or 8.
        if (slotFrames) g.drawRegion(slotFrames, 0, std::clamp<int32_t>(card->rarity, 0, 6) * 28, 28, 28, 0, x, y, kTopLeft);
        ImageLoader::drawSmallImage(g, card->cardId, x + 14, y + 14, 0, kCentre);
        card->paintSparkles(g, x, y);
        if (card->level == 0 && lock) g.drawImage(lock, x + 14, y + 14, kCentre);
        if (selected && slotFrames) g.drawRegion(slotFrames, 0, 7 * 28, 28, 28, 0, x, y, kTopLeft);
        if (card->isInUse == 1 && slotFrames) g.drawRegion(slotFrames, 0, 8 * 28, 28, 28, 0, x, y, kTopLeft);
    }
}
