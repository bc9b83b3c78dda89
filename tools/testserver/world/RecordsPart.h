#pragma once
// The character records of the world: the skill data set (2) with its classes, templates and
// levels, the item data set (3) with the option kinds, the item kinds and the animated heads,
// replacing the base placeholders; after the character selection the own character (38), its
// skills (39) and its task, goals, a goal update and missions (47).
//
// Field orders (the client reads them in the same order):
// 38: i32 charId, utf name, i8 race, i32 clanId, i8 pkMode, i8 pkFlag, i8 speed, i64 hp, i64 hpFull,
//     i64 mp, i64 mpFull, i64 power, i64 potential, i64 damage, i32 defence, i32 critical,
//     i32 stamina, i16 staminaMax, i64 gold, i32 gems, i32 rubies, i32 lockedGems, i16 head,
//     i16 body, i16 leg, i16 clanIcon, bag, box and worn slots (u8 n each; a slot is i16 template
//     id, -1 for an empty one, else u8 n (i32 option id, i32 parameter), i32 quantity, bool locked,
//     i8 upgrade level), i8 clanRole, i32 taskStep, bool hasPet, bool hasPet2, i16 n (i16 head,
//     i16 avatar), u8 n i64 level thresholds, u8 n utf level names.
// 39: i8 class index, u8 n i16 skill ids, i16 selected skill id.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class RecordsPart final : public WorldPart {
public:
    // What the world hands out, for the tests that read it back.
    static constexpr int kClasses = 3;
    static constexpr int kTemplatesPerClass = 6;
    static constexpr int kLevels = 7;
    static constexpr int kOptionKinds = 120;
    static constexpr int kItemKinds = 1200;
    // The own character's name for a character id.
    static std::string ownName(int32_t charId);

    // The entries of the skill set ("AMskillData") and of the item set ("AMitem0" to "AMitem2").
    static ByteVec skillData();
    static ByteVec itemOptionKinds();
    static ByteVec itemKinds();
    static ByteVec animatedHeads();
    // The messages played after the character selection: 38, 39 and the four of 47 (task, goal,
    // goal update, missions).
    // name and head: the selected character's; empty and -1 give the world's own for the id.
    // In the travel world the bag also holds both capsules (TravelPart.h); in the chat world the
    // character belongs to the clan of ChatPart.h.
    static constexpr int32_t kGems = 250, kRubies = 40;
    static Body ownInfo(int32_t charId, const std::string& name = {}, int16_t head = -1, const std::string& world = {},
                        int32_t gems = kGems, int32_t rubies = kRubies);
    static Body ownSkills();
    static std::vector<Body> taskMessages();

    // One bag, box or worn slot: an item (template id, options, quantity, locked, upgrade level),
    // or an empty one (template -1).
    struct Slot {
        int templateId = -1;
        std::vector<std::array<int, 2>> options;
        int quantity = 0;
        bool locked = false;
        int upgrade = 0;
    };
    // The own character's bag as 38 sends it.
    static std::vector<Slot> ownBag(const std::string& world = {});
    // u8 n, then each slot in 38's order (the bag message -36 (0) carries the same).
    static void putSlots(Body& b, const std::vector<Slot>& slots);

    const char* name() const override { return "records"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;
};

}  // namespace testserver
