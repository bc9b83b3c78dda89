#pragma once
// Recorded wire bytes of the network benchmarks: the rolling key they were encoded with, and their
// frames decoded as the session's reader decodes them (fed in its 64 KiB reads).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/FrameCodec.h"

namespace benchwire {

inline const std::vector<uint8_t> kKey = {0x5a, 0x3c, 0x91, 0xe0, 0x7f, 0x12, 0xb4, 0xd8};
constexpr size_t kReadChunk = 64 * 1024;

// Each frame handed to `each` as it is decoded (its payload buffer is reused, and may be swapped
// out); the count.
template <class Each>
size_t decodeFrames(const std::vector<uint8_t>& wire, Each&& each) {
    FrameDecoder decoder;
    decoder.key().set(kKey);
    Frame frame;
    size_t n = 0;
    for (size_t at = 0; at < wire.size(); at += kReadChunk) {
        std::span<const uint8_t> in(wire.data() + at, std::min(kReadChunk, wire.size() - at));
        while (decoder.next(in, frame)) {
            each(frame);
            ++n;
        }
    }
    return n;
}

}  // namespace benchwire
