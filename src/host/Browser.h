#pragma once
#include <string_view>

namespace host {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens only absolute http:// or https:// addresses of at most 2048 bytes without spaces or
    // control characters; anything else is refused (false, only the scheme is logged).
    virtual bool open(std::string_view url) = 0;
};

// The rule above, shared by the real browser and its test double.
bool isOpenableUrl(std::string_view url);

}  // namespace host
