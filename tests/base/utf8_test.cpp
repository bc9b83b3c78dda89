/*
 * Checks that the utf8 helpers count and cut by character, not by byte, on valid text, broken
 * bytes and out-of-range positions. Most tests share kViet, whose third character takes three
 * bytes, so byte and character positions differ from there on. The broken-byte test shows that
 * cutting keeps bad bytes as they are, while decoding and lower-casing turn them into U+FFFD.
 */
#include <gtest/gtest.h>

#include "base/Utf8.h"

namespace {

// "Việt" in NFC: V, i, ệ (3 bytes), t.
const std::string kViet = "Vi\xE1\xBB\x87t";

TEST(Utf8, CountsIndexesAndCutsCharactersNotBytes) {
    EXPECT_EQ(kViet.size(), 6u);
    EXPECT_EQ(utf8::length(kViet), 4);
    EXPECT_EQ(utf8::length(""), 0);
    EXPECT_EQ(utf8::charAt(kViet, 2), "\xE1\xBB\x87");
    EXPECT_EQ(utf8::codePointAt(kViet, 2), U'\u1EC7');
    EXPECT_EQ(utf8::charAt(kViet, 4), "");
    EXPECT_EQ(utf8::charAt(kViet, -1), "");
    EXPECT_EQ(utf8::prefix(kViet, 3), "Vi\xE1\xBB\x87");
    EXPECT_EQ(utf8::prefix(kViet, 99), kViet);
    EXPECT_EQ(utf8::prefix(kViet, 0), "");
    EXPECT_EQ(utf8::substring(kViet, 2, 4), "\xE1\xBB\x87t");
    EXPECT_EQ(utf8::substring(kViet, 3, 2), "");
    // The three characters before index 3 take 1 + 1 + 3 = 5 bytes.
    EXPECT_EQ(utf8::byteOffset(kViet, 3), 5u);
    EXPECT_EQ(utf8::chars(kViet), (std::vector<std::string>{"V", "i", "\xE1\xBB\x87", "t"}));
}

TEST(Utf8, InsertsAndReplacesWholeCharacters) {
    EXPECT_EQ(utf8::insertAt(kViet, 3, "x"), "Vi\xE1\xBB\x87xt");
    // insertAt clamps its position to the nearest end, whereas replaceAt, below, leaves the text
    // unchanged when the index is out of range.
    EXPECT_EQ(utf8::insertAt(kViet, 99, "!"), kViet + "!");
    EXPECT_EQ(utf8::insertAt(kViet, -5, "!"), "!" + kViet);
    EXPECT_EQ(utf8::replaceAt(kViet, 2, "e"), "Viet");
    EXPECT_EQ(utf8::replaceAt(kViet, 4, "e"), kViet);
}

TEST(Utf8, BrokenBytesCountAsOneCharacterEach) {
    // A lone continuation byte, a truncated 3-byte lead, an overlong "/" and an encoded surrogate.
    const std::string broken = std::string("a\x80") + "\xE1\xBB" + "\xC0\xAF" + "\xED\xA0\x80";
    EXPECT_EQ(utf8::length(broken), 1 + 1 + 2 + 2 + 3);
    EXPECT_EQ(utf8::codePointAt(broken, 1), U'\uFFFD');
    // Cutting and re-joining never changes the bytes.
    std::string joined;
    for (const std::string& c : utf8::chars(broken)) joined += c;
    EXPECT_EQ(joined, broken);
    EXPECT_EQ(utf8::prefix(broken, 2), "a\x80");
}

TEST(Utf8, EncodesEveryRange) {
    // One code point for each encoded length, from one byte to four.
    for (char32_t cp : {U'A', U'\u00E1', U'\u1EF9', U'\U0001F600'}) {
        const std::string s = utf8::encode(cp);
        EXPECT_EQ(utf8::length(s), 1);
        EXPECT_EQ(utf8::codePoints(s), std::vector<char32_t>{cp});
    }
    // Surrogates and values above U+10FFFF have no valid encoding, so the bytes of U+FFFD come
    // out.
    EXPECT_EQ(utf8::encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8, LowerCasesEveryScriptAndLeavesOtherCharactersAsTheyAre) {
    struct Case {
        const char* text;
        const char* want;
    };
    // Sigma at the end of a word becomes σ, not ς, as each character is mapped without its
    // neighbours. The × sits among the Latin-1 capitals but is no letter and must stay.
    for (const Case& c : {Case{"Làng SƯƠNG MỜ", "làng sương mờ"}, Case{"ĐẢO VỎ ỐC", "đảo vỏ ốc"},
                          Case{"ĐỀN GIÓ LẠNH, ƠN TRỜI", "đền gió lạnh, ơn trời"}, Case{"ŸÀÞ × ĲŁŽ", "ÿàþ × ĳłž"},
                          Case{"ΔΣ ΛΙΜΝΗ ЁЖ ОЗЕРО", "δσ λιμνη ёж озеро"}, Case{"山川 123 !?", "山川 123 !?"}}) {
        EXPECT_EQ(utf8::toLower(c.text), c.want) << c.text;
    }
    // Broken bytes become the replacement character.
    const std::string broken = std::string("A\x80") + "\xC3";
    EXPECT_EQ(utf8::toLower(broken), "a\uFFFD\uFFFD");
}

TEST(Utf8, TrimDropsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(utf8::trim(" \t\r\n Đồi sỏi \x01"), "Đồi sỏi");
    EXPECT_EQ(utf8::trim("a  b"), "a  b");
    EXPECT_EQ(utf8::trim(" \t "), "");
}

}  // namespace
