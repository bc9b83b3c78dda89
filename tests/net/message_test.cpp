/*
 * Checks a message from both ends: a request collects bytes through its writer, while a received
 * message reads the bytes it was built with. Amounts are read as eight bytes or, with the shared
 * narrow setting on, as four. Reading past the end throws ReadError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "base/DataWriter.h"
#include "net/Message.h"

namespace {

TEST(Message, ARequestHasAnEmptyWriter) {
    Message m(-29);
    EXPECT_EQ(m.command(), -29);
    EXPECT_FALSE(m.getData().has_value());
    m.writer().writeByte(2);
    m.writer().writeShort(300);
    // The short is written high byte first: 300 = 1 * 256 + 44, hence 1 and 44 after the 2.
    EXPECT_EQ(m.getData(), (std::vector<int8_t>{2, 1, 44}));
    m.release();  // nothing to release
    EXPECT_EQ(m.getData()->size(), 3u);
}

TEST(Message, AReceivedMessageReadsItsBytes) {
    DataWriter w;
    w.writeInt(-5);
    w.writeShiftedText("x");
    Message m(66, *w.getData());
    EXPECT_EQ(m.command(), 66);
    EXPECT_EQ(m.reader().readInt(), -5);
    EXPECT_GT(m.reader().available(), 0);
    EXPECT_FALSE(m.getData().has_value());  // nothing written on a received message
}

TEST(Message, AmountsAreWideOrNarrowedWithTheirSign) {
    DataWriter w;
    w.writeLong(-3000000000LL);
    w.writeInt(-7);
    w.writeInt(std::numeric_limits<int32_t>::max());
    Message m(-87, *w.getData());
    EXPECT_FALSE(Message::narrowAmounts());
    EXPECT_EQ(m.readAmount(), -3000000000LL);
    // The setting is static and applies to every message, so it is switched back below before the
    // wide read is tried again.
    Message::setNarrowAmounts(true);
    EXPECT_EQ(m.readAmount(), -7);
    EXPECT_EQ(m.readAmount(), std::numeric_limits<int32_t>::max());
    // The reads of 8, 4 and 4 bytes have used up all 16.
    EXPECT_THROW(m.readAmount(), ReadError);
    Message::setNarrowAmounts(false);
    Message shortLong(-87, std::vector<int8_t>{1, 2, 3, 4});
    EXPECT_THROW(shortLong.readAmount(), ReadError);
    // The failed eight-byte read consumed nothing: the four bytes are still there.
    EXPECT_EQ(shortLong.reader().available(), 4);
}

}  // namespace
