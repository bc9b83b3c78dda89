#pragma once
// One option of an item: its kind and its value. Completed later with the items.
#include <cstdint>
#include <memory>

class ItemOptionTemplate;

class ItemOption {
public:
    int32_t param = 0;
    std::shared_ptr<ItemOptionTemplate> optionTemplate;
};
