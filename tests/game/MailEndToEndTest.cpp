// End to end against the test server process (its "mail" world): in the new interface the player
// opens the mailbox from the launcher, reads the mail the scripted player sent after the map, claims
// its two items into the bag, writes a mail with two attachments from the bag to the scripted
// player, finds it among the sent mails and deletes a mail; on desktop the client is then started
// again and its next request id follows the stored one. Desktop and phone (typing on the on-screen
// keyboard), with headless screenshots of the mailbox with a mail open and of the send form with
// its attachments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IvraEndToEnd.h"
#include "core/DialogBase.h"
#include "host/testing/FakeDevice.h"
#include "support/ProcessState.h"
#include "testserver/world/MailPart.h"
#include "testserver/world/PlayersPart.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/MailPanel.h"
#include "ui2/TrackedRequest.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

using starttest::ClientRun;
using testserver::MailPart;
using testserver::PlayersPart;
using testsupport::TestServerProcess;

namespace {

class MailEndToEnd : public gametest::IvraEndToEnd {
protected:
    static constexpr const char* kAccount = "thuky48";
    static constexpr const char* kPassword = "matkhau48";
    static constexpr const char* kOwnName = "Mộc Thanh";

    static MailPanel& mail() { return MailPanel::getInstance(); }
    static bool mailShown() { return MailPanel::instance && GameCanvas::currentScreen == MailPanel::instance; }
    // The dialog's text once it shows, then a tap on its command (the left one of a question).
    static std::string answerDialog(ClientRun& run, bool left = false) {
        if (!run.runUntil([] { return GameCanvas::currentDialog != nullptr; })) return "<no dialog>";
        run.frames(1);
        const std::string text = starttest::dialogText();
        const auto dialog = GameCanvas::currentDialog;
        const auto command = left ? dialog->cmdLeft : dialog->cmdCenter;
        if (!command) return "<no command>";
        run.tap(*command);
        run.runUntil([] { return GameCanvas::currentDialog == nullptr; }, 2000);
        return text;
    }
    // The request ids the server logged for tracked mail requests, in order.
    static std::vector<int64_t> requestIds(const TestServerProcess& server) {
        std::vector<int64_t> ids;
        for (const std::string& line : server.logLines()) {
            const size_t at = line.find(" request ");
            if (line.find("< MAIL ") == std::string::npos || at == std::string::npos) continue;
            ids.push_back(std::stoll(line.substr(at + 9)));
        }
        return ids;
    }
    static IntRect bagCell(int32_t index) {
        const IntRect v = mail().bagView();
        const int32_t x = IvraItemGrid::gridLeft(v.x, v.w, IvraItemGrid::BAG_COLUMNS) + 36 * (index % 5);
        return IntRect(x, mail().sendLayout.RightY + 5 + 36 * (index / 5) - IvraItemGrid::hitOffset(&mail().bagScroll), 34, 34);
    }
    static int32_t rowY(int32_t row) { return mail().mailListRect.y + 27 * row + 13 - mail().listScroll.offsetY; }
    static bool bagHolds(int16_t templateId, int32_t quantity) {
        for (const auto& item : Char::me()->bag)
            if (item && item->template_ && item->template_->templateId == templateId && item->quantity == quantity) return true;
        return false;
    }

    void openMailbox(ClientRun& run, TestServerProcess& server) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(1, 3));
        ASSERT_TRUE(mailShown());
        ASSERT_TRUE(server.waitForLog("< MAIL 0 state"));
        ASSERT_TRUE(run.runUntil([] { return mail().loaded; }));
        run.frames(2);
    }

    // Reads the scripted player's mail and claims its items; sends two stacks back; finds the mail
    // among the sent ones; deletes the notice.
    void playTheMailbox(ClientRun& run, TestServerProcess& server, const std::string& shot, bool desktop) {
        ASSERT_TRUE(server.waitForLog(std::string("> MAIL from ") + PlayersPart::kPlayerName + " with 2 items"));
        openMailbox(run, server);
        MailPanel& p = mail();
        ASSERT_EQ(p.received.size(), 2u);
        EXPECT_EQ(p.received[0].subject, MailPart::kGiftSubject);
        EXPECT_EQ(p.fee, MailPart::kFee);
        tapAt(run, p.mailListRect.x + 60, rowY(0));
        EXPECT_EQ(p.selectedMail, 0);
        EXPECT_TRUE(server.waitForLog("< MAIL 4 read " + std::to_string(p.received[0].id)));
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-mailbox").empty());
        // The first item's detail, closed again by a tap beside it.
        const IntRect strip = p.stripRect();
        tapAt(run, strip.x + 17, strip.y + 17);
        ASSERT_TRUE(p.itemPopup.item);
        EXPECT_EQ(p.itemPopup.item->template_->templateId, MailPart::kGiftKinds[0]);
        run.frames(1);
        EXPECT_FALSE(run.h.savePng(shot + "-mailbox-item").empty());
        tapAt(run, p.paneRect.x + 20, p.paneRect.y + 100);
        EXPECT_FALSE(p.itemPopup.isOpen());

        tap(run, p.claimButton);
        EXPECT_TRUE(server.waitForLog("> MAIL result ok"));
        EXPECT_EQ(answerDialog(run), "Đã nhận 2 vật phẩm.");
        ASSERT_TRUE(run.runUntil([&p] { return !p.received.empty() && p.received[0].claimed; }));
        EXPECT_TRUE(bagHolds(int16_t(MailPart::kGiftKinds[0]), MailPart::kGiftQuantities[0])) << "the items are in the bag";
        EXPECT_TRUE(bagHolds(int16_t(MailPart::kGiftKinds[1]), MailPart::kGiftQuantities[1]));

        // The send form: the recipient, a subject and a body, the flasks (bag 0) and the moon
        // stones (bag 3) attached.
        tap(run, p.sideTabRect(1));
        ASSERT_EQ(p.sideTab, 1);
        run.frames(2);
        typeInto(run, p.recipientInput, PlayersPart::kPlayerName, desktop);
        typeInto(run, p.subjectInput, "Quà đáp lễ", desktop);
        typeInto(run, p.bodyInput, "Cảm ơn bạn nhé, mình gửi lại chút đồ.", desktop);
        for (const int32_t place : {0, 3}) {
            tap(run, bagCell(place));
            ASSERT_TRUE(p.inventoryPopup.item) << place;
            ASSERT_TRUE(p.inventoryPopup.firstCommand);
            EXPECT_EQ(p.inventoryPopup.firstCommand->caption, "Chọn");
            const Command& choose = *p.inventoryPopup.firstCommand;
            tap(run, IntRect(choose.x, choose.y, choose.w, choose.h));
            EXPECT_FALSE(p.inventoryPopup.isOpen());
        }
        EXPECT_EQ(p.attachmentIndex[0], 0);
        EXPECT_EQ(p.attachmentIndex[1], 3);
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(shot + "-send").empty());
        tap(run, IntRect(p.formX + 129, p.sendLayout.LeftY + 183, 46, 22));
        EXPECT_EQ(answerDialog(run, true),
                  std::string("Gửi thư cho ") + PlayersPart::kPlayerName + "? Phí 25,000 vàng. Gửi toàn bộ các stack đã chọn.");
        ASSERT_TRUE(server.waitForLog(std::string("> MAIL result ok for request ") + std::to_string(requestIds(server).back()) +
                                      ": Đã gửi thư cho " + PlayersPart::kPlayerName + "."));
        EXPECT_EQ(answerDialog(run), std::string("Đã gửi thư cho ") + PlayersPart::kPlayerName + ".");
        EXPECT_TRUE(p.recipientInput.text.empty()) << "a send of the unchanged form clears it";
        EXPECT_EQ(p.attachmentIndex[0], -1);
        ASSERT_TRUE(run.runUntil([] { return !Char::me()->bag[0] && !Char::me()->bag[3]; })) << "the stacks left the bag";

        // The mailbox: the mail among the sent ones, then the notice deleted.
        tap(run, p.sideTabRect(0));
        tap(run, IntRect(p.listTabBar.x + 82, p.listTabBar.y, 83, 18));
        ASSERT_TRUE(run.runUntil([&p] { return !p.sent.empty(); }));
        EXPECT_EQ(p.sent[0].subject, "Quà đáp lễ");
        EXPECT_EQ(p.sent[0].items.size(), 2u);
        tap(run, IntRect(p.listTabBar.x, p.listTabBar.y, 82, 18));
        tapAt(run, p.mailListRect.x + 60, rowY(1));
        ASSERT_EQ(p.received[size_t(p.selectedMail)].subject, MailPart::kNoticeSubject);
        tap(run, p.deleteButton);
        EXPECT_EQ(answerDialog(run), "Đã xoá 1 thư.");
        ASSERT_TRUE(run.runUntil([&p] { return p.received.size() == 1; }));
        EXPECT_EQ(p.received[0].subject, MailPart::kGiftSubject);
        EXPECT_EQ(TrackedRequest::loadCounter("IvraMailRequest"), requestIds(server).back())
            << "the last id is stored whole";
    }
};

TEST_F(MailEndToEnd, OnDesktopThePlayerReadsClaimsSendsAndDeletesAndTheIdsGoOnAfterARestart) {
    TestServerProcess server({"--world", MailPart::kWorld}, {{kAccount, kPassword, {kOwnName}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    {
        ClientRun run;
        ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
        ASSERT_TRUE(Main::isPC);
        playTheMailbox(run, server, "mail-desktop", true);
    }
    const std::vector<int64_t> before = requestIds(server);
    ASSERT_EQ(before.size(), 3u) << "claim, send, delete";

    // A new start of the client with its storage: the mailbox kept by the server, the next id.
    GameSession::getInstance().close();
    SecondSession::getInstance().close();
    ClientRun::waitReal([] { return GameSession::getInstance().runningThreads() == 0; });
    test::resetProcessState();
    worldroad::resetWorld();
    ClientRun again({.clearStore = false});
    ASSERT_TRUE(enterAgain(again, kAccount, kPassword));
    openMailbox(again, server);
    MailPanel& p = mail();
    ASSERT_EQ(p.received.size(), 1u);
    EXPECT_TRUE(p.received[0].claimed);
    EXPECT_EQ(p.sent.size(), 1u);
    tapAt(again, p.mailListRect.x + 60, rowY(0));
    tap(again, p.deleteButton);
    EXPECT_EQ(answerDialog(again), "Đã xoá 1 thư.");
    const std::vector<int64_t> after = requestIds(server);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[3], before[2] + 1) << "the id after the restart follows the stored one";
}

TEST_F(MailEndToEnd, InPhoneModeTheSameWithTheOnScreenKeyboard) {
    TestServerProcess server({"--world", MailPart::kWorld}, {{kAccount, kPassword, {kOwnName}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    // A phone of today (zoom 4, 585 x 270): the panel and its side tabs fit; 1280 x 720 (428 x 240)
    // is narrower than the panel with its tabs.
    ClientRun run({.width = 2340, .height = 1080, .platform = host::Platform::Phone});
    ASSERT_TRUE(enterInTheNewInterface(run, kAccount, kPassword));
    ASSERT_FALSE(Main::isPC);
    playTheMailbox(run, server, "mail-phone", false);
}

}  // namespace
