/*
 * Files skills under their own id and looks them up; null skills are ignored.
 */
#include "world/SkillTable.h"

#include "world/Skill.h"

void SkillTable::addSkill(const std::shared_ptr<Skill>& skill) {
    if (skill) table.put(skill->skillId, skill);
}

std::shared_ptr<Skill> SkillTable::getSkill(int16_t id) { return table.get(id); }
