// Writes every packaged resource into the output folder: ambrel-assetgen --out DIR --fonts DEJAVU_DIR.
// The generators live one per area (FontAssets.cpp, SoundAssets.cpp, ...) and register themselves.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "Generator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path out, fonts;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--fonts") == 0) fonts = argv[i + 1];
    }
    if (out.empty() || fonts.empty()) {
        std::cerr << "usage: ambrel-assetgen --out DIR --fonts DEJAVU_DIR\n";
        return 2;
    }
    assetgen::Context ctx(out, fonts);
    for (const auto& g : assetgen::generators()) {
        if (!g.fn(ctx)) {
            std::cerr << "assetgen: generator " << g.name << " failed\n";
            return 1;
        }
    }
    return 0;
}
