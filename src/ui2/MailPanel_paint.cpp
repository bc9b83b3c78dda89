// The mail panel's painters: the dimmed game screen, the panel with its side tabs and money row,
// the mailbox tab (list, reading pane, bottom bar) and the send tab (form, attachment strip, bag).
// Texts with counts are composed only when a count changes, so a frame allocates nothing once its
// texts are cached.
#include <algorithm>
#include <string>

#include "base/Guard.h"
#include "base/Utf8.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/MailPanel.h"
#include "world/Item.h"

namespace {

// Paints the whole mail screen back to front on every call: game screen, dimming, panel, then the
// views that sideTab picks. Images and layout are prepared before any panel drawing, because the
// painters below only read the rectangles, scroll offsets and selections they share with tap
// handling. Each painter that narrows the clip sets it back to the full canvas before it returns,
// so the next one starts unclipped. Text mostly goes through one shared font object whose size and
// colour change from call to call, which makes the order of drawing calls matter.
constexpr int32_t kTabText = 0x7B5438, kLabel = 0x5B351B, kSubject = 0x4A2C19, kBody = 0x51311F, kHint = 0xE73522,
                  kAttached = 0xFFE647, kClaimed = 0x7F7F7F, kCounterOk = 0x278A3D, kTrack = 0x564B3E,
                  kThumb = 0xD4935F;
constexpr int32_t kButtonHeight = 22;

// A null image draws nothing, so the painters can pass an image member without testing it first.
void box(DrawContext& g, const std::shared_ptr<Image>& image, const IntRect& r) {
    if (image) IvraItemGrid::drawBox(g, image, r.x, r.y, r.w, r.h, 6, 0, false);
}

// Returns the shared white font itself, not a copy: each call changes size and colour for everyone
// who still holds the reference. A kept reference is good only until the next call of font(), so
// finish drawing with it first.
IvraFont& font(int32_t size, int32_t colour) {
    IvraFont& f = *FontStyle::ivraWhite();
    f.setSize(size).setColor(colour);
    return f;
}

}  // namespace

void MailPanel::paint(DrawContext& g) {
    guard::run("-pnt-thu", [&] {
        GameScr::getInstance().paint(g);
        paintPanel(g);
    });
}

void MailPanel::paintPanel(DrawContext& g) {
    GameScr::resetClip(g);
    // Darkens the whole canvas by 45 percent black before the panel goes on top, so only the game
    // screen behind it looks dimmed.
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
    // Both calls come before the first panel drawing, since everything after them reads image
    // members and rectangles.
    loadImages();
    layout(false);
    if (imgPanel) g.drawImage(imgPanel, panelRect.x, panelRect.y, 0);
    if (imgClose) g.drawImage(imgClose, closeRect.x, closeRect.y + 1, 0);
    // Centres a row of three money boxes with 16 pixels between them in total. With a panel 400
    // wide and a box 50 wide the row starts (400 - 150 - 16) / 2 = 117 pixels from the panel's
    // left edge. Without the box image there is no width to centre by and the row is left out.
    if (const auto money = IvraItemGrid::moneyBox())
        IvraItemGrid::drawMoneyRow(g, panelRect.x + (panelW - 3 * money->getWidth() - 16) / 2,
                                   panelRect.y + panelH - 8, 8);
    paintSideTabs(g);
    if (sideTab == 0) {
        paintList(g);
        paintDetail(g);
        paintBottomBar(g);
        // Comes after the list, pane and bottom bar so that the popup covers them.
        if (itemPopup.item) itemPopup.paint(g);
    } else {
        paintSendTab(g);
    }
    GameScr::resetClip(g);
}

void MailPanel::paintSideTabs(DrawContext& g) {
    for (int32_t tab = 0; tab < 2; ++tab) {
        const IntRect r = sideTabRect(tab);
        const bool current = tab == sideTab;
        // A missing tab image falls back to the box of the general painter; if that is absent too,
        // just the label or icon appears.
        if (const auto& image = current ? imgSideTabActive : imgSideTab) g.drawImage(image, r.x, r.y, 0);
        else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(r.x, r.y, r.w, r.h, g);
        // The current tab shows its text and the other one its icon. A missing icon leaves that
        // tab blank.
        if (current) {
            IvraFont& f = font(9, kTabText);
            f.drawString(g, sideTabLabels[size_t(tab)], r.x + r.w / 2, r.y + (r.h - f.getHeight()) / 2, FontStyle::CENTER);
        } else if (const auto& icon = tabIcons[size_t(tab)]) {
            g.drawImage(icon, r.x + r.w / 2, r.y + r.h / 2, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        }
    }
}

// Returns a reference to the cached text, rebuilt when the list's size differs from the stored
// count. Twelve mails give the label followed by " (12)"; replacing one mail by another keeps the
// count and therefore the text. A change of listTabLabels alone would not show until the count
// moves.
const std::string& MailPanel::tabLabel(int32_t tab) {
    const auto t = size_t(tab);
    const int32_t n = int32_t((tab == 0 ? received : sent).size());
    if (tabLabelCount[t] != n) {
        tabLabelText[t] = listTabLabels[t] + " (" + std::to_string(n) + ")";
        tabLabelCount[t] = n;
    }
    return tabLabelText[t];
}

void MailPanel::paintList(DrawContext& g) {
    const IntRect& bar = listTabBar;
    box(g, imgBox, bar);
    for (int32_t tab = 0; tab < 2; ++tab) {
        // The halves are 82 and 83 pixels wide, 165 together, and meet at bar.x + 82 without a
        // gap. The marker of the current tab is inset by one pixel on each side, so it is 80 or 81
        // wide.
        const IntRect half = tab == 0 ? IntRect(bar.x, bar.y, 82, bar.h) : IntRect(bar.x + 82, bar.y, 83, bar.h);
        if (tab == listTab) box(g, imgTabSegment, IntRect(half.x + 1, half.y + 1, half.w - 2, 16));
        IvraFont& f = font(7, kLabel);
        f.drawString(g, tabLabel(tab), half.x + half.w / 2, bar.y + (bar.h - f.getHeight()) / 2, FontStyle::CENTER);
    }
    const std::vector<MailEntry>& list = currentList();
    const IntRect& r = mailListRect;
    // Rows scroll by single pixels, so the first and last may show in part; the clip cuts them at
    // the list's edges.
    g.setClip(r.x, r.y, r.w, r.h);
    for (size_t i = 0; i < list.size(); ++i) {
        // The -1 here is undone by the +1 of the row's box: at scroll offset 0 the first box
        // starts exactly at r.y, while its texts are placed from rowTop.
        const int32_t rowTop = r.y - 1 + kRowHeight * int32_t(i) - listScroll.offsetY;
        // Rows wholly outside the list are skipped, and rows that touch an edge are still drawn
        // and cut by the clip.
        if (rowTop + kRowHeight < r.y || rowTop > r.y + r.h) continue;
        const MailEntry& mail = list[i];
        // If the highlight image is missing, the selected row gets the ordinary box instead of
        // none.
        box(g, int32_t(i) == selectedMail && imgRowSelected ? imgRowSelected : imgBox, IntRect(r.x, rowTop + 1, 161, 25));
        if (const auto& check = mail.checked ? imgChecked : imgCheck) g.drawImage(check, r.x + 7, rowTop + 7, 0);
        font(7, kSubject).drawString(g, mail.subject, r.x + 23, rowTop, FontStyle::LEFT);
        font(7, 0xFFFFFF).drawString(g, mail.summary, r.x + 23, rowTop + 12, FontStyle::LEFT);
        // Sent mails carry no status text, so the read and attachment marks below belong to the
        // received list.
        if (listTab != 0) continue;
        // Unread wins over attachments: an unread mail with items shows only the unread mark, and
        // the attachment note appears once it has been read and until its items are claimed.
        if (!mail.read) {
            if (imgUnread) g.drawImage(imgUnread, r.x + 154, rowTop + 4, 0);
            font(6, 0xFFFFFF).drawString(g, "(Chưa đọc)", r.x + 155, rowTop + 7, FontStyle::RIGHT);
        } else if (mail.hasItems() && !mail.claimed) {
            font(6, kAttached).drawString(g, "Có đính kèm", r.x + 155, rowTop + 7, FontStyle::RIGHT);
        }
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    paintScrollbar(g, true, r.x + 164, r.y, r.h, int32_t(list.size()) * kRowHeight, listScroll.offsetY);
}

void MailPanel::paintDetail(DrawContext& g) {
    const IntRect& pane = paneRect;
    box(g, imgBox, pane);
    // With nothing selected the pane stays an empty box, and no cached line of an earlier mail is
    // drawn.
    const MailEntry* mail = selectedEntry();
    if (!mail) return;
    // Must run before the lines below are drawn, as senderLine, subjectLine and bodyLines belong
    // to the mail passed here.
    updateDetailCache(*mail);
    if (imgPaneTop) g.drawImage(imgPaneTop, pane.x + 3, pane.y + 4, 0);
    IvraFont& head = font(7, kLabel);
    head.drawString(g, senderLine, pane.x + 7, pane.y + 3, FontStyle::LEFT);
    head.drawString(g, subjectLine, pane.x + 7, pane.y + 15, FontStyle::LEFT);
    if (imgPaneRule) g.drawImage(imgPaneRule, pane.x + 3, pane.y + 34, 0);
    const IntRect& b = bodyRect;
    g.setClip(b.x, b.y, b.w, b.h);
    // This is the same object as head with a new colour, so the sender and subject lines have to
    // be drawn before this point.
    IvraFont& text = font(7, kBody);
    for (size_t i = 0; i < bodyLines.size(); ++i) {
        const int32_t ly = b.y + kLineHeight * int32_t(i) - bodyScroll.offsetY;
        // A line that ends at or above the body's top is skipped. Line tops only grow, so the
        // first one at or below the bottom edge ends the loop and a long mail costs no drawing
        // past the view.
        if (ly + kLineHeight <= b.y) continue;
        if (ly >= b.y + b.h) break;
        text.drawString(g, bodyLines[i], b.x + 3, ly, FontStyle::LEFT);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    paintScrollbar(g, true, b.x + 179, b.y, b.h, int32_t(bodyLines.size()) * kLineHeight, bodyScroll.offsetY);
    // Three outcomes: tappable items show as a strip, items that can't be tapped are replaced by
    // the note that they were received, and a mail without items shows neither.
    if (hasTappableItems(*mail)) {
        paintItemStrip(g, stripRect(), stripScroll.offsetX, mail->items, selectedItem);
    } else if (mail->hasItems()) {
        font(7, kClaimed).drawString(g, "Đã nhận vật phẩm", pane.x + 7, pane.y + 175, FontStyle::LEFT);
    }
}

// Serves both the reading pane and the send form. Null entries are passed on to drawSlot as well,
// which is how free attachment places reach the screen. A selected value of -1 matches no cell.
void MailPanel::paintItemStrip(DrawContext& g, const IntRect& strip, int32_t offset,
                               std::span<const std::shared_ptr<Item>> items, int32_t selected) {
    g.setClip(strip.x, strip.y, strip.w, strip.h);
    for (size_t i = 0; i < items.size(); ++i) {
        // handleSendTap places the attachment preview with the same formula, so a change of pitch
        // or offset here has to be made there too.
        const int32_t x = strip.x + kSlotPitch * int32_t(i) - offset;
        if (x + kSlot <= strip.x || x >= strip.x + strip.w) continue;
        IvraItemGrid::drawSlot(g, items[i], x, strip.y, kSlot, kSlot, int32_t(i) == selected, false);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void MailPanel::paintBottomBar(DrawContext& g) {
    const int32_t x = mailListRect.x, T = top;
    static constexpr std::string_view kLimit = "*Hộp thư có giới hạn 50 thư. Hãy xóa thư không cần";
    IvraFont& hint = font(7, kHint);
    // A font wider than the panel was drawn for would run the hint into the reading pane.
    if (hint.getWidth(kLimit) > paneRect.x - 4 - x) hint.setSize(6);
    // Both hint lines use the same font reference, so a reduction to size 6 applies to the second
    // line as well and the two always match.
    hint.drawString(g, kLimit, x, T + 182, FontStyle::LEFT);
    hint.drawString(g, "thiết để nhận thư mới.", x, T + 191, FontStyle::LEFT);
    if (const auto& check = selectAll ? imgChecked : imgCheck) g.drawImage(check, x, T + 207, 0);
    font(7, kBody).drawString(g, "Chọn hết", x + 16, T + 204, FontStyle::LEFT);
    // The sent list has a single bulk button, and it sits in claimAllButton's rectangle with the
    // delete caption. What that rectangle stands for therefore depends on listTab.
    if (listTab == 0) {
        paintButton(g, deleteCheckedButton.x, deleteCheckedButton.y, deleteCheckedButton.w, "Xoá đã chọn");
        paintButton(g, claimAllButton.x, claimAllButton.y, claimAllButton.w, "Nhận tất cả");
    } else {
        paintButton(g, claimAllButton.x, claimAllButton.y, claimAllButton.w, "Xoá đã chọn");
    }
    // The remaining buttons act on one mail and are hidden without a selection; claiming is
    // offered for received mails only.
    if (!selectedEntry()) return;
    if (listTab == 0) paintButton(g, claimButton.x, claimButton.y, claimButton.w, "Nhận thư");
    paintButton(g, deleteButton.x, deleteButton.y, deleteButton.w, "Xoá thư");
}

void MailPanel::paintButton(DrawContext& g, int32_t x, int32_t y, int32_t w, std::string_view caption) {
    IvraSkin::ensureLoaded();
    // The pressed look is tested on the full 22-pixel height, even where the bar image is lower,
    // so it follows the touch area and not the picture.
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, kButtonHeight);
    if (pressed) IvraImages::drawBar(IvraSkin::pressedLeft, IvraSkin::pressedMiddle, IvraSkin::pressedRight, x, y, w, g);
    else IvraImages::drawBar(IvraSkin::buttonLeft, IvraSkin::buttonMiddle, IvraSkin::buttonRight, x, y, w, g);
    IvraItemGrid::prepareFonts(7);
    const auto white = FontStyle::ivraWhite();
    // Centred on the bar as drawn (the skin's bar is lower than the button's 22 pixels); the
    // longest captions fill a 46-pixel bar, so none is pushed off centre.
    const int32_t barH = IvraSkin::buttonMiddle ? IvraSkin::buttonMiddle->getHeight() : kButtonHeight;
    white->drawStringShadow(g, caption, x + w / 2, y + (barH - white->getHeight()) / 2, FontStyle::CENTER,
                            FontStyle::ivraDark());
}

// Uses the position that makePopupCommand stored in the command. Call it after the popup's own
// paint, or the popup would cover the button.
void MailPanel::paintCommand(DrawContext& g, const ItemDetailPopup& popup) {
    if (const auto& c = popup.firstCommand) paintButton(g, c->x, c->y, c->w, c->caption);
}

// The thumb's share of the track equals the visible share of the content. With length 100, content
// 400 and offset 150 the thumb is 100 * 100 / 400 = 25 long and starts at 150 * 75 / 300 = 37; at
// the largest offset, 300, it starts at 75 and ends flush with the track.
void MailPanel::paintScrollbar(DrawContext& g, bool vertical, int32_t x, int32_t y, int32_t length, int32_t content,
                               int32_t offset) {
    // Content that fits needs no bar. This test also keeps the divisor content - length above
    // zero.
    if (length <= 0 || content <= length) return;
    // The products are formed in 64 bits so that long content can't overflow them. The lower bound
    // of 10 keeps the thumb visible when the content is very long.
    const int64_t thumb = std::clamp<int64_t>(int64_t(length) * length / content, 10, length);
    // Clamping holds the thumb inside the track while the list is dragged past either end.
    const int64_t position =
        std::clamp<int64_t>(int64_t(offset) * (length - thumb) / (int64_t(content) - length), 0, length - thumb);
    if (vertical) g.setClip(x, y, 1, length);
    else g.setClip(x, y, length, 1);
    g.setColor(kTrack);
    if (vertical) g.fillRect(x, y, 1, length);
    else g.fillRect(x, y, length, 1);
    g.setColor(kThumb);
    if (vertical) g.fillRect(x, y + int32_t(position), 1, int32_t(thumb));
    else g.fillRect(x + int32_t(position), y, int32_t(thumb), 1);
    // Restores the full canvas and not the caller's clip, so a caller that still needs its own
    // must set it again.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

// ---- send tab -------------------------------------------------------------------------------------

void MailPanel::paintCounter(DrawContext& g, const TextInput& input, int32_t y) {
    // At the limit the counter changes colour: with a maximum of 50, "49/50" is green and "50/50"
    // takes the hint colour.
    const int32_t n = utf8::length(input.text);
    counterText = std::to_string(n) + "/" + std::to_string(input.maxLength);
    font(6, n < input.maxLength ? kCounterOk : kHint).drawString(g, counterText, formX + 175, y, FontStyle::RIGHT);
}

void MailPanel::paintSendTab(DrawContext& g) {
    const SendMailLayout& s = sendLayout;
    const int32_t fx = formX, Y = s.LeftY;
    for (const TextInput* input : {&recipientInput, &subjectInput, &bodyInput}) {
        // A field also looks focused while it is being pressed, before the tap has given it the
        // focus.
        const bool focused =
            input->focused || (GameCanvas::pointerDown && GameCanvas::isPointerIn(input->x, input->y, input->w, input->h));
        if (const auto& image = focused ? imgInputFocused : imgInput)
            IvraImages::drawNineSlice(g, image, input->x, input->y, input->w, input->h, 6, 0, false);
    }
    // All three captions are drawn before the first paintCounter, which switches the shared font
    // to size 6 and another colour.
    IvraFont& label = font(7, kLabel);
    label.drawString(g, "Tên người nhận:", fx, Y - 3, FontStyle::LEFT);
    label.drawString(g, "Chủ đề:", fx, Y + 27, FontStyle::LEFT);
    label.drawString(g, "Nội dung:", fx, Y + 61, FontStyle::LEFT);
    paintCounter(g, recipientInput, Y - 3);
    paintCounter(g, subjectInput, Y + 27);
    paintCounter(g, bodyInput, Y + 61);
    recipientInput.paint(g);
    subjectInput.paint(g);
    bodyInput.paint(g);
    paintItemStrip(g, IntRect(fx, Y + 143, 175, 46), attachmentScroll.offsetX, attachments, selectedAttachment);
    if (feeLineValue != fee) {
        feeLine = "Phí gửi thư: " + IvraItemGrid::formatGrouped(fee) + " vàng";
        feeLineValue = fee;
    }
    font(7, kHint).drawString(g, feeLine, fx, Y + 182, FontStyle::LEFT);
    // handleSendTap tests this same rectangle with its own numbers; move both together.
    paintButton(g, fx + 129, Y + 183, 46, "Gửi thư");

    box(g, imgBox, IntRect(s.RightX, s.RightY, s.RightW, s.RightH));
    // Lays the grid out for the current slot count before it is painted, since the bag may have
    // grown or shrunk since the last frame.
    layoutBagGrid();
    const int32_t slots = IvraItemGrid::bagSlotCount(), capacity = IvraItemGrid::bagCapacity();
    // A bag that shrank can leave the marked index past its end; -1 marks no slot.
    if (tappedBagIndex >= slots) tappedBagIndex = -1;
    // The lowest 18 pixels are kept for the count line. layoutBagGrid subtracts the same 18, and
    // the two must agree or scrolling and painting would use different heights.
    const int32_t gridH = std::max(0, s.RightH - 18);
    static const IvraItemGrid::ItemAt bagItems = [](int32_t n) { return IvraItemGrid::bagItem(n); };
    IvraItemGrid::paintGrid(
        g, s.RightX, s.RightY, s.RightW, gridH, &bagScroll, capacity, slots, bagItems,
        [this](DrawContext& dc, const IvraItemGrid::ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h,
               bool selected, bool) { paintInventorySlot(dc, item, x, y, w, h, selected); },
        tappedBagIndex, 10, IvraItemGrid::BAG_COLUMNS);
    const int32_t used = IvraItemGrid::bagUsedCount();
    // The text depends on two numbers, so both are compared: a larger capacity with the same use
    // must rebuild it too.
    if (used != countUsed || capacity != countCapacity) {
        countLine = "Số lượng " + std::to_string(used) + "/" + std::to_string(capacity);
        countUsed = used;
        countCapacity = capacity;
    }
    IvraItemGrid::prepareFonts(7);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, countLine, s.RightX + 7, s.RightY + gridH + (18 - white->getHeight()) / 2,
                            FontStyle::LEFT, FontStyle::ivraDark());
    // The attachment preview is painted last and so lies on top; handleSendTap offers taps to the
    // popups in the reverse order, so the upper one gets them first.
    for (ItemDetailPopup* popup : {&inventoryPopup, &attachmentPreview}) {
        if (!popup->item) continue;
        popup->paint(g);
        paintCommand(g, *popup);
    }
}

void MailPanel::paintInventorySlot(DrawContext& g, const std::shared_ptr<Item>& item, int32_t x, int32_t y, int32_t w,
                                   int32_t h, bool selected) {
    // A slot counts as attached only if both its bag place and its signature match, so a place
    // that now holds another item is painted as a normal slot.
    if (!item || !isAttached(item->inventoryIndex, item)) {
        IvraItemGrid::drawSlot(g, item, x, y, w, h, selected, false);
        return;
    }
    constexpr int32_t frame = IvraItemGrid::FRAME;
    // The attached look is put together by hand: the disabled frame goes first, then glow, icon,
    // quantity and lock over it. The frame is centred in the cell, and the lock sits 2 pixels
    // inside its corner.
    if (const auto disabled = IvraItemGrid::slotDisabled())
        IvraItemGrid::drawBox(g, disabled, x + (w - frame) / 2, y + (h - frame) / 2, frame, frame, 6, 0, false);
    IvraItemGrid::drawGlow(g, item.get(), x, y, w, h, selected);
    IvraItemGrid::drawIcon(g, item.get(), x + w / 2, y + h / 2);
    IvraItemGrid::drawQuantity(g, item.get(), x, y, w, h, false);
    IvraItemGrid::drawLock(g, item.get(), x + (w - frame) / 2 + 2, y + (h - frame) / 2 + 2);
}
