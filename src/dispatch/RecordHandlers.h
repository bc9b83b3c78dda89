#pragma once
// The character records the server fills: the own character (OWN_INFO 38: the record with its
// bag, box and worn items, the head-to-avatar table, the level thresholds and names), its skills
// (OWN_SKILLS 39), its task (TASK 47: task, goal, goal update, missions), the flag images (-103
// action 2, second stage) and the option update of a worn item (90); and the readers of the skill
// data set (2: the kept byte, the option templates, the classes with their templates and levels)
// and of the item data set (3: "AMitem0" option templates, "AMitem1" item templates, the table
// cleared first, "AMitem2" animated heads). Every count is bounded, server texts are NFC.
//
// OWN_INFO: i32 charId, utf name, i8 race, i32 clanId, i8 pkMode, i8 pkFlag, i8 speed, i64 hp,
// i64 hpFull, i64 mp, i64 mpFull, i64 power, i64 potential, i64 damage, i32 defence, i32 critical,
// i32 stamina, i16 staminaMax, i64 gold, i32 gems, i32 rubies, i32 lockedGems, i16 head, i16 body,
// i16 leg, i16 clanIcon, then bag, box and worn (each u8 n slots), i8 clanRole, i32 taskStep, bool
// hasPet, bool hasPet2, i16 n (i16 head, i16 avatar) pairs, u8 n i64 thresholds, u8 n utf level
// names. A slot is i16 template id (-1 empty), u8 n (i32 option id, i32 parameter), i32 quantity,
// bool locked, i8 upgrade level.
// OWN_SKILLS: i8 class index (-1 none), u8 n i16 skill ids, i16 selected skill id (-1 none).
#include <cstdint>
#include <memory>

#include "dispatch/DataSets.h"

class DataReader;
class DispatchTable;
class Item;
class MissionEntry;

class RecordHandlers {
public:
    // The skill data set's entry.
    static constexpr const char* kSkillEntry = "AMskillData";
    static constexpr const char* kItemOptionEntry = "AMitem0";
    static constexpr const char* kItemTemplateEntry = "AMitem1";
    static constexpr const char* kAnimatedHeadEntry = "AMitem2";

    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // Registers the readers of the skill and item sets with DataSets (once until resetState).
    static void registerSetReaders();
    static void resetState() { readersRegistered = false; }

    // One bag, box or body slot (the layout above); none for an empty slot or a kind the item table
    // lacks (read all the same).
    static std::shared_ptr<Item> readSlot(DataReader& r, int32_t index);
    // A mission row: utf title, utf text, i16 reward, bool completed, bool claimed.
    static std::shared_ptr<MissionEntry> readMission(DataReader& r);

    // The readers: the whole set is read before any table changes; short or bad data throws.
    static void readSkillSet(const DataSets::DataSet& set);
    static void readItemSet(const DataSets::DataSet& set);

private:
    inline static bool readersRegistered = false;
};
