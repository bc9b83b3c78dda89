// The new interface's clan panel: its layout on recorded draw calls (the creation form, the clan
// list's rows with the join button and its cooldown, the chest's count), the donation amounts, the
// deposit menu and its check of the bag, the member popup's commands by role, the popups that
// close when a reload replaces their records, the icon's time left, the list's row gaps and the
// panel doing nothing while the new interface is off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "IvraPanelTest.h"
#include "SampleItems.h"
#include "media/TextTable.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/InputDialog.h"
#include "core/MessageDialog.h"
#include "core/Menu.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "host/testing/ManualClock.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/MediaTestUtil.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraClanRequests.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"
#include "world/MemberInfo.h"

using host::testing::DrawCall;
using testserver::Body;

namespace {

// Drives the one shared ClanPanel through open, update, updateKey and onAction, then judges it by
// what it leaves outside itself: messages sent to the server, notices in the info box, the open
// dialog and the recorded draw calls. The panel, the request layer and the canvas are static
// state, so SetUp and TearDown both reset them and a test may not rely on what an earlier one did.
class ClanPanelTest : public ivratest::IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        // Some taps use fixed distances from the canvas edge, such as (2, height - 2) for a point
        // outside the panel, so the size is pinned before a panel opens.
        gametest::setCanvas(640, 360);
        ClanPanel::resetState();
        IvraClanRequests::resetState();
        ClanIconTemplate::templates.clear();
        // The request counter is seeded with 9 as four big-endian bytes, so the first tracked
        // request of a test carries id 10. The expected donation and deposit bytes depend on it.
        ASSERT_TRUE(Rms::saveBytes(IvraClanRequests::kStorageKey, std::vector<int8_t>{0, 0, 0, 9}));
        // A fresh TabPanel starts with an empty clan list and member list. The shared one is kept
        // aside and put back in TearDown.
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
        InfoMessageBox::getInstance().init();
        if (!GameCanvas::inputDialog) GameCanvas::inputDialog = std::make_shared<InputDialog>();
        if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
        GameScr::infoBox->clear();
        // The kinds have to be registered before item() looks them up or a routed chest reply
        // names them by id.
        for (int16_t id : {5, 6, 7, 8}) kittest::sampleKind(id, "Vật " + std::to_string(id), id);
    }
    void TearDown() override {
        ClanPanel::resetState();
        IvraClanRequests::resetState();
        ClanIconTemplate::templates.clear();
        // A test may end with a question still open, and currentDialog is static, so it would
        // otherwise reach the next test.
        GameCanvas::endDialog();
        GameCanvas::panel = savedPanel;
        IvraPanelTest::TearDown();
    }
    // The own character in a clan with the role, and the clan's members (the own one first).
    std::shared_ptr<ClanRecord> joinClan(int8_t role) {
        auto clan = std::make_shared<ClanRecord>();
        clan->id = 7400;
        clan->name = "Rồng Xanh";
        // Forty empty slots, so a test can fill a slot by its index.
        clan->chest.assign(40, nullptr);
        Char::me()->clan = clan;
        Char::me()->clanRole = role;
        Char::me()->charId = 8400;
        // The order fixes the indexes the tests use in the panel's members: 0 is the own
        // character, 1 is 8401 with role 1, 2 is 8402 with role 2, 3 is 8403 with role 0.
        addMember(8400, role);
        addMember(8401, 1);
        addMember(8402, 2);
        addMember(8403, 0);
        return clan;
    }
    // Appends without looking for an equal id, so a test that builds the list twice clears it
    // first.
    void addMember(int32_t id, int8_t role) {
        auto m = std::make_shared<MemberInfo>();
        m->charId = id;
        m->role = role;
        m->memberName = "Hội viên " + std::to_string(id);
        GameCanvas::panel->ownMemberList.add(m);
    }
    static std::shared_ptr<Item> item(int16_t templateId, int32_t quantity) {
        auto i = std::make_shared<Item>();
        i->template_ = ItemTemplateTable::getTemplate(templateId);
        i->quantity = quantity;
        return i;
    }
    // Ids count from 0 and names from 1: clans(3) gives 7300 "Bang số 1" to 7302 "Bang số 3", each
    // drawn with (3/20) after its name.
    static void clans(int n) {
        std::vector<std::shared_ptr<ClanRecord>> list;
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<ClanRecord>();
            c->id = 7300 + i;
            c->name = "Bang số " + std::to_string(i + 1);
            c->leaderName = "Trưởng " + std::to_string(i + 1);
            c->memberCount = 3;
            c->maxMembers = 20;
            list.push_back(c);
        }
        GameCanvas::panel->clanList = std::move(list);
    }
    // Runs one update after opening, so the tests start from a panel that has had its first frame.
    // The reference is to the singleton, so two calls return the same object.
    static ClanPanel& open() {
        ClanPanel& p = ClanPanel::getInstance();
        p.open();
        p.update();
        return p;
    }
    // A release at (x, y) routed through the panel's input step.
    static void release(ClanPanel& p, int32_t x, int32_t y) {
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        GameCanvas::pointerDown = false;
        // Both flags together stand for a finished tap. They are cleared again after the input
        // step, so a later updateKey, as in the back key test, does not see the same tap twice.
        GameCanvas::pressValid = GameCanvas::releasePending = true;
        p.updateKey();
        GameCanvas::pressValid = GameCanvas::releasePending = false;
    }
    // An empty box gives an empty string, so a comparison with an expected notice fails instead of
    // reading a message that is not there.
    static std::string lastNotice() {
        const auto& list = GameScr::infoBox->list;
        return list->messages.size() > 0 ? list->messages.last()->text : "";
    }
    void record(ClanPanel& p) {
        // Replacing the scope ends the previous recording first, so the calls belong to this one
        // paint. They are copied out, and label and labels search that copy until the next record.
        scope.emplace();
        DrawContext g;
        p.paint(g);
        calls = scope->rec().calls();
    }
    // Matches the whole text and returns the first hit in drawing order. Without a hit it returns
    // nullopt, which the tests check before using the position.
    std::optional<DrawCall> label(const std::string& text) const {
        for (const DrawCall& c : calls)
            if (c.op == DrawCall::Op::DrawLabel && c.text == text) return c;
        return std::nullopt;
    }
    size_t labels(const std::string& text) const {
        size_t n = 0;
        // The comparison yields 0 or 1, which is added to the count.
        for (const DrawCall& c : calls) n += c.op == DrawCall::Op::DrawLabel && c.text == text;
        return n;
    }
    // A clipped call's y counts from the innermost clip, so that clip's y is added. Rows in the
    // scrolled list can then be compared with panel rectangles.
    static int absY(const DrawCall& c) { return int(c.dst.y) + (c.clipChain.empty() ? 0 : c.clipChain.back().y); }
    // Keeps the sending order and leaves out the other commands, such as the clan list search sent
    // at the opening.
    std::vector<std::vector<int8_t>> sentPanel() const {
        std::vector<std::vector<int8_t>> out;
        for (const auto& s : sentOf(Cmd::PANEL)) out.push_back(s.bytes);
        return out;
    }

    std::shared_ptr<TabPanel> savedPanel;
    std::optional<mediatest::RecordingScope> scope;
    std::vector<DrawCall> calls;
};

TEST_F(ClanPanelTest, WithoutAClanTheFormAsksANameThenTheIconListOnceAndTheListIsAskedWhenMissing) {
    ClanPanel& p = open();
    EXPECT_EQ(p.mode, ClanPanelMode::BangHoi);
    EXPECT_EQ(sentOf(Cmd::CLAN_INFO).size(), 1u) << "the icon list at the opening";
    EXPECT_EQ(sentOf(Cmd::CLAN_SEARCH).size(), 1u) << "the clan list when the classic panel has none";
    record(p);
    ASSERT_TRUE(label("Tạo bang hội"));
    ASSERT_TRUE(label("Xác nhận"));
    const int32_t bh = ClanPanel::buttonHeight();
    // Half of the 60 pixel width is added back, so this is the middle of the content: with
    // contentW 300 it is 120 + 30 = 150 from contentX.
    const int32_t cx = p.contentX + (p.contentW - 60) / 2 + 30;
    release(p, cx, p.contentY + 50 + bh + 20 + 15);
    EXPECT_EQ(lastNotice(), "Tên bang hội không được để trống");
    // The count stays at the one request from the opening: an empty name is refused before
    // anything is asked.
    EXPECT_EQ(sentOf(Cmd::CLAN_INFO).size(), 1u);

    p.nameField.setText("  Rồng Xanh ");
    release(p, cx, p.contentY + 50 + bh + 20 + 15);
    EXPECT_EQ(p.pendingClanName, "Rồng Xanh") << "trimmed, kept until the icon list comes";
    EXPECT_EQ(sentOf(Cmd::CLAN_INFO).size(), 2u);
    // With no template loaded an update leaves the name waiting. The picker opens on the first
    // update that finds one, and the pending name is handed over and emptied.
    p.update();
    EXPECT_FALSE(p.picker);
    auto t = std::make_shared<ClanIconTemplate>();
    t->id = 1;
    ClanIconTemplate::templates.add(t);
    p.update();
    ASSERT_TRUE(p.picker);
    EXPECT_TRUE(p.picker->isOpen);
    EXPECT_EQ(p.picker->clanName, "Rồng Xanh");
    EXPECT_TRUE(p.pendingClanName.empty());
}

TEST_F(ClanPanelTest, TheClanListRowsStandEvery32PixelsAndAJoinRequestMarksEveryRowSentFor15Seconds) {
    // Filled before the opening, since the panel copies nothing the test could set later through
    // its own interface.
    clans(3);
    ClanPanel& p = open();
    release(p, p.modeButtonRect(1).x + 5, p.modeButtonRect(1).y + 5);
    ASSERT_EQ(p.mode, ClanPanelMode::DanhSach);
    p.update();
    record(p);
    const ClanPanel::Rect r = p.clanListRect();
    const auto first = label("Bang số 1 (3/20)");
    ASSERT_TRUE(first);
    // The tolerance leaves room for the text's own offset inside its row. The row spacing below is
    // compared exactly.
    EXPECT_NEAR(absY(*first), r.y, 3) << "the first row's title at the list's top";
    for (int i = 1; i < 3; ++i) {
        const auto title = label("Bang số " + std::to_string(i + 1) + " (3/20)");
        ASSERT_TRUE(title) << i;
        EXPECT_EQ(absY(*title) - absY(*first), 32 * i) << i;
    }
    EXPECT_EQ(labels("Xin vào"), 3u);

    // The join button takes the last 45 pixels of the row, and this point lies 20 pixels into it.
    const int32_t joinX = r.x + r.w - 45 + 20;
    release(p, joinX, r.y + 32 + 16);
    ASSERT_EQ(sentOf(Cmd::CLAN_CHAT).size(), 1u);
    EXPECT_TRUE(p.joinCooldown);
    // This tap is on the first row while the request went to the second, so the cooldown belongs
    // to the panel and not to a row.
    release(p, joinX, r.y + 16);
    EXPECT_EQ(sentOf(Cmd::CLAN_CHAT).size(), 1u) << "a second tap within 15 s sends nothing";
    record(p);
    EXPECT_EQ(labels("Đã gửi"), 3u);
    // One millisecond before the limit the cooldown still holds; the next one makes it 15000 and
    // the update releases it.
    harness.clock().advanceMs(14999);
    p.update();
    EXPECT_TRUE(p.joinCooldown);
    harness.clock().advanceMs(1);
    p.update();
    EXPECT_FALSE(p.joinCooldown);

    // The gap row between two rows selects nothing.
    release(p, r.x + 60, r.y + 31);
    EXPECT_EQ(p.selectedClan, -1);
    // 34 pixels below the top is 2 pixels into the second row, hence index 1.
    release(p, r.x + 60, r.y + 32 + 2);
    EXPECT_EQ(p.selectedClan, 1);
}

TEST_F(ClanPanelTest, DonationsOfNoPositiveNumberShowTheirMessageAndAGoodOneSendsA64BitAmount) {
    joinClan(2);
    ClanPanel& p = open();
    // "12x" is here because a number at the start is not enough: the whole text has to read as
    // one.
    for (const char* text : {"0", "-5", "abc", "", "12x"}) {
        SCOPED_TRACE(text);
        // Each text must raise its own notice; one left from the previous pass would satisfy the
        // check.
        GameScr::infoBox->clear();
        p.askDonation(true);
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDialog);
        GameCanvas::inputDialog->field.setText(text);
        p.onAction(ClanPanel::ACT_DONATE_GOLD, {});
        EXPECT_EQ(lastNotice(), "Số lượng hiến phải lớn hơn 0");
        // A refused amount closes the input too, so the player has to open it again.
        EXPECT_FALSE(GameCanvas::currentDialog);
    }
    // Drops what the opening sent, so the later comparison sees the donation alone.
    recorder.sent.clear();
    p.askDonation(false);
    GameCanvas::inputDialog->field.setText("5000000000");
    p.onAction(ClanPanel::ACT_DONATE_GEMS, {});
    ASSERT_TRUE(GameCanvas::currentDialog);
    EXPECT_TRUE(sentPanel().empty()) << "the question first";
    p.onAction(ClanPanel::ACT_DONATE, {});
    // Clan message 12, action 1, id 10, then 1 for gems and the amount in eight bytes: 5000000000
    // is 0x12A05F200, and its byte 0xF2 reads as -14 when signed.
    const std::vector<std::vector<int8_t>> want = {{12, 1, 0, 0, 0, 10, 1, 0, 0, 0, 1, 0x2A, 0x05, -14, 0}};
    EXPECT_EQ(sentPanel(), want);
}

TEST_F(ClanPanelTest, TheDepositMenuOffersNoBagIndexAbove255AndAChangedBagSendsNothing) {
    joinClan(2);
    // The index travels as one byte, so 255 is the last slot that can be offered. Slots 255 and
    // 256 test both sides of that limit.
    Char::me()->bag.assign(300, nullptr);
    Char::me()->bag[3] = item(5, 4);
    Char::me()->bag[255] = item(6, 1);
    Char::me()->bag[256] = item(7, 2);
    Char::me()->bag[299] = item(7, 9);
    ClanPanel& p = open();
    recorder.sent.clear();
    p.openDepositMenu();
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    // The argument must hold exactly an int32_t, because any_cast throws on any other type.
    EXPECT_EQ(std::any_cast<int32_t>(GameCanvas::menu->commands.get(0)->argument), 3);
    EXPECT_EQ(std::any_cast<int32_t>(GameCanvas::menu->commands.get(1)->argument), 255);
    GameCanvas::menu->hide();

    // A single item asks the question at once; the bag changes before "Có".
    p.onAction(ClanPanel::ACT_DEPOSIT_ITEM, std::any(int32_t(255)));
    ASSERT_TRUE(GameCanvas::currentDialog);
    EXPECT_EQ(p.depositQuantity, 1);
    // The slot is still filled and the quantity still 1, but the kind is now 8 instead of 6. The
    // choice is checked again at the confirmation, not just when it is made.
    Char::me()->bag[255] = item(8, 1);
    p.onAction(ClanPanel::ACT_DEPOSIT, {});
    EXPECT_EQ(lastNotice(), "Vật phẩm đã thay đổi, vui lòng chọn lại");
    EXPECT_TRUE(sentPanel().empty());
    EXPECT_EQ(p.depositIndex, -1);

    // A quantity above the stack, then a good one.
    p.onAction(ClanPanel::ACT_DEPOSIT_ITEM, std::any(int32_t(3)));
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDialog);
    GameCanvas::inputDialog->field.setText("5");
    p.onAction(ClanPanel::ACT_DEPOSIT_QUANTITY, {});
    EXPECT_EQ(lastNotice(), "Số lượng gửi không hợp lệ");
    // A refused quantity ends the deposit, so the item is chosen anew before each attempt.
    p.onAction(ClanPanel::ACT_DEPOSIT_ITEM, std::any(int32_t(3)));
    GameCanvas::inputDialog->field.setText("0");
    p.onAction(ClanPanel::ACT_DEPOSIT_QUANTITY, {});
    EXPECT_EQ(lastNotice(), "Số lượng gửi phải lớn hơn 0");
    p.onAction(ClanPanel::ACT_DEPOSIT_ITEM, std::any(int32_t(3)));
    GameCanvas::inputDialog->field.setText("4");
    p.onAction(ClanPanel::ACT_DEPOSIT_QUANTITY, {});
    p.onAction(ClanPanel::ACT_DEPOSIT, {});
    // Action 6 with id 10, slot 3 and quantity 4 in four bytes. The id is still the first one
    // after 9, so the refused attempts used up none.
    const std::vector<std::vector<int8_t>> want = {{12, 6, 0, 0, 0, 10, 3, 0, 0, 0, 4}};
    EXPECT_EQ(sentPanel(), want);
}

TEST_F(ClanPanelTest, TheMemberPopupOffersTheCommandsOfTheOwnRole) {
    struct Case {
        int8_t ownRole;
        int32_t memberId;
        std::vector<std::string> captions;
    };
    // Members are told apart by the roles from joinClan. Role 0 gets commands on roles 1 and 2,
    // role 1 gets a kick on role 2, and the own entry, an equal role or role 0 as the target
    // leaves just the close command.
    const Case cases[] = {
        // The last is the text table's close text.
        {0, 8401, {"Cắt chức", "Nhường", "Kick", "Đóng"}},
        {0, 8402, {"Phong", "Kick", "Đóng"}},
        {1, 8402, {"Kick", "Đóng"}},
        {1, 8401, {"Đóng"}},
        {0, 8400, {"Đóng"}},
        {1, 8403, {"Đóng"}},
        {2, 8402, {"Đóng"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownRole) + " opens " + std::to_string(c.memberId));
        // joinClan appends four members on each pass, so without this the ids would repeat.
        GameCanvas::panel->ownMemberList.clear();
        joinClan(c.ownRole);
        ClanPanel& p = open();
        std::shared_ptr<MemberInfo> member;
        for (const auto& m : p.members)
            if (m->charId == c.memberId) member = m;
        ASSERT_TRUE(member);
        std::vector<std::string> captions;
        for (const auto& cmd : p.memberCommands(member)) captions.push_back(cmd->caption);
        std::vector<std::string> want = c.captions;
        want.back() = TextTable::close();
        EXPECT_EQ(captions, want);
    }
}

TEST_F(ClanPanelTest, PopupsCloseWhenAReloadReplacesTheirRecords) {
    auto clan = joinClan(0);
    clan->chest[4] = item(5, 3);
    ClanPanel& p = open();
    p.openMemberPopup(p.members[2]);
    // The -50 echo: new records for the same members.
    route(12, Body().i8(0).flag(false));
    EXPECT_TRUE(p.memberPopup.isShow) << "a reply that keeps the records keeps the popup";
    // Member 8402 is listed again with the same id and role but as a new object. The popup still
    // closes, since it follows the record and not the id.
    GameCanvas::panel->ownMemberList.clear();
    addMember(8400, 0);
    addMember(8402, 2);
    p.update();
    EXPECT_FALSE(p.memberPopup.isShow);
    // A member command whose argument is no member sends nothing.
    p.onAction(ClanPanel::ACT_KICK, std::any(7));
    EXPECT_TRUE(sentOf(Cmd::CLAN_MEMBER_COMMAND).empty());

    p.currentTab = 3;
    p.selectedChestSlot = 4;
    p.chestPopupItem = clan->chest[4];
    // The kind is remembered beside the item, so it can be compared with what the slot holds after
    // a reload.
    p.chestPopupTemplate = 5;
    p.itemDetail.show(clan->chest[4], 0, 0, 30, 30);
    // Builds a full data reply for clan 7400: gold, gems, icon id, expiry, five skills, no
    // members, then 40 slots with a presence flag each and an item in slot 4 alone, and no emblem.
    // The reader takes the fields in exactly this order.
    const auto data = [](int16_t kind) {
        Body b;
        b.i8(0).flag(true).i32(7400).i64(0).i64(0).i32(-1).i32(0);
        for (int i = 0; i < 5; ++i) b.i8(0);
        b.i8(0).i8(40);
        for (int i = 0; i < 40; ++i) {
            b.flag(i == 4);
            if (i == 4) b.i16(kind).i32(2).flag(false).i8(0);
        }
        b.flag(false);
        return b;
    };
    // The reply brings a new object with quantity 2 in place of 3, yet the popup stays, as the
    // kind decides.
    route(12, data(5));
    EXPECT_TRUE(p.itemDetail.isOpen()) << "the same kind of item still in its slot";
    recorder.sent.clear();
    // Another item in the slot: the popup closes, and a withdrawal of a stale choice sends nothing.
    route(12, data(6));
    EXPECT_FALSE(p.itemDetail.isOpen());
    // Sets up a stale choice by hand: the remembered kind is 5 while the slot now holds kind 6.
    p.selectedChestSlot = 4;
    p.chestPopupTemplate = 5;
    p.chestPopupItem = clan->chest[4];
    recorder.sent.clear();
    p.onAction(ClanPanel::ACT_WITHDRAW, {});
    EXPECT_TRUE(sentPanel().empty()) << "no withdrawal";
    EXPECT_EQ(lastNotice(), "Vật phẩm đã thay đổi, vui lòng chọn lại");
}

TEST_F(ClanPanelTest, TheIconsTimeLeftReadsInDaysHoursOrMinutes) {
    const int64_t now = 1800000000;
    struct Case {
        int64_t expiry;
        const char* text;
    };
    // Zero and below mean no expiry, and an expiry equal to now has already passed. Under 86400
    // seconds the text has hours and minutes, from there days and hours, and the rest is cut off:
    // 3599 seconds is 59 minutes, and the last case drops its 59 seconds.
    const Case cases[] = {
        {0, "Vĩnh viễn"},
        {-4, "Vĩnh viễn"},
        {now, "Đã hết hạn"},
        {now - 1, "Đã hết hạn"},
        {now + 3599, "0 giờ 59 phút"},
        {now + 86399, "23 giờ 59 phút"},
        {now + 86400, "1 ngày 0 giờ"},
        {now + 3 * 86400 + 5 * 3600 + 59, "3 ngày 5 giờ"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClanPanel::formatTimeLeft(c.expiry, now), c.text) << c.expiry;
}

TEST_F(ClanPanelTest, TheUpgradeButtonShowsABlockedTextAndDoesNothingWhilePending) {
    joinClan(0);
    ClanPanel& p = open();
    Body b;
    b.i8(2).flag(true).i32(7400).i32(900).i32(1).i32(2).i64(3).i8(4);
    // The kinds must run from 0 to 3 in order or the reply is dropped. Kind 2 alone carries a
    // blocked text, so kinds 1 and 2 show both outcomes of the same button.
    for (int i = 0; i < 4; ++i) b.i8(i).i32(0).i32(1).i32(5).i32(10).i32(1).utf(i == 2 ? "Cần cấp bang 3" : "");
    route(12, b);
    p.currentTab = 5;
    p.selectedUpgradeKind = 2;
    const int32_t ux = p.contentX + 8 + 40, uy = p.contentY + 143 + 10;
    release(p, ux, uy);
    EXPECT_EQ(lastNotice(), "Cần cấp bang 3");
    EXPECT_FALSE(GameCanvas::currentDialog);
    p.selectedUpgradeKind = 1;
    release(p, ux, uy);
    ASSERT_TRUE(GameCanvas::currentDialog);
    recorder.sent.clear();
    p.onAction(ClanPanel::ACT_UPGRADE, {});
    ASSERT_EQ(sentPanel().size(), 1u);
    EXPECT_TRUE(IvraClanRequests::isRequestPending());
    // The same tap that opened the question above now opens none, because the request sent by
    // ACT_UPGRADE has had no reply.
    release(p, ux, uy);
    EXPECT_FALSE(GameCanvas::currentDialog) << "nothing while a request is pending";
    record(p);
    EXPECT_TRUE(label("Đang xử lý..."));
}

TEST_F(ClanPanelTest, NothingHappensWithTheNewInterfaceOffAndTheOpenPanelClosesWhenItGoesOff) {
    GameCanvas::isNewInterface = false;
    ClanPanel& p = ClanPanel::getInstance();
    // Called directly and not through the fixture's open(), whose extra update could hide what
    // opening alone does.
    p.open();
    EXPECT_FALSE(p.shown);
    EXPECT_TRUE(recorder.sent.empty());
    GameCanvas::isNewInterface = true;
    p.open();
    ASSERT_TRUE(p.shown);
    GameCanvas::isNewInterface = false;
    // The panel notices the switch in its update; changing the flag does not close it by itself.
    p.update();
    EXPECT_FALSE(p.shown);
}

TEST_F(ClanPanelTest, TabsAskTheDataOnlyForTheChestAndUpgradesAndTapsOutsideCloseThePanel) {
    joinClan(0);
    ClanPanel& p = open();
    const int32_t e = p.contentW / 6;
    // Six equal tabs, tapped in their middle: with contentW 300 a tab is 50 wide and tab 3 is hit
    // at 175.
    const auto tapTab = [&](int32_t t) { release(p, p.contentX + e * t + e / 2, p.contentY + 15); };
    struct Case {
        int32_t tab;
        size_t asks;
    };
    // The order matters: tab 3 comes twice in a row to show that tapping the tab already open asks
    // nothing again.
    const Case cases[] = {{1, 0}, {3, 1}, {3, 0}, {2, 0}, {5, 1}, {4, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        recorder.sent.clear();
        tapTab(c.tab);
        EXPECT_EQ(p.currentTab, c.tab);
        EXPECT_EQ(sentPanel().size(), c.asks) << "a data request for the chest and upgrade tabs only";
    }
    // A release inside the panel on nothing keeps it; one outside closes it.
    release(p, p.panelX + p.panelW - 40, p.panelY + p.panelH - 20);
    EXPECT_TRUE(p.shown);
    release(p, 2, GameCanvas::height - 2);
    EXPECT_FALSE(p.shown);
}

TEST_F(ClanPanelTest, TheBackKeyClosesThePopupThenThePanelButNotWhileAFieldIsFocused) {
    joinClan(0);
    ClanPanel& p = open();
    p.openMemberPopup(p.members[1]);
    // The key is set again before each step, so every updateKey sees a press whatever the one
    // before did with it.
    GameCanvas::keysPressed[12] = true;
    p.updateKey();
    EXPECT_FALSE(p.memberPopup.isShow);
    EXPECT_TRUE(p.shown);
    p.mode = ClanPanelMode::DanhSach;
    // Focus decides who gets the key: with it the panel stays open, and the same press without it
    // closes the panel.
    p.searchField.focused = true;
    GameCanvas::keysPressed[12] = true;
    p.updateKey();
    EXPECT_TRUE(p.shown) << "the field takes the back key";
    p.searchField.focused = false;
    GameCanvas::keysPressed[12] = true;
    p.updateKey();
    EXPECT_FALSE(p.shown);
}

}  // namespace
