// Writes the packaged resources into the output folder.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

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
    fs::create_directories(out / "FontSys");
    fs::create_directories(out / "ivraui/font");
    const std::pair<const char*, const char*> map[] = {
        {"DejaVuSansCondensed-Bold.ttf", "FontSys/barmeneb.ttf"},
        {"DejaVuSansCondensed.ttf", "FontSys/chelthm.ttf"},
        {"DejaVuSans-Bold.ttf", "FontSys/staccato.ttf"},
        {"DejaVuSans-Bold.ttf", "ivraui/font/Saira-Bold.ttf"},
    };
    for (auto [from, to] : map) {
        std::error_code ec;
        fs::copy_file(fonts / from, out / to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "assetgen: cannot copy " << from << ": " << ec.message() << "\n";
            return 1;
        }
    }
    return 0;
}
