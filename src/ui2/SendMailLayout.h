#pragma once
// The two areas of the mail panel's send tab: the form column on the left and the bag box on the
// right.
#include <cstdint>

struct SendMailLayout {
    int32_t LeftX = 0, LeftY = 0, LeftW = 0, LeftH = 0;
    int32_t RightX = 0, RightY = 0, RightW = 0, RightH = 0;
};
