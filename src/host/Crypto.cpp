/*
 * Runs AES-CBC and SHA-256 through OpenSSL's EVP layer and draws random bytes from its generator.
 * Both cipher directions share one routine that checks sizes before touching OpenSSL and reports
 * failure as nullopt. The integer helpers build on randomBytes, which throws instead, so they have
 * no failure value to check. No state of its own is kept between calls.
 */
#include "host/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace host {
namespace {

const EVP_CIPHER* cbcFor(size_t keyLen) {
    switch (keyLen) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> runCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> in) {
    const EVP_CIPHER* cipher = cbcFor(key.size());
    if (!cipher || iv.size() != 16) return std::nullopt;
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) return std::nullopt;
    // Besides bounding memory, the 64 MiB cap keeps the int length given to EVP_CipherUpdate in
    // range.
    if (in.size() > (64u << 20)) return std::nullopt;
    CtxPtr ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 plain bytes become 16, and 16 become 32. One extra block
    // covers the worst case.
    Bytes out(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), int(in.size())) != 1) return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) return std::nullopt;
    // Decrypting 32 bytes that hold 20 gives n1 = 16 and n2 = 4, so the buffer shrinks from 48 to
    // 20.
    out.resize(size_t(n1) + size_t(n2));
    return out;
}

}  // namespace

std::optional<Bytes> aesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher) {
    return runCbc(false, key, iv, cipher);
}

std::optional<Bytes> aesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain) {
    return runCbc(true, key, iv, plain);
}

Bytes sha256(std::span<const uint8_t> bytes) {
    Bytes out(32);
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &n, EVP_sha256(), nullptr) != 1 || n != 32) return {};
    return out;
}

Bytes randomBytes(size_t n) {
    Bytes out(n);
    if (n && RAND_bytes(out.data(), int(n)) != 1) throw HostError("no randomness available");
    return out;
}

uint32_t randomU32() {
    const Bytes b = randomBytes(4);
    // The first byte is the highest: 01 02 03 04 gives 0x01020304.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

int32_t newGuidHash32() {
    Bytes g = randomBytes(16);
    g[6] = uint8_t((g[6] & 0x0F) | 0x40);  // version 4
    g[8] = uint8_t((g[8] & 0x3F) | 0x80);  // variant
    uint32_t h = 2166136261u;
    for (uint8_t b : g) {
        h ^= b;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace host
