#include "base/ShiftedText.h"

#include <random>

#include "base/Checked.h"
#include "host/Codec.h"
#include "host/Crypto.h"

namespace shifted_text {

std::string encodeBody(std::string_view text, int32_t shift) {
    if (shift < 0 || shift > kMaxShift) throw CheckError("text shift out of range");
    const std::string b64 =
        host::base64Encode({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // Base64 units are ASCII: each becomes one code point below 0xD800, 1 to 3 UTF-8 bytes.
    std::u16string units(b64.size(), u'\0');
    for (size_t i = 0; i < b64.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(b64[i]) + shift);
    std::string body = host::utf16ToUtf8(units);
    if (body.size() > kMaxBody) throw CheckError("text record too long");
    return body;
}

std::optional<std::string> decodeBody(std::string_view body, int32_t shift) {
    std::u16string units = host::utf8ToUtf16(body);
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
