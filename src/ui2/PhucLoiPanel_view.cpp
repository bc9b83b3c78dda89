// The welfare panel's screen: layout, tabs, the reward rows with their item strips, the gift
// sub-tabs and cards, buttons, and the routing of taps and drags.
#include <exception>
#include <set>
#include <string>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RewardReveal.h"
#include "world/Item.h"

namespace {

constexpr int32_t kTabText = 0x7B5438;
constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

bool in(int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); }

// The text is dropped when GameScr has no infoBox yet, so no rule may depend on the player having
// read it.
void notice(const std::string& text) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
}

// The white shared font at a size, with its dark shadow.
IvraFont& white(int32_t size) {
    // The returned reference is the one shared font, so a caller sizes it, colours it and draws
    // before anything else asks for another size.
    IvraItemGrid::prepareFonts(size);
    return *FontStyle::ivraWhite();
}

void drawShadowed(DrawContext& g, int32_t size, const std::string& text, int32_t x, int32_t y, int32_t align) {
    white(size).drawStringShadow(g, text, x, y, align, FontStyle::ivraDark());
}

// Sliced with fixed corners of 6, as every welfare backdrop.
void sliced(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h) {
    IvraImages::drawNineSlice(g, image, x, y, w, h, 6, 0, false);
}

}  // namespace

// Paint methods call this again on each frame in which a picture is null, so without the set the
// log would gain a line per frame. Pictures that share a role share the line: "button" covers the
// left, middle and right parts, normal or pressed.
void PhucLoiPanel::warnMissing(const char* role) {
    // Once per role: a missing picture stays missing for the run.
    static std::set<std::string> warned;
    if (warned.insert(role).second) host::Log::warning(std::string("-phucloi- thiếu ảnh: ") + role);
}

// ---------------------------------------------------------------- layout

void PhucLoiPanel::layout(bool force) {
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    // Only a moved screen centre triggers the work. A background picture that changes while the
    // centre stays put needs force, or the frame keeps its former size.
    if (!force && cx == layoutCentreX && cy == layoutCentreY) return;
    layoutCentreX = cx;
    layoutCentreY = cy;
    const auto& bg = IvraSkin::panelBackground;
    // Without the background picture the panel is laid out as 370 by 180. Centred on 240,135 that
    // gives frame 65,37 and content 74,66, sized 352 by 141: the content starts 9 right of and 29
    // below the frame's origin, whatever the picture's size.
    frameWidth = bg ? bg->getWidth() : 370;
    frameHeight = bg ? bg->getHeight() : 180;
    frameX = cx - frameWidth / 2 + 10;
    frameY = cy - frameHeight / 2 - 8;
    contentX = cx - frameWidth / 2 + 19;
    contentY = cy - frameHeight / 2 + 21;
    contentWidth = frameWidth - 18;
    contentHeight = frameHeight - 39;
    markListGeometry();
}

// Both painting and tapping take their rectangle from here, so the two cannot drift apart. The
// right edge is frameX + 40 for either width, so a wider chosen tab grows to the left: with the
// fallback widths it starts at frameX - 42, the others at frameX + 2. The vertical step uses the
// chosen tab's height for all four, so choosing a tab does not shift its neighbours; with the
// fallback height of 34, tab 2 sits at frameY + 143.
PhucLoiPanel::Rect PhucLoiPanel::tabRect(int32_t i) const {
    const auto& on = IvraSkin::tabActive;
    const auto& off = IvraSkin::tabInactive;
    const int32_t onW = on ? on->getWidth() : 82, onH = on ? on->getHeight() : 34;
    const int32_t offW = off ? off->getWidth() : 38, offH = off ? off->getHeight() : 34;
    const bool chosen = i == int32_t(category);
    const int32_t w = chosen ? onW : offW, h = chosen ? onH : offH;
    return {frameX - w + 40, frameY + 55 + i * (onH + 10), w, h};
}

// Held inside the screen so that the panel can still be closed when the frame is wider than the
// display. With the 370 frame on a 380 wide screen, frameX is 15 and the wish of 363 becomes 358.
PhucLoiPanel::Rect PhucLoiPanel::closeRect() const {
    return {std::max(0, std::min(frameX + frameWidth - 22, GameCanvas::width - 22)), std::max(frameY - 2, 0), 20, 20};
}

// Painting calls this each time, so the scroll state is configured only when one of the six values
// differs from the last ones given. The 4 added to itemSize is the gap between rows; the stored
// key holds the size without it.
void PhucLoiPanel::configureListScroll(int32_t count, int32_t itemSize, int32_t x, int32_t y, int32_t width,
                                       int32_t height) {
    const std::array<int32_t, 6> g{x, y, width, height, count, itemSize};
    if (g == listGeometry) return;
    listGeometry = g;
    listScroll.configure(count, itemSize + 4, x, y, width, height, true, 1);
}

// In dragTarget, -1 means undecided, -2 the vertical list, and zero or more the row or package
// whose strip is dragged. In pressTarget, -1 means the press met no strip.
void PhucLoiPanel::resetPress() {
    pressed = dragged = false;
    dragTarget = pressTarget = -1;
}

// Returns a pointer into the panel's own rows and their number through count. The gift category
// has no rows and yields null with 0, so callers must compare an index with count before they use
// the pointer.
RewardRow* PhucLoiPanel::rowsOf(Category c, size_t& count) {
    switch (c) {
        case Category::Online: count = onlineRows.size(); return onlineRows.data();
        case Category::DiemDanh: count = checkInRows.size(); return checkInRows.data();
        case Category::MocNap: count = topUpRows.size(); return topUpRows.data();
        default: count = 0; return nullptr;
    }
}

template <class Owner>
void PhucLoiPanel::configureStrip(Owner& owner, int32_t x, int32_t y, int32_t width, int32_t height, int32_t count) {
    // Keyed on the item count too: a reply that changes the items rebuilds the scroll range.
    if (x != owner.stripX || width != owner.stripWidth || height != owner.stripHeight || count != owner.stripCount) {
        owner.stripX = x;
        owner.stripY = y;
        owner.stripWidth = width;
        owner.stripHeight = height;
        owner.stripCount = count;
        // The last argument is at least the item count and at least the slots that fit the width,
        // with a floor of 1 for an empty strip narrower than one slot.
        owner.itemStrip.configure(count, kSlotPitch, x, y, width, height, false,
                                  std::max(count, std::max(1, width / kSlotPitch)));
        return;
    }
    // While the list scrolls vertically only y changes. Moving viewY alone keeps the touch area
    // under the drawn strip without configuring it anew, which is why y is left out of the
    // comparison above.
    owner.stripY = y;
    owner.itemStrip.viewY = y;
}
// The template's body lives in this source file, so other sources that call it link against these
// two instantiations. A new kind of strip owner needs its own line here.
template void PhucLoiPanel::configureStrip<RewardRow>(RewardRow&, int32_t, int32_t, int32_t, int32_t, int32_t);
template void PhucLoiPanel::configureStrip<GiftPackage>(GiftPackage&, int32_t, int32_t, int32_t, int32_t, int32_t);

// ---------------------------------------------------------------- paint

void PhucLoiPanel::paint(DrawContext& g) {
    if (!isOpen || !GameCanvas::isNewInterface) return;
    // An exception abandons the rest of this frame and is logged; it does not reach the caller, so
    // the next frame can try again.
    try {
        // The game scene is the backdrop and goes first. The context is reset after it because the
        // scene may leave its own clip or offset behind, which would displace the veil and the
        // panel.
        GameScr::getInstance().paint(g);
        GameCanvas::resetDrawContext(g);
        g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
        // Positions must be current before anything of the panel is drawn. The input code does no
        // layout of its own and tests taps against what was last laid out here.
        layout(false);
        paintPanel(g);
        itemPopup.paint(g);
        GameCanvas::resetDrawContext(g);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("-pnt-phucloi: ") + e.what());
    }
}

void PhucLoiPanel::paintPanel(DrawContext& g) {
    if (IvraSkin::panelBackground) g.drawImage(IvraSkin::panelBackground, frameX, frameY, 0);
    else warnMissing("popupMainBg");

    // The loop index doubles as the Category value, here and in onTap, so the order of titles and
    // icons must follow the enum.
    for (int32_t i = 0; i < 4; ++i) {
        const Rect r = tabRect(i);
        if (i == int32_t(category)) {
            if (IvraSkin::tabActive) g.drawImage(IvraSkin::tabActive, r.x, r.y, 0);
            else warnMissing("tabActive");
            IvraFont& f = white(9);
            f.setColor(kTabText);
            f.drawString(g, tabTitles[size_t(i)], r.x + r.w / 2, r.y + (r.h - f.getHeight()) / 2 - 2, FontStyle::CENTER);
        } else {
            if (IvraSkin::tabInactive) g.drawImage(IvraSkin::tabInactive, r.x, r.y, 0);
            else warnMissing("tabInactive");
            // A tab without its icon is left blank and, unlike the frame pictures, not logged; it
            // can still be tapped.
            if (const auto icon = IvraImages::getTabIcon(tabIconIds[size_t(i)]))
                g.drawImage(icon, r.x + r.w / 2, r.y + r.h / 2, kCentre);
        }
    }

    if (category == Category::GoiQua) paintGiftView(g);
    else paintRowList(g);

    // Three boxes and two gaps of 8 are centred under the frame: with a 370 frame and boxes 80
    // wide, the row starts (370 - 240 - 16) / 2 = 57 right of frameX. Without the box picture
    // there is no width to centre by, and the row is left out.
    if (const auto box = IvraItemGrid::moneyBox())
        IvraItemGrid::drawMoneyRow(g, frameX + (frameWidth - 3 * box->getWidth() - 16) / 2, frameY + frameHeight - 8, 8);
    // Last: on a narrow screen it lies over the content.
    const Rect close = closeRect();
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, close.x + 13, close.y + 13, kCentre);
    else warnMissing("popupCloseBtn");
}

// Formats the titles once so that painting only reads them. It has to run again after the minutes,
// the top-up total or a target changes, or the old text stays on screen. With 35 minutes online
// and a target of 60 the title is "Online 35/60 phút". The title arrays must be at least as long
// as their row lists, since the index is not checked.
void PhucLoiPanel::buildTitles() {
    for (size_t i = 0; i < onlineRows.size(); ++i)
        onlineTitles[i] = "Online " + std::to_string(state.onlineMinutes) + "/" + std::to_string(onlineRows[i].target) + " phút";
    for (size_t i = 0; i < topUpRows.size(); ++i)
        topUpTitles[i] = formatAmount(state.topUpTotal) + "/" + formatAmount(topUpRows[i].target);
}

const std::string& PhucLoiPanel::rowTitle(int32_t i) const {
    // Static because the method returns references; a local string would be gone by the time the
    // caller draws it.
    static const std::string loading = "Đang tải...", none;
    if (i < 0) return none;
    const size_t k = size_t(i);
    switch (category) {
        // Until the first synchronisation the counters mean nothing, so a loading text stands in
        // for them. Check-in rows carry a label of their own and do not wait.
        case Category::Online: return !synced ? loading : k < onlineTitles.size() ? onlineTitles[k] : none;
        case Category::MocNap: return !synced ? loading : k < topUpTitles.size() ? topUpTitles[k] : none;
        case Category::DiemDanh: return k < checkInRows.size() ? checkInRows[k].label : none;
        default: return none;
    }
}

void PhucLoiPanel::paintRowList(DrawContext& g) {
    size_t n = 0;
    RewardRow* rows = rowsOf(category, n);
    // With the fallback content height of 141 the list is 101 high. onRowTap repeats these two
    // figures, so change them together.
    const int32_t top = contentY + 4, height = contentHeight - 40;
    configureListScroll(int32_t(n), kRowHeight, listX(), top, listWidth(), height);
    g.setClip(listX(), top, listWidth(), height);
    for (int32_t i = 0; i < int32_t(n); ++i) {
        const int32_t y = rowTop(i);
        // Rows wholly outside are skipped; those cut by an edge still pass, and the clip set above
        // trims them.
        if (y < top + height && y + kRowHeight >= top) paintRow(g, rows[i], i);
    }
    // The clip would otherwise stay on the list and cut off the money row and close button drawn
    // next.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void PhucLoiPanel::paintRow(DrawContext& g, RewardRow& row, int32_t i) {
    const int32_t x = listX(), w = listWidth(), top = rowTop(i);
    if (IvraSkin::contentFrame) sliced(g, IvraSkin::contentFrame, x, top, w, kRowHeight);
    else warnMissing("rewardRowBg");
    drawShadowed(g, 8, rowTitle(i), x + 5, top, FontStyle::LEFT);
    const int32_t sx = x + 4, sy = top + 13, sw = stripWidthOfRow();
    configureStrip(row, sx, sy, sw, kSlot, int32_t(row.items.size()));
    // Has to equal the clip set in paintRowList: paintItemStrip leaves this rectangle as the clip
    // when it ends, and the button and the following rows are drawn under it.
    const Rect area{x, contentY + 4, w, contentHeight - 40};
    paintItemStrip(g, row.items, row.itemStrip, sx, sy, sw, area, i == selectedRow ? selectedRowItem : -1);
    const RewardState s = rowState(i);
    // Only a Claimable row gets a live, undimmed button; a Claimed one also changes its label. The
    // rectangle is repeated in onRowTap, so a button moved here must be moved there too.
    paintButton(g, x + w - 54, top + 15, 50, 20, s == RewardState::Claimed ? "Đã nhận" : "Nhận", s != RewardState::Claimable,
                s != RewardState::Claimable, s == RewardState::Claimed);
}

void PhucLoiPanel::paintGiftView(DrawContext& g) {
    paintSubTabs(g, listX(), contentY + 4, listWidth());
    if (packages.empty()) return;
    // The list holds indices into packages, not packages. Position k decides where a card sits,
    // while index decides which package it shows and is what the selection and purchase code work
    // with.
    const std::vector<int32_t>& list = packagesOfSubTab(subTab);
    // The list starts 23 lower than the reward rows to clear the sub-tabs and is 23 shorter, so
    // both end at the same line, contentY + contentHeight - 36.
    const int32_t top = contentY + 27, height = contentHeight - 63, c = cardWidth();
    // Two cards share a line, so the count is halved and rounded up: 5 packages make 3 lines.
    configureListScroll((int32_t(list.size()) + 1) / 2, kRowHeight, listX(), top, listWidth(), height);
    g.setClip(listX(), top, listWidth(), height);
    for (int32_t k = 0; k < int32_t(list.size()); ++k) {
        const int32_t index = list[size_t(k)];
        // A stale index leaves its place empty instead of shifting later cards. onGiftTap and
        // hitStrip skip it the same way, which keeps taps matched to the picture.
        if (index < 0 || size_t(index) >= packages.size()) continue;
        const int32_t y = cardTop(k);
        if (y < top + height && y + kRowHeight >= top) paintGiftCard(g, packages[size_t(index)], index, cardX(k), y, c);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void PhucLoiPanel::paintSubTabs(DrawContext& g, int32_t x, int32_t y, int32_t width) {
    // Also keeps the division below from dividing by zero.
    if (subTabNames.empty()) return;
    // Whole-number division leaves a remainder, which the last sub-tab absorbs: 200 across 3 names
    // gives 66, 66 and 68. onGiftTap makes the same split and has to change with it.
    const int32_t n = int32_t(subTabNames.size()), e = width / n;
    if (IvraSkin::boxFrame) sliced(g, IvraSkin::boxFrame, x, y, width, 20);
    else warnMissing("giftSubTabBg");
    const int32_t w = subTab == n - 1 ? width - e * subTab : e;
    if (IvraSkin::tabSegment) sliced(g, IvraSkin::tabSegment, x + e * subTab + 1, y + 1, w - 2, 18);
    else warnMissing("giftSubTabActive");
    IvraFont& f = white(9);
    f.setColor(kTabText);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t wi = i == n - 1 ? width - e * (n - 1) : e;
        f.drawString(g, subTabNames[size_t(i)], x + e * i + wi / 2, y + (20 - f.getHeight()) / 2 - 1, FontStyle::CENTER);
    }
}

void PhucLoiPanel::paintGiftCard(DrawContext& g, GiftPackage& p, int32_t index, int32_t x, int32_t top, int32_t c) {
    if (IvraSkin::contentFrame) sliced(g, IvraSkin::contentFrame, x, top, c, kRowHeight);
    else warnMissing("giftPackageBg");
    // The same rectangle as the clip in paintGiftView, since the strip hands it back as the clip
    // for the rest of the card and the cards after it.
    const Rect area{listX(), contentY + 27, listWidth(), contentHeight - 63};
    // The strip stops 60 short of the card's width to leave a column for the price and the button.
    configureStrip(p, x + 3, top + 2, c - 60, kSlot, int32_t(p.items.size()));
    paintItemStrip(g, p.items, p.itemStrip, x + 3, top + 2, c - 60, area,
                   index == selectedPackage ? selectedPackageItem : -1);
    drawShadowed(g, 7, "Giá bán", x + c - 28, top + 2, FontStyle::CENTER);
    drawShadowed(g, 7, p.priceText, x + c - 28, top + 12, FontStyle::CENTER);
    // A purchase under way takes precedence over the other states. The disabled look is drawing
    // only: a tap on a locked or bought package still reaches onGiftTap, which answers with a
    // notice.
    if (isBuying(index)) paintButton(g, x + c - 53, top + 26, 50, 20, "Mua", true, true, false);
    else if (p.bought) paintButton(g, x + c - 53, top + 26, 50, 20, "Đã mua", true, true, true);
    else paintButton(g, x + c - 53, top + 26, 50, 20, "Mua", !canBuy(index), !canBuy(index), false);
    drawShadowed(g, 7, p.name, x + 7, top + 35, FontStyle::LEFT);
}

// Trims a strip both to its own width and to the list it scrolls in. A strip at y 60 to 96 in a
// list starting at 70 is clipped to y 70, height 26. Rectangles that do not meet give a size of 0
// instead of a negative one.
void PhucLoiPanel::clipToIntersection(DrawContext& g, const Rect& a, const Rect& b) {
    const int32_t x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int32_t w = std::max(0, std::min(a.x + a.w, b.x + b.w) - x), h = std::max(0, std::min(a.y + a.h, b.y + b.h) - y);
    g.setClip(x, y, w, h);
}

void PhucLoiPanel::paintItemStrip(DrawContext& g, const std::vector<std::shared_ptr<Item>>& items, const ScrollState& strip,
                                  int32_t x, int32_t y, int32_t width, const Rect& area, int32_t highlighted) {
    clipToIntersection(g, {x, y, width, 36}, area);
    for (int32_t m = 0; m < int32_t(items.size()); ++m) {
        // hitItem uses the same formula, so the slot under the finger is the one drawn there.
        const int32_t sx = x + kSlotPitch * m - strip.offsetX;
        if (sx < x + width && sx + kSlot > x) IvraItemGrid::drawSlot(g, items[size_t(m)], sx, y, kSlot, kSlot, m == highlighted, false);
    }
    // Gives the caller its list clip back, which the narrower strip clip had replaced.
    g.setClip(area.x, area.y, area.w, area.h);
}

// Draws fixed end pieces with the middle piece repeated between them. The three pictures are used
// without a null check, so the caller must test them first, as paintButton does.
void PhucLoiPanel::drawStretchButton(DrawContext& g, const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                                     const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width) {
    const int32_t lw = left->getWidth(), rw = right->getWidth(), mw = middle->getWidth(), mh = middle->getHeight();
    // The button is at least both ends plus one middle piece wide, even if that exceeds the width
    // asked for. With ends of 12, a middle of 4 and a width of 50, 26 are left to fill: six whole
    // pieces and a last one cut to 2.
    const int32_t total = std::max(width, lw + rw + mw);
    // A middle picture of zero width would keep the loop from advancing.
    if (mw > 0 && mh > 0) {
        const int32_t fill = total - lw - rw;
        for (int32_t off = 0; off < fill; off += mw) {
            const int32_t w = std::min(mw, fill - off);
            IvraImages::drawPiece(g, middle, 0, 0, w, mh, x + lw + off, y, w, mh);
        }
    }
    g.drawImage(left, x, y, 0);
    g.drawImage(right, x + total - rw, y, 0);
}

void PhucLoiPanel::paintButton(DrawContext& g, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label,
                               bool disabled, bool dimmed, bool noPress) {
    // Affects only the look while the pointer is held. The action itself runs on release, in
    // onTap.
    const bool down = !disabled && GameCanvas::pointerDown && in(x, y, width, height) && !noPress;
    const auto& left = down ? IvraSkin::pressedLeft : IvraSkin::buttonLeft;
    const auto& middle = down ? IvraSkin::pressedMiddle : IvraSkin::buttonMiddle;
    const auto& right = down ? IvraSkin::pressedRight : IvraSkin::buttonRight;
    if (left && middle && right) drawStretchButton(g, left, middle, right, x, y, width);
    else warnMissing("button");
    IvraFont& f = white(7);
    f.drawStringShadow(g, label, x + width / 2, y + (height - f.getHeight()) / 2 - 3, FontStyle::CENTER, FontStyle::ivraDark());
    // Laid on after the label so that the text is dimmed along with the button.
    if (dimmed && IvraSkin::doneOverlay) sliced(g, IvraSkin::doneOverlay, x, y + 1, width, height - 3);
}

// ---------------------------------------------------------------- input

void PhucLoiPanel::updateKey() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    try {
        // A visible reward reveal gets the input first. When it takes it, nothing below runs, not
        // even the closing keys.
        if (RewardReveal::exists() && RewardReveal::getInstance().visible && RewardReveal::getInstance().handleInput()) return;
        const size_t fire = Main::isPC ? 25 : 5;
        if (GameCanvas::keysPressed[fire] || GameCanvas::keysPressed[4]) {
            // Both flags are cleared before closing, so that the screen shown next does not react
            // to the same key press.
            GameCanvas::keysPressed[fire] = GameCanvas::keysPressed[4] = false;
            close();
            return;
        }
        if (itemPopup.isOpen() && itemPopup.handlePointer()) {
            // The popup has used this press. Forgetting it keeps its release from also counting as
            // a tap on the row underneath.
            resetPress();
            if (GameCanvas::releasePending) GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
            return;
        }
        // Goes before the dispatch below, so a drag decided in this frame already moves its target
        // in the same frame.
        trackPress();
        if (dragTarget >= 0) {
            if (category == Category::GoiQua) {
                // The index dates from the press and the list may have changed since, so it is
                // checked against the present size.
                if (size_t(dragTarget) < packages.size()) packages[size_t(dragTarget)].itemStrip.handlePointer();
            } else {
                size_t n = 0;
                RewardRow* rows = rowsOf(category, n);
                if (size_t(dragTarget) < n) rows[dragTarget].itemStrip.handlePointer();
            }
        } else if (dragTarget == -2) {
            listScroll.handlePointer();
        }
        if (GameCanvas::pressValid && GameCanvas::releasePending) {
            // The dragged flag must be read before either resetPress below clears it; otherwise
            // the end of a scroll would act as a tap and could claim or buy something.
            if (!dragged) onTap();
            resetPress();
            GameCanvas::clearPointer();
        }
        if (!GameCanvas::pointerDown) resetPress();
        GameCanvas::clearKeysPressed();
    } catch (const std::exception& e) {
        host::Log::warning(std::string("-key-phucloi: ") + e.what());
        GameCanvas::clearKeysPressed();
    }
}

// Sorts a press into tap, strip drag or list drag. The first frame records where it began and
// which strip lay there; later frames measure the distance from that point. Once a target is
// chosen it holds until release, so a curved movement does not switch between strip and list.
void PhucLoiPanel::trackPress() {
    if (!GameCanvas::pointerDown) return;
    if (!pressed) {
        pressed = true;
        pressX = GameCanvas::pointerX;
        pressY = GameCanvas::pointerY;
        pressTarget = hitStrip();
        dragTarget = -1;
        return;
    }
    if (dragTarget != -1) return;
    const int32_t dx = std::abs(GameCanvas::pointerX - pressX), dy = std::abs(GameCanvas::pointerY - pressY);
    // Up to 5 in both directions still counts as a tap; 6 in either one makes it a drag.
    if (dx <= 5 && dy <= 5) return;
    dragged = true;
    // A mostly vertical movement scrolls the list, as does a press that began outside a strip.
    // Equal distances favour the strip: 8 and 8 starting on strip 2 drag strip 2.
    dragTarget = dx < dy || pressTarget < 0 ? -2 : pressTarget;
}

void PhucLoiPanel::onTap() {
    // An open popup swallows the tap: outside its box it closes, inside nothing happens, and the
    // panel beneath does not see it in either case.
    if (itemPopup.isOpen()) {
        if (!in(itemPopup.x, itemPopup.y, itemPopup.width, itemPopup.height)) {
            itemPopup.close();
            GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
        }
        return;
    }
    // Tested before the tabs and content because the button is drawn over them when the screen is
    // narrow.
    if (const Rect box = closeRect(); in(box.x, box.y, box.w, box.h)) {
        close();
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const Rect r = tabRect(i);
        if (!in(r.x, r.y, r.w, r.h)) continue;
        category = Category(i);
        markListGeometry();
        // One scroll state serves all categories, so an offset from the former list would open the
        // new one part-way down. Tapping the tab already chosen runs this too and returns its list
        // to the top.
        listScroll.reset();
        return;
    }
    if (category == Category::GoiQua) onGiftTap();
    else onRowTap();
}

int32_t PhucLoiPanel::hitItem(const std::vector<std::shared_ptr<Item>>& items, const ScrollState& strip, int32_t x, int32_t y) {
    for (int32_t m = 0; m < int32_t(items.size()); ++m)
        if (in(x + kSlotPitch * m - strip.offsetX, y, kSlot, kSlot)) return m;
    return -1;
}

void PhucLoiPanel::onRowTap() {
    // While a request awaits its answer, taps on the list do nothing, including those that would
    // open an item. This stops a second claim from being sent on top of the first.
    if (pendingRequestId != 0) return;
    size_t n = 0;
    RewardRow* rows = rowsOf(category, n);
    const int32_t top = contentY + 4, height = contentHeight - 40, x = listX(), w = listWidth();
    for (int32_t i = 0; i < int32_t(n); ++i) {
        const int32_t y = rowTop(i);
        // The exact opposite of the test in paintRowList, so a row that is not drawn cannot be
        // tapped.
        if (y >= top + height || y + kRowHeight < top) continue;
        if (in(x + w - 54, y + 15, 50, 20)) {
            // A claimed row ignores the tap silently; one not yet earned explains itself with a
            // notice. Only a claimable row goes on to send a request.
            if (isClaimed(i)) return;
            if (!isClaimable(i)) {
                notice(kNotYet);
                return;
            }
            requestClaim(categoryCode(category), i);
            return;
        }
        RewardRow& row = rows[i];
        const int32_t m = hitItem(row.items, row.itemStrip, x + 4, y + 13);
        if (m >= 0) {
            selectedRow = i;
            selectedRowItem = m;
            // The popup receives the slot's rectangle as it stands on screen, scroll offset
            // included.
            itemPopup.show(row.items[size_t(m)], x + 4 + kSlotPitch * m - row.itemStrip.offsetX, y + 13, kSlot, kSlot);
            return;
        }
    }
}

void PhucLoiPanel::onGiftTap() {
    // A pending request also blocks switching sub-tabs, not just buying.
    if (pendingRequestId != 0) return;
    const int32_t x = listX(), width = listWidth(), y = contentY + 4;
    if (!subTabNames.empty()) {
        const int32_t n = int32_t(subTabNames.size()), e = width / n;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t wi = i == n - 1 ? width - e * (n - 1) : e;
            if (!in(x + e * i, y, wi, 20)) continue;
            // Unlike the main tabs, tapping the current sub-tab keeps the scroll position.
            if (i == subTab) return;
            subTab = i;
            markListGeometry();
            listScroll.reset();
            return;
        }
    }
    if (packages.empty()) return;
    const std::vector<int32_t>& list = packagesOfSubTab(subTab);
    const int32_t top = contentY + 27, height = contentHeight - 63, c = cardWidth();
    for (int32_t k = 0; k < int32_t(list.size()); ++k) {
        const int32_t index = list[size_t(k)];
        if (index < 0 || size_t(index) >= packages.size()) continue;
        const int32_t cy = cardTop(k), cx = cardX(k);
        if (cy >= top + height || cy + kRowHeight < top) continue;
        GiftPackage& p = packages[size_t(index)];
        if (in(cx + c - 53, cy + 26, 50, 20)) {
            if (p.bought) {
                notice(kBoughtAlready);
            } else if (canBuy(index)) {
                requestPurchase(index);
            } else {
                // Names the package that has to be bought first. A negative index means none was
                // found, and the general words "gói trước" are used.
                const int32_t before = prerequisiteOf(index);
                notice("Bạn cần mua " + (before >= 0 ? packages[size_t(before)].name : std::string("gói trước")) + " trước.");
            }
            return;
        }
        const int32_t m = hitItem(p.items, p.itemStrip, cx + 3, cy + 2);
        if (m >= 0) {
            selectedPackage = index;
            selectedPackageItem = m;
            itemPopup.show(p.items[size_t(m)], cx + 3 + kSlotPitch * m - p.itemStrip.offsetX, cy + 2, kSlot, kSlot);
            return;
        }
    }
}

// Finds the item strip under a new press, so that trackPress can tell a sideways strip drag from a
// list scroll. The result is a package index in the gift category and a row index elsewhere, or
// -1; updateKey reads it the same way.
int32_t PhucLoiPanel::hitStrip() const {
    if (category == Category::GoiQua) {
        if (packages.empty()) return -1;
        const std::vector<int32_t>& list = packagesOfSubTab(subTab);
        const int32_t c = cardWidth();
        for (int32_t k = 0; k < int32_t(list.size()); ++k) {
            const int32_t index = list[size_t(k)];
            if (index < 0 || size_t(index) >= packages.size()) continue;
            // Even positions stand in the left column, odd ones in the right: position 3 is the
            // right card of the second line. In the y value below, 29 is the list's 27 plus the
            // strip's inset of 2 from paintGiftCard.
            const int32_t x = k % 2 == 0 ? contentX + 45 : contentX + c + 49;
            if (in(x, contentY + 29 + kRowPitch * (k / 2) - listScroll.offsetY, c - 60, kSlot)) return index;
        }
        return -1;
    }
    const size_t n = category == Category::DiemDanh ? checkInRows.size() : onlineRows.size();
    for (int32_t i = 0; i < int32_t(n); ++i)
        if (in(contentX + 46, contentY + 17 + kRowPitch * i - listScroll.offsetY, std::min(contentWidth - 120, 178), kSlot))
            return i;
    return -1;
}
