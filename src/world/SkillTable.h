#pragma once
// Every skill by its 16-bit id, filled by the reader of the skill data set.
#include <cstdint>
#include <memory>

#include "base/ObjectTable.h"

class Skill;

class SkillTable {
public:
    // Stores the skill under its skillId, replacing an earlier one.
    static void addSkill(const std::shared_ptr<Skill>& skill);
    // The skill, or null when the table has none of that id.
    static std::shared_ptr<Skill> getSkill(int16_t id);
    static int32_t count() { return table.count(); }
    static void resetState() { table.clear(); }

private:
    inline static ObjectTable<int16_t, std::shared_ptr<Skill>> table;
};
