// The item lists of the panel: the chest in pages of 20, the disciple's worn items, the shop and
// the consignment list, the bag (as the figure with its worn slots and a grid, or as a paged list)
// and the square item slot with its border sparkle.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/ItemAuto.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

// Row 0 of a paged list is its page strip, so a page takes rows 1 to 20 and row j of page p stands
// for slot p * 20 + j - 1.
constexpr int32_t kPageSize = 20;
constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;



void fill(DrawContext& g, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setColor(colour);
    g.fillRect(x, y, w, h);
}

void drawWith(DrawContext& g, FontStyle* f, std::string_view s, int32_t x, int32_t y, int32_t align) {
    if (f) f->drawString(g, s, x, y, align);
}

}  // namespace

// ---------------------------------------------------------------- the chest and the pet items

void TabPanel::paintItemRow(DrawContext& g, const Item* item, int32_t x, int32_t y, bool selected, bool chest, bool pet) {
    // Shared by the chest and the disciple's worn items. One pixel of rowHeight stays free as the
    // line between rows; the icon cell is 34 wide and the text part begins at 36.
    const int32_t h = rowHeight - 1;
    fill(g, selected ? 0xF9FF4A : 0xE7DFD2, x + 36, y, listW - 36, h);
    const int32_t plain = selected ? 0x919600 : 0x987B55;
    // gradeCellColour hands its second argument back for an item without a grade colour, which is
    // also what the -1 test in paintItemSlot relies on.
    fill(g, item ? gradeCellColour(*item, plain) : plain, x, y, 34, h);
    if (!item || !item->template_) return;
    // The combine state is read from GameCanvas::panel, which need not be this panel. The fill
    // covers the grade colour, so it has to come before paintItemCell draws in the cell.
    if (pet && item->panelMark && GameCanvas::panel && GameCanvas::panel->panelType == COMBINE)
        fill(g, selected ? 0x6B6F0B : 0x5C482D, x, y, 34, h);
    drawWith(g, nameFont(*item, colourFont(12)), itemName(*item, chest), x + 41, y + 1, FontStyle::LEFT);
    if (!item->options.empty())
        paintText(g, worseThanWorn(*item) ? 15 : 16, optionLine(*item, chest ? item->options.size() : 2, chest), x + 41, y + 11,
                  FontStyle::LEFT);
    paintItemCell(g, *item, x, y, 34, h, true);
}

void TabPanel::paintChest(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    guard::run("TabPanel.paintChest", [&] {
        const auto& box = Char::me()->box;
        const int32_t n = int32_t(box.size());
        rowCount = pagedRows(n);
        // A chest of no slots has no page to show and no strip to divide.
        if (slotPageCount > 0) pageButtonWidth = listW / slotPageCount;
        for (int32_t p = 0; p < slotPageCount; ++p) {
            // The current page's tab lifts one pixel while the strip row is selected, for 7 ticks
            // in 10: tick 26 lifts it, tick 28 sets it down.
            const int32_t raised = p == slotPage && selectedRow == 0 && GameCanvas::gameTick % 10 < 7 ? 1 : 0;
            const int32_t x = listX + p * pageButtonWidth;
            fill(g, p == slotPage ? 0xF9FF4A : 0xEFECE7, x, listY + 9 - raised, pageButtonWidth - 1, 14);
            std::string& label = lineText[0];
            label.clear();
            appendNumber(label, p);
            paintText(g, 14, label, x + pageButtonWidth / 2, listY + 11 - raised, FontStyle::CENTER);
        }
        for (int32_t j = 1; j < rowCount; ++j) {
            // Slot rows start below the strip: page 2, row 5 is 2 * 20 + 5 - 1 = slot 44.
            const int32_t index = slotPage * kPageSize + j - 1;
            // The last page may be part full. With 45 slots, row 6 of page 2 gives index 45 and
            // ends the list.
            if (index >= n) break;
            const int32_t y = listY + j * rowHeight;
            if (!rowVisible(y)) continue;
            paintItemRow(g, box[size_t(index)].get(), listX, y, j == selectedRow, true, false);
        }
    });
    endList(g);
    paintScrollArrows(g);
}

// There is no page strip here, so row and slot number are the same. Null slots are passed on,
// since paintItemRow paints them as empty rows. The chosen disciple object must exist.
void TabPanel::paintPetEquipment(DrawContext& g, bool second) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const auto& worn = (second ? Char::pet2() : Char::pet())->worn;
    for (int32_t i = 0; i < int32_t(worn.size()); ++i) {
        const int32_t y = listY + i * rowHeight;
        if (rowVisible(y)) paintItemRow(g, worn[size_t(i)].get(), listX, y, i == selectedRow, false, true);
    }
    endList(g);
    paintScrollArrows(g);
}

// ---------------------------------------------------------------- the shop

void TabPanel::paintShop(DrawContext& g) {
    // The last tab of a shop other than kind 2 is the player's own bag when there is no second
    // panel; with three labels that is tab 2. paintBag opens and closes its own list, so this
    // hands over before beginList.
    if (panelType == SHOP && currentTab == int32_t(tabLabels.size()) - 1 && !GameCanvas::panel2 && shopKind != 2) {
        paintBag(g);
        return;
    }
    // Opened without a scroll offset so that the pull hints keep their place; the scroll is
    // applied further down by g.translate.
    beginList(g, listX, listY, listW, listH, 0, 0);
    // A return inside this block leaves the lambda alone, so endList below still closes the list
    // on the early exits.
    guard::run("TabPanel.paintShop", [&] {
        const auto me = Char::me();
        const bool second = isSecondPanel();
        const bool browsing = shopKind == 2 && currentTab <= 3 && !second;
        const auto& tabs = me->shopTabs;
        const auto tabList = [&](size_t t) -> const std::vector<std::shared_ptr<Item>>* {
            return t < tabs.size() ? &tabs[t] : nullptr;
        };
        const int32_t cx = listX + listW / 2;
        const auto nothingOnSale = [&] { paintText(g, 14, "Chưa có vật phẩm rao bán", cx, listY + listH / 2 - 10, FontStyle::CENTER); };
        if (GameCanvas::panel.get() == this && shopKind == 2) {
            // Pulling past an end shows the prompt for the first 50 pixels and the spinner after
            // that, so the farther limit is tested first. With scrollMax 200, scrollY 230 shows
            // the prompt and 251 the spinner.
            if (currentTab <= 3 && GameCanvas::isTouch) {
                if (scrollY < -50) GameCanvas::drawSpinner(cx, listY + 30, g);
                else if (scrollY < 0) paintText(g, 14, "Kéo xuống để cập nhật thêm", cx, listY + 15, FontStyle::CENTER);
                else if (scrollY > scrollMax + 50) GameCanvas::drawSpinner(cx, listY + listH - 30, g);
                else if (scrollY > scrollMax) paintText(g, 14, "Kéo lên để cập nhật thêm", cx, listY + listH - 25, FontStyle::CENTER);
            }
            const auto* shown = currentTab >= 0 ? tabList(size_t(currentTab)) : nullptr;
            // SIDE_SHOP is left out because it takes its rows from tab 4 further down, whatever
            // currentTab says.
            if ((!shown || shown->empty()) && panelType != SIDE_SHOP) {
                nothingOnSale();
                return;
            }
        }
        g.translate(0, -scrollY);
        const bool ownListing = shopKind == 2 && (second || currentTab == 4 || panelType == SIDE_SHOP);
        const auto* list = currentTab >= 0 ? tabList(size_t(currentTab)) : nullptr;
        if (shopKind == 2 && (currentTab == 4 || panelType == SIDE_SHOP)) {
            list = tabList(4);
            if (!list || list->empty()) {
                nothingOnSale();
                return;
            }
        }
        if (!list) return;
        const int32_t R = listX + listW;
        for (int32_t i = 0; i < int32_t(list->size()); ++i) {
            const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
            if (!rowVisible(y)) continue;
            const bool selected = i == selectedRow;
            fill(g, selected ? 0xF9FF4A : 0xE7DFD2, x + 26, y, listW - 26, h);
            fill(g, selected ? 0x919600 : 0x987B55, x, y, 24, h);
            const Item* item = (*list)[size_t(i)].get();
            if (!item || !item->template_) continue;
            FontStyle* base = colourFont(item->panelFlag && browsing ? 7 : 12);
            drawWith(g, nameFont(*item, base), itemName(*item, false), x + 31, y + 1, FontStyle::LEFT);
            if (!item->options.empty() && (shopKind != 2 || item->shopMark <= 1))
                paintText(g, worseThanWorn(*item) ? 15 : 16, optionLine(*item, 1, false), x + 31, y + 11, FontStyle::LEFT);
            if (item->panelValue > 0) {
                ImageLoader::drawSmallImage(g, item->badgeIconId, R - 7, y + 9, 0, kCentre);
                paintText(g, 2, GameUtil::bigAmountText(item->panelValue), R - 15, y + 1, FontStyle::RIGHT);
            }
            const bool gold = item->priceGold > 0, gems = item->priceGems > 0;
            // A price of -1 stands for unset in the listings below. It passes the test against 0
            // but is neither gold nor gems here, so no price is drawn for it. In shop kind 2 this
            // block serves browsing alone.
            if ((item->priceGold != 0 || item->priceGems != 0) && (shopKind != 2 || browsing)) {
                const auto& goldImage = browsing ? imgGoldBar : imgGold;
                const auto amount = [&](int64_t v) {
                    return browsing ? GameUtil::compactAmountText(v) : GameUtil::bigAmountText(v);
                };
                // Style 1 marks a price above what the player holds. With 4 gold bars a price of 5
                // gets style 1 and a price of 4 keeps style 4, as the comparison is strict.
                const int32_t goldStyle = browsing && me->goldBarCount < item->priceGold ? 1 : 4;
                const int32_t gemStyle = browsing && me->gems < item->priceGems ? 1 : 7;
                if (gold && gems) {
                    g.drawImage(goldImage, R - 7, y + 7, kCentre);
                    paintText(g, goldStyle, amount(item->priceGold), R - 15, y + 1, FontStyle::RIGHT);
                    g.drawImage(imgGem, R - 7, y + 18, kCentre);
                    paintText(g, gemStyle, amount(item->priceGems), R - 15, y + 12, FontStyle::RIGHT);
                } else if (gold || gems) {
                    g.drawImage(gold ? goldImage : imgGem, R - 7, y + 7, kCentre);
                    paintText(g, gold ? goldStyle : gemStyle, amount(gold ? item->priceGold : item->priceGems), R - 15,
                              y + 1, FontStyle::RIGHT);
                    // The font of style 1 is fetched for its height alone, to put the label just
                    // under the price.
                    if (browsing && showSeller && item->shopLabel != me->name)
                        if (FontStyle* red = colourFont(1)) paintText(g, 7, item->shopLabel, R, y + 1 + red->getHeight(), FontStyle::RIGHT);
                }
            }
            paintItemCell(g, *item, x, y, 24, h, false);
            if (item->blink && GameCanvas::gameTick % 10 > 5) g.drawImage(imgNew, x + 12, y + 19, kCentre);
            if (ownListing && (item->shopMark == 1 || item->shopMark == 2)) {
                const bool onSale = item->shopMark == 1;
                paintText(g, onSale ? 17 : 2, onSale ? "Đang bán" : "Đã bán", R - 5, y + 1, FontStyle::RIGHT);
                // Gold is looked at first, so a listing with both prices set shows gold alone; the
                // gem price appears when gold is -1.
                if (item->priceGold != -1) {
                    g.drawImage(imgGoldBar, R - 7, y + (onSale ? 19 : 17), kCentre);
                    paintText(g, 4, GameUtil::compactAmountText(item->priceGold), R - 15, y + (onSale ? 13 : 11), FontStyle::RIGHT);
                } else if (item->priceGems != -1) {
                    g.drawImage(imgLockedGem, R - 7, y + 17, kCentre);
                    paintText(g, 1, GameUtil::compactAmountText(item->priceGems), R - 15, y + 11, FontStyle::RIGHT);
                }
            }
        }
    });
    endList(g);
    paintScrollArrows(g);
}

// ---------------------------------------------------------------- the bag

void TabPanel::paintBag(DrawContext& g) {
    if (!isFigureBag()) {
        paintBagList(g);
        return;
    }
    const auto me = Char::me();
    const auto& worn = me->worn;
    const auto& bag = me->bag;
    const int32_t W = int32_t(worn.size()), B = int32_t(bag.size());
    // Grid rows for the worn slots from number 15 on, five to a row and rounded up: 16 slots give
    // 5 / 5 = 1, 20 give 9 / 5 = 1 and 21 give 10 / 5 = 2.
    const int32_t E = W >= 16 ? (W - 11) / 5 : 0;
    // Six rows for the figure block, E rows of further worn slots, the bag rows rounded up, and
    // two spare rows. With W = 16 and 23 bag slots that is 1 + 4 + 9 = 14.
    rowCount = E + B / 5 + (B % 5 != 0 ? 9 : 8);
    scrollMax = std::max(0, rowHeight * rowCount - listH);
    // Fewer slots can leave the old scroll past the end. scrollTarget is pulled back with scrollY
    // so that the two agree, and before beginList is handed the offset.
    if (scrollY > scrollMax) scrollTarget = scrollY = scrollMax;
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const int32_t L = listX + 4, Rt = listX + listW - 38;
    // 174 is five slots of 34 at a step of 35, that is 4 * 35 + 34; the rest of the width is split
    // evenly on both sides.
    const int32_t G = listX + (listW - 174) / 2;
    // Step of the three 30 pixel slots between the columns. At listW 174 it is 32, so they start
    // at 42, 74 and 106 and end at 136, where the right column begins.
    const int32_t S = listW - 174 > 3 ? 30 + (listW - 174) / 2 : 32;
    const int32_t top = listY - scrollY + 2, height = 5 * rowHeight - 4;
    if (top + height > listY && top < listY + listH) {
        const int32_t px = listX + (listW - 80) / 2 + 55, py = listY + (5 * rowHeight - 4) / 2 + 59;
        // The scaling is for the figure alone. The matrix is put back before the slots are
        // painted, or they would shrink to 0.85 as well.
        const host::Affine2 before = g.matrix();
        g.scaleAbout(0.85f, px, py);
        guard::run("TabPanel.paintFigure", [&] { me->paintBody(g, px, py, 1, me->frame, true); });
        g.setMatrix(before);
    }
    guard::run("TabPanel.paintBagSlots", [&] {
        const auto slot = [&](const Item* item, int32_t x, int32_t y, int32_t size, bool selected) {
            if (rowVisible(y)) paintItemSlot(g, item, x, y, size, rowHeight - 1, selected);
        };
        // Fifteen fixed places round the figure: 0 to 4 down the left, 5 to 9 down the right, 10
        // at the bottom left, 11 to 13 in the middle and 14 at the bottom right. Places without a
        // worn slot are drawn empty.
        for (int32_t s = 0; s < 15; ++s) {
            int32_t x = L, y = listY + 5 * rowHeight, size = 34;
            if (s < 5) y = listY + s * rowHeight;
            else if (s < 10) x = Rt, y = listY + (s - 5) * rowHeight;
            else if (s >= 11 && s <= 13) x = listX + 42 + (s - 11) * S, size = 30;
            else if (s == 14) x = Rt;
            // selectedRow counts the bag on from W, so a place past the worn slots must not light
            // up: with W = 12, row 13 is bag slot 1 and not place 13.
            slot(s < W ? worn[size_t(s)].get() : nullptr, x, y, size, s < W && s == selectedRow);
        }
        for (int32_t s = 15; s < W; ++s) {
            const int32_t k = s - 15;
            slot(worn[size_t(s)].get(), G + 35 * (k % 5), listY + rowHeight * (6 + k / 5), 34, s == selectedRow);
        }
        // Bag slots follow after E more rows and a gap of 10 pixels. With W = 16 and E = 1, slot 7
        // is in column 2 of row 8 and is selected by selectedRow 23.
        for (int32_t i = 0; i < B; ++i)
            slot(bag[size_t(i)].get(), G + 35 * (i % 5), listY + rowHeight * (E + 6 + i / 5) + 10, 34, W + i == selectedRow);
    });
    endList(g);
    paintScrollArrows(g);
}

// Worn slots and bag slots form one run that is cut into pages, so pagedRows gets their sum and a
// page can hold rows of both.
void TabPanel::paintBagList(DrawContext& g) {
    const auto me = Char::me();
    const auto& worn = me->worn;
    const auto& bag = me->bag;
    const int32_t W = int32_t(worn.size());
    const int32_t total = W + int32_t(bag.size());
    rowCount = pagedRows(total);
    // An empty bag has no page: the strip is not drawn and nothing is divided by its count.
    if (slotPageCount > 0) pageButtonWidth = listW / slotPageCount;
    // The strip is painted before beginList and so stays in place while the rows scroll; the list
    // window starts 21 pixels lower to make room for it.
    for (int32_t i = 0; i < slotPageCount; ++i) {
        const bool current = i == slotPage;
        const int32_t up = current && selectedRow == 0 && GameCanvas::gameTick % 10 < 7 ? 1 : 0;
        const int32_t x = listX + i * pageButtonWidth;
        fill(g, current ? 0xF9FF4A : 0xEFECE7, x, listY - 1 - up, pageButtonWidth - 1, 21);
        if (current) fill(g, 0xCE5E0C, x, listY + 17 - up, pageButtonWidth - 1, 3);
        std::string& label = lineText[0];
        label.clear();
        appendNumber(label, i + 1);
        paintText(g, 14, label, x + pageButtonWidth / 2, listY + 1 - up, FontStyle::CENTER);
    }
    beginList(g, listX, listY + 21, listW, listH - 21, 0, -scrollY);
    guard::run("TabPanel.paintBagList", [&] {
        const bool figure = isFigureBag();
        const bool combining = GameCanvas::panel && GameCanvas::panel->panelType == COMBINE;
        for (int32_t r = 1; r < rowCount; ++r) {
            const int32_t y = listY + r * rowHeight, x = listX, h = rowHeight - 1;
            if (!rowVisible(y)) continue;
            const bool wornRow = isWornRow(r, slotPage, W);
            // Without the figure view, row 3 of page 0 is worn slot 2, because row 0 is the strip;
            // with it, row 3 is slot 3.
            const int32_t index = wornRow ? r + kPageSize * slotPage - (figure ? 0 : 1) : bagIndex(r, slotPage, W);
            const auto& slots = wornRow ? worn : bag;
            // Past the last slot the list ends (a slot that is only empty is drawn empty).
            if (index < 0 || index >= int32_t(slots.size())) break;
            const Item* item = slots[size_t(index)].get();
            const bool selected = r == selectedRow;
            fill(g, selected ? 0xF9FF4A : wornRow ? 0xE7DFD2 : 0xEFECE7, x + 36, y, listW - 36, h);
            int32_t cell = selected ? 0x919600 : wornRow ? 0x987B55 : 0xB49F84;
            if (item && item->template_) {
                cell = gradeCellColour(*item, cell);
                // Comes after gradeCellColour so that an item on the automatic list shows this
                // colour instead of its grade.
                if (ModSettings::autoItems.contains(ItemAuto{item->template_->iconId, item->template_->templateId}))
                    cell = selected ? kAutoItemColoursSelected[1] : kAutoItemColours[1];
            }
            fill(g, cell, x, y, 34, h);
            if (!item || !item->template_) continue;
            if (item->isLocked && combining) fill(g, selected ? 0x6B6F0B : 0x5C482D, x, y, 34, h);
            drawWith(g, nameFont(*item, colourFont(12)), itemName(*item, false), x + 41, y + 1, FontStyle::LEFT);
            paintText(g, worseThanWorn(*item) ? 15 : 16, optionLine(*item, 2, false), x + 41, y + 11, FontStyle::LEFT);
            paintItemCell(g, *item, x, y, 34, h, true);
        }
    });
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintItemSlot(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h, bool selected) {
    // The selection fill is one pixel larger on each side and lies under the slot. The slot goes
    // over it with an alpha of 0.2 or 0.3, so the yellow shows as a frame and through the slot.
    if (selected) fill(g, 0xF9FF4A, x - 1, y - 1, w + 2, h + 2);
    int32_t colour = 0x5C482D;
    float alpha = 0.2f;
    if (item) {
        if (const int32_t c = gradeCellColour(*item, -1); c != -1) {
            colour = c;
            alpha = 0.3f;
        }
    }
    g.fillRectAlpha(x, y, w, h, colour, alpha);
    if (!item || !item->template_) return;
    // Conversion to int cuts toward zero, so the icon moves between -1, 0 and 1: tick 3 gives 2 *
    // sin(0.6) = 1.13 and thus 1. One swing takes about 31 ticks.
    const int32_t bob = selected ? int32_t(2 * std::sin(0.2 * GameCanvas::gameTick)) : 0;
    paintItemCell(g, *item, x, y, w, h, true, bob);
    if (item->blink && GameCanvas::gameTick % 10 > 5)
        g.drawImage(imgNew, x + w - 2, y + 2, DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
}

// Moves groups of dots clockwise along the border, one pixel a tick. A dot's place is a distance
// along the perimeter from the top left corner, which the branches turn into an offset on one of
// the four sides.
void TabPanel::paintBorderSparkle(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t count,
                                  int32_t grade) {
    // A grade outside the shade table draws nothing.
    if (count <= 0 || grade < 0 || grade >= int32_t(kBorderRamps.size()) || w <= 0 || h <= 0) return;
    const int32_t perimeter = 2 * (w + h);
    const int32_t spacing = perimeter / count;
    // More than four groups get tails of two dots, fewer groups one dot for each entry of
    // kBorderDotSizes. A row of kBorderRamps needs a shade for each dot.
    sparkleTrail = count > 4 ? 2 : int32_t(kBorderDotSizes.size());
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t k = 0; k < sparkleTrail; ++k) {
            const int32_t s = kBorderDotSizes[size_t(k)];
            const int32_t m = s < 2 ? 1 : s / 2 + 1;
            // Dot k runs 4 * k pixels behind the head of its group. For 34 by 24 and 4 groups the
            // spacing is 116 / 4 = 29; at tick 10 the second dot of group 1 is at 29 + 10 - 4 =
            // 35, one pixel down the right side.
            const int32_t p = spacing * i + GameCanvas::gameTick - 4 * k;
            const int32_t q = p % perimeter;
            // A C++ remainder keeps the sign of p, so trailing dots can give q below zero in the
            // first ticks. The test stands first because q < w would take those values too.
            if (q < 0) {
                sparkleOffsetX = 0;
                sparkleOffsetY = h - m - (p - 2 * w) % h;
            } else if (q < w) {
                sparkleOffsetX = q;
                sparkleOffsetY = 0;
            } else if (q < w + h) {
                sparkleOffsetX = w - m;
                sparkleOffsetY = q - w;
            } else if (q < 2 * w + h) {
                sparkleOffsetX = w - m - (q - w - h);
                sparkleOffsetY = h - m;
            } else {
                sparkleOffsetX = 0;
                sparkleOffsetY = h - m - (q - 2 * w - h);
            }
            fill(g, kBorderRamps[size_t(grade)][size_t(k)], x + sparkleOffsetX, y + sparkleOffsetY, s, s);
        }
    }
}
