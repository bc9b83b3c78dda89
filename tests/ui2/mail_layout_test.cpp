// The mail panel's pictures and texts where its layout puts them, on recorded draw calls at zoom 1:
// the panel, the close button and the side tabs; the mailbox's rows (selected, unread, with
// attachments), the reading pane with its item strip cut to its width, the bottom bar; the send
// tab's input boxes, labels and counters (green below the maximum, red at it), the attachment
// strip and the bag with an attached place on the disabled frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MailFixture.h"
#include "game/GameFixture.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "world/MapFixture.h"

using host::testing::DrawCall;
using mailtest::state;

namespace {

class MailLayoutTest : public mailtest::MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        DrawContext::zoom = 1;
        gametest::setCanvas(640, 360);
    }
    // Paints the panel (without the game screen) into a recording surface.
    void record(MailPanel& p) {
        p.layout(true);
        p.update();
        scope.emplace();
        DrawContext g;
        p.paintPanel(g);
        calls = scope->rec().calls();
    }
    std::optional<DrawCall> label(const std::string& text) const {
        for (const DrawCall& c : calls)
            if (c.op == DrawCall::Op::DrawLabel && c.text == text) return c;
        return std::nullopt;
    }
    // Inside a clip group the surface is given coordinates relative to the group.
    static int absX(const DrawCall& c) { return int(c.dst.x) + (c.clipChain.empty() ? 0 : c.clipChain.back().x); }
    static int absY(const DrawCall& c) { return int(c.dst.y) + (c.clipChain.empty() ? 0 : c.clipChain.back().y); }
    // The x a label was drawn for: its left edge, its centre or its right edge by its alignment.
    static int anchorX(const DrawCall& c) {
        const int w = GameCanvas::width;
        return absX(c) + (c.style.align == host::Align::UpperRight ? w : c.style.align == host::Align::UpperCenter ? w / 2 : 0);
    }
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
    static int32_t red(const DrawCall& c) { return int32_t(c.style.colour.r * 256.f + 0.5f); }

    std::optional<mediatest::RecordingScope> scope;
    std::vector<DrawCall> calls;
};

TEST_F(MailLayoutTest, TheMailboxWithAnOpenMailStandsWhereItsLayoutSays) {
    connect();
    MailPanel& p = openPanel();
    reply(state({{.id = 1, .subject = "Quà gặp mặt", .items = 10, .content = "Dòng một\nDòng hai", .note = "Hạn 7 ngày"},
                 {.id = 2, .subject = "Thư cũ", .read = true, .items = 2},
                 {.id = 3, .subject = "Đã nhận", .read = true, .claimed = true, .items = 1}},
                {{.id = 9, .read = true}}));
    record(p);
    const int32_t L = p.left, T = p.top;
    EXPECT_EQ(L, 320 - 240);
    EXPECT_EQ(T, 180 - 125);
    const auto panel = of("72.png");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].x, L + 10);
    EXPECT_EQ(panel[0].y, T - 8);
    EXPECT_EQ(panel[0].w, 480);
    const auto close = of("65.png");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].x + close[0].w, L + 6 + 480) << "its top right corner";
    EXPECT_EQ(close[0].y, T - 4);
    const auto active = of("75.png"), other = of("74.png");
    ASSERT_EQ(active.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(active[0].x + active[0].w, L + 50);
    EXPECT_EQ(active[0].y, T + 47);
    EXPECT_EQ(other[0].x + other[0].w, L + 50);
    EXPECT_EQ(other[0].y, T + 47 + active[0].h + 10);
    ASSERT_TRUE(label("Hòm Thư"));
    EXPECT_FALSE(label("Gửi Thư")) << "the other tab shows its icon";

    // The rows: the selected one on "63.png", the others on "46f.png"; unread and attachment marks.
    const int32_t x = p.mailListRect.x;
    const auto selected = of("63.png");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected[0].x, x);
    EXPECT_EQ(selected[0].y, p.mailListRect.y) << "row 0: list top - 1, its box one lower";
    ASSERT_TRUE(label("Quà gặp mặt"));
    EXPECT_EQ(anchorX(*label("Quà gặp mặt")), x + 23);
    ASSERT_TRUE(label("Tóm tắt 2"));
    EXPECT_EQ(anchorX(*label("Tóm tắt 2")), x + 23);
    ASSERT_TRUE(label("(Chưa đọc)"));
    EXPECT_EQ(anchorX(*label("(Chưa đọc)")), x + 155) << "right-aligned";
    ASSERT_EQ(of("red_dot.png").size(), 1u);
    EXPECT_EQ(of("red_dot.png")[0].x, x + 154);
    size_t attached = 0;
    for (const DrawCall& c : calls) attached += c.op == DrawCall::Op::DrawLabel && c.text == "Có đính kèm";
    EXPECT_EQ(attached, 1u) << "only the read mail with unclaimed items";
    ASSERT_TRUE(label("Danh sách thư (3)"));
    ASSERT_TRUE(label("Thư đã gửi (1)"));
    EXPECT_EQ(of("bgcheckbox.png").size(), 4u) << "three rows and \"Chọn hết\"";

    // The reading pane of mail 1: sender, subject, the body with its note, ten items cut to the
    // strip's 96 pixels (three slots overlap it).
    const IntRect& pane = p.paneRect;
    EXPECT_EQ(pane.x, L + 480 - 212);
    ASSERT_TRUE(label("Người gửi: Lạc Vân"));
    EXPECT_EQ(anchorX(*label("Người gửi: Lạc Vân")), pane.x + 7);
    ASSERT_TRUE(label("Chủ đề: Quà gặp mặt"));
    ASSERT_TRUE(label("Dòng hai"));
    ASSERT_TRUE(label("Hạn 7 ngày"));
    EXPECT_EQ(anchorX(*label("Hạn 7 ngày")), p.bodyRect.x + 3);
    const auto frames = of("99.png");
    std::vector<int> inStrip;
    const IntRect strip = p.stripRect();
    for (const auto& b : frames)
        if (b.y == strip.y && (b.x - strip.x) % 37 == 0) inStrip.push_back((b.x - strip.x) / 37);
    EXPECT_EQ(inStrip, (std::vector<int>{0, 1, 2})) << "the frames' top left corners: three slots overlap the strip";
    ASSERT_TRUE(label("Nhận thư"));
    ASSERT_TRUE(label("Xoá thư"));
    ASSERT_TRUE(label("Nhận tất cả"));
    EXPECT_EQ(anchorX(*label("Nhận tất cả")), p.claimAllButton.x + p.claimAllButton.w / 2) << "centred on its bar";
    EXPECT_EQ(anchorX(*label("Xoá thư")), p.deleteButton.x + p.deleteButton.w / 2);
    ASSERT_TRUE(label("*Hộp thư có giới hạn 50 thư. Hãy xóa thư không cần"));
    EXPECT_EQ(anchorX(*label("*Hộp thư có giới hạn 50 thư. Hãy xóa thư không cần")), x);

    // Mail 3, claimed: "Đã nhận vật phẩm" in place of the strip.
    p.selectedMail = 2;
    record(p);
    ASSERT_TRUE(label("Đã nhận vật phẩm"));
    EXPECT_EQ(anchorX(*label("Đã nhận vật phẩm")), pane.x + 7);
}

TEST_F(MailLayoutTest, TheSendTabsFormCountersStripAndBag) {
    connect();
    MailPanel& p = openPanel();
    reply(state({}, {}, {{0, "", "11:3:False"}, {1, "", "10:1:False|0:5"}}));
    p.sideTab = 1;
    p.recipientInput.setText(std::string(20, 'a'));
    p.subjectInput.setText("Quà");
    p.tappedBagIndex = 0;
    p.showInventoryItem(IvraItemGrid::bagItem(0), 0, 0, 34, 34);
    p.onAction(MailPanel::ACTION_TOGGLE, p.inventoryPopup.firstCommand->argument);
    p.inventoryPopup.close();
    record(p);
    const SendMailLayout& s = p.sendLayout;
    EXPECT_EQ(s.RightW, 188);
    EXPECT_EQ(s.LeftX, s.RightX - 178);
    const int32_t fx = p.formX, Y = s.LeftY;
    const auto boxes = of("input.png");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].x, fx);
    EXPECT_EQ(boxes[0].y, Y + 9);
    ASSERT_TRUE(label("Tên người nhận:"));
    EXPECT_EQ(anchorX(*label("Tên người nhận:")), fx);
    ASSERT_TRUE(label("20/20"));
    EXPECT_EQ(red(*label("20/20")), 0xE7) << "red at the maximum";
    ASSERT_TRUE(label("3/100"));
    EXPECT_EQ(red(*label("3/100")), 0x27) << "green below it";
    ASSERT_TRUE(label("Phí gửi thư: 25,000 vàng"));
    ASSERT_TRUE(label("Gửi thư"));
    ASSERT_TRUE(label("Số lượng 3/30"));
    // The attached bag place on the disabled frame, the others on the usual one.
    const auto disabled = of("slotitem_disabled.png");
    ASSERT_EQ(disabled.size(), 9u) << "one nine-slice box";
    EXPECT_GE(disabled[0].x, s.RightX);
    EXPECT_LT(disabled[0].y, s.RightY + 40);
}

}  // namespace
