#pragma once
// The own character's current task: its number, current step, title and description in lines,
// and per step a goal line, the required count and the text shown when the step begins.
#include <cstdint>
#include <string>
#include <vector>

class TaskRecord {
public:
    TaskRecord() = default;
    // Splits the title (panel font) and the text (text font) into lines of the classic panel's
    // width - 20; without a known width or font each is cut only at its newlines.
    TaskRecord(int16_t taskId, int32_t stepIndex, const std::string& title, const std::string& text,
               std::vector<std::string> stepGoals, std::vector<int16_t> stepCounts, int16_t currentCount,
               std::vector<std::string> stepTexts);

    // 0 is the first task of a new character.
    int16_t taskId = 0;
    int32_t stepIndex = 0;
    std::vector<std::string> titleLines;
    std::vector<std::string> textLines;
    std::vector<std::string> stepGoals;
    std::vector<int16_t> stepCounts;
    // Count reached in the current step.
    int16_t currentCount = 0;
    std::vector<std::string> stepTexts;
};
