#pragma once
// One level of a skill template. Completed later with the skills; for now the marks of its last
// use that the automation sets and reads.
#include <cstdint>

class Skill {
public:
    // System time (ms) of the last use.
    int64_t lastUseTime = 0;
    // The automation has used the skill and waits for its cooldown to pass.
    bool used = false;
};
