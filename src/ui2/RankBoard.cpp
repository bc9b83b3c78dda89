/*
 * Shows a ranking table over the running game scene, with a column of tabs on the left and a
 * scrolling list on the right. Opening it sends a request and displays the board at once; the
 * reply fills the tabs later, and until then the former rows or a no-data text are shown. A reply
 * is parsed completely before it replaces the tabs, with its texts formatted in advance for
 * painting. Layout, tab choice and new data all meet in buildList, which returns the list to the
 * top and sets its scroll range. Input works on the rectangles that layout stored, so layout must
 * run again whenever the screen size changes.
 */
#include "ui2/RankBoard.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "base/DataReader.h"
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraRouter.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"

namespace {

constexpr int32_t kBrown = 0x7B5228, kShadow = 0x303030, kOwnName = 0x81E643;
constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// A missing picture yields a fixed size, so the layout still produces usable rectangles.
int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

bool inRect(int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); }

}  // namespace

RankBoard& RankBoard::getInstance() {
    if (!instance) instance = std::make_shared<RankBoard>();
    return *instance;
}

RankBoard::RankBoard() {
    // The skin has to be loaded before layout runs below, because the panel takes its size from
    // the background picture.
    IvraSkin::ensureLoaded();
    rowImage = IvraImages::getImage("56f.png");
    // Loads 134.png, 135.png and 136.png for ranks 1, 2 and 3, so a rank's medal is at index rank
    // - 1.
    for (int32_t i = 0; i < 3; ++i) medals[i] = IvraImages::getImage(std::to_string(134 + i) + ".png");
    font = IvraFont::create(8, 0xFFFFFF);
    layout();
}

std::string RankBoard::groupedValue(int64_t value) { return VargoUtil::groupDigits(std::to_string(value)); }

std::string RankBoard::timeText(int64_t ms) {
    // Zero and negative times leave the cell empty instead of showing a date around the epoch.
    if (ms <= 0) return {};
    return host::clock().formatLocal(ms, host::LocalFormat::HH_mm_dd_MM);
}

// ---------------------------------------------------------------- reply and request

void RankBoard::readReply(Message& message) {
    if (!GameCanvas::isNewInterface) return;
    try {
        DataReader& r = message.reader();
        // A first byte other than 0 ends the reading, and the tabs already held stay as they are.
        if (r.readByte() != 0) return;
        const int32_t tabCount = r.readUnsignedByte();
        if (tabCount > int32_t(kMaxTabs)) throw std::runtime_error("Số tab bảng xếp hạng không hợp lệ.");
        // Tabs are gathered in a local list. If a count is refused or the data ends early, the
        // exception leaves the displayed board untouched instead of half replaced.
        std::vector<RankTab> read;
        read.reserve(size_t(tabCount));
        for (int32_t t = 0; t < tabCount; ++t) {
            RankTab tab;
            tab.id = r.readInt();
            tab.title = bounded::userText(r);
            tab.valueCaption = bounded::userText(r);
            const int32_t n = r.readShort();
            // The count is a signed short, so a negative value has to be refused before it is
            // turned into a size.
            if (n < 0 || n > kMaxRows) throw std::runtime_error("Số dòng bảng xếp hạng không hợp lệ.");
            // A row takes at least 4 + 2 + 8 + 8 bytes.
            tab.rows.resize(size_t(bounded::count(r, n, 22)));
            for (RankRow& row : tab.rows) {
                row.rank = r.readInt();
                row.name = bounded::userText(r);
                row.value = r.readLong();
                row.time = r.readLong();
                // The three texts are made here once, because paintRow needs them again on each
                // frame.
                row.rankText = std::to_string(row.rank);
                row.valueText = groupedValue(row.value);
                row.timeText = timeText(row.time);
            }
            read.push_back(std::move(tab));
        }
        tabs = std::move(read);
        // A refresh keeps the player's tab as long as it still exists. With tab 2 selected and
        // only two tabs in the reply, the selection falls back to 0.
        if (selectedTab < 0 || selectedTab >= int32_t(tabs.size())) selectedTab = 0;
        // Forced because the new rows may be as many as the old ones, in which case the unforced
        // check would see no change. The list returns to the top.
        buildList(true);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Rank Ivra response: ") + e.what());
    }
}

void RankBoard::open() {
    if (!GameCanvas::isNewInterface) return;
    // A request that cannot be sent is only logged. The board opens regardless, with whatever it
    // held before.
    try {
        IvraRouter::sendRequest(Cmd::Panel::RANK_BOARD, 0);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Rank Ivra request: ") + e.what());
    }
    show();
}

// ---------------------------------------------------------------- screen

void RankBoard::show() {
    if (!GameCanvas::isNewInterface) return;
    shown = true;
    GameScr::isLoadingMap = true;
    // The screen may have changed size since the board was created or last shown.
    layout();
    ScreenBase::show();
}

void RankBoard::resetDrag() {
    dragging = moved = false;
    dragStartY = dragStartOffset = 0;
}

// Leaves the board but keeps its tabs and the selected one, so reopening shows them while a new
// reply is on its way. Use reset to forget the data.
void RankBoard::close() {
    resetDrag();
    shown = false;
    scroll.reset();
    // Clears the record of the list last built, so that the next buildList sets the scroll range
    // again even for the same tab and row count.
    listTab = listRows = kUnset;
    GameScr::getInstance().show();
}

// Forgets data, selection and scroll position without switching screens, unlike close.
void RankBoard::reset() {
    tabs.clear();
    shown = false;
    resetDrag();
    selectedTab = 0;
    scroll.reset();
    listTab = listRows = kUnset;
}

// Null when there are no tabs, so callers must test it. The pointer leads into tabs and is void
// once a reply or reset replaces them.
const RankTab* RankBoard::selected() const {
    if (selectedTab < 0 || selectedTab >= int32_t(tabs.size())) return nullptr;
    return &tabs[size_t(selectedTab)];
}

void RankBoard::layout() {
    // Remembered so that update and paintBoard can notice a new screen size and lay out again.
    layoutWidth = GameCanvas::width;
    layoutHeight = GameCanvas::height;
    const auto& bg = IvraSkin::panelBackground;
    // Without the background the panel is 480 by 250. On a 600 by 320 screen that puts x0 at 60
    // and y0 at 35, the panel at 70,27, the tabs at x 129, and the list at 207,84, sized 278 by
    // 172.
    const int32_t w = widthOr(bg, 480), h = heightOr(bg, 250);
    const int32_t x0 = GameCanvas::halfWidth - w / 2, y0 = GameCanvas::halfHeight - h / 2;
    panelX = x0 + 10;
    panelY = y0 - 8;
    panelW = w;
    panelH = h;
    // The inner max keeps the upper limit from falling below 0 on a tiny screen; std::clamp
    // requires its limits to be in order.
    closeX = std::clamp(panelX + panelW - 19, 0, std::max(0, GameCanvas::width - 20));
    closeY = std::clamp(panelY + 1, 0, std::max(0, GameCanvas::height - 20));
    tabX = x0 + 69;
    tabY = y0 + 26;
    tabH = std::clamp(h - 55, 100, 195);
    contentX = x0 + 147;
    contentY = y0 + 26;
    contentW = std::clamp(w - 165, 180, 278);
    listY = contentY + 23;
    listH = tabH - 23;
    // The tab and its row count are the same, but the list's rectangle may have moved, so the
    // check has to be bypassed.
    buildList(true);
}

void RankBoard::buildList(bool forced) {
    const RankTab* tab = selected();
    const int32_t rows = tab ? int32_t(tab->rows.size()) : 0;
    // update calls this continually. Returning early here preserves the scroll position as long as
    // neither the tab nor its row count changes.
    if (!forced && selectedTab == listTab && rows == listRows) return;
    listTab = selectedTab;
    listRows = rows;
    scroll.reset();
    scroll.configure(rows, kRowPitch, contentX, listY, contentW, listH, true, 1);
}

RankBoard::Column RankBoard::column(int32_t index) const {
    // The name column takes what the fixed ones leave, but at least 54. With contentW 278 it is 74
    // wide, the columns start at 4, 40, 114 and 186, and the last ends at 274, 4 short of the
    // edge.
    const int32_t nameW = std::max(54, contentW - 204);
    switch (index) {
        case 0: return {contentX + 4, 36};
        case 1: return {contentX + 40, nameW};
        case 2: return {contentX + 40 + nameW, 72};
        default: return {contentX + 40 + nameW + 72, 88};
    }
}

void RankBoard::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    // The game scene beneath keeps running while the board is open.
    GameScr::getInstance().update();
    if (GameCanvas::width != layoutWidth || GameCanvas::height != layoutHeight) layout();
    buildList(false);
    scroll.updateMotion();
}

void RankBoard::updateKey() {
    // Only throws the input away; closing the board in this case is left to update.
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
        return;
    }
    const size_t confirm = Main::isPC ? 25 : 5;
    if (GameCanvas::keysPressed[confirm] || GameCanvas::keysPressed[4]) {
        GameCanvas::keysPressed[confirm] = GameCanvas::keysPressed[4] = false;
        close();
        return;
    }
    if (GameCanvas::scrollDelta != 0) {
        const bool over = Main::isPC ? GameCanvas::isMouseIn(contentX, listY, contentW, listH)
                                     : inRect(contentX, listY, contentW, listH);
        // Wheel movement outside the list is left unconsumed. Over the list only the target
        // changes, and updateMotion brings the offset after it. The sum is made in 64 bits so that
        // a large step cannot overflow before it is clamped.
        if (over) {
            // A positive step moves toward the top.
            scroll.targetY = int32_t(std::clamp<int64_t>(int64_t(scroll.targetY) - int64_t(GameCanvas::scrollDelta) * kRowPitch,
                                                         0, scroll.maxY));
            GameCanvas::scrollDelta = 0;
        }
    }
    if (GameCanvas::pointerDown) {
        // A drag must start from a point inside the list; the offset of that moment is kept so
        // that the rows follow the pointer without a jump.
        if (!dragging && inRect(contentX, listY, contentW, listH)) {
            dragging = true;
            moved = false;
            dragStartY = GameCanvas::pointerY;
            dragStartOffset = scroll.offsetY;
        }
        if (dragging) {
            const int64_t d = int64_t(GameCanvas::pointerY) - dragStartY;
            // Up to 4 either way still counts as a tap. Once beyond that, moved stays set, so
            // returning to the starting point does not turn the drag back into a tap.
            if (moved || d > 4 || d < -4) {
                moved = true;
                // Offset and target are set together; a target left behind would pull the list
                // back after the drag. Starting at offset 30 and moving the pointer up by 20 gives
                // d = -20 and an offset of 50, within 0 and maxY.
                scroll.offsetY = scroll.targetY = int32_t(std::clamp<int64_t>(dragStartOffset - d, 0, scroll.maxY));
                // The release is no tap.
                GameCanvas::pressValid = false;
            }
        }
    }
    if (GameCanvas::pressValid && GameCanvas::releasePending) {
        // Has to be read before resetDrag clears it.
        const bool wasDrag = moved;
        resetDrag();
        if (wasDrag) {
            GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
            return;
        }
        handleTap();
        GameCanvas::clearPointer();
    } else if (!GameCanvas::pointerDown) {
        resetDrag();
    }
    GameCanvas::clearKeysPressed();
}

void RankBoard::handleTap() {
    if (inRect(closeX, closeY, 20, 20)) {
        close();
        return;
    }
    for (int32_t i = 0; i < int32_t(tabs.size()); ++i) {
        // The same rectangle as the highlight drawn in paintBoard; the two must be changed
        // together.
        if (!inRect(tabX + 3, tabY + 4 + kTabPitch * i, 64, 20)) continue;
        // Tapping the current tab leaves its scroll position alone.
        if (i != selectedTab) {
            selectedTab = i;
            buildList(true);
        }
        return;
    }
}

// ---------------------------------------------------------------- paint

void RankBoard::paint(DrawContext& g) {
    if (!shown || !GameCanvas::isNewInterface) return;
    try {
        GameScr::getInstance().paint(g);
        GameCanvas::resetDrawContext(g);
        paintBoard(g);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("-pnt-rank-ivra: ") + e.what());
    }
}

void RankBoard::paintBoard(DrawContext& g) {
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
    // Repeats the test made in update, so a size change that comes between update and paint does
    // not give a frame with old positions.
    if (GameCanvas::width != layoutWidth || GameCanvas::height != layoutHeight) layout();
    if (IvraSkin::panelBackground) g.drawImage(IvraSkin::panelBackground, panelX, panelY, 0);
    else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintPopupFrame(panelX, panelY, panelW, panelH, g);
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, closeX + 10, closeY + 10, kCentre);

    IvraImages::drawNineSlice(g, IvraSkin::boxFrame, tabX, tabY, kTabWidth, tabH, 6, 0, false);
    font->setSize(8);
    // Measured at size 8 and reused for the tab titles, the headers and the no-data text, so the
    // size must not change before those are drawn.
    const int32_t th = font->getHeight();
    for (int32_t i = 0; i < int32_t(tabs.size()); ++i) {
        const int32_t y = tabY + 4 + kTabPitch * i;
        const bool chosen = i == selectedTab;
        if (chosen) IvraImages::drawNineSlice(g, IvraSkin::tabSegment, tabX + 3, y, 64, 20, 6, 0, false);
        font->setColor(chosen ? kBrown : 0xFFFFFF);
        font->drawStringShadowColor(g, tabs[size_t(i)].title, tabX + 35, y + (20 - th) / 2 - 2, FontStyle::CENTER, kShadow);
    }

    IvraImages::drawNineSlice(g, IvraSkin::boxFrame, contentX, contentY, contentW, 21, 6, 0, false);
    const RankTab* tab = selected();
    static const std::string kHeaders[4] = {"Hạng", "Tên", "Giá trị", "Thời gian"};
    font->setColor(0xFFFFFF);
    for (int32_t c = 0; c < 4; ++c) {
        const Column col = column(c);
        // The third heading is the caption the server sent with the tab; the fixed word serves
        // only when no tab is selected.
        const std::string& text = c == 2 && tab ? tab->valueCaption : kHeaders[c];
        font->drawString(g, text, col.x + col.w / 2, contentY + (21 - th) / 2 - 2, FontStyle::CENTER);
    }

    // Leaves before the clip is narrowed, so there is nothing to restore on this path.
    if (!tab || tab->rows.empty()) {
        font->drawString(g, "Chưa có dữ liệu", contentX + contentW / 2, listY + (listH - th) / 2, FontStyle::CENTER);
        return;
    }
    g.setClip(contentX, listY, contentW, listH);
    for (size_t i = 0; i < tab->rows.size(); ++i) {
        const int32_t y = listY + kRowPitch * int32_t(i) - scroll.offsetY;
        // Rows that touch the visible area are drawn whole and trimmed by the clip; the rest are
        // skipped.
        if (y + kRowHeight >= listY && y < listY + listH) paintRow(g, tab->rows[i], y);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void RankBoard::paintRow(DrawContext& g, const RankRow& row, int32_t y) {
    IvraImages::drawNineSlice(g, rowImage, contentX, y, contentW, kRowHeight, 6, 0, false);
    const Column rank = column(0), name = column(1), value = column(2), time = column(3);
    // Needed for each row, because the previous one left the shared font at size 7.
    font->setSize(8);
    const int32_t ty = y + (kRowHeight - font->getHeight()) / 2 - 2;
    // The rank comes from the server, so its range is tested before it serves as an index. If the
    // medal picture is missing, the number is shown instead.
    const bool medal = row.rank >= 1 && row.rank <= 3 && medals[row.rank - 1];
    if (medal) {
        g.drawImage(medals[row.rank - 1], rank.x + rank.w / 2, y + kRowHeight / 2, kCentre);
    } else {
        font->setColor(0xFFFFFF);
        font->drawStringShadowColor(g, row.rankText, rank.x + rank.w / 2, ty, FontStyle::CENTER, kShadow);
    }
    // The player's own row is recognised by name alone and gets its own colour.
    font->setColor(row.name == Char::me()->name ? kOwnName : 0xFFFFFF);
    font->drawStringShadowColor(g, row.name, name.x + name.w / 2, ty, FontStyle::CENTER, kShadow);
    font->setSize(7).setColor(0xFFFFFF);
    // The height is measured again because the value and time are drawn at size 7.
    const int32_t sy = y + (kRowHeight - font->getHeight()) / 2 - 1;
    font->drawStringShadowColor(g, row.valueText, value.x + value.w / 2, sy, FontStyle::CENTER, kShadow);
    font->drawStringShadowColor(g, row.timeText, time.x + time.w / 2, sy, FontStyle::CENTER, kShadow);
}
