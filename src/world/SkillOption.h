#pragma once
// A value of a skill option with its kind; the text is made once, when first asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "world/SkillOptionTemplate.h"

class SkillOption {
public:
    int32_t value = 0;
    std::shared_ptr<SkillOptionTemplate> optionTemplate;
    std::optional<std::string> text;

    // The template's name with every "#" replaced by the value, kept in text; "" without a template.
    const std::string& optionText();
};
