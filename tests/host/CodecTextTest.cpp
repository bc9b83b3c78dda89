// Text codecs: base64, UTF-8/UTF-16 and NFC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Codec.h"

#include <utf8proc.h>

namespace {

host::Bytes bytesOf(std::string_view s) { return host::Bytes(s.begin(), s.end()); }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        std::string plain, encoded;
    } cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"}, {std::string("\0\0", 2), "AAA="},
        {"Việt", "Vmnhu4d0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::base64Encode(bytesOf(c.plain)), c.encoded) << c.encoded;
        EXPECT_EQ(host::base64Decode(c.encoded), bytesOf(c.plain)) << c.encoded;
    }
    host::Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
    const std::string long64 = host::base64Encode(all);
    EXPECT_EQ(long64.find('\n'), std::string::npos);  // no line breaks
    EXPECT_EQ(host::base64Decode(long64), all);
}

TEST(Base64, RefusesAnythingOutsideTheStrictForm) {
    for (const char* bad : {"Zg=", "Zg", "Zm9vY", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm9v ",
                            "Zm-v", "Zm_v", "Zm9v\r\nYmFy", "Zm=v", "Zm9v====", "é==="}) {
        EXPECT_EQ(host::base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(Utf16, ConvertsBothWaysAndKeepsLoneSurrogates) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"Tiếng Việt", u"Ti\u1EBFng Vi\u1EC7t"},
        {"Đ ư ơ ạ", u"\u0110 \u01B0 \u01A1 \u1EA1"},
        {"\xF0\x9F\x99\x82", u"\xD83D\xDE42"},               // a pair for U+1F642
        {"\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},  // lone high surrogate
        {"a\xED\xB0\x80z", u"a\xDC00z"},                      // lone low surrogate
        {"\xED\xB0\x80\xED\xA0\x80", u"\xDC00\xD800"},        // reversed: two lone units
        {std::string("\0x", 2), std::u16string(u"\0x", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(host::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // Every unit, surrogates included, survives UTF-16 -> UTF-8 -> UTF-16 (the shifted text record).
    std::u16string everyUnit;
    for (uint32_t u = 1; u <= 0xFFFF; u += 7) everyUnit += char16_t(u);
    everyUnit += char16_t(0xDBFF);  // a high surrogate at the very end
    EXPECT_EQ(host::utf8ToUtf16(host::utf16ToUtf8(everyUnit)), everyUnit);
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    const std::u16string fffd(1, char16_t(0xFFFD));
    EXPECT_EQ(host::utf8ToUtf16("a\x80z"), u"a" + fffd + u"z");
    EXPECT_EQ(host::utf8ToUtf16("\xC3"), fffd);
    EXPECT_EQ(host::utf8ToUtf16("\xFF\xFE"), fffd + fffd);
    // Overlong forms, values above U+10FFFF and truncated sequences: only U+FFFD comes out, and the
    // valid letters around them stay.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                            "\xE1\xBB", "\xF0\x9F\x99"}) {
        const std::u16string out = host::utf8ToUtf16(std::string("[") + bad + "]");
        ASSERT_GE(out.size(), 3u) << bad;
        EXPECT_EQ(out.front(), u'[');
        EXPECT_EQ(out.back(), u']');
        for (size_t i = 1; i + 1 < out.size(); ++i) EXPECT_EQ(out[i], 0xFFFD) << bad;
    }
}

TEST(Nfc, ComposesDecomposedVietnamese) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Vie\xCC\xA3\xCC\x82t", "Việt"},          // e + dot below + circumflex
        {"Vie\xCC\x82\xCC\xA3t", "Việt"},          // the other mark order composes the same
        {"a\xCC\x80 o\xCC\x9B\xCC\x81", "à ớ"},    // grave; horn + acute
        {"Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t", "Tiếng Việt"},
        {"Đặng Thị Ánh", "Đặng Thị Ánh"},         // already composed
        {"", ""},
        {"\xC3(", "\xEF\xBF\xBD("},                 // invalid UTF-8
        {"x\xED\xA0\x80y", "x\xEF\xBF\xBDy"},       // a surrogate is no text
        {std::string("a\0e\xCC\x81", 5), std::string("a\0\xC3\xA9", 4)},  // a NUL does not end the text
    };
    for (const auto& c : cases) EXPECT_EQ(host::normalizeNfc(c.in), c.out) << c.in;
}

std::string utf8Of(const std::vector<utf8proc_int32_t>& cps) {
    std::string out;
    for (utf8proc_int32_t cp : cps) {
        utf8proc_uint8_t b[4];
        out.append(reinterpret_cast<const char*>(b), size_t(utf8proc_encode_char(cp, b)));
    }
    return out;
}

// The quick check may say "maybe" (false) to an NFC text, never "yes" to one that changes; the
// in-place form always ends as normalizeNfc would.
TEST(Nfc, QuickCheckTellsTextsThatStayFromTextsThatChange) {
    const struct {
        std::string text;
        bool nfc;
    } cases[] = {
        {"", true},
        {"plain ASCII, long enough for the wide path: 0123456789", true},
        {std::string("a\0b", 3), true},
        {"Tiếng Việt có dấu ăâđêôơư Đặng Thị Ánh", true},
        {"Hàn 한국어 日本語 Ελληνικά", true},
        {"Vie\xCC\xA3\xCC\x82t", false},        // decomposed
        {"e\xCC\x81", false},                    // a mark that composes with the letter before
        {"\xE2\x84\xA6", false},                 // OHM SIGN: a singleton, NFC gives OMEGA
        {"\xE0\xA5\x98", false},                 // an excluded composite (Devanagari QA)
        {"\xE1\x84\x80\xE1\x85\xA1", false},     // Hangul jamo that compose by rule
        {"\xC3(", false},                        // invalid UTF-8
        {"x\xED\xA0\x80y", false},               // a surrogate
        {"\xE0\x80\xAF", false},                 // overlong
        {"\xEF\xBF\xBD", true},                  // U+FFFD itself stays
        {"\xF0\x9F\x99\x82 ok", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::isNfc(c.text), c.nfc) << c.text;
        std::string inPlace = c.text;
        host::normalizeNfcInPlace(inPlace);
        EXPECT_EQ(inPlace, host::normalizeNfc(c.text)) << c.text;
        if (c.nfc) {
            EXPECT_EQ(host::normalizeNfc(c.text), c.text) << c.text;
        }
    }
}

TEST(Nfc, QuickCheckNeverPassesATextThatNormalisingChanges) {
    // Every code point alone, after a letter and doubled.
    size_t passed = 0;
    for (utf8proc_int32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string one = utf8Of({cp});
        for (const std::string& t : {one, "a" + one, one + one}) {
            if (!host::isNfc(t)) continue;
            ++passed;
            ASSERT_EQ(host::normalizeNfc(t), t) << "U+" << std::hex << cp;
        }
    }
    EXPECT_GT(passed, 2000000u);  // most code points pass at once
    // Every canonical composition the library knows, split anywhere into two composed halves.
    size_t pairs = 0;
    for (utf8proc_int32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        utf8proc_int32_t d[32];
        utf8proc_int32_t boundary = 0;
        const auto n = utf8proc_decompose_char(cp, d, 32, UTF8PROC_DECOMPOSE, &boundary);
        if (n < 2 || n > 32) continue;
        const std::vector<utf8proc_int32_t> full(d, d + n);
        for (utf8proc_ssize_t k = 1; k < n; ++k) {
            const std::string head = host::normalizeNfc(utf8Of({full.begin(), full.begin() + k}));
            const std::string tail = host::normalizeNfc(utf8Of({full.begin() + k, full.end()}));
            const std::string t = head + tail;
            ++pairs;
            if (host::normalizeNfc(t) != t) {
                EXPECT_FALSE(host::isNfc(t)) << "U+" << std::hex << cp << " at " << k;
            }
        }
    }
    EXPECT_GT(pairs, 2000u);
}

}  // namespace
