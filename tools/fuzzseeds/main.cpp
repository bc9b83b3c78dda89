// ambrel-fuzz-seeds FRAMES_DIR CORPUS_DIR: picks the dispatcher's fuzz seeds from the frames the
// test server wrote down (--record, one *.frames file per game connection: i8 code, u16 length,
// payload), and from the answers its worlds give to the requests no test makes (asked here of the
// worlds' parts directly). For every code and first byte the two smallest distinct messages become
// a seed of their own, "ts_<code>_<byte>_<n>"; the world frames of each world, from its first map
// change on, one run seed "ts_run_<world>" of at most 4 KB; no seed is past 8 KB. Earlier "ts_"
// seeds are replaced; the corpus's other seeds stay. The same frames give the same seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testserver/FrameRecorder.h"
#include "testserver/World.h"
#include "testserver/world/PanelPart.h"

namespace fs = std::filesystem;

namespace {

using Bytes = testserver::ByteVec;
using Frame = testserver::ClientFrame;

// A seed past kLargest would make libFuzzer try inputs as long (it takes the longest seed as its
// bound): the largest messages (the data sets' images) stay out, the older seeds cover them.
constexpr size_t kSmall = 4096, kLargest = 8192, kRunBytes = 4096;
constexpr int kMapChange = -24;

std::vector<Frame> readFrames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return testserver::FrameRecorder::seedFrames({std::istreambuf_iterator<char>(in), {}});
}

void append(Bytes& out, const Frame& f) {
    const Bytes frame = testserver::FrameRecorder::seedFrame(f.cmd, f.body);
    out.insert(out.end(), frame.begin(), frame.end());
}

void write(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string number(int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); }

// What a world's parts send while answering client frames, as a client would send them.
class AnswerPeer final : public testserver::Peer {
public:
    bool sendFrame(int cmd, const testserver::ByteVec& body) override {
        sent.push_back({cmd, body});
        return true;
    }
    bool sendRaw(const testserver::ByteVec&) override { return true; }
    bool sendKey(const testserver::ByteVec&) override { return true; }
    std::optional<testserver::ClientFrame> nextFrame(int) override { return std::nullopt; }
    void closeConnection() override {}
    void setChunk(size_t) override {}
    void setCoalesce(bool) override {}
    int secondPort() const override { return 0; }
    std::vector<Frame> sent;
};

// The requests of the panel world that its end-to-end test does not make (PanelPart.h).
std::vector<Frame> answers() {
    using testserver::Body;
    using testserver::PanelPart;
    const int32_t player = 7101;
    std::vector<std::pair<int, Body>> asked;
    for (int entry = 0; entry < 7; ++entry) asked.push_back({22, Body().i16(PanelPart::kNpcTemplate).i8(entry).i8(0)});
    asked.push_back({-80, Body().i8(0)});
    asked.push_back({-99, Body().i8(0)});
    asked.push_back({-86, Body().i8(0).i32(player)});
    asked.push_back({-100, Body().i8(4).i8(0).i8(1)});
    asked.push_back({-76, Body().i8(0)});
    asked.push_back({-107, Body()});
    asked.push_back({3, Body().i8(0)});
    asked.push_back({-119, Body()});
    asked.push_back({-47, Body().utf(PanelPart::kClanName)});
    asked.push_back({-50, Body().i32(PanelPart::kClanId)});
    asked.push_back({-46, Body().i8(3)});
    asked.push_back({-79, Body().i32(player)});
    asked.push_back({-30, Body().i8(63).i32(player)});
    asked.push_back({-30, Body().i8(64).i32(player).i8(1)});
    asked.push_back({-43, Body()});
    asked.push_back({7, Body()});
    asked.push_back({112, Body()});
    AnswerPeer peer;
    testserver::World world(peer, PanelPart::kWorld, [](const std::string&) {});
    for (const auto& [cmd, body] : asked) world.onFrame({cmd, body.bytes});
    return peer.sent;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ambrel-fuzz-seeds FRAMES_DIR CORPUS_DIR\n");
        return 2;
    }
    const fs::path framesDir = argv[1], corpus = argv[2];
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(framesDir))
        if (e.path().extension() == ".frames") files.push_back(e.path());
    std::sort(files.begin(), files.end());

    // Smallest first, then by bytes: the pick does not depend on the order the tests ran in.
    std::map<std::pair<int, int>, std::set<std::pair<size_t, Bytes>>> byKind;
    std::map<std::string, Bytes> runs;
    for (const Frame& f : answers()) byKind[{f.cmd, f.body.empty() ? -1 : int(f.body[0])}].insert({f.body.size(), f.body});
    for (const fs::path& file : files) {
        const std::vector<Frame> frames = readFrames(file);
        for (const Frame& f : frames) byKind[{f.cmd, f.body.empty() ? -1 : int(f.body[0])}].insert({f.body.size(), f.body});
        const std::string name = file.filename().string();
        const std::string world = name.substr(0, name.find('-'));
        const auto map = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.cmd == kMapChange; });
        if (map == frames.end() || runs.count(world)) continue;
        Bytes run;
        for (auto it = map; it != frames.end(); ++it)
            if (run.size() + 3 + it->body.size() <= kRunBytes) append(run, *it);
        runs[world] = std::move(run);
    }

    for (const auto& e : fs::directory_iterator(corpus))
        if (e.path().filename().string().rfind("ts_", 0) == 0) fs::remove(e.path());
    size_t seeds = 0;
    for (const auto& [kind, bodies] : byKind) {
        int n = 0;
        for (const auto& [size, body] : bodies) {
            // A kind whose every message is large still gets its smallest one, within kLargest.
            if (n == 2 || (n > 0 && size > kSmall) || size > kLargest) break;
            Bytes seed;
            append(seed, {kind.first, body});
            write(corpus / ("ts_" + number(kind.first) + "_" + number(kind.second) + "_" + std::to_string(n++)), seed);
            ++seeds;
        }
    }
    for (const auto& [world, run] : runs) {
        write(corpus / ("ts_run_" + world), run);
        ++seeds;
    }
    std::printf("ambrel-fuzz-seeds: %zu seeds from %zu connections\n", seeds, files.size());
    return 0;
}
