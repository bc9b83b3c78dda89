#pragma once
#include <cstdint>

class TimeCheck {
public:
    // True when more than interval milliseconds have passed since since.
    static bool hasElapsed(int64_t since, int64_t interval);
};
