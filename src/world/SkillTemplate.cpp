/*
 * Wraps a skill description to a width chosen from the canvas size, with a newline-only fallback
 * that still yields one line for an empty result.
 */
#include "world/SkillTemplate.h"

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "media/FontStyle.h"

std::vector<std::string> SkillTemplate::splitDescription(const std::string& text) {
    const int32_t width = GameCanvas::width == 128 || GameCanvas::height < 209 ? 100 : 130;
    if (FontStyle::blackSmall) return FontStyle::blackSmall->splitToLineArray(text, width);
    std::vector<std::string> lines = GameUtil::split(text, "\n", 0);
    if (lines.empty()) lines.emplace_back();
    return lines;
}
