#include "base/Utf8.h"

#include "host/Codec.h"

namespace utf8 {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length and value of a well-formed sequence at pos, or 0 when the byte there starts none.
size_t decode(std::string_view text, size_t pos, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t n = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + n > text.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(b)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return n;
}

}  // namespace

size_t charBytes(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    char32_t cp = 0;
    const size_t n = decode(text, pos, cp);
    return n == 0 ? 1 : n;
}

int32_t length(std::string_view text) {
    int32_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charBytes(text, pos)) ++count;
    return count;
}

size_t byteOffset(std::string_view text, int32_t index) {
    size_t pos = 0;
    for (int32_t i = 0; i < index && pos < text.size(); ++i) pos += charBytes(text, pos);
    return pos;
}

std::string prefix(std::string_view text, int32_t count) {
    return std::string(text.substr(0, byteOffset(text, count)));
}

std::string substring(std::string_view text, int32_t begin, int32_t end) {
    if (end <= begin) return {};
    const size_t from = byteOffset(text, begin);
    const size_t to = byteOffset(text, end);
    return std::string(text.substr(from, to - from));
}

std::string charAt(std::string_view text, int32_t index) {
    if (index < 0) return {};
    const size_t pos = byteOffset(text, index);
    return std::string(text.substr(pos, charBytes(text, pos)));
}

char32_t codePointAt(std::string_view text, int32_t index) {
    if (index < 0) return 0;
    const size_t pos = byteOffset(text, index);
    if (pos >= text.size()) return 0;
    char32_t cp = 0;
    return decode(text, pos, cp) == 0 ? U'\uFFFD' : cp;
}

std::vector<std::string> chars(std::string_view text) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = charBytes(text, pos);
        out.emplace_back(text.substr(pos, n));
        pos += n;
    }
    return out;
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const size_t n = decode(text, pos, cp);
        out.push_back(n == 0 ? U'\uFFFD' : cp);
        pos += n == 0 ? 1 : n;
    }
    return out;
}

std::string encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string insertAt(std::string_view text, int32_t index, std::string_view piece) {
    const size_t pos = byteOffset(text, index);
    std::string out(text.substr(0, pos));
    out += piece;
    out += text.substr(pos);
    return out;
}

std::string replaceAt(std::string_view text, int32_t index, std::string_view piece) {
    if (index < 0) return std::string(text);
    const size_t pos = byteOffset(text, index);
    if (pos >= text.size()) return std::string(text);
    std::string out(text.substr(0, pos));
    out += piece;
    out += text.substr(pos + charBytes(text, pos));
    return out;
}

std::string trim(std::string_view text) {
    size_t from = 0, to = text.size();
    while (from < to && static_cast<unsigned char>(text[from]) <= 0x20) ++from;
    while (to > from && static_cast<unsigned char>(text[to - 1]) <= 0x20) --to;
    return std::string(text.substr(from, to - from));
}

std::string toLower(std::string_view text) { return host::lowerCase(text); }

}  // namespace utf8
