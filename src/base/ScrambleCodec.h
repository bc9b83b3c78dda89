#pragma once
// The scramble codec of stored texts and images: the keyed hex form in which the server list is
// stored and the start-up logs the built-in server, and the restoring of bit-flipped image bytes
// that the server and storage hand over while imageScramble is on. Storage, the image stores and
// the start-up use it from here; the automation's settings own the switch and reach all of it by
// their own names (ModSettings derives from this class).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ScrambleCodec {
public:
    // Image bytes from the server and from storage arrive bit-flipped (restoreImageBytes).
    inline static bool imageScramble = false;

    // The UTF-8 bytes, each combined with the key's byte at the same position modulo the key's
    // length, as two upper-case hex digits per byte with "-" between bytes.
    static std::string scrambleText(std::string_view text, std::string_view key);
    // The reverse; any malformed input (a non-hex digit, bytes that are not UTF-8, an empty key)
    // gives the empty text. A last odd digit is ignored.
    static std::string unscrambleText(std::string_view text, std::string_view key);
    // The key of the stored server list: the setting scramble_key.
    static std::string textKey();
    // When imageScramble is on, the lowest bit of every byte from size / 6 on is inverted.
    static std::vector<int8_t> restoreImageBytes(std::vector<int8_t> bytes);

    static void resetState() { imageScramble = false; }
};
