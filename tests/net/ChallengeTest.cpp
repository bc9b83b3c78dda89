// The challenge answer and the proof byte.
#include <gtest/gtest.h>

#include "host/Codec.h"
#include "host/Crypto.h"
#include "net/Challenge.h"
#include "net/Hex.h"

namespace {

// Challenge::decrypt takes its three inputs as base64 text, while the tests build them as raw
// bytes.
std::string b64(const std::vector<uint8_t>& b) { return host::base64Encode(b); }

}  // namespace

TEST(Challenge, DecryptsWhatTheServerEncryptedForEveryKeySize) {
    // These 12 characters take 15 UTF-8 bytes, so the text does not fill a 16-byte block and
    // decrypt has to strip padding.
    const std::string plain = "thử thách 42";
    const auto iv = testhex::bytes("f0e1d2c3b4a5968778695a4b3c2d1e0f");
    for (size_t keyLen : {16u, 24u, 32u}) {
        std::vector<uint8_t> key(keyLen);
        // Gives every position its own value; the cast wraps from byte 23 on, where 23 * 11 + 3 =
        // 256 becomes 0.
        for (size_t i = 0; i < keyLen; ++i) key[i] = uint8_t(i * 11 + 3);
        const auto cipher = host::aesCbcEncrypt(
            key, iv, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Challenge::decrypt(b64(*cipher), b64(key), b64(iv)), plain);
    }
}

TEST(Challenge, GivesNoAnswerForBadInput) {
    const auto key = testhex::bytes("000102030405060708090a0b0c0d0e0f");
    const auto iv = testhex::bytes("00000000000000000000000000000000");
    const auto cipher = host::aesCbcEncrypt(key, iv, testhex::bytes("41"));
    ASSERT_TRUE(cipher);
    auto wrongKey = key;
    wrongKey[0] ^= 1;
    // A wrong key leaves garbage padding (this key and text were checked to give bad padding).
    EXPECT_EQ(Challenge::decrypt(b64(*cipher), b64(wrongKey), b64(iv)), std::nullopt);
    EXPECT_EQ(Challenge::decrypt("not base64!", b64(key), b64(iv)), std::nullopt);
    // Two bytes are no AES key size; the next line does the same with an IV shorter than a block.
    EXPECT_EQ(Challenge::decrypt(b64(*cipher), b64(testhex::bytes("0011")), b64(iv)), std::nullopt);
    EXPECT_EQ(Challenge::decrypt(b64(*cipher), b64(key), b64(testhex::bytes("00"))), std::nullopt);
    // An empty cipher text has no block to decrypt and gives no answer, not an empty one.
    EXPECT_EQ(Challenge::decrypt("", b64(key), b64(iv)), std::nullopt);
}

TEST(Challenge, ProofByteIsTheLowByteOfTheSumOfTheAnswersBytes) {
    EXPECT_EQ(Challenge::proofByte(""), 0);
    EXPECT_EQ(Challenge::proofByte("A"), 65);
    // 1590 is the sum of the 16 characters; 1590 - 6 * 256 leaves 54.
    EXPECT_EQ(Challenge::proofByte("ambrel challenge"), uint8_t(1590 & 0xFF));
    // UTF-8 bytes count one by one: "é" is c3 a9.
    EXPECT_EQ(Challenge::proofByte("é"), uint8_t((0xc3 + 0xa9) & 0xFF));
}
