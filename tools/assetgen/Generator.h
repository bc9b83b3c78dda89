#pragma once
// The asset generator's registry. Each area of the client has its own source file that registers
// one generator (ASSETGEN_REGISTER); main runs every generator, in name order, into --out.
// Generators must be deterministic: no clock, no system randomness, no files but the fonts.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Types.h"

namespace assetgen {

class Context {
public:
    Context(std::filesystem::path out, std::filesystem::path fonts);

    const std::filesystem::path& out() const { return out_; }
    const std::filesystem::path& fonts() const { return fonts_; }

    // Writes out/relPath (folders created). False, with a line on stderr, on failure.
    bool writeFile(std::string_view relPath, std::span<const uint8_t> bytes);
    bool writeText(std::string_view relPath, std::string_view text);
    // Encodes the picture as PNG (host::encodePng) and writes it.
    bool writePng(std::string_view relPath, const host::PixelBuffer& picture);
    // Copies a file of the fonts folder to out/relPath.
    bool copyFont(std::string_view fontFile, std::string_view relPath);

    int filesWritten() const { return written_; }

private:
    std::filesystem::path out_, fonts_;
    int written_ = 0;
};

using GenerateFn = bool (*)(Context&);

struct Generator {
    std::string name;
    GenerateFn fn;
};

// Every registered generator, sorted by name.
std::vector<Generator> generators();

struct Registrar {
    Registrar(const char* name, GenerateFn fn);
};

}  // namespace assetgen

#define ASSETGEN_CONCAT2(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT2(a, b)
// Registers fn under name; use once per generator at namespace scope.
#define ASSETGEN_REGISTER(name, fn) \
    static const ::assetgen::Registrar ASSETGEN_CONCAT(assetgenRegistrar_, __LINE__)(name, fn)
