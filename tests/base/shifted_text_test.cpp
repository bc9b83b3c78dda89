/*
 * Checks the shifted text encoding in both of its record forms. A text is turned into base64, the
 * shift is added to each character, and the resulting units are written as UTF-8. The plain record
 * puts a shift and a 16-bit length before that body; the stored one adds a marker in front and
 * uses a 32-bit length. The tests build records by hand as well as through the writers, so that
 * readers also meet shifts, lengths and bodies the writers refuse to produce.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/Checked.h"
#include "base/DataBuilder.h"
#include "base/DataWriter.h"
#include "base/ResourceData.h"
#include "base/ShiftedText.h"
#include "host/Codec.h"

namespace {

const std::string kVietnamese = "Tiếng Việt có dấu: ăâđêôơư ẠẢẤẦẨẪẬ ỹ Đăng nhập";

std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (int v : values) out.push_back(static_cast<int8_t>(static_cast<uint8_t>(v)));
    return out;
}

// A record built by hand: i16 shift, u16 length, body.
std::vector<int8_t> record(int32_t shift, const std::string& body) {
    DataWriter w;
    w.writeShort(shift);
    // The length counts UTF-8 bytes of the body, not units.
    w.writeShort(static_cast<int32_t>(body.size()));
    w.write({reinterpret_cast<const int8_t*>(body.data()), body.size()});
    return *w.getData();
}

TEST(ShiftedText, FixedShiftGoldenBytes) {
    // "Xin chào" -> base64 "WGluIGNow6Bv", every unit + 1000, as UTF-8.
    const std::vector<int8_t> golden =
        bytes({0x03, 0xE8, 0x00, 0x18, 0xD0, 0xBF, 0xD0, 0xAF, 0xD1, 0x94, 0xD1, 0x9D, 0xD0, 0xB1,
               0xD0, 0xAF, 0xD0, 0xB6, 0xD1, 0x97, 0xD1, 0x9F, 0xD0, 0x9E, 0xD0, 0xAA, 0xD1, 0x9E});
    const std::string body = shifted_text::encodeBody("Xin chào", 1000);
    EXPECT_EQ(record(1000, body), golden);
    ResourceData data(golden);
    EXPECT_EQ(data.readScrambledText(), "Xin chào");
    EXPECT_EQ(data.remaining(), 0);
}

TEST(ShiftedText, VietnameseRoundTripOverRandomShifts) {
    // The fixed seed makes a failing shift come up again on the next run.
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int32_t> shifts(0, shifted_text::kMaxShift);
    for (int i = 0; i < 1000; ++i) {
        // The first two rounds force both ends of the range, which random draws could miss.
        const int32_t shift = i == 0 ? 0 : (i == 1 ? shifted_text::kMaxShift : shifts(gen));
        const std::string body = shifted_text::encodeBody(kVietnamese, shift);
        ResourceData data(record(shift, body));
        ASSERT_EQ(data.readScrambledText(), kVietnamese) << "shift " << shift;
    }
    // The same through the writer's own shift and the storage builder.
    for (int i = 0; i < 50; ++i) {
        DataBuilder b;
        // The builder draws its own shift and writes the plain form, as readScrambledText can read
        // it.
        b.writeText(kVietnamese);
        ResourceData data(*b.toBytes());
        ASSERT_EQ(data.readScrambledText(), kVietnamese);
    }
}

TEST(ShiftedText, ShiftedUnitsAreNeverSurrogatesAndShiftsStayInRange) {
    // Every base64 character appears in the encoding of all byte values.
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const std::u16string units = host::utf8ToUtf16(shifted_text::encodeBody(all, shifted_text::kMaxShift));
    // A lone surrogate has no valid UTF-8 form. Shifts of 32000 and up are refused and the highest
    // base64 character is 'z' (122), so units reach at most 31999 + 122 = 32121, far below 0xD800
    // (55296).
    for (char16_t u : units) ASSERT_LT(u, 0xD800);
    for (int i = 0; i < 2000; ++i) {
        const int32_t s = shifted_text::drawShift();
        ASSERT_GE(s, 0);
        ASSERT_LE(s, shifted_text::kMaxShift);
    }
    EXPECT_THROW(shifted_text::encodeBody("x", -1), CheckError);
    EXPECT_THROW(shifted_text::encodeBody("x", 32000), CheckError);
}

TEST(ShiftedText, EmptyTextAndOverlongBody) {
    DataWriter w;
    w.writeShiftedText("");
    std::vector<int8_t> data = *w.getData();
    ASSERT_EQ(data.size(), 4u);  // shift and a zero length
    EXPECT_EQ(data[2], 0);
    EXPECT_EQ(data[3], 0);
    ResourceData r(data);
    EXPECT_EQ(r.readScrambledText(), "");

    // 12,000 bytes become 16,000 base64 units: one UTF-8 byte each at shift 0, two at shift 100.
    const std::string fits(12000, 'a');
    // The size limit applies to the encoded body, so the shift decides whether a text fits: 32,000
    // bytes pass here, while shift 2000 would need 48,000.
    EXPECT_EQ(shifted_text::encodeBody(fits, 0).size(), 16000u);
    EXPECT_EQ(shifted_text::encodeBody(fits, 100).size(), 32000u);
    EXPECT_THROW(shifted_text::encodeBody(fits, 2000), CheckError);  // three bytes each
    const std::string tooLong(24576, 'a');  // 32,768 base64 units, one byte each at shift 0
    EXPECT_THROW(shifted_text::encodeBody(tooLong, 0), CheckError);
    DataWriter refused;
    // The writer draws the shift itself, but even the smallest body, one byte per unit, is too
    // long here. The size has to be checked before the header goes out, or a partial record would
    // remain.
    EXPECT_THROW(refused.writeShiftedText(tooLong), CheckError);
    EXPECT_FALSE(refused.getData().has_value());  // nothing written
}

TEST(ShiftedText, ReadsRecordsOfOtherShiftsAndRejectsCorruptOnes) {
    // A negative shift (an older writer's signed random shift) reads modulo 65536.
    const std::string b64 = "WGluIGNow6Bv";
    std::u16string units;
    // 'W' is 87 and is stored as 47; taking off the shift of -40 gives 87 again.
    for (char c : b64) units += static_cast<char16_t>(static_cast<uint16_t>(c - 40));
    ResourceData older(record(-40, host::utf16ToUtf8(units)));
    EXPECT_EQ(older.readScrambledText(), "Xin chào");

    struct Case {
        const char* name;
        std::vector<int8_t> data;
    };
    // Each record breaks one thing. The four é units, for instance, make a length base64 would
    // accept, so just their value is wrong, and 0xFFF0 exceeds the four bytes that follow whether
    // it is read as signed or unsigned.
    const Case cases[] = {
        {"not base64", record(0, "abc!")},
        {"bad padding", record(0, "a===")},
        {"unit outside ASCII after the shift", record(0, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")},
        {"negative length", bytes({0x00, 0x00, 0xFF, 0xF0, 'Q', 'Q', '=', '='})},
        {"body shorter than its length", bytes({0x00, 0x00, 0x00, 0x08, 'Q', 'Q', '=', '='})},
        {"no length", bytes({0x00, 0x00})},
    };
    for (const Case& c : cases) {
        ResourceData r(c.data);
        EXPECT_THROW(r.readScrambledText(), ReadError) << c.name;
    }
}

// The stored form: i16 -32768, i16 shift, i32 length, body.
std::vector<int8_t> storedForm(int32_t shift, const std::string& body, std::optional<int32_t> length = std::nullopt) {
    DataWriter w;
    w.writeShort(shifted_text::kStoredMarker);
    w.writeShort(shift);
    // An explicit length replaces the true one, to build headers that disagree with their body.
    w.writeInt(length.value_or(static_cast<int32_t>(body.size())));
    w.write({reinterpret_cast<const int8_t*>(body.data()), body.size()});
    return *w.getData();
}

TEST(StoredText, BothRecordFormsAreToldApartAndDamageIsRefused) {
    const std::string body = shifted_text::encodeBody("Xin chào", 1000);
    EXPECT_EQ(shifted_text::storedRecord("Xin chào", 1000), storedForm(1000, body));
    // A plain record whose shift happens to be the marker: its 16-bit length does not cover the
    // rest as a 32-bit one would, so it is read as the plain record it is.
    std::u16string units;
    // 'W' becomes 32855, the bytes E8 81 97, so the body has 36 bytes. Read as the stored form,
    // the length would be E8 81 97 E8, a negative number, while 32 bytes are left; the plain
    // length of 36 fits exactly.
    for (char c : std::string("WGluIGNow6Bv")) units += static_cast<char16_t>(static_cast<uint16_t>(c + 32768));
    const std::vector<int8_t> plainAtMarker = record(-32768, host::utf16ToUtf8(units));

    struct Case {
        const char* name;
        std::vector<int8_t> data;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"stored form", storedForm(1000, body), "Xin chào"},
        {"plain record of an older version", record(1000, body), "Xin chào"},
        {"plain record with the marker as its shift", plainAtMarker, "Xin chào"},
        {"stored form of the empty text", storedForm(7, ""), ""},
        {"stored form cut short", [&] {
             auto d = storedForm(1000, body);
             // The header still says 24 but 23 bytes remain. As a plain record its length would be
             // 1000, which doesn't fit either.
             d.pop_back();
             return d;
         }(),
         std::nullopt},
        {"stored form with bytes after the body", [&] {
             auto d = storedForm(1000, body);
             // 'Q' is a valid base64 character, so the surplus byte alone must cause the refusal:
             // the length has to cover the rest exactly.
             d.push_back('Q');
             return d;
         }(),
         std::nullopt},
        {"stored form with a negative length", storedForm(1000, body, -8), std::nullopt},
        {"marker alone", bytes({0x80, 0x00}), std::nullopt},
        {"stored form of bad base64", storedForm(0, "abc!"), std::nullopt},
    };
    for (const Case& c : cases) {
        // The same damage shows in two ways: readStoredRecord returns no value, while ResourceData
        // throws ReadError. An empty text is a value and must not be mistaken for damage.
        EXPECT_EQ(shifted_text::readStoredRecord(c.data), c.text) << c.name;
        ResourceData r(c.data);
        if (c.text) {
            EXPECT_EQ(r.readStoredText(), *c.text) << c.name;
        } else {
            EXPECT_THROW(r.readStoredText(), ReadError) << c.name;
        }
    }
}

TEST(StoredText, AnyTextUpToTheLimitAtAnyShiftAndNothingBeyond) {
    // Three bytes per unit at the high shifts: the body is four times the text.
    std::string text;
    while (text.size() < 20000) text += "Máy chủ Đảo Sương Mù ";
    // The shifts cover each unit width: at 1, 'z' is 123 and takes one byte; at 127, '+' is 170
    // and takes two; at 2000, '0' is 2048 and takes three.
    for (int32_t shift : {0, 1, 127, 2000, shifted_text::kMaxShift}) {
        const auto record = shifted_text::storedRecord(text, shift);
        EXPECT_EQ(shifted_text::readStoredRecord(record), text) << shift;
    }
    const std::string atLimit(shifted_text::kMaxStoredText, 'z');
    const auto big = shifted_text::storedRecord(atLimit, shifted_text::kMaxShift);
    // A body of this size needs the 32-bit length, as 16 bits end at 65,535.
    EXPECT_GT(big.size(), size_t(4) * 1024 * 1024);
    EXPECT_EQ(shifted_text::readStoredRecord(big), atLimit);
    // The limit counts bytes of text, not of body: at shift 0 this body is about a third of the
    // one just accepted, yet it is refused.
    EXPECT_THROW(shifted_text::storedRecord(atLimit + "z", 0), CheckError);
    DataWriter refused;
    EXPECT_THROW(refused.writeStoredText(atLimit + "z"), CheckError);
    EXPECT_FALSE(refused.getData().has_value());
}

}  // namespace
