// Texts from outside (server texts, keyboards, clipboards) are cut, indexed and edited by
// characters: whatever their bytes, the character helpers keep every byte and count consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Utf8.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int32_t n = utf8::length(text);
    std::string joined;
    for (const std::string& c : utf8::chars(text)) joined += c;
    require(joined == text);
    require(int32_t(utf8::codePoints(text).size()) == n);
    for (int32_t cut : {-1, 0, n / 2, n - 1, n, n + 1}) {
        require(utf8::prefix(text, cut) + utf8::substring(text, cut, n) == text);
        require(utf8::length(utf8::prefix(text, cut)) == std::max(0, std::min(cut, n)));
        require(utf8::length(utf8::insertAt(text, cut, "\xE1\xBB\x87")) == n + 1);
        require(utf8::length(utf8::replaceAt(text, cut, "x")) == n);
        const std::string one = utf8::charAt(text, cut);
        require(one.empty() == (cut < 0 || cut >= n));
        require(one.empty() || utf8::length(one) == 1);
    }
    return 0;
}
