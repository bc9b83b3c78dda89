#pragma once
// An item in the automation's lists.
#include <cstdint>

struct ItemAuto {
    int32_t iconID = 0;
    int32_t id = 0;

    // Two entries are equal when both fields are.
    bool operator==(const ItemAuto&) const = default;
};
