// ambrel-fuzz-seeds FRAMES_DIR CORPUS_DIR: picks the dispatcher's fuzz seeds from the frames the
// test server wrote down (--record, one *.frames file per game connection: i8 code, u16 length,
// payload). For every code and first byte the two smallest distinct messages become a seed of
// their own, "ts_<code>_<byte>_<n>"; the world frames of each world, from its first map change on,
// one run seed "ts_run_<world>" of at most 16 KB. Earlier "ts_" seeds are replaced; the corpus's
// other seeds stay. The same frames give the same seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

struct Frame {
    int8_t cmd;
    Bytes body;
};

constexpr size_t kSmall = 4096, kRunBytes = 16 * 1024;
constexpr int8_t kMapChange = -24;

std::vector<Frame> readFrames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<Frame> frames;
    for (size_t at = 0; at + 3 <= bytes.size();) {
        const size_t n = std::min(size_t(bytes[at + 1]) << 8 | bytes[at + 2], bytes.size() - at - 3);
        frames.push_back({int8_t(bytes[at]), Bytes(bytes.begin() + ptrdiff_t(at + 3), bytes.begin() + ptrdiff_t(at + 3 + n))});
        at += 3 + n;
    }
    return frames;
}

void append(Bytes& out, const Frame& f) {
    out.push_back(uint8_t(f.cmd));
    out.push_back(uint8_t(f.body.size() >> 8));
    out.push_back(uint8_t(f.body.size() & 0xFF));
    out.insert(out.end(), f.body.begin(), f.body.end());
}

void write(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string number(int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); }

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
    for (const fs::path& file : files) {
        const std::vector<Frame> frames = readFrames(file);
        for (const Frame& f : frames) byKind[{f.cmd, f.body.empty() ? -1 : int(f.body[0])}].insert({f.body.size(), f.body});
        const std::string name = file.filename().string();
        const std::string world = name.substr(0, name.find('-'));
        const auto map = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.cmd == kMapChange; });
        if (map == frames.end() || runs.count(world)) continue;
        Bytes run;
        for (auto it = map; it != frames.end() && run.size() < kRunBytes; ++it)
            if (it->body.size() <= kSmall) append(run, *it);
        runs[world] = std::move(run);
    }

    for (const auto& e : fs::directory_iterator(corpus))
        if (e.path().filename().string().rfind("ts_", 0) == 0) fs::remove(e.path());
    size_t seeds = 0;
    for (const auto& [kind, bodies] : byKind) {
        int n = 0;
        for (const auto& [size, body] : bodies) {
            // A kind whose every message is large still gets its smallest one.
            if (n == 2 || (n > 0 && size > kSmall)) break;
            Bytes seed;
            append(seed, {int8_t(kind.first), body});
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
