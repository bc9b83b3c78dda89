#pragma once
// Benchmarks that store data sets write them into a folder of their own, removed at exit, unless
// AMBREL_DATA_DIR names one: never into a real data root.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

inline void useTempDataDir() {
    if (std::getenv("AMBREL_DATA_DIR")) return;
    std::string tmpl = (std::filesystem::temp_directory_path() / "ambrel-bench-XXXXXX").string();
    const char* dir = mkdtemp(tmpl.data());
    if (!dir) return;
    setenv("AMBREL_DATA_DIR", dir, 1);
    static const struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } cleanup{dir};
}
