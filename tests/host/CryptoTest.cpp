/*
 * Checks AES-CBC encryption and decryption against published vectors, then against input they have
 * to refuse, and last that random bytes and 32-bit GUID hashes vary. The test data is hex text
 * turned into bytes by one helper, at start-up for the shared IV, plain text and vectors. Cipher
 * text made by encryption goes back through decryption, so both directions are covered. A refusal
 * is expected as an empty optional, not as an exception.
 */
#include "host/Crypto.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

host::Bytes hex(std::string_view h) {
    host::Bytes out;
    // Two digits make one byte: "2b7e" gives 0x2b, 0x7e. The bound i + 1 drops an odd last digit,
    // and a pair that stoi cannot parse throws.
    for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

const host::Bytes kIv = hex("000102030405060708090a0b0c0d0e0f");
const host::Bytes kPlain = hex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");

struct CbcVector {
    const char* name;
    // The key length picks the variant: 16 bytes for AES-128, 32 for AES-256. The cipher is the
    // bare 64 bytes, without a padding block.
    host::Bytes key, cipher;
};

// NIST SP 800-38A F.2.1 and F.2.5.
const CbcVector kVectors[] = {
    {"CBC-AES128", hex("2b7e151628aed2a6abf7158809cf4f3c"),
     hex("7649abac8119b246cee98e9b12e9197d"
         "5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e22229516"
         "3ff1caa1681fac09120eca307586e1a7")},
    {"CBC-AES256", hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
     hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
         "9cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461"
         "b2eb05e2c39be9fcda6c19078c6a9d1b")},
};

TEST(AesCbc, MatchesTheNistVectorsAndPadsWithPkcs7) {
    for (const auto& v : kVectors) {
        const auto enc = host::aesCbcEncrypt(v.key, kIv, kPlain);
        ASSERT_TRUE(enc) << v.name;
        // PKCS#7 pads even when the text already fills its blocks: 64 bytes become 80.
        ASSERT_EQ(enc->size(), kPlain.size() + 16) << v.name;  // a whole block of padding
        EXPECT_EQ(host::Bytes(enc->begin(), enc->begin() + 64), v.cipher) << v.name;
        EXPECT_EQ(host::aesCbcDecrypt(v.key, kIv, *enc), kPlain) << v.name;
        // The raw vector has no padding: its last plain byte 0x10 claims a full block that is not there.
        EXPECT_EQ(host::aesCbcDecrypt(v.key, kIv, v.cipher), std::nullopt) << v.name;
        // 48 bytes are whole blocks, so the length is fine; the last plain byte is then 0xef
        // (239), which cannot be a padding length of 1 to 16.
        EXPECT_EQ(host::aesCbcDecrypt(v.key, kIv, std::span(v.cipher).first(48)), std::nullopt) << v.name;
    }
}

// FIPS-197 C.1 and C.3: with a zero IV the first CBC block is the plain block cipher.
TEST(AesCbc, FirstBlockMatchesFips197) {
    const host::Bytes zeroIv(16, 0);
    const host::Bytes plain = hex("00112233445566778899aabbccddeeff");
    const struct {
        host::Bytes key, block;
    } cases[] = {
        {hex("000102030405060708090a0b0c0d0e0f"), hex("69c4e0d86a7b0430d8cdb78070b4c55a")},
        {hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
         hex("8ea2b7ca516745bfeafc49904b496089")},
    };
    for (const auto& c : cases) {
        const auto enc = host::aesCbcEncrypt(c.key, zeroIv, plain);
        ASSERT_TRUE(enc);
        // 16 plain bytes encrypt to 32; the second block is padding, which the standard's example
        // does not have.
        EXPECT_EQ(host::Bytes(enc->begin(), enc->begin() + 16), c.block);
        EXPECT_EQ(host::aesCbcDecrypt(c.key, zeroIv, *enc), plain);
    }
}

TEST(AesCbc, WrongSizesAndBadPaddingGiveNothing) {
    const host::Bytes key = kVectors[0].key;
    const auto enc = host::aesCbcEncrypt(key, kIv, host::Bytes{'a', 'b', 'c'});
    ASSERT_TRUE(enc);
    // Three bytes get 13 bytes of padding, each 0x0d.
    EXPECT_EQ(enc->size(), 16u);
    EXPECT_EQ(host::aesCbcDecrypt(key, kIv, *enc), (host::Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(host::aesCbcEncrypt(key, kIv, host::Bytes{})->size(), 16u);

    // From here each call spoils one argument and keeps the others valid, so a refusal points to
    // that argument.
    EXPECT_EQ(host::aesCbcDecrypt(host::Bytes(15, 1), kIv, *enc), std::nullopt);
    EXPECT_EQ(host::aesCbcDecrypt(host::Bytes(33, 1), kIv, *enc), std::nullopt);
    EXPECT_EQ(host::aesCbcDecrypt(key, host::Bytes(15, 0), *enc), std::nullopt);
    EXPECT_EQ(host::aesCbcDecrypt(key, kIv, host::Bytes{}), std::nullopt);
    EXPECT_EQ(host::aesCbcDecrypt(key, kIv, std::span(*enc).first(15)), std::nullopt);
    EXPECT_EQ(host::aesCbcEncrypt(host::Bytes(20, 1), kIv, kPlain), std::nullopt);
    // A wrong key or IV garbles the last block, so the padding check refuses it.
    host::Bytes otherKey = key;
    otherKey[0] ^= 1;
    const auto block = host::aesCbcEncrypt(key, kIv, host::Bytes(16, 'x'));  // last block is pure padding
    EXPECT_EQ(host::aesCbcDecrypt(otherKey, kIv, *block), std::nullopt);
}

TEST(Randomness, FreshBytesAndGuidHashes) {
    EXPECT_EQ(host::randomBytes(0).size(), 0u);
    EXPECT_NE(host::randomBytes(16), host::randomBytes(16));
    std::set<int32_t> hashes;
    for (int i = 0; i < 64; ++i) hashes.insert(host::newGuidHash32());
    // At least 61 of 64 have to differ, which leaves room for a rare collision.
    EXPECT_GT(hashes.size(), 60u);
}

}  // namespace
