// The messages that fill and open the classic panel, built with the test server's own writer: each
// reader opens its panel type with its list; a list that claims more records than its message
// holds keeps those read; broken messages fail alone.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "core/ChatPopup.h"
#include "core/ClanMessage.h"
#include "core/ScreenHooks.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "media/TextFlagRecord.h"
#include "net/Cmd.h"
#include "testserver/world/PanelPart.h"
#include "world/ItemTemplateTable.h"
#include "world/MemberInfo.h"
#include "world/MissionEntry.h"
#include "world/RankEntry.h"

using gametest::dispatch;
using paneltest::PanelModel;
using testserver::Body;
using testserver::PanelPart;

namespace {

// Each test sends message bodies through dispatch and then reads the static panel, character and
// clan state they leave behind. The base fixture supplies a fresh first panel, and this class adds
// the item templates and the helper that truncates a body.
class PanelHandlers : public PanelModel {
protected:
    void SetUp() override {
        PanelModel::SetUp();
        // The item kinds the world's lists name.
        ItemTemplateTable::clear();
        // Registers ids 0 to 399 with identical values apart from the id, so a test that sends an
        // item id of 400 or more needs its own template.
        for (int id = 0; id < 400; ++id)
            ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(int16_t(id), 0, 3, "Vật phẩm", "", 1, 0, 0, -1, false));
    }
    // The template table and the clan messages are static and would carry over into the next test,
    // so they are emptied here before the base fixture drops the panels.
    void TearDown() override {
        ItemTemplateTable::clear();
        ClanMessage::messages.clear();
        PanelModel::TearDown();
    }
    // The message cut after n bytes.
    static Body cut(const Body& b, size_t n) {
        Body out;
        // The min keeps the end iterator inside the source, so an n past the end gives the whole
        // body. The source is copied and stays usable for further cuts.
        out.bytes.assign(b.bytes.begin(), b.bytes.begin() + std::min(n, b.bytes.size()));
        return out;
    }
};

}  // namespace

TEST_F(PanelHandlers, TheShopPutsItsTabsAndGoodsIntoThePanelAndOpensIt) {
    // The canvas is still the fixture's 480 pixels wide, too narrow for two panels, which is why
    // panel2 must stay empty until the canvas is widened further down.
    const auto me = Char::me();
    me->bag = paneltest::items(3);
    dispatch(Cmd::SHOP, PanelPart::shop());
    auto& p = panel();
    ASSERT_TRUE(p.isShown);
    EXPECT_EQ(p.panelType, TabPanel::SHOP);
    EXPECT_EQ(p.shopKind, 0);
    EXPECT_EQ(p.currentTab, 0);
    ASSERT_EQ(p.tabLabels.size(), std::size(PanelPart::kShopTabs));
    EXPECT_EQ(p.tabLabels[0], (TabPanel::TabLabel{"Vũ", "Khí"}));
    ASSERT_EQ(me->shopTabs.size(), std::size(PanelPart::kShopTabs));
    EXPECT_EQ(me->shopTabs[0].size(), 30u);
    EXPECT_EQ(me->shopTabs[0][3]->priceGold, 2000);
    EXPECT_EQ(p.rowCount, 30);
    EXPECT_EQ(TabPanel::shopGreeting, PanelPart::kGreeting);
    EXPECT_FALSE(GameCanvas::panel2);

    // A consignment shop on a screen where two panels fit shows the own consignments beside it.
    gametest::setCanvas(600, 320);
    Body consign = PanelPart::shop();
    // The first byte of the shop message is the shop kind: 0 as the writer builds it, matching the
    // shopKind checked above, and 2 for consignment.
    consign.bytes[0] = 2;
    dispatch(Cmd::SHOP, consign);
    EXPECT_EQ(p.shopKind, 2);
    ASSERT_TRUE(GameCanvas::panel2);
    EXPECT_EQ(GameCanvas::panel2->panelType, TabPanel::SIDE_SHOP);
    EXPECT_TRUE(GameCanvas::panel2->isShown);
}

TEST_F(PanelHandlers, AListClaimingMoreRecordsThanItsMessageHoldsKeepsTheRecordsRead) {
    // One person record (the first nine have names and powers of equal length).
    const auto one = [](const char* prefix) { return PanelPart::persons(1, prefix).bytes.size() - 1; };
    // The cut points are one count byte, then whole records, then a few bytes of the next. For
    // friends that is 1 + 3 records + 7 bytes, so three survive and the fourth is torn; for
    // enemies 1 + 1 record + 3 bytes leaves one. The top list is cut at a flat 400 bytes, so its
    // keep of 0 is not compared.
    const struct {
        int8_t cmd;
        Body body;
        size_t keep;
        int type;
    } cases[] = {
        {Cmd::FRIEND, cut(PanelPart::persons(5, "Bạn"), 1 + 3 * one("Bạn") + 7), 3, TabPanel::FRIENDS},
        {Cmd::ENEMY, cut(PanelPart::persons(4, "Kẻ"), 1 + one("Kẻ") + 3), 1, TabPanel::ENEMIES},
        {Cmd::TOP_LIST, cut(PanelPart::topList(), 400), 0, TabPanel::TOP_LIST},
    };
    for (const auto& c : cases) {
        dispatch(c.cmd, c.body);
        auto& p = panel();
        EXPECT_EQ(p.panelType, c.type) << int(c.cmd);
        EXPECT_TRUE(p.isShown);
        // Each message fills its own list on the panel, so the count has to come from the list
        // that belongs to the command.
        const size_t kept = c.cmd == Cmd::FRIEND ? p.friends.size() : c.cmd == Cmd::ENEMY ? p.enemies.size() : p.list15.size();
        if (c.cmd == Cmd::TOP_LIST) EXPECT_GT(kept, 0u) << "the whole rows before the cut";
        else EXPECT_EQ(kept, c.keep) << int(c.cmd);
        // The rows must follow the records stored and not the count the message claims, or the
        // panel would offer rows with nothing behind them.
        EXPECT_EQ(p.rowCount, int32_t(kept));
    }
    // The friends' names and flags read back.
    EXPECT_EQ(panel().friends.get(2)->speaker->name, "Bạn 3");
    EXPECT_TRUE(panel().friends.get(0)->online);
}

TEST_F(PanelHandlers, TheBagGrownTo45IsStoredComparedAndAShownBagPagesAgain) {
    const auto me = Char::me();
    me->bag = paneltest::items(10);
    auto& p = panel();
    // The bag panel is opened before the message arrives, because the test is about a panel
    // already on show: its page count must go from 1 to 3 without being reopened.
    p.openBagRight();
    p.show();
    ASSERT_EQ(p.slotPageCount, 1);
    // A marker on the ten old items, so that the -1 expected after the message cannot be a
    // leftover from them.
    for (const auto& i : me->bag) i->compareState = 9;
    dispatch(Cmd::BAG, PanelPart::bag());
    ASSERT_EQ(me->bag.size(), 45u);
    EXPECT_EQ(me->bag[0]->compareState, -1) << "compared again: equipment without options";
    EXPECT_EQ(p.slotPageCount, 3) << "pages of 21, 21 and 6 rows";
    // Pages count from 0, so this is the third. 45 items in pages of 20 leave 5 for it, and one
    // extra row a page makes 6. sizeBag has to run again because setting slotPage alone does not
    // recount the rows.
    p.slotPage = 2;
    p.sizeBag(false);
    EXPECT_EQ(p.rowCount, 6);

    // One slot's quantity; none empties it; a slot past the bag fails this message only.
    dispatch(Cmd::BAG, Body().i8(2).i8(4).i32(7));
    EXPECT_EQ(me->bag[4]->quantity, 7);
    dispatch(Cmd::BAG, Body().i8(2).i8(4).i32(0));
    // The slot becomes a null pointer but stays in the vector, so later slots keep their indexes
    // and the size below is still 45. Code that walks the bag must expect null entries.
    EXPECT_FALSE(me->bag[4]);
    dispatch(Cmd::BAG, Body().i8(2).i8(60).i32(3));
    dispatch(Cmd::BAG, Body().i8(2).i8(-1).i32(3));
    EXPECT_EQ(me->bag.size(), 45u);
    // A bag list cut short keeps the slots read: 11 whole slots (9 bytes and 8 a option each) and
    // 4 bytes of the twelfth.
    const Body full = PanelPart::bag();
    // Slots start after two leading bytes, and each slot's third byte is its option count. A slot
    // without options takes 9 bytes and one with two options takes 25, so the offset has to be
    // walked slot by slot.
    size_t end = 2;
    for (int k = 0; k < 11; ++k) end += 9 + 8 * size_t(uint8_t(full.bytes[end + 2]));
    dispatch(Cmd::BAG, cut(full, end + 4));
    // The list replaces the bag, so the 45 earlier slots do not remain behind the 11 that were
    // read.
    EXPECT_EQ(me->bag.size(), 11u);
}

TEST_F(PanelHandlers, TheChestOpensClassicUnlessTheNewInterfaceTakesIt) {
    // Two panels need a width above 480, so 481 is the narrowest canvas that gets the second one.
    gametest::setCanvas(481, 320);
    Char::me()->bag = paneltest::items(5);
    // The contents and the opening are separate messages. The first fills the box, and the second
    // shows the panel, which takes its three pages from the 45 items already stored.
    dispatch(Cmd::CHEST, PanelPart::chestContents());
    ASSERT_EQ(Char::me()->box.size(), 45u);
    dispatch(Cmd::CHEST, PanelPart::chestOpen());
    auto& p = panel();
    ASSERT_TRUE(p.isShown);
    EXPECT_EQ(p.panelType, TabPanel::CHEST);
    EXPECT_TRUE(p.chestUsable);
    EXPECT_EQ(p.slotPageCount, 3);
    ASSERT_TRUE(GameCanvas::panel2) << "481 pixels hold two panels";

    // One slot's quantity re-sizes the shown chest.
    dispatch(Cmd::CHEST, Body().i8(2).i8(0).i32(9));
    EXPECT_EQ(Char::me()->box[0]->quantity, 9);

    // With the new interface the message opens the classic chest only when it ends with the byte 1.
    const struct {
        Body body;
        // In the last case the action byte is the whole message, so it is also the final byte, and
        // being 1 it opens the classic chest.
        bool classic;
    } cases[] = {{Body().i8(1).flag(false), false}, {Body().i8(1).flag(true), true}, {Body().i8(1), true}};
    GameCanvas::isNewInterface = true;
    for (const auto& c : cases) {
        p.isShown = false;
        // The previous case may have left the panel open as a chest, so it is hidden and given
        // another type before each message.
        p.panelType = TabPanel::FRIENDS;
        dispatch(Cmd::CHEST, c.body);
        EXPECT_EQ(p.isShown, c.classic);
    }
}

TEST_F(PanelHandlers, TradeMessagesOpenTheTradeFillThePartnersOfferAndEndIt) {
    gametest::setCanvas(600, 320);
    auto partner = std::make_shared<Char>();
    partner->charId = 4242;
    // The trade message carries only a character id, so the partner has to be among the players on
    // the map. Id 4242 is found, while 999 is not and opens nothing.
    GameScr::players.add(partner);
    dispatch(Cmd::TRADE, Body().i8(0).i32(999));
    EXPECT_FALSE(panel().isShown) << "a partner not on the map";
    dispatch(Cmd::TRADE, Body().i8(0).i32(4242));
    auto& p = panel();
    ASSERT_TRUE(p.isShown);
    EXPECT_EQ(p.panelType, TabPanel::TRADE);
    EXPECT_EQ(p.targetChar, partner);
    ASSERT_TRUE(GameCanvas::panel2);
    Body offer;
    // The offer is action 1, 5000 gold and a count of two. The second record is just the id -1, an
    // empty place, so one item is stored, and with the three button rows panel2 has 4 rows.
    offer.i8(1).i64(5000).i8(2);
    offer.i16(101).i8(0).i32(1).flag(false).i8(0);
    offer.i16(-1);
    dispatch(Cmd::TRADE, offer);
    EXPECT_EQ(GameCanvas::panel2->tradeOtherItems.size(), 1);
    EXPECT_EQ(GameCanvas::panel2->tradeOtherGold, 5000);
    EXPECT_EQ(GameCanvas::panel2->rowCount, 4) << "the item and the three button rows";
    dispatch(Cmd::TRADE, Body().i8(2));
    EXPECT_TRUE(p.otherTradeLocked);
    // Lets the opening animation run on before the trade is ended.
    settle(p, 20);
    dispatch(Cmd::TRADE, Body().i8(3));
    EXPECT_TRUE(p.closeRequested);
    EXPECT_TRUE(sentOf(Cmd::TRADE).empty()) << "ended by the other side: no cancel back";
}

TEST_F(PanelHandlers, TheOtherListsOpenTheirPanelTypes) {
    TabPanel::setMainTabs(12);
    // The race decides the length of the disciple's order list, checked as 6 after the loop.
    Char::me()->race = Char::RACE_VELTAR;
    const struct {
        int8_t cmd;
        Body body;
        int type;
    } cases[] = {
        {Cmd::CLAIM_MISSION, PanelPart::missions(), TabPanel::ACHIEVEMENTS},
        {Cmd::PET_INFO, PanelPart::disciple(false), TabPanel::PET},
        {Cmd::PET2, PanelPart::disciple(true), TabPanel::PET2},
        {Cmd::BOSS_NOTICES, PanelPart::notices(), TabPanel::NOTICES},
        {Cmd::CHAR_INFO_REQUEST, Body().i32(5).utf("Sức mạnh: 12\nHP: 4"), TabPanel::STATS_TEXT},
        {Cmd::SUB_COMMAND, Body().i8(63).i32(5).utf("a\nb\nc"), TabPanel::STATS_TEXT},
        {Cmd::AUTO_FUNCTIONS, Body().flag(true), TabPanel::AUTO_FUNCTIONS},
        {Cmd::STAT_ACTION, Body(), TabPanel::GAME_INFO},
        {Cmd::TOP_LIST, PanelPart::topList(), TabPanel::TOP_LIST},
    };
    for (const auto& c : cases) {
        auto& p = panel();
        // All cases share one panel, so without this a message that opens nothing would pass on
        // the state left by the one before it.
        p.isShown = false;
        dispatch(c.cmd, c.body);
        EXPECT_TRUE(p.isShown) << int(c.cmd);
        EXPECT_EQ(p.panelType, c.type) << int(c.cmd);
    }
    auto& p = panel();
    EXPECT_EQ(Char::me()->missions.size(), 3u);
    EXPECT_EQ(Char::pet()->name, "Đệ tử");
    EXPECT_EQ(Char::pet()->worn.size(), 2u);
    EXPECT_EQ(Char::pet2()->name, "Người iuu");
    EXPECT_EQ(p.petOrders.size(), 6u) << "a Veltar's disciple also fuses for good";
    EXPECT_EQ(TabPanel::bossNotices.size(), 3);
    // Two cases write these lines, the first with two and the later with three, so 3 shows that
    // the later text replaced the earlier one instead of being added to it.
    EXPECT_EQ(TabPanel::infoLines.size(), 3u);
    EXPECT_TRUE(TabPanel::autoReviveOn);
    EXPECT_EQ(p.list15.size(), PanelPart::kTopRows);
    EXPECT_EQ(p.topListName, "Sức mạnh");
    EXPECT_FALSE(p.topListRequestMode);

    // The disciple's record in the new interface: stored, no classic panel.
    GameCanvas::isNewInterface = true;
    ModSettings::petPanelRefreshPending = true;
    p.isShown = false;
    dispatch(Cmd::PET_INFO, PanelPart::disciple(false));
    EXPECT_FALSE(p.isShown);
    // The pending refresh must be cleared even though no classic panel opens.
    EXPECT_FALSE(ModSettings::petPanelRefreshPending);
}

TEST_F(PanelHandlers, NoticesKeepWhatWasReadAndTheTravelListGoesToThePanel) {
    Body notices = PanelPart::notices();
    // Three bytes short tears only the last notice, so the two before it must be kept.
    dispatch(Cmd::NOTICE_LIST, cut(notices, notices.bytes.size() - 3));
    ASSERT_EQ(TabPanel::bossNotices.size(), 2) << "the third notice is cut short";
    EXPECT_EQ(TabPanel::bossNotices.get(1)->title, "Sự kiện Trăng Rằm");
    EXPECT_FALSE(panel().isShown) << "the notice list only stores";

    dispatch(Cmd::MAP_TRANSFER, PanelPart::mapTransfer());
    ASSERT_EQ(panel().travelNames.size(), size_t(PanelPart::kTravelRows));
    EXPECT_EQ(panel().travelNames[1], "Đồi Cỏ");
    EXPECT_EQ(panel().travelDescriptions[1], "Dịch chuyển tới Đồi Cỏ");
}

TEST_F(PanelHandlers, ClansMembersAndTheOwnClanFillTheClanTab) {
    ScreenHooks::install();
    TabPanel::setMainTabs(12);
    auto& p = panel();
    // openMain returns to the tab remembered for the panel type, so this has to be set first; 3 is
    // the clan tab.
    p.lastTabByType[TabPanel::MAIN] = 3;
    p.openMain();
    p.show();
    dispatch(Cmd::CLAN_SEARCH, PanelPart::clans());
    ASSERT_TRUE(p.clanList);
    EXPECT_EQ(p.clanList->size(), 3u);
    EXPECT_EQ(p.rowCount, 5) << "two fixed rows and the clans";
    // A clan id other than the own one, so that the viewed clan's members and the own clan's, sent
    // further down, can be seen to land in separate lists.
    dispatch(Cmd::CLAN_MEMBERS, PanelPart::members(PanelPart::kClanId + 1));
    EXPECT_TRUE(p.showMemberList);
    ASSERT_TRUE(p.viewedClan);
    EXPECT_EQ(p.viewedClan->name, "Gió Lộng");
    EXPECT_EQ(p.memberList.size(), 4);
    EXPECT_EQ(p.clanHeader, "Thành viên Gió Lộng");
    dispatch(Cmd::CLAN_DATA, PanelPart::ownClan());
    ASSERT_TRUE(Char::me()->clan);
    EXPECT_EQ(Char::me()->clan->name, PanelPart::kClanName);
    EXPECT_EQ(p.ownMemberList.size(), 4);
    EXPECT_EQ(ClanMessage::messages.size(), 2);
}

TEST_F(PanelHandlers, TheServersSelectionForTheCombineMarksBagItemsAndSkipsUnknownSlots) {
    Char::me()->bag = paneltest::items(6);
    Char::me()->bag[2].reset();
    dispatch(Cmd::COMBINE, PanelPart::combineOpen());
    auto& p = panel();
    ASSERT_TRUE(p.isShown);
    EXPECT_EQ(p.panelType, TabPanel::COMBINE);
    EXPECT_EQ(p.combineHint.size(), 3u);
    // Four slots are named: 0, 2, 5 and 40. Slot 2 was emptied above and 40 is past the bag of
    // six, so 0 and 5 remain, and one extra row makes the rowCount 3.
    dispatch(Cmd::COMBINE, Body().i8(1).i8(4).i8(0).i8(2).i8(5).i8(40));
    ASSERT_EQ(p.combineItems.size(), 2);
    EXPECT_TRUE(Char::me()->bag[0]->panelMark);
    EXPECT_TRUE(Char::me()->bag[5]->panelMark);
    EXPECT_EQ(p.rowCount, 3);
    // The marks sit on the bag's own items and not on the panel, so they have to be taken off
    // explicitly.
    p.clearCombineMarks();
    EXPECT_FALSE(Char::me()->bag[0]->panelMark);
}

TEST_F(PanelHandlers, BrokenMessagesFailAloneAndTheNextOneIsRead) {
    const struct {
        int8_t cmd;
        Body body;
    } cases[] = {
        {Cmd::SHOP, Body().i8(0)},
        {Cmd::CONSIGN, Body().i8(9).i8(0).i8(1).i8(0)},
        {Cmd::USE_ITEM, Body().i8(0).i8(1)},
        {Cmd::SELL_ITEM, Body().i8(0)},
        {Cmd::CLAN_MEMBERS, Body().i16(3)},
        {Cmd::CHEST, Body().i8(2).i8(90).i32(1)},
        {Cmd::TRADE, Body()},
    };
    // The bodies go out back to back, so an exception escaping from one would end the test here.
    // The empty trade body fails on its very first read, while the chest body is complete but
    // names slot 90.
    for (const auto& c : cases) dispatch(c.cmd, c.body);
    EXPECT_FALSE(panel().isShown);
    dispatch(Cmd::FRIEND, PanelPart::persons(2, "Bạn"));
    EXPECT_TRUE(panel().isShown);
    EXPECT_EQ(panel().friends.size(), 2);
}

TEST_F(PanelHandlers, ABeanRequestsCountersReachTheDetailOnlyWhileItShowsThatRequest) {
    ScreenHooks::install();
    TabPanel::setMainTabs(12);
    auto& p = panel();
    p.lastTabByType[TabPanel::MAIN] = 3;
    p.openMain();
    p.show();
    ClanMessage::messages.clear();
    const auto request = [](int32_t id, int received) {
        // Only the message id and the received count vary. The 10 after it is the total, so a
        // count of 3 reads as 3/10 in the detail.
        return Body().i8(1).i32(id).i32(77).utf("Lan").i8(2).i32(5).i8(received).i8(10).i8(0);
    };
    dispatch(Cmd::CLAN_MESSAGE, request(901, 1));
    dispatch(Cmd::CLAN_MESSAGE, request(902, 1));
    ASSERT_EQ(ClanMessage::messages.size(), 2);
    // The board's rows start at 2: row 2 is the newest request.
    p.selectedRow = 2;
    const auto shown = p.clanMessageAt();
    ASSERT_TRUE(shown);
    // The shown id is taken from the board, so the test holds whichever of the two requests is
    // listed first.
    const int32_t shownId = shown->messageId, otherId = shownId == 901 ? 902 : 901;
    p.detailPopup = std::make_shared<ChatPopup>();
    // The popup is filled by hand with a colour-prefixed last line. The update writes that line
    // without the prefix, so the prefix also tells an untouched line from a rewritten one.
    p.detailPopup->lines = {"Lan", "|6|Đã nhận 1/10"};
    dispatch(Cmd::CLAN_MESSAGE, request(otherId, 4));
    EXPECT_EQ(p.detailPopup->lines.back(), "|6|Đã nhận 1/10") << "another request leaves the detail";
    dispatch(Cmd::CLAN_MESSAGE, request(shownId, 3));
    EXPECT_EQ(p.detailPopup->lines.back(), "Đã nhận 3/10");
    ClanMessage::messages.clear();
}
