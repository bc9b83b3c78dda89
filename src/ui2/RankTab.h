#pragma once
// One ranking of the rank board, its rows as the server sent them, and the texts the board shows
// for them (made once, when the reply is read, so that painting composes nothing).
#include <cstdint>
#include <string>
#include <vector>

struct RankRow {
    int32_t rank = 0;
    std::string name;
    int64_t value = 0;
    // Milliseconds since 1970-01-01 UTC; 0 or less: no time.
    int64_t time = 0;
    // The rank in decimal, the value grouped with ".", the time as local "HH:mm dd/MM" ("" for none).
    std::string rankText, valueText, timeText;
};

struct RankTab {
    // Kept, not shown.
    int32_t id = 0;
    std::string title;
    // The header of the value column.
    std::string valueCaption;
    std::vector<RankRow> rows;
};
