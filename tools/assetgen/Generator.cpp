/*
 * Collects generators while static objects are being constructed, and gives them a context that
 * puts their output on disk. Text, pictures and fonts are all turned into bytes and go through
 * writeFile, so they share its folder creation, temporary file and count.
 */
#include "Generator.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "host/Codec.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// The local static is built on first call, so registrars in other source files can run in any
// initialization order.
std::vector<Generator>& registry() {
    static std::vector<Generator> all;
    return all;
}

}  // namespace

Registrar::Registrar(const char* name, GenerateFn fn) { registry().push_back({name, fn}); }

std::vector<Generator> generators() {
    std::vector<Generator> all = registry();
    // Sorts a copy; registration order depends on how the program is linked.
    std::sort(all.begin(), all.end(), [](const Generator& a, const Generator& b) { return a.name < b.name; });
    return all;
}

Context::Context(fs::path out, fs::path fonts) : out_(std::move(out)), fonts_(std::move(fonts)) {}

bool Context::writeFile(std::string_view relPath, std::span<const uint8_t> bytes) {
    const fs::path target = out_ / fs::path(std::string(relPath));
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        std::cerr << "assetgen: cannot create folder for " << relPath << ": " << ec.message() << "\n";
        return false;
    }
    // For "a/b.png" the bytes go to "a/b.png.tmp" first, so a failed write leaves an existing
    // target intact.
    const fs::path tmp = target.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors before the check, which also catches a failed
        // open. The block then closes the file before the rename.
        f.flush();
        if (!f) {
            std::cerr << "assetgen: cannot write " << relPath << "\n";
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        std::cerr << "assetgen: cannot write " << relPath << ": " << ec.message() << "\n";
        return false;
    }
    ++written_;
    return true;
}

bool Context::writeText(std::string_view relPath, std::string_view text) {
    return writeFile(relPath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Context::writePng(std::string_view relPath, const host::PixelBuffer& picture) {
    const auto png = host::encodePng(picture);
    if (!png) {
        std::cerr << "assetgen: cannot encode " << relPath << "\n";
        return false;
    }
    return writeFile(relPath, *png);
}

bool Context::copyFont(std::string_view fontFile, std::string_view relPath) {
    std::ifstream f(fonts_ / fs::path(std::string(fontFile)), std::ios::binary);
    if (!f) {
        std::cerr << "assetgen: cannot read font " << fontFile << "\n";
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return writeFile(relPath, bytes);
}

}  // namespace assetgen
