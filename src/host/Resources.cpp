#include "host/Resources.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "host/Codec.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Texture.h"
#include "host/Thread.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kMaxResourceBytes = 64u << 20;

std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A file's bytes (none when it cannot be read), or only its first `limit` ones.
Bytes readAll(const fs::path& file, size_t limit = SIZE_MAX) {
    std::ifstream in(file, std::ios::binary);
    Bytes out;
    if (limit == SIZE_MAX) {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return out;
    }
    out.resize(limit);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(limit));
    out.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return out;
}

// Decoded pixels the image workers hold for pictures not drawn yet, in all. Past kAheadBytes they
// leave the rest waiting, to be decoded when drawn: a start that loads many pictures it does not
// show yet holds no more than that of them. Kept small: what is held until the map is drawn counts
// in the start menu's memory.
constexpr size_t kAheadBytes = 1u << 20;
std::atomic<size_t> heldAhead{0};

// One picture for the image worker: waiting, being decoded, or done. Whoever needs it first takes
// it: the main thread decodes a waiting one itself rather than wait behind others.
struct DecodeJob {
    enum class State { Waiting, Decoding, Done };
    std::mutex m;
    std::condition_variable cv;
    State state = State::Waiting;
    Bytes bytes;    // the file's bytes, or none: then they are read from `file` by whoever decodes
    fs::path file;
    std::optional<PixelBuffer> pixels;
    size_t decodedBytes = 0;  // of the picture once decoded
    bool counted = false;     // its pixels count in heldAhead

    ~DecodeJob() {
        if (counted) heldAhead -= decodedBytes;
    }

    // The worker: decodes the job unless it was taken already or the workers hold enough ahead.
    void run() {
        Bytes in;
        {
            std::lock_guard lock(m);
            if (state != State::Waiting) return;
            if (heldAhead.fetch_add(decodedBytes) + decodedBytes > kAheadBytes) {
                heldAhead -= decodedBytes;
                return;
            }
            counted = true;
            state = State::Decoding;
            in = std::move(bytes);
        }
        std::optional<PixelBuffer> out = decodeImage(in.empty() ? readAll(file) : in);
        {
            std::lock_guard lock(m);
            pixels = std::move(out);
            state = State::Done;
        }
        cv.notify_all();
    }

    // The pixels, decoded here when the worker has not started on them, else awaited.
    std::optional<PixelBuffer> take() {
        std::unique_lock lock(m);
        if (state == State::Waiting) {
            state = State::Done;
            Bytes in = std::move(bytes);
            lock.unlock();
            return decodeImage(in.empty() ? readAll(file) : in);
        }
        cv.wait(lock, [&] { return state == State::Done; });
        if (counted) {
            heldAhead -= decodedBytes;
            counted = false;
        }
        return std::move(pixels);
    }

    // The picture scaled to w x h, the job left as it is for the full-size picture: from the
    // pixels a worker decoded ahead, else decoded here.
    std::optional<PixelBuffer> scaled(int w, int h) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return state != State::Decoding; });
        if (state == State::Done) return pixels ? scalePixels(*pixels, w, h) : std::nullopt;
        const Bytes in = bytes;
        lock.unlock();
        return decodeImageScaled(in.empty() ? readAll(file) : in, w, h);
    }
};

// The pixels of an image file again, into a texture of its size (its GPU copy already has them).
void decodeFileInto(const fs::path& file, const std::string& name, Texture& t) {
    const std::optional<PixelBuffer> px = decodeImage(readAll(file));
    if (px && px->w == t.width() && px->h == t.height()) t.writePixels(px->px.data(), px->w, px->h, RowOrder::TopDown);
    else Log::warning("resources: " + name + " could not be read again");
}

}  // namespace

// The image workers: a few threads that decode the deferred pictures in the order they were
// loaded, so that most are ready by the time they are first drawn.
class Resources::Decoder {
public:
    static constexpr int kThreads = 3;
    Decoder() {
        for (int i = 0; i < kThreads; ++i) threads_.push_back(Thread::start("ImageDecode", [this] { run(); }, Priority::Below));
    }
    ~Decoder() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void add(std::shared_ptr<DecodeJob> job) {
        {
            std::lock_guard lock(m_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
                if (stop_) return;  // what is left is decoded by whoever draws it
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job->run();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<DecodeJob>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

Resources::~Resources() = default;

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        Log::warning("resources: no resource folder at " + root_.string());
        return;
    }
    // The walk's paths are the root's text, a separator and the relative path: that is cut out as
    // it is (a path object per file would cost the start time and memory for every resource).
    const std::string& rootText = root_.native();
    const size_t cut = rootText.size() + (rootText.empty() || rootText.back() == '/' ? 0 : 1);
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string& full = it->path().native();
        std::string rel = full.size() > cut && full.compare(0, rootText.size(), rootText) == 0
                              ? full.substr(cut)
                              : it->path().lexically_relative(root_).generic_string();
        std::string key = asciiLower(rel);
        const auto [pos, added] = index_.emplace(std::move(key), rel);
        if (!added)
            Log::warning("resources: " + rel + " differs from " + (root_ / pos->second).string() + " only in case");
    }
}

std::optional<std::string> Resources::normalise(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    if (p.empty() || p.find('\0') != std::string::npos) return std::nullopt;
    size_t start = 0;
    for (;;) {
        const size_t slash = p.find('/', start);
        const std::string_view seg = std::string_view(p).substr(start, slash == std::string::npos ? slash : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return p;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path) const {
    const auto norm = normalise(path);
    if (!norm) return std::nullopt;
    // The index is built once and never changes, so lookups need no lock.
    const auto it = index_.find(asciiLower(*norm));
    if (it == index_.end()) return std::nullopt;
    return root_ / it->second;
}

bool Resources::exists(std::string_view path) const { return locate(path).has_value(); }

std::optional<Bytes> Resources::readBytes(std::string_view path) const {
    const auto file = locate(path);
    if (!file) return std::nullopt;
    std::error_code ec;
    const uintmax_t size = fs::file_size(*file, ec);
    if (ec) return std::nullopt;
    if (size > kMaxResourceBytes) {
        Log::warning("resources: " + *normalise(path) + " is above 64 MiB, refused");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes out(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size())) return std::nullopt;
    return out;
}

TexturePtr Resources::loadTexture(std::string_view path) {
    std::string withExt(path);
    if (withExt.size() >= 4 && asciiLower(std::string_view(withExt).substr(withExt.size() - 4)) == ".png")
        withExt.resize(withExt.size() - 4);
    withExt += ".png";
    const auto norm = normalise(withExt);
    if (!norm) return nullptr;
    const std::string key = asciiLower(*norm);
    {
        std::lock_guard lock(mutex_);
        if (auto it = textures_.find(key); it != textures_.end()) {
            if (it->second && it->second->isAlive()) return it->second;
        }
    }
    const auto file = locate(*norm);
    if (!file) return nullptr;
    // The size from the header alone: the rest of the file is read by whoever decodes it, on an
    // image worker as a rule, so a start that loads many pictures reads few bytes of them.
    std::error_code ec;
    const uintmax_t fileSize = fs::file_size(*file, ec);
    if (ec) return nullptr;
    if (fileSize > kMaxResourceBytes) {
        Log::warning("resources: " + *norm + " is above 64 MiB, refused");
        return nullptr;
    }
    auto job = std::make_shared<DecodeJob>();
    int w = 0, h = 0;
    if (imageSize(readAll(*file, 64), w, h)) {
        job->file = *file;
    } else {
        auto bytes = readBytes(*norm);
        if (!bytes) return nullptr;
        if (!imageSize(*bytes, w, h)) {
            Log::warning("resources: " + *norm + " is not a readable image");
            return nullptr;
        }
        job->bytes = std::move(*bytes);
    }
    if (!hasSurface()) {
        Log::error("resources: no drawing surface for " + *norm);
        return nullptr;
    }
    TexturePtr tex = surface().createTexture(w, h);
    if (!tex) return nullptr;
    job->decodedBytes = size_t(w) * size_t(h) * sizeof(Rgba8);
    tex->defer([job, name = *norm, file = *file](Texture& t) {
        std::optional<PixelBuffer> px = job->take();
        // The decoded picture becomes the texture's pixels as it is: no second copy of it.
        if (!px || !t.adoptPixels(std::move(*px))) Log::warning("resources: " + name + " is not a readable image");
        t.commit();
        // Uploaded, the pixels go: the file has them, should they be read again.
        if (px) t.givePixelsBack([file, name](Texture& again) { decodeFileInto(file, name, again); });
    });
    tex->setScaledSource([job](int sw, int sh) { return job->scaled(sw, sh); });
    std::lock_guard lock(mutex_);
    if (!decoder_) decoder_ = std::make_unique<Decoder>();
    decoder_->add(job);
    textures_[key] = tex;
    return tex;
}

void Resources::releaseUnused() {
    std::lock_guard lock(mutex_);
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace host
