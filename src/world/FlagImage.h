#pragma once
// An entry of the game screen's flag images: a flag id and the small image of its icon.
#include <cstdint>

class FlagImage {
public:
    int8_t cflag = 0;
    int32_t IDimageFlag = 0;
};
