#pragma once
// The classic panel's world (--world panel): a shopkeeper beside the own character on the meadow,
// whose talk menu opens the panel's lists, and the answers to the panel's requests. Every request
// is logged with its body in hex ("< NAME hex").
//
// Talk menu (request 22: i16 template, i8 entry, i8 option), by entry: 0 "Cửa hàng" the shop (56),
// 1 "Rương đồ" a chest of 45 items (-35 0, then -35 1), 2 "Túi đồ" the bag grown to 45 (-36 0),
// 3 "Xếp hạng" the top list (49), 4 "Dịch chuyển" the map-transfer list (-91), 5 "Kết hợp" the
// combine (-81 0), 6 "Tự động" the automatic functions (74), 7 "Kí gửi" the consignment shop (56
// kind 2), 8 "Đóng" nothing.
// Requests: -80 (0) friends, -99 (0) enemies, -86 (0, id) the trade with that player, -100 (4, tab,
// page) a consignment page, -76 (row) the missions, -107 the disciple, 3 (0) the second disciple,
// -119 the boss notices, -47 (name) the clans, -50 (id) a clan's members, -46 (3) the own clan,
// -79 (id), -30 (63, id) and -30 (64, id, kind) a character's text, -43 a use question, 7 a sale
// question, 112 the stat choice. After the entry: the notice list (75), the trader (30), the task
// with steps, the own clan and a bag of items with options (sendShownData).
//
// Field orders (the client reads them in the same order):
// slot: i16 template (-1 empty), u8 n (i32 option, i32 parameter), i32 quantity, bool locked,
//   i8 upgrade. shop item: i16 template, i32 item id, i32 gold, i32 gems, i32 quantity, u8 n options.
// 47 (task): i8 0, i16 number, i8 step, utf title, utf text, u8 n, n utf goals, n i16 counts, i16
//   progress, n utf texts.
// person: i32 charId, utf name, i16 head, i16 body, i16 leg, utf power, bool online.
// clan: i32 id, u8 icon, utf name, utf slogan, utf leader, utf power, u8 members, u8 max, i8 level,
//   i32 founded. member: i32 charId, i16 head, i16 avatar, i16 body, i16 leg, utf name, i8 role,
//   utf power, i32 contribution, i32 points.
// disciple: i8 mode, i16 head, i16 body, i16 leg, utf name, i64 hp, hpFull, mp, mpFull, power,
//   potential, damage, i32 defence, i32 critical, u8 n worn slots, u8 n i16 skill ids.
// 56: i8 kind, u8 n tabs, per tab utf caption ("\n" between its lines), u8 n shop items; utf greeting.
// -80, -99: u8 n persons. -86: i8 0, i32 partner. -100: i8 tab, i8 page, i8 pages, u8 n shop items.
// -81: i8 0, utf text, utf tip. -35: i8 0, u8 n slots | i8 1, bool usable. -36: i8 0, u8 n slots.
// -76: i8 n, n x (utf title, utf text, i16 reward, bool completed, bool claimed).
// -107, 3 (i8 0 first): a disciple. -119, 75: i16 id, utf title, utf text while 2 bytes remain.
// -47: u8 n clans. -50: i32 clan id, u8 n members. -53: a clan, u8 n members, u8 n clan messages
//   (i8 0, i32 id, i32 sender, utf name, i8 role, i32 time, utf text, i8 highlight).
// -79, -30 (i8 63 or 64 first): i32 charId, utf text. 74: bool. -43: i8 kind, i8 where, u8 index,
// utf text. 7: i8 kind, i16 index, utf text. 112: u8 n tabs, per tab u8 n lines, n utf (statChoice).
// 49: i8 flag, utf list name, u8 n, n x (i32 rank, i32 id, i16 head, i16 extra, i16 body, i16 leg,
//   utf name, utf info, utf info2). -91: u8 n, n x (utf caption, utf description).
// The answers to the panel's commands (PanelPart_actions.cpp): 38 the own record again (RecordsPart.h)
// with -36 (0) and -35 (0); -36 (2): i8 slot, i32 quantity; -86 (1): i64 gold, u8 n slots, (2)
// locked, (7) done; -21: utf text.
#include <cstdint>
#include <iterator>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class PanelPart final : public WorldPart {
public:
    const char* name() const override { return "panel"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kWorld = "panel";
    // The shopkeeper stands on the meadow's grass, right of the start point.
    static constexpr int kNpcTemplate = 9, kNpcX = 580, kNpcY = 240;
    static constexpr const char* kSpeech = "Chào lữ khách, hôm nay cần gì nào?";
    static constexpr const char* kEntries[] = {"Cửa hàng", "Rương đồ", "Túi đồ",  "Xếp hạng", "Dịch chuyển",
                                               "Kết hợp",  "Tự động",  "Kí gửi", "Đóng"};
    // The shop: its tabs and how many goods each holds (the last tab sells from the bag).
    static constexpr const char* kShopTabs[] = {"Vũ\nKhí", "Áo\nGiáp", "Ngọc\nQuý", "Bán\nĐồ"};
    static constexpr int kShopGoods[] = {30, 12, 8, 0};
    static constexpr const char* kGreeting = "Hàng mới về, mời xem!";
    static constexpr int kChestItems = 45, kBagItems = 45, kFriends = 40, kTopRows = 25, kTravelRows = 6;
    static constexpr int32_t kClanId = 3301;
    static constexpr const char* kClanName = "Mây Bạc";

    static Body shop();
    // A shop item with the options of its place (its id's last two digits).
    static Body& shopItem(Body& b, int kind, int32_t id, int32_t gold, int32_t gems);
    // The slots of the chest and of the bag of 45: kinds 100 on, one to three of each, the options
    // of their place, every sixth locked.
    static std::vector<RecordsPart::Slot> slotList(int n);
    static Body chestContents();
    static Body chestOpen();
    static Body bag();
    static Body topList();
    static Body mapTransfer();
    static Body combineOpen();
    static Body persons(int n, const char* prefix);
    static Body missions();
    static Body disciple(bool second);
    static Body notices();
    static Body clans();
    static Body members(int32_t clanId);
    static Body ownClan();
    // The stat choice (112, PanelPart_settings.cpp): one tab of the automation's stat lines.
    static constexpr const char* kStatLines[] = {"Tăng HP đến 20%", "Tăng KI đến 20%", "Tăng sức đánh đến 10%",
                                                 "Tăng giáp đến 500", "Chí mạng đến 5%"};
    static Body statChoice();

    // ---- the world's answers to what the player does in the panel (PanelPart_actions.cpp) ----
    // A trader stands left of the start point; its command list offers the trade and the
    // friendship (its records are not sent, so the list stays). It offers one item and locks.
    static constexpr int32_t kTraderId = 7201;
    static constexpr const char* kTraderName = "Thương Lái";
    static constexpr int kTraderX = 506, kTraderOffer = 457, kTraderGold = 5000;
    // What the world sells and pays: the shop's goods cost 500 for each place (500, 1000, ...),
    // a sold item brings 250, a consigned one costs its 1000 gold, a potential point 1000.
    static constexpr int kSalePrice = 250, kConsignPrice = 1000, kPointCost = 1000;
    // The own potential: enough for the HP row's menu (ten points cost 28.900 at the base HP).
    static constexpr int64_t kPotential = 250000;
    static constexpr int kConsignTabs = 4, kConsignPages = 3, kConsignRows = 10;
    static Body traderInfo();
    static Body consignmentShop();
    // The own consignments of the shop's last tab (PanelPart_prompts.cpp): a stack of five and a
    // single item, both not yet on sale; a sale (-100 0: i16 id, i8 currency, i32 price, i32 count)
    // is answered with an alert.
    static constexpr int kOwnStackKind = 103, kOwnSingleKind = 104, kOwnStackQuantity = 5;
    static constexpr int32_t kOwnStackId = 9901, kOwnSingleId = 9902;
    static void ownListings(Body& b);
    static bool answerConsignment(WorldSession& s, BodyReader& r);
    // A page of the consignment list without the listings bought.
    Body consignmentPage(int tab, int page) const;
    Body friendList() const;
    // The own record again (the gold, the potential, the slots and the look they give), then the
    // bag and, when asked, the chest as lists.
    void sendOwned(WorldSession& s, bool chest);
    // True when the frame was the panel's command and is answered.
    bool answerAction(WorldSession& s, const ClientFrame& f);

    // ---- what the panel's painters show, sent after the entry ----
    // The task (47): number kTaskId (five main tabs), step 1 of three with the counts -1, 5 and 1
    // and progress 2, with its step event (46: i32 own id, i8 10, bool false); the own clan with
    // its members and messages (-53); the bag of 45 (-36 0).
    // Items carry an attack option first, then by their place an upgrade level (72, +9 to +14), a
    // name colour (41), stars (102 filled, 107 slots) and a mark (34).
    static constexpr int16_t kTaskId = 14;
    static constexpr int kTaskProgress = 2;
    static Body task();
    static void sendShownData(WorldSession& s);

    // ---- the combine's results (PanelPart_combine.cpp): -81 (1) is answered by sub 2 to 8 in turn ----
    static constexpr int kFirstResult = 2, kResultKinds = 7;
    // The result icon: this plus the first bag index combined.
    static constexpr int16_t kCombineIcon = 4100;
    static Body combineResult(int sub, int16_t icon);
    bool answerCombine(WorldSession& s, const ClientFrame& f);

    // ---- the clan board's join and bean requests and their answers (PanelPart_clan.cpp) ----
    struct JoinRequest {
        int32_t messageId;
        int32_t charId;
        const char* name;
    };
    static constexpr JoinRequest kJoinRequests[] = {{11, 8301, "Hiệp Sĩ Gió"}, {12, 8302, "Cô Bé Lúa"}};
    static constexpr int32_t kBeanMessageId = 10, kBeanSender = 8201;
    static constexpr int kBeansReceived = 2, kBeansNeeded = 5;
    // The two chat lines of the entry, the bean request and the join requests.
    static constexpr int kClanBoard = 2 + 1 + int(std::size(kJoinRequests));
    // Sent after the own clan: the bean request, then the join requests, each put on top.
    void sendClanBoard(WorldSession& s);
    // The own clan as it is now (-53), its board included.
    Body clanNow() const;
    Body beanRequest() const;
    void resetClanBoard();
    // True when the frame was an answer to the board (-49, -54) and is answered.
    bool answerClan(WorldSession& s, const ClientFrame& f);

private:
    int combines_ = 0;
    std::vector<JoinRequest> joinRequests_, joined_;
    int beansReceived_ = kBeansReceived;
    bool answerItems(WorldSession& s, const ClientFrame& f);
    bool answerTrade(WorldSession& s, const ClientFrame& f);
    RecordsPart::OwnState owned_;
    std::vector<int32_t> friends_, bought_;
    std::vector<int> offered_;
};

}  // namespace testserver
