// The request texts' record against the shared golden bytes.
#include <gtest/gtest.h>

#include "base/ShiftedText.h"
#include "net/GoldenVectors.h"
#include "net/Hex.h"

TEST(ShiftedTextGolden, BodiesMatchTheSharedVectors) {
    for (const auto& c : golden::texts()) {
        SCOPED_TRACE(c.text);
        const std::string body = shifted_text::encodeBody(c.text, c.shift);
        // The record is written in hex, two digits a byte, so substr(8) skips its first four bytes
        // and leaves the body.
        EXPECT_EQ(c.record.substr(8), testhex::hex(body));
        EXPECT_EQ(shifted_text::decodeBody(body, c.shift), std::string(c.text));
    }
}
