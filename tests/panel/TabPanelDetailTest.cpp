// The detail texts and their popup, the comparison with what is worn, the figure bag's hit test
// and the stats box beside it (its sums, its place and the calls it draws).
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelActionsFixture.h"
#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/ClanMessage.h"
#include "core/Menu.h"
#include "host/testing/RecordingSurface.h"
#include "media/MediaTestUtil.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "world/MemberInfo.h"
#include "world/RankEntry.h"

using paneltest::item;
using paneltest::PanelActions;
using paneltest::slots;

namespace {

// Compares whole lines, colour prefix included: the same text in another colour does not count as
// found.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(PanelActions, AnItemsDetailNamesItInItsColourWithItsOptionsAndPower) {
    me->race = 0;
    // One below the 5000 that a case below asks for, so that case tests the nearest value that
    // fails.
    me->power = 4999;
    // Options are pairs of id and value. Option 72 goes into the name as [+3] and loses its own
    // line, while 41 colours the name and keeps its line. The on/off option 30 shows its value as
    // the colour of its line. Race 3 fits everyone, and an item for the player's own race 0 gets
    // no race line.
    const struct {
        const char* what;
        int8_t race;
        int32_t power;
        std::vector<std::pair<int, int>> options;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"no options", 3, 0, {}, {"|0|1|Đồ 9", "|6|1|"}, {}},
        {"colour 2 and an upgrade", 3, 0, {{72, 3}, {41, 2}}, {"|2|1|Đồ 9 [+3]", "|1|1|Màu tên 2"}, {"|1|1|Cấp 3"}},
        {"colour 5", 3, 0, {{41, 5}}, {}, {"|0|1|Đồ 9", "|7|1|Đồ 9"}},
        {"an on/off option", 3, 0, {{30, 1}, {30, 0}, {30, 2}}, {"|1|1|Không thể giao dịch", "|0|1|Không thể giao dịch"}, {}},
        {"not enough power", 3, 5000, {}, {"|3|1|Sức mạnh yêu cầu: 5000", "|3|1|Sức mạnh của bạn: 4999"}, {"|6|1|"}},
        {"for another race", 1, 0, {}, {"|7|1|Dành cho Veltar"}, {}},
        {"for every race", 3, 0, {}, {}, {"|7|1|Dành cho Veltar", "|7|1|Dành cho Trái Đất"}},
        {"for the own race", 0, 0, {}, {}, {"|7|1|Dành cho Trái Đất"}},
    };
    for (const auto& c : cases) {
        auto& p = panel();
        const auto i = item(9, 0, c.options, 1, c.race, c.power);
        p.showItemDetail(i);
        ASSERT_TRUE(p.detailPopup) << c.what;
        const auto& lines = p.detailPopup->lines;
        for (const auto& l : c.present) EXPECT_TRUE(has(lines, l)) << c.what << ": " << l;
        for (const auto& l : c.absent) EXPECT_FALSE(has(lines, l)) << c.what << ": " << l;
        EXPECT_TRUE(has(lines, "|6|Mô tả")) << c.what;
        // The items made here have icon 3000 plus their id, so item 9 shows 3009.
        EXPECT_EQ(p.detailIcon, 3009);
    }
    // Enough power: one line in the default style.
    me->power = 5000;
    // Power equal to the requirement is enough: the limit is inclusive, and the line with the
    // player's own power goes away.
    panel().showItemDetail(item(9, 0, {}, 1, 3, 5000));
    EXPECT_TRUE(has(panel().detailPopup->lines, "|6|1|Sức mạnh yêu cầu: 5000"));
    EXPECT_FALSE(has(panel().detailPopup->lines, "|3|1|Sức mạnh của bạn: 5000"));
    // Stars: the counts, the room below, no star text.
    panel().showItemDetail(item(9, 0, {{102, 2}, {107, 5}}));
    // Option 102 gives the filled stars and 107 the slots. They are kept as numbers on the popup
    // and not written among its lines.
    EXPECT_EQ(panel().detailPopup->starsFilled, 2);
    EXPECT_EQ(panel().detailPopup->starSlots, 5);
    EXPECT_FALSE(has(panel().detailPopup->lines, "|1|1|Sao 2"));
    // A broken item leaves an empty popup.
    panel().showItemDetail(std::make_shared<Item>());
    // The popup must exist even so, because its lines are read through the pointer.
    EXPECT_TRUE(panel().detailPopup->lines.empty());
}

TEST_F(PanelActions, TheDetailPopupStandsBesideThePanelAboveTheMenu) {
    auto& p = panel();
    GameCanvas::height = 320;
    // Joined by line breaks with none at the end, so n is exactly the number of lines.
    const auto lines = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += (i ? "\n" : "") + std::string("dòng");
        return t;
    };
    // Height is 12 a line plus 18: 2 lines give 42 and 11 give 150. Forty would need 498 and are
    // cut to 240. The popup normally ends at the menu's top, as 200 - 42 = 158. With the menu at
    // 100 a height of 150 would start at -50, so it is kept at 10 and the menu goes to 10 + 150 =
    // 160.
    const struct {
        int position, lines, menuY;
        int x, y, height, menuAfter;
        bool scrollable;
        int maxScroll;
    } cases[] = {
        {0, 40, 300, 3, 60, 240, 300, true, 257},   // 40 lines on 320 pixels: 240 high, 257 to scroll
        {0, 11, 100, 3, 10, 150, 160, false, 0},    // the menu moves down under a popup kept on the screen
        {1, 2, 200, 242 - 60 - 8 + 3, 158, 42, 200, false, 0},
    };
    for (const auto& c : cases) {
        p.panelType = TabPanel::FRIENDS;
        p.setType(c.position);
        // Set anew for each case because the layout may move the menu, and the next case would
        // start from the moved one.
        GameCanvas::menu->topY = c.menuY;
        ChatPopup popup;
        // A static left at a non-zero value on purpose: only then does the check for 0 show that a
        // scrollable popup starts at its top.
        ChatPopup::scrollY = 5;
        p.layoutDetailPopup(popup, lines(c.lines));
        EXPECT_EQ(popup.w, 180);
        EXPECT_EQ(popup.x, c.x) << c.lines;
        EXPECT_EQ(popup.height, c.height) << c.lines;
        EXPECT_EQ(popup.y, c.y) << c.lines;
        EXPECT_EQ(GameCanvas::menu->topY, c.menuAfter) << c.lines;
        EXPECT_EQ(popup.scrollable, c.scrollable);
        EXPECT_EQ(popup.maxScroll, c.maxScroll);
        if (c.scrollable) EXPECT_EQ(ChatPopup::scrollY, 0);
    }
}

TEST_F(PanelActions, TheComparisonTakesTheFirstOptionAgainstTheWornItemOfItsKind) {
    // The second argument is the kind. Of kind 0 the first item has no options and is passed over,
    // so the comparison is with the 100 of item 3 and not with the 50 of item 4.
    me->worn = {item(1, 1, {{0, 30}}), item(2, 0, {}), item(3, 0, {{0, 100}}), item(4, 0, {{0, 50}})};
    // An option of kind 22 from the table of another reader: counted in thousands.
    auto raw = item(8, 0);
    ItemOption o22;
    o22.optionTemplate = std::make_shared<ItemOptionTemplate>(22, "Hút HP #", 0);
    o22.param = 2;
    raw->options = {o22};
    // The result is the first option's value less the worn one's: 140 - 100 = 40, and the second
    // option does not count. With nothing of that kind worn the whole value stands. -1 is returned
    // where there is no item or no option to compare, 0 for a kind that is not equipment.
    const struct {
        const char* what;
        std::shared_ptr<Item> item;
        int expected;
    } cases[] = {
        {"no item", nullptr, -1},
        {"no equipment", item(5, 6, {{0, 1}}), 0},
        {"no options", item(5, 0), -1},
        {"the first worn of its kind with options", item(5, 0, {{0, 140}, {1, 9}}), 40},
        {"a worse one", item(5, 0, {{0, 60}}), -40},
        {"nothing of its kind worn", item(5, 4, {{0, 70}}), 70},
        {"kind 22 in thousands", raw, 2000 - 100},
    };
    for (const auto& c : cases) EXPECT_EQ(TabPanel::compareWithWorn(c.item.get()), c.expected) << c.what;
    EXPECT_EQ(raw->options[0].param, 2) << "the stored item is not changed";
    // The template is held by a shared pointer, so converting to thousands in place would also
    // change other items that use it.
    EXPECT_EQ(raw->options[0].optionTemplate->optionId, 22);
    // A worn item of kind 23 counts in thousands as well, whether or not it was compared before.
    ItemOption o23;
    o23.optionTemplate = std::make_shared<ItemOptionTemplate>(23, "Hút KI #", 0);
    // Counts as 3 * 1000 = 3000 against the 2500 below. The two options have different ids: values
    // are subtracted without matching the option.
    o23.param = 3;
    me->worn[2]->options = {o23};
    EXPECT_EQ(TabPanel::compareWithWorn(item(5, 0, {{7, 2500}}).get()), 2500 - 3000);
    EXPECT_EQ(TabPanel::compareWithWorn(me->worn[2].get()), 0) << "against itself";
    // Still 3 after two comparisons; scaling the stored value would make each further comparison a
    // thousand times larger.
    EXPECT_EQ(me->worn[2]->options[0].param, 3);
}

TEST_F(PanelActions, MemberClanTopAndSkillDetails) {
    auto& p = panel();
    MemberInfo m;
    m.memberName = "Thành viên 2";
    m.role = 1;
    m.powerText = "6 triệu";
    m.contribution = 12;
    m.points = 3;
    m.value1 = 4;
    m.value2 = 5;
    m.joinedText = "12/5/2024";
    m.headId = 64;
    m.bodyId = 1;
    m.legId = 2;
    p.showMemberDetail(m);
    EXPECT_EQ(p.detailPopup->lines,
              (std::vector<std::string>{"|0|1|Thành viên 2", "|1|1|Phó bang", "|2|1|Sức mạnh: 6 triệu", "--",
                                        "|5|Capsule cho bang: 12", "|5|Capsule cá nhân: 3", "|4|Cho đậu: 4 lần",
                                        "|4|Nhận đậu: 5 lần", "|6|Ngày gia nhập: 12/5/2024"}));
    // Head, body and leg, in this order.
    EXPECT_EQ(p.detailLook, (std::array<int32_t, 3>{64, 1, 2}));
    EXPECT_FALSE(p.selectedItem);

    ClanMessage request;
    request.senderId = 8201;
    request.senderName = "Thành viên 2";
    request.kind = 1;
    request.received = 3;
    request.needed = 10;
    request.lines = {"Xin đậu"};
    p.ownMemberList.clear();
    // A copy of the member above with the sender's id. The message itself has no contribution, so
    // the line with 12 can only come from looking the sender up in the member list by that id.
    auto sender = std::make_shared<MemberInfo>(m);
    sender->charId = 8201;
    p.ownMemberList.add(sender);
    p.showClanMessageDetail(request);
    EXPECT_TRUE(has(p.detailPopup->lines, "|5|Capsule cho bang: 12"));
    EXPECT_EQ(p.detailPopup->lines.back(), "|6|Đã nhận 3/10");
    EXPECT_EQ(p.detailLook, (std::array<int32_t, 3>{64, 1, 2}));

    ClanRecord clan;
    clan.name = "Mây Bạc";
    clan.slogan = "Cùng nhau tiến bước";
    clan.leaderName = "Trưởng 1";
    clan.memberCount = 10;
    clan.maxMembers = 50;
    clan.level = 3;
    // Zero is the start of the Unix epoch; the hour 0h expected below holds only if no time zone
    // offset is added.
    clan.founded = 0;
    p.showClanDetail(clan);
    EXPECT_EQ(p.detailPopup->lines.back(), "|4|Ngày thành lập: 1/1/1970 0h");
    EXPECT_TRUE(has(p.detailPopup->lines, "|4|Thành viên: 10/50"));

    RankEntry top;
    top.name = "Cao Thủ 1";
    top.rank = 1;
    top.info = "900 tỉ";
    top.info2 = "Bang Mây Bạc";
    top.headId = 30;
    top.bodyId = 12;
    top.legId = 13;
    p.showTopDetail(top);
    EXPECT_EQ(p.detailPopup->lines, (std::vector<std::string>{"|0|1|Cao Thủ 1", "|1|Top 1", "|1|900 tỉ", "|2|Bang Mây Bạc"}));
    EXPECT_EQ(p.detailLook, (std::array<int32_t, 3>{30, 12, 13}));
    EXPECT_EQ(p.detailIcon, 0);
}

TEST_F(PanelActions, TheFigureBagAnswersWhichSlotLiesUnderThePoint) {
    ModSettings::gridInventory = true;
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    // Takes a point relative to the list's content and turns it into a screen point. Subtracting
    // the scroll keeps the expected slots independent of how far the list is scrolled.
    const auto at = [&p](int rx, int ry) { return p.gridSlotAt(p.listX + rx, p.listY + ry - p.scrollY); };
    // Slots are numbered through: the worn ones first, then the bag. With 15 worn, bag slot 0 is
    // 15; with 21 worn it is 21.
    const auto wornSlots = [this](int n) {
        me->worn.clear();
        for (int k = 0; k < n; ++k) me->worn.push_back(item(int16_t(k), 0));
        me->bag = slots(20);
    };
    wornSlots(15);
    p.sizeBag(true);
    // The points below are worked out for this width and row height, so the test stops here if
    // either differs.
    ASSERT_EQ(p.listW, 236);
    ASSERT_EQ(p.rowHeight, 25);
    // Grid cells are 34 wide, 35 apart and 25 high, five to a row: slot 15 covers x 31 to 64 and y
    // 160 to 184, and the row below starts with 20. Twenty bag slots fill four rows, so y 160 + 4
    // * 25 = 260 is already past the end. The figure's side columns hold five slots each, 0 to 4
    // and 5 to 9.
    const struct {
        int rx, ry, slot;
    } fifteen[] = {
        {31, 160, 15}, {64, 184, 15}, {65, 170, -1}, {31, 150, -1}, {31, 159, -1},  // bag slot 0, the gaps
        {42, 125, 11}, {71, 149, 11}, {103, 130, 12}, {132, 130, 12}, {164, 130, 13}, {193, 130, 13}, {194, 130, -1},
        {4, 0, 0},     {37, 124, 4},  {3, 10, -1},    {4, 125, 10},   {231, 125, 14}, {198, 49, 6},  // the figure's columns
        {66, 160, 16}, {31, 185, 20}, {31, 260, -1},                                                  // the grid
    };
    for (const auto& c : fifteen) EXPECT_EQ(at(c.rx, c.ry), c.slot) << c.rx << "," << c.ry;
    wornSlots(12);
    // With 12 worn, number 14 would mean a bag slot, so a figure place without a worn slot must
    // answer -1 and not its own number.
    EXPECT_EQ(at(231, 125), -1) << "no slot 14 with 12 worn";
    EXPECT_EQ(at(42, 125), 11);
    wornSlots(21);
    p.sizeBag(true);
    // The worn slots past the figure take rows of their own: 15 to 19 from y 150 and 20 alone from
    // y 175, with nothing beside it. The bag therefore starts at 210, which is 50 lower than
    // before.
    const struct {
        int rx, ry, slot;
    } twentyOne[] = {{31, 150, 15}, {66, 174, 16}, {171, 160, 19}, {31, 175, 20}, {66, 180, -1}, {31, 209, -1}, {31, 210, 21}};
    for (const auto& c : twentyOne) EXPECT_EQ(at(c.rx, c.ry), c.slot) << c.rx << "," << c.ry;
    // Not the figure bag: nothing.
    ModSettings::gridInventory = false;
    // The same point gave a slot while the setting was on.
    EXPECT_EQ(at(31, 160), -1);
}

TEST_F(PanelActions, TheStatsBoxSumsTheWornOptionsByIdAndByWords) {
    // The null stands for an empty place among the worn items and must be skipped by the sums.
    me->worn = {item(1, 0, {{50, 5}, {51, 7}, {52, 3}, {95, 2}, {116, 1}}), nullptr, item(2, 1, {{50, 1}, {55, 4}, {96, -2}})};
    // An option counts if its text contains each of the words. Here that is option 50 on both
    // items: 5 + 1 = 6.
    EXPECT_EQ(TabPanel::sumOptionByWords({"giảm", "sát thương"}), 6);
    EXPECT_EQ(TabPanel::sumOptionByWords({"sát thương", "chuẩn"}), 6) << "one option counts for both";
    EXPECT_EQ(TabPanel::sumOptionByWords({"sát thương", "boss"}), 7);
    EXPECT_EQ(TabPanel::sumOptionByWords({"né"}), 3) << "in any case";
    EXPECT_EQ(TabPanel::sumOptionByWords({"vàng"}), 4);
    // The negative option is part of it: 18 from the first item and 1 + 4 - 2 = 3 from the second.
    EXPECT_EQ(TabPanel::sumOptionByWords({}), 21) << "no words: every option";
    EXPECT_EQ(TabPanel::sumOptionById(95), 2);
    EXPECT_EQ(TabPanel::sumOptionById(96), -2);
    EXPECT_EQ(TabPanel::sumOptionById(106), 0);
    me->worn.clear();
    EXPECT_EQ(TabPanel::sumOptionById(95), 0);
}

TEST_F(PanelActions, TheStatsBoxStandsBesideThePanelAndDrawsItsLines) {
    // The cache is static: emptied before recording and again at the end, so that textures made
    // for one surface are not reused with another.
    DrawContext::textureCache.clear();
    mediatest::RecordingScope recording;
    auto* rec = &recording.rec();
    me->hpFull = 12000;
    me->mpFull = 900;
    me->damage = 350;
    me->critical = 0;
    me->worn = {item(1, 0, {{53, 0}, {54, 9}, {96, -2}})};
    // The box is 156 high and starts at 55, so it ends at 211, which fits a height of 240. At 200
    // it is raised to 200 - 5 - 156 = 39. On a width of 300 even the narrowest box would reach 248
    // + 108 = 356, hence the place against the edge.
    const struct {
        int width, height, position;
        bool leftOfPanel, againstEdge;
        int y;
    } cases[] = {
        {480, 320, 0, false, false, 55},  // at 248, right of a left-hand panel
        {480, 320, 1, true, false, 55},   // left of a right-hand panel
        {300, 320, 0, false, true, 55},   // neither fits: against the right edge
        {480, 240, 0, false, false, 55},  // its foot still above the screen's
        {480, 200, 0, false, false, 39},  // raised to end 5 pixels above the bottom
    };
    for (const auto& c : cases) {
        GameCanvas::width = c.width;
        GameCanvas::height = c.height;
        auto& p = panel();
        p.panelType = TabPanel::MAIN;
        p.setType(c.position);
        // Drops the calls of the previous case, since the box is taken from the first fill
        // recorded.
        rec->clear();
        DrawContext g;
        p.paintCharInfoBox(g);
        // Fills are stretched one-pixel colour textures.
        std::vector<host::testing::DrawCall> fills;
        for (const auto& call : rec->calls())
            if (call.op == host::testing::DrawCall::Op::DrawTexture && call.texW == 1 && call.texH == 1) fills.push_back(call);
        ASSERT_GE(fills.size(), 2u);
        const auto box = fills[0].dst;
        // Calls are recorded in zoomed pixels; dividing by the zoom gives back the canvas units
        // that the layout uses. The width may vary within limits, so the places below are computed
        // from the width measured here.
        const int boxW = int(box.w / float(DrawContext::zoom));
        EXPECT_GE(boxW, 108);
        EXPECT_LE(boxW, 136);
        const int x = int(box.x / float(DrawContext::zoom)), y = int(box.y / float(DrawContext::zoom));
        if (c.againstEdge) EXPECT_EQ(x, c.width - boxW - 4) << c.width;
        else if (c.leftOfPanel) EXPECT_EQ(x, p.panelX - boxW - 4);
        else EXPECT_EQ(x, 248);
        EXPECT_EQ(y, c.y) << c.height;
        EXPECT_EQ(int(box.h / float(DrawContext::zoom)), 156);
        // The title and fifteen label-value pairs.
        std::vector<std::string> texts;
        for (const auto& call : rec->callsOf(host::testing::DrawCall::Op::DrawLabel)) texts.push_back(call.text);
        // One title and 15 * 2 labels. Pair k has its label at 2k - 1 and its value at 2k, so
        // index 24 is the value of the twelfth pair. The exact count also guards the indexing that
        // follows.
        ASSERT_EQ(texts.size(), 31u);
        EXPECT_EQ(texts[0], "THÔNG TIN");
        EXPECT_EQ(texts[1], "HP:");
        EXPECT_EQ(texts[2], "12.000");
        EXPECT_EQ(texts[24], "9%") << "TNSM takes the potential options while the tnsm ones sum to 0";
        EXPECT_EQ(texts[22], "-2%");
        EXPECT_EQ(texts[28], "Không");
    }
    // The canvas size is static and the last case left it at 480 by 200.
    GameCanvas::width = 480;
    GameCanvas::height = 320;
    DrawContext::textureCache.clear();
}
