// The classic panel's commands: the slot arithmetic of the bag and chest lists, the requests of the
// item, shop, combine, trade, clan, friend, potential, consignment and account commands with their
// bytes, and the commands that must send nothing (a row that no longer holds its item, a slot
// outside the list, an argument of another kind).
#include <gtest/gtest.h>

#include "PanelActionsFixture.h"
#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "start/LoginScr.h"
#include "world/ItemActionArgs.h"
#include "world/MemberInfo.h"
#include "world/RankEntry.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

using paneltest::item;
using paneltest::PanelActions;
using paneltest::slots;
using Bytes = std::vector<int8_t>;

namespace {

// The worn slots, the bag and the chest of a character in the middle of the game.
void fill(Char& me) {
    // Worn items are appended one by one, so the list is emptied first; bag and chest are replaced
    // whole. A second call therefore starts again from five worn items, thirty bag slots and
    // forty-five chest slots, with new item objects.
    me.worn.clear();
    for (int k = 0; k < 5; ++k) me.worn.push_back(item(int16_t(100 + k), int8_t(k)));
    me.bag = slots(30);
    me.box = slots(45);
}

}  // namespace

// With the page strip in row 0, a row's place in the whole list is page * 20 + row - 1, and the
// bag index is that minus the worn count. Page 2, row 5 gives 2 * 20 + 5 - 1 = 44, and with five
// worn slots 44 - 5 = 39. The figure bag has no strip, so row 5 there is list index 5 and bag
// index 0. A negative bag index means the row is not a bag slot.
TEST_F(PanelActions, RowsOfTheBagAndTheChestNameTheirSlotsPageByPage) {
    const struct {
        bool figure;
        int page, row;
        bool wornRow;
        int listIndex, bagIndex;
    } cases[] = {
        {false, 0, 1, true, 0, -5},     // page 0, row 1: the first worn slot
        {false, 0, 6, false, 5, 0},     // five worn slots: row 6 is bag slot 0
        {false, 0, 0, false, -1, -6},   // the page strip
        {false, 1, 1, false, 20, 15},   // no worn slot past page 0
        {false, 2, 5, false, 44, 39},   // a chest on page 2, row 5: index 44
        {true, 0, 0, true, 0, -5},      // the figure bag has no page row
        {true, 0, 5, false, 5, 0},
    };
    for (const auto& c : cases) {
        // The setting together with tab 1 decides which of the two row layouts applies, so it is
        // chosen anew for each case.
        ModSettings::gridInventory = c.figure;
        auto& p = panel();
        p.openMain();
        p.currentTab = 1;
        p.slotPage = c.page;
        p.selectedRow = c.row;
        // Stops the test if the setting did not produce the expected layout, since the numbers
        // below would then be compared under the wrong one.
        ASSERT_EQ(p.isFigureBag(), c.figure);
        // The worn count 5 is passed in by the test, so this case needs no filled character.
        EXPECT_EQ(p.isWornRow(c.row, c.page, 5), c.wornRow) << c.figure << " " << c.page << " " << c.row;
        // Unlike its two neighbours, this one takes no arguments and reads the row and page from
        // the panel's fields, which is why both are set above.
        EXPECT_EQ(p.listIndex(), c.listIndex) << c.figure << " " << c.page << " " << c.row;
        EXPECT_EQ(p.bagIndex(c.row, c.page, 5), c.bagIndex) << c.figure << " " << c.page << " " << c.row;
    }
}

// USE_ITEM carries action, place (0 worn, 1 bag, 2 chest) and slot; MOVE_ITEM carries a direction
// and a slot; SELL_ITEM ends in a two-byte slot. The row has to be turned into that slot: on page
// 1, row 3 is list index 22, less five worn items is bag slot 17. On the chest's own tab nothing
// is subtracted, so page 1, row 4 is slot 23.
TEST_F(PanelActions, ItemCommandsSendTheSlotOfTheirRow) {
    // Names the list the argument is taken from; the place byte in the expected request has to
    // agree with it.
    enum From { WORN, BAG, BOX };
    const struct {
        int id;
        int type, tab, page, row;
        From from;
        int index;
        int8_t cmd;
        Bytes bytes;
    } cases[] = {
        {2001, TabPanel::MAIN, 1, 0, 1, WORN, 0, Cmd::USE_ITEM, {0, 0, 0}},
        {2001, TabPanel::MAIN, 1, 0, 6, BAG, 0, Cmd::USE_ITEM, {0, 1, 0}},
        {2001, TabPanel::MAIN, 1, 1, 3, BAG, 17, Cmd::USE_ITEM, {0, 1, 17}},
        {2003, TabPanel::MAIN, 1, 0, 7, BAG, 1, Cmd::USE_ITEM, {1, 1, 1}},
        {2003, TabPanel::MAIN, 1, 0, 2, WORN, 1, Cmd::USE_ITEM, {1, 0, 1}},
        {2000, TabPanel::MAIN, 1, 0, 8, BAG, 2, Cmd::MOVE_ITEM, {4, 2}},
        {2002, TabPanel::MAIN, 1, 0, 2, WORN, 1, Cmd::MOVE_ITEM, {5, 1}},
        {2005, TabPanel::MAIN, 1, 0, 6, BAG, 0, Cmd::MOVE_ITEM, {6, 0}},
        {2007, TabPanel::MAIN, 1, 0, 9, BAG, 3, Cmd::MOVE_ITEM, {8, 3}},
        {1001, TabPanel::CHEST, 1, 0, 6, BAG, 0, Cmd::MOVE_ITEM, {1, 0}},
        {1002, TabPanel::CHEST, 1, 0, 3, WORN, 2, Cmd::MOVE_ITEM, {3, 2}},
        {1000, TabPanel::CHEST, 0, 2, 5, BOX, 44, Cmd::MOVE_ITEM, {0, 44}},
        {2010, TabPanel::CHEST, 0, 0, 1, BOX, 0, Cmd::USE_ITEM, {0, 2, 0}},
        {2011, TabPanel::CHEST, 0, 1, 4, BOX, 23, Cmd::USE_ITEM, {1, 2, 23}},
        {3002, TabPanel::SHOP, 0, 0, 6, BAG, 0, Cmd::SELL_ITEM, {0, 1, 0, 0}},
        {3002, TabPanel::SHOP, 0, 0, 1, WORN, 0, Cmd::SELL_ITEM, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Refilled for each case, so marks or moves left by an earlier command cannot change the
        // slots.
        fill(*me);
        auto& p = panel();
        p.panelType = c.type;
        p.setType(0);
        p.currentTab = c.tab;
        p.slotPage = c.page;
        p.selectedRow = c.row;
        // The argument must be the very item lying in the slot the row points at; the next test
        // shows that a mismatch sends nothing.
        const auto& list = c.from == WORN ? me->worn : c.from == BAG ? me->bag : me->box;
        // Cleared after the panel is set up, so the count below covers the command alone.
        recorder.sent.clear();
        p.onAction(c.id, std::any(list[size_t(c.index)]));
        const auto sent = sentOf(c.cmd);
        ASSERT_EQ(sent.size(), 1u) << c.id << " row " << c.row;
        EXPECT_EQ(sent[0].bytes, c.bytes) << c.id << " row " << c.row;
    }
}

// A menu may outlive the list it was opened on. The item commands therefore compare the item they
// were given with the one now in the selected row's slot, and stay silent when the two differ or
// the slot does not exist.
TEST_F(PanelActions, ACommandWhoseRowLostItsItemSendsNothing) {
    fill(*me);
    auto& p = panel();
    p.openMain();
    p.currentTab = 1;
    // A copy of the pointer keeps this item alive after the bag is replaced further down, so it
    // can be offered as a stale argument.
    const auto used = me->bag[0];
    const struct {
        const char* what;
        int page, row;
        std::any argument;
    } cases[] = {
        {"another row", 0, 7, std::any(used)},
        {"past the bag", 1, 20, std::any(used)},
        {"the page strip", 0, 0, std::any(used)},
        {"no item", 0, 6, std::any()},
        {"another kind of argument", 0, 6, std::any(int32_t(6))},
    };
    // Each bad situation is tried with seven command ids. Page 1, row 20 is list index 39 and bag
    // index 34, past the thirty slots; row 0 gives bag index -6; row 7 is a real slot, but holds
    // another item.
    for (const auto& c : cases)
        for (const int id : {2000, 2001, 2003, 2005, 3002, 7000, 1001}) {
            p.slotPage = c.page;
            p.selectedRow = c.row;
            recorder.sent.clear();
            p.onAction(id, c.argument);
            EXPECT_TRUE(recorder.sent.empty()) << id << ": " << c.what;
        }
    // The bag refreshed since the menu opened: its slot holds a new item.
    p.slotPage = 0;
    // Row 6 on page 0 is bag slot 0 again, the place the old item came from, so the item itself is
    // the one thing that is wrong.
    p.selectedRow = 6;
    me->bag = slots(30);
    p.onAction(2001, std::any(used));
    EXPECT_TRUE(recorder.sent.empty()) << "the item of the menu is gone";
    // The counterpart: with the same row and command but the slot's present item, the request goes
    // out. This shows that the silence before came from the item check and not from the panel's
    // state.
    p.onAction(2001, std::any(me->bag[0]));
    EXPECT_EQ(last(Cmd::USE_ITEM), (Bytes{0, 1, 0}));
}

// Kinds 193 and 194 ask the panel to close once used; 195, the next number up, must leave it open,
// which guards the edge of that range.
TEST_F(PanelActions, UsingTheTwoTicketKindsClosesThePanel) {
    for (const int16_t kind : {193, 194, 195}) {
        // With nothing worn, row 1 is list index 0 and also bag index 0, so the single bag item
        // sits on the first row.
        me->worn.clear();
        me->bag = {item(kind, 6)};
        auto& p = panel();
        p.openMain();
        p.currentTab = 1;
        p.show();
        p.openingTicks = 0;
        p.selectedRow = 1;
        p.onAction(2001, std::any(me->bag[0]));
        EXPECT_EQ(p.closeRequested, kind != 195) << kind;
    }
}

// The place and slot given with a question come back unchanged in its answer, after a leading byte
// that depends on the question's kind. Performing the dialog's button stands in for the player's
// tap.
TEST_F(PanelActions, TheServersQuestionsAnswerWithTheirArguments) {
    auto& p = panel();
    p.confirmItemUse(0, "Dùng vật phẩm này?", 1, 7);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialogText(), "Dùng vật phẩm này?");
    ASSERT_TRUE(dialog()->cmdLeft);
    EXPECT_EQ(dialog()->cmdLeft->caption, "Có");
    dialog()->cmdLeft->perform();
    EXPECT_EQ(last(Cmd::USE_ITEM), (Bytes{3, 1, 7})) << "kind 0 is answered with 3";
    EXPECT_FALSE(GameCanvas::currentDialog);
    p.confirmItemUse(4, "Dùng?", 0, 2);
    dialog()->cmdLeft->perform();
    EXPECT_EQ(last(Cmd::USE_ITEM), (Bytes{2, 0, 2})) << "any other kind with 2";

    // The slot travels as two bytes, high byte first: 300 = 1 * 256 + 44. A slot above 255 is used
    // so that a lost high byte would show.
    p.confirmItemSale(1, "Bán với giá 500 vàng?", 300);
    ASSERT_TRUE(dialog());
    dialog()->cmdLeft->perform();
    EXPECT_EQ(last(Cmd::SELL_ITEM), (Bytes{1, 1, 1, 44}));
    p.confirmItemSale(1, "Bán?", 3);
    ASSERT_TRUE(dialog()->cmdRight);
    dialog()->cmdRight->perform();
    EXPECT_FALSE(GameCanvas::currentDialog) << "Không closes";
    // The recorder was not cleared between the two sale questions, so a count of one means that
    // the refusal sent nothing.
    EXPECT_EQ(sentOf(Cmd::SELL_ITEM).size(), 1u);
}

// The request holds the way of paying and then the item's template id in two bytes. 205 does not
// fit a signed byte, hence the cast, which keeps the same bits. Ids 3004 and 3005 lead to the same
// request.
TEST_F(PanelActions, ShopCommandsBuyByTheItemsKind) {
    const auto goods = item(205, 0);
    const struct {
        int id;
        Bytes bytes;
    } cases[] = {{3000, {0, 0, int8_t(205)}}, {3001, {1, 0, int8_t(205)}}, {3004, {3, 0, int8_t(205)}},
                 {3005, {3, 0, int8_t(205)}}};
    for (const auto& c : cases) {
        panel().onAction(c.id, std::any(goods));
        EXPECT_EQ(last(Cmd::BUY_ITEM), c.bytes) << c.id;
    }
    // The gift box names its row.
    panel().selectedRow = 4;
    // The way of paying is the id minus 30001, giving 0, 1 and 2. These commands get no item, so
    // the selected row 4 goes in the id's place.
    for (const int id : {30001, 30002, 30003}) {
        panel().onAction(id, {});
        EXPECT_EQ(last(Cmd::BUY_ITEM), (Bytes{int8_t(id - 30001), 0, 4})) << id;
    }
    // Twenty purchases are the automation's; none clears them.
    panel().onAction(3006, std::any(goods));
    // The command keeps the item for later purchases; calling it without an argument is how the
    // choice is cleared.
    EXPECT_EQ(ModSettings::buyItem, goods);
    panel().onAction(3006, {});
    EXPECT_FALSE(ModSettings::buyItem);
}

// Two items count as the same when their template ids match, even if they are different objects. A
// refused item must stay unmarked, or its bag row would look as if it were in the list.
TEST_F(PanelActions, TheCombineListTakesOneItemOfAKind) {
    const auto stone = item(7, 12), sameKind = item(7, 12), other = item(8, 12);
    auto& p = panel();
    p.openCombine();
    // While this is on, adding an item also makes it the automation's target, and taking that item
    // out again has to clear the target.
    ModSettings::autoCrystallize = true;
    p.onAction(6000, std::any(stone));
    EXPECT_TRUE(stone->panelMark);
    EXPECT_EQ(ModSettings::crystallizeTarget, stone);
    p.onAction(6000, std::any(sameKind));
    EXPECT_EQ(dialogText(), "Đã có vật phẩm này") << "a second item of that kind, from another slot";
    EXPECT_FALSE(sameKind->panelMark);
    p.onAction(6000, std::any(other));
    EXPECT_EQ(p.combineItems.size(), 2);
    EXPECT_EQ(p.rowCount, 3) << "resized with the row that combines";
    // Given a value other than -1 beforehand, so that the reset on removal can be seen.
    ModSettings::targetStars = ModSettings::currentStars = 4;
    p.onAction(6001, std::any(stone));
    EXPECT_FALSE(stone->panelMark);
    // The second item stays in the list: removal concerns the given item and does not empty the
    // list.
    EXPECT_EQ(p.combineItems.size(), 1);
    EXPECT_FALSE(ModSettings::crystallizeTarget);
    EXPECT_EQ(ModSettings::targetStars, -1);
    EXPECT_EQ(ModSettings::currentStars, -1);
}

// The test walks one trade through its states: offer, repeated offer, stack, locked, taken back
// and confirmed. Later steps build on the earlier ones, so their order matters.
TEST_F(PanelActions, TheTradeOffersOneSlotOnceAndOnlyWhileUnlocked) {
    fill(*me);
    // A quantity above one turns this slot into a stack, which takes the path through the number
    // prompt instead of being sent at once.
    me->bag[1]->quantity = 3;
    auto& p = panel();
    p.openTrade(nullptr);
    p.currentTab = 0;
    p.selectedRow = 6;
    p.onAction(7000, std::any(me->bag[0]));
    // The bytes are the action 2, the bag slot, and the quantity in four bytes.
    EXPECT_EQ(last(Cmd::TRADE), (Bytes{2, 0, 0, 0, 0, 0})) << "a single item goes with the quantity 0";
    ASSERT_EQ(p.tradeOwnItems.size(), 1);
    EXPECT_TRUE(me->bag[0]->panelMark);
    EXPECT_EQ(p.tradeOwnItems.get(0)->quantity, 0);
    recorder.sent.clear();
    p.onAction(7000, std::any(me->bag[0]));
    EXPECT_EQ(dialogText(), "Đã có vật phẩm này");
    // A stack asks how many.
    p.selectedRow = 7;
    p.onAction(7000, std::any(me->bag[1]));
    ASSERT_TRUE(p.inputField && p.inputField->showing);
    EXPECT_EQ(p.inputField->title, "Nhập số lượng muốn giao dịch");
    EXPECT_EQ(p.inputField->field.placeholder, "Nhập số lượng");
    // The prompt is dismissed without a number, so the stack is never offered. The empty recorder
    // checked next covers this step and the refused repeat before it.
    p.inputField->setShowing(false);
    EXPECT_TRUE(recorder.sent.empty());
    p.tradeLocked = true;
    // Row 8 is bag slot 2, an item not yet offered, so the refusal can come from the lock alone
    // and not from the check for repeats.
    p.selectedRow = 8;
    p.onAction(7000, std::any(me->bag[2]));
    EXPECT_EQ(dialogText(), "Vui lòng mở khóa trước khi sử dụng vật phẩm để giao dịch");
    EXPECT_TRUE(recorder.sent.empty());

    // Taken back: the offer and the bag item are free again.
    p.tradeLocked = false;
    // The argument is the entry in the offer list, not the bag item. The panel has to find the
    // slot behind it, both for the request and to remove the mark in the bag.
    p.onAction(7001, std::any(p.tradeOwnItems.get(0)));
    EXPECT_EQ(last(Cmd::TRADE), (Bytes{4, 0}));
    EXPECT_EQ(p.tradeOwnItems.size(), 0);
    EXPECT_FALSE(me->bag[0]->panelMark);

    // "Có" of the last question: done, and the close sends no cancel.
    p.show();
    p.openingTicks = 0;
    // Emptied here so that the count below takes in what the confirmation and its close request
    // send, and nothing from the earlier offers.
    recorder.sent.clear();
    p.onAction(7002, {});
    EXPECT_TRUE(p.tradeConfirmed);
    EXPECT_TRUE(p.closeRequested);
    ASSERT_EQ(sentOf(Cmd::TRADE).size(), 1u);
    EXPECT_EQ(last(Cmd::TRADE), (Bytes{7}));
}

// Ids go out as four bytes, high byte first, except for messages of the clan search kind where a
// leading kind byte precedes them. Character 8101 is 0x1FA5 and goes as 0, 0, 0x1F, 0xA5; member
// 8200 is 0x2008; rank 8003 is 0x1F43.
TEST_F(PanelActions, ClanFriendAndOtherCommandsSendTheirIds) {
    auto clan = std::make_shared<ClanRecord>();
    // Four different bytes, so a swapped or dropped byte shows up in the comparison.
    clan->id = 0x01020304;
    auto message = std::make_shared<ClanMessage>();
    message->messageId = 77;
    auto member = std::make_shared<MemberInfo>();
    member->charId = 8200;
    auto friendRow = std::make_shared<InfoMessage>("12 triệu");
    friendRow->speaker = std::make_shared<Char>();
    friendRow->speaker->charId = 8101;
    auto rank = std::make_shared<RankEntry>();
    rank->playerId = 8003;
    const struct {
        int id;
        std::any argument;
        int8_t cmd;
        Bytes bytes;
    } cases[] = {
        {4000, std::any(clan), Cmd::CLAN_CHAT, {2, 1, 2, 3, 4}},
        {4001, std::any(clan), Cmd::CLAN_MEMBERS, {1, 2, 3, 4}},
        {4006, std::any(message), Cmd::CLAN_GIVE_BEANS, {0, 0, 0, 77}},
        {5001, std::any(member), Cmd::CLAN_MEMBER_COMMAND, {0, 0, 0x20, 0x08, 0}},
        {5002, std::any(member), Cmd::CLAN_MEMBER_COMMAND, {0, 0, 0x20, 0x08, 1}},
        {5003, std::any(member), Cmd::CLAN_MEMBER_COMMAND, {0, 0, 0x20, 0x08, 2}},
        {5004, std::any(member), Cmd::CLAN_MEMBER_COMMAND, {0, 0, 0x20, 0x08, -1}},
        {8002, std::any(friendRow), Cmd::FRIEND, {2, 0, 0, 0x1F, int8_t(0xA5)}},
        {8003, std::any(friendRow), Cmd::FRIEND, {1, 0, 0, 0x1F, int8_t(0xA5)}},
        {8004, std::any(int32_t(8101)), Cmd::REQUEST_18, {0, 0, 0x1F, int8_t(0xA5)}},
        {9999, std::any(rank), Cmd::CHALLENGE_PLAYER, {0, 0, 0x1F, 0x43}},
        {10000, std::any(friendRow), Cmd::ENEMY, {1, 0, 0, 0x1F, int8_t(0xA5)}},
        {10001, std::any(friendRow), Cmd::ENEMY, {2, 0, 0, 0x1F, int8_t(0xA5)}},
    };
    for (const auto& c : cases) {
        recorder.sent.clear();
        panel().onAction(c.id, c.argument);
        EXPECT_EQ(last(c.cmd), c.bytes) << c.id;
        // Without its argument (4000 and 4001 included) nothing goes.
        recorder.sent.clear();
        // A string is a kind of argument that none of these commands takes, so each has to check
        // the type before it builds a request.
        panel().onAction(c.id, std::any(std::string("x")));
        EXPECT_TRUE(recorder.sent.empty()) << c.id;
    }
    EXPECT_EQ(panel().clanNotice, "Xin chờ");
    // The flag list's row and the potential rows name the selected row.
    panel().selectedRow = 3;
    panel().onAction(10030, {});
    EXPECT_EQ(last(Cmd::FLAG), (Bytes{1, 3}));
    // The bytes are a leading code, the selected row and the amount in two bytes; the ids 9000,
    // 9006 and 9007 stand for 1, 10 and 100. The leading code comes from an int32_t argument and
    // falls back to 16. Unlike the commands above, these still send when the argument is absent or
    // of another type.
    const struct {
        int id;
        std::any argument;
        Bytes bytes;
    } raises[] = {{9000, std::any(int32_t(20)), {20, 3, 0, 1}},
                  {9000, std::any(), {16, 3, 0, 1}},
                  {9006, std::any(int32_t(18)), {18, 3, 0, 10}},
                  {9007, std::any(std::string("18")), {16, 3, 0, 100}}};
    for (const auto& r : raises) {
        panel().onAction(r.id, r.argument);
        EXPECT_EQ(last(Cmd::SUB_COMMAND), r.bytes) << r.id;
    }
}

// The same command id gives a different explanation depending on the skill's template: type 4 has
// its own texts, while the other skill names the power at which it improves.
TEST_F(PanelActions, SkillCommandsExplainHowTheSkillIsLearnt) {
    auto plainTemplate = std::make_shared<SkillTemplate>(), special = std::make_shared<SkillTemplate>();
    special->type = 4;
    auto skill = std::make_shared<Skill>(), specialSkill = std::make_shared<Skill>();
    skill->template_ = plainTemplate;
    // Larger than 32 bits can hold, so a narrowing on the way into the text would change the
    // printed number.
    skill->powerRequired = 12345678901LL;
    skill->moreInfo = "Đòn Gió Xoáy cấp 2";
    specialSkill->template_ = special;
    panel().onAction(9002, std::any(skill));
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the text and leaves its ending open.
    EXPECT_EQ(dialogText().rfind("Khi có 12345678901 tiềm năng, bạn sẽ được nâng cấp miễn phí Đòn Gió Xoáy", 0), 0u)
        << dialogText();
    panel().onAction(9004, std::any(specialSkill));
    EXPECT_EQ(dialogText(), "Tới Ostrel (Hành tinh Dumar) để học tuyệt kỹ");
    panel().onAction(9002, std::any(specialSkill));
    EXPECT_EQ(dialogText().rfind("Khi đạt tối đa thành thạo", 0), 0u);
}

// A listing is named by its own itemId, here 0x0102 sent as 1, 2, and not by its template id 9.
// For 10016 and 10017 a currency byte follows, 0 for gold and 1 for gems, and then the price in
// four bytes: 1000 is 0x03E8.
TEST_F(PanelActions, ConsignmentCommandsNameTheListingAndTheSaleAsksItsPrice) {
    auto listing = item(9, 0);
    listing->itemId = 0x0102;
    listing->priceGold = 1000;
    listing->priceGems = 7;
    const struct {
        int id;
        Bytes bytes;
    } cases[] = {{10014, {1, 1, 2}},
                 {10015, {2, 1, 2}},
                 {10016, {3, 1, 2, 0, 0, 0, 3, int8_t(0xE8)}},
                 {10017, {3, 1, 2, 1, 0, 0, 0, 7}},
                 {10018, {5, 1, 2}}};
    for (const auto& c : cases) {
        panel().onAction(c.id, std::any(listing));
        EXPECT_EQ(last(Cmd::CONSIGN), c.bytes) << c.id;
    }
    // One item is priced at once; a stack is counted first, the blanks telling gold from gems.
    const struct {
        int id, quantity;
        const char* title;
        const char* hint;
    } sales[] = {{10012, 1, "Bán bằng vàng", "Nhập số tiền"},
                 {10013, 1, "Bán bằng ngọc", "Nhập số tiền"},
                 {10012, 5, "Nhập số lượng ", "Nhập số lượng"},
                 {10013, 5, "Nhập số lượng  ", "Nhập số lượng"}};
    for (const auto& s : sales) {
        auto& p = panel();
        listing->quantity = s.quantity;
        // The sale commands come without an argument and work on the panel's selected item, so it
        // has to be set before each call.
        p.selectedItem = listing;
        p.onAction(s.id, {});
        ASSERT_TRUE(p.inputField && p.inputField->showing) << s.title;
        // The titles of the stack prompts differ by one trailing blank, one for gold and two for
        // gems. Trimming these strings would make the two sales look alike.
        EXPECT_EQ(p.inputField->title, s.title);
        EXPECT_EQ(p.inputField->field.placeholder, s.hint);
        EXPECT_EQ(p.inputField->field.maxLength, 9);
        EXPECT_EQ(p.inputField->field.inputMode, TextInput::INPUT_NUMBER);
    }
    // The gem sale's "Có": the listing as the prompts left it, while it is still listed.
    me->shopTabs = {{}, {}, {}, {}, {listing}};
    // The gem price and the chosen quantity are kept on the item itself. The request is 0, the
    // item id, 1 for gems, the price in four bytes and the quantity in four: 11000 sends a
    // quantity of 1, and 11001 sends the 4 set here.
    listing->panelValue2 = 50;
    listing->requestedQuantity = 4;
    panel().onAction(11000, {});
    EXPECT_EQ(last(Cmd::CONSIGN), (Bytes{0, 1, 2, 1, 0, 0, 0, 50, 0, 0, 0, 1}));
    panel().onAction(11001, {});
    EXPECT_EQ(last(Cmd::CONSIGN), (Bytes{0, 1, 2, 1, 0, 0, 0, 50, 0, 0, 0, 4}));
    recorder.sent.clear();
    // The fifth shop tab now holds another object of the same kind. The selected item is still
    // set, yet it is no longer in the tab, so the sale must be refused with a message.
    me->shopTabs = {{}, {}, {}, {}, {item(9, 0)}};
    panel().onAction(11000, {});
    EXPECT_TRUE(recorder.sent.empty()) << "a new page dropped the listing";
    EXPECT_EQ(dialogText(), "Nhập sai số tiền, vui lòng nhập lại");
    // A close drops the listing the prompts were about.
    me->shopTabs = {{}, {}, {}, {}, {listing}};
    // The listing is back in its tab, so the silence that follows can come from the close alone.
    panel().selectedItem = listing;
    panel().hide();
    panel().onAction(11001, {});
    EXPECT_TRUE(recorder.sent.empty());
    panel().onAction(11002, {});
    EXPECT_FALSE(panel().inputField->showing);
    EXPECT_FALSE(GameCanvas::currentDialog);
}

// The prompts share one input line, so each command has to set the title, hint, input mode and
// length limit afresh. The chat prompt is opened last, to find anything the number prompts left
// behind.
TEST_F(PanelActions, ThePanelsNumberAndChatPromptsOpenOnItsLine) {
    auto& p = panel();
    p.onAction(8010, {});
    ASSERT_TRUE(p.inputField && p.inputField->showing);
    EXPECT_EQ(p.inputField->title, "Nhập số sao cần đập");
    EXPECT_EQ(p.inputField->field.placeholder, "Chỉ được nhập số");
    EXPECT_EQ(p.inputField->field.maxLength, 10);
    // The panel registers itself as the receiver of what is typed.
    EXPECT_EQ(p.inputField->handler, &p);
    p.onAction(8011, std::any(std::string("Tăng HP đến 20%")));
    EXPECT_EQ(p.inputField->title, "Nhập chỉ số mong muốn");
    EXPECT_EQ(ModSettings::innerPowerOption, "Tăng HP đến 20%");
    // Without an argument the earlier choice is cleared and not kept.
    p.onAction(8011, {});
    EXPECT_EQ(ModSettings::innerPowerOption, "");
    auto entry = std::make_shared<InfoMessage>("10 triệu");
    entry->speaker = std::make_shared<Char>();
    entry->speaker->name = "Bạn 1";
    p.onAction(8001, std::any(entry));
    EXPECT_EQ(p.inputField->title, "Chat player");
    EXPECT_EQ(p.inputField->field.placeholder, "Chat với Bạn 1");
    EXPECT_EQ(p.inputField->field.inputMode, TextInput::INPUT_TEXT);
    EXPECT_EQ(p.inputField->field.maxLength, 500) << "a chat line after a number prompt";
}

// The login is stored and the screen's fields are filled beforehand, so that each empty value
// checked below is the work of the command.
TEST_F(PanelActions, LoggingOutForgetsTheAccountAndShowsAnEmptyLoginScreen) {
    ASSERT_TRUE(LoginScr::storeLogin("lukhach45", "matkhau45"));
    GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::loginScr->accountField.setText("lukhach45");
    GameCanvas::loginScr->passwordField.setText("matkhau45");
    GameCanvas::loginScr->guestMode = true;
    auto& p = panel();
    p.openMain();
    p.show();
    p.openingTicks = 0;
    p.onAction(10019, {});
    // The two entries end differently: the account is still readable but blank, while the password
    // has no entry left to read.
    EXPECT_EQ(Rms::loadText("acc"), "");
    EXPECT_FALSE(Rms::loadText("pass")) << "the sealed password is gone, not emptied";
    EXPECT_FALSE(LoginScr::storedPassword());
    EXPECT_EQ(GameCanvas::loginScr->accountField.text, "");
    EXPECT_EQ(GameCanvas::loginScr->passwordField.text, "");
    EXPECT_FALSE(GameCanvas::loginScr->guestMode);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
    EXPECT_TRUE(p.closeRequested);
    // From the account list too the panel leaves the screen rather than going back to its tabs.
    p.panelType = TabPanel::ACCOUNT;
    p.setType(0);
    // Dropped by hand, so that the request seen below belongs to the second logout.
    p.closeRequested = false;
    p.onAction(10019, {});
    EXPECT_TRUE(p.closeRequested);
    // The type is unchanged, which tells a real close from a step back to the main tabs.
    EXPECT_EQ(p.panelType, TabPanel::ACCOUNT);
    // The screen is a static member, so it is released here for the tests that follow.
    GameCanvas::loginScr.reset();
}

TEST_F(PanelActions, TheScreenSizeResetKeepsTheFrontDoorAndStoresTheZoom) {
    // The zoom is static too and is changed in the loop; it is kept here and put back at the end.
    const int32_t zoom = DrawContext::zoom;
    for (const int z : {1, 2, 3}) {
        // The reset wipes the store, so the entries are written again for each zoom. Two of them
        // must survive, and the third stands for those that must not.
        Rms::saveInt("NewInterface", 1);
        Rms::saveInt("svselect", 2);
        Rms::saveInt("lowGraphic", 1);
        DrawContext::zoom = z;
        panel().onAction(170391, {});
        EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
        EXPECT_EQ(Rms::loadInt("svselect"), 2);
        EXPECT_EQ(Rms::loadInt("lowGraphic"), -1) << "every other entry goes";
        // The stored level is 1 from zoom 2 upwards and 0 for zoom 1, so both sides of the limit
        // are tried.
        EXPECT_EQ(Rms::loadInt("levelScreenKN"), z >= 2 ? 1 : 0) << z;
    }
    // This is reached even when a check in the loop fails, because EXPECT does not leave the test;
    // an ASSERT there would skip the restore.
    DrawContext::zoom = zoom;
}

TEST_F(PanelActions, UnknownIdsDoNothing) {
    // A valid item goes along, so the id is the one reason to do nothing. 2009 and 8000 lie right
    // beside ids that are in use, and -4 covers the negative side.
    for (const int id : {0, 2009, 8000, 12345, -4}) panel().onAction(id, std::any(item(1, 0)));
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(GameCanvas::currentDialog);
}
