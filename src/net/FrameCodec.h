#pragma once
// Frames on the wire: [cmd i8][length u16 big-endian, or u24 for Cmd::longLength][payload]. After
// the key exchange every byte (command, length and payload) goes through the direction's rolling
// key. The decoder is incremental: bytes may arrive in any split, a header split across reads
// included. A length beyond the limit puts it into a failed state for good; a payload buffer is
// sized only after its length was checked, and grows with the bytes that really arrive.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/RollingKey.h"

struct Frame {
    int8_t cmd = 0;
    std::vector<int8_t> payload;
};

namespace FrameCodec {

// Size of the frame header for this command: 3, or 4 with a three-byte length.
size_t headerSize(int8_t cmd);

// Appends one frame to `out`, combining its bytes with `key`. Refuses (false, nothing appended,
// the key unmoved) a payload over the command's limit.
bool encode(int8_t cmd, std::span<const int8_t> payload, RollingKey& key, std::vector<uint8_t>& out);

}  // namespace FrameCodec

class FrameDecoder {
public:
    // The protocol's largest payload; a smaller cap may be given.
    static constexpr uint32_t kMaxPayload = 0xFFFFFFu;

    explicit FrameDecoder(uint32_t maxPayload = kMaxPayload) : maxPayload_(maxPayload) {}

    // Consumes bytes from the front of `in` until one frame is complete and returns it; returns
    // nullopt when `in` is used up first (the partial frame is kept) or the decoder has failed.
    std::optional<Frame> next(std::span<const uint8_t>& in);
    // The same into `out`, whose payload buffer the decoder takes in exchange for the finished one:
    // a caller that hands the same buffers back decodes without allocating. False where the other
    // form gives nullopt (`out` unchanged then).
    bool next(std::span<const uint8_t>& in, Frame& out);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // True while some bytes of an unfinished frame have been taken.
    bool midFrame() const { return stage_ != Stage::Command; }
    // The reading direction's key; setting it between frames combines every later byte.
    RollingKey& key() { return key_; }
    void reset();

private:
    enum class Stage { Command, Length, Payload };
    static constexpr size_t kInitialReserve = 64 * 1024;

    uint32_t maxPayload_;
    RollingKey key_;
    Stage stage_ = Stage::Command;
    int8_t cmd_ = 0;
    size_t lengthBytesLeft_ = 0;
    uint32_t length_ = 0;
    std::vector<int8_t> payload_;
    std::string error_;
};
