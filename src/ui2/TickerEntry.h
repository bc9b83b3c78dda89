#pragma once
// One text waiting for, or shown by, the news ticker, with its priority; and the ticker's states.
#include <cstdint>
#include <string>

enum class TickerPriority : int32_t { Normal = 0, High = 1 };

enum class TickerState : int32_t { None = 0, Expanding = 1, SlideIn = 2, Pause = 3, SlideOut = 4, Collapsing = 5 };

struct TickerEntry {
    // Already trimmed.
    std::string text;
    TickerPriority priority = TickerPriority::Normal;
};
