/*
 * Answers the character panel's requests in one world from state held in memory: the own character
 * with its bag and worn items, the disciple's worn items and mode, and the learned skills. enter
 * sets the starting records, and later frames change them in place. onFrame picks its commands
 * out, reads the body and lets raise, move or learn do the larger changes. Replies carry whole
 * records rather than differences, so the client can replace what it shows.
 */
#include "testserver/world/InfoPart.h"

#include <algorithm>
#include <array>
#include <string>

namespace testserver {
namespace {

constexpr int kUseItem = -43, kMoveItem = -40, kStatAction = 112, kSubCommand = -30, kPetInfo = -107,
              kPetOrder = -108;
// Commands of the answers; the disciple's record goes out under kPetInfo, the same number as its
// request.
constexpr int kOwnInfo = 38, kOwnSkills = 39, kBag = -36;
constexpr int kRaise = 16, kSkillLevel = 17;

// nullptr also tells onFrame that a command is not its own, so a new command needs a case here as
// well as in onFrame's switch.
const char* nameOf(int cmd) {
    switch (cmd) {
        case kUseItem: return "USE_ITEM";
        case kMoveItem: return "MOVE_ITEM";
        case kStatAction: return "STAT_ACTION";
        case kSubCommand: return "SUB_COMMAND";
        case kPetInfo: return "PET_INFO";
        case kPetOrder: return "PET_ORDER";
        default: return nullptr;
    }
}

RecordsPart::Slot item(int kind, int quantity = 1, std::vector<std::array<int, 2>> options = {}) {
    return {kind, std::move(options), quantity, false, 0};
}

// The index of the first empty slot, or -1.
int firstFree(const std::vector<RecordsPart::Slot>& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].templateId == -1) return int(i);
    return -1;
}

// Checks an index that came from the client. The sign is tested before the cast, as a negative
// index would become a huge size_t.
bool holds(const std::vector<RecordsPart::Slot>& slots, int index) {
    return index >= 0 && size_t(index) < slots.size() && slots[size_t(index)].templateId != -1;
}

}  // namespace

// Type 5 gives slot 5; types 6 and -1 both give 8.
int InfoPart::slotOfType(int type) { return type >= 0 && type <= 5 ? type : 8; }

void InfoPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    own_ = RecordsPart::OwnState::world();
    own_.hasPet = true;
    own_.potential = kPotential;
    own_.baseHp = kBaseHp;
    own_.hpStep = kHpStep;
    own_.activityPoints = 320;
    // The vector gets its full size first, because the indexed writes below cannot grow it.
    own_.bag.assign(kBagSize, {});
    own_.bag[kCloakSlot] = item(kCloakKind);
    own_.bag[kGlovesSlot] = item(kGlovesKind, 1, {{77, 5}});
    own_.bag[kDewSlot] = item(kDewKind, 5);
    own_.bag[kLetterSlot] = item(kLetterKind);
    own_.bag[5] = item(7, 12, {{102, 3}});
    own_.bag[7] = item(457, 3);
    own_.worn.assign(kWornSlots, {});
    own_.worn[0] = item(0, 1, {{77, 10}, {103, 5}, {107, 3}});
    own_.worn[1] = item(1, 1, {{77, 8}, {50, 4}});
    own_.worn[3] = item(3, 1, {{108, 2}, {116, 1}});
    own_.worn[4] = item(4);
    // Seven slots, so slot 8 of slotOfType does not exist for the disciple, and move refuses such
    // items.
    discipleWorn_.assign(7, {});
    discipleWorn_[0] = item(kDiscipleCoatKind, 1, {{77, 3}});
    discipleMode_ = 0;
    // The disciple only when asked: its record opens the classic panel's disciple page.
    sendOwn(s);
    s.log("> the own character of the info world, with a disciple");
}

void InfoPart::sendOwn(WorldSession& s) const {
    s.send(kOwnInfo, RecordsPart::ownInfo(s.charId, s.charName, s.charHead, own_));
}

void InfoPart::sendBag(WorldSession& s) const {
    Body b;
    b.i8(0);
    RecordsPart::putSlots(b, own_.bag);
    s.send(kBag, b);
}

void InfoPart::sendDisciple(WorldSession& s) const {
    Body b;
    // Head 30 with the parts of the hide coat and trousers it is dressed in.
    b.i8(discipleMode_).i16(30).i16(7).i16(8).utf(kDiscipleName);
    b.i64(3000).i64(4000).i64(800).i64(1000).i64(250000).i64(1200).i64(90).i32(15).i32(2);
    RecordsPart::putSlots(b, discipleWorn_);
    // Two skill ids, template x 10 + level: 1 is template 0 at level 1, 11 is template 1 at level
    // 1.
    b.i8(2).i16(1).i16(11);
    s.send(kPetInfo, b);
}

// Works on a copy and takes it over only when the whole cost fits, so a refusal changes nothing.
// The cost is summed raise by raise because it follows the growing base: from 5000 HP with step
// 10, three raises cost 6000 + 6010 + 6020 = 18030 and fit in 20000, while a fourth brings it to
// 24060 and all four are refused.
bool InfoPart::raise(WorldSession& s, int stat, int count) {
    if (count < 1 || count > 100 || stat < 0 || stat > 3) return false;
    int64_t cost = 0;
    RecordsPart::OwnState next = own_;
    for (int k = 0; k < count; ++k) {
        switch (stat) {
            case 0:
                cost += next.baseHp + 1000;
                next.baseHp += next.hpStep;
                next.hpFull += next.hpStep;
                break;
            case 1:
                cost += next.baseMp + 1000;
                next.baseMp += next.mpStep;
                next.mpFull += next.mpStep;
                break;
            case 2:
                cost += next.baseDamage * next.attackCostFactor;
                next.baseDamage += next.damageStep;
                next.damage += next.damageStep;
                break;
            default:
                // Widened before multiplying: in 32 bits the product would overflow from a base
                // defence of 21470.
                cost += (int64_t(next.baseDefence) + 5) * 100000;
                next.baseDefence += 1;
                next.defence += next.defenceStep;
                break;
        }
    }
    if (cost > own_.potential) {
        s.log("raise of " + std::to_string(count) + " refused: it costs " + std::to_string(cost));
        return false;
    }
    next.potential -= cost;
    own_ = std::move(next);
    s.log("raised stat " + std::to_string(stat) + " " + std::to_string(count) + " times for " + std::to_string(cost));
    return true;
}

// Kinds 4 and 6 put on, so index is a bag place; 5 and 7 take off, so it is a worn slot. A refused
// move returns without a log line.
void InfoPart::move(WorldSession& s, int kind, int index) {
    auto& bag = own_.bag;
    auto& worn = kind == 4 || kind == 5 ? own_.worn : discipleWorn_;
    if (kind == 4 || kind == 6) {
        if (!holds(bag, index)) return;
        const int slot = slotOfType(RecordsPart::kindType(bag[size_t(index)].templateId));
        if (size_t(slot) >= worn.size()) return;
        // The swap puts the item worn before into the same bag place, so putting on works with a
        // full bag.
        std::swap(worn[size_t(slot)], bag[size_t(index)]);
    } else {
        // Taking off needs an empty place and is refused when the bag is full.
        const int free = firstFree(bag);
        if (!holds(worn, index) || free < 0) return;
        std::swap(bag[size_t(free)], worn[size_t(index)]);
    }
    s.log("moved " + std::to_string(kind) + " " + std::to_string(index));
}

void InfoPart::learn(WorldSession& s, BodyReader& r) {
    r.sized(1, true);
    const auto templateId = r.sized(2, true), level = r.sized(1, true);
    if (!templateId || !level || *templateId < 0 || *templateId > 5 || *level < 1 || *level > 7) return;
    const int id = int(*templateId) * 10 + int(*level);
    // Dividing by 10 gives back the template, as levels stay within 1 to 7. Template 2 at level 5
    // turns a known 23 into 25 in its old position; template 4 at level 1 is new and appends 41.
    const auto same =
        std::find_if(learned_.begin(), learned_.end(), [&](int known) { return known / 10 == *templateId; });
    if (same != learned_.end()) *same = id;
    else learned_.push_back(id);
    s.send(kOwnSkills, RecordsPart::ownSkills(learned_));
}

bool InfoPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    const char* name = nameOf(f.cmd);
    if (!name) return false;
    // Other sub-commands are the actions part's.
    if (f.cmd == kSubCommand && (f.body.empty() || (f.body[0] != kRaise && f.body[0] != kSkillLevel))) return false;
    // Logged before decoding, so a malformed body shows up in the log too.
    s.log(std::string("< ") + name + " " + spacedHex(f.body));
    BodyReader r(f.body);
    switch (f.cmd) {
        case kUseItem: {
            const auto kind = r.sized(1, true), place = r.sized(1, true), index = r.sized(1, false);
            if (!kind || !place || !index) return true;
            auto& slots = *place == 1 ? own_.bag : own_.worn;
            if (!holds(slots, int(*index))) return true;
            auto& slot = slots[size_t(*index)];
            // A drop clears the whole stack at once. A use takes one, so five dew drops last five
            // uses before the place empties.
            if (*kind == 1 || --slot.quantity <= 0) slot = {};
            if (*place == 1) sendBag(s);
            else sendOwn(s);
            return true;
        }
        case kMoveItem: {
            const auto kind = r.sized(1, true), index = r.sized(1, false);
            if (!kind || !index || *kind < 4 || *kind > 7) return true;
            move(s, int(*kind), int(*index));
            // Sent even when move refused, which brings the client back to the server's state.
            sendOwn(s);
            if (*kind >= 6) sendDisciple(s);
            return true;
        }
        case kStatAction:
            sendOwn(s);
            return true;
        case kPetInfo:
            sendDisciple(s);
            return true;
        case kPetOrder: {
            const auto mode = r.sized(1, true);
            // A missing or out-of-range mode keeps the current one, and the record is still sent.
            if (mode && *mode >= 0 && *mode <= 4) discipleMode_ = int(*mode);
            sendDisciple(s);
            return true;
        }
        case kSubCommand:
            if (f.body[0] == kRaise) {
                r.sized(1, true);
                const auto stat = r.sized(1, true), count = r.sized(2, true);
                // A refused raise gets no answer, just the log line when the cost was too high.
                if (stat && count && raise(s, int(*stat), int(*count))) sendOwn(s);
            } else {
                // learn skips the sub-command byte itself, so r must still be at its start.
                learn(s, r);
            }
            return true;
        default: return false;
    }
}

}  // namespace testserver
