#pragma once
// One item of a bag, box, list or the ground. Completed later with the items; for now its kind
// and quantity, which the lucky wheel counts.
#include <cstdint>
#include <memory>

class ItemTemplate;

class Item {
public:
    // The item's kind ("template" is a reserved word).
    std::shared_ptr<ItemTemplate> template_;
    int32_t quantity = 0;
};
