#pragma once
// A skill class of the skill data set: its index, name and skill templates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/SkillTemplate.h"

class SkillClass {
public:
    int32_t classId = 0;
    std::string name;
    std::vector<std::shared_ptr<SkillTemplate>> templates;
};
