#include "host/Regex.h"

#include <string>

namespace host {
namespace {
constexpr size_t kMaxText = 1024;
}

std::optional<Regex> Regex::compile(std::string_view pattern) {
    // ECMAScript has no \A and \z; regex_match anchors the whole text anyway.
    if (pattern.substr(0, 2) == "\\A") pattern.remove_prefix(2);
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == "\\z") pattern.remove_suffix(2);
    try {
        return Regex(std::regex(std::string(pattern), std::regex::ECMAScript));
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

bool Regex::fullMatch(std::string_view text) const {
    if (text.size() > kMaxText) return false;
    try {
        return std::regex_match(text.begin(), text.end(), re_);
    } catch (const std::regex_error&) {  // complexity or stack limits
        return false;
    }
}

}  // namespace host
