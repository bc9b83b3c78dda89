#pragma once
// The kind of a skill option: its name holds a "#" where the value goes.
#include <cstdint>
#include <string>

class SkillOptionTemplate {
public:
    // Its index in the game screen's skill option template table.
    int32_t id = 0;
    std::string name;
};
