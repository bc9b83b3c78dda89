#pragma once
// The welfare snapshot's records: one claimable reward row, one gift package for sale, and the
// counters with their claim flags. The server owns all of it; every accepted reply overwrites it.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui2/ScrollState.h"

class Item;

struct RewardRow {
    // Check-in rows only ("Thứ 2" ... "Chủ nhật"); online and top-up rows are titled by target.
    std::string label;
    // Minutes online or top-up total needed; 0 for check-in rows.
    int64_t target = 0;
    std::vector<std::shared_ptr<Item>> items;
    ScrollState itemStrip;
    // The strip geometry and item count last given to itemStrip; INT32_MIN forces the next paint.
    int32_t stripX = INT32_MIN, stripY = INT32_MIN, stripWidth = INT32_MIN, stripHeight = INT32_MIN;
    int32_t stripCount = INT32_MIN;
};

struct GiftPackage {
    std::string name;
    // As the server words it; never interpreted.
    std::string priceText;
    std::vector<std::shared_ptr<Item>> items;
    bool bought = false;
    int32_t subTab = 0;
    ScrollState itemStrip;
    int32_t stripX = INT32_MIN, stripY = INT32_MIN, stripWidth = INT32_MIN, stripHeight = INT32_MIN;
    int32_t stripCount = INT32_MIN;
};

struct PhucLoiState {
    int32_t onlineMinutes = 0;
    int64_t topUpTotal = 0;
    std::array<bool, 6> onlineClaimed{};
    std::array<bool, 7> checkInClaimed{};
    std::array<bool, 6> topUpClaimed{};
};
