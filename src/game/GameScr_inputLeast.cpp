// What the key handling calls of the skill checks in its least form, completed later with the
// skills' own checks.
#include "game/GameScr.h"
#include "world/Skill.h"

// Completed later with the skill checks: any skill may be used.
bool GameScr::checkSkillUsable(const std::shared_ptr<Skill>& skill) { return skill != nullptr; }
