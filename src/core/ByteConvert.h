#pragma once
// Signed and unsigned byte arrays with the same bits (200 is -56).
#include <cstdint>
#include <span>
#include <vector>

class ByteConvert {
public:
    static std::vector<int8_t> toSigned(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> toUnsigned(std::span<const int8_t> bytes);
};
