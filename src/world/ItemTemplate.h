#pragma once
// The kind of an item, shared by every item of that kind; downloaded once with the item data set.
#include <cstdint>
#include <string>

class ItemTemplate {
public:
    ItemTemplate() = default;
    ItemTemplate(int16_t templateId, int8_t type, int8_t gender, std::string name, std::string description, int8_t level,
                 int32_t strengthRequired, int16_t iconId, int16_t partId, bool isStackable)
        : templateId(templateId), type(type), gender(gender), name(std::move(name)), description(std::move(description)),
          level(level), iconId(iconId), partId(partId), isStackable(isStackable), strengthRequired(strengthRequired) {}

    // The key in ItemTemplateTable.
    int16_t templateId = 0;
    int8_t type = 0;
    // The race the item is for (0, 1 or 2); any other value means every race.
    int8_t gender = 0;
    std::string name;
    std::string description;
    int8_t level = 0;
    // Small-image id of the icon.
    int16_t iconId = 0;
    // Body part worn or previewed.
    int16_t partId = 0;
    // Items of this kind stack (the box sort merges them).
    bool isStackable = false;
    // Power the wearer needs; shown when greater than 1.
    int32_t strengthRequired = 0;
};
