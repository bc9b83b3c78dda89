// The auction window's painters: the dimmed game screen, the window with its tabs, the list of
// listings with their columns and row buttons, the check box, the bottom bar and the footer.
#include <string>
#include <string_view>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "ui2/AuctionPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
// kRow, kWon and kLost fill row backgrounds; the other colours are for text.
constexpr int32_t kWhite = 0xFFFFFF, kTabText = 0x7B5438, kLeading = 0x81E643, kSeller = 0xEAD7B4,
                  kPrice = 0xFEFE00, kNone = 0xAAAAAA, kEndedSoon = 0xFF9933, kEnded = 0xD45D5D, kWon = 0x22482E,
                  kLost = 0x4A3030, kRow = 0xB88A65;

// The shared main style at that size and colour (its shadow style follows the size).
IvraFont& style(int32_t size, int32_t colour) {
    // The size must be prepared before the font is fetched. The returned reference is the shared
    // style, so a later call with another size or colour changes it for earlier holders too.
    // Callers therefore read its height before drawing anything in another size.
    IvraItemGrid::prepareFonts(size);
    IvraFont& f = *FontStyle::ivraWhite();
    f.setColor(colour);
    return f;
}

// Drawn with the dark shadow; plain() below is the same call without it.
void text(DrawContext& g, std::string_view s, int32_t x, int32_t y, int32_t align, int32_t size, int32_t colour) {
    style(size, colour).drawStringShadow(g, s, x, y, align, FontStyle::ivraDark());
}

void plain(DrawContext& g, std::string_view s, int32_t x, int32_t y, int32_t align, int32_t size, int32_t colour) {
    style(size, colour).drawString(g, s, x, y, align);
}

}  // namespace

// Paints back to front: the game screen, a dark veil, the window, then the detail popup on top.
// Nothing is drawn while the panel is hidden or the old interface is in use.
void AuctionPanel::paint(DrawContext& g) {
    if (!shown || !GameCanvas::isNewInterface) return;
    guard::run("-pnt-daugia", [&] {
        GameScr::getInstance().paint(g);
        GameScr::resetClip(g);
        // Black at 0.45 opacity leaves 55% of the scene: a channel value of 255 shows as about
        // 140.
        g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
        loadImages();
        // The painters below take their positions from panelX, contentX and the like, so the
        // layout has to be settled before paintPanel.
        layoutPanel(false);
        paintPanel(g);
        if (detailPopup.isOpen()) detailPopup.paint(g);
        // The popup and the list set clips of their own; the reset keeps these from cutting
        // whatever is painted after the panel.
        GameScr::resetClip(g);
    });
}

// The post form takes the place of the tabs, the list and the bottom bar. The frame, the close
// button and the footer are shared by both views.
void AuctionPanel::paintPanel(DrawContext& g) {
    drawImage(g, imgPanel, panelX, panelY, 0, "popupMainBg");
    // With kCentre the coordinates are the middle of the button, not its top left corner.
    drawImage(g, imgClose, panelX + panelW - 9 + closeShift(), panelY + 11, kCentre, "popupCloseBtn");
    if (postFormOpen) {
        paintPostForm(g);
    } else {
        paintTabs(g);
        paintList(g);
        paintBottomBar(g);
    }
    paintFooter(g);
}

void AuctionPanel::drawImage(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y,
                             int32_t anchor, const char* name) {
    // A missing picture is logged on each frame that wants it and skipped, so the rest of the
    // window still paints.
    if (!image) {
        host::Log::warning(std::string("-daugia- thiếu ảnh: ") + name);
        return;
    }
    g.drawImage(image, x, y, anchor);
}

void AuctionPanel::drawBox(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w,
                           int32_t h, const char* name) {
    if (!image) {
        host::Log::warning(std::string("-daugia- thiếu ảnh: ") + name);
        return;
    }
    IvraImages::drawNineSlice(g, image, x, y, w, h, 6, 0, false);
}

void AuctionPanel::drawButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view caption,
                              bool disabled, bool overlaid) {
    // Pressed is only a look, worked out anew each frame from the pointer; no action starts here.
    // Input code such as postFormInput tests the same rectangles by itself, so a button that moves
    // must be moved in both places.
    const bool pressed = !disabled && GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, h);
    if (pressed) IvraImages::drawBar(IvraSkin::pressedLeft, IvraSkin::pressedMiddle, IvraSkin::pressedRight, x, y, w, g);
    else IvraImages::drawBar(IvraSkin::buttonLeft, IvraSkin::buttonMiddle, IvraSkin::buttonRight, x, y, w, g);
    IvraFont& f = style(7, kWhite);
    // With h = 18 and a font 10 high, the caption starts at y + 4 - 3 = y + 1.
    f.drawStringShadow(g, caption, x + w / 2, y + (h - f.getHeight()) / 2 - 3, FontStyle::CENTER, FontStyle::ivraDark());
    // Drawn last so that it covers the caption as well. disabled only suppresses the pressed look,
    // while overlaid changes how the button appears. Testing imgOverlay first means a missing
    // overlay is not logged.
    if (overlaid && imgOverlay) drawBox(g, imgOverlay, x, y, w, h - 2, "buttonOverlay");
}

void AuctionPanel::paintTabs(DrawContext& g) {
    for (int32_t tab = 0; tab < 3; ++tab) {
        const IntRect r = tabRect(tab);
        // The loop index is compared with the enum's number, so tabRect, tabCaptions, tabIcons and
        // AuctionTab must keep one order. The active tab shows its caption, the others their icon.
        if (tab == int32_t(currentTab)) {
            drawImage(g, imgTabActive, r.x, r.y, 0, "tabActive");
            IvraFont& f = style(9, kTabText);
            f.drawString(g, tabCaptions[size_t(tab)], r.x + r.w / 2, r.y + (r.h - f.getHeight()) / 2 - 2,
                         FontStyle::CENTER);
        } else {
            drawImage(g, imgTabInactive, r.x, r.y, 0, "tabInactive");
            drawImage(g, tabIcons[size_t(tab)], r.x + r.w / 2, r.y + r.h / 2, kCentre, "tabIcon");
        }
    }
}

void AuctionPanel::paintBottomBar(DrawContext& g) {
    const int32_t bar = barY();
    // Unlike drawImage, this skips a missing picture without a log line.
    if (const auto& check = joinedFilter ? imgChecked : imgCheck) g.drawImage(check, panelX + 50, bar, 0);
    plain(g, "Đã tham gia", panelX + 65, panelY + panelH - 43, FontStyle::LEFT, 8, kWhite);
    // Posting needs a loaded snapshot and no request under way; the other two buttons are drawn
    // enabled regardless.
    const bool blocked = isPending() || !dataReady;
    // The caption names the view a tap leads to, not the current one: in mineView it reads "Tất
    // cả".
    drawButton(g, panelX + panelW - 207, bar, 65, 18, mineView ? "Tất cả" : "Tôi bán", false, false);
    drawButton(g, panelX + panelW - 137, bar, 60, 18, "Đăng bán", blocked, blocked);
    drawButton(g, panelX + panelW - 72, bar, 58, 18, "Làm mới", false, false);
    // The window title is drawn here, near the top edge, and gives way to a progress text while a
    // request is pending. The post form therefore has no title from this painter.
    text(g, isPending() ? "Đang xử lý..." : "ĐẤU GIÁ - THỎI VÀNG", panelX + panelW / 2, panelY + 8, FontStyle::CENTER, 8,
         kWhite);
}

void AuctionPanel::paintFooter(DrawContext& g) {
    const std::shared_ptr<Image> pill = IvraItemGrid::moneyBox();
    const std::shared_ptr<Char> me = Char::me();
    // The pill's size drives the whole row, and the count needs the player, so without either the
    // footer is left out.
    if (!pill || !me) return;
    const int32_t pw = pill->getWidth(), ph = pill->getHeight();
    // Three pills and two gaps of 8 are centred, then moved 10 to the right. With panelW = 400 and
    // pw = 100, x0 is panelX + 52 and the third pill starts at panelX + 268.
    const int32_t x0 = panelX + (panelW - 3 * pw - 16) / 2 + 10, y = panelY + panelH - 8;
    IvraItemGrid::drawMoneyRow(g, x0, y, 8);
    // The third pill counts the gold bars of the bag, the auction's currency.
    const int32_t x = x0 + 2 * pw + 16;
    g.drawImage(pill, x, y, 0);
    ImageLoader::drawSmallImage(g, 4028, x + 15, y + ph / 2, 0, kCentre);
    IvraFont& f = style(8, kWhite);
    // Aligned to the right, 5 pixels inside the pill, so longer numbers grow to the left.
    f.drawStringShadowColor(g, IvraItemGrid::formatGrouped(countBagGoldBars()), x + pw - 5,
                            y + (ph - f.getHeight()) / 2 - 1, FontStyle::RIGHT, 0x000000);
}

void AuctionPanel::paintList(DrawContext& g) {
    const IntRect header(contentX + 42, contentY + 4, contentW - 58, 20);
    drawBox(g, imgHeader, header.x, header.y, header.w, header.h, "auctionHeaderBg");
    const IntRect v = viewport();
    // The columns after the name are placed by their distance from the right edge, so extra width
    // goes to the name. paintRow repeats the offsets 234, 174, 121 and 69, and both places must
    // change together.
    const int32_t right = v.x + v.w;
    IvraFont& hf = style(8, kWhite);
    const int32_t hy = contentY + (20 - hf.getHeight()) / 2 + 2;
    // Centred over a name column of v.w - 259, at least 20: for v.w = 459 that is 200 wide, with
    // its centre at v.x + 102.
    text(g, "Tên", v.x + 2 + std::max(20, v.w - 259) / 2, hy, FontStyle::CENTER, 8, kWhite);
    text(g, "Giá hiện tại", right - 234, hy, FontStyle::CENTER, 8, kWhite);
    text(g, "Bước giá", right - 174, hy, FontStyle::CENTER, 8, kWhite);
    text(g, "Giá chót", right - 121, hy, FontStyle::CENTER, 8, kWhite);
    text(g, "Thời gian", right - 69, hy, FontStyle::CENTER, 8, kWhite);
    text(g, "Hành động", right - 24, hy, FontStyle::CENTER, 8, kWhite);
    const std::vector<const AuctionListing*>& rows = shownRows();
    if (rows.empty()) {
        IvraFont& f = style(8, kWhite);
        f.drawStringShadow(g, "Chưa có vật phẩm đấu giá", v.x + v.w / 2, v.y + (v.h - f.getHeight()) / 2,
                           FontStyle::CENTER, FontStyle::ivraDark());
        // Leaving here is fine for the clip, which has not been narrowed yet.
        return;
    }
    setScrollContent();
    // Keeps rows that are partly scrolled out from painting over the header or the bottom bar.
    g.setClip(v.x, v.y, v.w, v.h);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are placed by their bottom edge: row 0 ends at contentY + 64 when unscrolled and at
        // contentY + 34 with an offset of 30.
        const int32_t bottom = contentY + 64 + kRowPitch * int32_t(i) - scroll.offsetY;
        const int32_t top = bottom - kRowHeight;
        // Rows wholly above or below the viewport are skipped; partly visible ones are painted and
        // cut by the clip.
        if (top >= v.y + v.h || bottom < v.y) continue;
        paintRow(g, *rows[i], int32_t(i), top, v);
    }
    GameScr::resetClip(g);
}

void AuctionPanel::paintRow(DrawContext& g, const AuctionListing& l, int32_t index, int32_t top, const IntRect& v) {
    const int32_t right = v.x + v.w;
    const AuctionListingState state = l.state();
    const bool settledJoined = l.isSettled && l.hasJoined;
    // Only a settled auction the player joined gets the won or lost background; other rows keep
    // the plain one.
    g.setColor(settledJoined ? (l.isWon ? kWon : kLost) : kRow);
    g.fillRect(v.x, top, v.w, kRowHeight);
    IvraItemGrid::drawSlot(g, l.item, v.x + 4, top + 2, 34, 34, index == selectedRow, false);
    IvraFont& f = style(7, kWhite);
    // The base line for the row's texts, measured with size 7 before the name switches the shared
    // font to size 8.
    const int32_t t = top + (kRowHeight - f.getHeight()) / 2;
    // The name column is clipped to its width within the viewport.
    const int32_t nameX = v.x + 47, nameW = std::max(10, v.w - 306);
    // The name's clip replaces the viewport's, so the overlap of the two is worked out by hand.
    // Otherwise a half-scrolled row would write its name outside the list. The column ends at
    // right - 259, 25 pixels before the centre of the price, unless the minimum width of 10
    // applies.
    const int32_t cx0 = std::max(nameX, v.x), cy0 = std::max(top, v.y);
    const int32_t cx1 = std::min(nameX + nameW, v.x + v.w), cy1 = std::min(top + kRowHeight, v.y + v.h);
    if (cx1 > cx0 && cy1 > cy0) {
        g.setClip(cx0, cy0, cx1 - cx0, cy1 - cy0);
        text(g, l.itemName, nameX, t - 9, FontStyle::LEFT, 8, kWhite);
        if (l.isLeading) text(g, "Bạn đang dẫn", nameX, t + 4, FontStyle::LEFT, 7, kLeading);
        else {
            // Composed into a kept buffer, so that a frame allocates nothing once warm.
            lineScratch.assign("Bán: ");
            lineScratch += l.sellerName;
            text(g, lineScratch, nameX, t + 4, FontStyle::LEFT, 7, kSeller);
        }
        // Back to the viewport's clip, which the rest of this row and the following rows rely on.
        g.setClip(v.x, v.y, v.w, v.h);
    }
    // Until there is a current price above 0, the start price is shown.
    text(g, priceText(l.currentPrice > 0 ? l.currentPrice : l.startPrice), right - 234, t - 2, FontStyle::CENTER, 7,
         kPrice);
    text(g, priceText(l.bidStep), right - 174, t - 2, FontStyle::CENTER, 7, kPrice);
    if (l.buyoutPrice >= 1) text(g, priceText(l.buyoutPrice), right - 121, t - 2, FontStyle::CENTER, 7, kPrice);
    else text(g, "Không", right - 121, t - 2, FontStyle::CENTER, 7, kNone);
    // A view of either a literal or lineScratch, so the buffer must stay untouched until the text
    // is drawn below. The seller's line is already on screen by then, which frees the buffer for
    // reuse.
    std::string_view time;
    int32_t timeColour = kWhite;
    if (state == AuctionListingState::Waiting) {
        time = lineScratch = timeText(l.secondsToStart);
    } else if (state == AuctionListingState::Bidding) {
        time = lineScratch = timeText(l.secondsToEnd);
        timeColour = kLeading;
    } else if (l.awaitingMail) {
        time = "Chờ thư";
        timeColour = kEndedSoon;
    } else if (l.isRemoving && l.removeCountdown > 0) {
        time = lineScratch = timeText(l.removeCountdown);
        timeColour = kEndedSoon;
    } else {
        time = l.isWon ? "Thành công" : "Kết thúc";
        timeColour = l.isWon ? kLeading : kEnded;
    }
    text(g, time, right - 69, t - 2, FontStyle::CENTER, 7, timeColour);
    // Ended listings and those being removed keep their texts but get no buttons.
    if (state == AuctionListingState::Ended || l.isRemoving) return;
    const ActionButtonLayout b = buttonLayout(l, state, top, kRowHeight, right - 46, 44);
    const bool pending = isPending();
    if (l.isMine) {
        // An own listing that cannot be cancelled shows "Đang bán" without the overlay; it looks
        // normal but does not react to a press.
        drawButton(g, b.buttonX, b.button1Y, 40, 16, l.canCancel ? "Hủy bán" : "Đang bán", !l.canCancel || pending,
                   pending);
    } else if (state == AuctionListingState::Waiting) {
        drawButton(g, b.buttonX, b.button1Y, 40, 16, "Chờ", true, true);
    } else {
        // "Tăng Giá" once there are bids or a current price, "Đấu Giá" for the first bid.
        drawButton(g, b.buttonX, b.button1Y, 40, 16, l.hasBids || l.currentPrice > 0 ? "Tăng Giá" : "Đấu Giá", pending,
                   pending);
        if (b.hasBuyout) drawButton(g, b.buttonX, b.button2Y, 40, 16, "Mua Đứt", pending, pending);
    }
}
