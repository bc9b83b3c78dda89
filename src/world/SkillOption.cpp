/*
 * Caches the option text, so a later change of value leaves it unchanged.
 */
#include "world/SkillOption.h"

#include "base/GameUtil.h"

const std::string& SkillOption::optionText() {
    if (!text) text = optionTemplate ? GameUtil::replaceAll(optionTemplate->name, "#", std::to_string(value)) : "";
    return *text;
}
