#pragma once
#include <optional>
#include <string>

namespace host {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // UTF-8; nullopt when empty or failed. The contents are never logged.
    virtual std::optional<std::string> text() const = 0;
};

}  // namespace host
