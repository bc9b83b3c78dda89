// The mail panel's protocol and its two tabs: the bytes of every request and of a re-send on the
// injected clock, the reader's refusals, which results end the pending request, the refusals of
// tracked requests, the mailbox's taps and drags, and the send form's attachments and checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MailFixture.h"
#include "base/DataReader.h"
#include "base/Rms.h"
#include "dispatch/Controller.h"
#include "game/PointerInput.h"
#include "ui2/IvraItemGrid.h"
#include "world/Item.h"

using mailtest::be32;
using mailtest::Entry;
using mailtest::result;
using mailtest::state;
using mailtest::TestMail;

namespace {

// The values are taken as int so that bytes above 127 can be written as they appear on the wire. A
// braced list of int8_t would reject 0xF5 as narrowing; here it is cast and stored as -11.
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (const int v : values) out.push_back(int8_t(v));
    return out;
}

// The first argument is a copy that grows and is returned, so calls nest from the outside in: a
// literal header, then a be32 id, then whatever follows it.
std::vector<int8_t> join(std::vector<int8_t> a, const std::vector<int8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads a request's shifted text back.
std::string shiftedAt(DataReader& r) {
    // The layout is a short with the shift, an unsigned short with the body's length in bytes,
    // then the body. The reader is left just after the body, so consecutive calls read consecutive
    // texts. A body that cannot be decoded becomes "<broken>", which fails the caller's comparison
    // and shows up in its message.
    const int32_t shift = r.readShort();
    const int32_t n = r.readUnsignedShort();
    std::vector<int8_t> body(static_cast<size_t>(n));
    r.readFully(body);
    return shifted_text::decodeBody(std::string(body.begin(), body.end()), shift).value_or("<broken>");
}

class MailPanelTest : public mailtest::MailTest {
protected:
    // The panel open, connected, with a state of two received mails (501 unread with two items,
    // 502 read) and the bag's first two places sendable.
    MailPanel& loaded() {
        // The connection comes before the panel is opened because tracked requests are refused
        // without one, as the test that skips this call shows.
        connect();
        MailPanel& p = openPanel();
        // The entry for place 3 carries a refusal text. It still counts as an entry, which is why
        // later checks expect three sendable items although two places can be attached.
        reply(state({{.id = 501, .items = 2}, {.id = 502, .read = true}}, {{.id = 601, .read = true, .items = 1}},
                    {{0, "", "11:3:False"}, {1, "", "10:1:False|0:5"}, {3, "Vật phẩm đã khoá", "11:2:True"}}));
        EXPECT_TRUE(p.loaded);
        // Opening the panel has already sent a mailbox request. Dropping it here lets the tests
        // count sent messages from zero.
        rec.sent.clear();
        return p;
    }
    // The inventory popup's "Chọn" for the bag place, as a tap on the place and on the command do.
    void pick(MailPanel& p, int32_t bagIndex) {
        // showInventoryItem is handed the item without its bag place; the place travels through
        // tappedBagIndex, so it has to be set first.
        p.tappedBagIndex = bagIndex;
        p.showInventoryItem(IvraItemGrid::bagItem(bagIndex), 0, 0, 34, 34);
        // The popup's own command argument is passed on, so the toggle receives what a tap on the
        // command would give it. Being a toggle, it detaches a place that is already attached:
        // picking the same place twice leaves it unattached.
        p.onAction(MailPanel::ACTION_TOGGLE, p.inventoryPopup.firstCommand->argument);
        p.inventoryPopup.close();
        p.inventoryBagIndex = -1;
    }
    // The blanks around the recipient and the body are deliberate. The request must carry "Lạc
    // Vân" while the field keeps "  Lạc Vân ", so tests can tell a trimmed copy from an edited
    // field.
    void fillForm(MailPanel& p) {
        p.recipientInput.setText("  Lạc Vân ");
        p.subjectInput.setText("Quà");
        p.bodyInput.setText(" Gửi bạn hai món. ");
    }
    // Reads the counter back from storage under the key the panel's requests use, so a test sees
    // what was saved and not what the panel holds in memory.
    static int32_t storedCounter() { return TrackedRequest::loadCounter("IvraMailRequest"); }
};

TEST_F(MailPanelTest, EveryRequestHasItsBytesAndAResendRepeatsThemWhileThePanelIsCurrent) {
    // The stored counter is set before the panel opens, so the first tracked request gets id 1001
    // and the expected bytes can be written out in full.
    ASSERT_TRUE(Rms::saveBytes("IvraMailRequest", be32(1000)));
    connect();
    MailPanel& p = openPanel();
    ASSERT_EQ(GameCanvas::currentScreen, MailPanel::instance);
    ASSERT_EQ(mailSent(), (std::vector<std::vector<int8_t>>{bytes({6, 0})})) << "opening asks for the mailbox";
    reply(state({{.id = 501, .items = 2}}, {}, {{0, "", "11:3:False"}, {1, "", "10:1:False|0:5"}}));
    rec.sent.clear();

    // A read request carries no request id and leaves nothing pending: the claim right after it
    // goes out without a reply in between. Each tracked request below needs its result first,
    // because a pending one blocks the next.
    p.requestMail(MailPanel::KIND_READ, 501);
    p.requestMail(MailPanel::KIND_CLAIM, 501);
    reply(result(1001, 12, true, ""));
    // The id -2 checks that negative ids go out unchanged as four bytes, FF FF FF FE, and are not
    // filtered from the list.
    p.sendIdList(MailPanel::KIND_DELETE, {501, -2});
    reply(result(1002, 13, true, ""));
    p.sendIdList(MailPanel::KIND_CLAIM_ALL, {501});
    reply(result(1003, 15, true, ""));
    // Mail 501 is 0x01F5, hence the tail 0, 0, 1, 0xF5 in the read request. The lists of ids put a
    // one-byte count between the request id and the mail ids.
    const std::vector<std::vector<int8_t>> want = {
        bytes({6, 4, 0, 0, 1, 0xF5}),
        join(bytes({6, 12}), join(be32(1001), be32(501))),
        bytes({6, 0}),
        join(bytes({6, 13}), join(be32(1002), join(bytes({2}), join(be32(501), be32(-2))))),
        bytes({6, 0}),
        join(bytes({6, 15}), join(be32(1003), join(bytes({1}), be32(501)))),
        bytes({6, 0}),
    };
    EXPECT_EQ(mailSent(), want) << "every matched result is followed by a state request";
    // Three tracked requests were made from 1000, so 1003 is stored. The read request and the
    // state requests took no number.
    EXPECT_EQ(storedCounter(), 1003);

    // The send: trimmed texts, then each attachment's bag place and signature.
    rec.sent.clear();
    fillForm(p);
    // Place 1 is picked before place 0 so that the order of picking differs from the order in the
    // bag. The request has to list the attachments in the order of their slots: 1, then 0.
    pick(p, 1);
    pick(p, 0);
    // This step only checks the form and opens the dialog; the request leaves on ACTION_CONFIRM.
    p.confirmSend();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialogText(), "Gửi thư cho Lạc Vân? Phí 25,000 vàng. Gửi toàn bộ các stack đã chọn.");
    p.onAction(MailPanel::ACTION_CONFIRM, {});
    EXPECT_FALSE(dialog());
    ASSERT_EQ(mailSent().size(), 1u);
    // A copy of the whole request is kept, both to be read field by field and to be compared with
    // the re-send further down.
    const std::vector<int8_t> first = mailSent()[0];
    DataReader r(first);
    EXPECT_EQ(r.readUnsignedByte(), 6);
    EXPECT_EQ(r.readUnsignedByte(), 11);
    EXPECT_EQ(r.readInt(), 1004);
    EXPECT_EQ(shiftedAt(r), "Lạc Vân");
    EXPECT_EQ(shiftedAt(r), "Quà");
    EXPECT_EQ(shiftedAt(r), "Gửi bạn hai món.");
    EXPECT_EQ(r.readUnsignedByte(), 2);
    EXPECT_EQ(r.readUnsignedByte(), 1);
    EXPECT_EQ(shiftedAt(r), "10:1:False|0:5");
    EXPECT_EQ(r.readUnsignedByte(), 0);
    EXPECT_EQ(shiftedAt(r), "11:3:False");
    // Nothing may follow the last signature; a leftover byte would mean that the fields read above
    // do not cover the request.
    EXPECT_EQ(r.available(), 0);

    // Re-sent byte for byte (the same shifts) 15 s later while current; never while not.
    h.clock().advanceMs(14999);
    // At 14999 ms the request must still wait; the one millisecond added below brings it to
    // exactly 15000, which is when it is due.
    p.update();
    EXPECT_EQ(mailSent().size(), 1u);
    h.clock().advanceMs(1);
    p.update();
    ASSERT_EQ(mailSent().size(), 2u);
    EXPECT_EQ(mailSent()[1], first);
    // The 60 seconds cover four re-send intervals. The check is also called directly on the
    // request, so the silence does not depend on the panel's update alone.
    GameCanvas::currentScreen = GameScr::instance;
    h.clock().advanceMs(60000);
    p.update();
    p.request.check();
    EXPECT_EQ(mailSent().size(), 2u) << "no re-send while the panel is not current";
}

TEST_F(MailPanelTest, ABrokenReplyIsRefusedWholeAndThePreviousListsStay) {
    MailPanel& p = loaded();
    std::vector<TestMail> fifty, fiftyOne;
    // The first 50 mails go to one list and the last to the other; the insertion below puts the 50
    // in front of it, giving ids 1 to 51 in order, one more than the limit.
    for (int i = 0; i < 51; ++i) (i < 50 ? fifty : fiftyOne).push_back({.id = 1 + i});
    fiftyOne.insert(fiftyOne.begin(), fifty.begin(), fifty.end());
    std::vector<Entry> many;
    // The modulo keeps each index within a byte, so the last entry repeats index 0. The expected
    // reason is nevertheless the general one and not "listed twice", so the count is judged before
    // duplicates.
    for (int i = 0; i < 257; ++i) many.push_back({i % 256, "", "x"});
    mailtest::Body cut = state({{.id = 7, .items = 3}});
    // Removing the last six bytes makes the reader run out in the middle of an otherwise valid
    // state. For this case the table gives no reason text, and any line with the reader's prefix
    // is accepted.
    cut.bytes.resize(cut.bytes.size() - 6);
    struct Case {
        const char* what;
        mailtest::Body reply;
        const char* reason;
    };
    const Case cases[] = {
        {"51 received mails", state(fiftyOne), "Too many mails"},
        {"51 sent mails", state({}, fiftyOne), "Too many mails"},
        {"11 items", state({{.id = 9, .items = 11}}), "Too many attachments"},
        {"a negative fee", state({}, {}, {}, -1), "Invalid mailbox state"},
        {"257 entries", state({}, {}, many), "Invalid mailbox state"},
        {"a bag index twice", state({}, {}, {{4, "", "11:1:False"}, {4, "", "11:2:False"}}), "Bag index 4 listed twice"},
        {"cut short", cut, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own capture, so a refusal logged for an earlier case cannot satisfy
        // this one.
        LogCapture lines;
        reply(c.reply);
        bool refused = false;
        for (const auto& l : lines.lines())
            refused |= l.text.rfind(std::string("ReadServerMail: ") + (c.reason ? c.reason : ""), 0) == 0;
        EXPECT_TRUE(refused);
        // The values checked here are those of the state sent by loaded(). They must survive every
        // case, including those whose fault comes late in the message, so a state may replace the
        // lists only after it has been read completely. The assertion on the size also protects
        // the indexing below it.
        ASSERT_EQ(p.received.size(), 2u);
        EXPECT_EQ(p.received[0].id, 501);
        EXPECT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.fee, 25000);
        EXPECT_EQ(p.sendableItems.size(), 3u);
    }
    // The largest state that holds: 50 mails, 10 items each, 256 entries.
    std::vector<TestMail> full;
    for (int i = 0; i < 50; ++i) full.push_back({.id = 1 + i, .items = 10});
    std::vector<Entry> entries;
    // Indices 0 to 255 each appear once, which is the full range of a byte without a duplicate.
    // Together with the fee of 0 this sits just inside the limits that the cases above overstep.
    for (int i = 0; i < 256; ++i) entries.push_back({i, "", "11:1:False"});
    reply(state(full, full, entries, 0));
    EXPECT_EQ(p.received.size(), 50u);
    EXPECT_EQ(p.received[49].items.size(), 10u);
    EXPECT_EQ(p.sendableItems.size(), 256u);
    EXPECT_EQ(p.fee, 0);
    // Another reply type: the client is older than the server.
    reply(mailtest::Body().i8(3));
    // Unlike a refused state, an unknown reply type does change the panel: it no longer counts as
    // loaded, and the player is told through a dialog.
    EXPECT_FALSE(p.loaded);
    EXPECT_EQ(dialogText(), "Hãy cập nhật client và server hòm thư cùng phiên bản.");
}

TEST_F(MailPanelTest, AStateFollowsTheSelectionByIdAndKeepsTheCheckMarks) {
    MailPanel& p = loaded();
    EXPECT_EQ(p.selectedMail, 0) << "the first mail of a fresh list";
    p.selectedMail = 1;
    // The selection and the check mark are both put on mail 502 at index 1, so the next state
    // shows whether they follow the mail or stay at the index.
    p.received[1].checked = true;
    reply(state({{.id = 500}, {.id = 501}, {.id = 502, .read = true}}));
    EXPECT_EQ(p.selectedMail, 2) << "502 moved down one place";
    EXPECT_TRUE(p.received[2].checked);
    EXPECT_FALSE(p.received[0].checked);
    // One mail of three is checked, so the "all" mark must be off after the new state.
    EXPECT_FALSE(p.selectAll);
    reply(state({{.id = 500}, {.id = 501}}));
    EXPECT_EQ(p.selectedMail, 0) << "a deleted selected mail moves the selection to the first";
    // Place 2 has both a refusal and a signature. The refusal wins and an empty signature is
    // stored, while place 0 without a refusal keeps its own.
    reply(state({{.id = 7, .items = 1}, {.id = 8}}, {}, {{2, "Không gửi được", "11:1:False"}, {0, "", "11:3:False"}}));
    EXPECT_EQ(p.sendableItems.at(2), "") << "a refusal makes the place unsendable whatever its signature";
    EXPECT_EQ(p.sendableItems.at(0), "11:3:False");
}

TEST_F(MailPanelTest, OnlyTheResultOfThePendingIdAndKindEndsIt) {
    MailPanel& p = loaded();
    p.requestMail(MailPanel::KIND_CLAIM, 501);
    ASSERT_TRUE(p.request.isPending());
    const int32_t id = p.request.pendingId();
    // Each of these two results is wrong in one respect: the first has the right id with the kind
    // of a delete, the second the right kind with the next id. Both must match before a request
    // ends.
    reply(result(id, 13, true, "Đã xoá"));
    reply(result(id + 1, 12, true, "Đã nhận"));
    EXPECT_TRUE(p.request.isPending()) << "another kind or another id is ignored";
    EXPECT_FALSE(dialog());
    h.clock().advanceMs(15000);
    p.update();
    // The count is the original claim and its re-send; the two ignored results caused no state
    // request.
    EXPECT_EQ(mailSent().size(), 2u) << "and the request is sent again";
    p.requestMail(MailPanel::KIND_CLAIM, 502);
    EXPECT_EQ(dialogText(), "Đang chờ kết quả hoặc dữ liệu thư.");
    GameCanvas::endDialog();
    reply(result(id, 12, false, "Hành trang đầy."));
    EXPECT_FALSE(p.request.isPending());
    EXPECT_EQ(dialogText(), "Hành trang đầy.") << "the panel is current: the canvas's dialog";
    EXPECT_EQ(mailSent().back(), bytes({6, 0})) << "a state request after a failed result too";

    // A send's success clears the form only when it did not change meanwhile.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        GameCanvas::endDialog();
        fillForm(p);
        pick(p, 0);
        p.confirmSend();
        p.onAction(MailPanel::ACTION_CONFIRM, {});
        ASSERT_TRUE(p.request.isPending());
        // The edit is made after the request has left. The result must then leave the new subject
        // alone, together with the attachment.
        if (changed) p.subjectInput.setText("Quà khác");
        reply(result(p.request.pendingId(), 11, true, "Đã gửi."));
        EXPECT_EQ(p.recipientInput.text.empty(), !changed);
        EXPECT_EQ(p.attachmentIndex[0] == -1, !changed);
        // The changed round leaves place 0 attached. Without this call the pick after the loop
        // would toggle it off instead of attaching it.
        if (changed) p.clearSendForm();
    }
    // A failed send never clears it; away from the panel the text goes to the message box.
    fillForm(p);
    pick(p, 0);
    p.confirmSend();
    p.onAction(MailPanel::ACTION_CONFIRM, {});
    GameCanvas::endDialog();
    // Showing the game screen makes the panel no longer current, while its request stays pending
    // and still takes the result.
    GameScr::getInstance().show();
    reply(result(p.request.pendingId(), 11, false, "Không tìm thấy người nhận."));
    EXPECT_FALSE(dialog());
    EXPECT_EQ(p.recipientInput.text, "  Lạc Vân ");
    EXPECT_EQ(p.attachmentIndex[0], 0);
}

TEST_F(MailPanelTest, TrackedRequestsAreRefusedWhilePendingBeforeTheStateAndWithoutAConnection) {
    MailPanel& p = openPanel();
    p.requestMail(MailPanel::KIND_CLAIM, 1);
    EXPECT_EQ(dialogText(), "Đang chờ kết quả hoặc dữ liệu thư.") << "no state yet";
    GameCanvas::endDialog();
    // The state is delivered with no connection set up, so the missing connection is the one
    // reason left for refusing the next claim.
    reply(state({{.id = 1, .items = 1}}));
    p.requestMail(MailPanel::KIND_CLAIM, 1);
    EXPECT_EQ(dialogText(), "Mất kết nối. Hãy đăng nhập lại để tải hòm thư.");
    GameCanvas::endDialog();
    connect();
    rec.sent.clear();
    std::vector<int32_t> ids(51);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = int32_t(100 + i);
    p.sendIdList(MailPanel::KIND_DELETE, ids);
    p.sendIdList(MailPanel::KIND_DELETE, {});
    EXPECT_TRUE(mailSent().empty()) << "51 ids and none send nothing";
    ids.pop_back();
    p.sendIdList(MailPanel::KIND_DELETE, ids);
    ASSERT_EQ(mailSent().size(), 1u);
    // The size is two bytes of header, four of request id, one of count and 200 of ids: 207 bytes.
    // The count is therefore at index 6.
    EXPECT_EQ(mailSent()[0].size(), 2u + 4u + 1u + 50u * 4u) << "a delete of 50 ids is sent";
    EXPECT_EQ(mailSent()[0][6], 50);
    EXPECT_FALSE(dialog());
    p.onAction(MailPanel::ACTION_TOGGLE, {});
    EXPECT_EQ(dialogText(), "Đang chờ kết quả thư.") << "any command but the dialog's while pending";
}

// ---- the mailbox's taps and drags -----------------------------------------------------------

class MailInputTest : public MailPanelTest {
protected:
    // The panel is updated once with the pointer down and once after the release, since it has to
    // see the press before it can judge the release as a tap.
    static void tapAt(MailPanel& p, int32_t x, int32_t y) {
        gametest::press(x, y);
        p.updateKey();
        gametest::release(x, y);
        p.updateKey();
    }
    static void tapIn(MailPanel& p, const IntRect& r) { tapAt(p, r.x + r.w / 2, r.y + r.h / 2); }
    // A press, moves of dy pixels each (one update each) and the release where the last ended.
    static void dragAt(MailPanel& p, int32_t x, int32_t y, std::initializer_list<int32_t> steps) {
        gametest::press(x, y);
        p.updateKey();
        // The position accumulates over the steps: {-7, -20, -20} ends 47 pixels above the press.
        // The release happens at that same point and adds no movement.
        int32_t at = y;
        for (const int32_t dy : steps) {
            at += dy;
            gametest::dragTo(x, at);
            p.updateKey();
        }
        gametest::release(x, at);
        p.updateKey();
    }
    // Gives a y near the middle of a 27-pixel row, corrected by the current scroll offset. Row 3
    // of an unscrolled list is 81 + 13 = 94 pixels below the list's top. Whether the row exists or
    // is in view is not checked, which one test uses to tap below the last row.
    static int32_t rowY(const MailPanel& p, int32_t row) { return p.mailListRect.y + 27 * row + 13 - p.listScroll.offsetY; }
};

TEST_F(MailInputTest, ListTabsRowsTheCheckColumnAndTheBottomBar) {
    MailPanel& p = loaded();
    // The tab bar is split into a part of 82 pixels and one of 83; the tap lands in the middle of
    // the second.
    tapIn(p, IntRect(p.listTabBar.x + 82, p.listTabBar.y, 83, 18));
    EXPECT_EQ(p.listTab, 1);
    EXPECT_EQ(p.selectedMail, 0) << "the sent list's last mail";
    tapIn(p, IntRect(p.listTabBar.x, p.listTabBar.y, 82, 18));
    EXPECT_EQ(p.selectedMail, 1) << "the received list's last mail, not its first";

    tapAt(p, p.mailListRect.x + 30, rowY(p, 0));
    EXPECT_EQ(p.selectedMail, 0);
    EXPECT_EQ(mailSent(), (std::vector<std::vector<int8_t>>{bytes({6, 4, 0, 0, 1, 0xF5})})) << "one read request";
    EXPECT_FALSE(p.received[0].read) << "the read mark waits for the next state";
    // Besides showing that no request is sent, this tap selects mail 1, so the next tap in row 0's
    // check column can prove that it leaves the selection alone.
    tapAt(p, p.mailListRect.x + 30, rowY(p, 1));
    EXPECT_EQ(mailSent().size(), 1u) << "a read mail asks nothing";
    tapAt(p, p.mailListRect.x + 24, rowY(p, 0));
    EXPECT_EQ(p.selectedMail, 1) << "the check column does not select";
    EXPECT_TRUE(p.received[0].checked);
    EXPECT_FALSE(p.selectAll);
    tapAt(p, p.mailListRect.x + 10, rowY(p, 1));
    EXPECT_TRUE(p.selectAll) << "every mail checked";
    tapAt(p, p.mailListRect.x + 30, rowY(p, 5));
    EXPECT_EQ(p.selectedMail, 1) << "below the last row nothing";
    rec.sent.clear();
    tapIn(p, p.deleteCheckedButton);
    ASSERT_EQ(mailSent().size(), 1u);
    // The delete lists the checked mails in list order, 501 and then 502, although 502 was checked
    // last and is the selected one.
    EXPECT_EQ(mailSent()[0], join(bytes({6, 13}), join(be32(p.request.pendingId()), join(bytes({2}), join(be32(501), be32(502))))));
    // The result ends the pending delete; otherwise the buttons below would be refused for that
    // reason and not for the empty list.
    reply(result(p.request.pendingId(), 13, true, ""));

    // An empty list: "Chọn hết" still turns on, the two buttons send nothing.
    reply(state({}, {}, {}));
    rec.sent.clear();
    tapIn(p, p.checkAllBox);
    EXPECT_TRUE(p.selectAll);
    tapIn(p, p.deleteCheckedButton);
    EXPECT_TRUE(mailSent().empty());
    tapIn(p, p.claimAllButton);
    EXPECT_EQ(dialogText(), "Không có vật phẩm trong thư để nhận.");
    EXPECT_EQ(p.tabLabel(0), "Danh sách thư (0)");
}

TEST_F(MailInputTest, ASevenPixelMoveScrollsTheListAndSixIsATap) {
    MailPanel& p = loaded();
    std::vector<TestMail> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({.id = 700 + i, .read = true});
    reply(state(ten));
    p.update();
    ASSERT_GT(p.listScroll.maxY, 0);
    const int32_t x = p.mailListRect.x + 60;
    // Moving 6 pixels up from offset 13 ends at offset 7, still within row 3.
    dragAt(p, x, rowY(p, 3), {-6});
    EXPECT_EQ(p.selectedMail, 3) << "6 pixels: a tap on the row it started on";
    // This move ends at offset 6, also inside its own row. The tap is therefore lost to the
    // distance of 7 pixels and not to leaving the row.
    dragAt(p, x, rowY(p, 2), {-7});
    EXPECT_EQ(p.selectedMail, 3) << "7 pixels: a drag, no row chosen";
    dragAt(p, x, rowY(p, 2), {-7, -20, -20});
    EXPECT_EQ(p.selectedMail, 3);
    // The first 7 pixels turn the press into a drag without scrolling; the two steps of 20 after
    // it give the 40.
    EXPECT_EQ(p.listScroll.targetY, 40) << "the list followed the pointer once it was a drag";
    EXPECT_TRUE(mailSent().empty());
}

TEST_F(MailInputTest, TheItemStripOpensThePopupAndATapBesideItOnlyClosesIt) {
    MailPanel& p = loaded();
    p.update();
    ASSERT_EQ(p.selectedMail, 0);
    const IntRect strip = p.stripRect();
    EXPECT_EQ(strip.w, 96);
    tapAt(p, strip.x + 10, strip.y + 10);
    EXPECT_EQ(p.selectedItem, 0);
    EXPECT_EQ(p.itemPopup.item, p.received[0].items[0]);
    // Slots are 37 pixels apart, so this point is 10 pixels into slot 1.
    tapAt(p, strip.x + 37 + 10, strip.y + 10);
    EXPECT_EQ(p.itemPopup.item, p.received[0].items[1]) << "another slot switches the popup";
    // On the second row, above the popup where the popup reaches over that row.
    const int32_t besideY = std::min(rowY(p, 1), p.itemPopup.y - 1);
    // The tap must still fall on row 1. If it reached the list it would select mail 1, and the
    // check that mail 0 stays selected would fail; on any other spot that check would prove
    // nothing.
    ASSERT_GE(besideY, p.mailListRect.y + 27);
    tapAt(p, p.mailListRect.x + 30, besideY);
    EXPECT_FALSE(p.itemPopup.isOpen());
    EXPECT_EQ(p.selectedItem, -1);
    EXPECT_EQ(p.selectedMail, 0) << "the tap beside the popup did nothing else";
    rec.sent.clear();
    tapIn(p, p.claimButton);
    ASSERT_EQ(mailSent().size(), 1u);
    EXPECT_EQ(mailSent()[0], join(bytes({6, 12}), join(be32(p.request.pendingId()), be32(501))));

    // A claimed mail shows no strip; the sent list's strip is wider and stays tappable.
    reply(result(p.request.pendingId(), 12, true, ""));
    GameCanvas::endDialog();
    reply(state({{.id = 501, .read = true, .claimed = true, .items = 2}}, {{.id = 601, .read = true, .items = 1}}));
    // The mail still lists its two items; being claimed is what makes them untappable.
    EXPECT_FALSE(p.hasTappableItems(p.received[0]));
    tapIn(p, IntRect(p.listTabBar.x + 82, p.listTabBar.y, 83, 18));
    EXPECT_EQ(p.stripRect().w, 138);
    EXPECT_TRUE(p.hasTappableItems(p.sent[0]));
    tapAt(p, p.stripRect().x + 10, p.stripRect().y + 10);
    EXPECT_EQ(p.itemPopup.item, p.sent[0].items[0]);
}

TEST_F(MailInputTest, TheCloseButtonATapOutsideAndTheSelectKeyClose) {
    MailPanel& p = loaded();
    tapIn(p, p.closeRect);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    p.open();
    tapAt(p, 2, 2);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance) << "a tap outside";
    p.open();
    // This point is 5 pixels inside the panel's lower left corner, the counterpart of the tap at
    // (2, 2) that closes it.
    tapAt(p, p.panelRect.x + 5, p.panelRect.y + p.panelRect.h - 5);
    EXPECT_EQ(GameCanvas::currentScreen, MailPanel::instance) << "a tap on the panel's own background";
    Main::isPC = true;
    GameCanvas::keysPressed[25] = true;
    p.updateKey();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_EQ(p.received.size(), 2u) << "closing keeps the lists";
}

// ---- the send form -------------------------------------------------------------------------

TEST_F(MailPanelTest, BeforeTheFirstStateNothingIsSendable) {
    // loaded() is not used here because it delivers a state; the panel is connected and open but
    // has received nothing.
    connect();
    MailPanel& p = openPanel();
    pick(p, 0);
    EXPECT_EQ(dialogText(), "Vật phẩm này không thể gửi qua thư.");
    GameCanvas::endDialog();
    // The form is filled so that the refusal comes from the missing state and not from empty
    // fields.
    fillForm(p);
    p.confirmSend();
    EXPECT_EQ(dialogText(), "Đang chờ dữ liệu hòm thư.");
}

TEST_F(MailPanelTest, AttachingDetachingAndTheTenthAttachment) {
    MailPanel& p = loaded();
    std::vector<std::shared_ptr<Item>> stacks;
    std::vector<Entry> entries;
    for (int i = 0; i < 12; ++i) {
        // Each stack has its own quantity, which makes the signatures differ: place 0 is
        // "11:1:False", place 1 "11:2:False". That shows whether a signature moves along with its
        // place.
        stacks.push_back(kittest::sampleItem(flask, i + 1));
        entries.push_back({i, "", "11:" + std::to_string(i + 1) + ":False"});
    }
    kittest::fillBag(30, stacks);
    reply(state({}, {}, entries));
    for (int i = 0; i < 3; ++i) pick(p, i);
    EXPECT_EQ(p.selectedAttachment, 2);
    // An integer argument names an attachment slot, whereas the popup's command passes an item.
    // Both go through the same toggle.
    p.onAction(MailPanel::ACTION_TOGGLE, 0);
    EXPECT_EQ(std::vector<int32_t>(p.attachmentIndex.begin(), p.attachmentIndex.begin() + 3),
              (std::vector<int32_t>{1, 2, -1})) << "detaching slot 0 of three moves the others up";
    EXPECT_EQ(p.attachmentSignature[0], "11:2:False");
    EXPECT_EQ(p.selectedAttachment, -1);

    // An attached place offers "Bỏ chọn", which detaches it.
    p.tappedBagIndex = 2;
    p.showInventoryItem(IvraItemGrid::bagItem(2), 0, 0, 34, 34);
    EXPECT_EQ(p.inventoryPopup.firstCommand->caption, "Bỏ chọn");
    p.onAction(MailPanel::ACTION_TOGGLE, p.inventoryPopup.firstCommand->argument);
    EXPECT_EQ(p.slotOfBagIndex(2), -1);
    p.tappedBagIndex = 2;
    p.showInventoryItem(IvraItemGrid::bagItem(2), 0, 0, 34, 34);
    EXPECT_EQ(p.inventoryPopup.firstCommand->caption, "Chọn");

    // Place 1 is still in slot 0, so places 2 to 10 fill slots 1 to 9 and make ten attachments.
    // Place 11 would be the eleventh.
    for (int i = 2; i < 11; ++i) pick(p, i);
    EXPECT_EQ(p.slotOfBagIndex(10), 9);
    pick(p, 11);
    EXPECT_EQ(dialogText(), "Chỉ được đính kèm tối đa 10 vật phẩm.");
    EXPECT_EQ(p.slotOfBagIndex(11), -1);
}

TEST_F(MailPanelTest, AChangedBagOrFormStopsTheSend) {
    MailPanel& p = loaded();
    p.recipientInput.setText("Lạc Vân");
    p.subjectInput.setText("Quà");
    p.bodyInput.setText("   ");
    p.confirmSend();
    EXPECT_EQ(dialogText(), "Vui lòng nhập đủ người nhận, chủ đề và nội dung.") << "a body of blanks is empty";
    GameCanvas::endDialog();
    fillForm(p);
    pick(p, 0);

    // The live stack now reads "11:2:False" while the attachment still holds "11:3:False".
    // Restoring the quantity makes them match again, so the place need not be picked anew.
    Char::me()->bag[0]->quantity = 2;
    p.confirmSend();
    EXPECT_EQ(dialogText(), "Hành trang đã thay đổi, hãy chọn lại vật phẩm đính kèm.");
    GameCanvas::endDialog();
    Char::me()->bag[0]->quantity = 3;

    p.confirmSend();
    // The quantity was right when the dialog opened, so this reaches the second check, made on
    // confirming, which has its own message.
    Char::me()->bag[0]->quantity = 1;
    p.onAction(MailPanel::ACTION_CONFIRM, {});
    EXPECT_EQ(dialogText(), "Hành trang đã đổi, hãy chọn lại vật phẩm.") << "changed while the dialog was open";
    GameCanvas::endDialog();
    Char::me()->bag[0]->quantity = 3;

    p.confirmSend();
    // The bag is intact this time; the form differs from the one the dialog was opened for, and
    // that alone must stop the send.
    p.subjectInput.setText("Quà tặng");
    p.onAction(MailPanel::ACTION_CONFIRM, {});
    EXPECT_EQ(dialogText(), "Nội dung hoặc vật phẩm đã đổi, hãy xác nhận lại.");
    GameCanvas::endDialog();

    p.confirmSend();
    p.onAction(MailPanel::ACTION_CANCEL, {});
    EXPECT_FALSE(dialog());
    EXPECT_EQ(p.subjectInput.text, "Quà tặng") << "cancelling keeps the form";
    EXPECT_EQ(p.attachmentIndex[0], 0);
    EXPECT_TRUE(mailSent().empty());
}

TEST_F(MailPanelTest, ABagReloadIsFollowedByPlaceAndSignatureNeverByTheOldObject) {
    MailPanel& p = loaded();
    pick(p, 0);
    p.tappedBagIndex = 1;
    p.showInventoryItem(IvraItemGrid::bagItem(1), 40, 40, 34, 34);
    // Builds a bag of four places that matches the signatures in the state: 3 of item 11, item 10
    // with option 0:5 and the given quantity, an empty place marked by -1, and 2 of item 11 with
    // the flag set. It goes through the controller, as a bag message from the server would.
    const auto bagMessage = [](int coatQuantity) {
        mailtest::Body b;
        b.i8(0).i8(4);
        b.i16(11).i8(0).i32(3).flag(false).i8(0);
        b.i16(10).i8(1).i32(0).i32(5).i32(coatQuantity).flag(false).i8(0);
        b.i16(-1);
        b.i16(11).i8(0).i32(2).flag(true).i8(0);
        Message m(Cmd::BAG, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
        Controller::getInstance().onMessage(m);
    };
    // Holding the old item keeps it alive across the reload, so a new item cannot end up at its
    // address and the comparison below is reliable.
    const auto before = IvraItemGrid::bagItem(1);
    bagMessage(1);
    ASSERT_NE(IvraItemGrid::bagItem(1), before) << "the reload made new items";
    EXPECT_EQ(p.inventoryPopup.item, IvraItemGrid::bagItem(1)) << "the popup shows the item now at its place";
    EXPECT_EQ(p.inventoryPopup.firstCommand->argument.type(), typeid(std::shared_ptr<Item>));
    // The command's argument has to be renewed along with the displayed item; otherwise "Chọn"
    // would act on an object that has left the bag.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Item>>(p.inventoryPopup.firstCommand->argument), IvraItemGrid::bagItem(1));
    EXPECT_TRUE(p.isAttached(0, IvraItemGrid::bagItem(0))) << "the attachment is its place and signature";
    // With quantity 4 the signature at place 1 changes, so the popup may not follow it even though
    // the item is of the same kind.
    bagMessage(4);
    EXPECT_FALSE(p.inventoryPopup.isOpen()) << "another item at the place: the popup closes";
    EXPECT_EQ(p.inventoryBagIndex, -1);

    // The form's snapshot cannot be made ambiguous by what a player types.
    const std::string a = p.formSnapshot();
    p.recipientInput.setText("x|y");
    p.subjectInput.setText("z");
    // With "|" as the separator both forms would read "x|y|z". The snapshot uses the control
    // character 0x1F instead, so the two must differ.
    const std::string one = p.formSnapshot();
    p.recipientInput.setText("x");
    p.subjectInput.setText("y|z");
    EXPECT_NE(p.formSnapshot(), one);
    EXPECT_NE(a.find('\x1F'), std::string::npos);
    p.recipientInput.setText("");
    // The field is given the focus so that it would receive the key; without it, an empty text
    // would prove nothing.
    p.recipientInput.focused = true;
    p.keyPress(0x1F);
    EXPECT_EQ(p.recipientInput.text, "") << "the separator cannot be typed";
}

}  // namespace
