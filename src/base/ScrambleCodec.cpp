#include "base/ScrambleCodec.h"

#include <cstdint>

#include "host/Settings.h"

namespace {

constexpr const char* kDefaultTextKey = "Ov";

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string ScrambleCodec::scrambleText(std::string_view text, std::string_view key) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (key.empty()) return {};
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(static_cast<uint8_t>(text[i]) ^ static_cast<uint8_t>(key[i % key.size()]));
        if (i > 0) out += '-';
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

std::string ScrambleCodec::unscrambleText(std::string_view text, std::string_view key) {
    if (key.empty()) return {};
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text)
        if (c != '-') digits += c;
    std::string out;
    out.reserve(digits.size() / 2);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int hi = hexDigit(digits[i]), lo = hexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) return {};
        const size_t at = out.size();
        out += static_cast<char>(static_cast<uint8_t>((hi << 4) | lo) ^ static_cast<uint8_t>(key[at % key.size()]));
    }
    if (!isUtf8(out)) return {};
    return out;
}

std::string ScrambleCodec::textKey() {
    std::string key = host::setting("scramble_key");
    return key.empty() ? std::string(kDefaultTextKey) : key;
}

std::vector<int8_t> ScrambleCodec::restoreImageBytes(std::vector<int8_t> bytes) {
    if (!imageScramble) return bytes;
    for (size_t i = bytes.size() / 6; i < bytes.size(); ++i)
        bytes[i] = static_cast<int8_t>(static_cast<uint8_t>(bytes[i]) ^ 1u);
    return bytes;
}
