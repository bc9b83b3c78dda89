#pragma once
// Where the action buttons of one auction list row go (40 x 16 each).
#include <cstdint>

struct ActionButtonLayout {
    // A second button, "Mua Đứt".
    bool hasBuyout = false;
    int32_t buttonX = 0, button1Y = 0;
    // -1 without a second button.
    int32_t button2Y = -1;
};
