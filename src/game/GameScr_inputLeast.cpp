// What the input calls of the fire action, the skill choice, the map taps and the focus, in their
// least form: each does the least its input caller needs and is completed later with the fire
// action, the target selection and the characters' focus.
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "base/SystemUtil.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

// Completed later with the fire action: nothing is fired yet.
void GameScr::fire(int32_t /*attackKind*/, bool /*repeat*/) {}

// Completed later with the skill choice: the skill becomes current, the choice sent when it changed.
void GameScr::selectSkill(const std::shared_ptr<Skill>& skill, bool /*fromTap*/) {
    if (!skill) return;
    Char& c = *Char::me();
    if (skill != c.currentSkill)
        if (const auto t = skill->getTemplate()) RequestSender::getInstance().sendSkillChoice(t->type);
    c.currentSkill = skill;
    skillJustChosen = true;
}

// Completed later with the skill checks: any skill may be used.
bool GameScr::checkSkillUsable(const std::shared_ptr<Skill>& skill) { return skill != nullptr; }

// Completed later with the skill checks: the current skill's cooldown has passed.
bool GameScr::isSkillUsableQuiet() {
    const auto& s = Char::me()->currentSkill;
    return s && SystemUtil::currentTimeMillis() - s->lastUseTime >= s->cooldownMs;
}

// Completed later with the target selection: taps on the map change nothing yet.
void GameScr::handleMapTap() {}

// Completed later with the target selection: nothing locks the input yet.
bool GameScr::isInputLocked() { return false; }

// Completed later with the skills: nothing starts yet.
void Char::startKind3Skill() {}
