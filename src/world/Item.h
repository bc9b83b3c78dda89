#pragma once
// One item of a bag, box, list or the ground. Completed later with the items; for now its kind,
// quantity, position and options, which the lucky wheel and the automation read.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/ItemOption.h"

class ItemTemplate;

class Item {
public:
    // The option whose parameter is the item's number of star slots.
    static constexpr int32_t OPTION_STAR_SLOTS = 107;

    std::vector<ItemOption> options;
    // The item's kind ("template" is a reserved word).
    std::shared_ptr<ItemTemplate> template_;
    // Position in its container; requests about bag items send it.
    int32_t inventoryIndex = 0;
    int32_t quantity = 0;
};
