#pragma once
// An item in the automation's lists.
#include <cstdint>

struct ItemAuto {
    int32_t iconID = 0;
    int32_t id = 0;
};
