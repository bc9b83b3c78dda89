#pragma once
// The read-only packaged resources (build/assets). Lookup is ASCII case-insensitive through an
// index built at start; "\\" reads as "/", a leading "/" is dropped, "", "." and ".." segments are
// refused; files above 64 MiB are refused.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace host {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // Any thread.
    std::optional<Bytes> readBytes(std::string_view path) const;
    bool exists(std::string_view path) const;
    // Real file path of a resource (fonts, clips), or nullopt.
    std::optional<std::filesystem::path> locate(std::string_view path) const;
    // "res/x4/mainImage/abc" (a trailing ".png" is stripped, then ".png" added); cached while
    // referenced. Main thread only; nullptr when missing or when its header is unreadable. The
    // texture is sized from the header and deferred: the image worker decodes it meanwhile, and it
    // is made when first drawn or read (from the worker's pixels, or decoded then if the worker has
    // not reached it); one whose body does not decode stays transparent, with a warning.
    TexturePtr loadTexture(std::string_view path);
    // Drops cached textures nothing else references.
    void releaseUnused();

    const std::filesystem::path& root() const { return root_; }
    static std::optional<std::string> normalise(std::string_view path);

    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    class Decoder;
    std::unique_ptr<Decoder> decoder_;  // the image worker, started with the first picture

    std::filesystem::path root_;
    std::map<std::string, std::string> index_;  // lower-case relative path -> the file's relative path
    // Every texture loaded, until releaseUnused finds nobody else holding it.
    std::map<std::string, TexturePtr> textures_;
    mutable std::mutex mutex_;
};

}  // namespace host
