/*
 * Turns a list of sound messages into a repeatable sequence of damaged copies. next() picks one
 * message, copies it and puts the copy's body through one to three rounds of mutate(), so the
 * stored messages stay intact. Every choice draws on the single state_ through random(); adding,
 * removing or reordering one draw therefore changes the copies that follow it for the same seed.
 */
#include "testserver/HostileStream.h"

#include <algorithm>

namespace testserver {

HostileStream::HostileStream(uint64_t seed, int count, std::vector<ClientFrame> messages)
    : state_(seed), count_(std::max(count, 0)), messages_(std::move(messages)) {}

// splitmix64: a fixed sequence for each seed.
uint64_t HostileStream::random() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<ClientFrame> HostileStream::next() {
    if (made_ >= count_ || messages_.empty()) return std::nullopt;
    ClientFrame f = messages_[below(messages_.size())];
    for (size_t changes = 1 + below(3); changes > 0; --changes) mutate(f.body);
    ++made_;
    return f;
}

void HostileStream::mutate(ByteVec& body) {
    // A big-endian field of `bytes` bytes at a random place, when the body is long enough.
    const auto put = [&](int bytes, uint64_t value) {
        // Besides skipping short bodies, this test keeps the unsigned subtraction below from
        // wrapping. A body of 10 bytes and a field of 8 leave the starts 0, 1 and 2.
        if (body.size() < size_t(bytes)) return;
        const size_t at = below(body.size() - size_t(bytes) + 1);
        for (int i = 0; i < bytes; ++i) body[at + size_t(i)] = uint8_t(value >> (8 * (bytes - 1 - i)));
    };
    static constexpr uint64_t kLongs[] = {uint64_t(1) << 62, 0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, ~0ull, 0};
    static constexpr uint64_t kInts[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x40000000};
    static constexpr uint64_t kShorts[] = {0x7FFF, 0x8000, 0xFFFF, 0};
    static constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    switch (below(8)) {
        case 0:
            if (!body.empty()) body[below(body.size())] ^= uint8_t(1u << below(8));
            break;
        case 1:
            if (!body.empty()) body[below(body.size())] = kBytes[below(std::size(kBytes))];
            break;
        case 2: put(8, kLongs[below(std::size(kLongs))]); break;
        case 3: put(4, kInts[below(std::size(kInts))]); break;
        case 4: put(2, kShorts[below(std::size(kShorts))]); break;
        // The new length runs from 0 to the old one, so a cut may empty the body, and a later
        // round has to cope with that.
        case 5: body.resize(below(body.size() + 1)); break;
        case 6: {
            const size_t at = below(body.size() + 1);
            ByteVec extra(1 + below(8));
            for (auto& b : extra) b = uint8_t(random());
            body.insert(body.begin() + ptrdiff_t(at), extra.begin(), extra.end());
            break;
        }
        default: {
            if (body.empty()) break;
            const size_t from = below(body.size()), n = 1 + below(std::min<size_t>(64, body.size() - from));
            // The slice is copied out first because insert() must not read from the vector it is
            // growing.
            const ByteVec slice(body.begin() + ptrdiff_t(from), body.begin() + ptrdiff_t(from + n));
            body.insert(body.begin() + ptrdiff_t(below(body.size() + 1)), slice.begin(), slice.end());
            break;
        }
    }
}

}  // namespace testserver
