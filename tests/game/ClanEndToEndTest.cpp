// End to end against the test server process (its "clan" world): in the new interface a player
// without a clan opens the clan panel from the launcher, searches the clans, sends a join request
// (every row then shows "Đã gửi" and a second tap sends nothing), creates a clan with the icon
// picker, donates gold and gems, deposits a bag item into the clan chest and takes it back,
// promotes, demotes and kicks members, accepts a join request, reads the server's upgrade entries
// and upgrades one, and selects a clan skill. Desktop and phone, with headless screenshots of each
// tab, the creation form, the picker and the popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "IvraEndToEnd.h"
#include "core/Command.h"
#include "core/InputDialog.h"
#include "core/Menu.h"
#include "host/testing/FakeDevice.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "testserver/world/ClanPart.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraClanRequests.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"

using starttest::ClientRun;
using testserver::ClanPart;
using testsupport::TestServerProcess;

namespace {

// One long scenario, play, runs twice, once per platform; the small helpers above it turn panel
// geometry into taps. Most steps follow one pattern: tap, wait for the server's log line to prove
// that the request went out, then run the client until the reply has changed its state. The steps
// build on each other in a fixed order: the clan that is created receives the donations, its
// chest, members and requests serve the later tabs, and the counts expected there include what
// earlier steps changed.
class ClanEndToEnd : public gametest::IvraEndToEnd {
protected:
    static constexpr const char* kAccount = "bangchu53";
    static constexpr const char* kPassword = "matkhau53";
    static constexpr const char* kOwnName = "Lâm Phong";
    static constexpr const char* kClanName = "Rồng Xanh";

    static ClanPanel& panel() { return ClanPanel::getInstance(); }
    // The instance is tested first because with no panel and no current screen the comparison
    // alone would be true.
    static bool panelShown() { return ClanPanel::instance && GameCanvas::currentScreen == ClanPanel::instance; }
    // Counts the log lines that contain the text anywhere, so a short text also matches longer
    // lines. It looks at the log as it stands and does not wait, which suits checks that something
    // was sent only once.
    static size_t logged(const TestServerProcess& server, const std::string& text) {
        const auto lines = server.logLines();
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    static IntRect rect(const ClanPanel::Rect& r) { return IntRect(r.x, r.y, r.w, r.h); }
    static IntRect rect(const Command& c) { return IntRect(c.x, c.y, c.w, c.h); }
    // The text of the dialog once it shows, then a tap on one of its commands.
    static std::string answerDialog(ClientRun& run, bool left) {
        if (!run.runUntil([] { return GameCanvas::currentDialog != nullptr; })) return "<no dialog>";
        run.frames(1);
        // The text is copied before the tap, since the command may close the dialog or bring up
        // another one.
        const std::string text = starttest::dialogText();
        const auto dialog = GameCanvas::currentDialog;
        const auto command = left ? dialog->cmdLeft : dialog->cmdCenter;
        if (!command) return "<no command>";
        run.tap(*command);
        run.frames(2);
        return text;
    }
    // An amount into the canvas's input dialog, then its "Xác nhận".
    static void enterAmount(ClientRun& run, const std::string& amount, bool desktop) {
        // Both pointers could be null and so equal, hence the separate test that a dialog is
        // there. Waiting for this very dialog keeps the amount from being typed while another one
        // is on top.
        ASSERT_TRUE(run.runUntil([] { return GameCanvas::currentDialog && GameCanvas::currentDialog == GameCanvas::inputDialog; }));
        typeInto(run, GameCanvas::inputDialog->field, amount, desktop);
        // The dialog's "Xác nhận" is the middle soft key.
        tapAt(run, GameCanvas::width / 2, GameCanvas::height - ScreenBase::softKeyHeight / 2);
    }
    static void tapTab(ClientRun& run, int32_t t) {
        ClanPanel& p = panel();
        // The six tabs share the content width in equal integer parts. With a width of 300, e is
        // 50 and tab 3 covers 150 to 200 from the left edge.
        const int32_t e = p.contentW / 6;
        tap(run, IntRect(p.contentX + e * t, p.contentY + 5, e, 20));
        ASSERT_EQ(p.currentTab, t);
        run.frames(2);
    }
    // Aims 15 pixels below the top of the row as scrolled: row 2 lies two pitches down, less the
    // scroll offset. The default x hits the row's body; the join request passes its own x to hit
    // the right end instead.
    static void tapRow(ClientRun& run, const ClanPanel::Rect& list, int32_t row, int32_t offset, int32_t x = 60) {
        tapAt(run, list.x + x, list.y + ClanPanel::kRowPitch * row - offset + 15);
    }
    // Searches the panel's current list on each call, so a wait that uses it sees a list replaced
    // by a reply. An unknown id gives null, which callers must test before reading a field.
    static std::shared_ptr<MemberInfo> member(int32_t id) {
        for (const auto& m : panel().members)
            if (m && m->charId == id) return m;
        return nullptr;
    }
    // Finds the command by its caption, so the order of the buttons does not matter. A missing
    // caption is recorded as a non-fatal failure and nothing is tapped.
    static void tapPopupCommand(ClientRun& run, const std::string& caption) {
        for (const auto& c : panel().memberPopup.commands) {
            if (c->caption != caption) continue;
            tap(run, rect(*c));
            return;
        }
        ADD_FAILURE() << "no command " << caption;
    }

    // Needs a character without a clan, already in the world. The desktop flag only chooses how
    // text is typed; shot is the prefix that keeps the two runs' screenshots apart.
    void play(ClientRun& run, TestServerProcess& server, const std::string& shot, bool desktop) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(1, 1));
        ASSERT_TRUE(panelShown());
        ClanPanel& p = panel();
        EXPECT_EQ(p.mode, ClanPanelMode::BangHoi);
        ASSERT_TRUE(server.waitForLog("< CLAN_INFO 1 icon list"));
        ASSERT_TRUE(server.waitForLog("< CLAN_SEARCH "));
        ASSERT_TRUE(run.runUntil([] { return ClanIconTemplate::templates.size() == 3; }));

        // The clan list: a search, a join request, the cooldown.
        tap(run, rect(p.modeButtonRect(1)));
        ASSERT_EQ(p.mode, ClanPanelMode::DanhSach);
        run.frames(2);
        typeInto(run, p.searchField, "Gió", desktop);
        tap(run, IntRect(p.searchField.x + p.searchField.w + 5, p.searchField.y, 56, ClanPanel::buttonHeight()));
        ASSERT_TRUE(server.waitForLog("< CLAN_SEARCH Gió"));
        ASSERT_TRUE(run.runUntil([&p] { return p.clanList() && p.clanList()->size() == 1; }));
        const ClanPanel::Rect list = p.clanListRect();
        // 25 pixels in from the right edge of the list, where the row's join button is.
        const int32_t joinX = list.w - 45 + 20;
        tapRow(run, list, 0, p.clanScroll.offsetY, joinX);
        // The second of the server's clans stands in row 0 here only because the search left a
        // single result.
        ASSERT_TRUE(server.waitForLog("< CLAN_JOIN " + std::to_string(ClanPart::kFirstClanId + 1)));
        EXPECT_TRUE(p.joinCooldown);
        tapRow(run, list, 0, p.clanScroll.offsetY, joinX);
        // A message that must not be sent cannot be waited for, so a few frames give the client
        // time to send it before the log is counted.
        run.frames(3);
        // The literal must stay equal to kFirstClanId + 1, the id logged by the first tap.
        EXPECT_EQ(logged(server, "< CLAN_JOIN 73"), 1u) << "a second tap within 15 s sends nothing";
        // The second button right of the search field: 5 pixels of gap, 56 of the search button
        // and 5 more make 66.
        tap(run, IntRect(p.searchField.x + p.searchField.w + 66, p.searchField.y, 56, ClanPanel::buttonHeight()));
        ASSERT_TRUE(run.runUntil([&p] { return p.clanList() && p.clanList()->size() == 3; }));
        EXPECT_FALSE(p.joinCooldown) << "\"Làm mới\" ends the cooldown";
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-list").empty());

        // The creation form and the icon picker.
        tap(run, rect(p.modeButtonRect(0)));
        ASSERT_EQ(p.mode, ClanPanelMode::BangHoi);
        run.frames(2);
        // Sets the field's position before it is used, both for typing and for the picker button,
        // whose y is reckoned from the field's.
        p.placeNameField();
        typeInto(run, p.nameField, kClanName, desktop);
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-create").empty());
        tap(run, IntRect(p.contentX + (p.contentW - 60) / 2, p.nameField.y + ClanPanel::buttonHeight() + 20, 60, 30));
        ASSERT_TRUE(run.runUntil([&p] { return p.picker && p.picker->isOpen; }));
        run.frames(10);
        EXPECT_FALSE(run.h.savePng(shot + "-picker").empty());
        tap(run, rect(*p.picker->chooseCommand));
        ASSERT_TRUE(server.waitForLog(std::string("< CLAN_INFO 2 icon 1 ") + kClanName));
        ASSERT_TRUE(run.runUntil([] { return ClanPanel::hasClan(); }));
        // Having a clan is not enough to go on: the chest fills with a later reply, and the steps
        // below index into it.
        ASSERT_TRUE(run.runUntil([] { return ClanPanel::ownClan()->chest.size() == 40; })) << "the data reply";
        EXPECT_EQ(ClanPanel::ownClan()->name, kClanName);
        run.frames(5);
        EXPECT_EQ(p.currentTab, 0);
        EXPECT_FALSE(run.h.savePng(shot + "-info").empty());

        // Donations: gold, then gems.
        for (const bool gold : {true, false}) {
            // Gold is kind 0 in the server's log and gems are kind 1.
            const auto command = p.infoCommand(gold ? ClanPanel::CMD_GOLD : ClanPanel::CMD_GEMS);
            ASSERT_TRUE(command);
            tap(run, rect(*command));
            enterAmount(run, gold ? "1500" : "7", desktop);
            EXPECT_EQ(answerDialog(run, true),
                      std::string("Bạn có muốn hiến ") + (gold ? "1500 vàng" : "7 ngọc") + " cho bang hội?");
            ASSERT_TRUE(server.waitForLog(gold ? " donate 0 1500" : " donate 1 7"));
            // The second donation starts only once the first is no longer pending, so the two
            // requests do not overlap.
            ASSERT_TRUE(run.runUntil([] { return !IvraClanRequests::isRequestPending(); }));
        }
        ASSERT_TRUE(run.runUntil([] {
            const auto m = member(GameScr::instance ? Char::me()->charId : 0);
            return m && m->goldDonated == 1500 && m->gemsDonated == 7;
        })) << "the member's donations after the data reply";
        // Only the gold donation counts here; the 7 gems leave the clan's gold alone.
        EXPECT_EQ(ClanPanel::ownClan()->clanGold, ClanPart::kStartGold + 1500);

        // The chest: the bag's single moon stone in, then out again.
        tapTab(run, 3);
        const ClanPanel::ChestGrid grid = p.chestGridGeometry();
        const ClanPanel::Rect chest = p.chestRect();
        tap(run, IntRect(chest.x + chest.w - 57, grid.bottom + 2, 52, 16));
        ASSERT_TRUE(run.runUntil([] { return bool(GameCanvas::menu->showing); }));
        Menu& menu = *GameCanvas::menu;
        // The tap below is computed from the menu's position, which has to be at rest by then.
        run.runUntil([&menu] { return !menu.isSliding(); });
        ASSERT_GE(menu.commands.size(), 2);
        // One and a half slots from the left, less the scroll, is the middle of the second entry.
        // That entry stands for bag place 2, as the deposit line in the log confirms.
        tapAt(run, menu.leftX + Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
        EXPECT_TRUE(answerDialog(run, true).ends_with(" vào rương bang?")) << "a single item asks no quantity";
        ASSERT_TRUE(server.waitForLog(" deposit 2 x1"));
        // The size is tested before place 1 is read, so a chest that is empty while its data is
        // replaced just keeps the wait going.
        ASSERT_TRUE(run.runUntil([] { return ClanPanel::ownClan()->chest.size() == 40 && ClanPanel::ownClan()->chest[1]; }));
        ASSERT_TRUE(run.runUntil([] { return !Char::me()->bag[2]; })) << "it left the bag";
        // The middle of chest place 1: one slot, the 2 pixel gap and half a slot. With slots of 30
        // that is 47 pixels from the grid's left edge.
        tapAt(run, grid.x + grid.slot + 2 + grid.slot / 2, grid.y + grid.slot / 2 - p.chestScroll.offsetY);
        ASSERT_TRUE(p.itemDetail.item);
        ASSERT_TRUE(p.itemDetail.firstCommand);
        EXPECT_EQ(p.itemDetail.firstCommand->caption, "Rút ra");
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-chest").empty());
        tap(run, rect(*p.itemDetail.firstCommand));
        ASSERT_TRUE(server.waitForLog(" withdraw 1"));
        ASSERT_TRUE(run.runUntil([] { return ClanPanel::ownClan()->chest.size() == 40 && !ClanPanel::ownClan()->chest[1]; }));
        // The whole bag is searched by item kind, so the check does not depend on which place the
        // server returns the stone to. Empty places are null and are skipped.
        ASSERT_TRUE(run.runUntil([] {
            const auto& bag = Char::me()->bag;
            return std::any_of(bag.begin(), bag.end(), [](const auto& i) { return i && i->template_ && i->template_->templateId == 6; });
        })) << "back in the bag";

        // Members: promote and demote the member, kick the deputy.
        tapTab(run, 1);
        ASSERT_EQ(p.members.size(), 3u);
        const ClanPanel::Rect tl = p.tabListRect();
        tapRow(run, tl, 2, p.memberScroll.offsetY);
        ASSERT_TRUE(p.memberPopup.isShow);
        // Confirms that row 2 is the expected member before any rank is changed.
        ASSERT_EQ(p.memberPopup.member->charId, ClanPart::kMemberId);
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-member").empty());
        tapPopupCommand(run, "Phong");
        // The last number is the request: 1 promotes, 2 demotes and -1, further down, kicks.
        ASSERT_TRUE(server.waitForLog("< CLAN_MEMBER " + std::to_string(ClanPart::kMemberId) + " 1"));
        ASSERT_TRUE(run.runUntil([] { return member(ClanPart::kMemberId) && member(ClanPart::kMemberId)->role == 1; }));
        tapRow(run, tl, 2, p.memberScroll.offsetY);
        ASSERT_TRUE(p.memberPopup.isShow);
        tapPopupCommand(run, "Cắt chức");
        ASSERT_TRUE(server.waitForLog("< CLAN_MEMBER " + std::to_string(ClanPart::kMemberId) + " 2"));
        ASSERT_TRUE(run.runUntil([] { return member(ClanPart::kMemberId) && member(ClanPart::kMemberId)->role == 2; }));
        // The deputy in row 1 is kicked last. Kicking first would shorten the list to two rows,
        // and the taps on row 2 would no longer meet the member.
        tapRow(run, tl, 1, p.memberScroll.offsetY);
        ASSERT_TRUE(p.memberPopup.isShow);
        tapPopupCommand(run, "Kick");
        ASSERT_TRUE(server.waitForLog("< CLAN_MEMBER " + std::to_string(ClanPart::kDeputyId) + " -1"));
        ASSERT_TRUE(run.runUntil([&p] { return p.members.size() == 2; }));
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-members").empty());

        // Requests: the join request accepted.
        tapTab(run, 2);
        ASSERT_EQ(ClanPanel::countRequests(), 2);
        EXPECT_FALSE(run.h.savePng(shot + "-requests").empty());
        const ClanPanel::Rect rl = p.tabListRect();
        // The accept button of the first request, 28 pixels in from the right edge and 15 below
        // the top of the list.
        tapAt(run, rl.x + rl.w - 51 + 23, rl.y + 7 + 8 - p.requestScroll.offsetY);
        ASSERT_TRUE(server.waitForLog("< CLAN_JOIN_ANSWER " + std::to_string(ClanPart::kJoinMessageId) + " 0"));
        // Both effects are awaited: the request leaves the list, going from 2 to 1, and the
        // applicant appears among the members.
        ASSERT_TRUE(run.runUntil([] { return ClanPanel::countRequests() == 1 && member(ClanPart::kApplicantId); }));

        // The upgrade tab reads the server's entries; one upgrade.
        tapTab(run, 5);
        // The clan id is compared as well, so entries read for another clan would not pass. The
        // size of 4 makes the indexes below valid.
        ASSERT_TRUE(run.runUntil([] {
            return IvraClanRequests::upgradesClanId == ClanPart::kCreatedClanId && IvraClanRequests::upgrades.size() == 4;
        }));
        EXPECT_EQ(IvraClanRequests::upgrades[2].blockedText, "Cần cấp bang 3");
        EXPECT_EQ(IvraClanRequests::clanCapsules, 900);
        // Four kinds share the width between margins of 4 pixels. With a content width of 408 each
        // is 100 wide, so the tap at 114 falls in the second kind, which starts at 104.
        const int32_t kindWidth = (p.contentW - 8) / 4;
        tapAt(run, p.contentX + 4 + kindWidth + 10, p.contentY + 34 + 10);
        EXPECT_EQ(p.selectedUpgradeKind, 1);
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-upgrade").empty());
        tap(run, IntRect(p.contentX + 8, p.contentY + 143, 92, 20));
        EXPECT_EQ(answerDialog(run, true), "Nâng Sức đánh 0 -> 1? Tiêu 100 Capsule Bang và 1 Thẻ Bang Hội.")
            << "the dialog's two lines";
        // The request carries the level the player saw along with the kind.
        ASSERT_TRUE(server.waitForLog(" upgrade 1 from 0"));
        ASSERT_TRUE(run.runUntil([] { return IvraClanRequests::upgrades.size() == 4 && IvraClanRequests::upgrades[1].level == 1; }));
        // 900 capsules less the 100 named in the dialog.
        EXPECT_EQ(IvraClanRequests::clanCapsules, 800);

        // The placeholder tab and a clan skill.
        tapTab(run, 4);
        EXPECT_FALSE(run.h.savePng(shot + "-spirit").empty());
        tapTab(run, 0);
        const int32_t ty = p.contentY + 27;
        // The skill slots are 30 pixels apart from 187 on, so slot 1 starts at 217 and the tap
        // lands 14 pixels inside it.
        tapAt(run, p.contentX + 187 + 30 + 14, ty + 6 + 14);
        EXPECT_EQ(p.selectedSkillSlot, 1);
        ASSERT_TRUE(p.skillInSlot(ClanPanel::ownClan().get(), 0));
        EXPECT_EQ(p.skillInSlot(ClanPanel::ownClan().get(), 0)->name, "Huyết Thống Chiến Binh");
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-skill").empty());

        // The close button.
        const ClanPanel::Rect c = p.closeRect();
        tap(run, rect(c));
        EXPECT_FALSE(panelShown());
    }
};

TEST_F(ClanEndToEnd, OnDesktopThePlayerJoinsCreatesDonatesUsesTheChestLeadsTheMembersAndUpgrades) {
    TestServerProcess server({"--world", ClanPart::kWorld}, {{kAccount, kPassword, {kOwnName}}});
    ASSERT_TRUE(server.started()) << server.error();
    // Declared between server and client on purpose of lifetime: locals are destroyed in reverse,
    // so the client ends first and the server process last.
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    ASSERT_TRUE(Main::isPC);
    play(run, server, "clan-desktop", true);
}

TEST_F(ClanEndToEnd, InPhoneModeTheSameWithTheOnScreenKeyboard) {
    TestServerProcess server({"--world", ClanPart::kWorld}, {{kAccount, kPassword, {kOwnName}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 2340, .height = 1080, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    // Checks that the platform option took effect, since play is told below to type as on a phone.
    ASSERT_FALSE(Main::isPC);
    play(run, server, "clan-phone", false);
}

}  // namespace
