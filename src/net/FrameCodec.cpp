#include "net/FrameCodec.h"

#include <algorithm>
#include <cstring>

#include "net/Cmd.h"

namespace FrameCodec {

size_t headerSize(int8_t cmd) { return Cmd::longLength(cmd) ? 4 : 3; }

bool encode(int8_t cmd, std::span<const int8_t> payload, RollingKey& key, std::vector<uint8_t>& out) {
    if (payload.size() > Cmd::maxPayload(cmd)) return false;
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
    while (!failed() && !in.empty()) {
        switch (stage_) {
            case Stage::Command:
                cmd_ = static_cast<int8_t>(key_.apply(in.front()));
                in = in.subspan(1);
                lengthBytesLeft_ = Cmd::longLength(cmd_) ? 3 : 2;
                length_ = 0;
                stage_ = Stage::Length;
                break;
            case Stage::Length:
                length_ = (length_ << 8) | key_.apply(in.front());
                in = in.subspan(1);
                if (--lengthBytesLeft_ > 0) break;
                if (length_ > maxPayload_ || length_ > Cmd::maxPayload(cmd_)) {
                    error_ = "frame length " + std::to_string(length_) + " of command " + std::to_string(cmd_) +
                             " over the limit";
                    return std::nullopt;
                }
                payload_.clear();
                payload_.reserve(std::min<size_t>(length_, kInitialReserve));
                stage_ = Stage::Payload;
                break;
            case Stage::Payload: {
                const size_t take = std::min(in.size(), size_t(length_) - payload_.size());
                const size_t at = payload_.size();
                payload_.resize(at + take);
                std::memcpy(payload_.data() + at, in.data(), take);
                key_.apply(std::span<uint8_t>(reinterpret_cast<uint8_t*>(payload_.data() + at), take));
                in = in.subspan(take);
                break;
            }
        }
        if (stage_ == Stage::Payload && payload_.size() == length_) {
            stage_ = Stage::Command;
            Frame f{cmd_, std::move(payload_)};
            payload_ = {};
            return f;
        }
    }
    return std::nullopt;
}
