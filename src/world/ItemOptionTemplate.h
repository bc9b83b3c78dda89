#pragma once
// The kind of an item option. Completed later with the items; for now its id.
#include <cstdint>

class ItemOptionTemplate {
public:
    // Its index in the game screen's option template table.
    int32_t optionId = 0;
};
