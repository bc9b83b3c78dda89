// The trade's offer lists on recorded calls: the three fixed rows of an empty offer, the greyed rows
// of a locked one, the confirmed lock row, the other side's list, the name line's upgrade suffix and
// grade, the quantity and an offer emptied since it was sized.
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"

using paneltest::items;
using paneltest::PanelPaint;

namespace {

ItemOption option(int32_t id, int32_t param, const std::string& name) {
    ItemOption o;
    o.param = param;
    o.optionTemplate = std::make_shared<ItemOptionTemplate>(id, name, 0);
    return o;
}

}  // namespace

class PanelTrade : public PanelPaint {
protected:
    // The own offer of the first panel with the items, sized as the trade tab sizes it.
    TabPanel& offer(int n) {
        auto& p = panel();
        p.panelType = TabPanel::TRADE;
        p.setType(0);
        p.tradeOwnItems.clear();
        for (const auto& item : items(n)) p.tradeOwnItems.add(item);
        p.sizeTradeList(true);
        p.scrollY = 0;
        p.selectedRow = -1;
        return p;
    }
    void paint(TabPanel& p, bool own) {
        paintWith([&p, own](DrawContext& g) { p.paintTrade(g, own); });
    }
    // The row a fill or label at y lies in.
    int rowOf(const TabPanel& p, int y) const { return (y - p.listY) / p.rowHeight; }
};

TEST_F(PanelTrade, AnEmptyOfferHasTheMoneyRowTheLockRowAndThePartnerRow) {
    auto& p = offer(0);
    ASSERT_EQ(p.rowCount, 3);
    p.tradeOwnGold = 1234567;
    paint(p, true);
    const auto money = labelsStarting("1.234.567");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].text, "1.234.567 vàng");
    EXPECT_EQ(rowOf(p, money[0].y), 0);
    EXPECT_EQ(money[0].x, p.listX + 41);
    const auto you = labelsStarting("Bạn");
    ASSERT_EQ(you.size(), 1u);
    EXPECT_EQ(you[0].text, "Bạn chưa khóa giao dịch");
    EXPECT_EQ(rowOf(p, you[0].y + 4), 1);
    EXPECT_TRUE(drew("Khóa"));
    const auto other = labelsStarting("Đối phương");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].text, "Đối phương chưa khóa giao dịch");
    EXPECT_EQ(other[0].x, p.listX + p.listW / 2) << "centred without the finish button";
    EXPECT_EQ(rowOf(p, other[0].y + 4), 2);
    EXPECT_FALSE(drew("Xong"));
    // Lock and partner rows fill the whole width.
    EXPECT_EQ(fillsOf(0xE7DFD2).size(), 3u) << "the money row's text cell and the two fixed rows";
    for (const auto& f : fillsOf(0xE7DFD2))
        if (f.x == p.listX) EXPECT_EQ(f.w, p.listW);
}

TEST_F(PanelTrade, ALockedOfferIsGreyedEvenOnTheSelectedRowAndItsButtonUnlocks) {
    auto& p = offer(2);
    p.tradeOwnItems.get(0)->options = {option(72, 11, "Cấp #")};
    p.tradeLocked = true;
    p.selectedRow = 0;
    paint(p, true);
    // Two cells in each of the two item rows and the money row.
    EXPECT_EQ(fillsOf(0xD1C9BB).size(), 6u);
    EXPECT_TRUE(fillsOf(0xF9FF4A).empty()) << "the lock wins over the selection";
    EXPECT_TRUE(fillsOf(TabPanel::gradeColor(5)).empty()) << "and over the grade";
    EXPECT_TRUE(drew("Hủy"));
    EXPECT_TRUE(drew("Bạn đã khóa giao dịch"));

    // Both sides locked: the partner row's button finishes the trade; once confirmed the lock row
    // shows only its background.
    p.otherTradeLocked = true;
    p.tradeConfirmed = true;
    paint(p, true);
    EXPECT_TRUE(drew("Xong"));
    const auto other = labelsStarting("Đối phương");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].text, "Đối phương đã khóa giao dịch");
    EXPECT_EQ(other[0].x, p.listX + 5) << "left of the button";
    EXPECT_FALSE(drew("Hủy"));
    EXPECT_TRUE(labelsStarting("Bạn").empty());
}

TEST_F(PanelTrade, TheOtherSidesListShowsItsLockStateAndLeavesTheLastRowBlank) {
    auto& p = offer(0);
    p.tradeOtherItems.clear();
    for (const auto& item : items(1)) p.tradeOtherItems.add(item);
    p.sizeTradeList(false);
    ASSERT_EQ(p.rowCount, 4);
    for (const bool locked : {false, true}) {
        p.otherTradeLocked = locked;
        paint(p, false);
        const auto state = labelsStarting(locked ? "Đã khóa" : "Chưa khóa");
        ASSERT_EQ(state.size(), 1u) << locked;
        EXPECT_EQ(state[0].colour, style(5));
        EXPECT_EQ(rowOf(p, state[0].y + 4), 2);
        EXPECT_TRUE(labelsStarting("Đối phương").empty());
        EXPECT_FALSE(drew("Khóa") || drew("Hủy") || drew("Xong"));
        for (const auto& f : fills()) EXPECT_LT(rowOf(p, f.y), 2) << "no background below the money row";
    }
    EXPECT_TRUE(drew("[0] Đồ 0"));
}

TEST_F(PanelTrade, AnItemRowShowsItsUpgradeItsGradeAndItsQuantity) {
    auto& p = offer(3);
    p.tradeOwnItems.get(0)->options = {option(72, 3, "Cấp #")};
    p.tradeOwnItems.get(1)->options = {option(72, 11, "Cấp #"), option(0, 40, "Tấn công +#")};
    p.tradeOwnItems.get(2)->quantity = 2;
    paint(p, true);
    const auto names = labelsStarting("[");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, "[0] Đồ 0 [+3]");
    EXPECT_EQ(names[1].text, "[1] Đồ 1 [+11]");
    EXPECT_TRUE(drew("Cấp 11,Tấn công +40"));
    // +3 keeps the plain box, +11 takes grade 5's colour.
    ASSERT_EQ(fillsOf(TabPanel::gradeColor(5)).size(), 1u);
    EXPECT_EQ(rowOf(p, fillsOf(TabPanel::gradeColor(5))[0].y), 1);
    EXPECT_EQ(fillsOf(0x987B55).size(), 3u) << "rows 0 and 2 and the money row";
    const auto quantity = labelsStarting("2");
    ASSERT_EQ(quantity.size(), 1u);
    EXPECT_EQ(quantity[0].x, p.listX + 34);
    EXPECT_EQ(rowOf(p, quantity[0].y), 2);
    EXPECT_TRUE(labelsStarting("1").empty()) << "a single item shows no number";
}

TEST_F(PanelTrade, AnOfferEmptiedSinceItWasSizedEndsAtItsFirstRow) {
    auto& p = offer(2);
    p.tradeOwnItems.clear();
    paint(p, true);
    EXPECT_TRUE(labels().empty());
    EXPECT_TRUE(fills().empty());
    EXPECT_TRUE(pictures().empty()) << "no scroll arrows";
}
