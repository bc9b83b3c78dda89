/*
 * Turns commands and payloads into keyed wire bytes, and a stream of such bytes back into frames.
 * The decoder moves from command to length to payload and keeps its stage, partial length and
 * partial payload between calls. The rolling key advances with the stream, so each byte must pass
 * through it once, in wire order.
 */
#include "net/FrameCodec.h"

#include <algorithm>
#include <cstring>

#include "net/Cmd.h"

namespace FrameCodec {

size_t headerSize(int8_t cmd) { return Cmd::longLength(cmd) ? 4 : 3; }

bool encode(int8_t cmd, std::span<const int8_t> payload, RollingKey& key, std::vector<uint8_t>& out) {
    if (payload.size() > Cmd::maxPayload(cmd)) return false;
    // `out` may already hold earlier frames; only bytes from here on are keyed.
    const size_t start = out.size();
    const auto len = static_cast<uint32_t>(payload.size());
    out.push_back(static_cast<uint8_t>(cmd));
    if (Cmd::longLength(cmd)) out.push_back(static_cast<uint8_t>(len >> 16));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(len));
    out.resize(out.size() + payload.size());
    if (!payload.empty()) std::memcpy(out.data() + start + headerSize(cmd), payload.data(), payload.size());
    key.apply(std::span<uint8_t>(out.data() + start, out.size() - start));
    return true;
}

}  // namespace FrameCodec

// Ends a failed state and restarts the key, but keeps the payload cap.
void FrameDecoder::reset() {
    key_.reset();
    stage_ = Stage::Command;
    cmd_ = 0;
    lengthBytesLeft_ = 0;
    length_ = 0;
    payload_.clear();
    error_.clear();
}

std::optional<Frame> FrameDecoder::next(std::span<const uint8_t>& in) {
    Frame f;
    if (!next(in, f)) return std::nullopt;
    return f;
}

bool FrameDecoder::next(std::span<const uint8_t>& in, Frame& out) {
    while (!failed() && !in.empty()) {
        if (stage_ == Stage::Command) {
            cmd_ = static_cast<int8_t>(key_.apply(in.front()));
            in = in.subspan(1);
            lengthBytesLeft_ = Cmd::longLength(cmd_) ? 3 : 2;
            length_ = 0;
            stage_ = Stage::Length;
        }
        if (stage_ == Stage::Length) {
            while (lengthBytesLeft_ > 0 && !in.empty()) {
                // Bytes 01 2C give 1, then 1 * 256 + 44 = 300.
                length_ = (length_ << 8) | key_.apply(in.front());
                in = in.subspan(1);
                --lengthBytesLeft_;
            }
            if (lengthBytesLeft_ > 0) return false;
            if (length_ > maxPayload_ || length_ > Cmd::maxPayload(cmd_)) {
                error_ = "frame length " + std::to_string(length_) + " of command " + std::to_string(cmd_) +
                         " over the limit";
                return false;
            }
            // A buffer grown by one big frame is not kept for the small ones after it.
            if (payload_.capacity() > kInitialReserve && payload_.capacity() > length_) payload_ = {};
            payload_.clear();
            payload_.reserve(std::min<size_t>(length_, kInitialReserve));
            stage_ = Stage::Payload;
        }
        // An empty payload completes here without waiting for another byte. With 4 of 10 bytes
        // held and 20 arriving, 6 are taken and 14 stay in `in` for the next frame.
        const size_t take = std::min(in.size(), size_t(length_) - payload_.size());
        if (take > 0) {
            const size_t at = payload_.size();
            const auto* from = reinterpret_cast<const int8_t*>(in.data());
            payload_.insert(payload_.end(), from, from + take);
            // Only the new bytes are keyed; those before `at` were decoded by earlier calls.
            key_.apply(std::span<uint8_t>(reinterpret_cast<uint8_t*>(payload_.data() + at), take));
            in = in.subspan(take);
        }
        if (payload_.size() == length_) {
            stage_ = Stage::Command;
            out.cmd = cmd_;
            // The caller's old buffer becomes the next payload buffer, and clear keeps its
            // capacity.
            out.payload.swap(payload_);
            payload_.clear();
            return true;
        }
    }
    return false;
}
