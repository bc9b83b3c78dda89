#pragma once
// The test server's own wire format: frames, the XOR key stream and the field encoders, written
// apart from the client's codec so that one mistake made the same way on both sides cannot pass.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

using ByteVec = std::vector<uint8_t>;

// Commands whose frames carry a three-byte length.
bool hasLongLength(int cmd);

// XOR key stream: byte i of a direction is combined with key[i % n].
class KeyStream {
public:
    void start(ByteVec key) { key_ = std::move(key), pos_ = 0; }
    bool on() const { return !key_.empty(); }
    uint8_t mix(uint8_t b) {
        if (key_.empty()) return b;
        uint8_t k = key_[pos_ % key_.size()];
        ++pos_;
        return b ^ k;
    }

private:
    ByteVec key_;
    uint64_t pos_ = 0;
};

// One whole frame, already combined with the key.
ByteVec packFrame(int cmd, const ByteVec& body, KeyStream& key);

struct ClientFrame {
    int cmd;
    ByteVec body;
};

// Collects the client's bytes and cuts them into frames.
class FrameSplitter {
public:
    explicit FrameSplitter(uint32_t limit = 0xFFFFFF) : limit_(limit) {}
    void push(const uint8_t* data, size_t n, KeyStream& key);
    std::optional<ClientFrame> pop();
    bool broken() const { return broken_; }

private:
    ByteVec pending_;
    uint32_t limit_;
    bool broken_ = false;
};

// Field writer (big-endian).
class Body {
public:
    Body& i8(int v) { bytes.push_back(uint8_t(v & 0xFF)); return *this; }
    Body& i16(int v) { return i8(v >> 8).i8(v); }
    Body& i32(int64_t v) { return i16(int(v >> 16)).i16(int(v)); }
    Body& i64(int64_t v) { return i32(v >> 32).i32(v & 0xFFFFFFFF); }
    Body& flag(bool v) { return i8(v ? 1 : 0); }
    Body& utf(std::string_view s);
    Body& shifted(std::string_view s, int shift);
    Body& raw(const ByteVec& b) { bytes.insert(bytes.end(), b.begin(), b.end()); return *this; }
    Body& bytes32(const ByteVec& b) { return i32(int64_t(b.size())).raw(b); }
    ByteVec bytes;
};

// Field reader; every read reports a short body as nullopt.
class BodyReader {
public:
    explicit BodyReader(const ByteVec& b) : b_(b) {}
    std::optional<int64_t> sized(int bytes, bool isSigned);
    std::optional<std::string> utf();
    std::optional<std::string> shifted();
    std::optional<ByteVec> take(size_t n);
    std::optional<ByteVec> bytes32();
    size_t left() const { return b_.size() - at_; }

private:
    const ByteVec& b_;
    size_t at_ = 0;
};

std::optional<ByteVec> fromHex(std::string_view hex);
std::string toHex(const ByteVec& b);
// "04 00 ff": each byte in two hex digits, one blank between them.
std::string spacedHex(const ByteVec& b);

}  // namespace testserver
