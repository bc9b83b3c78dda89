#include "base/ShiftedText.h"

#include <random>

#include "base/Checked.h"
#include "host/Codec.h"
#include "host/Crypto.h"

namespace shifted_text {
namespace {

// The UTF-16 units of a body made only of 1- to 3-byte sequences (every body this writer makes,
// lone surrogates included); false for anything else, which then takes the general conversion.
bool simpleUnits(std::string_view body, std::u16string& units) {
    units.resize(body.size());
    char16_t* out = units.data();
    const auto* p = reinterpret_cast<const uint8_t*>(body.data());
    const size_t n = body.size();
    for (size_t i = 0; i < n;) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            *out++ = b;
            i += 1;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            const auto u = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            if (u < 0x800) return false;  // overlong
            *out++ = u;
            i += 3;
        } else {
            return false;
        }
    }
    units.resize(static_cast<size_t>(out - units.data()));
    return true;
}

// The body of any length; encodeBody adds the limit of the plain record.
std::string encodeAnyBody(std::string_view text, int32_t shift) {
    if (shift < 0 || shift > kMaxShift) throw CheckError("text shift out of range");
    const std::string b64 =
        host::base64Encode({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // Base64 units are ASCII: each becomes one code point below 0xD800, 1 to 3 UTF-8 bytes.
    // The width is the same for every unit unless the shifted range crosses 0x80 or 0x800.
    std::string body(b64.size() * 3, '\0');
    char* out = body.data();
    for (char c : b64) {
        const uint32_t u = static_cast<uint8_t>(c) + static_cast<uint32_t>(shift);
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    body.resize(static_cast<size_t>(out - body.data()));
    return body;
}

int32_t bigEndian(std::span<const int8_t> b, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    if (width == 2) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(v);
}

void putBigEndian(std::vector<int8_t>& out, uint32_t v, size_t width) {
    for (size_t i = width; i-- > 0;) out.push_back(static_cast<int8_t>(static_cast<uint8_t>(v >> (8 * i))));
}

}  // namespace

std::string encodeBody(std::string_view text, int32_t shift) {
    std::string body = encodeAnyBody(text, shift);
    if (body.size() > kMaxBody) throw CheckError("text record too long");
    return body;
}

std::vector<int8_t> storedRecord(std::string_view text, int32_t shift) {
    if (text.size() > kMaxStoredText) throw CheckError("stored text too long");
    const std::string body = encodeAnyBody(text, shift);
    std::vector<int8_t> out;
    out.reserve(8 + body.size());
    putBigEndian(out, static_cast<uint16_t>(kStoredMarker), 2);
    putBigEndian(out, static_cast<uint32_t>(shift), 2);
    putBigEndian(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), reinterpret_cast<const int8_t*>(body.data()),
               reinterpret_cast<const int8_t*>(body.data()) + body.size());
    return out;
}

std::optional<std::string> readStoredRecord(std::span<const int8_t> record) {
    const auto bodyOf = [&](size_t at, size_t length) {
        return std::string_view(reinterpret_cast<const char*>(record.data()) + at, length);
    };
    if (record.size() >= 8 && bigEndian(record, 0, 2) == kStoredMarker) {
        const int32_t length = bigEndian(record, 4, 4);
        if (length >= 0 && static_cast<size_t>(length) == record.size() - 8)
            return decodeBody(bodyOf(8, static_cast<size_t>(length)), bigEndian(record, 2, 2));
    }
    // The plain record: a negative length or bytes missing are damage.
    if (record.size() < 4) return std::nullopt;
    const int32_t length = bigEndian(record, 2, 2);
    if (length < 0 || static_cast<size_t>(length) > record.size() - 4) return std::nullopt;
    return decodeBody(bodyOf(4, static_cast<size_t>(length)), bigEndian(record, 0, 2));
}

std::optional<std::string> decodeBody(std::string_view body, int32_t shift) {
    std::u16string units;
    if (!simpleUnits(body, units)) units = host::utf8ToUtf16(body);
    std::string b64(units.size(), '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const uint16_t u = static_cast<uint16_t>(units[i] - static_cast<uint16_t>(shift));
        if (u > 0x7F) return std::nullopt;  // not base64 whatever it decodes to
        b64[i] = static_cast<char>(u);
    }
    std::optional<host::Bytes> raw = host::base64Decode(b64);
    if (!raw) return std::nullopt;
    return std::string(raw->begin(), raw->end());
}

int32_t drawShift() {
    thread_local std::mt19937 gen(host::randomU32());
    std::uniform_int_distribution<int32_t> dist(0, kMaxShift);
    return dist(gen);
}

}  // namespace shifted_text
