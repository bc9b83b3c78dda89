/*
 * Locates the data and resource directories and answers setting look-ups by key. The constructor
 * parses ambrel.conf once into file_, keyed in lower case; after that get consults the
 * environment, then file_, then the caller's default, and getInt parses what get returns.
 * Environment variables are read again at each look-up, while later edits to the file are not
 * seen.
 */
#include "host/Config.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "host/Log.h"

namespace host {
namespace {

// An empty variable counts as unset, so "AMBREL_X=" on a command line restores the default.
const char* envValue(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string envName(std::string_view key) {
    std::string out = "AMBREL_";
    for (char c : key) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::filesystem::path homeDir() {
    if (const char* h = envValue("HOME")) return h;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    // A user without an entry also returns 0, with found left null. pw_dir points into buf, so the
    // path has to be built from it before this function returns.
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path resolveDataRoot() {
    if (const char* d = envValue("AMBREL_DATA_DIR")) return d;
    if (const char* x = envValue("XDG_DATA_HOME")) {
        std::filesystem::path p(x);
        if (p.is_absolute()) return p / "ambrel";  // relative values are invalid and ignored
    }
    return homeDir() / ".local" / "share" / "ambrel";
}

std::filesystem::path resolveResourceRoot() {
    if (const char* r = envValue("AMBREL_RES_DIR")) return r;
    std::filesystem::path base;
    // SDL allocates this string, so it is copied into base and then freed.
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    } else {
        base = std::filesystem::current_path();
    }
    return base / "assets";
}

Config::Config(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {
    // The parameter has been moved from by now, so the member is used.
    std::ifstream in(dataRoot_ / "ambrel.conf");
    if (!in) return;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // A "#" after white space starts a comment; inside a value (an address fragment) it stays.
        for (size_t i = 1; i < line.size(); ++i) {
            // "a = b#c # d" is cut at the second "#" and keeps "b#c".
            if (line[i] == '#' && std::isspace(static_cast<unsigned char>(line[i - 1]))) {
                line = trim(line.substr(0, i));
                break;
            }
        }
        // The first "=" splits the line, so a value may contain more of them.
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
        if (key.empty()) {
            Log::warning("ambrel.conf: line " + std::to_string(lineNo) + " is not key = value, ignored");
            continue;
        }
        // A repeated key keeps its last value. An empty value is stored too, and get then returns
        // it instead of the default.
        file_[lower(key)] = std::string(trim(line.substr(eq + 1)));
    }
}

std::string Config::get(std::string_view key, std::string def) const {
    // The data root is where ambrel.conf lives, so only the environment can choose it.
    if (lower(key) == "data_dir") return dataRoot_.string();
    if (const char* v = envValue(envName(key).c_str())) return v;
    if (auto it = file_.find(lower(key)); it != file_.end()) return it->second;
    return def;
}

int Config::getInt(std::string_view key, int def) const {
    const std::string text = get(key, "");
    const std::string_view t = trim(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text must be a number in int range: "12px", "+5" and "99999999999" give
    // def, while "-3" is accepted.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return def;
    return value;
}

}  // namespace host
