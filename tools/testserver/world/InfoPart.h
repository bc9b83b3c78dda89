#pragma once
// The "info" world: the own character owns a disciple, carries wearable and usable items in its
// bag, wears a full set of thirteen slots with options and has potential points to raise. It
// answers the character information panel's requests, each logged with its body in hex
// ("< NAME hex"), with the changed records:
// - -43 useItem (i8 kind 0 use / 1 drop, i8 place 1 bag / 0 equipment, i8 index): one is used up
//   or the item is dropped; the bag (-36) or the own character (38).
// - -40 moveItem (i8 kind, i8 index): 4 bag to own equipment, 5 own equipment to bag, 6 bag to
//   disciple equipment, 7 disciple equipment to bag (a worn item of the same slot goes back where
//   the new one came from); the own character (38), for 6 and 7 also the disciple (-107).
// - 112 statAction (i8 0): the own character (38).
// - -30 16 raisePotential (i8 16, i8 stat 0 HP, 1 KI, 2 attack, 3 armour, i16 count): the cost of
//   count raises is taken from the potential and the base grows by the step per raise; a raise
//   that costs more than the potential, or of another stat, is refused (logged); the own
//   character (38).
// - -30 17 requestSkillLevel (i8 17, i16 template id, i8 level): the learned skill of that
//   template takes the level (a new one is learned); the own skills (39).
// - -107 requestPetInfo: the disciple (-107). -108 petOrder (i8 mode): the disciple takes the mode
//   (0 to 4); the disciple (-107).
// Field orders: 38 is RecordsPart's; -36: i8 0, u8 n slots; -107: i8 mode, i16 head, i16 body,
// i16 leg, utf name, i64 hp, hpFull, mp, mpFull, power, potential, damage, i32 defence,
// i32 critical, u8 n worn slots, u8 n i16 skill ids (a slot as in 38).
#include <cstdint>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class InfoPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "info";
    // What the world starts with, for the tests that read it back.
    static constexpr int kBagSize = 20, kWornSlots = 13;
    static constexpr int64_t kPotential = 20000, kBaseHp = 5000;
    static constexpr int kHpStep = 10;
    // Bag slots: a cloak to wear, gloves, five dew drops to use, an old letter.
    static constexpr int kCloakSlot = 0, kGlovesSlot = 1, kDewSlot = 2, kLetterSlot = 3;
    static constexpr int kCloakKind = 9, kGlovesKind = 2, kDewKind = 5, kLetterKind = 6;
    // The disciple wears a hide coat; its skills are the first class's first two.
    static constexpr const char* kDiscipleName = "Tiểu Vân";
    static constexpr int kDiscipleCoatKind = 12;

    const char* name() const override { return "info"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    // The equipment slot of an item kind's type: types 0 to 5 their own, others the back slot 8.
    static int slotOfType(int type);

private:
    void sendOwn(WorldSession& s) const;
    void sendBag(WorldSession& s) const;
    void sendDisciple(WorldSession& s) const;
    bool raise(WorldSession& s, int stat, int count);
    void move(WorldSession& s, int kind, int index);
    // The skill level request: the learned skill of that template (skill id template x 10 +
    // level) takes the level, or is learned.
    void learn(WorldSession& s, BodyReader& r);

    RecordsPart::OwnState own_;
    std::vector<RecordsPart::Slot> discipleWorn_;
    int discipleMode_ = 0;
    std::vector<int> learned_ = {1, 11, 23};
};

}  // namespace testserver
