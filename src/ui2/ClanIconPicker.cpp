/*
 * Lets the player pick a clan icon from a sliding popup and sends the choice to the server.
 * Opening runs the layout, which places the popup, rebuilds the scroll state and starts the
 * slide-in. After that, the update moves the slide and the list, the key handling turns taps and
 * keys into a selected row or a performed command, and painting shifts everything by the slide
 * offset. A performed command comes back through the action handler, which starts the slide-out
 * before it sends anything. The popup counts as open until that slide has ended, so the owner has
 * to keep updating it after the choice.
 */
#include "ui2/ClanIconPicker.h"

#include <cstdlib>
#include <string>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/ClanIconTemplate.h"
#include "net/RequestSender.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/WorldPopup.h"

// centreCommand stays null here, which is why updateKeys tests it before use.
ClanIconPicker::ClanIconPicker()
    : chooseCommand(std::make_shared<Command>("Chọn", this, kChoose)),
      closeCommand(std::make_shared<Command>("Đóng", this, kClose)) {}

void ClanIconPicker::open(bool compactForm) {
    compact = compactForm;
    isOpen = true;
    layout();
}

void ClanIconPicker::openWithList(int32_t value) {
    ownListMode = true;
    presetValue = value;
    isOpen = true;
    layout();
}

// paint shifts by -slideOffset, so an offset of x + w puts the right edge of the list frame at
// screen position 0. With x 75 and w 170 the target is 245. isOpen stays set until update sees the
// slide arrive.
void ClanIconPicker::close() { slideTarget = x + w; }

void ClanIconPicker::layout() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    w = kWidth;
    if (!compact) {
        h = 170;
        x = W / 2 - 85;
        // On low screens the popup sits 10 pixels higher, beside the soft keys below it: a height
        // of 220 gives y 15, while 240 gives 35.
        y = H <= 239 ? H / 2 - 95 : H / 2 - 85;
    } else {
        h = 118;
        x = W / 2 - 85;
        y = H / 2 - 59;
    }
    slideTarget = 0;
    // With the offset equal to x the popup first appears at the left screen edge, then moves right
    // to x as the offset falls to 0.
    slideOffset = x;
    rowCount = ownListMode ? ownList.size() : ClanIconTemplate::templates.size();
    chooseCommand->x = x;
    chooseCommand->y = y + h + 5;
    closeCommand->x = x + w - 68;
    closeCommand->y = y + h + 5;
    listScroll = std::make_shared<ScrollState>();
    listScroll->configure(rowCount, rowHeight, x, y + listTop, w, h - listTop, true, 1);
}

void ClanIconPicker::update() {
    // resetState may have dropped the shared list state.
    if (listScroll) listScroll->updateMotion();
    // Runs at most once per call because of the break. Each frame covers about half of the way
    // left, and a rest below 10 is skipped. From 75 to 0 the offsets are 75, 37, 19, 0.
    while (slideOffset != slideTarget) {
        const int32_t d = slideTarget - slideOffset, t = slideCarry + 4 * d;
        slideOffset += t >> 3;
        slideCarry = t & 15;
        slideStep = 4 * d;
        if (std::abs(slideTarget - slideOffset) < 10) slideOffset = slideTarget;
        break;
    }
    // Testing the target as well keeps the popup open during the slide-in, when the target is 0.
    if (slideOffset >= x + w - 10 && slideTarget >= x + w - 10) isOpen = false;
}

void ClanIconPicker::updateKeys() {
    auto& kp = GameCanvas::keysPressed;
    if (kp[12] || chooseCommand->isPressed()) chooseCommand->perform();
    else if (kp[13] || closeCommand->isPressed()) closeCommand->perform();
    else if (centreCommand && (kp[size_t(Main::isPC ? 25 : 5)] || centreCommand->isPressed())) centreCommand->perform();
    if (!compact) {
        // Keys stay for the owner while no list was laid out.
        if (!listScroll) return;
        listScroll->handlePointer();
        // Starts from the row the pointer handling just left selected, so keys go on from the last
        // tapped row.
        keyRow = listScroll->selected;
        const size_t up = Main::isPC ? 21 : 2, down = Main::isPC ? 22 : 8;
        bool moved = false;
        if (kp[up]) {
            kp[up] = false;
            // Moves wrap around: with 5 rows, up from row 0 or from no row (-1) leads to row 4,
            // and down from row 4 leads to row 0.
            keyRow = keyRow <= 0 ? rowCount - 1 : keyRow - 1;
            moved = true;
        } else if (kp[down]) {
            kp[down] = false;
            keyRow = keyRow >= rowCount - 1 ? 0 : keyRow + 1;
            moved = true;
        }
        if (moved) {
            listScroll->selected = keyRow;
            listScroll->centerOn(keyRow * listScroll->itemSize);
        }
        // -1 means that the list has no selection; the earlier choice is then kept for the preview
        // and for onAction.
        if (keyRow != -1) selectedRow = keyRow;
    }
    // Clears all keys, so the screen below does not act on the same press.
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

void ClanIconPicker::paint(DrawContext& g) {
    if (ownListMode) return;
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    g.translate(-slideOffset, 0);
    WorldPopup::paintFrame(g, x, y - 17, w, h + 17, 0, true);
    WorldPopup::paintFrame(g, x + w + 10, y, w - 20, h, 0, true);
    if (FontStyle* title = FontStyle::blackPlain.get()) {
        title->drawString(g, "Chọn biểu tượng bang", x + w / 2, y - 7, FontStyle::CENTER);
        title->drawString(g, "Chỉ số tăng thêm", x + w + (w - 20) / 2 + 10, y + 10, FontStyle::CENTER);
    }
    const auto& list = ClanIconTemplate::templates;
    // The index is checked against the current templates, since selectedRow outlives a change of
    // that list.
    const auto chosen = selectedRow >= 0 && selectedRow < list.size() ? list.get(selectedRow) : nullptr;
    if (const auto me = Char::me(); chosen && me) {
        if (chosen->imageIds) me->paintClanIcon(g, *chosen->imageIds, W / 2, y + 45, 1, false);
        me->paintBody(g, W / 2, y + 45, 1, me->frame, false);
    }
    const int32_t top = y + listTop, scroll = listScroll ? listScroll->offsetY : 0;
    g.setClip(x, top, w, h - 60);
    // Rows are placed as if unscrolled and the translation moves them. The visibility test below
    // therefore subtracts scroll itself.
    g.translate(0, -scroll);
    std::string price;
    for (int32_t i = 0; i < list.size(); ++i) {
        const auto& t = list.get(i);
        const int32_t rowTop = top + i * rowHeight;
        if (!t || rowTop - scroll + rowHeight < top || rowTop - scroll > y + 50 + h) continue;
        if (FontStyle* font = (i == selectedRow ? FontStyle::redMedium : FontStyle::brownMedium).get()) {
            font->drawString(g, t->name, x + 30, rowTop + 5, FontStyle::LEFT);
            price = priceText(*t);
            if (!price.empty()) font->drawString(g, price, x + w - 10, rowTop + 5, FontStyle::RIGHT);
        }
        if (t->imageIds && !t->imageIds->empty())
            ImageLoader::drawSmallImage(g, (*t->imageIds)[0], x + 10, rowTop, 0, 0);
    }
    // Undoes the slide and the scroll together by whatever is currently set, so the soft keys stay
    // still while the popup slides.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, W, H);
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintSoftKeys(g, chooseCommand, centreCommand, closeCommand);
}

std::string ClanIconPicker::priceText(const ClanIconTemplate& t) {
    if (t.value1 > 0) return std::to_string(t.value1) + " vàng";
    if (t.value2 > 0) return std::to_string(t.value2) + " ngọc";
    return {};
}

void ClanIconPicker::onAction(int32_t actionId, const std::any&) {
    if (actionId == kClose) {
        close();
        return;
    }
    if (actionId != kChoose || compact || ownListMode || selectedRow < 0) return;
    // The slide-out starts before the template is looked up, so the popup also closes when the row
    // no longer exists.
    close();
    const auto t = ClanIconTemplate::templates.size() > selectedRow ? ClanIconTemplate::templates.get(selectedRow)
                                                                    : nullptr;
    if (!t) return;
    if (!Char::me()->clan) RequestSender::getInstance().clanInfo(2, int8_t(t->id), clanName);
    else RequestSender::getInstance().clanInfo(4, int8_t(t->id), "");
}
