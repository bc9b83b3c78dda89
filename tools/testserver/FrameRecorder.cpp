#include "testserver/FrameRecorder.h"

#include <unistd.h>

namespace testserver {

FrameRecorder::FrameRecorder(Peer& inner, const std::filesystem::path& dir, const std::string& world)
    : ForwardingPeer(inner) {
    static std::atomic<int> connections{0};
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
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

bool FrameRecorder::sendFrame(int cmd, const ByteVec& body) {
    {
        std::lock_guard lock(mutex_);
        const ByteVec frame = seedFrame(cmd, body);
        out_.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
        out_.flush();
    }
    return ForwardingPeer::sendFrame(cmd, body);
}

}  // namespace testserver
