/*
 * Simulates a clan server in memory: a few ready-made clans to search, one clan the player can
 * create, and that clan's members, chest, donations and upgrades. enter fills clans_ and bag_, and
 * creating a clan sets ownClanId_, which own() uses to find the player's clan for later requests.
 * onFrame handles the separate clan commands and passes panel requests to onClanRequest, which
 * changes the clan or the bag and answers with a result. The Body builders turn the current state
 * into messages, so a change shows up the next time one of them is sent.
 */
#include "testserver/world/ClanPart.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace testserver {
namespace {

// The requests of onClanRequest travel in kPanel with kClanSub as their first byte, and the
// replies built by data, upgrades and result start with that same byte.
constexpr int kClanInfo = -46, kClanSearch = -47, kJoinAnswer = -49, kMembers = -50, kClanChat = -51,
              kClanData = -53, kGiveBeans = -54, kLeave = -55, kMemberCommand = -56, kClanIcon = -62, kPanel = -48,
              kBag = -36, kClanSub = 12;

int32_t nowSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return int32_t(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void putItem(Body& b, const RecordsPart::Slot& item) {
    b.i16(item.templateId).i32(item.quantity).flag(item.locked).i8(int(item.options.size()));
    for (const auto& o : item.options) b.i32(o[0]).i32(o[1]);
}

// Repeats the request's id, so the client can tell which request is being answered. The second
// byte tells the panel replies apart: 0 data, 1 result, 2 upgrades.
Body result(int64_t requestId, bool ok, const std::string& text) {
    return Body().i8(kClanSub).i8(1).i32(requestId).flag(ok).utf(text);
}

}  // namespace

void ClanPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    bag_ = RecordsPart::ownBag(s.world());
    // Gives three clans of levels 2, 3 and 4 with 3, 4 and 5 members. Member ids go up in blocks
    // of ten per clan, so the third clan has 8520 to 8524 and no id occurs twice. The first member
    // of each gets role 0, the rest role 2.
    for (int i = 0; i < 3; ++i) {
        Clan c;
        c.id = kFirstClanId + i;
        c.icon = kIconIds[i];
        c.name = kClanNames[i];
        c.leader = "Trưởng " + std::string(kClanNames[i]);
        c.level = int8_t(2 + i);
        for (int k = 0; k < 3 + i; ++k) c.members.push_back({8500 + 10 * i + k, "Hội viên " + std::to_string(k + 1), int8_t(k == 0 ? 0 : 2)});
        clans_.push_back(std::move(c));
    }
}

// Gives null while the player has no clan. The pointer goes into clans_, so adding a clan may
// invalidate it; look it up again after a push_back.
ClanPart::Clan* ClanPart::own() {
    for (Clan& c : clans_)
        if (c.id == ownClanId_) return &c;
    return nullptr;
}

// Shared by the search results and the own clan message, so a change of layout here affects both.
// The member count comes from the list itself.
Body ClanPart::clanRecord(const Clan& c) const {
    Body b;
    b.i32(c.id).i8(c.icon).utf(c.name).utf(c.slogan).utf(c.leader).utf("12 triệu");
    b.i8(int(c.members.size())).i8(c.maxMembers).i8(c.level).i32(1700000000);
    return b;
}

// A count byte and then one record per member. Only id, name, role and contribution vary; the
// other fields are fixed filler, the same for everyone.
Body ClanPart::memberList(const Clan& c) const {
    Body b;
    b.i8(int(c.members.size()));
    for (const Member& m : c.members)
        b.i32(m.id).i16(64).i16(-1).i16(-1).i16(-1).utf(m.name).i8(m.role).utf("3 triệu").i32(m.contribution).i32(0);
    return b;
}

// Joins the clan record, its member list and the pending requests into one body. Without an own
// clan the body is empty, which sendOwnClan avoids sending by asking own() first.
Body ClanPart::ownClanMessage(WorldSession& s) const {
    (void)s;
    for (const Clan& c : clans_) {
        if (c.id != ownClanId_) continue;
        Body b = clanRecord(c);
        b.raw(memberList(c).bytes);
        // Times are sent as seconds minus 1e9, here for ten minutes ago: a clock of 1700001000
        // gives 700000400.
        const int32_t t = nowSeconds() - 600 - 1000000000;
        // Must equal the number of records written below, 0 to 2. The first byte of a record is
        // its kind, and the bean kind (1) carries three more bytes than the join kind (2).
        b.i8(int(c.joinRequest) + int(c.beanRequest));
        if (c.joinRequest) b.i8(2).i32(kJoinMessageId).i32(kApplicantId).utf(kApplicantName).i8(2).i32(t);
        if (c.beanRequest) b.i8(1).i32(kBeanMessageId).i32(kMemberId).utf(kMemberName).i8(2).i32(t).i8(2).i8(5).i8(0);
        return b;
    }
    return {};
}

// The flag after the action says that a clan follows; onClanRequest sends it as false, with
// nothing behind it, when there is none. The member entries here carry donated gold and gems,
// unlike those of memberList.
Body ClanPart::data(const Clan& c) const {
    Body b;
    b.i8(kClanSub).i8(0).flag(true).i32(c.id).i64(c.gold).i64(c.gems).i32(-1).i32(0);
    for (int id : kSkills) b.i8(id);
    b.i8(int(c.members.size()));
    for (const Member& m : c.members) b.i32(m.id).i32(m.gold).i32(m.gems);
    b.i8(int(c.chest.size()));
    for (const auto& slot : c.chest) {
        // Each chest slot starts with a flag, and the item follows only when it is set, so an
        // empty slot takes one byte. A negative templateId marks a slot as empty.
        b.flag(slot.templateId >= 0);
        if (slot.templateId >= 0) putItem(b, slot);
    }
    b.flag(false);
    return b;
}

Body ClanPart::upgrades(const Clan& c) const {
    Body b;
    // The last byte is the number of upgrade kinds and must match the loop below. An empty blocked
    // text means the kind can be raised; otherwise it holds the reason it cannot.
    b.i8(kClanSub).i8(2).flag(true).i32(c.id).i32(c.capsules).i32(45).i32(30).i64(c.cards).i8(4);
    for (int k = 0; k < 4; ++k) {
        const Upgrade& u = c.upgrades[size_t(k)];
        b.i8(k).i32(u.level).i32(u.next).i32(u.max).i32(u.capsules).i32(u.cards).utf(u.blocked);
    }
    return b;
}

Body ClanPart::bagMessage() const {
    Body b;
    b.i8(0);
    RecordsPart::putSlots(b, bag_);
    return b;
}

void ClanPart::sendOwnClan(WorldSession& s) {
    if (own() && s.send(kClanData, ownClanMessage(s))) s.log("> CLAN_DATA own clan " + std::to_string(ownClanId_));
}

bool ClanPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    BodyReader r(f.body);
    switch (f.cmd) {
        case kClanInfo: {
            const auto action = r.sized(1, true);
            if (!action) return true;
            // The icon list request needs no further fields, so it is answered before the icon and
            // text are read; reading them first would drop it as incomplete.
            if (*action == 1) {
                s.log("< CLAN_INFO 1 icon list");
                Body b;
                b.i8(1).i8(3);
                static constexpr const char* kIconNames[3] = {"Lá chắn", "Ngọn lửa", "Vì sao"};
                for (int i = 0; i < 3; ++i) b.i8(kIconIds[i]).utf(kIconNames[i]).i32(1000 * (i + 1)).i32(i);
                if (s.send(kClanInfo, b)) s.log("> CLAN_ICON_LIST 3");
                return true;
            }
            const auto icon = r.sized(1, true);
            const auto text = r.shifted();
            if (!icon || !text) return true;
            s.log("< CLAN_INFO " + std::to_string(*action) + " icon " + std::to_string(*icon) + " " + *text);
            // Only one own clan can exist: with one already there, a create request is logged and
            // nothing else happens.
            if (*action == 2 && !own()) {
                Clan c;
                c.id = kCreatedClanId;
                c.icon = int(*icon);
                c.name = *text;
                c.leader = s.charName;
                // Role 0 is the leader, 1 the deputy and 2 a plain member. The third member is
                // also the sender of the bean request.
                c.members = {{s.charId, s.charName, 0}, {kDeputyId, kDeputyName, 1}, {kMemberId, kMemberName, 2}};
                c.chest[0] = {kChestKind, {}, kChestQuantity, false, 0};
                c.gold = kStartGold;
                c.gems = kStartGems;
                // Both sample requests start out pending, so the first own clan message already
                // lists them.
                c.joinRequest = c.beanRequest = true;
                // A text here makes upgrade kind 2 refuse every request in onClanRequest.
                c.upgrades[2].blocked = "Cần cấp bang 3";
                clans_.push_back(std::move(c));
                // The clan must be in the list and its id set before sendOwnClan runs, because
                // that finds the clan by this id.
                ownClanId_ = kCreatedClanId;
                s.log("> CLAN created " + *text);
                sendOwnClan(s);
            } else if (*action == 4 && own()) {
                // One request changes one thing: a text becomes the slogan and the icon byte is
                // ignored, while an empty text means the icon changes.
                if (!text->empty()) own()->slogan = *text;
                else own()->icon = int(*icon);
                sendOwnClan(s);
            }
            return true;
        }
        case kClanSearch: {
            const auto name = r.shifted();
            s.log("< CLAN_SEARCH " + name.value_or("?"));
            Body b;
            // Matches any part of the name, case-sensitively. A missing or empty name matches
            // every clan, the player's own included. The pointers stay valid because nothing is
            // added to clans_ here.
            std::vector<const Clan*> found;
            for (const Clan& c : clans_)
                if (!name || c.name.find(*name) != std::string::npos) found.push_back(&c);
            b.i8(int(found.size()));
            for (const Clan* c : found) b.raw(clanRecord(*c).bytes);
            if (s.send(kClanSearch, b)) s.log("> CLAN_SEARCH " + std::to_string(found.size()));
            return true;
        }
        case kMembers: {
            const auto id = r.sized(4, true);
            s.log("< CLAN_MEMBERS " + std::to_string(id.value_or(0)));
            for (const Clan& c : clans_) {
                // An unknown id gets no reply, only the log line above.
                if (!id || c.id != *id) continue;
                Body b;
                b.i32(c.id).raw(memberList(c).bytes);
                if (s.send(kMembers, b)) s.log("> CLAN_MEMBERS " + std::to_string(c.members.size()));
            }
            return true;
        }
        case kClanChat: {
            const auto kind = r.sized(1, true);
            // Kind 0 is a chat line rather than a clan request, so the frame is left unclaimed.
            if (!kind || *kind == 0) return false;
            if (*kind == 2) {
                const auto id = r.sized(4, true);
                s.log("< CLAN_JOIN " + std::to_string(id.value_or(0)));
            } else {
                s.log("< CLAN_BEANS ask");
            }
            return true;
        }
        case kJoinAnswer: {
            const auto id = r.sized(4, true);
            const auto answer = r.sized(1, true);
            if (!id || !answer) return true;
            s.log("< CLAN_JOIN_ANSWER " + std::to_string(*id) + " " + std::to_string(*answer));
            Clan* c = own();
            // Only the first answer counts, since clearing joinRequest makes a repeated one do
            // nothing. Answer 0 accepts and any other value refuses. Accepting in a new clan takes
            // it from 3 members to 4, and the message sent next lists one pending request instead
            // of two.
            if (c && *id == kJoinMessageId && c->joinRequest) {
                c->joinRequest = false;
                if (*answer == 0) c->members.push_back({kApplicantId, kApplicantName, 2});
                sendOwnClan(s);
            }
            return true;
        }
        case kGiveBeans: {
            const auto id = r.sized(4, true);
            // Only logged: no reply goes out and beanRequest stays as it is.
            s.log("< CLAN_GIVE_BEANS " + std::to_string(id.value_or(0)));
            return true;
        }
        case kLeave: s.log("< CLAN_LEAVE"); return true;
        case kMemberCommand: {
            const auto id = r.sized(4, true);
            const auto code = r.sized(1, true);
            if (!id || !code) return true;
            s.log("< CLAN_MEMBER " + std::to_string(*id) + " " + std::to_string(*code));
            Clan* c = own();
            if (!c) return true;
            auto it = std::find_if(c->members.begin(), c->members.end(), [&](const Member& m) { return m.id == *id; });
            if (it == c->members.end()) return true;
            // Code -1 removes the member, 1 and 2 set the role, and other codes change nothing, so
            // nobody becomes leader this way. No message follows; the change shows in the next
            // list sent.
            if (*code == -1) c->members.erase(it);
            else if (*code == 1 || *code == 2) it->role = int8_t(*code);
            return true;
        }
        case kClanIcon: {
            const auto id = r.sized(1, false);
            if (!id) return true;
            Body b;
            // Every icon id gets the same two images; the id is repeated so the client can match
            // the reply.
            b.i8(int(*id)).i8(2).i16(kIconImages[0]).i16(kIconImages[1]);
            if (s.send(kClanIcon, b)) s.log("> CLAN_ICON " + std::to_string(*id));
            return true;
        }
        case kPanel: {
            const auto sub = r.sized(1, false);
            if (!sub || *sub != kClanSub) return false;
            // The reader has already passed the sub byte, so onClanRequest begins at the action.
            return onClanRequest(s, r);
        }
        default: return false;
    }
}

// Action 0 asks for the data and carries no request id. Every other action has an i32 id after it,
// and the single result at the end repeats that id. The cases only fill in line, ok, text and
// bagChanged.
bool ClanPart::onClanRequest(WorldSession& s, BodyReader& r) {
    const auto action = r.sized(1, true);
    if (!action) return true;
    Clan* c = own();
    if (*action == 0) {
        s.log("< CLAN_REQ 0 data");
        if (!c) {
            s.send(kPanel, Body().i8(kClanSub).i8(0).flag(false));
            return true;
        }
        if (s.send(kPanel, data(*c))) s.log("> CLAN data");
        if (s.send(kPanel, upgrades(*c))) s.log("> CLAN upgrades");
        return true;
    }
    const auto id = r.sized(4, true);
    if (!id) return true;
    std::string line = "< CLAN_REQ " + std::to_string(*action) + " id " + std::to_string(*id);
    // Failure is the default, so a case has to set ok itself to report success. The text below is
    // the answer when there is no own clan.
    bool ok = false;
    std::string text = "Không có bang hội";
    bool bagChanged = false;
    if (c) {
        switch (*action) {
            case 1: {
                const auto currency = r.sized(1, false);
                const auto amount = r.sized(8, true);
                if (!currency || !amount) break;
                line += " donate " + std::to_string(*currency) + " " + std::to_string(*amount);
                // Currency 0 is gold and any other value gems. The amount counts twice, for the
                // player's own member entry and for the clan's total; 500 gold raises both by 500,
                // and data sends both.
                for (Member& m : c->members) {
                    if (m.id != s.charId) continue;
                    (*currency == 0 ? m.gold : m.gems) += int32_t(*amount);
                }
                (*currency == 0 ? c->gold : c->gems) += *amount;
                ok = true;
                text = "Đã hiến " + std::to_string(*amount) + (*currency == 0 ? " vàng" : " ngọc") + " cho bang";
                break;
            }
            case 5:
                // Refused every time: ok stays false and the clan is left untouched.
                line += " disband";
                text = "Bang hội chưa thể giải tán";
                break;
            case 6: {
                const auto slot = r.sized(1, false);
                const auto quantity = r.sized(4, true);
                if (!slot || !quantity) break;
                line += " deposit " + std::to_string(*slot) + " x" + std::to_string(*quantity);
                if (size_t(*slot) >= bag_.size() || bag_[size_t(*slot)].templateId < 0 ||
                    bag_[size_t(*slot)].quantity < *quantity) {
                    text = "Vật phẩm không hợp lệ";
                    break;
                }
                // A deposit takes the first empty chest slot and does not join a stack of the same
                // item.
                auto free = std::find_if(c->chest.begin(), c->chest.end(), [](const auto& x) { return x.templateId < 0; });
                if (free == c->chest.end()) {
                    text = "Rương bang đã đầy";
                    break;
                }
                // The whole slot is copied first so that options and lock go along, and then the
                // quantities are split: depositing 2 of 5 leaves 3 in the bag. Depositing all 5
                // resets the bag slot, making it free for a later withdrawal.
                RecordsPart::Slot& from = bag_[size_t(*slot)];
                *free = from;
                free->quantity = int(*quantity);
                from.quantity -= int(*quantity);
                if (from.quantity <= 0) from = {};
                bagChanged = ok = true;
                text = "Đã gửi vào rương bang";
                break;
            }
            case 7: {
                const auto slot = r.sized(1, false);
                if (!slot) break;
                line += " withdraw " + std::to_string(*slot);
                if (size_t(*slot) >= c->chest.size() || c->chest[size_t(*slot)].templateId < 0) {
                    text = "Ô rương trống";
                    break;
                }
                // Looked up before the chest is touched, so a full bag leaves the item where it
                // was. A withdrawal takes the whole slot, with no quantity in the request.
                auto free = std::find_if(bag_.begin(), bag_.end(), [](const auto& x) { return x.templateId < 0; });
                if (free == bag_.end()) {
                    text = "Hành trang đã đầy";
                    break;
                }
                *free = c->chest[size_t(*slot)];
                c->chest[size_t(*slot)] = {};
                bagChanged = ok = true;
                text = "Đã rút khỏi rương bang";
                break;
            }
            case 8: {
                const auto clanId = r.sized(4, true);
                const auto kind = r.sized(1, false);
                const auto level = r.sized(4, true);
                if (!clanId || !kind || !level || *kind > 3) break;
                line += " upgrade " + std::to_string(*kind) + " from " + std::to_string(*level);
                Upgrade& u = c->upgrades[size_t(*kind)];
                // The level must be the current one, which stops a repeated request from counting
                // twice: a request from level 1 raises it to 2, and the same request again is
                // refused.
                if (*clanId != c->id || !u.blocked.empty() || *level != u.level) {
                    text = "Không thể nâng cấp";
                    break;
                }
                ++u.level;
                ++u.next;
                c->capsules -= u.capsules;
                // Kind 0 is the clan's own level, so it is copied to the field that clanRecord
                // sends.
                if (*kind == 0) c->level = int8_t(u.level);
                ok = true;
                text = "Nâng cấp thành công";
                break;
            }
            default: line += " unknown"; text = "Chưa hỗ trợ";
        }
    }
    // Logged after the switch, once the cases have added their details, so each request gives a
    // single line.
    s.log(line);
    // The bag goes out before the result, and only after a deposit or withdrawal that succeeded.
    // The clan chest is not sent again; its new contents come with the next action 0.
    if (bagChanged && s.send(kBag, bagMessage())) s.log("> BAG");
    if (s.send(kPanel, result(*id, ok, text))) s.log(std::string("> CLAN result ") + (ok ? "ok" : "failed") + ": " + text);
    return true;
}

}  // namespace testserver
