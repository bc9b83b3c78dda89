#pragma once
// Image decoding and encoding, base64, UTF-8/UTF-16 and NFC. Any thread.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace host {

// PNG or JPEG to RGBA8, top row first. The size is read from the header and refused above
// 4096x4096 (or input above 64 MiB) before decoding; any failure gives nullopt.
std::optional<PixelBuffer> decodeImage(std::span<const uint8_t> bytes);
// The picture decoded and scaled to w x h bilinearly, its full-size pixels never held beside a
// copy of them: SDL's software stretch, the very pixels of a plain scaled copy on its software
// renderer. nullopt as decodeImage, or for a size below 1 x 1 or above 4096 x 4096.
std::optional<PixelBuffer> decodeImageScaled(std::span<const uint8_t> bytes, int w, int h);
// A picture scaled to w x h the same way.
std::optional<PixelBuffer> scalePixels(const PixelBuffer& in, int w, int h);
// The size decodeImage would give, read from the header alone; false where it refuses the input
// before decoding.
bool imageSize(std::span<const uint8_t> bytes, int& w, int& h);
std::optional<Bytes> encodePng(const PixelBuffer& pixels);

// Standard alphabet, "=" padding, no line breaks. Decoding refuses any character outside the
// alphabet, bad padding, or a length that is not a multiple of 4.
std::string base64Encode(std::span<const uint8_t> bytes);
std::optional<Bytes> base64Decode(std::string_view text);

// Lone surrogates survive both directions as 3-byte sequences; other invalid UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Unicode NFC; invalid UTF-8 becomes U+FFFD.
std::string normalizeNfc(std::string_view utf8);
// True when normalizeNfc would give the text back unchanged, told without allocating: ASCII at
// once, other letters by one table look-up each (the table is built once, on first use). A text
// that may change (combining marks, letters that can combine with what comes before) reads false.
bool isNfc(std::string_view utf8);
// Normalises in place; a text that is already NFC is left as it is, without a copy.
void normalizeNfcInPlace(std::string& text);
// Unicode simple lower case, letter by letter; invalid UTF-8 becomes U+FFFD.
std::string lowerCase(std::string_view utf8);

}  // namespace host
