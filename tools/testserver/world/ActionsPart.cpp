/*
 * Answers the player's map actions: a command is looked up by name, logged with its body, and then
 * handled in one switch. Handlers read fields in wire order and drop a request that is too short
 * without a reply. The only state is the table of items already picked up, which lasts as long as
 * the connection's part. Map data and item ids come from MapPart and FightPart through their
 * static members.
 */
#include "testserver/world/ActionsPart.h"

#include <iterator>

#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"

namespace testserver {
namespace {

constexpr int kOpenNpc = 33, kNpcChoice = 32, kNpcMenu = 22, kPickUp = -20, kChangeZone = 21, kRevive = -16, kReturnHome = -15;
constexpr int kNpcTalk = 61, kItemPick = 58, kCharEvent = 46, kServerAlert = -21, kEventRevive = 1;
constexpr int kSmallImageCount = -10, kAutoFight = -116, kPlayerInvite = 118;

// Doubles as the filter of onFrame: a command without a name here is left to the later parts, so a
// new case in the switch there also needs its name here.
const char* nameOf(int cmd) {
    switch (cmd) {
        case kOpenNpc: return "OPEN_NPC";
        case kNpcChoice: return "NPC_MENU_CHOICE";
        case kNpcMenu: return "NPC_MENU";
        case kPickUp: return "PICK_UP";
        case kChangeZone: return "CHANGE_ZONE";
        case kRevive: return "REVIVE_WITH_GEM";
        case kReturnHome: return "RETURN_HOME";
        case -59: return "PLAYER_COMMAND";
        case -80: return "FRIEND_ACTION";
        case -86: return "TRADE";
        case -57: return "CLAN_INVITE";
        case -79: return "CHAR_INFO_REQUEST";
        default: return nullptr;
    }
}

}  // namespace

void ActionsPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    Body count;
    // The count is followed by one zero byte per image: 6700 goes out as 1A 2C, then 6700 zeros,
    // 6702 bytes in all.
    count.i16(kSmallImages);
    for (int i = 0; i < kSmallImages; ++i) count.i8(0);
    s.send(kSmallImageCount, count);
    if (s.send(kAutoFight, Body().i8(1))) s.log("> AUTO_FIGHT allowed");
    if (s.send(kPlayerInvite, Body().i32(kAwayPlayerId).i8(3).utf(kInviteText))) s.log("> PLAYER_INVITE from away");
}

bool ActionsPart::onFrame(WorldSession& s, const ClientFrame& f) {
    const char* name = nameOf(f.cmd);
    if (!name) return false;
    s.log(std::string("< ") + name + " " + spacedHex(f.body));
    BodyReader r(f.body);
    switch (f.cmd) {
        case kOpenNpc: {
            const auto id = r.sized(2, true);
            // A request for another template is still claimed, only without an answer.
            if (!id || *id != kNpcTemplate) return true;
            Body b;
            b.i16(kNpcTemplate).utf(kSpeech).i8(int(std::size(kEntries)));
            for (const char* e : kEntries) b.utf(e);
            s.send(kNpcTalk, b);
            s.log("> NPC_TALK of " + std::to_string(std::size(kEntries)) + " entries");
            return true;
        }
        case kNpcChoice: {
            // The template is read just to move the reader on to the index.
            r.sized(2, true);
            const auto index = r.sized(1, true);
            if (index && *index == 0) s.send(kServerAlert, Body().utf(kChoiceAlert));
            return true;
        }
        case kNpcMenu: {
            // The answer to the speech's menu: template, menu entry, option.
            r.sized(2, true);
            const auto index = r.sized(1, true);
            if (index && *index == 0) s.send(kServerAlert, Body().utf(kChoiceAlert));
            return true;
        }
        case kPickUp: {
            const auto id = r.sized(2, true);
            // The map's items and the hare's drop.
            bool known = id && *id == FightPart::kAttackDropItemId;
            for (const auto& item : FightPart::groundItems())
                if (id && item.itemMapId == int(*id)) known = true;
            // The order of the tests matters: known is true only when the id was read, so *id is
            // not touched for a short body, and the range test keeps the index within picked_ (0
            // to 63) before it is used.
            if (!known || *id < 0 || *id >= int64_t(std::size(picked_)) || picked_[*id]) {
                s.log("< pick-up of an item not on the map refused");
                return true;
            }
            // Marked before the answer goes out; a repeated request for the same item then ends in
            // the refusal above.
            picked_[*id] = true;
            s.send(kItemPick, Body().i16(int(*id)).i32(s.charId));
            s.log("> ITEM_PICK " + std::to_string(*id));
            return true;
        }
        case kChangeZone: {
            const auto zone = r.sized(1, true);
            if (!zone) return true;
            // The map change is built for the session's own world, so only the zone differs.
            MapPart::sendMap(s, MapPart::mapChange(s.world(), int(*zone)));
            s.log("> the meadow in zone " + std::to_string(*zone));
            return true;
        }
        case kRevive:
            s.send(kCharEvent, Body().i32(s.charId).i8(kEventRevive));
            s.log("> revive");
            return true;
        // The remaining named commands need nothing beyond the log line above.
        default: return true;
    }
}

}  // namespace testserver
