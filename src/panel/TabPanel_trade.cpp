// The trade's offer lists: one row per offered item, then the money row, the lock row with the
// lock button and the partner row with the button that finishes the trade (the own list only).
#include <string>

#include "base/VargoUtil.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "world/Item.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
// A locked offer greys its item and money rows whatever the selection or the grade.
constexpr int32_t kLocked = 0xD1C9BB;
constexpr int32_t kRowBack = 0xE7DFD2;

void fill(DrawContext& g, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setColor(colour);
    g.fillRect(x, y, w, h);
}

}  // namespace

void TabPanel::paintTrade(DrawContext& g, bool own) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const auto& offer = own ? tradeOwnItems : tradeOtherItems;
    const int64_t gold = own ? tradeOwnGold : tradeOtherGold;
    const int32_t right = listX + listW;
    // The button of the lock and partner rows with its caption.
    const auto button = [&](const char* caption, int32_t y, bool selected) {
        g.drawImage(selected ? GameScr::imgButtonLF2 : GameScr::imgButtonL2, right - 5, y + 2,
                    DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
        paintText(g, selected ? 6 : 5, caption, right - 22, y + 7, FontStyle::CENTER);
    };
    for (int32_t i = 0; i < rowCount; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!rowVisible(y)) continue;
        const int32_t h = rowHeight - 1, m = h / 2;
        const bool selected = i == selectedRow;
        if (i == rowCount - 1) {
            // The other side's list leaves its partner row blank.
            if (!own) continue;
            fill(g, kRowBack, listX, y, listW, h);
            if (tradeLocked && otherTradeLocked) {
                button("Xong", y, selected);
                paintText(g, 14, "Đối phương đã khóa giao dịch", listX + 5, y + m - 4, FontStyle::LEFT);
            } else {
                paintText(g, 14, otherTradeLocked ? "Đối phương đã khóa giao dịch" : "Đối phương chưa khóa giao dịch",
                          listX + listW / 2, y + m - 4, FontStyle::CENTER);
            }
            continue;
        }
        if (i == rowCount - 2) {
            if (!own) {
                paintText(g, 5, otherTradeLocked ? "Đã khóa giao dịch" : "Chưa khóa giao dịch", listX + listW / 2, y + m - 4,
                          FontStyle::CENTER);
                continue;
            }
            fill(g, kRowBack, listX, y, listW, h);
            if (tradeConfirmed) continue;
            button(tradeLocked ? "Hủy" : "Khóa", y, selected);
            paintText(g, 14, tradeLocked ? "Bạn đã khóa giao dịch" : "Bạn chưa khóa giao dịch", listX + 5, y + m - 4,
                      FontStyle::LEFT);
            continue;
        }
        const int32_t textCell = tradeLocked ? kLocked : selected ? 0xF9FF4A : kRowBack;
        if (i == rowCount - 3) {
            fill(g, textCell, listX + 36, y, listW - 36, h);
            fill(g, tradeLocked ? kLocked : selected ? 0x6F6455 : 0x987B55, listX, y, 34, h);
            g.drawImage(imgGold, listX + 17, y + m, kCentre);
            std::string& amount = lineText[2];
            amount = VargoUtil::dottedAmount(gold);
            amount += " vàng";
            paintText(g, 12, amount, listX + 41, y + 11, FontStyle::LEFT);
            paintText(g, 17, "Số tiền giao dịch", listX + 41, y, FontStyle::LEFT);
            continue;
        }
        // An offer emptied since the list was sized ends the painting, without the arrows.
        if (offer.size() == 0) {
            endList(g);
            return;
        }
        fill(g, textCell, listX + 36, y, listW - 36, h);
        const auto item = offer.get(i);
        const int32_t plain = selected ? 0x919600 : 0x987B55;
        fill(g, tradeLocked ? kLocked : item ? gradeCellColour(*item, plain) : plain, listX, y, 34, h);
        if (!item || !item->template_) continue;
        if (FontStyle* f = nameFont(*item, colourFont(12))) f->drawString(g, itemName(*item, false), listX + 41, y + 1, FontStyle::LEFT);
        if (!item->options.empty())
            paintText(g, worseThanWorn(*item) ? 15 : 16, optionLine(*item, item->options.size(), true), listX + 41, y + 11,
                      FontStyle::LEFT);
        paintItemCell(g, *item, listX, y, 34, h, true);
    }
    endList(g);
    paintScrollArrows(g);
}
