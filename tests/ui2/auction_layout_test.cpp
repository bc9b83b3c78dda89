// The auction window's pictures and texts where its layout puts them, on recorded draw calls at
// zoom 1: the window, the tabs, the header, the rows (background colours, names, prices, the time
// column, the row buttons), the empty list's text, the scroll range, and the post form's inputs,
// labels and fee lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AuctionFixture.h"
#include "game/GameFixture.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "ui2/IvraImages.h"
#include "world/MapFixture.h"

using auctiontest::Snapshot;
using auctiontest::snapshot;
using host::testing::DrawCall;

namespace {

// Each test opens the panel on a prepared snapshot, paints one frame through record(), and then
// searches the kept draw calls for labels, images and fills. Sizes are taken from the panel itself
// and positions are recomputed in the test, so a moved element shows as a difference. The helpers
// read the last recorded frame only: after a reply, a scroll or a canvas change, record() has to
// run again before anything is looked up.
class AuctionLayoutTest : public auctiontest::AuctionTest {
protected:
    // The canvas is set after the base set-up. Its size fixes the centre, 320 and 180, from which
    // the first test computes the window's place.
    void SetUp() override {
        AuctionTest::SetUp();
        DrawContext::zoom = 1;
        gametest::setCanvas(640, 360);
    }
    // The panel is updated before it paints, so the frame shows the state after a tick. Emplacing
    // the scope ends the earlier recording, so calls from two frames are never mixed.
    void record(AuctionPanel& p) {
        p.update();
        scope.emplace();
        DrawContext g;
        p.paintPanel(g);
        calls = scope->rec().calls();
    }
    // The match is on the whole text, and a shadowed text gives two entries, one for the shadow
    // and one for the text itself.
    std::vector<DrawCall> labels(const std::string& text) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.op == DrawCall::Op::DrawLabel && c.text == text) out.push_back(c);
        return out;
    }
    // The first label with the text in the main style (a shadowed text comes after its shadow).
    std::optional<DrawCall> label(const std::string& text) const {
        // The shadow is recognised by its colour 0x303030 alone, so a text really drawn in that
        // colour would count as absent.
        for (const DrawCall& c : labels(text))
            if (hex(c.style.colour) != 0x303030) return c;
        return std::nullopt;
    }
    // A call's position is relative to its innermost clip, so that clip's origin is added; with no
    // clip it is already a canvas position. A call at 47 inside a clip starting at 200 gives 247.
    static int absX(const DrawCall& c) { return int(c.dst.x) + (c.clipChain.empty() ? 0 : c.clipChain.back().x); }
    static int absY(const DrawCall& c) { return int(c.dst.y) + (c.clipChain.empty() ? 0 : c.clipChain.back().y); }
    // Turns the left edge of a label's box, taken to be as wide as the canvas, into the point the
    // text is aligned on. On a canvas 640 wide, a centred label whose box starts at -10 is
    // anchored at 310. The width is read now, so the canvas must still be the one recorded.
    static int anchorX(const DrawCall& c) {
        const int w = GameCanvas::width;
        return absX(c) + (c.style.align == host::Align::UpperRight ? w : c.style.align == host::Align::UpperCenter ? w / 2 : 0);
    }
    // A text's colour, given in 256ths.
    static int32_t hex(const host::Rgba& c) {
        // A component of 1.0 would give 256 and spill into the next byte, hence the limit of 255.
        const auto byte = [](float v) { return std::min(255, int32_t(v * 256.f + 0.5f)); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
    // Finds an image by its texture, whether drawn whole or as a region, and gives canvas
    // positions in drawing order. An image that was not drawn gives an empty list.
    std::vector<maptest::Blit> of(const std::string& image) const {
        std::vector<maptest::Blit> out;
        const uint64_t id = maptest::textureOf(IvraImages::getImage(image));
        for (const DrawCall& c : calls) {
            if (c.textureId != id || (c.op != DrawCall::Op::DrawTexture && c.op != DrawCall::Op::DrawTextureRegion))
                continue;
            out.push_back({c.textureId, 0, 0, int(c.dst.w), int(c.dst.h), absX(c), absY(c)});
        }
        return out;
    }
    // The texture a fill of that colour is drawn with (fills are one-pixel colour textures).
    uint64_t fillOf(int32_t rgb) {
        // The probe fill goes to the live recorder, not to the copied calls, so it can't turn up
        // in rowFills(). It needs an earlier record(), because the scope is empty until then.
        DrawContext g;
        g.setColor(rgb);
        g.fillRect(0, 0, 1, 1);
        return scope->rec().calls().back().textureId;
    }
    // The row fills across the viewport, top to bottom, cut to it: their tops, bottoms and textures.
    struct Fill {
        // Canvas positions; bottom is the top plus the height, so it lies just past the last
        // pixel.
        int top, bottom;
        uint64_t texture;
        bool operator==(const Fill&) const = default;
    };
    // A row's background is told from other fills by being exactly as wide as the viewport and at
    // most 38 high. Rows cut by the viewport's edge are lower than 38 and still count.
    std::vector<Fill> rowFills(const IntRect& v) const {
        std::vector<Fill> out;
        for (const DrawCall& c : calls)
            if (c.op == DrawCall::Op::DrawTexture && int(c.dst.w) == v.w && c.dst.h > 0 && c.dst.h <= 38)
                out.push_back({absY(c), absY(c) + int(c.dst.h), c.textureId});
        return out;
    }
    // With a viewport from 100 to 230, a row at 90 is expected from 100 to 128. A row wholly
    // outside would come out with its bottom above its top, so pass only rows that overlap the
    // viewport.
    static Fill cut(const IntRect& v, int top, uint64_t texture) {
        return {std::max(top, v.y), std::min(top + 38, v.y + v.h), texture};
    }

    // Optional, so that one test can record several frames, each with a fresh recorder.
    std::optional<mediatest::RecordingScope> scope;
    std::vector<DrawCall> calls;
};

TEST_F(AuctionLayoutTest, TheListViewStandsWhereItsLayoutSays) {
    // One listing for each look of a row: open without a buy-out, led by the player, not yet
    // started, won and lost. The first two set no end time, so the 10' expected below comes from
    // the snapshot's default.
    AuctionPanel& p = opened(Snapshot{
        .listings = {{.id = 1, .start = 10, .step = 2, .buyout = 0, .seller = "Mộc Lan"},
                     {.id = 2, .start = 10, .step = 5, .buyout = 1500, .current = 1234, .leading = true, .joined = true},
                     {.id = 3, .start = 30, .msToStart = 150000},
                     {.id = 4, .msToEnd = 0, .settled = true, .leading = true, .joined = true, .awaitingMail = true},
                     {.id = 5, .msToEnd = 0, .settled = true, .joined = true, .msToRemoval = 45000}}});
    record(p);
    const int32_t cx = 320, cy = 180;
    EXPECT_EQ(p.panelX, cx - p.panelW / 2 + 10);
    EXPECT_EQ(p.panelY, cy - p.panelH / 2 - 8);
    EXPECT_EQ(p.contentX, cx - p.panelW / 2 + 19);
    EXPECT_EQ(p.contentY, cy - p.panelH / 2 + 21);
    const auto window = of("72.png");
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].x, p.panelX);
    EXPECT_EQ(window[0].y, p.panelY);

    // The world tab active with its caption, the other two inactive with their icons.
    const auto active = of("75.png"), inactive = of("74.png");
    ASSERT_EQ(active.size(), 1u);
    ASSERT_EQ(inactive.size(), 2u);
    EXPECT_EQ(active[0].x, p.panelX - active[0].w + 40);
    // The world tab is the second one, so it lies one pitch, its height plus 10, below the first
    // tab at 55.
    EXPECT_EQ(active[0].y, p.panelY + 55 + (active[0].h + 10));
    EXPECT_EQ(inactive[0].y, p.panelY + 55);
    ASSERT_TRUE(label("Thế giới"));
    EXPECT_EQ(anchorX(*label("Thế giới")), active[0].x + active[0].w / 2);
    // The active tab shows its caption and no icon, the others their icon and no caption.
    EXPECT_FALSE(label("Bang hội"));
    ASSERT_EQ(of("auction_tab_clan.png").size(), 1u);
    ASSERT_EQ(of("auction_tab_event.png").size(), 1u);
    EXPECT_TRUE(of("auction_tab_world.png").empty());

    // The header over its box, each title centred on its column.
    const IntRect v = p.viewport();
    const int32_t R = v.x + v.w;
    EXPECT_EQ(v.x, p.contentX + 42);
    EXPECT_EQ(v.y, p.contentY + 26);
    EXPECT_EQ(v.h, p.contentH - 60);
    // Only the name column stretches with the viewport; the others keep fixed distances from its
    // right edge R. For a viewport 459 wide the name column is 200 wide, and its title is centred
    // at v.x + 102.
    const struct {
        const char* text;
        int32_t x;
    } columns[] = {{"Tên", v.x + 2 + std::max(20, v.w - 259) / 2}, {"Giá hiện tại", R - 234}, {"Bước giá", R - 174},
                   {"Giá chót", R - 121},                          {"Thời gian", R - 69},      {"Hành động", R - 24}};
    for (const auto& c : columns) {
        ASSERT_TRUE(label(c.text)) << c.text;
        EXPECT_EQ(anchorX(*label(c.text)), c.x) << c.text;
    }

    // Rows 41 apart; the won and the lost settled rows in their colours.
    const int32_t top0 = p.contentY + 64 - 38;
    const auto fills = rowFills(v);
    std::vector<Fill> rowsWanted;
    // The first row starts at the viewport's top, as 64 - 38 is the 26 checked above, and a pitch
    // of 41 leaves 3 between rows. Rows starting below the viewport are not expected, and the last
    // one may be cut.
    for (int i = 0; i < 5 && top0 + 41 * i < v.y + v.h; ++i)
        rowsWanted.push_back(cut(v, top0 + 41 * i, fillOf(i == 3 ? 0x22482E : i == 4 ? 0x4A3030 : 0xB88A65)));
    // Four rows are needed for the won row, index 3, to be compared at all; the fifth may not fit.
    ASSERT_GE(rowsWanted.size(), 4u);
    EXPECT_EQ(fills, rowsWanted);

    // Row 0: its name and seller, its prices, "Không" with no buy-out, its time, "Đấu Giá".
    ASSERT_TRUE(label("Vật phẩm 20"));
    EXPECT_EQ(anchorX(*label("Vật phẩm 20")), v.x + 47);
    ASSERT_TRUE(label("Bán: Mộc Lan"));
    EXPECT_EQ(hex(label("Bán: Mộc Lan")->style.colour), 0xEAD7B4);
    EXPECT_EQ(absY(*label("Bán: Mộc Lan")) - absY(*label("Vật phẩm 20")), 13);
    ASSERT_TRUE(label("Không"));
    EXPECT_EQ(anchorX(*label("Không")), R - 121);
    EXPECT_EQ(hex(label("Không")->style.colour), 0xAAAAAA);
    ASSERT_TRUE(label("Đấu Giá"));
    // The button column starts at R - 46 and is 44 wide, so its middle is R - 24, where its header
    // title is centred.
    const ActionButtonLayout one = p.buttonLayout(p.listings[0], AuctionListingState::Bidding, top0, 38, R - 46, 44);
    EXPECT_FALSE(one.hasBuyout);
    EXPECT_EQ(one.button1Y, top0 + 12);
    EXPECT_EQ(anchorX(*label("Đấu Giá")), one.buttonX + 20);
    ASSERT_TRUE(label("10'"));
    EXPECT_EQ(hex(label("10'")->style.colour), 0x81E643);

    // Row 1: the leader's line, the current price grouped, a raise and a buy-out button pair.
    ASSERT_TRUE(label("Bạn đang dẫn"));
    EXPECT_EQ(hex(label("Bạn đang dẫn")->style.colour), 0x81E643);
    ASSERT_TRUE(label("1.234"));
    EXPECT_EQ(anchorX(*label("1.234")), R - 234);
    EXPECT_EQ(hex(label("1.234")->style.colour), 0xFEFE00);
    ASSERT_TRUE(label("1.500"));
    ASSERT_TRUE(label("Tăng Giá"));
    ASSERT_TRUE(label("Mua Đứt"));
    const ActionButtonLayout two =
        p.buttonLayout(p.listings[1], AuctionListingState::Bidding, top0 + 41, 38, R - 46, 44);
    EXPECT_TRUE(two.hasBuyout);
    EXPECT_EQ(two.button1Y, top0 + 41 + 3);
    EXPECT_EQ(two.button2Y, top0 + 41 + 22);
    EXPECT_EQ(absY(*label("Mua Đứt")) - absY(*label("Tăng Giá")), 19);

    // Row 2: waiting, its start time in white and the disabled "Chờ" under the overlay.
    ASSERT_TRUE(label("2'"));
    // 150000 ms are two and a half minutes, shown in whole minutes as 2'.
    EXPECT_EQ(hex(label("2'")->style.colour), 0xFFFFFF);
    ASSERT_TRUE(label("Chờ"));
    EXPECT_FALSE(of("13.png").empty()) << "the disabled button's overlay";
    EXPECT_FALSE(label("Chưa có vật phẩm đấu giá"));
}

TEST_F(AuctionLayoutTest, TheTimeColumnOfEndedRowsAndTheEmptyList) {
    AuctionPanel& p = opened(Snapshot{
        .listings = {{.id = 4, .msToEnd = 0, .settled = true, .leading = true, .joined = true, .awaitingMail = true},
                     {.id = 5, .msToEnd = 0, .settled = true, .joined = true, .msToRemoval = 45000},
                     {.id = 6, .msToEnd = 0, .leading = true},
                     {.id = 7, .msToEnd = 0}}});
    // Listing 6 ended unsettled with the player leading: won; 7 plainly ended.
    p.listings[2].isWon = true;
    record(p);
    struct Case {
        const char* text;
        int32_t colour;
    };
    // The cases follow the order of the listings. Goods still to come by mail show "Chờ thư"
    // although that listing was won too, and 45000 ms to removal show as 45s.
    for (const Case& c : {Case{"Chờ thư", 0xFF9933}, Case{"45s", 0xFF9933}, Case{"Thành công", 0x81E643},
                          Case{"Kết thúc", 0xD45D5D}}) {
        ASSERT_TRUE(label(c.text)) << c.text;
        EXPECT_EQ(hex(label(c.text)->style.colour), c.colour) << c.text;
    }
    EXPECT_FALSE(label("Đấu Giá")) << "no buttons on ended rows";
    EXPECT_FALSE(label("Tăng Giá"));

    reply(snapshot(Snapshot{.listings = {}}));
    // Without a new frame the labels below would be searched in the old one.
    record(p);
    const IntRect v = p.viewport();
    ASSERT_TRUE(label("Chưa có vật phẩm đấu giá"));
    EXPECT_EQ(anchorX(*label("Chưa có vật phẩm đấu giá")), v.x + v.w / 2);
    EXPECT_TRUE(rowFills(v).empty());
    // Taps on the empty list do nothing.
    tapAt(p, v.x + 10, v.y + 10);
    // The second tap falls in the column where a row's buttons would be.
    tapAt(p, v.x + v.w - 26, v.y + 20);
    EXPECT_FALSE(p.detailPopup.isOpen());
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(AuctionLayoutTest, TheListScrollsByItsPitchAndARowPartlyAboveTakesTaps) {
    Snapshot s;
    // The ids run from 100 to 111, so the number in a question tells which row was hit.
    for (int i = 0; i < 12; ++i) s.listings.push_back({.id = 100 + i});
    AuctionPanel& p = opened(s);
    record(p);
    const IntRect v = p.viewport();
    // Twelve rows need 492; a viewport at least that high would leave nothing to scroll.
    EXPECT_EQ(p.scroll.maxY, std::max(0, 41 * 12 - v.h));
    // Scrolled so that row 1's top lies 10 above the viewport: it is still drawn and its button,
    // inside the viewport, still asks.
    const int32_t offset = 41 + 10 + (p.contentY + 64 - 38 - v.y);
    // Offset and target are set together, so the update in record() finds no movement left to
    // make. The offset comes to 51: row 0 is wholly out of sight and row 1 shows its lower 28
    // pixels.
    p.scroll.offsetY = p.scroll.targetY = offset;
    record(p);
    const auto fills = rowFills(v);
    ASSERT_FALSE(fills.empty());
    const int32_t top1 = p.contentY + 64 + 41 - offset - 38;
    EXPECT_EQ(fills[0], cut(v, top1, fillOf(0xB88A65))) << "row 1, partly above";
    EXPECT_EQ(fills[0].top, v.y);
    const ActionButtonLayout b =
        p.buttonLayout(p.listings[1], AuctionListingState::Bidding, top1, 38, v.x + v.w - 46, 44);
    ASSERT_GE(b.button1Y + 15, v.y);
    // The tap is kept inside the viewport even if the button itself begins above it.
    tapAt(p, b.buttonX + 20, std::max(b.button1Y, v.y) + 1);
    ASSERT_TRUE(GameCanvas::currentDialog);
    EXPECT_NE(dialogText().find("#101"), std::string::npos);
}

TEST_F(AuctionLayoutTest, ThePostFormsInputsLabelsAndFigures) {
    AuctionPanel& p = opened(Snapshot{.gold = 1234, .listingFee = 5, .saleFee = 10, .minMinutes = 30,
                                      .maxMinutes = 1440, .limit = 5, .listings = {}});
    p.openPostForm();
    record(p);
    const int32_t w = (p.contentW - 72) / 3;
    const auto boxes = of("input.png");
    ASSERT_FALSE(boxes.empty());
    // Five inputs in a grid of three columns: input 4 is in the second column of the second line,
    // at contentX + 48 + w + 5 and contentY + 83.
    for (int32_t i = 0; i < 5; ++i) {
        const IntRect r = p.postInputRect(i);
        EXPECT_EQ(r.x, p.contentX + 48 + (i % 3) * (w + 5)) << i;
        EXPECT_EQ(r.y, p.contentY + 43 + (i / 3) * 40) << i;
        EXPECT_EQ(r.w, w);
        EXPECT_EQ(r.h, 22);
        const auto l = label(AuctionPanel::postLabels[size_t(i)]);
        ASSERT_TRUE(l) << i;
        EXPECT_EQ(anchorX(*l), r.x) << i;
    }
    EXPECT_EQ(boxes[0].x, p.contentX + 48);
    EXPECT_EQ(boxes[0].y, p.contentY + 43);
    ASSERT_TRUE(label("Chọn vật phẩm trong hành trang"));
    EXPECT_EQ(anchorX(*label("Chọn vật phẩm trong hành trang")), p.contentX + 48);
    ASSERT_TRUE(label("Chọn đồ"));
    EXPECT_EQ(anchorX(*label("Chọn đồ")), p.panelX + p.panelW - 92 + 75 / 2);
    ASSERT_TRUE(label("Thế giới")) << "the market button";
    const std::string fees = "Phí đăng 5% (không hoàn); phí bán 10%. Tối đa 5 phiên.";
    ASSERT_TRUE(label(fees));
    EXPECT_EQ(hex(label(fees)->style.colour), 0xFFE5A8);
    EXPECT_EQ(anchorX(*label(fees)), p.contentX + 48);
    // The limits and the gold come from the snapshot, and the gold is grouped by thousands as
    // prices are.
    ASSERT_TRUE(label("Thời hạn 30 - 1440 phút. Dùng được: 1.234 thỏi vàng."));
    ASSERT_TRUE(label("Quay lại"));
    EXPECT_EQ(anchorX(*label("Quay lại")), p.panelX + p.panelW - 150 + 65 / 2);
    ASSERT_TRUE(label("Đăng bán"));
    EXPECT_EQ(anchorX(*label("Đăng bán")), p.panelX + p.panelW - 80 + 65 / 2);
    EXPECT_FALSE(label("Hành động")) << "the list is not drawn under the form";
}

}  // namespace

namespace {

TEST_F(AuctionLayoutTest, OnAScreenNarrowerThanTheWindowTheCloseButtonStaysOnIt) {
    AuctionPanel& p = opened(Snapshot{.listings = {}});
    record(p);
    EXPECT_EQ(p.closeShift(), 0) << "the window fits 640";
    const IntRect wide = p.closeArea();
    EXPECT_EQ(wide.x, p.panelX + p.panelW - 22);
    EXPECT_EQ(wide.y, p.panelY - 2);
    EXPECT_EQ(wide.w, 20);

    gametest::setCanvas(p.panelW - 40, 360);
    record(p);
    // Taken after the second record(), since the window's place follows the canvas. By the
    // centring formula panelX becomes -10 and the window sticks out by 30.
    const int32_t over = p.panelX + p.panelW - GameCanvas::width;
    ASSERT_GT(over, 0);
    EXPECT_EQ(p.closeShift(), -over);
    const IntRect r = p.closeArea();
    EXPECT_EQ(r.x + r.w, GameCanvas::width - 2);
    const auto close = of("65.png");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].x + close[0].w / 2, p.panelX + p.panelW - 9 - over) << "the image moves with its area";
    p.openPostForm();
    // With the post form open the area reaches the canvas edge itself, not 2 short of it.
    EXPECT_EQ(p.closeArea().x + p.closeArea().w, GameCanvas::width);
    tapAt(p, p.closeArea().x + 10, p.closeArea().y + 10);
    EXPECT_FALSE(p.shown);
}

}  // namespace
