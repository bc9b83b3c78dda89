#pragma once
// Deployment settings: AMBREL_<KEY> in the environment wins over "key = value" lines of ambrel.conf
// in the data root. No player or device secret is ever a setting.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace host {

// The data root: AMBREL_DATA_DIR, else $XDG_DATA_HOME/ambrel, else $HOME/.local/share/ambrel.
std::filesystem::path resolveDataRoot();
// The resource root: AMBREL_RES_DIR, else assets/ beside the executable.
std::filesystem::path resolveResourceRoot();

class Config {
public:
    // Reads <dataRoot>/ambrel.conf once (a missing file is fine).
    explicit Config(std::filesystem::path dataRoot);
    std::string get(std::string_view key, std::string def) const;
    int getInt(std::string_view key, int def) const;
    const std::filesystem::path& dataRoot() const { return dataRoot_; }

private:
    std::filesystem::path dataRoot_;
    std::map<std::string, std::string, std::less<>> file_;
};

}  // namespace host
