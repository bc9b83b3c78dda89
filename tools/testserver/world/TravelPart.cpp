/*
 * Plays a small graph of linked maps and follows the character through it. A constant table holds
 * the exits and NPC links of each map; client frames are looked up in the entry of the current
 * map, and those that travel end in arrive, which updates the state and sends the map. The current
 * map, last x, capsule origin and the one-time death are members, so the answer to a frame depends
 * on the frames before it.
 */
#include "testserver/world/TravelPart.h"

#include "testserver/world/MapPart.h"

namespace testserver {
namespace {

constexpr int kMove = -7, kChangeMap = -23, kLeaveHome = -33, kOpenNpc = 33, kNpcChoice = 32, kUseItem = -43;
constexpr int kMapTransfer = -91, kReturnHome = -15, kPickUp = -20;
constexpr int kNpcTalk = 61, kCharDie = 20, kCharEvent = 46, kEventRevive = 1;
constexpr int kWidth = 64 * 24;

// The client's names of the maps this world plays (its table of map names holds them under these
// ids).
std::string nameFor(int id) {
    switch (id) {
        case 0: return "Làng Cỏ Mây";
        case 1: return "Bờ Suối Bạc";
        case 2: return "Đồi Gió Nam";
        case 3: return "Rừng Tre Xanh";
        case 4: return "Thung Lũng Đá";
        case 5: return "Đồng Cỏ Sương";
        case 21: return "Nhà Trái Đất";
        case 24:
        case 25: return "Trạm tàu vũ trụ";
        default: return "Bản đồ " + std::to_string(id);
    }
}

// Edge exits are 48 units wide: 0 to 47 and 1488 to 1535. The arrival x, 528, lies outside them
// and outside the exit at 700 to 760, so nobody arrives inside an exit.
constexpr int kLeft0 = 0, kLeft1 = 47, kRight0 = kWidth - 48, kRight1 = kWidth - 1;

}  // namespace

// Built on first use and constant afterwards, so the pointers find returns stay valid. Each target
// must have its own entry here, as all do now, or arrive refuses the trip.
const std::vector<TravelPart::TravelMap>& TravelPart::maps() {
    static const std::vector<TravelMap> all = {
        {5, {{kLeft0, kLeft1, 4}}, {}},
        {4, {{kLeft0, kLeft1, 3}, {kRight0, kRight1, 5}}, {}},
        {3, {{kLeft0, kLeft1, 2}, {kRight0, kRight1, 4}}, {}},
        {2, {{kLeft0, kLeft1, 1}, {700, 760, 24}, {kRight0, kRight1, 3}}, {}},
        {1, {{kLeft0, kLeft1, 0}, {kRight0, kRight1, 2}}, {}},
        {0, {{kLeft0, kLeft1, 21}, {kRight0, kRight1, 1}}, {}},
        {21, {{kRight0, kRight1, 0}}, {}},
        {24, {{kRight0, kRight1, 2}}, {{10, 900, 25}}},
        {25, {}, {{11, 900, 24}}},
    };
    return all;
}

const TravelPart::TravelMap* TravelPart::find(int mapId) {
    for (const auto& m : maps())
        if (m.id == mapId) return &m;
    return nullptr;
}

std::string TravelPart::nameOf(int mapId) { return nameFor(mapId); }

// An unknown map writes just a count of 0, so the frame keeps its layout.
void TravelPart::writeExits(Body& b, int mapId) {
    const TravelMap* m = find(mapId);
    const int n = m ? int(m->exits.size()) : 0;
    b.i8(n);
    for (int i = 0; i < n; ++i) {
        const Exit& e = m->exits[size_t(i)];
        // The area from row 6 to the grass, so that its caption stands inside the map.
        b.i16(e.minX).i16(6 * 24).i16(e.maxX).i16(kGroundY).flag(false).flag(false).utf(nameFor(e.to));
    }
}

// The sections have no tags and are known by their order alone, so an empty one must still write
// its zero count.
Body TravelPart::mapChange(int mapId) {
    Body b;
    b.i8(mapId).i8(0).i8(MapPart::kTileSet).i8(MapPart::kBackground).i8(0).utf(nameFor(mapId)).i8(0);
    b.i16(kArriveX).i16(kGroundY);
    writeExits(b, mapId);
    b.i8(0);  // monsters
    const TravelMap* m = find(mapId);
    const int hubs = m ? int(m->hubs.size()) : 0;
    b.i8(hubs);
    for (int i = 0; i < hubs; ++i) b.i8(0).i16(m->hubs[size_t(i)].x).i16(kGroundY - 3).i8(m->hubs[size_t(i)].npcTemplate).i16(-1);
    b.i8(0);   // ground items
    b.i16(0);  // scenery
    b.i16(0);  // effects
    b.i8(0).i8(0).i8(0);
    return b;
}

// An unknown id returns before any member changes. For a known one the members are set before the
// send, so they name the new map even when the result is false.
bool TravelPart::arrive(WorldSession& s, int mapId) {
    if (!find(mapId)) {
        s.log("travel: no map " + std::to_string(mapId));
        return false;
    }
    mapId_ = mapId;
    // Without this, an x from the old map's left edge would still match the new map's left exit
    // until the next movement frame.
    lastX_ = kArriveX;
    if (!MapPart::sendMap(s, mapChange(mapId))) return false;
    // The reset point at the arrival frees the character's movement that the exit locked.
    s.send(MapPart::kOwnResetPoint, Body().i16(kArriveX).i16(kGroundY));
    s.log("> TRAVEL_MAP " + std::to_string(mapId));
    // died_ is never cleared, so a second arrival on this map, even after a return home, sends no
    // death.
    if (mapId == kDeathMap && !died_) {
        died_ = true;
        s.send(kCharDie, Body().i32(s.charId).i16(kArriveX).i16(kGroundY).i8(0));
        s.log("> CHAR_DIE on the way");
    }
    return true;
}

bool TravelPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    BodyReader r(f.body);
    switch (f.cmd) {
        case kMove: {
            // The value is dropped, but the byte must be consumed so that the next read lands on
            // x. A frame too short for x leaves lastX_ as it was.
            r.sized(1, true);
            if (const auto x = r.sized(2, true)) lastX_ = int(*x);
            return false;  // the other parts may look at the position too
        }
        case kChangeMap:
        case kLeaveHome: {
            const TravelMap* m = find(mapId_);
            if (!m) return false;
            for (const Exit& e : m->exits) {
                // Both bounds are inclusive and the first match in table order wins. On map 2, x
                // 720 leads to 24, while x 800 matches nothing.
                if (lastX_ < e.minX || lastX_ > e.maxX) continue;
                s.log("< TRAVEL_EXIT " + std::to_string(mapId_) + " -> " + std::to_string(e.to));
                arrive(s, e.to);
                return true;
            }
            // The request still counts as handled, though the client is sent nothing.
            s.log("< TRAVEL_EXIT outside every exit at x " + std::to_string(lastX_));
            return true;
        }
        case kOpenNpc: {
            const auto npc = r.sized(2, true);
            const TravelMap* m = find(mapId_);
            if (!npc || !m) return false;
            for (const Hub& h : m->hubs) {
                if (h.npcTemplate != *npc) continue;
                s.log("< TRAVEL_NPC " + std::to_string(*npc));
                s.send(kNpcTalk, Body().i16(int(*npc)).utf(kNpcSpeech).i8(2).utf(nameFor(h.to)).utf("Đóng"));
                return true;
            }
            return false;
        }
        case kNpcChoice: {
            const auto npc = r.sized(2, true);
            const auto entry = r.sized(1, true);
            const TravelMap* m = find(mapId_);
            if (!npc || !entry || !m) return false;
            for (const Hub& h : m->hubs) {
                if (h.npcTemplate != *npc) continue;
                s.log("< TRAVEL_NPC_CHOICE " + std::to_string(*npc) + " " + std::to_string(*entry));
                // Entry 0 is the destination named in the menu. Another entry, such as 1 for the
                // closing text, is handled without travel.
                if (*entry == 0) arrive(s, h.to);
                return true;
            }
            return false;
        }
        case kUseItem: {
            r.sized(1, true);
            r.sized(1, true);
            const auto index = r.sized(1, true);
            // Other items return false, which leaves them unhandled by this part.
            if (!index || (*index != kNormalCapsuleSlot && *index != kSpecialCapsuleSlot)) return false;
            s.log("< TRAVEL_CAPSULE " + std::to_string(*index));
            Body list;
            list.i8(3).utf("Về nhà").utf("").utf("Trạm tàu vũ trụ").utf("");
            // Before the first transfer the origin is -1 and the current map is named. This choice
            // must match the one in the transfer case, or the caption would promise a different
            // map.
            list.utf("Về chỗ cũ: " + nameFor(capsuleOrigin_ >= 0 ? capsuleOrigin_ : mapId_)).utf("");
            s.send(kMapTransfer, list);
            return true;
        }
        case kMapTransfer: {
            const auto entry = r.sized(1, true);
            if (!entry) return false;
            s.log("< TRAVEL_TRANSFER " + std::to_string(*entry));
            const int from = mapId_;
            // The target is worked out before the origin is overwritten, because entry 2 and above
            // go to the old origin. From map 5, entry 0 leads to 21 and stores 5; entry 2 then
            // leads back to 5 and stores 21, so repeated use swaps the two maps.
            const int to = *entry == 0 ? kHome : *entry == 1 ? 24 : capsuleOrigin_ >= 0 ? capsuleOrigin_ : mapId_;
            capsuleOrigin_ = from;
            arrive(s, to);
            return true;
        }
        case kReturnHome:
            s.log("< TRAVEL_HOME");
            // The revive follows the home map and is sent only if that map went out.
            if (arrive(s, kHome)) s.send(kCharEvent, Body().i32(s.charId).i8(kEventRevive));
            return true;
        case kPickUp: {
            const auto id = r.sized(2, true);
            // Only this one item is refused here; other ids return false.
            if (!id || *id != kForeignItem) return false;
            s.log("< PICK_UP refused: the item belongs to another player");
            return true;
        }
        default: return false;
    }
}

}  // namespace testserver
