/*
 * Plays a fixed story whose steps are triggered by the client's own requests. Entry fills the
 * session's own record; after that each handled frame changes that record or a counter and sends
 * the result, so the bag or record must be changed before it is sent. Gold bars lead to the wheel
 * map, the wheel leads to the dropped connection, and a process-wide set of accounts carries the
 * story over to the next login. That set is the only state here that outlives a session.
 */
#include "testserver/world/AutoPart.h"

#include <mutex>
#include <set>

#include "testserver/world/MapPart.h"

namespace testserver {
namespace {

constexpr int kOwnInfo = 38, kCharHit = 23, kUseItem = -43, kCombine = -81, kNpcChoice = 22, kOpenNpc = 33, kNpcTalk = 61,
              kBag = -36, kNotice = -25, kWheel = -127, kChat = 44, kWorldChat = -71, kChangeMap = -23, kLeaveHome = -33;

// The session that adds an account is closed soon after, so the set cannot live in the part.
// Adding and taking may happen on different sessions, hence the lock on both sides.
std::mutex refusalsLock;
std::set<std::string> refusals;

// Gives -1 when there is no earlier time, so the first chat of a session is logged with -1.
int64_t msSince(const std::optional<std::chrono::steady_clock::time_point>& t) {
    if (!t) return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *t).count();
}

}  // namespace

// Erasing both tests and consumes the entry under one lock: the first call after a spin gives
// true, the next gives false until the account spins again.
bool AutoPart::takeRefusal(const std::string& account) {
    std::lock_guard<std::mutex> hold(refusalsLock);
    return refusals.erase(account) > 0;
}

// The body carries no field tags, so each empty section still needs its zero count in the right
// place and width: i8 for exits, monsters and ground items, i16 for scenery and effects.
Body AutoPart::wheelMap() {
    Body b;
    b.i8(kWheelMap).i8(0).i8(MapPart::kTileSet).i8(MapPart::kBackground).i8(0).utf("Đảo Mây Trắng").i8(0);
    b.i16(MapPart::kStartX).i16(MapPart::kStartY);
    b.i8(0);  // exits
    b.i8(0);  // monsters
    b.i8(1).i8(0).i16(MapPart::kStartX + 200).i16(MapPart::kStartY - 3).i8(kWheelNpc).i16(-1);
    b.i8(0);   // ground items
    b.i16(0);  // scenery
    b.i16(0);  // effects
    b.i8(0).i8(0).i8(0);
    return b;
}

// Sends the whole bag, not a difference, so callers change own_.bag first and call this
// afterwards.
void AutoPart::sendBag(WorldSession& s) {
    Body b;
    b.i8(0);
    RecordsPart::putSlots(b, own_.bag);
    s.send(kBag, b);
}

void AutoPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    // The world's record is the base and the story's values overwrite it. Assigning it later would
    // lose the changed health, gold and the two bag slots.
    own_ = RecordsPart::OwnState::world(s.world());
    own_.hp = own_.hpFull = 1000;
    own_.mp = own_.mpFull = 1000;
    own_.gold = kGold;
    own_.bag[kTargetSlot] = {kTargetKind, {{107, 0}}, 1, false, 0};
    own_.bag[kBarSlot] = {457, {}, kBars, false, 0};
    s.send(kOwnInfo, RecordsPart::ownInfo(s.charId, s.charName, s.charHead, own_));
    const int32_t id = s.charId;
    // The hit is sent after the record with 1000 HP, so the loss of 801 leaves 199, the number in
    // the log line.
    s.after(1000, [&s, id] {
        if (s.send(kCharHit, Body().i32(id).i64(kHpLoss).i32(0).flag(false).flag(false))) s.log("> AUTO hp 199");
    });
}

// Returns true for the frames it takes, including those too short to read, and false for those it
// leaves alone.
bool AutoPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    BodyReader r(f.body);
    switch (f.cmd) {
        case kUseItem: {
            const auto kind = r.sized(1, true), place = r.sized(1, true), index = r.sized(1, true);
            if (!kind || !place || !index) return true;
            // With index -1 the item is named by the template id that follows. A bean is
            // recognised by its kind type 6 and only logged; nothing is taken from the bag.
            if (*index == -1) {
                const auto templateId = r.sized(2, true);
                if (templateId && RecordsPart::kindType(int(*templateId)) == 6) s.log("< AUTO_BEAN");
                return true;
            }
            // Both the place and the template must match, so another item in that slot is not
            // counted as a bar.
            if (*index == kBarSlot && own_.bag[kBarSlot].templateId == 457) {
                RecordsPart::Slot& bars = own_.bag[kBarSlot];
                // bars is a reference into the bag, so clearing it empties the real slot before
                // the bag is sent. Three uses log 2, 1 and 0 left, and the third one also changes
                // the map.
                if (--bars.quantity <= 0) bars = {};
                sendBag(s);
                const int left = bars.templateId == 457 ? bars.quantity : 0;
                s.log("< AUTO_BAR left " + std::to_string(left));
                if (left == 0 && MapPart::sendMap(s, wheelMap())) s.log("> AUTO map 45");
            }
            return true;
        }
        case kCombine: {
            const auto action = r.sized(1, true), n = r.sized(1, false);
            if (!action || *action != 1 || !n) return true;
            s.log("< AUTO_COMBINE " + std::to_string(*n));
            // The count goes up on every valid request and only even ones are answered: requests 1
            // and 3 stay silent, 2 and 4 get the menu.
            if (++combines_ % 2 == 0) {
                Body b;
                b.i16(kCrystalNpc).utf("Pha lê hóa trang bị nhé?").i8(int(std::size(kMenuEntries)));
                for (const char* e : kMenuEntries) b.utf(e);
                if (s.send(kNpcTalk, b)) s.log("> AUTO menu 21");
            }
            return true;
        }
        case kNpcChoice: {
            const auto templateId = r.sized(2, true), index = r.sized(1, true);
            if (!templateId || !index) return true;
            s.log("< AUTO_CHOICE " + std::to_string(*templateId) + " " + std::to_string(*index));
            // The limit makes further choices of this entry do nothing but log once kStars is
            // reached.
            if (*templateId == kCrystalNpc && *index == 0 && stars_ < kStars) {
                // The whole option list is replaced, so the item holds a single option 107 whose
                // parameter goes 1, 2, 3 instead of gaining one option per star.
                own_.bag[kTargetSlot].options = {{107, ++stars_}};
                sendBag(s);
                s.log("> AUTO stars " + std::to_string(stars_));
                if (stars_ == kStars) {
                    s.send(kNotice, Body().utf(kStarsText));
                    own_.gold = kGoldAfter;
                    s.send(kOwnInfo, RecordsPart::ownInfo(s.charId, s.charName, s.charHead, own_));
                }
            }
            // Index 1 is the second text of kWheelEntries; choosing the first entry is logged and
            // gets no answer.
            if (*templateId == kWheelNpc && *index == 1) {
                Body b;
                b.i8(0).i8(4);
                for (int i = 0; i < 4; ++i) b.i16(1000 + i);
                b.i8(0).i32(5).i16(821);
                if (s.send(kWheel, b)) s.log("> AUTO wheel");
            }
            return true;
        }
        case kOpenNpc: {
            const auto templateId = r.sized(2, true);
            if (!templateId) return true;
            // Talks to other NPCs are not claimed here, so the frame is reported as unhandled.
            if (*templateId != kWheelNpc) return false;
            s.log("< AUTO_NPC 19");
            Body b;
            b.i16(kWheelNpc).utf("Thử vận may không?").i8(int(std::size(kWheelEntries)));
            for (const char* e : kWheelEntries) b.utf(e);
            s.send(kNpcTalk, b);
            return true;
        }
        case kWheel: {
            const auto first = r.sized(1, true), second = r.sized(1, true);
            // The second byte only has to be present; its value is not used.
            if (!first || !second || *first != 2) return true;
            s.log("< AUTO_SPIN");
            // Later spins are logged but change nothing. Otherwise a second spin within the 500 ms
            // could queue another close and enter the account for refusal again.
            if (spun_) return true;
            spun_ = true;
            s.send(kWheel, Body().i8(1).i8(1).i16(1001));
            {
                // The account is recorded before the close is even scheduled, so a client that
                // logs in again at once already finds its refusal. The inner block releases the
                // lock before the timer is set.
                std::lock_guard<std::mutex> hold(refusalsLock);
                refusals.insert(s.account);
            }
            // The delay leaves time for the prize answer to reach the client before the connection
            // ends.
            s.after(500, [&s] {
                s.log("> AUTO drop");
                s.peer().closeConnection();
            });
            return true;
        }
        case kChangeMap:
        case kLeaveHome:
            // The story stays on its maps.
            s.log("< AUTO exit ignored");
            return true;
        case kChat:
            s.log("< AUTO_CHAT " + std::to_string(msSince(lastChat_)));
            // Updated only after the log line, which needs the time of the previous chat.
            lastChat_ = Clock::now();
            return true;
        case kWorldChat:
            s.log("< AUTO_WORLD_CHAT " + std::to_string(msSince(lastWorldChat_)));
            lastWorldChat_ = Clock::now();
            return true;
        default: return false;
    }
}

}  // namespace testserver
