// Framing: golden bytes, every split of the stream, the long-length set and the limits.
#include <gtest/gtest.h>

#include <numeric>

#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/GoldenVectors.h"
#include "net/Hex.h"

using testhex::bytes;
using testhex::hex;
using testhex::sbytes;

namespace {

// next moves the start of the span past the bytes it took, and the decoder keeps an unfinished
// frame between calls. Feeding consecutive pieces of a stream to the same decoder therefore works.
std::vector<Frame> decodeAll(FrameDecoder& d, std::span<const uint8_t> in) {
    std::vector<Frame> out;
    while (auto f = d.next(in)) out.push_back(std::move(*f));
    return out;
}

std::vector<uint8_t> encodeFrames(const std::vector<Frame>& frames, const std::vector<uint8_t>& key) {
    // One key object for all frames, because the key position runs on from frame to frame and does
    // not restart at each header.
    RollingKey k(key);
    std::vector<uint8_t> wire;
    for (const Frame& f : frames) EXPECT_TRUE(FrameCodec::encode(f.cmd, f.payload, k, wire));
    return wire;
}

}  // namespace

TEST(FrameCodec, EncodesAndDecodesTheGoldenVectors) {
    for (const auto& c : golden::frames()) {
        SCOPED_TRACE(c.name);
        RollingKey key(bytes(c.key));
        std::vector<uint8_t> wire;
        // The frames of a case append to one wire buffer, which is compared as a whole afterwards.
        for (size_t i = 0; i < c.cmds.size(); ++i)
            ASSERT_TRUE(FrameCodec::encode(int8_t(c.cmds[i]), sbytes(c.payloads[i]), key, wire));
        EXPECT_EQ(hex(wire), c.wire);

        FrameDecoder d;
        // Encoder and decoder each advance a key of their own, and both have to start from its
        // first byte.
        d.key().set(bytes(c.key));
        const auto frames = decodeAll(d, bytes(c.wire));
        ASSERT_EQ(frames.size(), c.cmds.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].cmd, int8_t(c.cmds[i]));
            EXPECT_EQ(hex(frames[i].payload), c.payloads[i]);
        }
        // The stream ends exactly at a frame boundary, so nothing may be pending.
        EXPECT_FALSE(d.midFrame());
        EXPECT_FALSE(d.failed());
    }
}

TEST(FrameCodec, EverySplitOfTheStreamDecodesTheSameFrames) {
    // Mixes a two-byte and a three-byte length (-87), an empty payload and the lowest command
    // value.
    std::vector<Frame> frames = {{44, sbytes("0102")}, {-87, sbytes("aabbccdd")}, {0, {}}, {-128, sbytes("7f")}};
    // 300 bytes need both bytes of a short length and run through the 5-byte key many times. The
    // values wrap from 127 to -128, so negative bytes occur too.
    std::vector<int8_t> big(300);
    std::iota(big.begin(), big.end(), int8_t(0));
    frames.push_back({-74, big});
    const std::vector<uint8_t> key = {0x13, 0x37, 0xc0, 0xde, 0x42};
    const auto wire = encodeFrames(frames, key);

    auto check = [&](const std::vector<Frame>& got) {
        ASSERT_EQ(got.size(), frames.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].cmd, frames[i].cmd);
            EXPECT_EQ(got[i].payload, frames[i].payload);
        }
    };
    // Cut in two at every point.
    for (size_t cut = 0; cut <= wire.size(); ++cut) {
        // A new decoder per cut, with the key set once: the second half must go on at the key
        // position where the first half stopped. Cuts at 0 and at the end make one half empty.
        FrameDecoder d;
        d.key().set(key);
        auto got = decodeAll(d, std::span(wire).first(cut));
        auto rest = decodeAll(d, std::span(wire).subspan(cut));
        got.insert(got.end(), rest.begin(), rest.end());
        check(got);
    }
    // One byte per read.
    FrameDecoder d;
    d.key().set(key);
    std::vector<Frame> got;
    for (uint8_t b : wire) {
        // The span covers just the loop variable, so the decoder has to store what it read before
        // the next byte arrives.
        auto more = decodeAll(d, std::span(&b, 1));
        got.insert(got.end(), more.begin(), more.end());
    }
    check(got);
}

TEST(FrameCodec, LongLengthCommandsCarryLargePayloadsAndOthersRefuseThem) {
    EXPECT_TRUE(Cmd::longLength(Cmd::DATA_SET));
    EXPECT_TRUE(Cmd::longLength(Cmd::MUSIC_FILE));
    EXPECT_FALSE(Cmd::longLength(Cmd::CHAT));

    // 70000 is more than the 65535 a two-byte length can hold.
    std::vector<int8_t> payload(70000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = int8_t(i * 7);
    RollingKey key({9, 8, 7});
    std::vector<uint8_t> wire;
    ASSERT_TRUE(FrameCodec::encode(Cmd::IMAGE_BY_NAME, payload, key, wire));
    // One command byte and three length bytes come before the payload.
    EXPECT_EQ(wire.size(), payload.size() + 4);
    FrameDecoder d;
    d.key().set({9, 8, 7});
    std::span<const uint8_t> in(wire);
    const auto f = d.next(in);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->payload, payload);

    std::vector<uint8_t> out;
    RollingKey k2({1});
    // 65536 is one more than a short length can express; the refused call must leave the output
    // empty. 65535 still passes.
    EXPECT_FALSE(FrameCodec::encode(Cmd::CHAT, std::vector<int8_t>(65536), k2, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(FrameCodec::encode(Cmd::CHAT, std::vector<int8_t>(65535), k2, out));
    // 0x1000000 is one more than the largest three-byte length, so long commands have a limit as
    // well.
    EXPECT_FALSE(FrameCodec::encode(Cmd::DATA_SET, std::vector<int8_t>(0x1000000), k2, out));
}

TEST(FrameCodec, ALengthOverTheLimitFailsForGood) {
    FrameDecoder d(1000);
    // Command 2c, then the length 03e9, which is 1001. No key is set, so the bytes are read as
    // they stand.
    const auto wire = bytes("2c03e9" "0102");  // 1001 > 1000
    std::span<const uint8_t> in(wire);
    EXPECT_FALSE(d.next(in));
    EXPECT_TRUE(d.failed());
    EXPECT_EQ(in.size(), 2u);  // the payload bytes are not taken
    // A complete empty frame, which a new decoder would accept. The failed one must refuse it,
    // since it can no longer know where frames begin.
    const auto more = bytes("2c0000");
    std::span<const uint8_t> in2(more);
    EXPECT_FALSE(d.next(in2));
    EXPECT_TRUE(d.failed());
}

TEST(FrameCodec, AnUnfinishedFrameIsReportedAsMidFrame) {
    FrameDecoder d;
    // Command a9 takes a three-byte length, here 000010. Two of the 16 bytes arrive, which is a
    // wait for more and not an error.
    const auto wire = bytes("a9000010" "0102");  // promises 16 bytes
    std::span<const uint8_t> in(wire);
    EXPECT_FALSE(d.next(in));
    EXPECT_TRUE(d.midFrame());
    EXPECT_FALSE(d.failed());
}
