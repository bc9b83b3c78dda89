#pragma once
// The kind of an item option: its name holds "#" where the parameter goes, or starts with "$" for
// an on/off option; types 2 to 7 decide how an upgrade-bound option unlocks.
#include <cstdint>
#include <string>

class ItemOptionTemplate {
public:
    ItemOptionTemplate() = default;
    ItemOptionTemplate(int32_t optionId, std::string name, int32_t type)
        : optionId(optionId), name(std::move(name)), type(type) {}

    // Its index in the game screen's option template table.
    int32_t optionId = 0;
    std::string name;
    int32_t type = 0;
};
