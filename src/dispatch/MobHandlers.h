#pragma once
// The monsters' and the ground items' messages, and the reader of the monster template table of
// the map data set. Every count is bounded before it sizes anything; server texts are NFC. A
// message naming a monster, character or item that is not on the map changes nothing.
//
// Layouts (amt: the 64-bit amount, or 32-bit while the narrow-amount switch is on):
// - "AMmobTemplates" (data set 1): i8 n; per template (id = position) i8 type, utf name, i32 hp,
//   i8 rangeMove, i8 speed, i8 dartType.
// - MONSTER_DATA 11: i8 templateId, bytes32 data, i8 format, bytes32 image; then, whenever bytes
//   remain, the frame table: i8 rows, per row i8 n and n x i8 frame numbers.
// - MOB_HP 1: u8 mobId, amt hp, [amt maxHp].
// - MOB_ATTACK_CHAR 4: u8 mobId, i32 charId, amt damage, i32 mpLoss.
// - MOB_ATTACKED 5: i32 attacker mobId (a companion's is its owner's id), u8 target mobId.
// - MOB_DIE 8: u8 mobId, amt damage, bool critical (the style of the "-" text).
// - MOB_RESPAWN 9: u8 mobId, i8 attribute, i8 eliteLevel, amt hp.
// - OWN_COMPANION 10: i8 templateId, amt hp.
// - MOB_LOOK 12: u8 mobId, bool set, [i16 imageId when set].
// - SKILL_EFFECT 43: i8 skillId, i8 target kind (1 monster; 0 a character, read by FightHandlers),
//   u8 mobId, bool on, [i16 seconds for skills 42 to 48 when on].
// - DART 55: i32 shooter charId, i32 target charId.
// - ITEM_DROP 57: i16 itemMapId, i16 templateId, i16 sourceX, i16 sourceY, i16 x, i16 y, i32 ownerId.
// - ITEM_PICK 58: i16 itemMapId, i32 picker charId.
// - ITEM_PLACE 59: i32 ownerId, i16 itemMapId, i16 templateId, i16 x, i16 y, [i16 radius when ownerId -2].
// - ITEM_REMOVE 60: i16 itemMapId.
#include <cstdint>
#include <memory>
#include <vector>

#include "dispatch/DataSets.h"

class Char;
class DispatchTable;
class GroundItem;
class Mob;

class MobHandlers {
public:
    static constexpr const char* kTemplateEntry = "AMmobTemplates";
    // The skills whose marks the monsters show.
    static constexpr int8_t SKILL_HOLD = 32, SKILL_STUN = 40, SKILL_MARK = 41;
    static constexpr int8_t SKILL_PARALYSIS_FIRST = 42, SKILL_PARALYSIS_LAST = 48;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // The monster template table's reader, registered by name (again at every start).
    static void installSetReaders();
    static void readTemplates(const std::vector<int8_t>& bytes);

    // One monster of the map information: the record, its moving kinds spread out (index i), and
    // the big kinds built from it.
    static std::shared_ptr<Mob> monsterOfMap(int32_t index, bool flagA, bool isRooted, bool flagB, bool isFrozen,
                                             bool isBound, int8_t templateId, int8_t attribute, int64_t hp, int8_t level,
                                             int64_t maxHp, int16_t x, int16_t y, int8_t status, int8_t eliteLevel,
                                             bool isBig);
    // Adds the item unless one with its map id is listed; false when it was.
    static bool addGroundItem(std::shared_ptr<GroundItem> item);
    static std::shared_ptr<GroundItem> findGroundItem(int32_t itemMapId);
    // The own character or the other character with that id, or null.
    static std::shared_ptr<Char> characterById(int32_t charId);
};
