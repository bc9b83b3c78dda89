/*
 * Answers the requests of the client's panels in one world with invented but repeatable data. The
 * entry sets up the owned state and the friend list, then a delayed batch sends what the panels
 * show unasked: notices, the trader, task, clan and bag. Later frames go first to the action,
 * combine and clan handlers, and what they leave is matched by command to a static builder that
 * returns the whole body. Records are computed from their place in a list, so the same place gives
 * the same item each time.
 */
#include "testserver/world/PanelPart.h"

#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace testserver {
namespace {

constexpr int kOpenNpc = 33, kNpcMenu = 22, kNpcTalk = 61;
constexpr int kShop = 56, kChest = -35, kBag = -36, kTopList = 49, kMapTransfer = -91, kCombine = -81,
              kAutoFunctions = 74, kEnemies = -99, kMissions = -76, kPet = -107, kPet2 = 3, kBossNotices = -119,
              kNoticeList = 75, kClanSearch = -47, kClanMembers = -50, kClanInfo = -46, kClanData = -53,
              kCharInfo = -79, kSubCommand = -30, kStatAction = 112, kCharLook = 30, kTaskCmd = 47,
              kCharEvent = 46, kEventTaskStep = 10;
// Item kinds of the world's item table: swords (type 0 cycles through the kinds) and a few more.
constexpr int kFirstKind = 100;

// Writes one item record without options and returns the body for chaining. The list's count byte
// is the caller's to write.
Body& slot(Body& b, int kind, int quantity) { return b.i16(kind).i8(0).i32(quantity).flag(false).i8(0); }

// ---- the options the painters show ----
constexpr int kAttack = 0, kMark = 34, kNameColour = 41, kUpgrade = 72, kStars = 102, kStarSlots = 107;

// The options of the item at place i: an attack first, then by the place an upgrade level, a name
// colour, stars and a mark.
std::vector<std::array<int, 2>> optionsAt(int i) {
    // The moduli are chosen by place so that short lists already show different combinations.
    // Place 8 gives attack 50, name colour 1 (8 % 3 is 2), and 10 stars of 10 slots (8 % 5 is 3).
    // The star count is 8 to 10, so it does not exceed the slots.
    std::vector<std::array<int, 2>> o = {{kAttack, 10 + 5 * i}};
    if (i % 4 == 1) o.push_back({kUpgrade, 9 + i % 6});
    if (i % 3 == 2) o.push_back({kNameColour, 1 + i % 4});
    if (i % 5 == 3) {
        o.push_back({kStars, 8 + i % 3});
        o.push_back({kStarSlots, 10});
    }
    if (i % 7 == 4) o.push_back({kMark, 1});
    return o;
}

Body slots(int n) {
    Body b;
    RecordsPart::putSlots(b, PanelPart::slotList(n));
    return b;
}

// Besides naming commands for the log, this is the gate of onFrame(): a command that yields
// nullptr is left unclaimed there. A new case in its switch therefore needs a name here too.
const char* nameOf(int cmd) {
    switch (cmd) {
        case kNpcMenu: return "NPC_MENU";
        case kEnemies: return "ENEMY";
        case kMissions: return "CLAIM_MISSION";
        case kPet: return "PET_INFO";
        case kPet2: return "PET2";
        case kBossNotices: return "BOSS_NOTICES";
        case kClanSearch: return "CLAN_SEARCH";
        case kClanMembers: return "CLAN_MEMBERS";
        case kClanInfo: return "CLAN_INFO";
        case kCharInfo: return "CHAR_INFO_REQUEST";
        case kSubCommand: return "SUB_COMMAND";
        case kStatAction: return "STAT_ACTION";
        case kOpenNpc: return "OPEN_NPC";
        default: return nullptr;
    }
}

// A negative sub leaves out the leading byte, so one builder serves both the plain character
// request and the sub command form.
Body characterText(int sub, int32_t id) {
    Body b;
    if (sub >= 0) b.i8(sub);
    b.i32(id).utf("Sức mạnh: 12.000\nHP: 4.000 / 5.000\nKI: 900 / 1.200");
    return b;
}

}  // namespace

Body PanelPart::shop() {
    Body b;
    b.i8(0).i8(int(std::size(kShopTabs)));
    for (size_t t = 0; t < std::size(kShopTabs); ++t) {
        b.utf(kShopTabs[t]).i8(kShopGoods[t]);
        // Kinds are 40 apart per tab and ids 100 apart, so a tab must stay within 40 goods to keep
        // its kinds distinct. Good 4 of tab 1 is kind 144 with id 9104, for 2500 gold and 5 gems;
        // every fourth good, from the first on, costs gems as well.
        for (int i = 0; i < kShopGoods[t]; ++i)
            shopItem(b, kFirstKind + int(t) * 40 + i, 9000 + int(t) * 100 + i, 500 * (i + 1), i % 4 == 0 ? 5 : 0);
    }
    b.utf(kGreeting);
    return b;
}

Body& PanelPart::shopItem(Body& b, int kind, int32_t id, int32_t gold, int32_t gems) {
    b.i16(kind).i32(id).i32(gold).i32(gems).i32(1);
    // The last two digits of the id are the good's place in its tab, so 9104 gets the options of
    // place 4. Callers with other ids must choose them with this in mind.
    const auto o = optionsAt(id % 100);
    b.i8(int(o.size()));
    for (const auto& [option, param] : o) b.i32(option).i32(param);
    return b;
}

// The kinds rise from kFirstKind without gaps. The third value cycles through 1, 2 and 3, and the
// flag is set at places 5, 11 and so on. The chest and the bag both start at place 0, so the
// shorter of them repeats the start of the longer.
std::vector<RecordsPart::Slot> PanelPart::slotList(int n) {
    std::vector<RecordsPart::Slot> list;
    for (int i = 0; i < n; ++i) list.push_back({kFirstKind + i, optionsAt(i), 1 + i % 3, i % 6 == 5, 0});
    return list;
}

Body PanelPart::chestContents() {
    Body b;
    b.i8(0).raw(slots(kChestItems).bytes);
    return b;
}

// The leading byte tells the chest's two messages apart: 0 carries the contents, 1 opens the
// panel.
Body PanelPart::chestOpen() { return Body().i8(1).flag(true); }

Body PanelPart::bag() {
    Body b;
    b.i8(0).raw(slots(kBagItems).bytes);
    return b;
}

Body PanelPart::topList() {
    Body b;
    b.i8(0).utf("Sức mạnh").i8(kTopRows);
    // Ranks start at 1 while ids start at 8000. Head, body and leg switch together on odd rows, so
    // each row keeps a matching set. The score falls by 7 a row, which keeps the list sorted.
    for (int i = 0; i < kTopRows; ++i) {
        b.i32(i + 1).i32(8000 + i).i16(i % 2 ? 30 : 64).i16(-1).i16(i % 2 ? 12 : 1).i16(i % 2 ? 13 : 2);
        b.utf("Cao Thủ " + std::to_string(i + 1)).utf(std::to_string(900 - i * 7) + " tỉ").utf("Bang Mây Bạc");
    }
    return b;
}

Body PanelPart::mapTransfer() {
    // The array is sized by kTravelRows, and fewer names than that would leave null pointers for
    // the string built below.
    static constexpr const char* kPlaces[kTravelRows] = {"Làng Gió", "Đồi Cỏ", "Suối Bạc", "Hang Đá", "Rừng Tre", "Đỉnh Mây"};
    Body b;
    b.i8(kTravelRows);
    for (int i = 0; i < kTravelRows; ++i) b.utf(kPlaces[i]).utf("Dịch chuyển tới " + std::string(kPlaces[i]));
    return b;
}

Body PanelPart::combineOpen() {
    return Body().i8(0).utf("Đặt vật phẩm cần nâng cấp\nvào ô kết hợp").utf("Chọn đá nâng cấp trong hành trang");
}

// Ids run from 8100, the same range that enter() puts into the friend list, so the first persons
// of any such list are also friends. The flag is set for places 0, 3 and so on.
Body PanelPart::persons(int n, const char* prefix) {
    Body b;
    b.i8(n);
    for (int i = 0; i < n; ++i) {
        b.i32(8100 + i).utf(std::string(prefix) + " " + std::to_string(i + 1)).i16(i % 2 ? 30 : 64);
        b.i16(i % 2 ? 12 : 1).i16(i % 2 ? 13 : 2).utf(std::to_string(10 + i) + " triệu").flag(i % 3 == 0);
    }
    return b;
}

Body PanelPart::missions() {
    Body b;
    b.i8(3);
    b.utf("Hạ 10 con sói").utf("Săn sói trên đồi cỏ.").i16(5).flag(true).flag(false);
    b.utf("Nhặt 5 quả mọng").utf("Quả mọng mọc ven đường.").i16(3).flag(false).flag(false);
    b.utf("Gặp trưởng làng").utf("Trưởng làng ở giữa làng.").i16(2).flag(true).flag(true);
    return b;
}

Body PanelPart::disciple(bool second) {
    Body b;
    // The second form has one extra leading byte; everything after it has the same layout in both.
    if (second) b.i8(0);
    b.i8(1).i16(64).i16(1).i16(2).utf(second ? "Người iuu" : "Đệ tử");
    b.i64(3000).i64(4000).i64(800).i64(1000).i64(250000).i64(1200).i64(900).i32(150).i32(3);
    // The count must match the slot() calls that follow.
    b.i8(2);
    slot(b, kFirstKind, 1);
    slot(b, kFirstKind + 1, 1);
    b.i8(1).i16(1);
    return b;
}

// No count is written: the records follow one another up to the end of the body, unlike the
// missions and clans.
Body PanelPart::notices() {
    Body b;
    b.i16(501).utf("Boss Hắc Long").utf("Hắc Long xuất hiện ở Đèo Mây Tím lúc 20 giờ.");
    b.i16(502).utf("Sự kiện Trăng Rằm").utf("Đổi bánh lấy quà tại trưởng làng.");
    b.i16(503).utf("Bảo trì").utf("Máy chủ bảo trì lúc 23 giờ.");
    return b;
}

Body PanelPart::clans() {
    Body b;
    b.i8(3);
    const char* names[] = {kClanName, "Gió Lộng", "Sao Đêm"};
    for (int i = 0; i < 3; ++i) {
        // Ids count up from kClanId, so the first clan found is the own one and has the same name
        // as in ownClan().
        b.i32(kClanId + i).i8(i + 1).utf(names[i]).utf("Cùng nhau tiến bước").utf("Trưởng " + std::to_string(i + 1));
        b.utf(std::to_string(50 - i * 10) + " tỉ").i8(10 + i).i8(50).i8(3 + i).i32(1700000000 + i);
    }
    return b;
}

// The requested id is echoed, but the four members are the same for any clan. Only the first has 0
// in the byte after the name; the others have 2.
Body PanelPart::members(int32_t clanId) {
    Body b;
    b.i32(clanId).i8(4);
    for (int i = 0; i < 4; ++i) {
        b.i32(8200 + i).i16(64).i16(-1).i16(1).i16(2).utf("Thành viên " + std::to_string(i + 1)).i8(i == 0 ? 0 : 2);
        b.utf(std::to_string(5 + i) + " triệu").i32(100 * i).i32(10 * i);
    }
    return b;
}

Body PanelPart::ownClan() {
    Body b;
    b.i32(kClanId).i8(1).utf(kClanName).utf("Cùng nhau tiến bước").utf("Trưởng 1").utf("50 tỉ").i8(4).i8(50).i8(3);
    b.i32(1700000000);
    // The member list without its clan id.
    const ByteVec list = members(kClanId).bytes;
    // The first four bytes are the i32 clan id, which this message has already sent. What remains
    // starts with the member count, so the list stays the same in both messages as long as
    // members() begins with that id.
    b.raw(ByteVec(list.begin() + 4, list.end()));
    // Two message records follow. Their ids 8200 and 8201 are the first two members written by
    // members().
    b.i8(2);
    b.i8(0).i32(1).i32(8200).utf("Thành viên 1").i8(0).i32(700000000).utf("Tối nay đi săn boss nhé").i8(0);
    b.i8(0).i32(2).i32(8201).utf("Thành viên 2").i8(2).i32(700000100).utf("Mình tham gia").i8(0);
    return b;
}

Body PanelPart::task() {
    static constexpr const char* kGoals[] = {"Gặp trưởng làng", "Hạ sói rừng", "Báo tin cho trưởng làng"};
    static constexpr int16_t kCounts[] = {-1, 5, 1};
    Body b;
    b.i8(0).i16(kTaskId).i8(1).utf("Bầy sói bìa làng").utf("Bầy sói đang quấy phá ruộng ngô. Hãy giúp dân làng.");
    b.i8(int(std::size(kGoals)));
    for (const char* g : kGoals) b.utf(g);
    // There is no second length byte, so kCounts needs one value for each goal. The progress comes
    // after all the counts, then one text per goal, here empty.
    for (int16_t c : kCounts) b.i16(c);
    b.i16(kTaskProgress);
    for (size_t i = 0; i < std::size(kGoals); ++i) b.utf("");
    return b;
}

// The task goes out before the event that advances it. Every send is tried even if an earlier one
// failed, and the event is the only one without a log line.
void PanelPart::sendShownData(WorldSession& s) {
    if (s.send(kTaskCmd, task())) s.log("> TASK " + std::to_string(kTaskId));
    // The step's reaction: past the first task the soft keys open the panel (no step text shown).
    s.send(kCharEvent, Body().i32(s.charId).i8(kEventTaskStep).flag(false));
    if (s.send(kClanData, ownClan())) s.log("> CLAN_DATA");
    if (s.send(kBag, bag())) s.log("> BAG " + std::to_string(kBagItems));
}

void PanelPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    // Both lists are filled before the delay starts, so a request that comes within the first 300
    // ms finds them ready.
    owned_ = RecordsPart::OwnState::world(s.world());
    for (int i = 0; i < kFriends; ++i) friends_.push_back(8100 + i);
    s.after(300, [this, &s] {
        if (s.send(kNoticeList, notices())) s.log("> NOTICE_LIST");
        if (s.send(kCharLook, traderInfo())) s.log("> CHAR_INFO trader " + std::to_string(kTraderId));
        sendShownData(s);
        sendClanBoard(s);
    });
}

bool PanelPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    // The order matters: the first handler that claims the frame ends the search, and such a frame
    // gets no log line from the code below.
    if (answerAction(s, f) || answerCombine(s, f) || answerClan(s, f)) return true;
    const char* name = nameOf(f.cmd);
    if (!name) return false;
    s.log(std::string("< ") + name + " " + toHex(f.body));
    BodyReader r(f.body);
    const auto answer = [&s](int cmd, const Body& b, const std::string& what) {
        if (s.send(cmd, b)) s.log("> " + what);
    };
    switch (f.cmd) {
        case kOpenNpc: {
            const auto id = r.sized(2, true);
            // Another NPC's talk is left unclaimed, although it has been logged by then.
            if (!id || *id != kNpcTemplate) return false;
            Body b;
            b.i16(kNpcTemplate).utf(kSpeech).i8(int(std::size(kEntries)));
            for (const char* e : kEntries) b.utf(e);
            answer(kNpcTalk, b, "NPC_TALK");
            return true;
        }
        case kNpcMenu: {
            const auto npc = r.sized(2, true);
            const auto entry = r.sized(1, true);
            if (!npc || *npc != kNpcTemplate || !entry) return false;
            // The entry is the position in kEntries, so reordering the menu texts means reordering
            // these cases. An unknown entry is claimed without an answer.
            switch (*entry) {
                case 0: answer(kShop, shop(), "SHOP"); break;
                case 1:
                    // The contents go first, so that the panel has its items when the second
                    // message opens it.
                    answer(kChest, chestContents(), "CHEST contents");
                    answer(kChest, chestOpen(), "CHEST open");
                    break;
                case 2: answer(kBag, bag(), "BAG " + std::to_string(kBagItems)); break;
                case 3: answer(kTopList, topList(), "TOP_LIST"); break;
                case 4: answer(kMapTransfer, mapTransfer(), "MAP_TRANSFER"); break;
                case 5: answer(kCombine, combineOpen(), "COMBINE"); break;
                case 6: answer(kAutoFunctions, Body().flag(true), "AUTO_FUNCTIONS"); break;
                case 7: answer(kShop, consignmentShop(), "SHOP consignment"); break;
                default: break;
            }
            return true;
        }
        case kEnemies: answer(kEnemies, persons(5, "Kẻ thù"), "ENEMY list"); return true;
        case kMissions: answer(kMissions, missions(), "CLAIM_MISSION"); return true;
        case kPet: answer(kPet, disciple(false), "PET_INFO"); return true;
        case kPet2: answer(kPet2, disciple(true), "PET2"); return true;
        case kBossNotices: answer(kBossNotices, notices(), "BOSS_NOTICES"); return true;
        case kClanSearch: answer(kClanSearch, clans(), "CLAN_SEARCH"); return true;
        case kClanMembers: {
            const auto id = r.sized(4, true);
            // A body too short for an id is answered with the own clan's members.
            answer(kClanMembers, members(id ? int32_t(*id) : kClanId), "CLAN_MEMBERS");
            return true;
        }
        case kClanInfo: {
            const auto action = r.sized(1, true);
            // Only action 3 gets the clan data; other actions are claimed silently once
            // answerClan() has passed them on.
            if (action && *action == 3) answer(kClanData, ownClan(), "CLAN_DATA");
            return true;
        }
        case kCharInfo: {
            const auto id = r.sized(4, true);
            answer(kCharInfo, characterText(-1, id ? int32_t(*id) : 0), "CHAR_INFO_REQUEST");
            return true;
        }
        case kSubCommand: {
            const auto sub = r.sized(1, true);
            const auto id = r.sized(4, true);
            // Just the subs 63 and 64 are answered, and the answer starts with the same sub.
            if (!sub || (*sub != 63 && *sub != 64) || !id) return false;
            answer(kSubCommand, characterText(int(*sub), int32_t(*id)), "SUB_COMMAND " + std::to_string(*sub));
            return true;
        }
        case kStatAction: answer(kStatAction, statChoice(), "STAT_ACTION"); return true;
        default: return false;
    }
}

}  // namespace testserver
