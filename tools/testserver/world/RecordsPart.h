#pragma once
// The character records of the world: the skill data set (2) with its classes, templates and
// levels, the item data set (3) with the option kinds, the item kinds and the animated heads,
// replacing the base placeholders; after the character selection the own character (38), the
// upgrade options of its first worn item (90), its skills (39) and its task, goals, a goal update
// and missions (47).
//
// Field orders (the client reads them in the same order):
// 38: i32 charId, utf name, i8 race, i32 clanId, i8 pkMode, i8 pkFlag, i8 speed, i64 hp, i64 hpFull,
//     i64 mp, i64 mpFull, i64 power, i64 potential, i64 damage, i32 defence, i32 critical,
//     i32 stamina, i16 staminaMax, i64 gold, i32 gems, i32 rubies, i32 lockedGems, i16 head,
//     i16 body, i16 leg, i16 clanIcon, bag, box and worn slots (u8 n each; a slot is i16 template
//     id, -1 for an empty one, else u8 n (i32 option id, i32 parameter), i32 quantity, bool locked,
//     i8 upgrade level), i8 clanRole, i32 taskStep, bool hasPet, bool hasPet2, i16 n (i16 head,
//     i16 avatar), u8 n i64 level thresholds, u8 n utf level names, i64 baseHp, i64 baseMp,
//     i64 baseDamage, i32 baseDefence, i32 baseCritical, i8 hpStep, i8 mpStep, i8 damageStep,
//     i8 defenceStep, i8 criticalStep, i16 attack cost factor, i64 activity points.
// 39: i8 class index, u8 n i16 skill ids, i16 selected skill id.
// 90: i8 worn index, i32 extra value, i8 extra kind, then (i32 option id, u16 parameter) to the end.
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
    // One bag, box or worn slot: an item (template id, options, quantity, locked, upgrade level),
    // or an empty one (template -1).
    struct Slot {
        int templateId = -1;
        std::vector<std::array<int, 2>> options;
        int quantity = 0;
        bool locked = false;
        int upgrade = 0;
    };
    // u8 n, then each slot in 38's order (the bag message -36 (0) carries the same).
    static void putSlots(Body& b, const std::vector<Slot>& slots);
    // The own character's bag as 38 sends it (in the travel world also both capsules, TravelPart.h).
    static std::vector<Slot> ownBag(const std::string& world = {});
    static constexpr int32_t kGems = 250, kRubies = 40;
    // What the own record carries that a world may change: figures, money, containers, the clan,
    // the disciple.
    struct OwnState {
        int64_t hp = 1500, hpFull = 2000, mp = 800, mpFull = 1000;
        int64_t power = 1500000, potential = 25000, damage = 120;
        int32_t defence = 15, critical = 3, stamina = 1000;
        int16_t staminaMax = 1250;
        int64_t gold = 123456789;
        int32_t gems = kGems, rubies = kRubies;
        std::vector<Slot> bag, box, worn;
        int32_t clanId = -1;
        bool hasPet = false;
        int64_t baseHp = 1800, baseMp = 900, baseDamage = 100;
        int32_t baseDefence = 2, baseCritical = 1;
        int8_t hpStep = 20, mpStep = 20, damageStep = 1, defenceStep = 1, criticalStep = 1;
        int16_t attackCostFactor = 100;
        int64_t activityPoints = 0;
        // A world's (the default one's for an unknown name): its bag (ownBag), a box of 10, six
        // worn slots; in the chat world the character belongs to the clan of ChatPart.h, in the
        // panel world it has the bag and the potential of PanelPart.h.
        static OwnState world(const std::string& worldName = {});
    };
    // The type of an item kind of the item data set.
    static int kindType(int id);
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
    static Body ownInfo(int32_t charId, const std::string& name = {}, int16_t head = -1,
                        const OwnState& state = OwnState::world());
    // The learned skills of class 0 by skill id (class x 100 + template x 10 + level), the first
    // one selected.
    static Body ownSkills(const std::vector<int>& learned = {1, 11, 23});
    static std::vector<Body> taskMessages();

    const char* name() const override { return "records"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;
};

}  // namespace testserver
