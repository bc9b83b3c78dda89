#pragma once
// The hostile server (--hostile SEED:COUNT): after the world entry the login service sends COUNT
// mutated copies of the world's own messages, so that a test sees the client live through broken
// and extreme server data. The stream is the same for the same seed and messages: each copy keeps
// its command and has one to three changes of its body (a flipped bit, an extreme byte, a 16-,
// 32- or 64-bit field set to a limit such as 2^62, a cut, inserted bytes, a repeated slice).
#include <cstdint>
#include <optional>
#include <vector>

#include "testserver/Wire.h"

namespace testserver {

class HostileStream {
public:
    HostileStream(uint64_t seed, int count, std::vector<ClientFrame> messages);
    // The next mutated copy; nullopt once count were made, or when there is nothing to copy.
    std::optional<ClientFrame> next();
    int made() const { return made_; }
    int count() const { return count_; }

private:
    uint64_t random();
    size_t below(size_t n) { return n == 0 ? 0 : size_t(random() % n); }
    void mutate(ByteVec& body);

    uint64_t state_;
    int count_;
    int made_ = 0;
    std::vector<ClientFrame> messages_;
};

}  // namespace testserver
