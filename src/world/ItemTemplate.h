#pragma once
// The kind of an item. Completed later with the items; for now the id the lucky wheel compares.
#include <cstdint>
#include <string>

class ItemTemplate {
public:
    int16_t templateId = 0;
    std::string name;
    int16_t iconId = 0;
};
