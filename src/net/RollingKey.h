#pragma once
// The rolling key that combines every byte of a connection after the key exchange: each byte is
// XORed with key[i], and i steps on by one per byte (mod the key length). One instance per
// direction, so reading and writing keep their own position. Without a key bytes pass unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class RollingKey {
public:
    RollingKey() = default;
    explicit RollingKey(std::vector<uint8_t> key) : key_(std::move(key)) {}

    bool active() const { return !key_.empty(); }
    // Starts the key at position 0; an empty key switches combining off.
    void set(std::vector<uint8_t> key) {
        key_ = std::move(key);
        index_ = 0;
    }
    void reset() { set({}); }

    uint8_t apply(uint8_t b) {
        if (key_.empty()) return b;
        const uint8_t out = b ^ key_[index_];
        if (++index_ == key_.size()) index_ = 0;
        return out;
    }
    void apply(std::span<uint8_t> bytes) {
        if (key_.empty()) return;
        // Locals: the bytes may alias anything, so members would be reloaded on every byte.
        const uint8_t* k = key_.data();
        const size_t n = key_.size();
        size_t i = index_;
        for (uint8_t& b : bytes) {
            b ^= k[i];
            if (++i == n) i = 0;
        }
        index_ = i;
    }

private:
    std::vector<uint8_t> key_;
    size_t index_ = 0;
};
