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
    explicit RollingKey(std::vector<uint8_t> key) { set(std::move(key)); }

    bool active() const { return !key_.empty(); }
    // Starts the key at position 0; an empty key switches combining off.
    void set(std::vector<uint8_t> key) {
        key_ = std::move(key);
        index_ = 0;
        // The key repeated over a whole number of rounds of at least kBlock bytes, plus one more
        // round, so a block starting at any key position reads it straight.
        stream_.clear();
        if (key_.empty()) return;
        const size_t rounds = (kBlock + key_.size() - 1) / key_.size() + 1;
        for (size_t r = 0; r < rounds; ++r) stream_.insert(stream_.end(), key_.begin(), key_.end());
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
        uint8_t* b = bytes.data();
        size_t left = bytes.size();
        // Whole blocks against the repeated key: a plain loop the compiler vectorises. A block is
        // a whole number of rounds, so the key position after it is where it began.
        const size_t block = stream_.size() - n;
        const uint8_t* s = stream_.data() + i;
        for (; left >= block; left -= block, b += block)
            for (size_t j = 0; j < block; ++j) b[j] ^= s[j];
        for (; left > 0; --left, ++b) {
            *b ^= k[i];
            if (++i == n) i = 0;
        }
        index_ = i;
    }

private:
    static constexpr size_t kBlock = 256;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> stream_;
    size_t index_ = 0;
};
