/*
 * Copies each outgoing frame to a file before passing it to the wrapped peer, and converts between
 * frames and their recorded bytes. seedFrame() and seedFrames() are inverses for payloads of up to
 * 65535 bytes.
 */
#include "testserver/FrameRecorder.h"

#include <unistd.h>

#include <algorithm>

namespace testserver {

FrameRecorder::FrameRecorder(Peer& inner, const std::filesystem::path& dir, const std::string& world)
    : ForwardingPeer(inner) {
    static std::atomic<int> connections{0};
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The process id separates server processes and the shared counter separates connections
    // within one, so parallel runs can use the same folder.
    const std::string name = (world.empty() ? "default" : world) + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(connections++) + ".frames";
    out_.open(dir / name, std::ios::binary);
}

ByteVec FrameRecorder::seedFrame(int cmd, const ByteVec& body) {
    const size_t n = std::min<size_t>(body.size(), 0xFFFF);
    ByteVec frame{uint8_t(cmd & 0xFF), uint8_t(n >> 8), uint8_t(n & 0xFF)};
    frame.insert(frame.end(), body.begin(), body.begin() + ptrdiff_t(n));
    return frame;
}

std::vector<ClientFrame> FrameRecorder::seedFrames(const ByteVec& record) {
    std::vector<ClientFrame> frames;
    for (size_t at = 0; at + 3 <= record.size();) {
        const size_t n = std::min(size_t(record[at + 1]) << 8 | record[at + 2], record.size() - at - 3);
        const auto body = record.begin() + ptrdiff_t(at + 3);
        // The code is stored as one byte and read back signed: -24 is written as 0xE8 and returns
        // as -24.
        frames.push_back({int(int8_t(record[at])), ByteVec(body, body + ptrdiff_t(n))});
        at += 3 + n;
    }
    return frames;
}

bool FrameRecorder::sendFrame(int cmd, const ByteVec& body) {
    {
        std::lock_guard lock(mutex_);
        const ByteVec frame = seedFrame(cmd, body);
        out_.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
        // Flushed per frame, so the file is current even if the process ends abruptly.
        out_.flush();
    }
    return ForwardingPeer::sendFrame(cmd, body);
}

}  // namespace testserver
