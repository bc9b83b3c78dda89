// The panel world's clan board beyond its chat lines: two players ask to join the own clan and a
// member asks for beans. The leader's answers (-49: i32 message id, i8 answer, 0 takes the player
// in) send the clan again (-53) with the new member and without the answered request; a gift of
// beans (-54: i32 message id) counts one more bean on the request (-51 again).
// -51: i8 kind, i32 id, i32 sender, utf name, i8 role, i32 time, then for kind 1 i8 received,
// i8 needed, i8 new (kind 2: nothing more).
#include <algorithm>
#include <string>

#include "testserver/world/PanelPart.h"

namespace testserver {
namespace {

constexpr int kClanMessage = -51, kClanData = -53, kJoinAnswer = -49, kGiveBeans = -54;
constexpr int kChatKind = 0, kBeanKind = 1, kJoinKind = 2;

Body& head(Body& b, int kind, int32_t id, int32_t sender, const std::string& name, int role, int32_t time) {
    return b.i8(kind).i32(id).i32(sender).utf(name).i8(role).i32(time);
}

Body& member(Body& b, int32_t charId, const std::string& name, int role) {
    return b.i32(charId).i16(64).i16(-1).i16(1).i16(2).utf(name).i8(role).utf("1 triệu").i32(0).i32(0);
}

}  // namespace

void PanelPart::resetClanBoard() {
    joinRequests_.assign(std::begin(kJoinRequests), std::end(kJoinRequests));
    joined_.clear();
    beansReceived_ = kBeansReceived;
}

Body PanelPart::beanRequest() const {
    Body b;
    head(b, kBeanKind, kBeanMessageId, kBeanSender, "Thành viên 2", 2, 700000200);
    return b.i8(beansReceived_).i8(kBeansNeeded).i8(0);
}

void PanelPart::sendClanBoard(WorldSession& s) {
    resetClanBoard();
    // Each is put at the top of the board: the join requests end above the bean request.
    if (s.send(kClanMessage, beanRequest())) s.log("> CLAN_MESSAGE beans");
    for (const JoinRequest& j : joinRequests_) {
        Body b;
        head(b, kJoinKind, j.messageId, j.charId, j.name, 2, 700000300);
        if (s.send(kClanMessage, b)) s.log("> CLAN_MESSAGE join " + std::string(j.name));
    }
}

Body PanelPart::clanNow() const {
    Body b;
    const int members = 4 + int(joined_.size());
    b.i32(kClanId).i8(1).utf(kClanName).utf("Cùng nhau tiến bước").utf("Trưởng 1").utf("50 tỉ").i8(members).i8(50).i8(3);
    b.i32(1700000000);
    b.i8(members);
    for (int i = 0; i < 4; ++i) member(b, 8200 + i, "Thành viên " + std::to_string(i + 1), i == 0 ? 0 : 2);
    for (const JoinRequest& j : joined_) member(b, j.charId, j.name, 2);
    // The board, newest first: the open join requests, the bean request, the two chat lines.
    b.i8(int(joinRequests_.size()) + 3);
    for (auto j = joinRequests_.rbegin(); j != joinRequests_.rend(); ++j) head(b, kJoinKind, j->messageId, j->charId, j->name, 2, 700000300);
    b.raw(beanRequest().bytes);
    head(b, kChatKind, 1, 8200, "Thành viên 1", 0, 700000000).utf("Tối nay đi săn boss nhé").i8(0);
    head(b, kChatKind, 2, 8201, "Thành viên 2", 2, 700000100).utf("Mình tham gia").i8(0);
    return b;
}

bool PanelPart::answerClan(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kJoinAnswer && f.cmd != kGiveBeans) return false;
    s.log(std::string(f.cmd == kJoinAnswer ? "< CLAN_JOIN_ANSWER " : "< CLAN_GIVE_BEANS ") + toHex(f.body));
    BodyReader r(f.body);
    const auto id = r.sized(4, true);
    if (f.cmd == kGiveBeans) {
        if (id == kBeanMessageId && beansReceived_ < kBeansNeeded) {
            ++beansReceived_;
            if (s.send(kClanMessage, beanRequest())) s.log("> CLAN_MESSAGE beans " + std::to_string(beansReceived_));
        }
        return true;
    }
    const auto answer = r.sized(1, true);
    const auto j = std::find_if(joinRequests_.begin(), joinRequests_.end(),
                                [&](const JoinRequest& q) { return id && q.messageId == *id; });
    if (j == joinRequests_.end() || !answer) return true;
    if (*answer == 0) joined_.push_back(*j);
    const std::string who = j->name;
    joinRequests_.erase(j);
    if (s.send(kClanData, clanNow()))
        s.log("> CLAN_DATA " + who + (*answer == 0 ? " joined" : " refused") + ", members " +
              std::to_string(4 + joined_.size()));
    return true;
}

}  // namespace testserver
