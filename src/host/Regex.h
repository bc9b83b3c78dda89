#pragma once
#include <optional>
#include <regex>
#include <string_view>

namespace host {

// Whole-text match; "\A" and "\z" anchors are dropped. Texts over 1024 bytes never match.
class Regex {
public:
    static std::optional<Regex> compile(std::string_view pattern);
    bool fullMatch(std::string_view text) const;

private:
    explicit Regex(std::regex re) : re_(std::move(re)) {}
    std::regex re_;
};

}  // namespace host
