#pragma once
// Characters of UTF-8 text: lengths, indices and cuts count code points, never bytes, so a caret or
// a length limit never splits a Vietnamese letter. A byte that does not start a well-formed
// sequence counts as one character of its own (texts are normalised to NFC where they enter, so
// this only keeps broken input from growing or shrinking on a cut).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

// Bytes of the character that starts at byte pos (1 to 4; 0 at or past the end).
size_t charBytes(std::string_view text, size_t pos);
// Number of characters.
int32_t length(std::string_view text);
// Byte offset of character index; the text's size for an index at or past the end, 0 below 0.
size_t byteOffset(std::string_view text, int32_t index);
// The first count characters (all of them when count is at least the length; "" below 1).
std::string prefix(std::string_view text, int32_t count);
// Characters begin (inclusive) to end (exclusive), both clamped to 0..length.
std::string substring(std::string_view text, int32_t begin, int32_t end);
// Character index as text; "" outside the text.
std::string charAt(std::string_view text, int32_t index);
// Code point of character index; 0 outside the text, U+FFFD for a broken byte.
char32_t codePointAt(std::string_view text, int32_t index);
// The text split into its characters.
std::vector<std::string> chars(std::string_view text);
// The code points of the text (U+FFFD for each broken byte).
std::vector<char32_t> codePoints(std::string_view text);
// UTF-8 of one code point (U+FFFD for surrogates and values above U+10FFFF).
std::string encode(char32_t codePoint);
// The text with piece inserted before character index (clamped to 0..length).
std::string insertAt(std::string_view text, int32_t index, std::string_view piece);
// The text with character index replaced by piece; unchanged when index is outside the text.
std::string replaceAt(std::string_view text, int32_t index, std::string_view piece);
// The text without the blanks and control characters (up to U+0020) at both ends.
std::string trim(std::string_view text);
// The text in Unicode simple lower case (Vietnamese letters included); a broken byte becomes
// U+FFFD.
std::string toLower(std::string_view text);

}  // namespace utf8
