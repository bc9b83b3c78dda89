#pragma once
// A game connection's peer that also writes down every frame the server sends, in the form the
// dispatcher's fuzz targets read: i8 code, u16 length, payload (a payload past 65535 bytes is cut
// there). One file per connection, <dir>/<world>-<process id>-<n>.frames; the seed generator
// (tools/fuzzseeds) picks the dispatcher's seeds from them.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/Script.h"

namespace testserver {

class FrameRecorder final : public ForwardingPeer {
public:
    FrameRecorder(Peer& inner, const std::filesystem::path& dir, const std::string& world);
    bool sendFrame(int cmd, const ByteVec& body) override;

    // One recorded frame as the fuzz targets read it.
    static ByteVec seedFrame(int cmd, const ByteVec& body);
    // The frames of such a record (a length past the end takes the rest).
    static std::vector<ClientFrame> seedFrames(const ByteVec& record);

private:
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace testserver
