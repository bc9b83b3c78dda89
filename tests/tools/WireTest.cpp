// The test server's own codec against the shared golden vectors and its script fields.
#include <gtest/gtest.h>

#include "net/GoldenVectors.h"
#include "net/Hex.h"
#include "testserver/Script.h"
#include "testserver/Wire.h"

TEST(TestServerWire, FramesMatchTheGoldenVectorsBothWays) {
    for (const auto& c : golden::frames()) {
        SCOPED_TRACE(c.name);
        // Each direction has its own stream, started from the same key, since packing and
        // splitting both run through the whole series of frames. Without a key neither is started.
        testserver::KeyStream out, in;
        const auto key = testhex::bytes(c.key);
        if (!key.empty()) {
            out.start(key);
            in.start(key);
        }
        testserver::ByteVec wire;
        for (size_t i = 0; i < c.cmds.size(); ++i) {
            const auto f = testserver::packFrame(c.cmds[i], testhex::bytes(c.payloads[i]), out);
            wire.insert(wire.end(), f.begin(), f.end());
        }
        EXPECT_EQ(testhex::hex(wire), c.wire);

        testserver::FrameSplitter split;
        // One byte at a time, so the splitter must put frames together across pushes, whatever
        // point they are cut at.
        for (uint8_t b : testhex::bytes(c.wire)) split.push(&b, 1, in);
        for (size_t i = 0; i < c.cmds.size(); ++i) {
            const auto f = split.pop();
            ASSERT_TRUE(f);
            EXPECT_EQ(f->cmd, c.cmds[i]);
            EXPECT_EQ(testhex::hex(f->body), c.payloads[i]);
        }
        EXPECT_FALSE(split.pop());
    }
}

TEST(TestServerWire, ShiftedTextsMatchTheGoldenVectors) {
    for (const auto& c : golden::texts()) {
        SCOPED_TRACE(c.text);
        testserver::Body b;
        b.shifted(c.text, c.shift);
        EXPECT_EQ(testhex::hex(b.bytes), c.record);
        testserver::BodyReader r(b.bytes);
        // The reader is not told the shift, so it must get it from the record itself.
        EXPECT_EQ(r.shifted(), std::string(c.text));
    }
}

TEST(TestServerScript, BuildsAndMatchesTypedFields) {
    const auto toks = testserver::tokenize(R"(send -29 2 b:-1 ub:255 s:-2 us:65535 i:7 l:-1 B:1 u:"xin chào" x:0a0b n:0102)");
    ASSERT_EQ(toks.size(), 13u);
    EXPECT_EQ(toks[10], "u:xin chào");
    std::string why;
    // Building starts at token 2, after the word send and the command. The length of u counts
    // UTF-8 bytes: the text's eight characters take 9, since à takes two, hence 0009; x has no
    // length, n has one of four bytes.
    const auto body = testserver::buildBody(toks, 2, &why);
    ASSERT_TRUE(body) << why;
    EXPECT_EQ(testhex::hex(*body), "02" "ff" "ff" "fffe" "ffff" "00000007" "ffffffffffffffff" "01"
                                   "0009" + testhex::hex(std::string("xin chào")) + "0a0b" "00000002" "0102");
    EXPECT_EQ(testserver::matchBody(*body, toks, 2), "");

    auto wild = testserver::tokenize("expect -29 2 b:* ub:255 ...");
    std::string shown;
    EXPECT_EQ(testserver::matchBody(*body, wild, 2, &shown), "");
    EXPECT_EQ(shown, " 2 b:-1 ub:255");  // the matched frame in decoded form
    // The dots excuse only bytes after the last named field: -2 against the -1 in the body still
    // fails.
    auto wrong = testserver::tokenize("expect -29 2 b:-2 ...");
    EXPECT_NE(testserver::matchBody(*body, wrong, 2), "");
    auto shortOne = testserver::tokenize("expect -29 2 b:-1");
    EXPECT_NE(testserver::matchBody(*body, shortOne, 2), "");  // bytes left over

    testserver::Body t;
    t.shifted("mật khẩu", 123);
    shown.clear();
    // Matching starts at token 1, so the x only fills the place before it. The expected text is
    // given without the shift of 123.
    EXPECT_EQ(testserver::matchBody(t.bytes, testserver::tokenize(R"(x t:"mật khẩu")"), 1, &shown), "");
    EXPECT_EQ(shown, " t:<hidden>");  // log-in fields never reach the log
    EXPECT_EQ(testserver::matchBody(t.bytes, testserver::tokenize("x t:other"), 1), "t:other differs");

    std::string error;
    // An unknown field type and an unknown step are refused while parsing, before any step could
    // run.
    EXPECT_FALSE(testserver::parseScript("send 1 q:3\n", &error));
    EXPECT_FALSE(testserver::parseScript("dance\n", &error));
    EXPECT_TRUE(testserver::parseScript("# comment\n\nkey 0102\nexpect 5 ...\nclose\n", &error)) << error;
}
