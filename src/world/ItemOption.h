#pragma once
// One option of an item: its kind and its parameter.
#include <cstdint>
#include <memory>
#include <string>

class ItemOptionTemplate;

class ItemOption {
public:
    ItemOption() = default;
    // Ids 22 and 23 are stored as 6 and 7 with the value times 1000; the kind is the game screen's
    // option template of the id after that mapping. An id outside the table throws CheckError
    // (the readers skip that option).
    ItemOption(int32_t optionId, int32_t value);

    int32_t param = 0;
    // 1 when an upgrade-bound option is unlocked.
    int8_t active = 0;
    // For a radar card's options: the card level from which the option applies.
    int8_t cardLevel = 0;
    std::shared_ptr<ItemOptionTemplate> optionTemplate;

    // The kind's name with every "#" replaced by the decimal parameter ("" without a kind).
    std::string text() const;
    // The kind's name with every "$" removed ("" without a kind).
    std::string flagText() const;
};
