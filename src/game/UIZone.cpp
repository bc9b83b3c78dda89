/*
 * Presents the zone list as two columns of cells whose index is also the index into the game
 * screen's zoneIds, zoneStates, zonePlayers and zoneMaxPlayers. show lays out the window before
 * the list, since the scroll is configured with the list's rectangle; update repeats these steps
 * when the canvas size or the zone count changes. zoneIndexAt turns a tap into an index and
 * paintWindow turns an index into a cell, both from listX, listY, columnW and the scroll offset,
 * so they must change together. A choice sends its request and closes the window without waiting
 * for an answer.
 */
#include "game/UIZone.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kBrown = 0x7B5438;

int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

// This is the game screen's live list, not a copy, so its length can differ from one tick to the
// next.
const std::vector<int32_t>& zones() { return GameScr::getInstance().zoneIds; }

}  // namespace

UIZone& UIZone::getInstance() {
    if (!instance) instance = std::make_shared<UIZone>();
    return *instance;
}

void UIZone::loadImages() {
    imgPanel = IvraImages::getImage("44.png");
    imgClose = IvraImages::getImage("65.png");
    imgTitle = IvraImages::getImage("47.png");
    imgRowLeft = IvraImages::getImage("51.png");
    imgRowMiddle = IvraImages::getImage("52.png");
    imgRowRight = IvraImages::getImage("53.png");
    imgState0 = IvraImages::getImage("48.png");
    imgState1 = IvraImages::getImage("49.png");
    imgState2 = IvraImages::getImage("50.png");
}

void UIZone::layout() {
    const int32_t w = GameCanvas::width, h = GameCanvas::height;
    layoutWidth = w;
    layoutHeight = h;
    // Without the window image the panel is at most 360 by 240 and leaves 8 pixels of the screen
    // free: a width of 320 gives 312.
    panelW = widthOr(imgPanel, std::min(360, w - 8));
    panelH = heightOr(imgPanel, std::min(240, h - 8));
    panelX = GameCanvas::halfWidth - panelW / 2;
    panelY = GameCanvas::halfHeight - panelH / 2;
    closeX = panelX + panelW - widthOr(imgClose, 20) - 3;
    closeY = panelY + 3;
    // The plate sits 9 pixels right of centre; the fallback 41 is half the plate width of 82 that
    // paintWindow assumes.
    titleX = panelX + panelW / 2 - (imgTitle ? imgTitle->getWidth() / 2 - 9 : 41);
    titleY = panelY - 2;
    listX = panelX + 50;
    listY = panelY + 38;
    listW = std::max(1, panelW - 74);
    listH = std::max(1, panelH - 80);
    // The columns share listW less a 4-pixel gap: a panel 360 wide gives listW 286 and columnW
    // 141, so the second column starts at 145.
    columnW = std::max(1, (listW - 4) / 2);
}

// Forcing is needed after a new layout, when the list's rectangle may have moved although the zone
// count is the same.
void UIZone::setUpList(bool forced) {
    const int32_t n = int32_t(zones().size());
    if (!forced && n == listedCount) return;
    listedCount = n;
    scroll.configure(n, kRowPitch, listX, listY, listW, listH, true, 2);
}

void UIZone::show() {
    if (!GameCanvas::isNewInterface) {
        GameScr::getInstance().show();
        return;
    }
    // imgPanel stands for the whole set: while it is missing, each show looks all the images up
    // again. They must come before layout, which takes its sizes from them.
    if (!imgPanel) loadImages();
    if (!font) font = IvraFont::create(11, kBrown);
    layout();
    scroll.reset();
    setUpList(true);
    GameScr::isLoadingMap = true;
    GameCanvas::panel2.reset();
    if (GameCanvas::panel) GameCanvas::panel->isShown = false;
    GameCanvas::clearPointer();
    ScreenBase::show();
}

void UIZone::close() {
    GameCanvas::clearPointer();
    GameScr::getInstance().show();
}

void UIZone::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    // The game screen's tick comes first, so a zone count that it changes reaches setUpList in the
    // same tick.
    GameScr::getInstance().update();
    const bool resized = GameCanvas::width != layoutWidth || GameCanvas::height != layoutHeight;
    if (resized) layout();
    setUpList(resized);
    scroll.updateMotion();
}

void UIZone::updateKey() {
    if (GameCanvas::isTouch && !ChatTextField::getInstance().showing && !GameCanvas::menu->showing) handlePointer();
    const size_t down = Main::isPC ? 22 : 8;
    // handlePointer may have closed the window just above; the test for the current screen then
    // keeps the key from closing it again.
    if (GameCanvas::keysPressed[down] && GameCanvas::currentScreen.get() == this) {
        GameCanvas::keysPressed[down] = false;
        close();
    }
    GameCanvas::clearKeysPressed();
}

int32_t UIZone::zoneIndexAt(int32_t x, int32_t y) const {
    const int64_t dx = int64_t(x) - listX;
    int32_t column = -1;
    if (dx >= 0 && dx <= columnW) column = 0;
    else if (dx >= columnW + 4 && dx <= 2 * (int64_t(columnW) + 2)) column = 1;
    if (column < 0) return -1;
    const int64_t yy = int64_t(scroll.offsetY) + y - listY;
    // The 4-pixel gap under each row, and anything above the list, choose nothing.
    if (yy < 0 || yy % kRowPitch > kRowHeight) return -1;
    // Cells count across, then down: with columnW 141 and no scroll, a point 150 right of and 70
    // below the list's corner is column 1, row 70 / 32 = 2, index 5.
    const int64_t index = 2 * (yy / kRowPitch) + column;
    // The last row may be half filled: with 5 zones, index 5 is its empty cell and gives -1.
    return index < int64_t(zones().size()) ? int32_t(index) : -1;
}

void UIZone::handlePointer() {
    const bool tap = GameCanvas::pressValid && GameCanvas::releasePending;
    if (tap) {
        const bool outside = !GameCanvas::isPointerIn(panelX, panelY, panelW, panelH);
        const bool onClose = imgClose && GameCanvas::isPointerIn(closeX, closeY, imgClose->getWidth(), imgClose->getHeight());
        if (outside || onClose) {
            close();
            return;
        }
    }
    const std::vector<int32_t>& ids = zones();
    // Tested only after the closing taps, so an empty window can still be closed.
    if (ids.empty()) return;
    if (GameCanvas::scrollDelta != 0) {
        const bool over = Main::isPC ? GameCanvas::isMouseIn(listX, listY, listW, listH)
                                     : GameCanvas::isPointerIn(listX, listY, listW, listH);
        if (over) {
            // One wheel unit moves the target by 32 pixels, one row pitch: from 64, a delta of -1
            // leads to 96, or to maxY if that is less. The 64-bit product cannot overflow.
            scroll.targetY = int32_t(std::clamp<int64_t>(int64_t(scroll.targetY) - 32 * int64_t(GameCanvas::scrollDelta),
                                                         0, scroll.maxY));
            // Used up here, or the same wheel step would scroll again on the next tick.
            GameCanvas::scrollDelta = 0;
            return;
        }
    }
    // A tap held past the list's own hold choice, which measures the columns by the row pitch and
    // so misses the zone cells, is a click all the same; a drag is none.
    if (!scroll.handlePointer().isSelect && !tap) return;
    const int32_t index = zoneIndexAt(GameCanvas::pointerX, GameCanvas::pointerY);
    if (index < 0) return;
    const int32_t zone = ids[size_t(index)];
    // An entry of -1 has no zone number, and the current zone needs no move; in both cases the
    // window stays open.
    if (zone == -1 || zone == TileMap::zoneId) return;
    const auto me = Char::me();
    // A dead character's choice only closes the window.
    if (me->hp > 0 && me->state != Char::STATE_DEAD) {
        NoticeBox::showWait();
        // The server gets the index in the list, not the zone number painted in the cell. It
        // travels as a signed byte, which holds 0 to 127.
        RequestSender::getInstance().requestChangeZone(int8_t(index), 0);
    }
    close();
}

void UIZone::paint(DrawContext& g) {
    GameScr::getInstance().paint(g);
    GameCanvas::resetDrawContext(g);
    paintWindow(g);
}

// The returned view points into text and holds only until the next compose, so draw it first.
// Twelve characters fit any int32_t, the longest being -2147483648 with 11.
std::string_view UIZone::compose(std::string_view label, int32_t a) {
    char digits[12];
    text.assign(label);
    text.append(digits, std::to_chars(digits, digits + sizeof digits, a).ptr);
    return text;
}

// The first call leaves the label and a in text, and the rest is appended: 3 and 15 after "Dân số:
// " give "Dân số: 3/15".
std::string_view UIZone::compose(std::string_view label, int32_t a, int32_t b) {
    char digits[12];
    compose(label, a);
    text += '/';
    text.append(digits, std::to_chars(digits, digits + sizeof digits, b).ptr);
    return text;
}

void UIZone::paintWindow(DrawContext& g) {
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
    if (imgPanel) g.drawImage(imgPanel, panelX, panelY, 0);
    if (imgTitle) g.drawImage(imgTitle, titleX, titleY, 0);
    if (imgClose) g.drawImage(imgClose, closeX, closeY, 0);
    if (!font) font = IvraFont::create(11, kBrown);
    // paintRow leaves the shared font at size 8 in white, so size and colour are set anew on each
    // frame.
    font->setSize(11).setColor(kBrown);
    font->drawString(g, "Khu vực", titleX + widthOr(imgTitle, 82) / 2,
                     titleY + (imgTitle ? imgTitle->getHeight() / 2 : 17) - font->getHeight() / 2 - 2, FontStyle::CENTER);
    font->setSize(9);
    font->drawString(g, compose("Khu vực hiện tại: ", TileMap::zoneId), panelX + panelW - 24,
                     panelY - font->getHeight() + 36, FontStyle::RIGHT);
    const int32_t n = int32_t(zones().size());
    if (n == 0) return;
    g.setClip(listX, listY, listW, listH);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t rowY = listY + kRowPitch * (i / 2) - scroll.offsetY;
        const int32_t rowX = listX + (i % 2 == 1 ? columnW + 4 : 0);
        if (rowY + kRowHeight >= listY && rowY <= listY + listH) paintRow(g, i, rowX, rowY);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void UIZone::paintRow(DrawContext& g, int32_t index, int32_t rowX, int32_t rowY) {
    const GameScr& game = GameScr::getInstance();
    const auto i = size_t(index);
    const int32_t capLeft = widthOr(imgRowLeft, 10), capRight = widthOr(imgRowRight, 10);
    const int32_t frameH = heightOr(imgRowMiddle, kRowHeight);
    const int32_t frameY = rowY + (kRowHeight - frameH) / 2;
    if (imgRowLeft) g.drawImage(imgRowLeft, rowX, frameY, 0);
    if (const int32_t mw = widthOr(imgRowMiddle, 0); mw > 0) {
        const int32_t span = std::max(0, columnW - capLeft - capRight);
        // The middle image is tiled between the caps and its last piece cut to fit: columnW 141
        // with caps of 10 leaves 121, which a 50-pixel image fills as 50, 50 and 21.
        for (int32_t off = 0; off < span; off += mw)
            g.drawRegion(imgRowMiddle, 0, 0, std::min(mw, span - off), frameH, 0, rowX + capLeft + off, frameY, 0);
    }
    if (imgRowRight) g.drawImage(imgRowRight, rowX + columnW - capRight, frameY, 0);
    // The state and player lists may be shorter than zoneIds; an absent entry counts as 0.
    const int32_t state = i < game.zoneStates.size() ? game.zoneStates[i] : 0;
    const auto& icon = state == 1 ? imgState1 : (state == 2 ? imgState2 : imgState0);
    if (icon) g.drawImage(icon, rowX + 2, rowY + 2, 0);
    if (game.zoneIds[i] != -1) {
        font->setSize(10).setColor(kBrown);
        font->drawString(g, compose("", game.zoneIds[i]), rowX + 13, rowY - font->getHeight() / 2 + 12,
                         FontStyle::CENTER);
    }
    font->setSize(8).setColor(0xFFFFFF);
    const auto at = [](const std::vector<int32_t>& v, size_t k) { return k < v.size() ? v[k] : 0; };
    font->drawStringShadowColor(g, compose("Dân số: ", at(game.zonePlayers, i), at(game.zoneMaxPlayers, i)), rowX + 32,
                                rowY + 1, FontStyle::LEFT, 0x303030);
    font->drawStringShadowColor(g, "Tổ đội: 0", rowX + 32, rowY + 12, FontStyle::LEFT, 0x303030);
}
