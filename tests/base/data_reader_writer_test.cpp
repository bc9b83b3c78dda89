/*
 * Pins the byte format shared by DataReader and DataWriter: high byte first, signed storage, and
 * texts led by a two-byte length. The reader is checked to fail without moving when data runs
 * short, and the writer to have no array before the first write or after close. The last test
 * joins the two by reading back what was written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/DataWriter.h"

namespace {

// Lets the expected data be written as 0x00 to 0xFF; 0xFF is stored as -1.
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (int v : values) out.push_back(static_cast<int8_t>(static_cast<uint8_t>(v)));
    return out;
}

TEST(DataReader, GoldenVectorsOfEveryWidth) {
    // One buffer holds all widths in a row, so a read that takes too many or too few bytes also
    // spoils the reads after it.
    DataReader r(bytes({0xFF,                                            // byte
                        0xFF,                                            // unsigned byte
                        0xFF, 0xFE,                                      // short
                        0xFF, 0xFE,                                      // unsigned short
                        0x80, 0x00, 0x00, 0x00,                          // int
                        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // long
                        0x80, 0x00, 0x01, 0x7F,                          // bools
                        0x00, 0x03, 'a', 'b', 'c',                       // UTF
                        0x00, 0x00}));                                   // empty UTF
    EXPECT_EQ(r.readByte(), -1);
    EXPECT_EQ(r.readUnsignedByte(), 255);
    EXPECT_EQ(r.readShort(), -2);
    EXPECT_EQ(r.readUnsignedShort(), 65534);
    EXPECT_EQ(r.readInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.readLong(), 0x0102030405060708LL);
    EXPECT_FALSE(r.readBool());  // 0x80 is negative as a signed byte
    EXPECT_FALSE(r.readBool());
    EXPECT_TRUE(r.readBool());
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readUTF(), "abc");
    EXPECT_EQ(r.readUTF(), "");
    // Nothing is left over, so the widths add up to the whole buffer.
    EXPECT_EQ(r.available(), 0);
}

TEST(DataReader, SingleByteAtTheEndFailsAndStaysAtTheEnd) {
    DataReader r(bytes({0x05}));
    EXPECT_EQ(r.readByte(), 5);
    // The message text is checked too, which EXPECT_THROW cannot do; FAIL covers the case of no
    // exception.
    try {
        r.readByte();
        FAIL() << "no failure at the end";
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), " loi doc sbyte eof ");
    }
    EXPECT_EQ(r.available(), 0);
    EXPECT_THROW(r.readUnsignedByte(), ReadError);
    EXPECT_THROW(r.readBool(), ReadError);
    EXPECT_EQ(r.available(), 0);
}

TEST(DataReader, ShortDataFailsWithoutConsuming) {
    struct Case {
        const char* name;
        std::vector<int8_t> data;
        void (*read)(DataReader&);
    };
    const Case cases[] = {
        {"short", bytes({0x01}), [](DataReader& r) { r.readShort(); }},
        {"unsigned short", bytes({0x01}), [](DataReader& r) { r.readUnsignedShort(); }},
        {"int", bytes({1, 2, 3}), [](DataReader& r) { r.readInt(); }},
        {"long", bytes({1, 2, 3, 4, 5, 6, 7}), [](DataReader& r) { r.readLong(); }},
        {"negative text length", bytes({0xFF, 0xFF, 'a'}), [](DataReader& r) { r.readUTF(); }},
        {"text beyond the data", bytes({0x00, 0x05, 'a', 'b'}), [](DataReader& r) { r.readUTF(); }},
        {"fill beyond the data", bytes({1, 2, 3}),
         [](DataReader& r) {
             std::vector<int8_t> four(4);
             r.readFully(four);
         }},
    };
    for (const Case& c : cases) {
        DataReader r(c.data);
        EXPECT_THROW(c.read(r), ReadError) << c.name;
        // The position must be as before the failed read. For the text of length 5 with two bytes
        // present, available stays 4, so the length bytes are not used up either.
        EXPECT_EQ(r.available(), static_cast<int32_t>(c.data.size())) << c.name;
    }
}

TEST(DataReader, ReadFullyAndClose) {
    DataReader r(bytes({1, 2, 3, 4}));
    std::vector<int8_t> three(3);
    r.readFully(three);
    EXPECT_EQ(three, bytes({1, 2, 3}));
    EXPECT_EQ(r.available(), 1);
    // One byte is still unread here; close drops it, and later reads fail as they do at the end of
    // data.
    r.close();
    EXPECT_EQ(r.available(), 0);
    EXPECT_THROW(r.readByte(), ReadError);
}

TEST(DataWriter, GoldenVectorsOfEveryWidth) {
    DataWriter w;
    // Having no array is different from having an empty one, so callers must test the optional
    // before using it.
    EXPECT_FALSE(w.getData().has_value());  // nothing written yet: no array
    w.writeByte(-1);
    w.writeByte(0x1234);  // low 8 bits
    w.writeUnsignedByte(200);
    w.writeShort(-2);
    w.writeShort(0x12345);  // low 16 bits
    w.writeInt(std::numeric_limits<int32_t>::min());
    w.writeLong(-2);
    w.writeBool(true);
    w.writeBool(false);
    w.write(bytes({9, 8}));
    // Wide values lose their upper bits: 0x1234 written as a byte leaves 0x34, and 0x12345 as a
    // short leaves 0x23, 0x45.
    const std::vector<int8_t> expected = bytes({0xFF, 0x34, 0xC8, 0xFF, 0xFE, 0x23, 0x45, 0x80, 0x00, 0x00, 0x00,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x00, 9, 8});
    ASSERT_TRUE(w.getData().has_value());
    EXPECT_EQ(*w.getData(), expected);
    w.close();
    EXPECT_FALSE(w.getData().has_value());
}

TEST(DataWriter, GrowsBeyondItsCapacityAndReadsBack) {
    // Room for a single int, while the loop writes 4000 bytes, so the buffer has to grow many
    // times without losing content.
    DataWriter w(4);
    // Multiplying by 65537 puts i into both halves of the int, so 1 becomes 0x00010001. The
    // largest value, 999 * 65537, still fits int32_t.
    for (int32_t i = 0; i < 1000; ++i) w.writeInt(i * 65537);
    DataReader r(*w.getData());
    for (int32_t i = 0; i < 1000; ++i) ASSERT_EQ(r.readInt(), i * 65537);
    EXPECT_EQ(r.available(), 0);
}

}  // namespace
