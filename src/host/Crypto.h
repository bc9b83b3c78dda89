#pragma once
// AES-CBC for the challenge handshake, randomness. Any thread.
#include <cstdint>
#include <optional>
#include <span>

#include "host/Types.h"

namespace host {

// Key of 16, 24 or 32 bytes, 16-byte IV, PKCS#7 padding. Wrong sizes or bad padding give nullopt.
std::optional<Bytes> aesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher);
std::optional<Bytes> aesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain);

Bytes randomBytes(size_t n);
// SHA-256 of the bytes (the test server's password file keeps salted hashes only).
Bytes sha256(std::span<const uint8_t> bytes);
uint32_t randomU32();
// FNV-1a of fresh random version-4 identifier bytes.
int32_t newGuidHash32();

}  // namespace host
