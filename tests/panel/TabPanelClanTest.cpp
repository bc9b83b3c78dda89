// The clan tab's row action: the button rows with and without a clan and by the clan's size, the
// member commands by role, the board's bean and join requests, the clan prompts, and the icon
// picker opened for a typed name or on the server's icon list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelActionsFixture.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/ClanMessage.h"
#include "core/NoticeBox.h"
#include "core/ScreenHooks.h"
#include "dispatch/Controller.h"
#include "dispatch/ImageHandlers.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "media/ClanRecord.h"
#include "net/Cmd.h"
#include "ui2/ClanIconPicker.h"
#include "world/MemberInfo.h"

namespace paneltest {
namespace {

// Kept apart from the ids given to other members and senders, because the panel tells the player's
// own rows and messages by this id.
constexpr int32_t kOwnId = 500;

class PanelClanTab : public PanelActions {
protected:
    // The base fixture has to run first, since the character used here comes from it. The message
    // list is static and could still hold rows from another test.
    void SetUp() override {
        PanelActions::SetUp();
        me->charId = kOwnId;
        ClanMessage::messages.clear();
    }
    // The shared lists and notices are cleared before the base fixture takes its own state down.
    void TearDown() override {
        ClanMessage::messages.clear();
        NoticeBox::close();
        PanelActions::TearDown();
    }
    // The own character in a clan of n members (the own character first, then members of role 2).
    void joinClan(int32_t n, int8_t ownRole) {
        me->clan = std::make_shared<ClanRecord>();
        me->clan->id = 77;
        me->clan->name = "Mây Bạc";
        me->clanRole = ownRole;
        auto& p = panel();
        // The list belongs to the panel and not to the clan, so it is emptied here and the
        // function can be called again with another size. For n = 3 the ids are 500, 601 and 602.
        p.ownMemberList.clear();
        for (int32_t i = 0; i < n; ++i) p.ownMemberList.add(member(i == 0 ? kOwnId : 600 + i, i == 0 ? ownRole : 2));
    }
    static std::shared_ptr<MemberInfo> member(int32_t id, int8_t role) {
        auto m = std::make_shared<MemberInfo>();
        m->charId = id;
        m->role = role;
        m->memberName = "Người " + std::to_string(id);
        return m;
    }
    // The main panel on the clan tab, with nothing sent yet.
    TabPanel& clanTab() {
        // Call joinClan first when a clan is needed: the tab shows the clan list without one and
        // the message board with one. The recorder is emptied last, so requests made while setting
        // up are not counted.
        TabPanel::setMainTabs(14);
        auto& p = panel();
        p.panelType = TabPanel::MAIN;
        p.setType(0);
        p.currentTab = 3;
        p.sizeCurrentTab();
        recorder.sent.clear();
        return p;
    }
    // Calls the row action directly, without pointer or key input. Column -1 means the row itself
    // was picked and none of its buttons.
    void pick(TabPanel& p, int32_t row, int32_t button) {
        p.selectedRow = row;
        p.selectedColumn = button;
        p.selectMainRow();
    }
    static std::vector<std::string> menuCaptions() {
        std::vector<std::string> out;
        // A hidden menu may still hold the captions of its last use, so it is reported as empty.
        if (!GameCanvas::menu->showing) return out;
        for (int32_t i = 0; i < GameCanvas::menu->commands.size(); ++i) out.push_back(GameCanvas::menu->commands.get(i)->caption);
        return out;
    }
    // The input line has to exist before this is called; promptShown checks for that itself.
    const std::string& promptTitle() const { return GameCanvas::panel->inputField->title; }
    bool promptShown() const { return GameCanvas::panel->inputField && GameCanvas::panel->inputField->showing; }
    // Kind 1, a bean request, has one button; other kinds have two, with refusal first and
    // acceptance second. Without buttons the message stands for one that can no longer be
    // answered.
    static std::shared_ptr<ClanMessage> message(int32_t id, int32_t kind, int32_t sender, bool withButtons) {
        auto m = std::make_shared<ClanMessage>();
        m->messageId = id;
        m->kind = kind;
        m->senderId = sender;
        if (withButtons)
            m->commands = kind == 1 ? std::vector<std::string>{"Cho"} : std::vector<std::string>{"Hủy", "Nhận"};
        return m;
    }
};

TEST_F(PanelClanTab, WithoutAClanTheButtonsSearchOrAskANameAndTheIconList) {
    auto& p = clanTab();
    ASSERT_TRUE(p.showClanList);
    // Button 0 just opens the prompt; the search request has to wait for a name.
    pick(p, 0, 0);
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(promptTitle(), "Nhập tên bang");
    EXPECT_EQ(p.inputField->field.placeholder, "Tên bang");
    EXPECT_TRUE(sentOf(Cmd::CLAN_INFO).empty());
    p.inputField->setShowing(false);

    pick(p, 0, 1);
    EXPECT_TRUE(NoticeBox::showing) << "the waiting notice";
    EXPECT_EQ(promptTitle(), "Nhập tên bang cần tạo");
    // The icon list is requested as soon as the name is asked for, before anything is typed, hence
    // the waiting notice.
    const auto asked = sentOf(Cmd::CLAN_INFO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].bytes, std::vector<int8_t>{Cmd::ClanInfo::ICON_LIST}) << "the icon list";

    pick(p, 1, -1);
    ASSERT_EQ(sentOf(Cmd::CLAN_SEARCH).size(), 1u) << "row 1 searches with an empty name";
}

// Someone alone in a clan has no leave button, so the buttons after it move up by one: the slogan
// is button 1 with one member and button 2 with three. A wrong shift would send a leave request in
// place of opening the prompt.
TEST_F(PanelClanTab, TheMemberButtonRowDependsOnTheClansSize) {
    struct Case {
        int32_t members, button;
        int8_t sends;  // the request sent, 0 for the slogan prompt
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 2, Cmd::CLAN_INFO}, Case{1, 3, Cmd::CLAN_INFO}, Case{3, 1, Cmd::CLAN_LEAVE},
                         Case{3, 2, 0}, Case{3, 3, Cmd::CLAN_INFO}}) {
        SCOPED_TRACE(std::to_string(c.members) + " members, button " + std::to_string(c.button));
        joinClan(c.members, 2);
        auto& p = clanTab();
        // The panel is reused between cases, so a prompt left open by the slogan case would spoil
        // the check that none is shown.
        if (p.inputField) p.inputField->setShowing(false);
        p.showOwnClanMembers();
        // Two rows stand above the members, so member i is on row i + 2; the tests below pick
        // their rows by this.
        EXPECT_EQ(p.rowCount, c.members + 2);
        pick(p, 0, c.button);
        if (c.sends == 0) {
            EXPECT_TRUE(promptShown());
            EXPECT_EQ(promptTitle(), "Nhập khẩu hiệu bang");
            EXPECT_TRUE(sentOf(Cmd::CLAN_LEAVE).empty()) << "no leave request";
        } else {
            EXPECT_FALSE(promptShown());
            ASSERT_EQ(recorder.sent.size(), 1u);
            EXPECT_EQ(recorder.sent[0].cmd, c.sends);
            if (c.sends == Cmd::CLAN_INFO) EXPECT_EQ(recorder.sent[0].bytes, std::vector<int8_t>{3});
        }
    }
}

TEST_F(PanelClanTab, TheMessagesButtonRowChatsAsksForBeansOrShowsTheMembers) {
    joinClan(1, 2);
    auto& p = clanTab();
    ASSERT_TRUE(p.showPartyList);
    pick(p, 0, 0);
    EXPECT_TRUE(p.showMemberList) << "alone in the clan there is nobody to chat with";
    EXPECT_FALSE(promptShown());

    // The same panel is used again, now with a second member, so that button 0 has somebody to
    // chat with.
    joinClan(2, 2);
    auto& q = clanTab();
    pick(q, 0, 0);
    EXPECT_EQ(promptTitle(), "Chat bang");
    q.inputField->setShowing(false);
    pick(q, 0, 1);
    ASSERT_EQ(sentOf(Cmd::CLAN_CHAT).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::CLAN_CHAT)[0].bytes[0], 1) << "kind 1 asks for beans";
    pick(q, 0, 2);
    EXPECT_TRUE(q.showMemberList);
    EXPECT_FALSE(q.showPartyList);
    // Button 0 means something else on the member row than on the message row, so the view has to
    // be consulted before the button.
    pick(q, 0, 0);
    EXPECT_TRUE(q.showPartyList) << "button 0 of the member row goes back to the messages";
}

// Role 0 can promote, demote and remove; role 1 can promote and remove members of role 2; role 2
// gets no such command. Nobody gets them for their own row, whatever the role.
TEST_F(PanelClanTab, AMembersCommandsFollowTheRoles) {
    using Captions = std::vector<std::string>;
    const std::string go = ModSettings::teleportToCaption;
    struct Case {
        int8_t ownRole, memberRole;
        bool self;
        Captions captions;
    };
    const std::vector<Case> cases = {
        {0, 2, false, {"Phong\nphó bang", "Phong\nchủ bang", "Loại thành viên", go}},
        {0, 1, false, {"Đóng", "Phong\nchủ bang", "Cắt chức", "Loại thành viên", go}},
        {1, 2, false, {"Phong\nphó bang", "Loại thành viên", go}},
        {1, 0, false, {"Đóng", go}},
        {2, 2, false, {"Đóng", go}},
        {2, 0, false, {"Đóng", go}},
        {0, 0, true, {"Đóng", go}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("own role " + std::to_string(c.ownRole) + ", member role " + std::to_string(c.memberRole) +
                     (c.self ? ", self" : ""));
        joinClan(1, c.ownRole);
        auto& p = clanTab();
        // The member is added behind the own character, at index 1, and so appears on row 3. In
        // the self case the own id is entered a second time.
        p.ownMemberList.add(member(c.self ? kOwnId : 900, c.memberRole));
        p.showOwnClanMembers();
        // Hides the menu of the previous case, so captions can only come from the pick that
        // follows.
        GameCanvas::menu->hide();
        pick(p, 3, -1);
        EXPECT_EQ(menuCaptions(), c.captions);
        ASSERT_TRUE(p.detailPopup) << "the member's detail";
    }
    // Another clan's members offer only the plain close and the teleport.
    joinClan(1, 0);
    auto& p = clanTab();
    p.viewedClan = std::make_shared<ClanRecord>();
    // Differs from the own clan's 77. The player has role 0 here, so the missing commands are due
    // to the other clan and not to the role.
    p.viewedClan->id = 78;
    p.memberList.add(member(901, 2));
    p.showMemberList = true;
    p.showPartyList = false;
    // The view flags were set by hand, so the row count has to be worked out again before a row is
    // picked.
    p.sizeClanList();
    GameCanvas::menu->hide();
    pick(p, 2, -1);
    EXPECT_EQ(menuCaptions(), (Captions{"Đóng", go}));
}

// Message i is on row i + 2, so rows 2 to 5 are the messages 1 to 4. The requests carry the
// message's id in four bytes, not its sender or its row.
TEST_F(PanelClanTab, BeanAndJoinRequestsAnswerOnlyWhileTheyCan) {
    joinClan(3, 0);
    ClanMessage::messages.add(message(1, 1, kOwnId, false));  // the own bean request
    ClanMessage::messages.add(message(2, 1, 601, true));
    ClanMessage::messages.add(message(3, 2, 700, false));  // answered: its buttons are gone
    ClanMessage::messages.add(message(4, 2, 701, true));
    auto& p = clanTab();
    p.showClanMessages();
    pick(p, 2, 0);
    EXPECT_TRUE(recorder.sent.empty()) << "the own bean request";
    pick(p, 3, -1);
    EXPECT_TRUE(recorder.sent.empty()) << "no button picked";
    pick(p, 3, 0);
    ASSERT_EQ(sentOf(Cmd::CLAN_GIVE_BEANS).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::CLAN_GIVE_BEANS)[0].bytes, (std::vector<int8_t>{0, 0, 0, 2}));
    recorder.sent.clear();
    // This message has no buttons, so a button number kept from an earlier state must not lead to
    // an answer.
    pick(p, 4, 1);
    EXPECT_TRUE(recorder.sent.empty()) << "a join request no longer pending";
    // The answer byte is the reverse of the button's number: button 1 accepts and sends 0, button
    // 0 refuses and sends 1.
    pick(p, 5, 1);
    pick(p, 5, 0);
    const auto answers = sentOf(Cmd::CLAN_JOIN_ANSWER);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].bytes, (std::vector<int8_t>{0, 0, 0, 4, 0})) << "\"Nhận\" takes the player";
    EXPECT_EQ(answers[1].bytes, (std::vector<int8_t>{0, 0, 0, 4, 1})) << "\"Hủy\" refuses";
}

// There is no cursor on a touch screen, so the selection is dropped once the pick is carried out;
// otherwise the row would stay highlighted.
TEST_F(PanelClanTab, OnATouchScreenThePickLeavesNoRowSelected) {
    GameCanvas::isTouch = true;
    joinClan(2, 2);
    auto& p = clanTab();
    pick(p, 0, 2);
    EXPECT_EQ(p.selectedRow, -1);
    EXPECT_EQ(p.selectedColumn, -1);
    // With no row selected the action has nothing to do, yet the button must still be released.
    pick(p, -1, 1);
    EXPECT_EQ(p.selectedColumn, -1) << "no row: only the button is dropped";
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(PanelClanTab, TheIconPickerTakesTheTypedNameOrAnEmptyOne) {
    auto& p = panel();
    // The first half depends on there being no input line yet, the case in which the picker cannot
    // read a name from it.
    ASSERT_FALSE(p.inputField);
    p.openClanIconPicker();
    ASSERT_TRUE(p.clanIconPicker);
    EXPECT_TRUE(p.clanIconPicker->isOpen);
    EXPECT_EQ(p.clanIconPicker->clanName, "") << "without a text line the name is empty";
    EXPECT_FALSE(p.clanIconPicker->compact);

    // Kept to show that the second opening reuses the same picker and just gives it the new name.
    const auto picker = p.clanIconPicker;
    auto& q = clanTab();
    q.inputField->field.setText("Rồng Xanh");
    q.inputField->setShowing(true);
    q.openClanIconPicker();
    EXPECT_EQ(q.clanIconPicker, picker) << "made once";
    EXPECT_EQ(q.clanIconPicker->clanName, "Rồng Xanh");
    EXPECT_FALSE(q.inputField->showing) << "the line hides";

    // While the picker is open the panel's own step waits.
    q.pendingAction = 3;
    q.update();
    EXPECT_EQ(q.pendingAction, 3);
}

TEST_F(PanelClanTab, TheServersIconListOpensThePickerOnlyInAClan) {
    // Connects the handler's callback to the panel; the assertion after it matters because calling
    // an empty std::function throws.
    ScreenHooks::install();
    ASSERT_TRUE(ImageHandlers::onClanIconList);
    ImageHandlers::onClanIconList();
    EXPECT_FALSE(panel().clanIconPicker) << "creating a clan waits for the typed name";
    // The same server message now opens the picker, because a clan member has no name to type
    // first.
    joinClan(2, 0);
    ImageHandlers::onClanIconList();
    ASSERT_TRUE(panel().clanIconPicker);
    EXPECT_TRUE(panel().clanIconPicker->isOpen);
    // The callbacks are static and would still reach into the panel during later tests, so they
    // are dropped here.
    ImageHandlers::resetState();
    ScreenHandlers::resetState();
    LoginHandlers::resetState();
    Controller::clanMessageSink = {};
}

}  // namespace
}  // namespace paneltest
