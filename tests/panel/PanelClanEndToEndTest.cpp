// End to end against the test server's panel world, the clan tab of a clan's leader: the board
// shows two join requests and a member's bean request; a tap on a request's "Nhận" takes the
// player into the clan (the member list grows and the request leaves the board), a tap on "Hủy"
// refuses the other, and a tap on "Cho" gives a bean. Desktop and phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "PanelRoad.h"
#include "core/ClanMessage.h"
#include "media/ClanRecord.h"
#include "world/MemberInfo.h"
#include "world/TaskRecord.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

// Plays a clan leader's session against a server process and checks each answer twice: in the
// client's own state and in the server's log. The helpers turn a message id into a board index,
// then into a tap position, so every tap depends on the board as it stands at that moment. The
// steps build on one another: the accepted player raises the member count from 4 to 5, and the
// refusal must leave it at 5.
class PanelClan : public paneltest::PanelEndToEnd {
protected:
    // Waits for the exact board size, so no step starts on a board that is still filling up.
    static bool entered() {
        const auto me = Char::me();
        return !NoticeBox::showing && me->task && me->clan && ClanMessage::messages.size() == PanelPart::kClanBoard;
    }
    // Looks the message up anew on each call, because an answered request leaves the board and the
    // indexes behind it move. Gives -1 for an id that is not there, which the test also uses to
    // see that a request is gone.
    static int32_t boardIndex(int32_t messageId) {
        for (int32_t i = 0; i < ClanMessage::messages.size(); ++i)
            if (ClanMessage::messages.get(i)->messageId == messageId) return i;
        return -1;
    }
    static bool isMember(const TabPanel& p, int32_t charId) {
        for (int32_t i = 0; i < p.ownMemberList.size(); ++i)
            if (p.ownMemberList.get(i)->charId == charId) return true;
        return false;
    }
    // A tap on the button of a board row (the row's buttons are 40 wide at the list's right end).
    static void tapRowButton(starttest::ClientRun& run, const TabPanel& p, int32_t messageId, int32_t button) {
        const int32_t index = boardIndex(messageId);
        ASSERT_GE(index, 0) << "message " << messageId << " is on the board";
        const auto& m = ClanMessage::messages.get(index);
        ASSERT_TRUE(m->commands) << "the row offers its buttons";
        const int32_t n = int32_t(m->commands->size());
        // Two rows stand above the messages in this tab, so message 0 is row 2. The same 2 appears
        // in the check of rowCount.
        const int32_t row = index + 2;
        // The buttons are counted from the left but placed from the right end. With two of them
        // the block starts 82 before that end, so button 0 is hit 62 before it and button 1 22
        // before it. Subtracting scrollY turns the list position into a screen position.
        tap(run, p.listX + p.listW - n * 40 - 2 + button * 40 + 20, p.listY + row * p.rowHeight - p.scrollY + p.rowHeight / 2);
    }
    // Eight digits, highest first, as the server's log shows an id: 4206 becomes 0000106e. The
    // mask keeps each digit in range even where shifting a negative id brings in sign bits.
    static std::string hex(int32_t id) {
        static const char* d = "0123456789abcdef";
        std::string s;
        for (int shift = 28; shift >= 0; shift -= 4) s.push_back(d[(id >> shift) & 15]);
        return s;
    }
};

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, PanelClan, ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

TEST_P(PanelClan, TheLeaderTakesOneJoinRequestRefusesTheOtherAndGivesBeans) {
    const bool phone = GetParam() == host::Platform::Phone;
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600, .platform = GetParam()});
    worldroad::WorldRoad road(server);
    // Each platform plays its own account.
    ASSERT_TRUE(road.enterWorld(run, phone ? "lukhach46" : "lukhach45", "matkhau45"));
    ASSERT_TRUE(run.runUntil(entered)) << "the task, the clan and its board";
    ASSERT_EQ(Char::me()->clanRole, 0) << "the own character leads the clan";
    auto& p = *GameCanvas::panel;
    // F1 acts as the left soft key, so it is pressed only once that key holds the menu command.
    ASSERT_TRUE(run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }));
    run.h.key(host::Key::F1, true);
    run.h.frame(20);
    run.h.key(host::Key::F1, false);
    ASSERT_TRUE(run.runUntil([&p] { return standing(p) && p.panelType == TabPanel::MAIN; })) << "no main menu";
    ASSERT_EQ(TabPanel::mainTabs.size(), 5u);
    // The middle of the fourth tab, three and a half tab widths from the strip's start.
    tap(run, p.tabStripX + 3 * p.tabWidth + p.tabWidth / 2, 64);
    ASSERT_TRUE(run.runUntil([&p] { return p.currentTab == 3 && p.showPartyList; })) << "the clan's messages";
    run.frames(2);
    ASSERT_EQ(p.ownMemberList.size(), 4);

    const auto& first = PanelPart::kJoinRequests[0];
    const auto& second = PanelPart::kJoinRequests[1];
    // Button order and answer byte run opposite ways: button 1 accepts and sends 00, button 0
    // refuses and sends 01.
    tapRowButton(run, p, first.messageId, 1);
    ASSERT_TRUE(run.runUntil([&p] { return isMember(p, PanelPart::kJoinRequests[0].charId); })) << "the player joined";
    EXPECT_TRUE(server.waitForLog("< CLAN_JOIN_ANSWER " + hex(first.messageId) + "00")) << "\"Nhận\" answers 0";
    EXPECT_EQ(p.ownMemberList.size(), 5);
    EXPECT_EQ(boardIndex(first.messageId), -1) << "the answered request left the board";
    EXPECT_EQ(p.rowCount, ClanMessage::messages.size() + 2) << "the tab shows the board as it is now";
    if (phone) EXPECT_EQ(p.selectedRow, -1) << "a touch leaves no row selected";

    tapRowButton(run, p, second.messageId, 0);
    // A refusal adds nobody, so the request leaving the board is the sign to wait for. Only after
    // it do the member checks below mean anything.
    ASSERT_TRUE(run.runUntil([] { return boardIndex(PanelPart::kJoinRequests[1].messageId) == -1; }));
    EXPECT_TRUE(server.waitForLog("< CLAN_JOIN_ANSWER " + hex(second.messageId) + "01")) << "\"Hủy\" answers 1";
    EXPECT_FALSE(isMember(p, second.charId));
    EXPECT_EQ(p.ownMemberList.size(), 5);

    tapRowButton(run, p, PanelPart::kBeanMessageId, 0);
    ASSERT_TRUE(run.runUntil([] {
        const int32_t i = boardIndex(PanelPart::kBeanMessageId);
        // The message stays on the board with its count raised by one, so it is looked up again on
        // each try, and a missing row counts as not yet.
        return i >= 0 && ClanMessage::messages.get(i)->received == PanelPart::kBeansReceived + 1;
    })) << "one bean more";
    EXPECT_TRUE(server.waitForLog("< CLAN_GIVE_BEANS " + hex(PanelPart::kBeanMessageId)));
}

}  // namespace
