#pragma once
// Two numbers carried as the argument object of a yes/no question's commands.
#include <cstdint>

struct IntPair {
    int32_t first = 0;
    int32_t second = 0;
};
