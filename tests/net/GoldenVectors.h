#pragma once
// Wire bytes worked out by hand from the frame layout: command byte, u16 (or u24 for the bulk
// commands) big-endian length, payload, all XORed with the rolling key after the key exchange.
// The client's codec and the test server's own codec are both checked against this one table.
#include <string>
#include <vector>

namespace golden {

struct FrameCase {
    const char* name;
    std::vector<int> cmds;          // frames in order, sharing one key stream
    std::vector<std::string> payloads;  // hex, one per frame
    std::string key;                // hex; "" = no key
    std::string wire;               // hex of all frames
};

inline const std::vector<FrameCase>& frames() {
    static const std::vector<FrameCase> cases = {
        {"plain short", {44}, {"010203"}, "", "2c0003010203"},
        {"plain empty", {-39}, {""}, "", "d90000"},
        {"plain long length", {-87}, {"01"}, "", "a9000001" "01"},
        {"key frame plain", {-27}, {"02aabb"}, "", "e5000302aabb"},
        {"keyed short", {75}, {"0001"}, "5a3c", "113c583c5b"},
        {"key runs across frames", {1, 2}, {"", "ff"}, "010203", "000203030202fe"},
        {"keyed long length", {66}, {"aabbcc"}, "0f", "4d0f0f0ca5b4c3"},
        {"negative command, 255-byte length", {-1}, {std::string(510, 'e')}, "", "ff00ff" + std::string(510, 'e')},
    };
    return cases;
}

// One shifted text record per row: text, shift, the record's bytes (i16 shift, u16 count, body).
struct TextCase {
    const char* text;
    int shift;
    std::string record;
};

inline const std::vector<TextCase>& texts() {
    static const std::vector<TextCase> cases = {
        {"A", 1, "0001" "0004" "52523e3e"},                      // "QQ==" + 1
        {"A", 1000, "03e8" "0008" "d0b9d0b9d0a5d0a5"},           // U+0439 U+0439 U+0425 U+0425
        {"", 7, "0007" "0000"},
    };
    return cases;
}

inline std::string stripSpaces(std::string s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

}  // namespace golden
