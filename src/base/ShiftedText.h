#pragma once
// The shifted text record of stored texts and request texts:
//   i16 shift, u16 length, body = UTF-8 of (every UTF-16 unit of base64(UTF-8 of the text) + shift).
// The writer draws the shift from 0..31999, so every shifted base64 unit stays below 0xD800 (never a
// surrogate), and refuses a body over 32767 bytes, so readers of a signed length read it too.
// The reader subtracts the shift modulo 65536, which also reads records of any other shift.
//
// Stored texts (local storage) take a form of their own, since their body may be far longer:
//   i16 marker -32768, i16 shift, i32 length, body (as above).
// The marker is a shift this writer never draws, and a stored text file holds one record only, so
// a record is in the stored form exactly when it starts with the marker and its i32 length covers
// the rest of the file; anything else is read as the record above (entries of older versions).
#include <cstdint>
#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shifted_text {

constexpr int32_t kMaxShift = 31999;
constexpr size_t kMaxBody = 32767;

// The body for a given shift (0..kMaxShift); throws CheckError when it would exceed kMaxBody.
std::string encodeBody(std::string_view text, int32_t shift);
// The text of a body; nullopt when it is not shifted base64 of UTF-8 bytes.
std::optional<std::string> decodeBody(std::string_view body, int32_t shift);
// A shift drawn uniformly from 0..kMaxShift. Any thread.
int32_t drawShift();

constexpr int16_t kStoredMarker = INT16_MIN;
// The longest stored text, in UTF-8 bytes.
constexpr size_t kMaxStoredText = 1u << 20;

// The whole stored record of a text; throws CheckError, before encoding anything, over kMaxStoredText.
std::vector<int8_t> storedRecord(std::string_view text, int32_t shift);
// The text of a whole stored file in either form; nullopt when it is neither.
std::optional<std::string> readStoredRecord(std::span<const int8_t> record);

}  // namespace shifted_text
