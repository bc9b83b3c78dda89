/*
 * Converts between hex digits and byte vectors, signed or unsigned, so that tests can write and
 * print wire data as text.
 */
#pragma once
// Hex helpers for byte-level tests.
#include <cstdint>
#include <string>
#include <vector>

namespace testhex {

inline std::vector<uint8_t> bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    // Reads two digits at a time; a single digit left at the end is ignored, and spaces are not
    // skipped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::vector<int8_t> sbytes(const std::string& hex) {
    std::vector<int8_t> out;
    for (uint8_t b : bytes(hex)) out.push_back(int8_t(b));
    return out;
}

template <class V>
std::string hex(const V& v) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto x : v) {
        // Without the cast a negative int8_t would give a negative table index.
        const auto b = uint8_t(x);
        s.push_back(d[b >> 4]);
        s.push_back(d[b & 15]);
    }
    return s;
}

}  // namespace testhex
