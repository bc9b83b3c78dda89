#include "core/ByteConvert.h"

std::vector<int8_t> ByteConvert::toSigned(std::span<const uint8_t> bytes) {
    std::vector<int8_t> out(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<int8_t>(bytes[i]);
    return out;
}

std::vector<uint8_t> ByteConvert::toUnsigned(std::span<const int8_t> bytes) {
    std::vector<uint8_t> out(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
    return out;
}
