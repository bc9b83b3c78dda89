#pragma once
// One reward the reward reveal shows: an item (everything shown comes from it), or an amount of a
// currency with its picture when there is no item.
#include <cstdint>
#include <memory>
#include <string>

class Image;
class Item;

struct RevealItem {
    // Shared with the panel that granted it.
    std::shared_ptr<Item> item;
    // Used only without an item, when above 0.
    int64_t amount = 0;
    std::shared_ptr<Image> image;
    // The item's name ("Vật phẩm" without one), or the amount's kind ("Tiền tệ" when empty).
    std::string text;
};
