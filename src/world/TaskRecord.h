#pragma once
// The own character's current task. Completed later with the characters; for now the task number
// and step that the exit tests and the account menu read.
#include <cstdint>

class TaskRecord {
public:
    // 0 is the first task of a new character.
    int16_t taskId = 0;
    int32_t stepIndex = 0;
};
