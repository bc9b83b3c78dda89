#pragma once
// The shifted text record of stored texts and request texts:
//   i16 shift, u16 length, body = UTF-8 of (every UTF-16 unit of base64(UTF-8 of the text) + shift).
// The writer draws the shift from 0..31999, so every shifted base64 unit stays below 0xD800 (never a
// surrogate), and refuses a body over 32767 bytes, so readers of a signed length read it too.
// The reader subtracts the shift modulo 65536, which also reads records of any other shift.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shifted_text {

constexpr int32_t kMaxShift = 31999;
constexpr size_t kMaxBody = 32767;

// The body for a given shift (0..kMaxShift); throws CheckError when it would exceed kMaxBody.
std::string encodeBody(std::string_view text, int32_t shift);
// The text of a body; nullopt when it is not shifted base64 of UTF-8 bytes.
std::optional<std::string> decodeBody(std::string_view body, int32_t shift);
// A shift drawn uniformly from 0..kMaxShift. Any thread.
int32_t drawShift();

}  // namespace shifted_text
