#pragma once
// The default slot numbers of Key as fixed constants.
#include <cstdint>

class KeyConstants {
public:
    static constexpr int32_t NUM0 = 0, NUM1 = 1, NUM2 = 2, NUM3 = 3, NUM4 = 4, NUM5 = 5, NUM6 = 6, NUM7 = 7,
                             NUM8 = 8, NUM9 = 9, STAR = 10, HASH = 11, LEFT_SOFT = 12, RIGHT_SOFT = 13, CLEAR = 14,
                             FIRE = 15, EXTRA = 16, KEY_Q = 17, SLOT18 = 18, SLOT19 = 19, SLOT20 = 20;
};
