#include "host/Resources.h"

#include <fstream>
#include <system_error>

#include "host/Codec.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Texture.h"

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

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        Log::warning("resources: no resource folder at " + root_.string());
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string rel = it->path().lexically_relative(root_).generic_string();
        const auto [pos, added] = index_.emplace(asciiLower(rel), it->path());
        if (!added) Log::warning("resources: " + rel + " differs from " + pos->second.string() + " only in case");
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
    return it->second;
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
    const auto bytes = readBytes(*norm);
    if (!bytes) return nullptr;
    const auto pixels = decodeImage(*bytes);
    if (!pixels) {
        Log::warning("resources: " + *norm + " is not a readable image");
        return nullptr;
    }
    if (!hasSurface()) {
        Log::error("resources: no drawing surface for " + *norm);
        return nullptr;
    }
    TexturePtr tex = surface().createTexture(pixels->w, pixels->h);
    if (!tex) return nullptr;
    tex->writePixels(pixels->px.data(), pixels->w, pixels->h, RowOrder::TopDown);
    tex->commit();
    std::lock_guard lock(mutex_);
    textures_[key] = tex;
    return tex;
}

void Resources::releaseUnused() {
    std::lock_guard lock(mutex_);
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace host
