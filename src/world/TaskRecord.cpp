/*
 * Builds a task record by wrapping its title and text once, at construction, with the panel width
 * and fonts known then; the other lists are moved in as given.
 */
#include "world/TaskRecord.h"

#include "base/GameUtil.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"

namespace {

std::vector<std::string> lines(const std::string& text, const Ref<FontStyle>& font) {
    // A panelWidth of 200 wraps at 180; one of 20 or less leaves no room and takes the newline
    // cut.
    const int32_t width = TabPanel::panelWidth - 20;
    if (width > 0 && font) return font->splitToLineArray(text, width);
    std::vector<std::string> out = GameUtil::split(text, "\n", 0);
    if (out.empty()) out.emplace_back();
    return out;
}

}  // namespace

TaskRecord::TaskRecord(int16_t taskId, int32_t stepIndex, const std::string& title, const std::string& text,
                       std::vector<std::string> stepGoals, std::vector<int16_t> stepCounts, int16_t currentCount,
                       std::vector<std::string> stepTexts)
    : taskId(taskId), stepIndex(stepIndex), titleLines(lines(title, FontStyle::blackMedium)),
      textLines(lines(text, FontStyle::blackSmall)), stepGoals(std::move(stepGoals)), stepCounts(std::move(stepCounts)),
      currentCount(currentCount), stepTexts(std::move(stepTexts)) {}
