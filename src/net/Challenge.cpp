/*
 * Decodes three base64 texts, decrypts them to the answer, and separately folds an answer into one
 * byte; the two functions share no state.
 */
#include "net/Challenge.h"

#include "host/Codec.h"
#include "host/Crypto.h"

std::optional<std::string> Challenge::decrypt(std::string_view cipherBase64, std::string_view keyBase64,
                                              std::string_view ivBase64) {
    const auto cipher = host::base64Decode(cipherBase64);
    const auto key = host::base64Decode(keyBase64);
    const auto iv = host::base64Decode(ivBase64);
    if (!cipher || !key || !iv) return std::nullopt;
    const auto plain = host::aesCbcDecrypt(*key, *iv, *cipher);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

// A wrapped sum does no harm, since 2^32 is a multiple of 256. Bytes C3 A9 give 195 + 169 = 364,
// so 108.
uint8_t Challenge::proofByte(std::string_view answer) {
    uint32_t sum = 0;
    for (char c : answer) sum += static_cast<uint8_t>(c);
    return static_cast<uint8_t>(sum & 0xFF);
}
