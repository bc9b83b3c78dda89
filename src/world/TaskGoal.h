#pragma once
// A side goal shown under the own character's task (an entry of its messages list).
#include <cstdint>
#include <string>

class TaskGoal {
public:
    int32_t goalId = 0;
    // Count reached; an update with the goal id replaces it.
    int32_t count = 0;
    // Count required: the goal is drawn done when count equals it.
    int16_t target = 0;
    std::string title;
    std::string description;
    // The monster kind whose name heads the line.
    int32_t mobTemplateId = 0;
    int32_t extra = 0;
};
